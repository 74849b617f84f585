/*
 * Runs the Code 39 panel's view. It binds shared roles to this template's control ids, fills its
 * lists and spin ranges at start, shows the controller's parameter block in the controls, and
 * turns control events back into block changes. HandleOwnCommand sees each command before the base
 * class's shared handlers. Data edits are read, stored, rechecked and shown through
 * OnCodeDataChanged and ShowCheckedTexts, and lengths go through the controller's setters. The
 * block is always the controller's, reached through Code39() and Block(), so the controller must
 * be a CODE39Ctrlr.
 */
#include "symbologies/linear/code39/code39_view.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "barcode/fonts.h"
#include "barcode/panel/data_fault.h"
#include "barcode/panel/panel_lists.h"
#include "plugin/ai_error.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/errors.h"
#include "plugin/strings.h"
#include "symbologies/linear/code39/code39.h"
#include "symbologies/linear/code39/code39_art.h"
#include "symbologies/linear/code39/code39_ctrlr.h"
#include "symbologies/linear/code39/code39_params.h"

namespace {

using namespace code39_ids;

// The dialog template the base class builds this panel from.
constexpr int kCode39Template = 130;

// The shared roles at this panel's ids.
constexpr ViewBinding kCode39Bindings[] = {
    {ViewRole::kOutlineText, 1395, 0},
    {ViewRole::kRoundBarEnds, 24007, 0},
    {ViewRole::kScale, kScale, kScaleSpin},
    {ViewRole::kSizeBasis, 1400, 0},
    {ViewRole::kSymbolWidth, 1401, 0},
    {ViewRole::kSymbolHeight, kSize, 0},  // typed through the panel's own handler
    {ViewRole::kLive, kLive, 0},
    {ViewRole::kCreate, kCreate, 0},
    {ViewRole::kBarHeight, 1415, 1416},
    {ViewRole::kLeftMargin, 1421, 1422},
    {ViewRole::kRightMargin, 1423, 1424},
    {ViewRole::kTopMargin, 1426, 1427},
    {ViewRole::kBottomMargin, 1428, 1429},
    {ViewRole::kBearerKind, 1430, 0},
    {ViewRole::kBearerWidth, 1431, 1432},
    {ViewRole::kBarWidthReduction, 1434, 1435},
    {ViewRole::kBarWidthReductionLabel, 1433, 0},
    {ViewRole::kFont, 1439, 0},
    {ViewRole::kFontSize, 1442, 1443},
    {ViewRole::kStandardTextSize, 1441, 0},
    {ViewRole::kTextPlacement, 1445, 0},
    {ViewRole::kTextOffset, 1447, 1448},
    {ViewRole::kTracking, 1450, 1451},
    {ViewRole::kHorizontalScale, 1453, 1454},
};

// Every up-down of the panel: whole signed range, one step of 1 at once.
constexpr int kSpins[] = {1399, kSizeSpin, kNarrowSpin, kRatioSpin, 1416, kGapSpin, 1422, 1424, 1427,
                          1429, 1432, 1435, 1443, 1448, 1451, 1454};

// The panel's own up-downs, the edits they step and the step per unit of delta.
struct SpinEdit {
  int spin;
  int edit;
  double step;
};
// Size steps by 1 per unit of delta and the three element widths by 0.01; a delta of -3 on the
// narrow spin subtracts 0.03.
constexpr SpinEdit kOwnSpins[] = {
    {kSizeSpin, kSize, 1}, {kNarrowSpin, kNarrow, 0.01}, {kRatioSpin, kRatio, 0.01}, {kGapSpin, kGap, 0.01}};

// The check-character list (the control-code, size-basis, bearer, placement and colour lists are the
// shared ones of panel_lists.h).
constexpr const char16_t* kCode39CheckKindItems[] = {u"モジュラス43"};

// Stores text as a length-prefixed string: byte 0 holds the count and the bytes follow. Utf8Prefix
// keeps at most 255 bytes, so the count fits one byte; bytes past the new length keep their old
// contents.
void SetPascal(std::uint8_t (&field)[256], std::string_view text) {
  const std::string_view kept = Utf8Prefix(text, 255);
  field[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), field + 1);
}

}  // namespace

