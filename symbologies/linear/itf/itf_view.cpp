/*
 * Drives the ITF panel on top of the shared barcode panel: it binds the shared controls by role,
 * shows the block held by its ITFCtrlr, and turns edits of its own controls into controller calls.
 * Showing runs through RefreshFromParams, which resolves the text style and then shows the code,
 * the scale, the lengths, the ratio, the switches and the lists. It finishes by enabling the
 * digit-position controls according to the selected placement. An edit handler reads its control
 * on loss of focus or a click, passes the value by pointer to a controller setter, shows the value
 * as it stands after the call and regenerates a live symbol. OnCommand does nothing without a
 * block, and OnMessage steps its own up-downs only when there is one.
 */
#include "symbologies/linear/itf/itf_view.h"

#include <array>
#include <limits>
#include <string>

#include "barcode/panel/panel_lists.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/itf/itf.h"

namespace ids = itf_ids;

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
    {ViewRole::kBarWidthReductionLabel, 1566, 0},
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
    ids::kScaleSpin,      ids::kSymbolHeightSpin, ids::kBarHeightSpin,    ids::kLeftMarginSpin,
    ids::kRightMarginSpin, ids::kTopMarginSpin,   ids::kBottomMarginSpin, ids::kBearerWidthSpin,
    ids::kBarWidthReductionSpin, ids::kFontSizeSpin, ids::kTextOffsetSpin, ids::kTrackingSpin,
    ids::kHorizontalScaleSpin, ids::kNarrowSpin,  ids::kRatioSpin,        ids::kPosition14Spin,
    ids::kPosition16Spin, ids::kPosition6Spin,    ids::kPitchSpin,
};

// The panel's own edits with up-downs, and the step of one up-down click.
constexpr OwnSpinEdit kOwnSpins[] = {
    {ids::kScaleSpin, ids::kScale, 1},          {ids::kSymbolHeightSpin, ids::kSymbolHeight, 1},
    {ids::kNarrowSpin, ids::kNarrow, 0.01},     {ids::kRatioSpin, ids::kRatio, 0.01},
    {ids::kPosition14Spin, ids::kPosition14, 1}, {ids::kPosition16Spin, ids::kPosition16, 1},
    {ids::kPosition6Spin, ids::kPosition6, 1},  {ids::kPitchSpin, ids::kPitch, 0.1},
};

// These are the text-placement codes this panel tests. Standard and solid place the digits one by
// one, and centre is what a GS1 scale below 100 % switches to.
constexpr std::int16_t kStandardPlacement = 0, kCentrePlacement = 2, kSolidPlacement = 4;

}  // namespace

// Binds the roles of kBindings to this template's ids; the bar-width reduction label has only its
// bare id, 1566.
ITFViewController::ITFViewController(ITFCtrlr* c, ui::WindowRef parent) : BarcodeViewController(ids::kTemplate, parent, c) {
  BindControls(kBindings);
}

