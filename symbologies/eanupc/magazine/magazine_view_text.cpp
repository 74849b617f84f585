// The magazine code panel's two text records: which set of controls is shown, the digits record's
// two-line switch, line spacing and position, and the label record's font, size, alignment,
// position, tracking and horizontal scale, which the panel writes into the block itself.
#include <algorithm>
#include <cmath>
#include <string>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "plugin/ai_error.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/magazine/magazine_ctrlr.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/eanupc/magazine/magazine_view.h"

namespace {

using namespace magz_ids;

constexpr double kMmToPoints = 72.0 / 25.4;
// Positions typed into the offset edits: at most the largest length the artboard holds.
constexpr double kOffsetLimitPt = 16383;
// Line spacing, percent of the font size.
constexpr LimitPair kLeadingLimits{2, 10000};

// The controls of the digits record and of the label record, which take the same place.
constexpr int kDigitsSet[] = {1264, 1265, 23902, 1268, 1269, 1270, 23840, 23841, 23842, 1276, 1277, 1278, 1279,
                              1295, 1280, 1281, 1282, 1283, 1284, 1285, 1303, 1289, 1293, 1294};
constexpr int kLabelSet[] = {1266, 1267, 23901, 1271, 1272, 1273, 1274, 1275, 1301, 1296,
                             1297, 1298, 1299, 1300, 1288, 1286, 1287, 1290, 1291, 1292};

std::int32_t RulerUnit() { return gQaviGlobals ? gQaviGlobals->rulerUnits : 3; }

// A stored offset (mm, unscaled) shown as a length in the ruler unit at the scale.
void ShowOffset(double offsetMm, double scale, ui::WindowRef edit) {
  SetWindowMeasurement(offsetMm * kMmToPoints * scale, edit, RulerUnit());
}

// Reads an edit's number, clamps it, shows it and stores it (scaled by 1 / divisor); a value that is
// not a number keeps the field and shows it again.
void StoreClamped(BarcodeViewController& view, ui::WindowRef edit, FieldUnit unit, LimitPair limits, double& field,
                  double divisor) {
  const double typed = view.ReadEditNumber(edit, unit);
  if (const auto value = ClampToLimits(typed, limits)) field = *value / divisor;
  SetWindowReal(field * divisor, edit);
}

// The font found for a copy of the style; its index is kept when it is in the list.
void FindFontOf(TextStyle& style) {
  TextStyle copy = style;
  if (FindTextFont(copy)) style.fontIndex = copy.fontIndex;
}

}  // namespace

void MAGZViewController::OnTextSetChosen() {
  const bool digits = ui::GetCurSel(Item(kTextSet)) == 0;
  for (int id : kDigitsSet) ui::Show(Item(id), digits);
  for (int id : kLabelSet) ui::Show(Item(id), !digits);
}

void MAGZViewController::EnableLeading() {
  const bool on = Block().janTextTwoLines != 0;
  for (int id : {kLeadingLabel, kLeading, kLeadingSpin}) ui::Enable(Item(id), on);
}

void MAGZViewController::OnTwoLinesClicked() {
  // The offset stays as it is: the standard position button computes it for the new layout.
  Block().janTextTwoLines = ui::GetCheck(Item(kTwoLines)) == ui::Check::kChecked ? 1 : 0;
  EnableLeading();
  RegenerateIfLive();
}

void MAGZViewController::OnLeadingEdited() {
  StoreClamped(*this, Item(kLeading), FieldUnit::kPercent, kLeadingLimits, Block().janTextLeading, 100);
  RegenerateIfLive();
}

void MAGZViewController::ShowOffsets() {
  const MagzParams& p = Block();
  ShowOffset(p.janTextOffsetX, p.scale, Item(kJanOffsetX));
  ShowOffset(p.janTextOffsetY, p.scale, Item(kJanOffsetY));
  ShowOffset(p.labelTextOffsetX, p.scale, Item(kLabelOffsetX));
  ShowOffset(p.labelTextOffsetY, p.scale, Item(kLabelOffsetY));
}

void MAGZViewController::OnJanStandardPosition() {
  MagzParams& p = Block();
  FindFontOf(p.janTextStyle);
  SetMagzStandardDigitsOffsets(p);
  ShowOffsets();
  RegenerateIfLive();
}

