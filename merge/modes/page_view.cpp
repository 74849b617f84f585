// The Page mode's panel dialog.
#include "merge/modes/page_view.h"
#include "merge/modes/mode_assign.h"

#include <array>

#include "barcode/panel/panel_lists.h"
#include "merge/assign/assign_values.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/page_ctrlr.h"
#include "merge/run/run_kumihan.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "platform/suites/user.h"

namespace {

using namespace page_mode_ids;

// The record spin (also ids.recordSpin in PagePanelIds), made unbounded in OnInitDialog.
constexpr std::array<int, 1> kPageSpins = {2187};
// Controls that only get wider on a resize: the history list (2170), path (2169) and encoding
// (24034) among them.
constexpr std::array<int, 4> kPageWiden = {23897, 2169, 2170, 24034};
constexpr std::array<int, 10> kPageMoveDown = {2179, kCaption, kRenumber, kSet, 2183, kImport, 2272, 2181, 2184, 24036};

}  // namespace

// Maps the shared panel roles to dialog 150's control ids; KumihanViewController reaches its
// controls through these.
KumihanPanelIds PagePanelIds() {
  KumihanPanelIds ids;
  ids.history = 2170;
  ids.location = 24017;
  ids.path = 2169;
  ids.separator = 2168;
  ids.encoding = 24034;
  ids.open = 2167;
  ids.record = 2172;
  ids.recordName = "レコード番号";
  ids.recordSpin = 2187;
  ids.recordButtons = {2173, 2174, 2175, 2176};
  ids.fields = 2177;
  ids.emptyField = 2272;
  ids.autoTextWidth = 2181;
  ids.reset = 2183;
  ids.help = 24036;
  return ids;
}

PageViewController::PageViewController(KumihanCtrlr* ctrlr) : KumihanViewController(kPageDialogId, ctrlr, PagePanelIds()) {}

void PageViewController::RunHandler(const std::function<void()>& handler) { GuardHostHandler(handler); }

// Nothing else is set when the base initialisation fails; otherwise the panel starts on separator
// choice 0 with both boxes unchecked and record 1 entered, and the record buttons stay disabled.
bool PageViewController::OnInitDialog() {
  if (!KumihanViewController::OnInitDialog()) return false;
  FillCombos();
  SetUnboundedSpins(*this, kPageSpins);
  ui::SetCurSel(Item(Ids().separator), 0);
  SetChecked(Item(Ids().emptyField), false);
  SetChecked(Item(Ids().autoTextWidth), false);
  SetRecordButtonImages();
  SetWindowInteger(1, Item(Ids().record));
  DisableRecordButtons();
  return true;
}

void PageViewController::FillCombos() {
  ui::WindowRef list = Item(Ids().separator);
  ui::ResetContent(list);
  for (const char* item : kPageSeparatorChoices) ui::AddItem(list, ToHostText(item));
}

void PageViewController::ResizeControls(std::int32_t dx, std::int32_t dy) {
  ui::WindowRef dialog = Hwnd();
  const ui::Rect size = ui::GetClientRect(dialog);
  // The dialog grows from its current client size by dx and dy, keeping its position and z-order.
  ui::SetWindowPos(dialog, 0, 0, size.Width() + dx, size.Height() + dy, ui::kNoMove | ui::kNoZOrder);
  for (int id : kPageWiden) ResizeChildWindow(dialog, Item(id), dx, 0);
  // The field list is the only control that grows both ways, so the controls listed in
  // kPageMoveDown shift down by dy to stay below it; an id with no control is skipped.
  ResizeChildWindow(dialog, Item(Ids().fields), dx, dy);
  for (int id : kPageMoveDown)
    if (ui::WindowRef w = Item(id)) MoveChildWindow(dialog, w, 0, dy);
}

void PageViewController::OnCommand(int id, ui::Notification code) {
  using ui::Notification;
  const bool clicked = code == Notification::kClicked;
  KumihanCtrlr* ctrlr = Ctrlr();
  // Page's own commands are handled here; every other command goes to
  // KumihanViewController::OnCommand.
  if (id == kSet) {
    if (clicked) OnSet();
    return;
  }
  if (id == kRenumber) {
    // Action 2 with field -1: the selection's assignments are renumbered to the shown record.
    if (clicked && ctrlr) ctrlr->SetAssignment(-1, 2, false, false);
    return;
  }
  if (id == kImport) {
    if (clicked && ctrlr && gQaviGlobals) {
      // The errors-told mark is taken before the run and passed, with the page record, to
      // ShowRecordAfterRun.
      const std::uint64_t told = ErrorsToldMark();
      RunKumihan(*ctrlr, 1, false, nullptr, false);
      ShowRecordAfterRun(told, gQaviGlobals->pageRecord);
    }
    return;
  }
  // A double-click on a field line does the same as "セット".
  if (id == Ids().fields && code == Notification::kDoubleClick) {
    OnSet();
    return;
  }
  KumihanViewController::OnCommand(id, code);
}

void PageViewController::OnSet() {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr) return;
  const int field = ui::GetCurSel(Item(Ids().fields));
  // No line chosen (-1): an alert asks for a field, and nothing is assigned.
  if (field < 0) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kChooseFieldMessage).c_str());
    return;
  }
  if (!ChosenFieldLineHolds(*this, field)) return;
  ctrlr->SetAssignment(static_cast<std::int16_t>(field), 1, IsChecked(Item(Ids().autoTextWidth)),
                       IsChecked(Item(Ids().emptyField)));
}

void PageViewController::ShowAssignment(std::int32_t fieldLine, std::string_view caption, bool examined,
                                        const AssignmentInfo& assignment) {
  ui::WindowRef fields = Item(Ids().fields);
  // A fieldLine outside the list, such as -1 or one past GetCount, clears the selection.
  ui::SetCurSel(fields, fieldLine >= 0 && fieldLine < ui::GetCount(fields) ? fieldLine : -1);
  SetWindowTextUtf8(Item(kCaption), caption);
  for (int id : {kSet, Ids().reset}) ui::Enable(Item(id), examined);
  // A fitMode of -1 means the assignment has no text-width option.
  SetChecked(Item(Ids().autoTextWidth), assignment.fitMode != -1);
  SetChecked(Item(Ids().emptyField), assignment.emptyAllowed != 0);
}
