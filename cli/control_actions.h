// The script's control actions: `control ID text "TEXT"`, `control ID click`,
// `control ID check on|off`, `control ID choose N|"TEXT"`, `control ID dblclick N|"TEXT"` (chooses
// the item of a list box and double-clicks it), `control ID spin N`.
#pragma once
#include <string>
#include <vector>

#include "host/host_app.h"

namespace cli {

// Reads a control action from the words of its line (words[0] is "control"); lastQuoted tells
// whether the last word was a quoted text. False with the reason for a malformed action.
bool ParseControlAction(const std::vector<std::string>& words, bool lastQuoted, host::Answer* action,
                        std::string* error);
// The panel's fault line: the static under "?" where a barcode panel tells why "作成" is grey
// (docs/panels.md).
inline constexpr int kPanelFaultLine = 24060;

// Carries out the action: a running modal dialog takes it as its next answer; otherwise it acts on
// the dialog of the shown panel at once. Returns the reason of a failure, or "". A click on a
// disabled button of the panel fails, and *faultLine (when given) receives what the panel's fault
// line shows then (empty when the panel has none, or it shows nothing).
std::string RunControlAction(host::HostApp& app, const host::Answer& action, std::string* faultLine = nullptr);

}  // namespace cli
