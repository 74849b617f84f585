/*
 * Checks one control of the toolkit's current control target against a single expected state or
 * text, returning "" when it holds; when it does not, the reason lists everything the control
 * currently shows.
 */
#include "cli/expect_action.h"

#include <charconv>

#include "host/host_app.h"
#include "host/ui/toolkit.h"

namespace cli {
namespace {

constexpr const char* kGrammar =
    "expect takes an id and text \"TEXT\", enabled, disabled, checked, unchecked, shown or hidden";

std::string Shows(ui::WindowRef c) {
  // A visible, enabled, unchecked control with the text OK reads `enabled, text "OK"`; a hidden,
  // disabled, checked one starts `hidden, disabled, checked`.
  return std::string(ui::IsVisible(c) ? "" : "hidden, ") + (ui::IsEnabled(c) ? "enabled" : "disabled") +
         (ui::GetCheck(c) == ui::Check::kChecked ? ", checked" : "") + ", text \"" + host::ToUtf8(ui::GetText(c)) +
         "\"";
}

}  // namespace

std::string RunExpectAction(const std::vector<std::string>& w, bool lastQuoted) {
  int id = 0;
  if (w.size() < 3 || w.size() > 4) return kGrammar;
  auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), id);
  // The id must be the whole second word: "12x" or an empty word fails rather than reading 12 or
  // 0.
  if (ec != std::errc() || end != w[1].data() + w[1].size()) return kGrammar;
  const std::string& what = w[2];
  // A text check needs exactly four words with the last one quoted, so `expect 3 text OK` is
  // refused; every state check takes exactly three words.
  const bool textCheck = what == "text" && w.size() == 4 && lastQuoted;
  const bool stateCheck =
      w.size() == 3 && (what == "enabled" || what == "disabled" || what == "checked" || what == "unchecked" ||
                        what == "shown" || what == "hidden");
  if (!textCheck && !stateCheck) return kGrammar;

  ui::WindowRef dialog = host::toolkit::ControlTarget();
  if (!dialog) return "no modal dialog runs and no panel is shown";
  ui::WindowRef c = ui::GetItem(dialog, id);
  if (!c) return "no control " + w[1] + " in the dialog";
  bool holds = false;
  if (textCheck) holds = host::ToUtf8(ui::GetText(c)) == w[3];
  else if (what == "enabled") holds = ui::IsEnabled(c);
  else if (what == "disabled") holds = !ui::IsEnabled(c);
  else if (what == "checked") holds = ui::GetCheck(c) == ui::Check::kChecked;
  else if (what == "shown") holds = ui::IsVisible(c);
  else if (what == "hidden") holds = !ui::IsVisible(c);
  else holds = ui::GetCheck(c) != ui::Check::kChecked;
  return holds ? std::string() : "control " + w[1] + " is " + Shows(c);
}

}  // namespace cli
