// The script's check of a control: `expect ID text "TEXT"`, `expect ID enabled|disabled`,
// `expect ID checked|unchecked`. It looks at the running modal dialog, else at the shown panel's
// dialog, as the control actions act on them, and fails the run when the control is not so.
#pragma once
#include <string>
#include <vector>

namespace cli {

// Checks the control named by the words of an expect line (words[0] is "expect"); lastQuoted tells
// whether the last word was a quoted text. Returns the reason of a failure (a malformed line, no
// such control, or the control found otherwise, with what it shows), or "".
std::string RunExpectAction(const std::vector<std::string>& words, bool lastQuoted);

}  // namespace cli
