// Application contexts: every change to a document happens between a push and its pop.
#pragma once
#include "platform/art_types.h"
#include "platform/host_types.h"
#include "platform/ui/window.h"

struct AIContextSuite {
  static constexpr const char* kName = "AI Context Suite";
  static constexpr std::int32_t kVersion = 10;
  virtual AIErr PushAppContext(SPPluginRef self, AIAppContextHandle* context) const = 0;
  // Pops the innermost context; popping any other is an error the host reports.
  virtual AIErr PopAppContext(AIAppContextHandle context) const = 0;
  // The host's main window (it may be disabled while the module runs a long operation).
  virtual AIErr GetPlatformAppWindow(ui::WindowRef* window) const = 0;
  // An additional application-context handle for one operation on a document (a write, a save, a
  // close and reopen, a print): asked for before the operation and handed back, together with the
  // current document, after it. Every handle given out must come back.
  virtual AIErr GetAdditionalContext(AIAppContextHandle* context) const = 0;
  virtual AIErr ReleaseAdditionalContext(AIAppContextHandle context, AIDocumentHandle document) const = 0;

 protected:
  ~AIContextSuite() = default;
};
