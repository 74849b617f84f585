/*
 * Runs the Code 93 panel's dialog. It binds the shared controls to roles for the base view
 * controller, fills the lists, and shows stored lengths multiplied by the scale. Edits reach
 * OnCommand when focus leaves a field or a box is clicked, and the size and module width up-downs
 * reach OnMessage. Each handler passes the typed value to the controller's setter, shows the value
 * written back, and regenerates live art when allowed. When the data edit loses focus its
 * selection is saved, so that a control code picked from the list is inserted at that spot.
 */
#include "symbologies/linear/code93/code93_view.h"

#include <array>
#include <string>

#include "barcode/fonts.h"
#include "barcode/panel/data_fault.h"
#include "barcode/panel/panel_lists.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/strings.h"
#include "symbologies/linear/code93/code93.h"
#include "symbologies/linear/code93/code93_params_ops.h"

namespace ids = code93_ids;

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
    {ViewRole::kBarWidthReductionLabel, 1780, 0},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTextPlacement, ids::kTextPlacement, 0},
    {ViewRole::kTextOffset, ids::kTextOffset, ids::kTextOffsetSpin},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
};

// Up-downs over the whole 32-bit range with one acceleration step of 1 (the setters clamp).
constexpr int kUnboundedSpins[] = {
    ids::kScaleSpin,        ids::kSizeSpin,           ids::kModuleWidthSpin,    ids::kBarHeightSpin,
    ids::kLeftMarginSpin,   ids::kRightMarginSpin,    ids::kTopMarginSpin,      ids::kBottomMarginSpin,
    ids::kBearerWidthSpin,  ids::kBarWidthReductionSpin, ids::kFontSizeSpin,    ids::kTextOffsetSpin,
    ids::kTrackingSpin,     ids::kHorizontalScaleSpin,
};

// OnMessage multiplies the up-down delta by this. For example, a delta of 3 moves the width by
// 0.03 mm.
constexpr double kModuleWidthStep = 0.01;  // mm per up-down step

// Shown as list item 0, which is also what the list returns to after each insertion.
constexpr const char16_t* kControlCodesCaption = u"入力用制御コード";

// The alternative names shown after HT and FS to US.
struct AlternativeName {
  int code;
  const char16_t* name;
};
// Matched against k - 1 in Code93ControlCodeItem. For example, item 10 gives code 9 and gets
// "(TAB)" appended.
constexpr AlternativeName kAlternativeNames[] = {{9, u"(TAB)"}, {28, u"(IS4)"}, {29, u"(IS3)"}, {30, u"(IS2)"},
                                                 {31, u"(IS1)"}};

}  // namespace

// Item k shows the mnemonic at index k - 1 + 8 of kControlMnemonics. For example, item 1 (code 0)
// reads index 8. Item 0 and any k out of range show the caption.
std::u16string Code93ControlCodeItem(int k) {
  if (k <= 0 || k >= kCode93ControlCodeItems) return kControlCodesCaption;
  const int code = k - 1;  // 32: DEL
  const std::string_view mnemonic = kControlMnemonics[static_cast<std::size_t>(code) + 8];
  std::u16string item(mnemonic.begin(), mnemonic.end());
  for (const AlternativeName& a : kAlternativeNames)
    if (a.code == code) item += a.name;
  return item;
}

CODE93ViewController::CODE93ViewController(CODE93Ctrlr* c, ui::WindowRef parent)
    : BarcodeViewController(ids::kTemplate, parent, c) {
  BindControls(kBindings);
}

// A zero or negative scale is shown as 1, so the displayed products are never zero or
// sign-flipped.
double CODE93ViewController::Scale() const {
  const double s = Ctrlr().Block().scale;
  return s > 0 ? s : 1.0;
}

// An absent control is skipped without error.
void CODE93ViewController::ShowReal(int id, double value) {
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

// ---- start

bool CODE93ViewController::OnInitDialog() {
  // The lists are filled before RefreshFromParams selects entries in them. The saved caret is
  // reset, so a code inserted before the data edit has had focus goes at the start.
  if (!BarcodeViewController::OnInitDialog()) return false;
  FillLists();
  SetUnboundedSpins(*this, kUnboundedSpins);
  ui::SetCurSel(Item(ids::kControlCodes), 0);
  caretStart = caretEnd = 0;
  fontMenuTexts = FillFontList(Item(ids::kFont));
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kSize);
  if (HasBlock()) RefreshFromParams();
  return true;
}

