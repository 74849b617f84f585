// The OneByOne mode's panel dialog.
#include "merge/modes/one_by_one_view.h"

#include <algorithm>
#include <array>

#include "barcode/panel/panel_lists.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/item_readers.h"
#include "merge/modes/one_by_one_ctrlr.h"
#include "merge/run/run_kumihan.h"
#include "merge/typed_number.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"

namespace {

using namespace one_by_one_ids;

// The record-number and lines-per-page up-downs both get the full 32-bit range in OnInitDialog.
constexpr std::array<int, 2> kOneByOneSpins = {2193, kLinesSpin};
// These controls only widen by dx on a resize; the list alone grows in both directions.
constexpr std::array<int, 4> kOneByOneWiden = {23898, 2190, 2191, 24034};
// Everything below the list moves down with the height change: the lines-per-page controls too.
constexpr std::array<int, 5> kOneByOneMoveDown = {kLinesLabel, kLines, kLinesSpin, 2199, 24036};

}  // namespace

// Maps the shared panel roles to dialog 151's control ids, so the base view finds them.
KumihanPanelIds OneByOnePanelIds() {
  KumihanPanelIds ids;
  ids.history = 2191;
  ids.location = 24018;
  ids.path = 2190;
  ids.separator = 2189;
  ids.encoding = 24034;
  ids.open = 2188;
  ids.record = 2192;
  ids.recordLabel = kNumberLabel;
  ids.recordSpin = 2193;
  ids.recordButtons = {2194, 2195, 2196, 2197};
  ids.fields = kList;
  ids.autoTextWidth = 2199;
  ids.help = 24036;
  return ids;
}

OneByOneViewController::OneByOneViewController(KumihanCtrlr* ctrlr)
    : KumihanViewController(kOneByOneDialogId, ctrlr, OneByOnePanelIds()) {}

void OneByOneViewController::RunHandler(const std::function<void()>& handler) { GuardHostHandler(handler); }

bool OneByOneViewController::OnInitDialog() {
  // If the base initialisation fails, none of this mode's controls are set up.
  if (!KumihanViewController::OnInitDialog()) return false;
  FillCombos();
  SetUnboundedSpins(*this, kOneByOneSpins);
  const QaviGlobals* g = gQaviGlobals;
  const std::int16_t choice = g ? g->oneByOneSeparatorChoice : 0;
  ui::SetCurSel(Item(Ids().separator), choice);
  // The text-width box starts unchecked whatever oneByOneAutoTextWidth holds.
  SetChecked(Item(Ids().autoTextWidth), false);
  SetRecordButtonImages();
  // The panel starts at number 1 with the record buttons disabled.
  SetWindowInteger(1, Item(Ids().record));
  DisableRecordButtons();
  SetWindowInteger(g ? g->oneByOneListLines : kListLinesDefault, Item(kLines));
  // The lines-per-page controls and the page-number label apply only to the line view (choice 3).
  EnableLineCountControls(choice == kLineViewChoice);
  ShowNumberLabel(choice == kLineViewChoice);
  return true;
}

void OneByOneViewController::FillCombos() {
  ui::WindowRef list = Item(Ids().separator);
  ui::ResetContent(list);
  // The entries are added in order, so a list index equals the separator choice, with 3 being
  // "改行", the line view.
  for (const char* item : kOneByOneSeparatorChoices) ui::AddItem(list, ToHostText(item));
}

void OneByOneViewController::EnableLineCountControls(bool on) {
  for (int id : {kLinesLabel, kLines, kLinesSpin}) ui::Enable(Item(id), on);
}

void OneByOneViewController::ShowNumberLabel(bool lineView) {
  SetWindowTextUtf8(Item(kNumberLabel), lineView ? kPageNumberLabel : kRecordNumberLabel);
}

