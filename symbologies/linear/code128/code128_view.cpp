/*
 * Drives the CODE128 and GS1-128 settings panel: it binds the shared controls to roles, fills the
 * lists, shows one panel kind's controls and hides the other's, and mirrors the controller's block
 * into the fields. Edits flow back through OnCommand and OnMessage. A field that loses focus, or a
 * spin step, passes its value to a controller setter by pointer, shows the value that comes back
 * and regenerates the live symbol. The data field, the excluded field and the code-set radios all
 * go through OnDataChanged, and dataTooLong_ and gs1Fault_ carry the data check's outcome between
 * calls.
 */
#include "symbologies/linear/code128/code128_view.h"

#include <array>
#include <string>

#include "barcode/panel/data_fault.h"
#include "barcode/panel/panel_lists.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/ui/panels.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/linear/code128/code128_params_ops.h"

namespace ids = code128_ids;

namespace {

// Roles the shared base controller handles by control id; a spin id of 0 means the role has no
// up-down.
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
    {ViewRole::kBarWidthReductionLabel, 1501, 0},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTextPlacement, ids::kTextPlacement, 0},
    {ViewRole::kTextOffset, ids::kTextOffset, ids::kTextOffsetSpin},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
};

// Up-downs that step over the whole 32-bit range (the setters clamp).
constexpr int kUnboundedSpins[] = {
    ids::kScaleSpin,        ids::kSizeSpin,         ids::kModuleWidthSpin,  ids::kLineSpacingSpin,
    ids::kBarHeightSpin,    ids::kLeftMarginSpin,   ids::kRightMarginSpin,  ids::kTopMarginSpin,
    ids::kBottomMarginSpin, ids::kBearerWidthSpin,  ids::kBarWidthReductionSpin, ids::kFontSizeSpin,
    ids::kTextOffsetSpin,   ids::kTrackingSpin,     ids::kHorizontalScaleSpin,
};

// Item 0 is the list's caption; the others insert their mnemonic.
constexpr const char16_t* kFunctionCodeItems[] = {u"入力用機能コード", u"<CODE A>", u"<CODE B>", u"<CODE C>", u"<SHIFT>",
                                                  u"<FNC 1>",        u"<FNC 2>",  u"<FNC 3>",  u"<FNC 4>"};

// UpdatePaymentControls shows this text while utility payment is on and the GS1 hint otherwise,
// unless a pending GS1 fault takes the hint field.
constexpr const char16_t* kPaymentHint =
    u"「標準料金代理収納」オプション時には数字以外の記号は目視用の区切りとし、符号化はされません。データ末尾の専用チェックデジットは省略すれば自動付加され、入力すれば確認されます（誤っていれば受け付けず、訂正はしません）。";
constexpr const char16_t* kGs1Hint =
    u"データの途中に可変長扱いのアプリケーション識別子 AI を含む場合には AI 部を ( ) で囲むか、AI とデータ領域との間にスペースを入れてください。それらのキャラクタは符号化されません。";

// The controls only one of the two panels shows.
constexpr int kCode128Only[] = {ids::kCodeSetLabel, 23998, 23999, 24000, 24001, 24002, ids::kFunctionCodes,
                                ids::kControlCodes};
// ShowPanelKind shows this list and hides kCode128Only on a GS1 panel, and does the reverse
// otherwise.
constexpr int kGs1Only[] = {ids::kHint, ids::kPayment, ids::kLineSpacingLabel, ids::kLineSpacing, ids::kLineSpacingSpin};

}  // namespace

CODE128ViewController::CODE128ViewController(CODE128Ctrlr* c, ui::WindowRef parent)
    : BarcodeViewController(ids::kTemplate, parent, c) {
  BindControls(kBindings);
}

// A zero or negative scale counts as 1, so shown lengths never collapse to 0 or change sign.
double CODE128ViewController::Scale() const {
  const double s = Ctrlr().Block().scale;
  return s > 0 ? s : 1.0;
}

