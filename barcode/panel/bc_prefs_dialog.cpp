/*
 * The barcode preferences dialog. BCPrefsDialog runs a BCPrefsDialogController modally and turns
 * its result into a choice code. The controller fills the anchor list and shows the record in
 * OnInitDialog. OnCommand then writes each control change straight into the QAVIPrefsData it
 * points to. LoadControls redraws every control from the record after setup and after Reset. The
 * legacy-origin box governs the anchor controls: with it set, EnableAnchor greys them and forces
 * the anchor to 0. Host errors raised in the handlers are caught there and shown by the error
 * alert.
 */
#include "barcode/panel/bc_prefs_dialog.h"

#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "platform/ui/window.h"

// Reset relies on this so that loading the initial settings touches no other field of the record.
void CopyBarcodePrefs(const QAVIPrefsData& from, QAVIPrefsData& to) {
  to.anchor = from.anchor;
  to.legacyBearerOrigin = from.legacyBearerOrigin;
  to.reserved = from.reserved;
  to.roundEndsAllowed = from.roundEndsAllowed;
}

namespace {

// Any state other than checked, an indeterminate one included, reads as unchecked.
bool PrefsChecked(ui::WindowRef box) { return ui::GetCheck(box) == ui::Check::kChecked; }
void SetPrefsChecked(ui::WindowRef box, bool on) { ui::SetCheck(box, on ? ui::Check::kChecked : ui::Check::kUnchecked); }

}  // namespace

BCPrefsDialogController::BCPrefsDialogController(QAVIPrefsData* p, std::string t)
    : ui::Dialog(kBCPrefsDialogId), prefs(p), title(std::move(t)) {}

bool BCPrefsDialogController::OnInitDialog() {
  // The base result is returned even when the setup below throws, so the dialog still opens after
  // the alert.
  const bool result = ui::Dialog::OnInitDialog();
  try {
    ui::SetText(Hwnd(), ToHostText(title));
    ui::WindowRef list = Item(kBCPrefsAnchorList);
    // The list is emptied first so that it holds exactly the nine items, and an item's index stays
    // equal to the record's anchor code; LoadControls must come after, because SetCurSel needs the
    // items.
    ui::ResetContent(list);
    for (std::string_view item : kAnchorItems) ui::AddItem(list, ToHostText(item));
    LoadControls();
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
  return result;
}

void BCPrefsDialogController::EnableAnchor(bool enable) {
  for (int id : {kBCPrefsAnchorLabel1, kBCPrefsAnchorLabel2, kBCPrefsAnchorList}) ui::Enable(Item(id), enable);
  if (!enable) {
    // Disabling also selects item 0 and writes 0 into the record, so clearing the box later shows
    // anchor 0 rather than the earlier choice.
    ui::SetCurSel(Item(kBCPrefsAnchorList), 0);
    prefs->anchor = 0;
  }
}

void BCPrefsDialogController::LoadControls() {
  // Without a record the controls keep their resource state, and OnCommand passes every command to
  // the base.
  if (!prefs) return;
  ui::SetCurSel(Item(kBCPrefsAnchorList), prefs->anchor);
  // SetCurSel runs first; when the legacy origin is set, EnableAnchor then overrides that
  // selection with 0 and writes 0 into the record too.
  EnableAnchor(prefs->legacyBearerOrigin == 0);
  SetPrefsChecked(Item(kBCPrefsLegacyOrigin), prefs->legacyBearerOrigin != 0);
  SetPrefsChecked(Item(kBCPrefsReserved), prefs->reserved != 0);
  SetPrefsChecked(Item(kBCPrefsRoundEnds), prefs->roundEndsAllowed != 0);
}

void BCPrefsDialogController::Reset() {
  AIBoolean ok = false;
  ai::Check(HostSuite<AIUserSuite>()->OKCancelAlert(ToHostText(kBCPrefsResetQuestion).c_str(), &ok));
  // A cancelled question leaves the record and the controls as they are.
  if (!ok) return;
  // The initial settings are read into a scratch record and only the barcode keys are taken: the
  // data merge's preferences, kept in the same record, are not this dialog's to reset.
  QAVIPrefsData defaults = *prefs;
  // On a failed load the record keeps its values; LoadControls still runs and simply shows them
  // again.
  if (LoadPresetOrAlert(&defaults.header, -2) == kNoErr) CopyBarcodePrefs(defaults, *prefs);
  LoadControls();
}

void BCPrefsDialogController::OnCommand(int id, ui::Notification code) {
  if (!prefs) return ui::Dialog::OnCommand(id, code);
  try {
    if (id == kBCPrefsAnchorList && code == ui::Notification::kSelChange) {
      const int index = ui::GetCurSel(Item(kBCPrefsAnchorList));
      // A negative index means nothing is selected, and the anchor keeps its value; the indexes
      // 0..8 fit the 16-bit field.
      if (index >= 0) prefs->anchor = static_cast<std::int16_t>(index);
      return;
    }
    // Only clicks remain of interest; other notifications from these controls are dropped without
    // reaching the base.
    if (code != ui::Notification::kClicked) return;
    switch (id) {
      case kBCPrefsLegacyOrigin:
        prefs->legacyBearerOrigin = PrefsChecked(Item(id)) ? 1 : 0;
        EnableAnchor(prefs->legacyBearerOrigin == 0);
        return;
      case kBCPrefsReserved: prefs->reserved = PrefsChecked(Item(id)) ? 1 : 0; return;
      case kBCPrefsRoundEnds: {
        const bool on = PrefsChecked(Item(id));
        // The notice is shown only when the box is turned on. If the alert call throws, the catch
        // below shows the error before the record is written.
        if (on) ai::Check(HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kRoundEndsNotice).c_str()));
        prefs->roundEndsAllowed = on ? 1 : 0;
        return;
      }
      case kBCPrefsReset: Reset(); return;
      default: ui::Dialog::OnCommand(id, code); return;
    }
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
}

BCPrefsDialog::BCPrefsDialog(QAVIPrefsData* prefs, std::int32_t* choice) {
  std::int32_t result = -1;
  {
    ModalDialogScope modal;
    BCPrefsDialogController controller(prefs, kBCPrefsTitle);
    const int code = controller.DoModal(nullptr);
    // For example, OK gives 0 and Cancel gives 1; any other code DoModal returns gives -1, the
    // value result starts with.
    result = code == ui::kIdOk ? 0 : code == ui::kIdCancel ? 1 : -1;
  }
  // The inner block has ended by now, so the controller and the modal scope are gone before choice
  // is written.
  if (choice) *choice = result;
}