void OneByOneViewController::ResizeControls(std::int32_t dx, std::int32_t dy) {
  ui::WindowRef dialog = Hwnd();
  const ui::Rect size = ui::GetClientRect(dialog);
  // The client size grows by dx and dy, and kNoMove keeps the dialog where it is.
  ui::SetWindowPos(dialog, 0, 0, size.Width() + dx, size.Height() + dy, ui::kNoMove | ui::kNoZOrder);
  for (int id : kOneByOneWiden) ResizeChildWindow(dialog, Item(id), dx, 0);
  ResizeChildWindow(dialog, Item(kList), dx, dy);
  for (int id : kOneByOneMoveDown) MoveChildWindow(dialog, Item(id), 0, dy);
}

void OneByOneViewController::OnCommand(int id, ui::Notification code) {
  using ui::Notification;
  // Only this mode's three notifications are handled here; everything else goes to the base view.
  if (id == Ids().separator && code == Notification::kSelChange) {
    OnSeparatorChanged();
    return;
  }
  if (id == kLines && code == Notification::kKillFocus) {
    OnLinesEdited();
    return;
  }
  if (id == kList && code == Notification::kDoubleClick) {
    OnListDoubleClick();
    return;
  }
  KumihanViewController::OnCommand(id, code);
}

std::intptr_t OneByOneViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == ui::kMsgSpinDelta && static_cast<int>(wParam) == kLinesSpin) {
    // The up-down stops at the ends of the range; only a typed count beyond it is told.
    StepIntegerEdit(Item(kLines), lParam);
    // The shown value is clamped after the step, so a step past kListLinesMax shows kListLinesMax
    // before OnLinesEdited stores it.
    if (const auto lines = EditInteger(Item(kLines)))
      SetWindowInteger(std::clamp(*lines, kListLinesMin, kListLinesMax), Item(kLines));
    OnLinesEdited();
    return 0;
  }
  return KumihanViewController::OnMessage(message, wParam, lParam);
}

void OneByOneViewController::OnSeparatorChanged() {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr) return;
  const int index = ui::GetCurSel(Item(Ids().separator));
  // With nothing selected GetCurSel gives -1, which SetSeparator ignores. Numbers mean records or
  // pages depending on the view, so the list restarts at 1.
  ctrlr->SetSeparator(static_cast<std::int16_t>(index));
  EnableLineCountControls(index == kLineViewChoice);
  GoToRecord(1);
  ShowNumberLabel(index == kLineViewChoice);
}

void OneByOneViewController::OnLinesEdited() {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr) return;
  // A count that is no number, or one beyond the range, leaves the held count, shown again.
  if (auto lines = TakeEditInteger(Item(kLines), "最大表示行数")) {
    if (*lines < kListLinesMin || *lines > kListLinesMax) TellRefusedNumber(kListLinesRangeMessage);
    else ctrlr->SetListLineCount(&*lines);
  }
  // The held count is shown again whether it was accepted or refused.
  if (gQaviGlobals) SetWindowInteger(gQaviGlobals->oneByOneListLines, Item(kLines));
  // The pages are cut anew with the new count, so the list restarts at page 1.
  GoToRecord(1);
}

void OneByOneViewController::OnListDoubleClick() {
  KumihanCtrlr* ctrlr = Ctrlr();
  if (!ctrlr || !gQaviGlobals) return;
  const int selected = ui::GetCurSel(Item(kList));
  if (selected < 0) return;
  // List rows are 0-based and items 1-based: row 0 becomes item 1.
  gQaviGlobals->oneByOneChosenItem = selected + 1;
  // Only a OneByOneCtrlr receives the row's text, which Run compares against the file as it reads
  // now.
  if (auto* oneByOne = dynamic_cast<OneByOneCtrlr*>(ctrlr)) oneByOne->SetChosenItemText(ui::GetItemText(Item(kList), selected));
  // The mark is taken before the run and handed to ShowRecordAfterRun together with the current
  // number.
  const std::uint64_t told = ErrorsToldMark();
  RunKumihan(*ctrlr, 0, false, nullptr, false);
  // The item applied stays chosen in the list shown again.
  ShowRecordAfterRun(told, gQaviGlobals->oneByOneNumber);
  // The same row is reselected, clamped to the last row when the list got shorter; for example,
  // row 9 with 5 rows becomes row 4.
  ui::SetCurSel(Item(kList), std::min(selected, ui::GetCount(Item(kList)) - 1));
}