void CODE128ViewController::ShowReal(int id, double value) {
  if (ui::WindowRef w = Item(id)) SetWindowReal(value, w);
}

// ---- start

bool CODE128ViewController::OnInitDialog() {
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  SetUnboundedSpins(*this, kUnboundedSpins);
  fontMenuTexts = FillFontList(Item(ids::kFont));
  ShowPanelKind();
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kSize);
  // Without a block the fields keep their dialog defaults until a later refresh.
  if (Ctrlr().HasBlock()) RefreshFromParams();
  return result;
}

void CODE128ViewController::ShowPanelKind() {
  for (const int id : kCode128Only) ui::Show(Item(id), !Gs1());
  for (const int id : kGs1Only) ui::Show(Item(id), Gs1());
}

void CODE128ViewController::FillLists() {
  FillList(Item(ids::kSizeBasis), kSizeBasisItems);
  FillList(Item(ids::kBearerKind), kBearerKindItems);
  FillList(Item(ids::kTextPlacement), kTextPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kBarsAndTextColorItems);
  FillList(Item(ids::kFunctionCodes), kFunctionCodeItems);
  FillList(Item(ids::kControlCodes), kControlCodeItems);
  // Both lists rest on their caption (item 0), so choosing any mnemonic is a selection change.
  ui::SetCurSel(Item(ids::kFunctionCodes), 0);
  ui::SetCurSel(Item(ids::kControlCodes), 0);
}

// ---- showing the block

void CODE128ViewController::ShowCheckAndExcluded(const Code128PanelData& d) {
  SetWindowTextUtf8(Item(ids::kCheckValue), d.check);
  // While DataTooLong() holds, the excluded field keeps what the user typed.
  if (!DataTooLong()) SetWindowTextUtf8(Item(ids::kExcluded), d.excluded);
  // The note appears whenever the excluded set contains a space; for example, an excluded set of "
  // -" shows it.
  ui::Show(Item(ids::kSpaceNote), d.excluded.find(' ') != std::string::npos);
  gs1Fault_ = d.gs1Fault;
  if (Gs1()) UpdatePaymentControls();
}

void CODE128ViewController::ShowPanelData() {
  Code128PanelData d;
  // GetPanelData returns 0 only for data that pass the check, and that result alone enables the
  // create button.
  const bool valid = Ctrlr().GetPanelData(d) == 0;
  // After a length refusal the field keeps the typed text instead of the block's data; the refusal
  // is noted again if the base no longer reports it.
  if (!dataTooLong_) SetWindowTextUtf8(Item(ids::kData), d.data);
  else if (!DataTooLong()) NoteCode128DataTooLong();
  ShowCheckAndExcluded(d);
  if (!Gs1())
    for (int id = ids::kCodeSetBest; id <= ids::kCodeSetEdited; ++id) SetChecked(Item(id), id - ids::kCodeSetBest == d.mode);
  EnableCreateButton(valid);
}

void CODE128ViewController::ShowMeasurements() {
  ShowSymbolSize();
  if (!Ctrlr().HasBlock()) return;
  const Code128Params& p = Ctrlr().Block();
  // Lengths in the block are unscaled, and each field shows them times the scale: a 10 mm bar
  // height at scale 1.5 shows 15.
  const double s = Scale();
  ShowReal(ids::kModuleWidth, p.moduleWidth * s);
  ShowReal(ids::kBarHeight, p.barHeight * s);
  ShowReal(ids::kLeftMargin, p.leftMargin * s);
  ShowReal(ids::kRightMargin, p.rightMargin * s);
  ShowReal(ids::kTopMargin, p.topMargin * s);
  ShowReal(ids::kBottomMargin, p.bottomMargin * s);
  ShowReal(ids::kBearerWidth, p.bearerWidth * s);
  double fontSize = p.textStyle.fontSize * s;
  // The scaled font size goes to SetFontSize by pointer, and the field shows whatever value comes
  // back.
  Ctrlr().SetFontSize(&fontSize);
  ShowReal(ids::kFontSize, fontSize);
  ShowReal(ids::kTextOffset, p.textOffset * s);
}

