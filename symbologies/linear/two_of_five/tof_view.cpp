/*
 * Runs the dialog of the 2 of 5 family panels over a TOFCtrlr. kBindings hands the shared controls
 * to the base view by role. The data, option, kind, scale, height, narrow width, ratio and gap
 * controls are handled here. An edit commits when it loses focus or a control is clicked. The
 * controller setter clamps the value and writes it back, the written-back value is shown, and the
 * size refreshes. Where the narrowest element may change, the data check runs again, and then live
 * art is regenerated. Lengths are shown as the stored values multiplied by the scale. OnInitDialog
 * fills the lists before RefreshFromParams selects items in them.
 */
#include "symbologies/linear/two_of_five/tof_view.h"

#include <array>
#include <limits>
#include <string>

#include "barcode/panel/panel_lists.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/strings.h"
#include "symbologies/linear/common/check_kinds.h"
#include "symbologies/linear/two_of_five/code2of5.h"

namespace ids = tof_ids;

namespace {

// The roles of the shared controls in this template.
constexpr ViewBinding kBindings[] = {
    {ViewRole::kOutlineText, ids::kOutlineText, 0},
    {ViewRole::kRoundBarEnds, ids::kRoundBarEnds, 0},
    {ViewRole::kScale, ids::kScale, ids::kScaleSpin},  // this panel's own handler
    {ViewRole::kSizeBasis, ids::kSizeBasis, 0},
    {ViewRole::kSymbolWidth, ids::kSymbolWidth, 0},
    {ViewRole::kSymbolHeight, ids::kSymbolHeight, 0},  // this panel's own handler
    {ViewRole::kLive, ids::kLive, 0},
    {ViewRole::kCreate, ids::kCreate, 0},
    {ViewRole::kBarHeight, ids::kBarHeight, ids::kBarHeightSpin},
    {ViewRole::kLeftMargin, ids::kLeftMargin, ids::kLeftMarginSpin},
    {ViewRole::kRightMargin, ids::kRightMargin, ids::kRightMarginSpin},
    {ViewRole::kTopMargin, ids::kTopMargin, ids::kTopMarginSpin},
    {ViewRole::kBottomMargin, ids::kBottomMargin, ids::kBottomMarginSpin},
    {ViewRole::kBearerWidth, ids::kBearerWidth, ids::kBearerWidthSpin},
    {ViewRole::kBearerKind, ids::kBearerKind, 0},
    {ViewRole::kBarWidthReduction, ids::kBarWidthReduction, ids::kBarWidthReductionSpin},
    {ViewRole::kBarWidthReductionLabel, 1652, 0},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTextPlacement, ids::kTextPlacement, 0},
    {ViewRole::kTextOffset, ids::kTextOffset, ids::kTextOffsetSpin},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
};

// Up-downs over the whole 32-bit range (the edits' setters do the clamping).
constexpr int kUnboundedSpins[] = {
    ids::kScaleSpin,        ids::kSymbolHeightSpin, ids::kBarHeightSpin, ids::kLeftMarginSpin,
    ids::kRightMarginSpin,  ids::kTopMarginSpin,    ids::kBottomMarginSpin, ids::kBearerWidthSpin,
    ids::kBarWidthReductionSpin, ids::kFontSizeSpin, ids::kTextOffsetSpin, ids::kTrackingSpin,
    ids::kHorizontalScaleSpin, ids::kNarrowSpin,    ids::kRatioSpin,     ids::kGapSpin,
};

// The panel's own edits with up-downs, and the step of one up-down click.
constexpr OwnSpinEdit kOwnSpins[] = {
    {ids::kScaleSpin, ids::kScale, 1},      {ids::kSymbolHeightSpin, ids::kSymbolHeight, 1},
    {ids::kNarrowSpin, ids::kNarrow, 0.01}, {ids::kRatioSpin, ids::kRatio, 0.01},
    {ids::kGapSpin, ids::kGap, 0.01},
};

// A radio's index is the check option it sets: 0 none, 1 check and correct, 2 append.
constexpr int kOptionRadios[] = {ids::kOptionNone, ids::kOptionCheck, ids::kOptionAppend};

}  // namespace

TOFViewController::TOFViewController(TOFCtrlr* c, ui::WindowRef parent)
    : BarcodeViewController(ids::kTemplate, parent, c) {
  // Roles are bound at construction, before the dialog's controls exist.
  BindControls(kBindings);
}