void CODE93ViewController::FillLists() {
  FillList(Item(ids::kSizeBasis), kSizeBasisItems);
  FillList(Item(ids::kBearerKind), kBearerKindItems);
  FillList(Item(ids::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
  if (ui::WindowRef codes = Item(ids::kControlCodes)) {
    ui::ResetContent(codes);
    for (int k = 0; k < kCode93ControlCodeItems; ++k) ui::AddItem(codes, Code93ControlCodeItem(k));
  }
}

// ---- showing the block

void CODE93ViewController::ShowTexts(const std::string& data, const std::string& check, const std::string& excluded,
                                     bool encodable) {
  // While DataTooLong reports true, the data and exclusion edits are left as typed. The check
  // text, the space note and the create button still update.
  if (!DataTooLong()) {
    SetWindowTextUtf8(Item(ids::kData), data);
    SetWindowTextUtf8(Item(ids::kExcluded), excluded);
  }
  SetWindowTextUtf8(Item(ids::kCheckText), check);
  // The note is shown only when the exclusion list contains a space.
  ui::Show(Item(ids::kSpaceNote), excluded.find(' ') != std::string::npos);
  EnableCreateButton(encodable);
}

void CODE93ViewController::ShowCodeData() {
  std::string data, check, excluded;
  const bool encodable = Ctrlr().CheckCodeData(data, check, excluded) == 0;
  ShowTexts(data, check, excluded, encodable);
}

void CODE93ViewController::ShowMeasurements() {
  ShowSymbolSize();
  if (!HasBlock()) return;
  const Code93Params& p = Ctrlr().Block();
  const double s = Scale();
  ShowReal(ids::kModuleWidth, p.moduleWidth * s);
  ShowReal(ids::kBarHeight, p.barHeight * s);
  ShowReal(ids::kLeftMargin, p.leftMargin * s);
  ShowReal(ids::kRightMargin, p.rightMargin * s);
  ShowReal(ids::kTopMargin, p.topMargin * s);
  ShowReal(ids::kBottomMargin, p.bottomMargin * s);
  ShowReal(ids::kBearerWidth, p.bearerWidth * s);
  ShowReal(ids::kTextOffset, p.textOffset * s);
  // The scaled font size goes through the controller's SetFontSize, and the value left in fontSize
  // afterwards is what is shown.
  double fontSize = p.textStyle.fontSize * s;
  Ctrlr().SetFontSize(&fontSize);
  ShowReal(ids::kFontSize, fontSize);
}

void CODE93ViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!HasBlock()) return;
  Code93Params& p = Ctrlr().Block();
  // The font found again by its stored name; its size stays.
  const double size = p.textStyle.fontSize;
  ResolveTextFont(p.textStyle, 0);
  p.textStyle.fontSize = size;
  ShowCodeData();
  // The scale is shown as a percentage: a stored 1.0 reads 100.
  ShowReal(ids::kScale, p.scale * 100);
  ShowMeasurements();
  // These three values are not stored divided by the scale, so they are shown as stored.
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

void CODE93ViewController::OnDataDone() {
  std::string data = TakeDataField(ids::kData, kCode93PanelDataBytes), check;
  // The excluded characters are refused whole too, never cut to the record's field.
  std::string excluded = TakeTextField(ids::kExcluded, kCode93PanelExcludedBytes, kExcludedFieldName);
  // An empty data string is stored while DataTooLong holds, and ShowTexts then leaves the edits
  // untouched.
  if (DataTooLong()) data.clear();
  const bool encodable = Ctrlr().SetCodeData(data, excluded, check) == 0;
  ShowTexts(data, check, excluded, encodable);
  ShowSymbolSize();
  // Art is regenerated only when the data can be encoded. The symbol size is shown in either case.
  if (encodable) RegenerateIfLive();
}

void CODE93ViewController::OnControlCode() {
  ui::WindowRef list = Item(ids::kControlCodes);
  const int k = ui::GetCurSel(list);
  // Item 0 is the caption, so selecting it inserts nothing.
  if (k <= 0) return;
  ui::WindowRef data = Item(ids::kData);
  // The list has focus now, so the data edit's selection is restored from the values saved when it
  // lost focus. The mnemonic then replaces that selection.
  ui::SetSelection(data, caretStart, caretEnd);
  const int inserted = InsertControlMnemonic(k - 1, data);
  // Returning to item 0 lets the same code be picked again with another selection change.
  ui::SetCurSel(list, 0);
  // The caret moves to just after the inserted text, so a second pick continues from there.
  caretStart = caretEnd = caretStart + inserted;
  ui::SetFocus(data);
  ui::SetSelection(data, caretStart, caretEnd);
}

void CODE93ViewController::OnSizeDone() {
  double value = ReadEditNumber(Item(ids::kSize), FieldUnit::kMillimetres);
  // SetSize writes back the height it obtained and moves the bar height, and with inset text also
  // the offset. All three are therefore shown again.
  const std::int32_t sized = Ctrlr().SetSize(&value);
  ShowReal(ids::kSize, value);
  const Code93Params& p = Ctrlr().Block();
  ShowReal(ids::kBarHeight, p.barHeight * Scale());
  ShowReal(ids::kTextOffset, p.textOffset * Scale());
  // Art is not regenerated when SizeRefused reports the setter's result as a refusal; the
  // written-back value is shown even so.
  if (!SizeRefused(sized)) RegenerateIfLive();
  WrapTabFocus(false);
}

void CODE93ViewController::OnModuleWidthDone() {
  double value = ReadEditNumber(Item(ids::kModuleWidth), FieldUnit::kMillimetres);
  Ctrlr().SetModuleWidth(&value);
  ShowReal(ids::kModuleWidth, value);
  // A module the bar-width correction leaves no width is refused by the data check.
  CheckDataAgain();
  ShowSymbolSize();
  RegenerateIfLive();
}

void CODE93ViewController::OnCommand(int id, ui::Notification code) {
  // Without a block every command is ignored, including those the base class would handle.
  if (!HasBlock()) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kData:
      if (code == N::kKillFocus) {
        // The selection is saved before OnDataDone rewrites the edit's text.
        ui::GetSelection(Item(ids::kData), &caretStart, &caretEnd);
        OnDataDone();
        WrapTabFocus(true);
      }
      return;
    case ids::kExcluded:
      if (code == N::kKillFocus) OnDataDone();
      return;
    case ids::kControlCodes:
      if (code == N::kSelChange) OnControlCode();
      return;
    case ids::kSize:
      if (code == N::kKillFocus) OnSizeDone();
      return;
    case ids::kModuleWidth:
      if (code == N::kKillFocus) OnModuleWidthDone();
      return;
    case ids::kTextShown:
      if (code == N::kClicked) {
        Ctrlr().Block().textShown = IsChecked(Item(ids::kTextShown)) ? 1 : 0;
        RegenerateIfLive();
      }
      return;
    default: break;
  }
  // Ids not handled above, including the data edit's other notifications, fall through to the
  // shared handlers.
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t CODE93ViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The size and module width up-downs are handled here. The delta steps the edit's text, and the
  // value then goes through the same path as typing.
  if (message == ui::kMsgSpinDelta && HasBlock()) {
    if (static_cast<int>(wParam) == ids::kSizeSpin) {
      StepEdit(Item(ids::kSize), static_cast<double>(lParam));
      OnSizeDone();
      return 0;
    }
    if (static_cast<int>(wParam) == ids::kModuleWidthSpin) {
      StepEdit(Item(ids::kModuleWidth), static_cast<double>(lParam) * kModuleWidthStep);
      OnModuleWidthDone();
      return 0;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

// Returns null when the controller is not a CODE93Ctrlr or when creating the window fails; a view
// whose window failed is deleted here.
ui::Dialog* NewCode93View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* code93 = dynamic_cast<CODE93Ctrlr*>(ctrlr);
  if (!code93) return nullptr;
  auto* view = new CODE93ViewController(code93, panelWindow);
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

bool CODE93ViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const Code93Params*>(ctrlr->params);
  // The module width is given as shown (multiplied by the scale). The correction is given
  // unscaled, together with the narrowest element that bounds it.
  out = {p.barWidthCorrection, p.moduleWidth * p.scale, kBarWidthProofRange, Code93Narrowest(p)};
  return true;
}