// When Item finds no window for the id, nothing is shown.
void ITFViewController::ShowReal(int id, double value) {
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

// ---- start

bool ITFViewController::OnInitDialog() {
  // The shared start-up runs first, and the lists are filled before RefreshFromParams so that its
  // SetCurSel calls find their items.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  // Each listed up-down gets the full int32 range and one acceleration entry of step 1, so the
  // up-down never stops a value; the setters behind the edits bound it.
  for (const int id : kUnboundedSpins) {
    if (ui::WindowRef spin = Item(id)) {
      ui::SetSpinRange(spin, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
      ui::SetSpinAccel(spin, {{0, 1}});
    }
  }
  if (ui::WindowRef fonts = Item(ids::kFont)) {
    fontMenuTexts = BuildFontMenu(fonts);
    for (const std::u16string& text : fontMenuTexts) ui::AddItem(fonts, text);
  }
  // The data edit and the symbol-height edit are stored as the first and last control of the
  // compact range.
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kSymbolHeight);
  // Without a block the controls stay as the template left them.
  if (Ctrlr().HasBlock()) RefreshFromParams();
  return result;
}

void ITFViewController::FillLists() {
  FillList(Item(ids::kSizeBasis), kSizeBasisItems);
  FillList(Item(ids::kBearerKind), kBearerKindItems);
  FillList(Item(ids::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
}

// ---- showing the block

void ITFViewController::ShowCodeData() {
  const std::string data(Ctrlr().Block().dataText());
  // check starts as "?" and is passed to CheckCode to be filled; a non-zero result counts as valid
  // data and enables the Create button.
  char check[2] = {'?', 0};
  const bool valid = Ctrlr().CheckCode(check) != 0;
  // While DataTooLong holds, the edit keeps its typed text instead of the stored data.
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids::kData), data.c_str());
  SetWindowTextUtf8(Item(ids::kCheckDigit), check);
  EnableCreateButton(valid);
}

void ITFViewController::ShowMeasurements() {
  ShowSymbolSize();
  if (!Ctrlr().HasBlock()) return;
  const ItfParams& p = Ctrlr().Block();
  // Vertical lengths are multiplied by HeightFactor and horizontal ones by WidthFactor; for
  // example, a bar height of 31.8 with a factor of 0.8 shows 25.44.
  const double k = Ctrlr().HeightFactor();
  const double s = Ctrlr().WidthFactor();
  ShowReal(ids::kBarHeight, p.barHeight * k);
  ShowReal(ids::kNarrow, p.narrowWidth * s);
  ShowReal(ids::kLeftMargin, p.leftMargin * s);
  ShowReal(ids::kRightMargin, p.rightMargin * s);
  ShowReal(ids::kTopMargin, p.topMargin * k);
  ShowReal(ids::kBottomMargin, p.bottomMargin * k);
  ShowReal(ids::kBearerWidth, p.bearerWidth * k);
  double fontSize = p.textStyle.fontSize * k;
  // The scaled font size passes through the controller's SetFontSize by pointer and is shown as it
  // comes back.
  Ctrlr().SetFontSize(&fontSize);
  ShowReal(ids::kFontSize, fontSize);
  ShowReal(ids::kTextOffset, p.textOffset * k);
  ShowReal(ids::kPosition14, p.digitPosition14 * s);
  ShowReal(ids::kPosition16, p.digitPosition16 * s);
  ShowReal(ids::kPosition6, p.digitPosition6 * s);
  ShowReal(ids::kPitch, p.digitPitch * s);
}

void ITFViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!Ctrlr().HasBlock()) return;
  // The text style is resolved before anything is shown, so the font size and the font combo
  // reflect the resolved style.
  Ctrlr().ResolveTextStyle();
  const ItfParams& p = Ctrlr().Block();
  ShowCodeData();
  // scale is held as a fraction and shown in percent: 0.8 shows 80.
  ShowReal(ids::kScale, p.scale * 100);
  ShowMeasurements();
  ShowReal(ids::kRatio, p.wideRatio);
  ShowReal(ids::kBarWidthReduction, p.barWidthCorrection);
  ShowReal(ids::kTracking, p.tracking);
  ShowReal(ids::kHorizontalScale, p.horizontalScale);
  SetChecked(Item(ids::kGs1Standard), p.gs1Standard);
  SetChecked(Item(ids::kTextShown), p.textShown);
  SetChecked(Item(ids::kOutlineText), p.outlineText);
  SetChecked(Control(ViewRole::kInverted), p.inverted);
  SetChecked(Item(ids::kRoundBarEnds), p.roundBarEnds);
  ui::SetCurSel(Item(ids::kSizeBasis), p.sizeBasis);
  ui::SetCurSel(Item(ids::kBearerKind), p.bearerKind);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kTextPlacement), p.textPlacement);
  // This comes last because it reads the text-placement selection set just above.
  EnableDigitPositionControls();
}

