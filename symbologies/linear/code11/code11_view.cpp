/*
 * Drives the Code 11 panel. Shared controls are bound to their roles once, and the panel handles
 * its own controls: data, check option and kind, size, narrow element, ratios and gap. Values are
 * stored unscaled in the controller's block, so each length is shown multiplied by Scale() and
 * each edit is passed to a controller setter, which may adjust it before it is shown again. Data
 * edits run the check, show the check characters and enable "作成", and valid edits regenerate a
 * live symbol. Up-down clicks on the panel's own spins arrive as kMsgSpinDelta and step the paired
 * edit directly.
 */
#include "symbologies/linear/code11/code11_view.h"

#include <array>
#include <limits>
#include <span>
#include <string>

#include "barcode/panel/panel_lists.h"
#include "barcode/symbology_table.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/strings.h"
#include "symbologies/linear/code11/code11.h"
#include "symbologies/linear/code11/code11_art.h"

namespace ids = code11_ids;

namespace {

// The roles of the shared controls in this template.
constexpr ViewBinding kBindings[] = {
    {ViewRole::kOutlineText, ids::kOutlineText, 0},
    {ViewRole::kRoundBarEnds, ids::kRoundBarEnds, 0},
    {ViewRole::kScale, ids::kScale, ids::kScaleSpin},
    {ViewRole::kSizeBasis, ids::kSizeBasis, 0},
    {ViewRole::kSymbolWidth, ids::kSymbolWidth, 0},
    {ViewRole::kSymbolHeight, ids::kSize, 0},  // typed: this panel's own handler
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
    {ViewRole::kBarWidthReductionLabel, 1748, 0},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTextPlacement, ids::kTextPlacement, 0},
    {ViewRole::kTextOffset, ids::kTextOffset, ids::kTextOffsetSpin},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
};

// The panel's own edits with up-downs: the step of one up-down click.
struct OwnSpin {
  // The up-down control and the edit it steps.
  int spin, edit;
  double step;
};
// Steps per click: 0.01 for the narrow width, both ratios and the gap, and 1 for the size.
constexpr OwnSpin kOwnSpins[] = {
    {ids::kNarrowWidthSpin, ids::kNarrowWidth, 0.01}, {ids::kWideRatio1Spin, ids::kWideRatio1, 0.01},
    {ids::kWideRatio2Spin, ids::kWideRatio2, 0.01},   {ids::kCharGapSpin, ids::kCharGap, 0.01},
    {ids::kSizeSpin, ids::kSize, 1},
};

// The check kinds, in the order of their values.
constexpr const char16_t* kKindItems[] = {u"モジュラス11", u"モジュラス11 ダブル"};

// Indexed by the check option value: 0 none, 1 check, 2 append.
constexpr int kOptionIds[] = {ids::kOptionNone, ids::kOptionCheck, ids::kOptionAppend};

// Room for the data edit's text: the longest data the panel takes (251 bytes) and the end zero,
// with room to spare so that a longer typed text is cut by the controller at a character boundary.
constexpr std::size_t kDataBufferBytes = 256;

}  // namespace

// Binding here lets the base class drive the shared controls by role.
CODE11ViewController::CODE11ViewController(CODE11Ctrlr* c, ui::WindowRef parent)
    : BarcodeViewController(ids::kTemplate, parent, c) {
  BindControls(kBindings);
}

double CODE11ViewController::Scale() const {
  const double s = Ctrlr().Block().scale;
  return s > 0 ? s : 1.0;
}

void CODE11ViewController::ShowReal(int id, double value) {
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

// ---- start

bool CODE11ViewController::OnInitDialog() {
  // The base set-up runs first, then the lists are filled before RefreshFromParams selects items
  // in them.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  for (const OwnSpin& own : kOwnSpins) {
    if (ui::WindowRef spin = Item(own.spin)) {
      // The range spans all of int32 and one step per click is set, so the spin never reaches an
      // end; the edit itself is stepped by OnMessage.
      ui::SetSpinRange(spin, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
      ui::SetSpinAccel(spin, {{0, 1}});
    }
  }
  if (ui::WindowRef fonts = Item(ids::kFont)) {
    // The menu texts are kept in a member as well as added to the combo box.
    fontMenuTexts = BuildFontMenu(fonts);
    for (const std::u16string& text : fontMenuTexts) ui::AddItem(fonts, text);
  }
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kSize);
  // With no block yet, the controls stay as the template made them.
  if (Ctrlr().HasBlock()) RefreshFromParams();
  return result;
}

