// The magazine code panel: start, lists, refresh from the block, the code edits and the routing of
// its own controls. The handlers of the two text records are in magazine_view_text.cpp.
#include "symbologies/eanupc/magazine/magazine_view.h"

#include <climits>
#include <string>
#include <vector>

#include "barcode/fonts.h"
#include "plugin/ai_error.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/errors.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"
#include "symbologies/eanupc/magazine/magazine_code_fields.h"
#include "symbologies/eanupc/magazine/magazine_ctrlr.h"
#include "symbologies/eanupc/magazine/magazine_params.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"

namespace {

using namespace magz_ids;

// The panel's template.
constexpr int kMagzTemplate = 128;

// The shared roles at this panel's ids.
constexpr ViewBinding kMagzBindings[] = {
    {ViewRole::kOutlineText, 1231, 0},
    {ViewRole::kRoundBarEnds, 24012, 0},
    {ViewRole::kScale, kScale, kScaleSpin},
    {ViewRole::kSizeBasis, 1239, 0},
    {ViewRole::kSymbolWidth, 1037, 0},
    {ViewRole::kSymbolHeight, kHeight, 0},  // typed through the panel's own handler
    {ViewRole::kLive, kLive, 0},
    {ViewRole::kCreate, kCreate, 0},
    {ViewRole::kBarHeight, 1245, 1246},
    {ViewRole::kAddOnGap, 1248, 1249},
    {ViewRole::kLeftMargin, 1302, 1251},
    {ViewRole::kRightMargin, 1252, 1253},
    {ViewRole::kTopMargin, 1255, 1256},
    {ViewRole::kBottomMargin, 1257, 1258},
    {ViewRole::kBarWidthReduction, 1260, 1261},
    {ViewRole::kBarWidthReductionLabel, 1259, 0},
    {ViewRole::kFont, 1265, 0},
    {ViewRole::kFontSize, 1269, 1270},
    {ViewRole::kStandardTextSize, 23902, 0},
    {ViewRole::kTextPlacement, 23841, 0},
    {ViewRole::kTracking, 1285, 1303},
    {ViewRole::kHorizontalScale, 1293, 1294},
};

// Every up-down of the panel: whole signed range, one step of 1 at once.
constexpr int kSpins[] = {1238, 1046, 1246, 1249, 1251, 1253, 1256, 1258, 1261, 1270,
                          1303, 1294, 1278, 1282, 1283, 1273, 1298, 1300, 1287, 1292};

// The panel's own up-downs and the edits they step.
struct SpinEdit {
  // The up-down's control id, which OnMessage compares with the spin message's wParam.
  int spin;
  // The edit whose number the up-down steps; it is then handled as if it had lost focus.
  int edit;
};
// Only the up-downs of the panel's own edits are listed here, so OnMessage passes every other
// up-down, including those of the shared roles, to the base class.
constexpr SpinEdit kOwnSpins[] = {{kHeightSpin, kHeight},
                                  {kLeadingSpin, kLeading},
                                  {kJanOffsetXSpin, kJanOffsetX},
                                  {kJanOffsetYSpin, kJanOffsetY},
                                  {kLabelSizeSpin, kLabelSize},
                                  {kLabelOffsetXSpin, kLabelOffsetX},
                                  {kLabelOffsetYSpin, kLabelOffsetY},
                                  {kLabelTrackingSpin, kLabelTracking},
                                  {kLabelHorizontalScaleSpin, kLabelHorizontalScale}};

// Item order follows the stored value: RefreshFromParams selects index p.sizeBasis, so index 0 is
// the width with margins and index 1 the bars only.
constexpr const char* kSizeBasisItems[] = {"余白を含めた幅(mm)×高さ(mm):", "バーのみの幅(mm)×高さ(mm):"};
// Index 0 shows the digits record's controls and any other index shows the label record's
// (OnTextSetChosen).
constexpr const char* kTextSetItems[] = {"JANコード", "雑誌コード"};
// Shared by the JAN text placement and the label alignment, whose stored values are these indexes;
// OnLabelStandardPosition's 2 is the last item.
constexpr const char* kAlignItems[] = {"左", "中央", "右"};
constexpr const char* kColorTargetItems[] = {"暗バー", "JAN文字", "雑誌コード文字"};

// Replaces a combo's items with the array's, in order; N is deduced from the array, so the loop
// cannot run past it.
template <std::size_t N>
void Fill(ui::WindowRef combo, const char* const (&items)[N]) {
  ui::ResetContent(combo);
  for (const char* item : items) ui::AddItem(combo, ToHostText(item));
}

// A null window is skipped, so a control the template lacks does not stop the refresh.
void SetChecked(ui::WindowRef box, bool on) {
  if (box) ui::SetCheck(box, on ? ui::Check::kChecked : ui::Check::kUnchecked);
}

}  // namespace