void ITFViewController::EnableDigitPositionControls() {
  // It reads the list's selection, not the block, so it follows a new selection before the shared
  // handler stores it.
  const int placement = ui::GetCurSel(Item(ids::kTextPlacement));
  const bool digitByDigit = placement == kStandardPlacement || placement == kSolidPlacement;
  const bool freeMode = Ctrlr().HasBlock() && Ctrlr().Block().gs1Standard == 0;
  // Example: placement 4 enables the 14-digit position, the 16- and 6-digit ones only outside the
  // GS1 mode, disables the pitch and enables tracking. Placement 2 disables every position and the
  // pitch.
  for (const int id : {ids::kPositionLabel, ids::kPosition14, ids::kPosition14Spin}) ui::Enable(Item(id), digitByDigit);
  for (const int id : {ids::kPosition16, ids::kPosition16Spin, ids::kPosition6, ids::kPosition6Spin})
    ui::Enable(Item(id), digitByDigit && freeMode);
  // The pitch and tracking groups are enabled by id ranges, so each group's label, edit and
  // up-down ids must stay consecutive.
  for (int id = ids::kPitchLabel; id <= ids::kPitchSpin; ++id) ui::Enable(Item(id), placement == kStandardPlacement);
  for (int id = ids::kTrackingLabel; id <= ids::kTrackingSpin; ++id)
    ui::Enable(Item(id), placement != kStandardPlacement);
}

// ---- handlers

void ITFViewController::OnGs1Standard() {
  ui::WindowRef box = Item(ids::kGs1Standard);
  // The box already shows its new state when clicked, and it is set back if the controller applies
  // nothing.
  const bool on = IsChecked(box);
  // The initial settings give the mode its bar height and bearer (the reader keeps the new mode),
  // settled with the selected symbol's data; applying nothing leaves the mode as it was.
  if (!Ctrlr().SwitchToModeInitialSettings([&] { Ctrlr().Block().gs1Standard = on ? 1 : 0; })) SetChecked(box, !on);
}

void ITFViewController::OnDataDone() {
  const std::string text = TakeDataField(ids::kData, kItfTypedDataBytes);
  char check[2] = {'?', 0};
  // SetCode stores the data and writes the check digit into check, leaving "?" when it cannot.
  const bool valid = Ctrlr().SetCode(text, check) != 0;
  const ItfParams& p = Ctrlr().Block();
  // A check digit given with the data is shown corrected.
  const std::string shown = valid && p.data[0] == text.size() ? std::string(p.dataText()) : text;
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids::kData), shown.c_str());
  SetWindowTextUtf8(Item(ids::kCheckDigit), check);
  // The symbol size and the Create button follow either way, but only valid data regenerate the
  // live symbol.
  ShowSymbolSize();
  EnableCreateButton(valid);
  if (valid) RegenerateIfLive();
  WrapTabFocus(true);
}

void ITFViewController::OnScaleDone() {
  // The scale edit is read in percent, and SetScale may change the value before it is shown.
  double value = ReadEditNumber(Item(ids::kScale), FieldUnit::kPercent);
  Ctrlr().SetScale(&value);
  ShowReal(ids::kScale, value);
  ItfParams& p = Ctrlr().Block();
  // Below 100 % in the GS1 mode the digits no longer fit their fixed places: the text is centred.
  if (IsChecked(Item(ids::kGs1Standard)) && value < 100 &&
      (p.textPlacement == kStandardPlacement || p.textPlacement == kSolidPlacement)) {
    // The block, the list and the enabled controls are changed together so that all three agree on
    // centre placement.
    Ctrlr().SetTextPlacement(kCentrePlacement);
    ui::SetCurSel(Item(ids::kTextPlacement), kCentrePlacement);
    EnableDigitPositionControls();
  }
  // Every length is shown anew, since both factors can follow the scale.
  ShowMeasurements();
  // A narrow bar the bar-width correction leaves no width at this scale is refused by the data check.
  CheckDataAgain();
  RegenerateIfLive();
}

