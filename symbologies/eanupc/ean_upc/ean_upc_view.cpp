/*
 * Runs the JAN-13, JAN-8, UPC-A and UPC-E panel on top of the shared barcode view. It binds the
 * shared roles to this template's control ids, fills the lists and the symbology's labels at
 * start, and shows the controller's parameter block with every length multiplied by the scale.
 * OnCommand handles the panel's own edits, switches and style buttons, and passes everything else,
 * the text placement change included, to the shared handler. OnMessage steps the four up-downs of
 * its own edits and then runs the same handlers as leaving those edits. Typed values pass through
 * the controller's setters, which may change them, and each edit then shows what was stored.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_view.h"

#include <algorithm>

#include <array>
#include <cstring>
#include <string>

#include "barcode/panel/panel_lists.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"

namespace ids = eanupc_ids;

namespace {

// The roles of the shared controls in this template.
constexpr ViewBinding kBindings[] = {
    {ViewRole::kOutlineText, ids::kOutlineText, 0},
    {ViewRole::kRoundBarEnds, ids::kRoundBarEnds, 0},
    {ViewRole::kScale, ids::kScale, ids::kScaleSpin},
    {ViewRole::kSizeBasis, ids::kSizeBasis, 0},
    {ViewRole::kSymbolWidth, ids::kSymbolWidth, 0},
    {ViewRole::kSymbolHeight, ids::kTotalHeight, 0},  // typed: this panel's own handler
    {ViewRole::kLive, ids::kLive, 0},
    {ViewRole::kCreate, ids::kCreate, 0},
    {ViewRole::kBarHeight, ids::kBarHeight, ids::kBarHeightSpin},
    {ViewRole::kAddOnGap, ids::kAddOnGap, ids::kAddOnGapSpin},
    {ViewRole::kLeftMargin, ids::kLeftMargin, ids::kLeftMarginSpin},
    {ViewRole::kRightMargin, ids::kRightMargin, ids::kRightMarginSpin},
    {ViewRole::kTopMargin, ids::kTopMargin, ids::kTopMarginSpin},
    {ViewRole::kBottomMargin, ids::kBottomMargin, ids::kBottomMarginSpin},
    {ViewRole::kBearerWidth, ids::kBearerWidth, ids::kBearerWidthSpin},
    {ViewRole::kBearerKind, ids::kBearerKind, 0},
    {ViewRole::kBarWidthReduction, ids::kBarWidthReduction, ids::kBarWidthReductionSpin},
    {ViewRole::kBarWidthReductionLabel, 1196, 0},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTextPlacement, ids::kTextPlacement, 0},
    {ViewRole::kTextOffset, ids::kTextOffset, ids::kTextOffsetSpin},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
};

// Up-downs that step by 1 over the whole 32-bit range (the edits' setters do the clamping).
constexpr int kUnboundedSpins[] = {
    ids::kScaleSpin,        ids::kTotalHeightSpin, ids::kBarHeightSpin,  ids::kGuardSpin,
    ids::kAddOnBarSpin,     ids::kAddOnGapSpin,    ids::kLeftMarginSpin, ids::kRightMarginSpin,
    ids::kTopMarginSpin,    ids::kBottomMarginSpin, ids::kBearerWidthSpin, ids::kBarWidthReductionSpin,
    ids::kFontSizeSpin,     ids::kTextOffsetSpin,  ids::kAddOnTextOffsetSpin, ids::kTrackingSpin,
    ids::kHorizontalScaleSpin,
};


// What differs between the four symbologies on the panel.
struct SymbologyLook {
  // The text put on the quiet-zone mark check box by AdaptToSymbology.
  const char16_t* quietZoneLabel;
  const char16_t* excludedNote;  // null: the template's text
  // Margins in millimetres before scaling: style 0 uses both, while style 1 uses style0Left for
  // the left and the right margin alike.
  double style0Left, style0Right;
  double addOnBelowBars;  // style 0: the add-on bars this much shorter than the bars
};
// In style 0 the guard bars reach this much above the bar height; style 1 makes them exactly the
// bar height.
constexpr double kGuardAboveBars = 24.5 - 22.85;
// Indexed by the controller's Symbology() cast to an index, so the rows must follow the order of
// EanUpcSymbology.
constexpr SymbologyLook kLooks[kEanUpcSymbologyCount] = {
    {u"右余白部に '>' を付加", nullptr, 3.63, 2.31, 22.85 - 21.9},                                // JAN-13
    {u"左右余白部に各 '<' と '>' を付加", nullptr, 2.31, 2.31, 0.9499999999999993},             // JAN-8
    {u"右余白部に '>' を付加（アドオン時）", u"区切り（符号化しない）: スペースと -、ほかの文字は不可", 2.97, 2.97, 22.85 - 21.9},  // UPC-A
    {u"右余白部に '>' を付加（アドオン時）", nullptr, 2.97, 2.31, 22.85 - 21.9},                  // UPC-E
};
static_assert(std::size(kLooks) == kEanUpcSymbologyCount);

// The main text offset of both styles, and also the add-on text offset of style 1.
constexpr double kStyleTextOffset = 3.08;
// Style 0 puts the add-on text at minus (add-on bar height + this), that is, above the add-on
// bars.
constexpr double kStyleAddOnTextAboveBars = 0.33;

}  // namespace

EANUPCViewController::EANUPCViewController(EANUPCCtrlr* c, ui::WindowRef parent)
    : BarcodeViewController(ids::kTemplate, parent, c) {
  // Registers the role table, so the shared view code finds controls such as kScale and the
  // margins through their roles.
  BindControls(kBindings);
}

double EANUPCViewController::Scale() const {
  // A zero or negative stored scale is taken as 1, so displayed lengths never collapse to zero or
  // flip sign.
  const double s = Ctrlr().Block().scale;
  return s > 0 ? s : 1.0;
}

void EANUPCViewController::ShowReal(int id, double value) {
  // Ids that the template does not hold are skipped silently.
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

// ---- start

bool EANUPCViewController::OnInitDialog() {
  // The shared setup runs first, so that the shared controls exist before this panel fills its own
  // controls.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  AdaptToSymbology();
  SetUnboundedSpins(*this, kUnboundedSpins);
  fontMenuTexts = FillFontList(Item(ids::kFont));
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kTotalHeight);
  // Without a block, the fields keep the template's contents.
  if (Ctrlr().HasBlock()) RefreshFromParams();
  return result;
}

void EANUPCViewController::AdaptToSymbology() {
  const SymbologyLook& look = kLooks[static_cast<std::size_t>(Ctrlr().Symbology())];
  ui::SetText(Item(ids::kQuietZoneMark), look.quietZoneLabel);
  // A null note leaves the template's own text in place.
  if (look.excludedNote) ui::SetText(Item(ids::kExcludedNote), look.excludedNote);
}

void EANUPCViewController::FillLists() {
  FillList(Item(ids::kSizeBasis), kSizeBasisItems);
  FillList(Item(ids::kBearerKind), kBearerKindItems);
  FillList(Item(ids::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
}

// ---- showing the block

void EANUPCViewController::ShowCode() {
  // The buffers are zero-filled so that what ValidateCode writes is terminated. The check digit
  // shows '?' unless validation puts one in.
  std::array<char, kEanCodeBufferBytes> data{}, addOn{};
  char check[2] = {'?', 0};
  const bool valid = Ctrlr().ValidateCode(data, addOn, check) == 0;
  // While the data is too long, the fields keep what was typed, so the refused text stays visible.
  if (!DataTooLong()) {
    SetWindowTextUtf8(Item(ids::kData), data.data());
    SetWindowTextUtf8(Item(ids::kAddOn), addOn.data());
  }
  SetWindowTextUtf8(Item(ids::kCheckDigit), check);
  EnableCreateButton(valid);
}

void EANUPCViewController::ShowMeasurements() {
  // The symbol size is shown even without a block; the other lengths are shown only with one.
  ShowSymbolSize();
  if (!Ctrlr().HasBlock()) return;
  ShowHeights();
  const EanUpcParams& p = Ctrlr().Block();
  const double s = Scale();
  ShowReal(ids::kAddOnGap, p.addOnGap * s);
  ShowReal(ids::kLeftMargin, p.leftMargin * s);
  ShowReal(ids::kRightMargin, p.rightMargin * s);
  ShowReal(ids::kTopMargin, p.topMargin * s);
  ShowReal(ids::kBottomMargin, p.bottomMargin * s);
  ShowReal(ids::kBearerWidth, p.bearerWidth * s);
  double fontSize = p.textStyle.fontSize * s;
  // The font size shown is whatever SetFontSize leaves in the scaled value.
  Ctrlr().SetFontSize(&fontSize);
  ShowReal(ids::kFontSize, fontSize);
}

void EANUPCViewController::ShowHeights() {
  const EanUpcParams& p = Ctrlr().Block();
  const double s = Scale();
  ShowReal(ids::kBarHeight, p.barHeight * s);
  ShowReal(ids::kGuardBarHeight, p.guardBarHeight * s);
  ShowReal(ids::kAddOnBarHeight, p.addOnBarHeight * s);
  ShowReal(ids::kTextOffset, p.textOffset * s);
  ShowReal(ids::kAddOnTextOffset, p.addOnTextOffset * s);
}

void EANUPCViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!Ctrlr().HasBlock()) return;
  // Resolved before anything is read, so the font shown below comes from the resolved text style.
  Ctrlr().ResolveTextStyle();
  const EanUpcParams& p = Ctrlr().Block();
  ShowCode();
  // The scale is stored as a factor and shown in percent, for example 1.25 as 125.
  ShowReal(ids::kScale, p.scale * 100);
  ShowMeasurements();
  ShowReal(ids::kBarWidthReduction, p.barWidthCorrection);
  ShowReal(ids::kTracking, p.tracking);
  ShowReal(ids::kHorizontalScale, p.horizontalScale);
  SetChecked(Item(ids::kTextOn), p.textOn);
  SetChecked(Item(ids::kAddOnTextOn), p.addOnTextOn);
  // The add-on text switch can be changed only while the main text is on.
  ui::Enable(Item(ids::kAddOnTextOn), p.textOn != 0);
  SetChecked(Item(ids::kOutlineText), p.outlineText);
  SetChecked(Control(ViewRole::kInverted), p.inverted);
  SetChecked(Item(ids::kRoundBarEnds), p.roundBarEnds);
  SetChecked(Item(ids::kQuietZoneMark), p.quietZoneMark);
  ui::Enable(Item(ids::kQuietZoneMark), p.textPlacement == 0);
  // A style outside 0 to 2 is shown as the custom style.
  const std::int16_t style = p.symbolStyle >= 0 && p.symbolStyle <= 2 ? p.symbolStyle : 2;
  // Relies on the three style buttons having consecutive ids, kStyle0 being style 0.
  for (int id = ids::kStyle0; id <= ids::kStyleCustom; ++id) SetChecked(Item(id), id - ids::kStyle0 == style);
  // With apply false, only the enabling is done; the stored margins and heights are not
  // overwritten.
  ApplySymbolStyle(style, false);
  ui::SetCurSel(Item(ids::kSizeBasis), p.sizeBasis);
  ui::SetCurSel(Item(ids::kBearerKind), p.bearerKind);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kTextPlacement), p.textPlacement);
  // Run last, after the placement list is set, so the quiet-zone mark's enabling follows the list
  // rather than the line above.
  EnableTextControls();
}

void EANUPCViewController::EnableTextControls() {
  // Reads the list, not the block, so a new selection takes effect before the shared handler
  // stores it.
  const int placement = ui::GetCurSel(Item(ids::kTextPlacement));
  // Each range is a label, an edit and an up-down with consecutive ids.
  for (int id = ids::kAddOnTextOffsetLabel; id <= ids::kAddOnTextOffsetSpin; ++id)
    ui::Enable(Item(id), placement != static_cast<int>(EanTextPlacement::Solid));
  for (int id = ids::kTrackingLabel; id <= ids::kTrackingSpin; ++id)
    ui::Enable(Item(id), placement != static_cast<int>(EanTextPlacement::Standard));
  ui::Enable(Item(ids::kQuietZoneMark), placement == static_cast<int>(EanTextPlacement::Standard));
}

void EANUPCViewController::EnableHeightControls(bool enable) {
  // Each first id is a label, followed by its edit and its up-down, so first to first + 2 covers
  // all three.
  for (const int first : {ids::kBarHeightLabel, ids::kGuardLabel, ids::kAddOnBarLabel})
    for (int id = first; id <= first + 2; ++id) ui::Enable(Item(id), enable);
}

// For example, JAN-13 at scale 1 with a bar height of 22.85 in style 0 gives margins of 3.63 and
// 2.31, a guard height of 24.5, add-on bars of 21.9, a text offset of 3.08, an add-on text offset
// of -22.23 and placement 0. Style 1 gives margins of 3.63 and 3.63, guard and add-on bars of
// 22.85, both text offsets 3.08 and placement 2.
void EANUPCViewController::ApplySymbolStyle(std::int32_t style, bool apply) {
  if (apply && (style == 0 || style == 1) && Ctrlr().HasBlock()) {
    EANUPCCtrlr& c = Ctrlr();
    const EanUpcParams& p = c.Block();
    const SymbologyLook& look = kLooks[static_cast<std::size_t>(c.Symbology())];
    const double s = Scale();
    // The bar height is kept unscaled, and each derived value is multiplied by s once, after the
    // style's offsets are added.
    const double h = p.barHeight;
    const double addOn = style == 0 ? h - look.addOnBelowBars : h;
    double left = look.style0Left * s;
    double right = (style == 0 ? look.style0Right : look.style0Left) * s;
    double guard = (style == 0 ? h + kGuardAboveBars : h) * s;
    double addOnBars = addOn * s;
    double text = kStyleTextOffset * s;
    double addOnText = (style == 0 ? -(addOn + kStyleAddOnTextAboveBars) : kStyleTextOffset) * s;
    // Each setter may adjust the value it is given, and the value shown afterwards is the one it
    // left.
    c.SetLeftMargin(&left);
    c.SetRightMargin(&right);
    c.SetGuardBarHeight(&guard);
    c.SetAddOnBarHeight(&addOnBars);
    c.SetTextOffset(&text);
    c.SetAddOnTextOffset(&addOnText);
    const std::int16_t placement = style == 0 ? 0 : 2;
    c.SetTextPlacement(placement);
    ShowReal(ids::kLeftMargin, left);
    ShowReal(ids::kRightMargin, right);
    ShowReal(ids::kGuardBarHeight, guard);
    ShowReal(ids::kAddOnBarHeight, addOnBars);
    ShowReal(ids::kTextOffset, text);
    ShowReal(ids::kAddOnTextOffset, addOnText);
    ui::SetCurSel(Item(ids::kTextPlacement), placement);
    // The margins changed, so the symbol width is shown again.
    ShowSymbolSize();
  }
  // Runs with or without apply, so refreshing and clicking enable the controls in the same way.
  const bool custom = style == 2;
  ui::Enable(Item(ids::kTextPlacement), custom);
  EnableHeightControls(custom);
  EnableTextControls();
}

// ---- handlers

void EANUPCViewController::OnCodeDone(bool fromData) {
  // Both fields whole: data or an add-on longer than the record holds are refused whole, the fields
  // left as typed, the record holding no code meanwhile.
  std::string typed = TakeDataField(ids::kData, kEanMaxDataBytes);
  // The add-on is cut to its byte limit, and the label is passed for the message shown when it is
  // too long.
  std::string addOn = TakeTextField(ids::kAddOn, kEanMaxAddOnBytes, "アドオン");
  if (DataTooLong()) {
    typed.clear();
    addOn.clear();
  }
  // The buffer is zero-filled, so the copied digits are terminated.
  std::array<char, kEanCodeBufferBytes> data{};
  std::copy(typed.begin(), typed.end(), data.begin());
  char check[2] = {'?', 0};
  // SetCode may rewrite the data, the add-on and the check digit, for example by appending a
  // computed check digit; the fields are then refilled from what it left.
  const bool valid = Ctrlr().SetCode(data, addOn, check) == 0;
  if (!DataTooLong()) {
    SetWindowTextUtf8(Item(ids::kData), data.data());
    SetWindowTextUtf8(Item(ids::kAddOn), addOn);
  }
  SetWindowTextUtf8(Item(ids::kCheckDigit), check);
  ShowSymbolSize();
  EnableCreateButton(valid);
  // Invalid data leaves the live art as it was.
  if (valid) RegenerateIfLive();
  // Only leaving the data field asks for focus wrapping with true.
  if (fromData) WrapTabFocus(true);
}

void EANUPCViewController::OnTotalHeightDone() {
  double value = ReadEditNumber(Item(ids::kTotalHeight), FieldUnit::kMillimetres);
  // SetSize may clamp the value in place, and its result tells SizeRefused whether the size was
  // taken.
  const std::int32_t sized = Ctrlr().SetSize(&value);
  ShowReal(ids::kTotalHeight, value);
  // The bar heights and text offsets are shown again, since setting the total height may have
  // changed them.
  ShowHeights();
  if (!SizeRefused(sized)) RegenerateIfLive();
  WrapTabFocus(false);
}

void EANUPCViewController::OnOwnLengthDone(int id) {
  double value = ReadEditNumber(Item(id), FieldUnit::kMillimetres);
  EANUPCCtrlr& c = Ctrlr();
  // Guard bars or add-on bars of no height are no bars: refused and told.
  if (id == ids::kGuardBarHeight) value = TakeBarLength(value, "ガードバーの高さ");
  if (id == ids::kAddOnBarHeight) value = TakeBarLength(value, "アドオンのバーの高さ");
  // Any id other than the two bar heights is taken as the add-on text offset.
  if (id == ids::kGuardBarHeight) c.SetGuardBarHeight(&value);
  else if (id == ids::kAddOnBarHeight) c.SetAddOnBarHeight(&value);
  else c.SetAddOnTextOffset(&value);
  ShowReal(id, value);
  ShowSymbolSize();
  RegenerateIfLive();
}

void EANUPCViewController::OnFlag(int id) {
  // The switches are written straight into the block, without a setter.
  EanUpcParams& p = Ctrlr().Block();
  const std::int32_t on = IsChecked(Item(id)) ? 1 : 0;
  if (id == ids::kTextOn) {
    p.textOn = on;
    ui::Enable(Item(ids::kAddOnTextOn), on != 0);
  } else if (id == ids::kAddOnTextOn) {
    p.addOnTextOn = on;
  } else {
    // Any id other than the two text switches is taken as the quiet-zone mark.
    p.quietZoneMark = on;
  }
  RegenerateIfLive();
}

void EANUPCViewController::OnStyle(int id) {
  // A button that reports a click while unchecked does nothing, so only the newly chosen style is
  // applied.
  if (!IsChecked(Item(id))) return;
  // Relies on consecutive ids: kStyle0, kStyle1 and kStyleCustom become styles 0, 1 and 2.
  const auto style = static_cast<std::int16_t>(id - ids::kStyle0);
  // The style is stored before it is applied, so the block already holds the new style when the
  // setters run.
  Ctrlr().Block().symbolStyle = style;
  ApplySymbolStyle(style, true);
  RegenerateIfLive();
}

void EANUPCViewController::OnCommand(int id, ui::Notification code) {
  // Without a block, nothing is handled, not even by the shared handler.
  if (!Ctrlr().HasBlock()) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kData:
    case ids::kAddOn:
      if (code == N::kKillFocus) OnCodeDone(id == ids::kData);
      return;
    case ids::kTotalHeight:
      if (code == N::kKillFocus) OnTotalHeightDone();
      return;
    case ids::kGuardBarHeight:
    case ids::kAddOnBarHeight:
    case ids::kAddOnTextOffset:
      if (code == N::kKillFocus) OnOwnLengthDone(id);
      return;
    case ids::kTextOn:
    case ids::kAddOnTextOn:
    case ids::kQuietZoneMark:
      if (code == N::kClicked) OnFlag(id);
      return;
    case ids::kStyle0:
    case ids::kStyle1:
    case ids::kStyleCustom:
      if (code == N::kClicked) OnStyle(id);
      return;
    case ids::kTextPlacement:
      if (code == N::kSelChange) EnableTextControls();
      break;  // then the shared handler stores it and regenerates
    default: break;
  }
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t EANUPCViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // wParam carries the up-down's id and lParam the step. Only this panel's four own up-downs are
  // handled here; any other goes to the shared handler.
  if (message == ui::kMsgSpinDelta && Ctrlr().HasBlock()) {
    struct OwnSpin {
      int spin, edit;
    };
    constexpr OwnSpin kOwn[] = {{ids::kTotalHeightSpin, ids::kTotalHeight},
                                {ids::kGuardSpin, ids::kGuardBarHeight},
                                {ids::kAddOnBarSpin, ids::kAddOnBarHeight},
                                {ids::kAddOnTextOffsetSpin, ids::kAddOnTextOffset}};
    for (const OwnSpin& own : kOwn) {
      if (static_cast<int>(wParam) != own.spin) continue;
      // The edit is stepped and then handled as if it had been left, so a spin passes through the
      // same setters and refusals as typing does.
      StepEdit(Item(own.edit), static_cast<double>(lParam));
      if (own.edit == ids::kTotalHeight) OnTotalHeightDone();
      else OnOwnLengthDone(own.edit);
      // 0 marks the message as handled.
      return 0;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewEanUpcView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  // Any controller that is not an EAN/UPC one gets no view.
  auto* eanUpc = dynamic_cast<EANUPCCtrlr*>(ctrlr);
  if (!eanUpc) return nullptr;
  auto* view = new EANUPCViewController(eanUpc, panelWindow);
  // A view whose window cannot be created is deleted, and null is returned.
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

bool EANUPCViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const EanUpcParams*>(ctrlr->params);
  // The module width is multiplied by the scale, so the proof uses the narrowest element as drawn.
  // The result is always true.
  out = {p.barWidthCorrection, kEanModuleMm * p.scale, kBarWidthProofRange, EanNarrowestOf(p)};
  return true;
}

std::string EANUPCViewController::SizeNote() const {
  return EanScaleNote(static_cast<const EanUpcParams*>(ctrlr->params)->scale);
}
