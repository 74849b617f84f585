/*
 * Does the steps the 2-D symbol panels share. Each Take method reads one edit, stores into the
 * caller's field only a value that passes, and writes the edit back. ShowText raises showing_,
 * which lets HandleDataEdit tell the panel's own writes from typing. The selection saved on
 * kill-focus is where the insertion lists put their text.
 */
#include "barcode/panel/matrix_panel_view.h"

#include <iterator>
#include <string>

#include "barcode/panel/data_fault.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"

std::int32_t MatrixPanelView::RulerUnit() const { return gQaviGlobals ? gQaviGlobals->rulerUnits : 3; }

void MatrixPanelView::ShowText(int id, std::string_view utf8) {
  // Restored rather than cleared, so a nested self-write leaves showing_ raised until the outer
  // one ends.
  const bool before = showing_;
  showing_ = true;
  SetWindowTextUtf8(Item(id), utf8);
  showing_ = before;
}

bool MatrixPanelView::FieldFitsOrRefuse(int id, std::size_t limit, std::string_view field, int usageId) {
  ui::WindowRef edit = Item(id);
  // Counted in UTF-8 bytes: under a limit of 31, eleven three-byte characters (33 bytes) are
  // refused.
  const std::string typed = edit ? FromHostText(ui::GetText(edit)) : std::string();
  const std::int16_t type = gQaviGlobals ? gQaviGlobals->currentBarcodeType : -1;
  if (typed.size() <= limit) {
    DropRefusedTexts(type);
    return true;
  }
  // Kept as typed, and shown refused again after a switch of panels, a new document or the next
  // start.
  KeepRefusedTexts(type, {{id, typed}});
  // Clearing first leaves the fault line naming only this field; "?" goes through ShowText, so it
  // triggers no check of its own.
  ClearDataFault();
  NoteDataFault(TooLongFault(limit, field));
  if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
  ShowText(usageId, "?");
  EnableCreateButton(false);
  return false;
}

void MatrixPanelView::ShowLength(int id, double points) {
  if (ui::WindowRef w = Item(id)) SetWindowMeasurement(points, w, RulerUnit());
}

bool MatrixPanelView::TakeOffset(int id, double& offset, double limitPt) {
  std::u16string text;
  double value = offset;
  const bool parsed = ReadRulerLength(Item(id), -limitPt, limitPt, &text, &value, RulerUnit());
  if (parsed) offset = value;
  ShowLength(id, offset);
  return parsed;
}

bool MatrixPanelView::TakeLength(int id, double& field, double leastPt, double mostPt, std::string_view refusal) {
  ui::WindowRef edit = Item(id);
  std::u16string text;
  double value = field;
  if (!ReadRulerLength(edit, 0, mostPt, &text, &value, RulerUnit())) {
    ShowLength(id, field);
    return false;
  }
  // The test is negated, so a NaN is refused too; a value within [0, leastPt) gets the caller's
  // refusal text.
  if (!(value >= leastPt)) {
    RefuseNumber(refusal);
    ShowLength(id, field);
    return false;
  }
  field = value;
  ui::SetText(edit, text);
  return true;
}

void MatrixPanelView::ResetOffsets(int xId, double& x, int yId, double& y) {
  x = 0;
  y = 0;
  ShowLength(xId, 0);
  ShowLength(yId, 0);
}

bool MatrixPanelView::HandleDataEdit(int id, int dataId, ui::Notification code, const std::function<void()>& onChange) {
  if (id != dataId) return false;
  using N = ui::Notification;
  if (code == N::kSetFocus) multiLineFocus = 1;
  if (code == N::kEditChange && !showing_) {
    // Marks the regeneration this change causes as the typed data's own (see UpdateSelectedBarcode).
    struct Typing {
      Typing() { if (gQaviGlobals) gQaviGlobals->dataTyped = 1; }
      ~Typing() { if (gQaviGlobals) gQaviGlobals->dataTyped = 0; }
    } typing;
    onChange();
  }
  if (code == N::kKillFocus) {
    // Saved as the focus leaves, so a later choice in an insertion list inserts where the caret
    // was.
    ui::GetSelection(Item(dataId), &selection.start, &selection.end);
    multiLineFocus = 0;
    WrapTabFocus(true);
  }
  return true;
}

void MatrixPanelView::TakeCorrection(int id) {
  ui::WindowRef edit = Item(id);
  if (!edit || !ctrlr) return;
  double value = ReadEditNumber(edit, FieldUnit::kMicrometres);
  ctrlr->SetBarWidthReduction(&value);
  SetWindowReal(value, edit);
  SetCorrectionDropped(false);  // typed again: the note of a dropped one goes
}

void MatrixPanelView::StepAndTake(int edit, double delta) {
  StepEdit(Item(edit), delta);
  // Runs the kill-focus handler so the stepped text is taken as if the user had left the edit.
  OnCommand(edit, ui::Notification::kKillFocus);
}

int MatrixPanelView::TakeInsertItem(int listId) {
  ui::WindowRef list = Item(listId);
  const int item = ui::GetCurSel(list);
  // Back to the caption, so the same item can be chosen again; no selection (-1) counts as the
  // caption.
  ui::SetCurSel(list, 0);
  return item < 0 ? 0 : item;
}

void MatrixPanelView::InsertControlCode(int dataId, int item) {
  if (item <= 0 || item >= static_cast<int>(std::size(kControlCodeItems))) return;
  InsertAtSavedSelection(Item(dataId), selection,
                         ToHostText(kControlMnemonics[static_cast<std::size_t>(8 + item - 1)]));
}

void MatrixPanelView::InsertLatin1(int dataId, int item) {
  if (item <= 0 || item > static_cast<int>(Latin1Insertions().size())) return;
  InsertAtSavedSelection(Item(dataId), selection, Latin1Insertions()[static_cast<std::size_t>(item - 1)]);
}