void ITFViewController::OnSymbolHeightDone() {
  double value = ReadEditNumber(Item(ids::kSymbolHeight), FieldUnit::kMillimetres);
  // The status from SetSize is judged by SizeRefused; a refused size is still shown but does not
  // regenerate.
  const std::int32_t sized = Ctrlr().SetSize(&value);
  ShowReal(ids::kSymbolHeight, value);
  // Only the bar height and the text offset are shown again after a new symbol height.
  const double k = Ctrlr().HeightFactor();
  ShowReal(ids::kBarHeight, Ctrlr().Block().barHeight * k);
  ShowReal(ids::kTextOffset, Ctrlr().Block().textOffset * k);
  if (!SizeRefused(sized)) RegenerateIfLive();
  WrapTabFocus(false);
}

void ITFViewController::OnOwnLengthDone(int id) {
  // The ratio is read as a plain number, and every other own edit in millimetres.
  double value = ReadEditNumber(Item(id), id == ids::kRatio ? FieldUnit::kPlain : FieldUnit::kMillimetres);
  ITFCtrlr& c = Ctrlr();
  switch (id) {
    case ids::kNarrow: c.SetNarrowWidth(&value); break;
    case ids::kRatio: c.SetWideRatio(&value); break;
    // Digit positions are indexed 0, 1 and 2 for 14, 16 and 6 digits.
    case ids::kPosition14: c.SetDigitPosition(0, &value); break;
    case ids::kPosition16: c.SetDigitPosition(1, &value); break;
    case ids::kPosition6: c.SetDigitPosition(2, &value); break;
    // The default case is the pitch, the only other id OnCommand sends here.
    default: c.SetDigitPitch(&value); break;
  }
  ShowReal(id, value);
  // Only these three edits refresh the shown symbol size.
  if (id == ids::kNarrow || id == ids::kRatio || id == ids::kPosition14) ShowSymbolSize();
  // Only the narrow width re-runs the data check, which refuses a narrow bar that the bar-width
  // correction leaves no width.
  if (id == ids::kNarrow) CheckDataAgain();
  RegenerateIfLive();
}

void ITFViewController::OnCommand(int id, ui::Notification code) {
  // Without a block no command is handled, not even by the shared handler.
  if (!Ctrlr().HasBlock()) return;
  using N = ui::Notification;
  // The panel's own ids return, so the shared handler never sees them; the text-placement list is
  // the one case that goes on to it.
  switch (id) {
    case ids::kGs1Standard:
      if (code == N::kClicked) OnGs1Standard();
      return;
    case ids::kData:
      if (code == N::kKillFocus) OnDataDone();
      return;
    case ids::kTextShown:
      if (code == N::kClicked) {
        // The text switch is written straight into the block, with no controller setter.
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
    case ids::kPosition14:
    case ids::kPosition16:
    case ids::kPosition6:
    case ids::kPitch:
      if (code == N::kKillFocus) OnOwnLengthDone(id);
      return;
    case ids::kTextPlacement:
      if (code == N::kSelChange) EnableDigitPositionControls();
      break;  // then the shared handler stores it and regenerates
    default: break;
  }
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t ITFViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // An up-down step on one of kOwnSpins is applied here with that entry's step (0.01 for the
  // ratio) and answered with 0. Any other message, or a step StepOwnSpin declines, goes to the
  // shared handler.
  if (message == ui::kMsgSpinDelta && Ctrlr().HasBlock() && StepOwnSpin(kOwnSpins, wParam, lParam)) return 0;
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewItfView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  // A controller of another class gets no view, and a view whose Create fails is deleted, so the
  // caller receives either a created view or null.
  auto* itf = dynamic_cast<ITFCtrlr*>(ctrlr);
  if (!itf) return nullptr;
  auto* view = new ITFViewController(itf, panelWindow);
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

bool ITFViewController::CorrectionProofOf(CorrectionProof& out) const {
  // The block is read through ctrlr->params; the narrow width is given at the drawn scale, so 0.5
  // at a scale of 0.8 gives 0.4.
  const auto& p = *static_cast<const ItfParams*>(ctrlr->params);
  out = {p.barWidthCorrection, p.narrowWidth * p.scale, kBarWidthProofRange, ItfNarrowest(p)};
  return true;
}