void TOFViewController::ShowReal(int id, double value) {
  // An absent control is skipped.
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

// ---- start

bool TOFViewController::OnInitDialog() {
  // Lists are filled before RefreshFromParams below selects items in them.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  // Only Code, Matrix and NEC 2 of 5 have a character gap (Code 2 of 5's is the space width).
  const std::string_view gap = Ctrlr().CharGapCaption();
  // Interleaved 2 of 5 and MSI Plessey have an empty caption, so their gap label, edit and up-down
  // are hidden.
  for (const int id : {ids::kGapLabel, ids::kGap, ids::kGapSpin}) ui::Show(Item(id), !gap.empty());
  if (!gap.empty()) SetWindowTextUtf8(Item(ids::kGapLabel), std::string(gap).c_str());
  for (const int id : kUnboundedSpins) {
    if (ui::WindowRef spin = Item(id)) {
      // The full range keeps the up-down's own position from stopping a click; the setters clamp
      // instead.
      ui::SetSpinRange(spin, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
      // One unit per click, with no acceleration.
      ui::SetSpinAccel(spin, {{0, 1}});
    }
  }
  if (ui::WindowRef fonts = Item(ids::kFont)) {
    fontMenuTexts = BuildFontMenu(fonts);
    for (const std::u16string& text : fontMenuTexts) ui::AddItem(fonts, text);
  }
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kSymbolHeight);
  if (Ctrlr().HasBlock()) RefreshFromParams();
  return result;
}

void TOFViewController::FillLists() {
  FillList(Item(ids::kSizeBasis), kSizeBasisItems);
  FillList(Item(ids::kBearerKind), kBearerKindItems);
  FillList(Item(ids::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
  if (ui::WindowRef kinds = Item(ids::kKind)) {
    // Cleared first so a repeated fill does not duplicate entries; the item order follows the kind
    // values.
    ui::ResetContent(kinds);
    for (const std::string_view caption : Ctrlr().CheckKindCaptions()) ui::AddItem(kinds, ToHostText(caption));
  }
}

// ---- showing the block

void TOFViewController::EnableKind(std::int16_t option) {
  // With no check option the kind does not apply.
  for (const int id : {ids::kKindLabel, ids::kKind}) ui::Enable(Item(id), option != 0);
}

void TOFViewController::ShowCodeData() {
  const TofCodeData d = Ctrlr().GetCodeData();
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids::kData), d.data.c_str());
  SetWindowTextUtf8(Item(ids::kCheckDigit), d.check.c_str());
  for (std::size_t i = 0; i < std::size(kOptionRadios); ++i)
    SetChecked(Item(kOptionRadios[i]), static_cast<std::size_t>(d.option) == i);
  ui::SetCurSel(Item(ids::kKind), d.kind);
  EnableKind(d.option);
  // Creation is allowed only when the data check passes.
  EnableCreateButton(d.valid);
}

void TOFViewController::ShowMeasurements() {
  ShowSymbolSize();
  if (!Ctrlr().HasBlock()) return;
  const TofParams& p = Ctrlr().Block();
  const double s = Ctrlr().Scale();
  ShowReal(ids::kBarHeight, p.barHeight * s);
  ShowReal(ids::kNarrow, p.narrowWidth * s);
  ShowReal(ids::kGap, p.charGap * s);
  ShowReal(ids::kLeftMargin, p.leftMargin * s);
  ShowReal(ids::kRightMargin, p.rightMargin * s);
  ShowReal(ids::kTopMargin, p.topMargin * s);
  ShowReal(ids::kBottomMargin, p.bottomMargin * s);
  ShowReal(ids::kBearerWidth, p.bearerWidth * s);
  double fontSize = p.textStyle.fontSize * s;
  // The font size goes through the controller's setter, and the value it leaves is shown.
  Ctrlr().SetFontSize(&fontSize);
  ShowReal(ids::kFontSize, fontSize);
  ShowReal(ids::kTextOffset, p.textOffset * s);
}

void TOFViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!Ctrlr().HasBlock()) return;
  Ctrlr().ResolveTextStyle();
  const TofParams& p = Ctrlr().Block();
  ShowCodeData();
  // The scale is stored as a factor and shown in percent: 1.0 shows 100.
  ShowReal(ids::kScale, p.scale * 100);
  ShowMeasurements();
  // The ratio, bar-width correction, tracking and horizontal scale are unscaled and shown as
  // stored.
  ShowReal(ids::kRatio, p.wideRatio);
  ShowReal(ids::kBarWidthReduction, p.barWidthCorrection);
  ShowReal(ids::kTracking, p.tracking);
  ShowReal(ids::kHorizontalScale, p.horizontalScale);
  SetChecked(Item(ids::kTextShown), p.textShown);
  SetChecked(Item(ids::kOutlineText), p.outlineText);
  SetChecked(Control(ViewRole::kInverted), p.inverted);
  SetChecked(Item(ids::kRoundBarEnds), p.roundBarEnds);
  ui::SetCurSel(Item(ids::kSizeBasis), p.sizeBasis);
  ui::SetCurSel(Item(ids::kBearerKind), p.bearerKind);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kTextPlacement), p.textPlacement);
}

// ---- handlers

