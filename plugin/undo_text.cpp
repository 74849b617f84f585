/*
 * Prefixes an action text with the module name of the barcode or data-merge side and hands it to
 * the host's undo suite.
 */
#include "plugin/undo_text.h"

#include <string>

#include "plugin/ai_error.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/undo.h"

void SetUndoText(std::string_view text, bool barcode) {
  std::string full = barcode ? "バーコードQAVI7: " : "組版QAVI7: ";
  full += text;
  const std::u16string wide = ToHostText(full);
  ai::Check(HostSuite<AIUndoSuite>()->SetUndoText(wide.c_str(), wide.c_str()));
}