void CODE128ViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!Ctrlr().HasBlock()) return;
  Code128Params& p = Ctrlr().Block();
  // Forces the block to fit the panel kind before anything is shown: a GS1 panel gets gs1 = 1 and
  // mode 0, and a CODE128 panel has utility payment cleared.
  if (Gs1()) {
    p.gs1 = 1;
    p.codeSetMode = 0;
  } else {
    p.utilityPayment = 0;
  }
  Ctrlr().ResolveTextStyle();
  dataTooLong_ = false;  // the block's data are shown again
  ShowPanelData();
  SetChecked(Item(ids::kPayment), p.utilityPayment != 0);
  UpdatePaymentControls();
  // Scale and line spacing are kept as fractions and shown as percentages: 0.8 shows 80.
  ShowReal(ids::kScale, p.scale * 100);
  ShowMeasurements();
  ShowReal(ids::kBarWidthReduction, p.barWidthCorrection);
  ShowReal(ids::kTracking, p.tracking);
  ShowReal(ids::kHorizontalScale, p.horizontalScale);
  ShowReal(ids::kLineSpacing, p.lineSpacing * 100);
  SetChecked(Item(ids::kTextShown), p.textShown != 0);
  SetChecked(Item(ids::kOutlineText), p.outlineText != 0);
  SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
  SetChecked(Item(ids::kRoundBarEnds), p.roundBarEnds != 0);
  ui::SetCurSel(Item(ids::kSizeBasis), p.sizeBasis);
  ui::SetCurSel(Item(ids::kBearerKind), p.bearerKind);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kTextPlacement), p.textPlacement);
  // The function-code list is enabled only in the edited mode, the last radio.
  if (!Gs1()) ui::Enable(Item(ids::kFunctionCodes), p.codeSetMode == static_cast<std::int16_t>(Code128CodeSetMode::kEdited));
}

void CODE128ViewController::UpdatePaymentControls() {
  const bool payment = Ctrlr().HasBlock() && Ctrlr().Block().utilityPayment != 0;
  if (!gs1Fault_.empty())
    SetWindowTextUtf8(Item(ids::kHint), gs1Fault_);
  else
    ui::SetText(Item(ids::kHint), payment ? kPaymentHint : kGs1Hint);
  // The three line-spacing controls are enabled only while utility payment is on.
  for (const int id : {ids::kLineSpacingLabel, ids::kLineSpacing, ids::kLineSpacingSpin}) ui::Enable(Item(id), payment);
}

// ---- handlers

std::int16_t CODE128ViewController::ChosenMode() const {
  // Returns the offset of the first checked radio, or 0 when none is checked.
  for (int id = ids::kCodeSetBest; id <= ids::kCodeSetEdited; ++id)
    if (IsChecked(Item(id))) return static_cast<std::int16_t>(id - ids::kCodeSetBest);
  return 0;
}

void CODE128ViewController::OnDataChanged() {
  // The whole text the field shows: the record's limit is judged on it, never on a cut of it.
  // The record's limit is judged by the controller's check, on the whole text.
  std::string data = TakeDataField(ids::kData, std::string::npos);
  // The excluded characters are refused whole too (31 bytes), never cut to the record's field: the
  // record then holds no data, and both fields stay as typed.
  const std::string excluded =
      TakeTextField(ids::kExcluded, sizeof(Code128Params::excluded) - 1, kExcludedFieldName);
  // Text refused for length is dropped before it is stored, so the block holds no data while the
  // field keeps the text.
  if (DataTooLong()) data.clear();
  // A GS1 panel always stores mode 0, as RefreshFromParams does.
  const std::int16_t mode = Gs1() ? std::int16_t{0} : ChosenMode();
  if (!Gs1()) ui::Enable(Item(ids::kFunctionCodes), mode == static_cast<std::int16_t>(Code128CodeSetMode::kEdited));
  Code128PanelData d;
  const bool valid = Ctrlr().SetPanelData(data, excluded, mode, d) == 0;
  // Set when either the controller's or the field's length check refuses the text, and cleared
  // only when neither does.
  dataTooLong_ = d.tooLong || DataTooLong();
  RefusedForLength(d.tooLong);
  // Only a GS1 panel writes the controller's data back into the field, and only for valid data;
  // refused data stay as typed.
  if (valid && Gs1()) SetWindowTextUtf8(Item(ids::kData), d.data);
  ShowCheckAndExcluded(d);
  ShowSymbolSize();
  EnableCreateButton(valid);
  // Invalid data never regenerate the live symbol.
  if (valid) RegenerateIfLive();
}