void TOFViewController::OnDataDone(bool fromEdit) {
  // At most 250 bytes are taken, the same as the controller stores.
  const std::string typed = TakeDataField(ids::kData, kTofTypedDataBytes);
  std::int16_t option = 0;
  // The last checked radio wins; with none checked the option is 0.
  for (std::size_t i = 0; i < std::size(kOptionRadios); ++i)
    if (IsChecked(Item(kOptionRadios[i]))) option = static_cast<std::int16_t>(i);
  const int kind = ui::GetCurSel(Item(ids::kKind));
  EnableKind(option);
  const TofCodeData d =
      Ctrlr().SetCodeData(typed, option, static_cast<std::int16_t>(kind < 0 ? Ctrlr().Block().checkKind : kind));
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids::kData), d.data.c_str());
  SetWindowTextUtf8(Item(ids::kCheckDigit), d.check.c_str());
  ShowSymbolSize();
  EnableCreateButton(d.valid);
  // Live art is regenerated only for drawable data.
  if (d.valid) RegenerateIfLive();
  if (fromEdit) WrapTabFocus(true);
}

void TOFViewController::OnScaleDone() {
  double value = ReadEditNumber(Item(ids::kScale), FieldUnit::kPercent);
  // SetScale writes back the clamped value. Lengths are stored divided by the scale, so they are
  // shown again at the new one.
  Ctrlr().SetScale(&value);
  ShowReal(ids::kScale, value);
  ShowMeasurements();
  // A narrow bar the bar-width correction leaves no width at this scale is refused by the data check.
  CheckDataAgain();
  RegenerateIfLive();
}

void TOFViewController::OnSymbolHeightDone() {
  double value = ReadEditNumber(Item(ids::kSymbolHeight), FieldUnit::kMillimetres);
  const std::int32_t sized = Ctrlr().SetSize(&value);
  ShowReal(ids::kSymbolHeight, value);
  const double s = Ctrlr().Scale();
  // SetSize may change the bar height and text offset, so both are shown again.
  ShowReal(ids::kBarHeight, Ctrlr().Block().barHeight * s);
  ShowReal(ids::kTextOffset, Ctrlr().Block().textOffset * s);
  // A refused size does not regenerate.
  if (!SizeRefused(sized)) RegenerateIfLive();
  WrapTabFocus(false);
}

void TOFViewController::OnOwnLengthDone(int id) {
  // The ratio is a plain number; the narrow width and the gap are millimetres.
  double value = ReadEditNumber(Item(id), id == ids::kRatio ? FieldUnit::kPlain : FieldUnit::kMillimetres);
  TOFCtrlr& c = Ctrlr();
  switch (id) {
    case ids::kNarrow:
      c.SetNarrowWidth(&value);
      // The narrow width also sets the gap, so the gap field is refreshed.
      ShowReal(ids::kGap, c.Block().charGap * c.Scale());
      break;
    case ids::kRatio: c.SetWideRatio(&value); break;
    // Only kGap reaches here.
    default: c.SetCharGap(&value); break;
  }
  // Shows the value as the setter wrote it back.
  ShowReal(id, value);
  ShowSymbolSize();
  // The narrow width and the gap bound the bar-width correction (TofNarrowest): the check runs again.
  if (id != ids::kRatio) CheckDataAgain();
  RegenerateIfLive();
}

void TOFViewController::OnCommand(int id, ui::Notification code) {
  // Without a block no command is handled, not even by the base.
  if (!Ctrlr().HasBlock()) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kData:
      // Data commits when the edit loses focus, not on each keystroke.
      if (code == N::kKillFocus) OnDataDone(true);
      return;
    case ids::kOptionNone:
    case ids::kOptionCheck:
    case ids::kOptionAppend:
      if (code == N::kClicked) OnDataDone(false);
      return;
    case ids::kKind:
      if (code == N::kSelChange) OnDataDone(false);
      return;
    case ids::kTextShown:
      if (code == N::kClicked) {
        Ctrlr().Block().textShown = IsChecked(Item(id)) ? 1 : 0;
        RegenerateIfLive();
      }
      return;
    case ids::kScale:
      if (code == N::kKillFocus) OnScaleDone();
      return;
    case ids::kSymbolHeight:
      if (code == N::kKillFocus) OnSymbolHeightDone();
      return;
    case ids::kNarrow:
    case ids::kRatio:
    case ids::kGap:
      if (code == N::kKillFocus) OnOwnLengthDone(id);
      return;
    default: break;
  }
  // Only ids not matched above reach the base handler.
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t TOFViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Up-down clicks on the panel's own edits are stepped here; all other messages go to the base.
  if (message == ui::kMsgSpinDelta && Ctrlr().HasBlock() && StepOwnSpin(kOwnSpins, wParam, lParam)) return 0;
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewTofView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  // Any controller that is not a TOFCtrlr gets no view.
  auto* tof = dynamic_cast<TOFCtrlr*>(ctrlr);
  if (!tof) return nullptr;
  auto* view = new TOFViewController(tof, panelWindow);
  if (view->Create()) return view;
  // A view whose Create fails is deleted here.
  delete view;
  return nullptr;
}

bool TOFViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const TofParams*>(ctrlr->params);
  // The narrow width is given at the current scale (stored × scale), together with the narrowest
  // element for the panel's type. The method always returns true.
  out = {p.barWidthCorrection, p.narrowWidth * p.scale, kBarWidthProofRange, TofNarrowest(Ctrlr().Type(), p)};
  return true;
}