// The bindings are attached here, before Create runs OnInitDialog, which finds the shared controls
// by role through Control.
MAGZViewController::MAGZViewController(MAGZCtrlr* c, ui::WindowRef parent)
    : BarcodeViewController(kMagzTemplate, parent, c) {
  BindControls(kMagzBindings);
}

// The cast holds because the constructor takes a MAGZCtrlr and hands it to the base as ctrlr.
MAGZCtrlr& MAGZViewController::Magz() const { return static_cast<MAGZCtrlr&>(*ctrlr); }
MagzParams& MAGZViewController::Block() const { return Magz().Block(); }

// On failure of Create the half-made view is deleted and null returned; on success the caller gets
// the view.
ui::Dialog* NewMagzView(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new MAGZViewController(static_cast<MAGZCtrlr*>(ctrlr), panelWindow);
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

// ---- start

bool MAGZViewController::OnInitDialog() {
  // The base's start runs first, and its result is returned even when the panel's own setup below
  // throws.
  const bool result = BarcodeViewController::OnInitDialog();
  try {
    FillLists();
    for (int id : kSpins) {
      ui::WindowRef spin = Item(id);
      // The whole int32 range, so the up-down itself never stops a value; limits are applied by
      // the handlers that read the edits.
      ui::SetSpinRange(spin, INT32_MIN, INT32_MAX);
      // A single acceleration entry of 1 from the start: held down, the up-down keeps stepping by
      // 1.
      ui::SetSpinAccel(spin, {{0, 1}});
    }
    ui::WindowRef janFonts = Control(ViewRole::kFont);
    ui::WindowRef labelFonts = Item(kLabelFont);
    // Both font combos get the same texts in the same order, so a font index names the same font
    // in either; the label combo also takes the JAN combo's dropped width.
    fontMenuTexts = BuildFontMenu(janFonts);
    ui::SetDroppedWidth(labelFonts, ui::GetDroppedWidth(janFonts));
    for (const std::u16string& text : fontMenuTexts) {
      ui::AddItem(janFonts, text);
      ui::AddItem(labelFonts, text);
    }
    // The first and last compact controls are where the base class wraps Tab around.
    firstCompactControl = Item(kData);
    lastCompactControl = Item(kHeight);
    // The digits set is selected and the handler called directly, so the two control sets are
    // shown and hidden to match the selection.
    ui::SetCurSel(Item(kTextSet), 0);
    OnTextSetChosen();
    // Without a params block the controls keep their empty start.
    if (ctrlr && ctrlr->params) RefreshFromParams();
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
  return result;
}

void MAGZViewController::FillLists() {
  Fill(Control(ViewRole::kSizeBasis), kSizeBasisItems);
  Fill(Item(kTextSet), kTextSetItems);
  Fill(Control(ViewRole::kTextPlacement), kAlignItems);
  Fill(Item(kLabelAlign), kAlignItems);
  Fill(Control(ViewRole::kColorTarget), kColorTargetItems);
}

// ---- refresh

void MAGZViewController::RefreshFromParams() {
  // The base refreshes the shared controls first, then this panel's own follow.
  BarcodeViewController::RefreshFromParams();
  MagzParams& p = Block();
  // A style that names no font was never measured (the factory preset files are written where no
  // font can be measured): once its font is found, its record takes the standard position.
  const bool janUnmeasured = p.janTextStyle.fontName[0] == 0;
  const bool labelUnmeasured = p.labelTextStyle.fontName[0] == 0;
  // Resolving may fill fontName; the flags were taken before it, so only a style that had no name
  // and gained one here gets its standard offsets.
  ResolveTextFont(p.janTextStyle, 0);
  ResolveLabelFont(p.labelTextStyle, 0);
  if (janUnmeasured && p.janTextStyle.fontName[0] != 0) SetMagzStandardDigitsOffsets(p);
  if (labelUnmeasured && p.labelTextStyle.fontName[0] != 0) SetMagzStandardLabelOffsets(p);
  ShowCode();
  SetChecked(Item(kLabelOn), p.labelOn != 0);
  SetChecked(Control(ViewRole::kOutlineText), p.outlineText != 0);
  SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
  SetChecked(Control(ViewRole::kRoundBarEnds), p.roundBarEnds != 0);
  SetChecked(Item(kTwoLines), p.janTextTwoLines != 0);
  // Runs after the two-line box is set, so the leading edit's enabled state matches the stored
  // switch.
  EnableLeading();
  // Scale is stored as a fraction and shown as percent: 0.8 shows as 80.
  SetWindowReal(p.scale * 100, Control(ViewRole::kScale));
  // ShowMeasurements also clamps the label font size to the scaled limits and stores it back.
  ShowMeasurements();
  SetWindowReal(p.barWidthCorrection, Control(ViewRole::kBarWidthReduction));
  // Leading is stored as a fraction of the font size: 1.2 shows as 120, and OnLeadingEdited
  // divides by 100 when storing.
  SetWindowReal(p.janTextLeading * 100, Item(kLeading));
  SetWindowReal(p.janTextTracking, Control(ViewRole::kTracking));
  SetWindowReal(p.janTextHorizontalScale, Control(ViewRole::kHorizontalScale));
  SetWindowReal(p.labelTextTracking, Item(kLabelTracking));
  SetWindowReal(p.labelTextHorizontalScale, Item(kLabelHorizontalScale));
  ui::SetCurSel(Control(ViewRole::kTextPlacement), p.janTextAlign);
  ui::SetCurSel(Control(ViewRole::kSizeBasis), p.sizeBasis);
  // Selects by the display name and flag that ResolveTextFont filled above.
  SelectFontInCombo(p.janTextStyle.displayName, p.janTextStyle.fontInfoFlag, Control(ViewRole::kFont));
  SelectFontInCombo(p.labelTextStyle.displayName, p.labelTextStyle.fontInfoFlag, Item(kLabelFont));
  ui::SetCurSel(Item(kLabelAlign), p.labelTextAlign);
}

void MAGZViewController::ShowCode() {
  MagzCodeDisplay shown;
  // A nonzero result marks code that cannot be drawn; the texts are shown regardless and only the
  // Create button follows it.
  const bool valid = Magz().GetCodeFields(shown) == 0;
  ShowCodeTexts(shown.data, shown.addOn, shown.checkDigit, shown.fields);
  SetWindowTextUtf8(Item(kLabelPrefix), shown.labelPrefix);
  SetWindowTextUtf8(Item(kCodeSeparator), shown.codeSeparator);
  SetWindowTextUtf8(Item(kSuffixSeparator), shown.suffixSeparator);
  SetWindowTextUtf8(Item(kLabelSuffix), shown.labelSuffix);
  EnableCreateButton(valid);
}

void MAGZViewController::ShowCodeTexts(const std::string& data, const std::string& addOn, const char* checkDigit,
                                       const std::array<std::string, 7>& fields) {
  // The check digit is always written, even when the other texts stay as typed.
  SetWindowTextUtf8(Item(kCheckDigit), checkDigit);
  // Texts refused for their length stay as typed.
  if (DataTooLong()) return;
  SetWindowTextUtf8(Item(kData), data);
  SetWindowTextUtf8(Item(kAddOn), addOn);
  for (std::size_t i = 0; i < kFields.size(); ++i) SetWindowTextUtf8(Item(kFields[i]), fields[i]);
  // The label row's read-only code copy is the third field (index 2); its issue copy is the field
  // at kMagzIssueField.
  SetWindowTextUtf8(Item(kLabelCode), fields[2]);
  SetWindowTextUtf8(Item(kLabelIssue), fields[kMagzIssueField]);
}

// ---- routing

void MAGZViewController::OnCommand(int id, ui::Notification code) {
  // The own handlers run first, so the block is updated before the base's shared handlers see the
  // same notification.
  try {
    HandleOwnCommand(id, code);
  } catch (...) {  // a host error or exhausted memory: the error alert
    // An exception from the own handlers still lets the base handle the notification below.
    ShowCaughtErrorAlert();
  }
  // The shared handlers, and the Tab wrapping at the first and last compact controls.
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t MAGZViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // For the panel's own up-downs wParam is compared with the up-down id and lParam is taken as the
  // signed step.
  if (message == ui::kMsgSpinDelta) {
    for (const SpinEdit& s : kOwnSpins) {
      if (static_cast<std::uintptr_t>(s.spin) != wParam) continue;
      StepEdit(Item(s.edit), static_cast<double>(lParam));
      // Going through OnCommand rather than the handler gives a stepped value the same routing,
      // error alert and base handling as a typed one.
      OnCommand(s.edit, ui::Notification::kKillFocus);
      // Returns 0 without passing the message on, so the base never sees these up-downs.
      return 0;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

bool MAGZViewController::HandleOwnCommand(int id, ui::Notification code) {
  // Without a params block none of the handlers run and the base gets every notification.
  if (!ctrlr || !ctrlr->params) return false;
  if (code == ui::Notification::kKillFocus) {
    // The comma operator runs the handler and then yields true.
    if (id == kData || id == kAddOn) return OnCodeEdited(), true;
    for (int field : kFields)
      if (id == field) return OnFieldEdited(), true;
    if (id == kLabelPrefix || id == kCodeSeparator || id == kSuffixSeparator || id == kLabelSuffix)
      return OnLabelTextEdited(), true;
    if (id == kHeight) return OnHeightEdited(), true;
    if (id == kLeading) return OnLeadingEdited(), true;
    if (id == kJanOffsetX || id == kJanOffsetY || id == kLabelOffsetX || id == kLabelOffsetY)
      return OnOffsetEdited(id), true;
    if (id == kLabelSize) return OnLabelSizeEdited(), true;
    if (id == kLabelTracking) return OnLabelTrackingEdited(), true;
    if (id == kLabelHorizontalScale) return OnLabelHorizontalScaleEdited(), true;
    return false;
  }
  if (code == ui::Notification::kSelChange) {
    if (id == kTextSet) return OnTextSetChosen(), true;
    if (id == kLabelFont) return OnLabelFontChosen(), true;
    if (id == kLabelAlign) {
      // The combo index is stored directly as the alignment; 0 to 2 follow kAlignItems.
      Block().labelTextAlign = static_cast<std::int16_t>(ui::GetCurSel(Item(kLabelAlign)));
      RegenerateIfLive();
      return true;
    }
    return false;
  }
  if (code != ui::Notification::kClicked) return false;
  switch (id) {
    case kLabelOn:
      Block().labelOn = ui::GetCheck(Item(kLabelOn)) == ui::Check::kChecked ? 1 : 0;
      RegenerateIfLive();
      return true;
    case kTwoLines: OnTwoLinesClicked(); return true;
    case kJanStandardPosition: OnJanStandardPosition(); return true;
    case kLabelStandardPosition: OnLabelStandardPosition(); return true;
    case kLabelStandardSize: {
      MagzParams& p = Block();
      // The standard size is stored unscaled and shown multiplied by the scale: a size of 10 at
      // scale 0.8 shows as 8.
      p.labelTextStyle.fontSize = StandardTextSize(0, kMagzStandardCapHeightPt);
      SetWindowReal(p.labelTextStyle.fontSize * p.scale, Item(kLabelSize));
      RegenerateIfLive();
      return true;
    }
    default: return false;
  }
}

// ---- the code

void MAGZViewController::OnCodeEdited() {
  // Both whole: a code or add-on longer than the record holds is refused whole, never cut; the
  // fields stay as typed and the record holds no code meanwhile.
  std::string data = TakeDataField(kData, kMagzPascalBytes, "JANコード", true);
  std::string addOn = TakeTextField(kAddOn, kMagzPascalBytes, "アドオンコード", true);
  // When either text was refused, both become empty so SetCode clears the record's code, while
  // ShowCodeTexts returns early and leaves the edits as typed.
  if (DataTooLong()) data = addOn = "";
  // Shown as "?" unless SetCode writes a check digit.
  char check[2] = {'?', '\0'};
  MagzCodeFieldTexts fields;
  // SetCode returns 0 when the data can be drawn and fills check and fields for display.
  const bool valid = Magz().SetCode(data, addOn, check, fields) == 0;
  ShowChangedCode(data, addOn, check, fields, valid);
}

void MAGZViewController::OnFieldEdited() {
  // Each field whole: one longer than the record's field (7 bytes) refuses them all whole, never
  // cut; the fields stay as typed and the record holds no code meanwhile.
  MagzCodeFieldTexts fields;
  // Each field takes up to kMagzCodeFieldBytes - 1 bytes, one left for the terminator; the first
  // field goes through the data reader, the rest through the text reader.
  for (std::size_t i = 0; i < kFields.size(); ++i)
    fields[i] = i == 0 ? TakeDataField(kFields[i], kMagzCodeFieldBytes - 1, kMagzFieldNames[i], true)
                       : TakeTextField(kFields[i], kMagzCodeFieldBytes - 1, kMagzFieldNames[i], true);
  // One refused field empties all seven, so SetCodeFields clears the record's code.
  if (DataTooLong()) fields = {};
  std::string data, addOn;
  char check[2] = {'?', '\0'};
  // SetCodeFields derives the whole code, the add-on and the check digit from the fields into the
  // empty strings.
  const bool valid = Magz().SetCodeFields(data, addOn, check, fields) == 0;
  ShowChangedCode(data, addOn, check, fields, valid);
}

void MAGZViewController::ShowChangedCode(const std::string& data, const std::string& addOn, const char* checkDigit,
                                         const std::array<std::string, 7>& fields, bool valid) {
  ShowCodeTexts(data, addOn, checkDigit, fields);
  ShowSymbolSize();
  EnableCreateButton(valid);
  // Only drawable code regenerates; an invalid edit leaves the drawn art as it was.
  if (valid) RegenerateIfLive();
}

void MAGZViewController::OnLabelTextEdited() {
  MagzParams& p = Block();
  // Each whole, or refused and told with the held text shown again: never cut to its field.
  const auto take = [&](int id, auto& field, const char* name) {
    // The limit is the field's size minus one for its terminator; a refused text yields nothing
    // and the field keeps its value.
    if (const auto typed = TakeLabelText(id, sizeof field - 1, name, MagzFieldText(field))) SetMagzTextField(field, *typed);
  };
  take(kLabelPrefix, p.labelPrefix, "前につける文字");
  take(kCodeSeparator, p.codeSeparator, "区切り");
  take(kSuffixSeparator, p.suffixSeparator, "後ろの区切り");
  take(kLabelSuffix, p.labelSuffix, "後ろの文字");
  // One regeneration after all four texts rather than one per text.
  RegenerateIfLive();
}

void MAGZViewController::OnHeightEdited() {
  ui::WindowRef edit = Item(kHeight);
  double value = ReadEditNumber(edit, FieldUnit::kMillimetres);
  // SetSize may change value; the edit then shows the value the controller kept.
  const std::int32_t sized = ctrlr->SetSize(&value);
  SetWindowReal(value, edit);
  const MagzParams& p = Block();
  // The bar height edit is shown again at the scale, as SetSize may have changed the stored bar
  // height.
  SetWindowReal(p.barHeight * p.scale, Control(ViewRole::kBarHeight));
  // A refused size still shows the kept values but does not regenerate.
  if (!SizeRefused(sized)) RegenerateIfLive();
}

bool MAGZViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const MagzParams*>(ctrlr->params);
  // The correction, the module width at the drawn scale, the proof range and this code's narrowest
  // element.
  out = {p.barWidthCorrection, kEanModuleMm * p.scale, kBarWidthProofRange, EanNarrowestOf(p)};
  // Always true: every magazine block carries a correction to show.
  return true;
}

std::string MAGZViewController::SizeNote() const {
  return EanScaleNote(static_cast<const MagzParams*>(ctrlr->params)->scale);
}
