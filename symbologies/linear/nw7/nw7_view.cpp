/*
 * Drives the NW-7 panel: it binds the shared view roles to this template's control ids, fills its
 * lists and moves values between the controls and the Nw7Params block the controller holds.
 * OnCommand first runs the panel's own handlers under a catch that shows the error alert, then
 * always passes the command to the base class. Edits take effect on kill-focus. Data and options
 * go through OnCodeDataChanged, which writes the block, reruns the data check and enables Create.
 * Size and element widths go through the controller's setters, whose value is written back to the
 * edit. A live symbol is regenerated only for valid data or an accepted size.
 */
#include "symbologies/linear/nw7/nw7_view.h"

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
#include "symbologies/linear/nw7/nw7.h"
#include "symbologies/linear/nw7/nw7_art.h"
#include "symbologies/linear/nw7/nw7_ctrlr.h"
#include "symbologies/linear/nw7/nw7_params.h"

namespace {

using namespace nw7_ids;

constexpr int kNw7Template = 129;

// The shared roles at this panel's ids.
constexpr ViewBinding kNw7Bindings[] = {
    {ViewRole::kOutlineText, 1317, 0},
    {ViewRole::kRoundBarEnds, 24013, 0},
    {ViewRole::kScale, kScale, kScaleSpin},
    {ViewRole::kSizeBasis, 1322, 0},
    {ViewRole::kSymbolWidth, 1323, 0},
    {ViewRole::kSymbolHeight, kSize, 0},  // typed through the panel's own handler
    {ViewRole::kLive, kLive, 0},
    {ViewRole::kCreate, kCreate, 0},
    {ViewRole::kBarHeight, 1338, 1339},
    {ViewRole::kLeftMargin, 1344, 1345},
    {ViewRole::kRightMargin, 1346, 1347},
    {ViewRole::kTopMargin, 1349, 1350},
    {ViewRole::kBottomMargin, 1351, 1352},
    {ViewRole::kBearerKind, 1353, 0},
    {ViewRole::kBearerWidth, 1354, 1355},
    {ViewRole::kBarWidthReduction, 1357, 1358},
    {ViewRole::kBarWidthReductionLabel, 1356, 0},
    {ViewRole::kFont, 1362, 0},
    {ViewRole::kFontSize, 1365, 1366},
    {ViewRole::kStandardTextSize, 1364, 0},
    {ViewRole::kTextPlacement, 1368, 0},
    {ViewRole::kTextOffset, 1370, 1371},
    {ViewRole::kTracking, 1373, 1374},
    {ViewRole::kHorizontalScale, 1376, 1377},
};

// Every up-down of the panel: whole signed range, one step of 1 at once.
constexpr int kSpins[] = {1321, kSizeSpin, kNarrowSpin, kRatioSpin, 1339, kGapSpin, 1345, 1347, 1350,
                          1352, 1355, 1358, 1366, 1371, 1374, 1377};

// The panel's own up-downs, the edits they step and the step per unit of delta.
struct SpinEdit {
  int spin;
  int edit;
  double step;
};
// Example: a delta of +3 on kNarrowSpin steps the kNarrow edit by 0.03.
constexpr SpinEdit kOwnSpins[] = {
    {kSizeSpin, kSize, 1}, {kNarrowSpin, kNarrow, 0.01}, {kRatioSpin, kRatio, 0.01}, {kGapSpin, kGap, 0.01}};

// Index = startChar / stopChar; 0: the user types the character in the data.
constexpr const char16_t* kStartStopItems[] = {u"データに含む", u"A", u"B", u"C", u"D", u"a", u"b", u"c", u"d"};
// Index 0-8 matches the stored startChar and stopChar, 0 meaning the data carry the character.
static_assert(std::size(kStartStopItems) == 9);
// Index = checkKind.
constexpr const char16_t* kCheckKindItems[] = {
    u"モジュラス10/ウェイト2,1(分割)", u"モジュラス10/ウェイト2,1(一括)", u"モジュラス10/ウェイト3,1",
    u"モジュラス11/ウェイト2~7",       u"モジュラス11/ウェイト1,2,3...",  u"加重モジュラス11",
    u"モジュラス16",                   u"7DR",                            u"7DSR",
    u"9DR",                            u"9DSR"};
// Same order and captions as Nw7CheckKinds, so the list index is the stored checkKind 0-10.
static_assert(std::size(kCheckKindItems) == 11);

// A list's selection as a stored choice; nothing selected gives 0.
std::int16_t Selection(ui::WindowRef list) { return static_cast<std::int16_t>(std::max(ui::GetCurSel(list), 0)); }

}  // namespace

