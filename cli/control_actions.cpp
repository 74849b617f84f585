/*
 * Reads the words of a script "control" line into a host::Answer and carries that answer out.
 * Parsing resets the answer, checks the numeric id and then tries each verb with its required word
 * count, quoting and numeric ranges; any mismatch yields the one usage text. Running either queues
 * the answer for a modal dialog that is up or acts at once on the shown panel. When a click fails
 * on a visible but disabled button, it also reports the text of the panel's fault line.
 */
#include "cli/control_actions.h"

#include <charconv>

#include "host/ui/toolkit.h"

namespace cli {
namespace {

constexpr const char* kControlActionUsage =
    "control takes an id and text \"TEXT\", click, check on|off, choose N|\"TEXT\", dblclick N|\"TEXT\", spin N or select FROM TO";

// True only when the whole word is a decimal int; an empty word or trailing characters fail.
bool ParseInt(const std::string& s, int* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool ParseControlAction(const std::vector<std::string>& w, bool lastQuoted, host::Answer* a, std::string* error) {
  using Verb = host::Answer::ControlVerb;
  *a = host::Answer{};
  a->kind = host::Answer::Kind::kControl;
  // w[1] is the control id; fewer than three words or a non-numeric id fails before the verb is
  // read.
  if (w.size() < 3 || !ParseInt(w[1], &a->controlId)) {
    *error = kControlActionUsage;
    return false;
  }
  const std::string& verb = w[2];
  // The text verb needs exactly four words, with the last one quoted.
  if (verb == "text" && w.size() == 4 && lastQuoted) {
    a->verb = Verb::kText;
    a->text = w[3];
  } else if (verb == "click" && w.size() == 3) {
    a->verb = Verb::kClick;
  } else if (verb == "check" && w.size() == 4 && (w[3] == "on" || w[3] == "off")) {
    a->verb = Verb::kCheck;
    a->index = w[3] == "on" ? 1 : 0;
  } else if (verb == "choose" && w.size() == 4 && lastQuoted) {
    a->verb = Verb::kChoose;
    a->text = w[3];
  } else if (verb == "choose" && w.size() == 4 && ParseInt(w[3], &a->index) && a->index >= 0) {
    a->verb = Verb::kChoose;
  } else if (verb == "dblclick" && w.size() == 4 && lastQuoted) {
    a->verb = Verb::kDoubleClick;
    a->text = w[3];
  } else if (verb == "dblclick" && w.size() == 4 && ParseInt(w[3], &a->index) && a->index >= 0) {
    a->verb = Verb::kDoubleClick;
  } else if (verb == "spin" && w.size() == 4 && !lastQuoted && ParseInt(w[3], &a->index) && a->index != 0) {
    a->verb = Verb::kSpin;
  } else if (verb == "select" && w.size() == 5 && !lastQuoted && ParseInt(w[3], &a->index) && ParseInt(w[4], &a->end) &&
             a->index >= 0 && a->end >= a->index) {
    a->verb = Verb::kSelect;
  } else {
    *error = kControlActionUsage;
    return false;
  }
  return true;
}

std::string RunControlAction(host::HostApp& app, const host::Answer& a, std::string* faultLine) {
  auto* state = host::toolkit::State();
  // With a modal dialog up, the answer is only queued and "" returned, so any failure shows up
  // when the dialog takes it.
  if (state && !state->modal.empty()) {
    app.user.Queue(a);
    return "";
  }
  ui::WindowRef dialog = host::toolkit::ControlTarget();
  if (!dialog) return "no modal dialog runs and no panel is shown";
  std::string error;
  // The panel's reason for a failure is read only when Act returns false.
  if (host::toolkit::Act(dialog, host::toolkit::ActionOfAnswer(a), &error)) return "";
  // The user who finds a button grey reads the panel's line that says why.
  ui::WindowRef button = ui::GetItem(dialog, a.controlId);
  ui::WindowRef line = ui::GetItem(dialog, kPanelFaultLine);
  // The fault line is copied only for a click on a visible, disabled button when the panel's
  // fault-line item exists, is a visible static and a faultLine pointer was given; the returned
  // error is unchanged.
  if (faultLine && a.verb == host::Answer::ControlVerb::kClick && button && ui::IsVisible(button) &&
      !ui::IsEnabled(button) && line && ui::GetKind(line) == ui::ControlKind::kStatic && ui::IsVisible(line))
    *faultLine = host::ToUtf8(ui::GetText(line));
  return error;
}

}  // namespace cli