void CODE128ViewController::OnMnemonicChosen(int id) {
  ui::WindowRef list = Item(id);
  ui::WindowRef edit = Item(ids::kData);
  const int item = ui::GetCurSel(list);
  // Resetting to the caption at once lets the same mnemonic be chosen again.
  ui::SetCurSel(list, 0);
  const int items = id == ids::kFunctionCodes ? static_cast<int>(std::size(kFunctionCodeItems))
                                              : static_cast<int>(std::size(kControlCodeItems));
  // The caption, a pick past the table's end, or a missing edit inserts nothing.
  if (item <= 0 || item >= items || !edit) return;
  // Restores the selection saved when the data edit lost focus, since choosing from the list took
  // the focus away.
  ui::SetSelection(edit, selectionStart, selectionEnd);
  if (id == ids::kFunctionCodes) {
    ui::ReplaceSelection(edit, kFunctionCodeItems[item], true);
  } else {
    // Control-code items follow the caption, so list item 1 is mnemonic 0.
    InsertControlMnemonic(item - 1, edit);
  }
  std::int32_t end = 0;
  ui::GetSelection(edit, &selectionStart, &end);
  // The caret moves past the inserted text and becomes the saved selection, so successive picks
  // insert one after another.
  selectionStart = selectionEnd = end;
  ui::SetSelection(edit, end, end);
  ui::SetFocus(edit);
}

void CODE128ViewController::OnPaymentClicked() {
  ui::WindowRef box = Item(ids::kPayment);
  const bool on = IsChecked(box);
  // A declined question puts the box back, so it keeps matching the block's payment flag.
  if (!AskYesNoQuestion(on ? kPaymentOnQuestion : kPaymentOffQuestion)) {
    SetChecked(box, !on);
    return;
  }
  // The initial settings of the form, its sample data among them, settled with the selected symbol's
  // data; applying nothing leaves the form as it was.
  if (!Ctrlr().SwitchToModeInitialSettings([&] { Ctrlr().SetUtilityPayment(on ? 1 : 0); })) {
    // When the switch applies nothing, the box is put back as well.
    SetChecked(box, !on);
    return;
  }
  UpdatePaymentControls();
}

void CODE128ViewController::OnModuleWidthDone() {
  double value = ReadEditNumber(Item(ids::kModuleWidth), FieldUnit::kMillimetres);
  // The setter takes the value by pointer and may adjust it; the field then shows the value it
  // accepted.
  Ctrlr().SetModuleWidth(&value);
  ShowReal(ids::kModuleWidth, value);
  // A module width of 0, or one the bar-width correction leaves no width, is refused by the data
  // check: "作成" follows it.
  ShowPanelData();
  ShowSymbolSize();
  RegenerateIfLive();
}

void CODE128ViewController::OnSizeDone() {
  double value = ReadEditNumber(Item(ids::kSize), FieldUnit::kMillimetres);
  // A new size also changes the bar height and text offset, so both are shown again; a refused
  // size skips regeneration.
  const std::int32_t sized = Ctrlr().SetSize(&value);
  ShowReal(ids::kSize, value);
  ShowReal(ids::kBarHeight, Ctrlr().Block().barHeight * Scale());
  ShowReal(ids::kTextOffset, Ctrlr().Block().textOffset * Scale());
  if (!SizeRefused(sized)) RegenerateIfLive();
  WrapTabFocus(false);
}

