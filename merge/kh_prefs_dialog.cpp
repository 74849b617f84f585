/*
 * A preferences dialog whose check boxes write straight into a working copy of the preferences
 * record, so Cancel leaves the live record untouched. Reset asks first, then loads the initial
 * settings into a scratch copy and takes only the data merge's keys. RunKumihanPrefsDialog runs
 * the dialog modally on the holder's copy and, only when it returns 0, copies the whole working
 * copy over the live record and sets the fallback encoding.
 */
#include "merge/kh_prefs_dialog.h"

#include "merge/run/run_dialogs.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "platform/ui/window.h"

void CopyKumihanPrefs(const QAVIPrefsData& from, QAVIPrefsData& to) {
  to.ignoreTrailingLineBreaks = from.ignoreTrailingLineBreaks;
  to.jisX0213 = from.jisX0213;
  to.documentRunOption = from.documentRunOption;
}

KHPrefsDialogController::KHPrefsDialogController(QAVIPrefsData* prefs) : ui::Dialog(kKHPrefsDialogId), prefs_(prefs) {}

bool KHPrefsDialogController::OnInitDialog() {
  const bool result = ui::Dialog::OnInitDialog();
  ui::SetText(Hwnd(), ToHostText(kKHPrefsTitle));
  ShowValues();
  // The JIS X0213 choice is not offered; key "b" keeps its value.
  ui::Show(Item(kKHPrefsJisX0213), false);
  ui::Show(Item(kKHPrefsJisX0213Note), false);
  return result;
}

void KHPrefsDialogController::ShowValues() {
  auto check = [this](int id, bool on) { ui::SetCheck(Item(id), on ? ui::Check::kChecked : ui::Check::kUnchecked); };
  check(kKHPrefsTrailingLineBreaks, prefs_->ignoreTrailingLineBreaks != 0);
  check(kKHPrefsJisX0213, prefs_->jisX0213 != 0);
}

void KHPrefsDialogController::Reset() {
  AIBoolean ok = false;
  ai::Check(HostSuite<AIUserSuite>()->OKCancelAlert(ToHostText(kKHPrefsResetQuestion).c_str(), &ok));
  if (!ok) return;
  // The initial settings are read into a scratch record and only the data merge's keys are taken:
  // the barcode preferences, kept in the same record, are not this dialog's to reset.
  QAVIPrefsData defaults = *prefs_;
  if (LoadPresetOrAlert(&defaults.header, -2) == kNoErr) CopyKumihanPrefs(defaults, *prefs_);
  ShowValues();
}

void KHPrefsDialogController::OnCommand(int id, ui::Notification code) {
  if (code == ui::Notification::kClicked && id == kKHPrefsTrailingLineBreaks) {
    // Each click is stored at once as 1 or 0. There is no separate commit step inside the dialog;
    // the holder's OK copy is the commit.
    prefs_->ignoreTrailingLineBreaks = ui::GetCheck(Item(id)) == ui::Check::kChecked ? 1 : 0;
    return;
  }
  if (code == ui::Notification::kClicked && id == kKHPrefsJisX0213) {
    prefs_->jisX0213 = ui::GetCheck(Item(id)) == ui::Check::kChecked ? 1 : 0;
    return;
  }
  if (code == ui::Notification::kClicked && id == kKHPrefsReset) {
    Reset();
    return;
  }
  ui::Dialog::OnCommand(id, code);
}

std::int32_t RunKumihanPrefsDialog(KHPrefsDialog& holder) {
  // Without both records the dialog is not shown and -1 is returned.
  if (!holder.live || !holder.copy) return -1;
  KHPrefsDialogController dialog(holder.copy);
  const std::int32_t result = RunKumihanModalDialog(dialog);
  if (result == 0) {
    *holder.live = *holder.copy;
    // Only an OK result resets the fallback encoding; Cancel leaves both the live record and the
    // encoding as they were.
    if (gQaviGlobals) gQaviGlobals->fallbackEncoding = kShiftJisEncodingCode;
  }
  return result;
}
