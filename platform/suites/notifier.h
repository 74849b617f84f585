// Host notifications: a plug-in registers for a type name and receives "AI Notifier"/"AI Notify".
#pragma once
#include "platform/host_types.h"

struct AINotifierSuite {
  static constexpr const char* kName = "AI Notifier Suite";
  static constexpr std::int32_t kVersion = 5;
  // Each call makes a new registration and a new handle, even for a type already registered.
  virtual AIErr AddNotifier(SPPluginRef self, const char* ownerName, const char* type,
                            AINotifierHandle* notifier) const = 0;
  virtual AIErr SetNotifierActive(AINotifierHandle notifier, AIBoolean active) const = 0;
  virtual AIErr GetNotifierType(AINotifierHandle notifier, const char** type) const = 0;
  // Sends a notification of type to every active registration of it at once (the module's own
  // among them), before returning.
  virtual AIErr Notify(const char* type, void* data) const = 0;

 protected:
  ~AINotifierSuite() = default;
};

// Notifier types used by the module.
inline constexpr const char* kAIApplicationStartedNotifier = "AI Application Started Notifier";
inline constexpr const char* kAIApplicationShutdownNotifier = "AI Application Shutdown Notifier";
inline constexpr const char* kAIArtSelectionChangedNotifier = "AI Art Selection Changed Notifier";
inline constexpr const char* kAIDocumentOpenedNotifier = "AI Document Opened Notifier";
inline constexpr const char* kAIDocumentChangedNotifier = "AI Document Changed Notifier";
inline constexpr const char* kAIDocumentWritePreprocessNotifier = "AI Document Write Preprocess Notifier";
inline constexpr const char* kAIDocumentWritePostprocessNotifier = "AI Document Write Postprocess Notifier";
inline constexpr const char* kAIDocumentWriteOnDiskCompleteNotifier = "AI Document Write On Disk Complete Notifier";
inline constexpr const char* kAIDocumentRulerUnitChangedNotifier = "AI Document Ruler Unit Changed Notifier";
inline constexpr const char* kAIDocumentColorModelChangedNotifier = "AI Document Color Model Changed Notifier";
inline constexpr const char* kAIFontListChangedNotifier = "AI Font List Changed Notifier";