void MAGZViewController::OnLabelStandardPosition() {
  MagzParams& p = Block();
  FindFontOf(p.labelTextStyle);
  SetMagzStandardLabelOffsets(p);
  p.labelTextAlign = 2;
  ShowOffsets();
  ui::SetCurSel(Item(kLabelAlign), 2);
  RegenerateIfLive();
}

void MAGZViewController::OnOffsetEdited(int id) {
  MagzParams& p = Block();
  double& offset = id == kJanOffsetX    ? p.janTextOffsetX
                   : id == kJanOffsetY  ? p.janTextOffsetY
                   : id == kLabelOffsetX ? p.labelTextOffsetX
                                         : p.labelTextOffsetY;
  ui::WindowRef edit = Item(id);
  std::u16string shown;
  double points = offset * kMmToPoints * p.scale;
  if (!ReadRulerLength(edit, -kOffsetLimitPt, kOffsetLimitPt, &shown, &points, RulerUnit())) {
    ShowOffset(offset, p.scale, edit);  // refused: the offset stays and is shown again
    return;
  }
  offset = points / p.scale / kMmToPoints;
  ui::SetText(edit, std::u16string_view(shown).substr(0, 128));
  RegenerateIfLive();
}

void MAGZViewController::OnLabelFontChosen() {
  ui::WindowRef combo = Item(kLabelFont);
  TextStyle& style = Block().labelTextStyle;
  int index = ui::GetCurSel(combo);
  const int previous = style.fontIndex;
  if (index == previous) return;
  if (index < 0) {
    index = previous;
    ui::SetCurSel(combo, index);
  } else {
    style.fontIndex = static_cast<std::int16_t>(std::min(index, 0x7FFF));
  }
  if (index < 0 || index >= ui::GetCount(combo)) return;
  ai::Check(TakeFontMenuItem(style, ui::GetItemText(combo, index)));
  RegenerateIfLive();
}

void MAGZViewController::OnLabelSizeEdited() {
  MagzParams& p = Block();
  StoreClamped(*this, Item(kLabelSize), FieldUnit::kPoints, {kFontSizeLimits.lower * p.scale, kFontSizeLimits.upper * p.scale},
               p.labelTextStyle.fontSize, p.scale);
  RegenerateIfLive();
}

void MAGZViewController::OnLabelTrackingEdited() {
  StoreClamped(*this, Item(kLabelTracking), FieldUnit::kEm, kTrackingLimits, Block().labelTextTracking, 1);
  RegenerateIfLive();
}

void MAGZViewController::OnLabelHorizontalScaleEdited() {
  StoreClamped(*this, Item(kLabelHorizontalScale), FieldUnit::kPercent, kHorizontalScaleLimits, Block().labelTextHorizontalScale, 1);
  RegenerateIfLive();
}

void MAGZViewController::ShowMeasurements() {
  ShowSymbolSize();
  MagzParams& p = Block();
  const std::pair<ViewRole, double> lengths[] = {
      {ViewRole::kBarHeight, p.barHeight},     {ViewRole::kAddOnGap, p.addOnGap},
      {ViewRole::kLeftMargin, p.leftMargin},   {ViewRole::kRightMargin, p.rightMargin},
      {ViewRole::kTopMargin, p.topMargin},     {ViewRole::kBottomMargin, p.bottomMargin}};
  for (const auto& [role, mm] : lengths) SetWindowReal(mm * p.scale, Control(role));
  double size = p.janTextStyle.fontSize * p.scale;
  ctrlr->SetFontSize(&size);
  SetWindowReal(size, Control(ViewRole::kFontSize));
  ShowOffsets();
  // The label size within the scaled limits, stored back unscaled.
  if (const auto label = ClampToLimits(p.labelTextStyle.fontSize * p.scale,
                                       {kFontSizeLimits.lower * p.scale, kFontSizeLimits.upper * p.scale}))
    p.labelTextStyle.fontSize = *label / p.scale;
  SetWindowReal(p.labelTextStyle.fontSize * p.scale, Item(kLabelSize));
}