void CODE128ViewController::OnLineSpacingDone() {
  double value = ReadEditNumber(Item(ids::kLineSpacing), FieldUnit::kPercent);
  Ctrlr().SetLineSpacing(&value);
  ShowReal(ids::kLineSpacing, value);
  RegenerateIfLive();
}

void CODE128ViewController::OnCommand(int id, ui::Notification code) {
  // Without a block no command is handled, not even by the base class.
  if (!Ctrlr().HasBlock()) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kData:
      if (code == N::kSetFocus) multiLineFocus = 1;
      if (code == N::kKillFocus) {
        multiLineFocus = 0;
        // Saves the selection before the data check runs, for OnMnemonicChosen to restore later.
        ui::GetSelection(Item(ids::kData), &selectionStart, &selectionEnd);
        OnDataChanged();
        WrapTabFocus(true);
      }
      return;
    case ids::kExcluded:
      if (code == N::kKillFocus) OnDataChanged();
      return;
    case ids::kTextShown:
      if (code == N::kClicked) {
        Ctrlr().SetTextShown(IsChecked(Item(id)) ? 1 : 0);
        RegenerateIfLive();
      }
      return;
    case ids::kPayment:
      if (code == N::kClicked) OnPaymentClicked();
      return;
    case ids::kFunctionCodes:
    case ids::kControlCodes:
      if (code == N::kSelChange) OnMnemonicChosen(id);
      return;
    case ids::kModuleWidth:
      if (code == N::kKillFocus) OnModuleWidthDone();
      return;
    case ids::kSize:
      if (code == N::kKillFocus) OnSizeDone();
      return;
    case ids::kLineSpacing:
      if (code == N::kKillFocus) OnLineSpacingDone();
      return;
    default: break;
  }
  // The code-set radios rerun the data check because the mode is stored along with the data.
  if (id >= ids::kCodeSetBest && id <= ids::kCodeSetEdited) {
    if (code == N::kClicked) OnDataChanged();
    return;
  }
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t CODE128ViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == ui::kMsgSpinDelta && Ctrlr().HasBlock()) {
    // lParam carries the signed step count: module width moves 0.01 per step, and size and line
    // spacing move 1.
    const double delta = static_cast<double>(lParam);
    switch (static_cast<int>(wParam)) {
      case ids::kModuleWidthSpin:
        StepEdit(Item(ids::kModuleWidth), delta * 0.01);
        OnModuleWidthDone();
        return 0;
      case ids::kSizeSpin:
        StepEdit(Item(ids::kSize), delta);
        OnSizeDone();
        return 0;
      case ids::kLineSpacingSpin:
        StepEdit(Item(ids::kLineSpacing), delta);
        OnLineSpacingDone();
        return 0;
      default: break;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

BarcodeCtrlr* ConstructCode128Ctrlr(void** slot, std::int32_t gs1) {
  auto* c = new CODE128Ctrlr(gs1);
  // A failure leaves the block in the slot for the factory to take back.
  const auto fail = [&]() -> BarcodeCtrlr* {
    c->params = nullptr;
    delete c;
    return nullptr;
  };
  // A panel error or a failed attach stops construction before any dialog exists.
  if (c->PanelError() != kNoErr || c->AttachBlock(slot) != kNoErr) return fail();
  auto* view = new CODE128ViewController(c, PanelWindow(c->panel));
  if (!view->Create()) {
    delete view;
    return fail();
  }
  c->view = view;
  std::int32_t detailsWidth = 0;
  if (ui::WindowRef divider = view->Item(ids::kDivider))
    detailsWidth = ui::GetWindowRect(view->Hwnd()).right - ui::GetWindowRect(divider).left;
  c->ShowPanel(detailsWidth);
  return c;
}

bool CODE128ViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const Code128Params*>(ctrlr->params);
  // The narrowest width is taken at the drawn scale: a module width of 0.33 at scale 2 gives 0.66.
  out = {p.barWidthCorrection, p.moduleWidth * p.scale, kBarWidthProofRange, Code128Narrowest(p)};
  return true;
}
