/*
 * Shared routines of the QR-family panels: relabelling the mode list's either-encoding item after
 * a check, reading a list selection that skips a separator, binding the shared controls to view
 * roles, the start-up sequence and the placement handler. Each goes through the ids held in ids_,
 * so panels built from different templates reuse the same code.
 */
#include "symbologies/matrix/qr_family/qr_family_view.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "plugin/measurement.h"
#include "plugin/ui/dialog_helpers.h"

namespace {

constexpr int kQrFamilyEitherModeItem = 2;  // "UTF-8 または Shift_JIS"

}  // namespace

namespace qr_family {

void ShowEitherModeEncoding(ui::WindowRef list, int modeChoice, int effectiveMode) {
  // A list without an item at this index is left alone.
  if (!list || ui::GetCount(list) <= kQrFamilyEitherModeItem) return;
  std::u16string text = kQrFamilyModeItems[kQrFamilyEitherModeItem];
  // The suffix appears only for choice 0; any other choice restores the bare text, e.g. switching
  // to choice 1 drops an earlier "  (UTF-8)".
  if (modeChoice == 0 && effectiveMode == 0) text += u"  (UTF-8)";
  if (modeChoice == 0 && effectiveMode == 1) text += u"  (Shift_JIS)";
  // Equal text returns early, so the list is not rebuilt on every check.
  if (ui::GetItemText(list, kQrFamilyEitherModeItem) == text) return;
  // Deleting and inserting the item would lose the selection, so it is saved first and restored
  // after.
  const int selected = ui::GetCurSel(list);
  ui::DeleteItem(list, kQrFamilyEitherModeItem);
  ui::InsertItem(list, kQrFamilyEitherModeItem, text);
  ui::SetCurSel(list, selected);
}

int ChosenListItem(ui::WindowRef list, int separator, int next) {
  int item = ui::GetCurSel(list);
  // A chosen separator is replaced by next both in the list and in the result.
  if (item == separator) ui::SetCurSel(list, item = next);
  // No selection (negative) counts as item 0.
  return std::max(item, 0);
}

}  // namespace qr_family

void QrFamilyPanel::BindSharedControls() {
  const ViewBinding bindings[] = {
      {ViewRole::kOutlineText, ids_.outlineText, 0},
      {ViewRole::kBarWidthReduction, ids_.correction, ids_.correctionSpin},
      {ViewRole::kBarWidthReductionLabel, ids_.correctionLabel, 0},
      {ViewRole::kFont, ids_.font, 0},
      {ViewRole::kFontSize, ids_.fontSize, ids_.fontSizeSpin},
      {ViewRole::kStandardTextSize, ids_.standardTextSize, 0},
      {ViewRole::kTracking, ids_.tracking, ids_.trackingSpin},
      {ViewRole::kHorizontalScale, ids_.horizontalScale, ids_.horizontalScaleSpin},
      {ViewRole::kLive, ids_.live, 0},
      {ViewRole::kCreate, ids_.create, 0},
  };
  BindControls(bindings);
}

bool QrFamilyPanel::StartPanel(std::span<const int> spins) {
  // The base's start runs first; its result is returned after the panel's own setup.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  SetUnboundedSpins(*this, spins);
  fontMenuTexts = FillFontList(Item(ids_.font));
  ui::SetCurSel(Item(ids_.controlCodes), 0);
  firstCompactControl = Item(ids_.data);
  lastCompactControl = Item(ids_.moduleSize);
  selection = {};
  return result;
}

void QrFamilyPanel::OnPlacementChosen(double& offsetX, double& offsetY) {
  ResetOffsets(ids_.offsetX, offsetX, ids_.offsetY, offsetY);
  const int index = ui::GetCurSel(Item(ids_.placement));
  // An index outside the placement list, such as -1 with nothing chosen, leaves the placement
  // unchanged, though the offsets are still reset and live still regenerates.
  if (index >= 0 && index < static_cast<int>(std::size(kMatrixPlacementItems)))
    ctrlr->SetTextPlacement(static_cast<std::int16_t>(index));
  RegenerateIfLive();
}