void CODE11ViewController::FillLists() {
  FillList(Item(ids::kSizeBasis), kSizeBasisItems);
  FillList(Item(ids::kBearerKind), kBearerKindItems);
  FillList(Item(ids::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
  FillList(Item(ids::kKind), kKindItems);
}

// ---- showing the block

void CODE11ViewController::ShowCheck(bool valid, const char* check) {
  // The symbol size follows, because the encoded data changes the width.
  SetWindowTextUtf8(Item(ids::kCheckChars), check);
  ShowSymbolSize();
  EnableCreateButton(valid);
}

void CODE11ViewController::EnableKind(bool enable) {
  ui::Enable(Item(ids::kKindLabel), enable);
  ui::Enable(Item(ids::kKind), enable);
}

void CODE11ViewController::ShowPanelData() {
  const Code11Params& p = Ctrlr().Block();
  char check[kCheckTextBytes] = {};
  const bool valid = CheckCode11Data(p, check) != 0;
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids::kData), p.dataText());
  // An option outside 0..2 is shown as none, and a check count of 1 selects the second kind.
  const int option = p.checkOption >= 0 && p.checkOption <= 2 ? p.checkOption : 0;
  for (int i = 0; i < 3; ++i) SetChecked(Item(kOptionIds[i]), i == option);
  ui::SetCurSel(Item(ids::kKind), p.checkCount == 1 ? 1 : 0);
  // The kind applies only when some check option is chosen.
  EnableKind(option != 0);
  ShowCheck(valid, check);
}

void CODE11ViewController::ShowMeasurements() {
  ShowSymbolSize();
  if (!Ctrlr().HasBlock()) return;
  const Code11Params& p = Ctrlr().Block();
  const double s = Scale();
  ShowReal(ids::kBarHeight, p.barHeight * s);
  ShowReal(ids::kNarrowWidth, p.narrowWidth * s);
  ShowReal(ids::kCharGap, p.charGap * s);
  ShowReal(ids::kLeftMargin, p.leftMargin * s);
  ShowReal(ids::kRightMargin, p.rightMargin * s);
  ShowReal(ids::kTopMargin, p.topMargin * s);
  ShowReal(ids::kBottomMargin, p.bottomMargin * s);
  ShowReal(ids::kBearerWidth, p.bearerWidth * s);
  double fontSize = p.textStyle.fontSize * s;
  // The controller may adjust the scaled size before it is shown.
  Ctrlr().SetFontSize(&fontSize);
  ShowReal(ids::kFontSize, fontSize);
  ShowReal(ids::kTextOffset, p.textOffset * s);
}

void CODE11ViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!Ctrlr().HasBlock()) return;
  // The text style is resolved before the font combo is selected from its display name.
  Ctrlr().ResolveTextStyle();
  ShowPanelData();
  const Code11Params& p = Ctrlr().Block();
  // The scale is stored as a factor and shown in percent: 0.8 shows 80.
  ShowReal(ids::kScale, p.scale * 100);
  ShowMeasurements();
  ShowReal(ids::kWideRatio1, p.wideRatio1);
  ShowReal(ids::kWideRatio2, p.wideRatio2);
  ShowReal(ids::kBarWidthReduction, p.barWidthCorrection);
  ShowReal(ids::kTracking, p.tracking);
  ShowReal(ids::kHorizontalScale, p.horizontalScale);
  SetChecked(Item(ids::kTextOn), p.textShown);
  SetChecked(Item(ids::kOutlineText), p.outlineText);
  SetChecked(Control(ViewRole::kInverted), p.inverted);
  SetChecked(Item(ids::kRoundBarEnds), p.roundBarEnds);
  ui::SetCurSel(Item(ids::kSizeBasis), p.sizeBasis);
  ui::SetCurSel(Item(ids::kBearerKind), p.bearerKind);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kTextPlacement), p.textPlacement);
}

// ---- handlers

void CODE11ViewController::OnDataChanged() {
  const std::string data = TakeDataField(ids::kData, kCode11MaxDataBytes);
  std::int16_t option = 0;
  // The last checked radio button wins; if none is checked, the option is 0.
  for (std::int16_t i = 0; i < 3; ++i)
    if (IsChecked(Item(kOptionIds[i]))) option = i;
  const std::int16_t count = option != 0 && ui::GetCurSel(Item(ids::kKind)) == 1 ? 1 : 0;
  EnableKind(option != 0);
  char check[kCheckTextBytes] = {};
  // With no option, the stored check count is passed back unchanged, so the kind chosen earlier
  // survives turning the check off.
  const bool valid = Ctrlr().SetCode(data, option, option != 0 ? count : Ctrlr().Block().checkCount, check) != 0;
  // The stored data is shown again because SetCode may have changed it; a too-long text is left in
  // the edit for the user to see.
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids::kData), Ctrlr().Block().dataText());
  ShowCheck(valid, check);
  if (valid) RegenerateIfLive();
}

