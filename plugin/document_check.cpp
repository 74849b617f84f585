/*
 * Asks the host for its current document; RequireDocument shows an alert and answers false when
 * there is none, and CheckCurrentDocument returns the host's code.
 */
#include "plugin/document_check.h"

#include "plugin/errors.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"
#include "platform/suites/user.h"

namespace {

constexpr const char* kOpenDocumentMessage =
    "「バーコードQAVI7」または「組版QAVI7」を使うには Illustraotor の新規または既存のドキュメントを開いてください。\n";

}  // namespace

bool RequireDocument() {
  AIDocumentHandle document = nullptr;
  const AIErr e = HostSuite<AIDocumentSuite>()->GetDocument(&document);
  // A missing document gets the module's own message, not an error alert.
  if (e == kNoDocumentErr) {
    HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kOpenDocumentMessage).c_str());
    return false;
  }
  // Any other failure is told too: the command the user chose does nothing.
  if (e != kNoErr) ShowErrorAlert(e);
  return e == kNoErr;
}

AIErr CheckCurrentDocument() {
  // Without a plug-in object, the context is made with a null plug-in reference.
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  AIDocumentHandle document = nullptr;
  const AIErr e = HostSuite<AIDocumentSuite>()->GetDocument(&document);
  // A missing document is returned to the caller without an alert.
  if (e != kNoErr && e != kNoDocumentErr) ShowErrorAlert(e);
  return e;
}