CODE39ViewController::CODE39ViewController(CODE39Ctrlr* c, ui::WindowRef parent)
    : BarcodeViewController(kCode39Template, parent, c) {
  // Registers this panel's ids for the shared roles, which Control(ViewRole) later resolves.
  BindControls(kCode39Bindings);
}

// A static cast, so ctrlr must really be a CODE39Ctrlr, as NewCode39View assumes of the controller
// it is given.
CODE39Ctrlr& CODE39ViewController::Code39() const { return static_cast<CODE39Ctrlr&>(*ctrlr); }
Code39Params& CODE39ViewController::Block() const { return Code39().Block(); }

ui::Dialog* NewCode39View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new CODE39ViewController(static_cast<CODE39Ctrlr*>(ctrlr), panelWindow);
  // Returns the created panel, or deletes the view and returns nullptr when Create fails.
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

// ---- start

bool CODE39ViewController::OnInitDialog() {
  // The base initialisation runs first, and its result is returned even when the steps below
  // throw.
  const bool result = BarcodeViewController::OnInitDialog();
  try {
    FillLists();
    // Each up-down gets the whole 32-bit range and one acceleration step of 1. OnMessage turns the
    // delta into each edit's own step.
    for (int id : kSpins) {
      ui::WindowRef spin = Item(id);
      ui::SetSpinRange(spin, INT32_MIN, INT32_MAX);
      ui::SetSpinAccel(spin, {{0, 1}});
    }
    // Entry 0 of the control-code list is the resting entry; OnControlCodeChosen ignores it and
    // returns the list to it.
    ui::SetCurSel(Item(kControlCodes), 0);
    ui::WindowRef fonts = Control(ViewRole::kFont);
    // The menu texts are kept in fontMenuTexts and then added to the font list one by one.
    fontMenuTexts = BuildFontMenu(fonts);
    for (const std::u16string& text : fontMenuTexts) ui::AddItem(fonts, text);
    // The first and last compact controls bound the Tab wrapping that the base OnCommand performs.
    firstCompactControl = Item(kData);
    lastCompactControl = Item(kSize);
    selectionStart_ = selectionEnd_ = 0;
    // Without a controller or block, the controls keep their initial state.
    if (ctrlr && ctrlr->params) RefreshFromParams();
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
  return result;
}

void CODE39ViewController::FillLists() {
  FillList(Item(kControlCodes), kControlCodeItems);
  FillList(Item(kCheckKind), kCode39CheckKindItems);
  FillList(Control(ViewRole::kSizeBasis), kSizeBasisItems);
  FillList(Control(ViewRole::kBearerKind), kBearerKindItems);
  FillList(Control(ViewRole::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
}

// ---- refresh

void CODE39ViewController::RefreshFromParams() {
  // The base refresh runs first, then this panel's controls. The scale is shown as a percentage,
  // so 1.5 shows 150.
  BarcodeViewController::RefreshFromParams();
  Code39Params& p = Block();
  // The text font is resolved before SelectFontInCombo looks for it in the font list.
  ResolveTextFont(p.textStyle, 0);
  ShowCodeData();
  SetWindowReal(p.scale * 100, Control(ViewRole::kScale));
  ShowMeasurements();
  SetWindowReal(p.wideRatio, Item(kRatio));
  SetWindowReal(p.barWidthCorrection, Control(ViewRole::kBarWidthReduction));
  SetWindowReal(p.tracking, Control(ViewRole::kTracking));
  SetWindowReal(p.horizontalScale, Control(ViewRole::kHorizontalScale));
  SetChecked(Item(kTextShown), p.textShown != 0);
  SetChecked(Item(kShowStartStop), p.showStartStop != 0);
  SetChecked(Control(ViewRole::kOutlineText), p.outlineText != 0);
  SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
  SetChecked(Control(ViewRole::kRoundBarEnds), p.roundBarEnds != 0);
  ui::SetCurSel(Control(ViewRole::kSizeBasis), p.sizeBasis);
  ui::SetCurSel(Control(ViewRole::kBearerKind), p.bearerKind);
  SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, Control(ViewRole::kFont));
  ui::SetCurSel(Control(ViewRole::kTextPlacement), p.textPlacement);
}

// Lengths are stored unscaled and shown times the scale: a bar height of 10 at scale 1.5 shows 15.
void CODE39ViewController::ShowMeasurements() {
  ShowSymbolSize();
  Code39Params& p = Block();
  SetWindowReal(p.barHeight * p.scale, Control(ViewRole::kBarHeight));
  SetWindowReal(p.narrowWidth * p.scale, Item(kNarrow));
  SetWindowReal(p.charGap * p.scale, Item(kGap));
  SetWindowReal(p.leftMargin * p.scale, Control(ViewRole::kLeftMargin));
  SetWindowReal(p.rightMargin * p.scale, Control(ViewRole::kRightMargin));
  SetWindowReal(p.topMargin * p.scale, Control(ViewRole::kTopMargin));
  SetWindowReal(p.bottomMargin * p.scale, Control(ViewRole::kBottomMargin));
  SetWindowReal(p.bearerWidth * p.scale, Control(ViewRole::kBearerWidth));
  double fontSize = p.textStyle.fontSize * p.scale;
  // SetFontSize receives the scaled size by pointer, and whatever value it leaves is the one
  // shown.
  Code39().SetFontSize(&fontSize);
  SetWindowReal(fontSize, Control(ViewRole::kFontSize));
  SetWindowReal(p.textOffset * p.scale, Control(ViewRole::kTextOffset));
}

// The check runs on the block as stored. While DataTooLong() is true, the data and excluded edits
// are not rewritten from the block, so the typed text stays in them.
bool CODE39ViewController::ShowCheckedTexts() {
  const Code39Params& p = Block();
  char check[16] = {};
  const bool valid = CheckCode39Data(p, check) != 0;
  if (!DataTooLong()) {
    SetWindowTextUtf8(Item(kData), p.dataText());
    SetWindowTextUtf8(Item(kExcluded), p.excludedText());
  }
  SetWindowTextUtf8(Item(kCheckChar), check);
  // The space note is shown only while the excluded list contains a space.
  ui::Show(Item(kSpaceNote), p.excludedText().find(' ') != std::string_view::npos);
  return valid;
}

void CODE39ViewController::EnableOptionControls() {
  const Code39Params& p = Block();
  // The control-code list is enabled only in Full ASCII. The check kind and its label are enabled
  // only when the check option is not 0.
  ui::Enable(Item(kControlCodes), p.fullAscii != 0);
  ui::Enable(Item(kCheckKindLabel), p.checkOption != 0);
  ui::Enable(Item(kCheckKind), p.checkOption != 0);
}

void CODE39ViewController::ShowCodeData() {
  const bool valid = ShowCheckedTexts();
  const Code39Params& p = Block();
  SetChecked(Item(kFullAscii), p.fullAscii != 0);
  SetChecked(Item(kStartStopInData), p.startStopInData != 0);
  // The radio ids run consecutively from kCheckNone, so option n checks kCheckNone + n; option 2
  // checks kCheckAppend.
  for (int id : {kCheckNone, kCheckCorrect, kCheckAppend}) SetChecked(Item(id), id - kCheckNone == p.checkOption);
  ui::SetCurSel(Item(kCheckKind), p.checkKind);
  EnableOptionControls();
  EnableCreateButton(valid);
}

// ---- routing

void CODE39ViewController::OnCommand(int id, ui::Notification code) {
  try {
    // Own handling runs first inside its own catch, so a failure shows the alert and the shared
    // handlers still run.
    HandleOwnCommand(id, code);
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
  // The shared handlers, and the Tab wrapping at the first and last compact controls.
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t CODE39ViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Only deltas from the panel's own four up-downs are handled here. wParam carries the spin id
  // and lParam the signed delta; other messages go to the base.
  if (message == ui::kMsgSpinDelta) {
    for (const SpinEdit& s : kOwnSpins) {
      if (static_cast<std::uintptr_t>(s.spin) != wParam) continue;
      StepEdit(Item(s.edit), static_cast<double>(lParam) * s.step);
      // After stepping, a kill-focus is simulated so the new value is read, limited and stored
      // just as a typed one is.
      OnCommand(s.edit, ui::Notification::kKillFocus);
      return 0;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

bool CODE39ViewController::HandleOwnCommand(int id, ui::Notification code) {
  // Without a block nothing is handled here, and the command still reaches the base handlers.
  if (!ctrlr || !ctrlr->params) return false;
  if (code == ui::Notification::kSetFocus && id == kData) {
    // multiLineFocus is set while the data edit has the focus and cleared when it loses it.
    multiLineFocus = 1;
    return true;
  }
  if (code == ui::Notification::kKillFocus) {
    switch (id) {
      case kData:
        multiLineFocus = 0;
        // The selection is saved on leaving, because choosing from the control-code list takes the
        // focus away. OnControlCodeChosen restores this selection to insert there.
        ui::GetSelection(Item(kData), &selectionStart_, &selectionEnd_);
        OnCodeDataChanged();
        return true;
      case kExcluded: OnCodeDataChanged(); return true;
      case kSize: OnSizeEdited(); return true;
      case kNarrow:
      case kRatio:
      case kGap: OnElementEdited(id); return true;
      default: return false;
    }
  }
  if (code == ui::Notification::kSelChange) {
    // Each comma expression runs the handler and then returns true.
    if (id == kCheckKind) return OnCodeDataChanged(), true;
    if (id == kControlCodes) return OnControlCodeChosen(), true;
    return false;
  }
  if (code != ui::Notification::kClicked) return false;
  switch (id) {
    case kFullAscii:
    case kStartStopInData:
    case kCheckNone:
    case kCheckCorrect:
    case kCheckAppend: OnCodeDataChanged(); return true;
    case kTextShown:
      // These two switches change only the drawing, not the data, so they skip the data check and
      // only redraw when the panel is live.
      Block().textShown = IsChecked(Item(kTextShown)) ? 1 : 0;
      RegenerateIfLive();
      return true;
    case kShowStartStop:
      Block().showStartStop = IsChecked(Item(kShowStartStop)) ? 1 : 0;
      RegenerateIfLive();
      return true;
    default: return false;
  }
}

// ---- the data and its options

void CODE39ViewController::OnCodeDataChanged() {
  Code39Params& p = Block();
  // The record holds 255 bytes: longer data are refused whole, never cut.
  std::string data = TakeDataField(kData, sizeof p.data - 1);
  // The excluded characters are refused whole too (31 bytes), never cut to the record's field.
  const std::string excluded = TakeTextField(kExcluded, sizeof p.excludedChars - 1, kExcludedFieldName);
  // While DataTooLong() holds, empty data are stored instead of the typed text.
  if (DataTooLong()) data.clear();
  SetPascal(p.data, data);
  // The field is zeroed first so a shorter list leaves no old bytes. TakeTextField returns at most
  // sizeof - 1 bytes, so the last byte stays zero.
  std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
  std::copy(excluded.begin(), excluded.end(), p.excludedChars);
  p.fullAscii = IsChecked(Item(kFullAscii)) ? 1 : 0;
  p.startStopInData = IsChecked(Item(kStartStopInData)) ? 1 : 0;
  // If no radio is checked, the option keeps its previous value.
  for (int id : {kCheckNone, kCheckCorrect, kCheckAppend})
    if (IsChecked(Item(id))) p.checkOption = static_cast<std::int16_t>(id - kCheckNone);
  const int kind = ui::GetCurSel(Item(kCheckKind));
  // No selection (-1) is stored as kind 0.
  p.checkKind = static_cast<std::int16_t>(kind < 0 ? 0 : kind);
  EnableOptionControls();
  const bool valid = ShowCheckedTexts();
  ShowSymbolSize();
  EnableCreateButton(valid);
  // The Create button already follows validity; only valid data are redrawn.
  if (valid) RegenerateIfLive();
}

void CODE39ViewController::OnControlCodeChosen() {
  ui::WindowRef list = Item(kControlCodes);
  const int entry = ui::GetCurSel(list);
  // Entry 0 or no selection inserts nothing. Example: entry 1 inserts the mnemonic of control
  // character 0.
  if (entry <= 0) return;
  ui::WindowRef data = Item(kData);
  // The saved selection is restored first, so the mnemonic replaces what was selected when the
  // data edit lost the focus.
  ui::SetSelection(data, selectionStart_, selectionEnd_);
  // Entry k is control character k - 1; the last entry is DEL.
  InsertControlMnemonic(entry - 1, data);
  ui::SetCurSel(list, 0);
  ui::GetSelection(data, &selectionStart_, &selectionEnd_);
  // The selection is collapsed to its end, leaving the caret after the inserted mnemonic.
  selectionStart_ = selectionEnd_;
  ui::SetFocus(data);
  ui::SetSelection(data, selectionStart_, selectionEnd_);
}

void CODE39ViewController::OnSizeEdited() {
  ui::WindowRef edit = Item(kSize);
  // The size is read in millimetres. SetSize may change value, and the changed value is written
  // back to the edit.
  double value = ReadEditNumber(edit, FieldUnit::kMillimetres);
  const std::int32_t sized = ctrlr->SetSize(&value);
  SetWindowReal(value, edit);
  const Code39Params& p = Block();
  // The bar height and text offset are reshown from the block after SetSize.
  SetWindowReal(p.barHeight * p.scale, Control(ViewRole::kBarHeight));
  SetWindowReal(p.textOffset * p.scale, Control(ViewRole::kTextOffset));
  // A size that SizeRefused rejects is not redrawn.
  if (!SizeRefused(sized)) RegenerateIfLive();
}

void CODE39ViewController::OnElementEdited(int id) {
  ui::WindowRef edit = Item(id);
  // The ratio is a plain number, while the narrow width and the gap are read in millimetres.
  double value = ReadEditNumber(edit, id == kRatio ? FieldUnit::kPlain : FieldUnit::kMillimetres);
  CODE39Ctrlr& c = Code39();
  if (id == kNarrow) {
    c.SetNarrowWidth(&value);
    const Code39Params& p = Block();
    // Only a narrow width change reshows the gap edit, from the block after SetNarrowWidth.
    SetWindowReal(p.charGap * p.scale, Item(kGap));
  } else if (id == kRatio) {
    c.SetWideRatio(&value);
  } else {
    c.SetCharGap(&value);
  }
  SetWindowReal(value, edit);
  ShowSymbolSize();
  // A narrow bar the bar-width correction leaves no width is refused by the data check.
  CheckDataAgain();
  RegenerateIfLive();
}

bool CODE39ViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const Code39Params*>(ctrlr->params);
  // The narrow width is passed scaled, as drawn, together with the correction, the proof range and
  // the narrowest elements. This override always returns true.
  out = {p.barWidthCorrection, p.narrowWidth * p.scale, kBarWidthProofRange, Code39Narrowest(p)};
  return true;
}