void CODE11ViewController::OnOwnValueDone(int id) {
  // The ratios are plain numbers and everything else is millimetres.
  const bool ratio = id == ids::kWideRatio1 || id == ids::kWideRatio2;
  double value = ReadEditNumber(Item(id), ratio ? FieldUnit::kPlain : FieldUnit::kMillimetres);
  CODE11Ctrlr& c = Ctrlr();
  switch (id) {
    case ids::kNarrowWidth: {
      double gap = 0;
      // Setting the narrow width can change the gap, so the gap the controller returns is shown
      // too.
      c.SetNarrowWidth(&value, &gap);
      ShowReal(ids::kCharGap, gap);
      break;
    }
    case ids::kWideRatio1: c.SetWideRatio1(&value); break;
    case ids::kWideRatio2: c.SetWideRatio2(&value); break;
    default: c.SetCharGap(&value); break;
  }
  // The controller may have clamped the value, so the edit shows the stored result.
  ShowReal(id, value);
  ShowSymbolSize();
  // The narrow bar and the gap bound the bar-width correction: the data check runs again.
  if (id == ids::kNarrowWidth || id == ids::kCharGap) CheckDataAgain();
  RegenerateIfLive();
}

void CODE11ViewController::OnSizeDone() {
  double value = ReadEditNumber(Item(ids::kSize), FieldUnit::kMillimetres);
  // The controller reports whether it accepted the size. Bar height and text offset are shown
  // again because the size drives them.
  const std::int32_t sized = Ctrlr().SetSize(&value);
  ShowReal(ids::kSize, value);
  const Code11Params& p = Ctrlr().Block();
  ShowReal(ids::kBarHeight, p.barHeight * Scale());
  ShowReal(ids::kTextOffset, p.textOffset * Scale());
  if (!SizeRefused(sized)) RegenerateIfLive();
  WrapTabFocus(false);
}

void CODE11ViewController::OnCommand(int id, ui::Notification code) {
  // Without a block, every command is ignored, including those for the shared controls.
  if (!Ctrlr().HasBlock()) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kData:
      // Edits act only when left, not on each keystroke.
      if (code == N::kKillFocus) {
        OnDataChanged();
        WrapTabFocus(true);
      }
      return;
    case ids::kOptionNone:
    case ids::kOptionCheck:
    case ids::kOptionAppend:
      if (code == N::kClicked) OnDataChanged();
      return;
    case ids::kKind:
      if (code == N::kSelChange) OnDataChanged();
      return;
    case ids::kTextOn:
      if (code == N::kClicked) {
        // The switch goes straight into the block; it needs no controller setter or data check.
        Ctrlr().Block().textShown = IsChecked(Item(id)) ? 1 : 0;
        RegenerateIfLive();
      }
      return;
    case ids::kSize:
      if (code == N::kKillFocus) OnSizeDone();
      return;
    case ids::kNarrowWidth:
    case ids::kWideRatio1:
    case ids::kWideRatio2:
    case ids::kCharGap:
      if (code == N::kKillFocus) OnOwnValueDone(id);
      return;
    default: break;
  }
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t CODE11ViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == ui::kMsgSpinDelta && Ctrlr().HasBlock()) {
    for (const OwnSpin& own : kOwnSpins) {
      // The spin id arrives in wParam and the signed click count in lParam. Three clicks on the
      // narrow-width spin add 0.03 before the value is handled as if the edit had been left.
      if (static_cast<int>(wParam) != own.spin) continue;
      StepEdit(Item(own.edit), static_cast<double>(lParam) * own.step);
      if (own.edit == ids::kSize) OnSizeDone();
      else OnOwnValueDone(own.edit);
      return 0;
    }
  }
  // Other messages, and spins that are not the panel's own, go to the base class.
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewCode11View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  // A controller that is not a CODE11Ctrlr gets no view.
  auto* code11 = dynamic_cast<CODE11Ctrlr*>(ctrlr);
  if (!code11) return nullptr;
  auto* view = new CODE11ViewController(code11, panelWindow);
  // If Create fails, the view is deleted here and null is returned, so the caller owns only a
  // created view.
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

bool CODE11ViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const Code11Params*>(ctrlr->params);
  // The proof gets the correction, the narrow element at the drawn scale, the shared proof range
  // and the narrowest element.
  out = {p.barWidthCorrection, p.narrowWidth * p.scale, kBarWidthProofRange, Code11Narrowest(p)};
  return true;
}