// Binding in the constructor lets Control(role) resolve to this panel's ids before OnInitDialog
// uses it.
NW7ViewController::NW7ViewController(NW7Ctrlr* c, ui::WindowRef parent) : BarcodeViewController(kNw7Template, parent, c) {
  BindControls(kNw7Bindings);
}

// Relies on the controller passed to the constructor being an NW7Ctrlr.
NW7Ctrlr& NW7ViewController::Nw7() const { return static_cast<NW7Ctrlr&>(*ctrlr); }
Nw7Params& NW7ViewController::Block() const { return Nw7().Block(); }

// When Create fails, the view is deleted and null returned; otherwise the caller receives the new
// view.
ui::Dialog* NewNw7View(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new NW7ViewController(static_cast<NW7Ctrlr*>(ctrlr), panelWindow);
  if (view->Create()) return view;
  delete view;
  return nullptr;
}

// ---- start

bool NW7ViewController::OnInitDialog() {
  // The base's result is returned even when the panel's own setup throws; the alert is then shown
  // and the rest of the setup is skipped.
  const bool result = BarcodeViewController::OnInitDialog();
  try {
    FillLists();
    for (int id : kSpins) {
      ui::WindowRef spin = Item(id);
      // With the whole signed range the up-down itself never stops at a limit; each delta is
      // scaled in OnMessage.
      ui::SetSpinRange(spin, INT32_MIN, INT32_MAX);
      ui::SetSpinAccel(spin, {{0, 1}});
    }
    ui::WindowRef fonts = Control(ViewRole::kFont);
    // Items are added in the order of fontMenuTexts, so a list index matches an entry of that
    // vector.
    fontMenuTexts = BuildFontMenu(fonts);
    for (const std::u16string& text : fontMenuTexts) ui::AddItem(fonts, text);
    // The data edit and the size edit are the ends at which the base's OnCommand wraps Tab.
    firstCompactControl = Item(kData);
    lastCompactControl = Item(kSize);
    // Values are shown only once the controller has a params block.
    if (ctrlr && ctrlr->params) RefreshFromParams();
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
  return result;
}

void NW7ViewController::FillLists() {
  FillList(Item(kStartChar), kStartStopItems);
  FillList(Item(kStopChar), kStartStopItems);
  FillList(Item(kCheckKind), kCheckKindItems);
  FillList(Control(ViewRole::kSizeBasis), kSizeBasisItems);
  FillList(Control(ViewRole::kBearerKind), kBearerKindItems);
  FillList(Control(ViewRole::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
}

// ---- refresh

void NW7ViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  Nw7Params& p = Block();
  ResolveTextFont(p.textStyle, 0);
  ShowCodeData();
  // The scale is shown as a percentage: 1.0 shows as 100.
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

void NW7ViewController::ShowMeasurements() {
  ShowSymbolSize();
  Nw7Params& p = Block();
  const std::pair<double, ui::WindowRef> lengths[] = {
      {p.barHeight, Control(ViewRole::kBarHeight)},     {p.narrowWidth, Item(kNarrow)},
      {p.charGap, Item(kGap)},                          {p.leftMargin, Control(ViewRole::kLeftMargin)},
      {p.rightMargin, Control(ViewRole::kRightMargin)}, {p.topMargin, Control(ViewRole::kTopMargin)},
      {p.bottomMargin, Control(ViewRole::kBottomMargin)}, {p.bearerWidth, Control(ViewRole::kBearerWidth)},
      {p.textOffset, Control(ViewRole::kTextOffset)}};
  // Lengths are stored unscaled and shown at scale. For example, narrowWidth 0.3 at scale 1.5
  // shows 0.45.
  for (const auto& [length, edit] : lengths) SetWindowReal(length * p.scale, edit);
  double fontSize = p.textStyle.fontSize * p.scale;
  // The scaled size goes to the controller by pointer, and what it leaves there is shown.
  Nw7().SetFontSize(&fontSize);
  SetWindowReal(fontSize, Control(ViewRole::kFontSize));
}

bool NW7ViewController::ShowCheckedTexts() {
  const Nw7Params& p = Block();
  // Zero-filled, so it reads as empty text unless CheckNw7Data fills it.
  char check[16] = {};
  const bool valid = CheckNw7Data(p, check) != 0;
  // When the typed data were refused as too long, the edits keep the user's text rather than the
  // block's.
  if (!DataTooLong()) {
    SetWindowTextUtf8(Item(kData), p.dataText());
    SetWindowTextUtf8(Item(kExcluded), p.excludedText());
  }
  SetWindowTextUtf8(Item(kCheckChar), check);
  // The note about spaces appears only while the excluded characters contain a space.
  ui::Show(Item(kSpaceNote), p.excludedText().find(' ') != std::string_view::npos);
  return valid;
}

void NW7ViewController::EnableKindControls() {
  // The kind list matters only for options 1 and 2.
  const bool withCheck = Block().checkOption != 0;
  ui::Enable(Item(kCheckKindLabel), withCheck);
  ui::Enable(Item(kCheckKind), withCheck);
}

void NW7ViewController::ShowCodeData() {
  const bool valid = ShowCheckedTexts();
  const Nw7Params& p = Block();
  ui::SetCurSel(Item(kStartChar), p.startChar);
  ui::SetCurSel(Item(kStopChar), p.stopChar);
  // The radio ids are consecutive: option 0 checks kCheckNone (1313), 1 checks kCheckCorrect, 2
  // checks kCheckAppend.
  for (int id : {kCheckNone, kCheckCorrect, kCheckAppend}) SetChecked(Item(id), id - kCheckNone == p.checkOption);
  ui::SetCurSel(Item(kCheckKind), p.checkKind);
  EnableKindControls();
  EnableCreateButton(valid);
}

// ---- routing

void NW7ViewController::OnCommand(int id, ui::Notification code) {
  try {
    HandleOwnCommand(id, code);
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
  // The shared handlers, and the Tab wrapping at the first and last compact controls.
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t NW7ViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Spins of kOwnSpins are handled here; other spins and messages go to the base. Example: lParam
  // -2 on kGapSpin lowers the gap edit by 0.02, and the kill-focus path then applies it as if the
  // user had left the edit.
  if (message == ui::kMsgSpinDelta) {
    const auto own = std::find_if(std::begin(kOwnSpins), std::end(kOwnSpins),
                                  [&](const SpinEdit& s) { return static_cast<std::uintptr_t>(s.spin) == wParam; });
    if (own != std::end(kOwnSpins)) {
      StepEdit(Item(own->edit), static_cast<double>(lParam) * own->step);
      OnCommand(own->edit, ui::Notification::kKillFocus);
      return 0;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

bool NW7ViewController::HandleOwnCommand(int id, ui::Notification code) {
  // No command is handled until the controller has a params block; the base still gets every
  // command.
  if (!ctrlr || !ctrlr->params) return false;
  switch (code) {
    case ui::Notification::kKillFocus:
      if (id == kData || id == kExcluded) return OnCodeDataChanged(), true;
      if (id == kSize) return OnSizeEdited(), true;
      if (id == kNarrow || id == kRatio || id == kGap) return OnElementEdited(id), true;
      return false;
    case ui::Notification::kSelChange:
      if (id == kStartChar || id == kStopChar || id == kCheckKind) return OnCodeDataChanged(), true;
      return false;
    case ui::Notification::kClicked:
      if (id == kCheckNone || id == kCheckCorrect || id == kCheckAppend) return OnCodeDataChanged(), true;
      if (id == kTextShown || id == kShowStartStop) {
        // Refers to the block field itself, so the checkbox state is stored before regeneration.
        std::int32_t& flag = id == kTextShown ? Block().textShown : Block().showStartStop;
        flag = IsChecked(Item(id)) ? 1 : 0;
        RegenerateIfLive();
        return true;
      }
      return false;
    default: return false;
  }
}

// ---- the data and its options

void NW7ViewController::OnCodeDataChanged() {
  Nw7Params& p = Block();
  // The record holds 255 bytes: longer data are refused whole, never cut.
  std::string typed = TakeDataField(kData, sizeof p.data - 1);
  // The excluded characters are refused whole too (31 bytes), never cut to the record's field.
  const std::string excluded = TakeTextField(kExcluded, sizeof p.excludedChars - 1, kExcludedFieldName);
  // Refused text empties the stored data instead of keeping a prefix.
  if (DataTooLong()) typed.clear();
  p.data[0] = static_cast<std::uint8_t>(typed.size());
  std::copy(typed.begin(), typed.end(), p.data + 1);
  // Zeroed first so a shorter text leaves no tail of the earlier one; TakeTextField has already
  // limited the length to fit before the terminator.
  std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
  std::copy(excluded.begin(), excluded.end(), p.excludedChars);
  p.startChar = Selection(Item(kStartChar));
  p.stopChar = Selection(Item(kStopChar));
  // If no radio is checked, checkOption keeps its previous value.
  for (int id : {kCheckNone, kCheckCorrect, kCheckAppend})
    if (IsChecked(Item(id))) p.checkOption = static_cast<std::int16_t>(id - kCheckNone);
  // Selection turns "nothing selected" into 0.
  p.checkKind = Selection(Item(kCheckKind));
  EnableKindControls();
  const bool valid = ShowCheckedTexts();
  ShowSymbolSize();
  EnableCreateButton(valid);
  // Invalid data update the texts and size but leave the live symbol as it was.
  if (valid) RegenerateIfLive();
}

void NW7ViewController::OnSizeEdited() {
  ui::WindowRef edit = Item(kSize);
  double value = ReadEditNumber(edit, FieldUnit::kMillimetres);
  // SetSize receives the typed millimetres by pointer; what it leaves there is written back, and
  // bar height and text offset are shown again from the block.
  const std::int32_t sized = ctrlr->SetSize(&value);
  SetWindowReal(value, edit);
  const Nw7Params& p = Block();
  SetWindowReal(p.barHeight * p.scale, Control(ViewRole::kBarHeight));
  SetWindowReal(p.textOffset * p.scale, Control(ViewRole::kTextOffset));
  // A refused size does not regenerate the live symbol.
  if (!SizeRefused(sized)) RegenerateIfLive();
}

void NW7ViewController::OnElementEdited(int id) {
  ui::WindowRef edit = Item(id);
  // The ratio is a plain number; narrow width and gap are read in millimetres.
  double value = ReadEditNumber(edit, id == kRatio ? FieldUnit::kPlain : FieldUnit::kMillimetres);
  NW7Ctrlr& c = Nw7();
  if (id == kNarrow) {
    c.SetNarrowWidth(&value);
    // The gap edit is shown again from the block after the narrow width is set.
    SetWindowReal(Block().charGap * Block().scale, Item(kGap));
  } else if (id == kRatio) {
    c.SetWideRatio(&value);
  } else {
    c.SetCharGap(&value);
  }
  // The setters take the value by pointer, so the edit shows the value as accepted.
  SetWindowReal(value, edit);
  ShowSymbolSize();
  // A narrow bar the bar-width correction leaves no width is refused by the data check.
  CheckDataAgain();
  RegenerateIfLive();
}

bool NW7ViewController::CorrectionProofOf(CorrectionProof& out) const {
  // Reads the block through the base's params pointer, which for this panel holds Nw7Params.
  const auto& p = *static_cast<const Nw7Params*>(ctrlr->params);
  // The narrow width is given at the drawn scale: 0.25 at scale 2 gives 0.5.
  out = {p.barWidthCorrection, p.narrowWidth * p.scale, kBarWidthProofRange, Nw7Narrowest(p)};
  return true;
}
