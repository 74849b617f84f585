// The barcode panel base: binding, start, keyboard rules, details area, colour slots, Create
// caption and the value handlers every panel shares.
#include "barcode/panel/barcode_view.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "barcode/barcode_ctrlr.h"
#include "barcode/color_resolve.h"
#include "barcode/panel/data_fault.h"
#include "barcode/fonts.h"
#include "barcode/panel/panel_lists.h"
#include "barcode/panel/width_dialog.h"
#include "plugin/ai_error.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/measurement.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"
#include "platform/suites/panel.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

// The command OnClicked runs for Help while Alt is held; it stays null until
// SetEditSelectedBarcodeCommand sets it, and Alt+Help then does nothing.
AIErr (*gEditSelectedBarcode)() = nullptr;

// What an edit's handler refreshes after its setter.
enum class Refresh : std::uint8_t { kNone, kMeasurements, kSymbolSize };

// The edits whose handler is a controller setter taking a pointer to the number.
struct EditRow {
  ViewRole role;
  // The setter gets the number by pointer, and OnEditDone shows whatever it leaves there, so a
  // setter that changes the value also changes what the field shows.
  std::int32_t (BarcodeCtrlr::*setter)(double*);
  Refresh refresh;
  // OnSpin multiplies the up-down's delta by this step: one click on the bar width reduction moves
  // it by 10 micrometres, any other edit in this table by 1 of its unit.
  double spinStep;  // the edit's change for one up-down click
  FieldUnit unit;
};
// The edits whose handler is generic: OnEditDone finds a role's row here, reads the field in the
// row's unit, calls its setter and refreshes what the row names; a role with no row other than
// kKPercent is no edit role, and HandleSharedCommand routes it to the combo or click handlers.
constexpr EditRow kEditRows[] = {
    {ViewRole::kOpacity, &BarcodeCtrlr::SetOpacity, Refresh::kNone, 1, FieldUnit::kPercent},
    {ViewRole::kScale, &BarcodeCtrlr::SetScale, Refresh::kMeasurements, 1, FieldUnit::kPercent},
    {ViewRole::kBarHeight, &BarcodeCtrlr::SetBarHeight, Refresh::kSymbolSize, 1, FieldUnit::kMillimetres},
    {ViewRole::kAddOnGap, &BarcodeCtrlr::SetAddOnGap, Refresh::kSymbolSize, 1, FieldUnit::kMillimetres},
    {ViewRole::kLeftMargin, &BarcodeCtrlr::SetLeftMargin, Refresh::kSymbolSize, 1, FieldUnit::kMillimetres},
    {ViewRole::kRightMargin, &BarcodeCtrlr::SetRightMargin, Refresh::kSymbolSize, 1, FieldUnit::kMillimetres},
    {ViewRole::kTopMargin, &BarcodeCtrlr::SetTopMargin, Refresh::kSymbolSize, 1, FieldUnit::kMillimetres},
    {ViewRole::kBottomMargin, &BarcodeCtrlr::SetBottomMargin, Refresh::kSymbolSize, 1, FieldUnit::kMillimetres},
    {ViewRole::kBearerWidth, &BarcodeCtrlr::SetBearerWidth, Refresh::kSymbolSize, 1, FieldUnit::kMillimetres},
    {ViewRole::kBarWidthReduction, &BarcodeCtrlr::SetBarWidthReduction, Refresh::kNone, 10, FieldUnit::kMicrometres},
    {ViewRole::kFontSize, &BarcodeCtrlr::SetFontSize, Refresh::kNone, 1, FieldUnit::kPoints},
    {ViewRole::kTextOffset, &BarcodeCtrlr::SetTextOffset, Refresh::kNone, 1, FieldUnit::kMillimetres},
    {ViewRole::kTracking, &BarcodeCtrlr::SetTracking, Refresh::kNone, 1, FieldUnit::kEm},
    {ViewRole::kHorizontalScale, &BarcodeCtrlr::SetHorizontalScale, Refresh::kNone, 1, FieldUnit::kPercent},
};

// A linear search over the table; nullptr for a role that has no row, which OnSpin takes as a step
// of 1.
const EditRow* FindEditRow(ViewRole role) {
  for (const EditRow& row : kEditRows)
    if (row.role == role) return &row;
  return nullptr;
}

// kKPercent is an edit without a row because its value goes into the current colour slot, not
// through a controller setter (OnKPercentDone).
bool IsEditRole(ViewRole role) { return role == ViewRole::kKPercent || FindEditRow(role) != nullptr; }

// These roles are handled only on a selection change; HandleSharedCommand ignores their other
// notifications.
bool IsComboRole(ViewRole role) {
  return role == ViewRole::kSizeBasis || role == ViewRole::kBearerKind || role == ViewRole::kFont ||
         role == ViewRole::kTextPlacement || role == ViewRole::kColorTarget;
}

constexpr const char* kColorHelpMessage =
    "カラーアイコンをクリックしてカラーピッカーで色の変更ができます。\nまたバーコードを新規作成する際に、カラーアイコンを option "
    "キーと共にクリックすることで現在のドキュメントの塗り色を取得できます。\n［バーコードQAVI7］";
constexpr const char* kOverprintHelpMessage =
    "ドキュメントのカラーモードが CMYK カラーの場合は、特色以外のホワイトオブジェクトには無効です。一方 RGB "
    "カラーの場合は、特色以外のオブジェクトには無効です。\nまた「明暗反転」オプションが指定されている場合は、背景がオーバープリントの"
    "対象になります。\nなお、オーバープリントの確認には Illustrator の「表示＞オーバープリントプレビュー」メニューを指定する必要があります"
    "。\n［バーコードQAVI7］";

constexpr const char* kSizeLeavesNoBarsMessage =
    "この高さでは上下のマージンとベアラーを除いたバーの長さがなくなりますので、高さを指定し直してください。\n［バーコードQAVI7］";

// Only the fully checked state counts as on.
bool Checked(ui::WindowRef box) { return ui::GetCheck(box) == ui::Check::kChecked; }

bool AskOkCancel(const char* question) {
  AIBoolean ok = false;
  ai::Check(HostSuite<AIUserSuite>()->OKCancelAlert(ToHostText(question).c_str(), &ok));
  // True only when the user chose OK; ok starts false, so an alert that sets nothing reads as
  // Cancel.
  return ok != 0;
}

void ShowMessage(const char* text) { ai::Check(HostSuite<AIUserSuite>()->MessageAlert(ToHostText(text).c_str())); }

// Null when no plugin object exists yet; AppContext receives it as it is.
SPPluginRef Self() { return gPlugin ? gPlugin->PluginRef() : nullptr; }

// The colour kind a grey, CMYK or RGB slot takes in the current document.
AIColorTag DocumentColorKind() {
  std::int16_t model = kDocCMYKColorModel;
  // When the document's colour model cannot be read, CMYK is assumed.
  if (HostSuite<AIDocumentSuite>()->GetDocumentColorModel(&model) != kNoErr) model = kDocCMYKColorModel;
  return FactoryColor(model).kind;
}

// What the swatch shows for a gradient or pattern: an empty (white) square.
AIColor PlaceholderColor() {
  AIColor c;
  c.kind = kGrayColor;
  c.g.gray = 0;
  return c;
}

}  // namespace

// ---- construction and binding

BarcodeViewController::BarcodeViewController(int templateId, ui::WindowRef parent, BarcodeCtrlr* c)
    : ui::Dialog(templateId), ctrlr(c), parent_(parent) {
  // The fixed bindings go in first; a later BindControls call with a role already bound replaces
  // that role's row.
  BindControls(kFixedViewBindings);
}

BarcodeViewController::~BarcodeViewController() = default;

bool BarcodeViewController::Create() { return ui::Dialog::Create(parent_); }

void BarcodeViewController::BindControls(std::span<const ViewBinding> table) {
  for (const ViewBinding& b : table)
    if (b.role < ViewRole::kCount) bindings_[Index(b.role)] = b;
}

ui::WindowRef BarcodeViewController::Control(ViewRole role) const {
  if (role >= ViewRole::kCount) return nullptr;
  const int id = bindings_[Index(role)].id;
  // An id of 0 marks a role with no control on this panel, and the lookup gives nullptr.
  return id ? Item(id) : nullptr;
}

ui::WindowRef BarcodeViewController::Spin(ViewRole role) const {
  if (role >= ViewRole::kCount) return nullptr;
  const int id = bindings_[Index(role)].spinId;
  return id ? Item(id) : nullptr;
}

ViewRole BarcodeViewController::RoleOfId(int id) const {
  // Unbound rows hold id 0, so a 0 is never matched to them; kCount is the answer for any id that
  // is not a bound control.
  if (id == 0) return ViewRole::kCount;
  for (const ViewBinding& b : bindings_)
    if (b.id == id) return b.role;
  return ViewRole::kCount;
}

ViewRole BarcodeViewController::RoleOfSpin(int id) const {
  // Matches the up-down's id, not the edit's, so OnMessage can find which edit a spin belongs to.
  if (id == 0) return ViewRole::kCount;
  for (const ViewBinding& b : bindings_)
    if (b.spinId == id) return b.role;
  return ViewRole::kCount;
}

ColorSlot* BarcodeViewController::CurrentSlot() const {
  BarcodeParamsHead* head = ctrlr ? ctrlr->Head() : nullptr;
  // Null without a controller block or when currentColorSlot lies outside 0 to kColorSlotCount -
  // 1.
  if (!head || currentColorSlot < 0 || currentColorSlot >= kColorSlotCount) return nullptr;
  return &head->colorSettings.slots[static_cast<std::size_t>(currentColorSlot)];
}

// ---- number edits

double BarcodeViewController::ReadEditNumber(ui::WindowRef edit, FieldUnit unit) {
  // A missing edit reads as an empty FieldNumber.
  const FieldNumber read = edit ? ReadFieldNumber(ui::GetText(edit), unit) : FieldNumber{};
  // The refusal, empty for a good number, replaces the number note, so a good entry clears the
  // note an earlier bad one left.
  RefuseNumber(read.refusal);
  // NaN stands for no number: TakeBarLength passes it through, and OnKPercentDone keeps the slot's
  // old value on it.
  return read.value ? *read.value : std::numeric_limits<double>::quiet_NaN();
}

double BarcodeViewController::TakeBarLength(double value, std::string_view field) {
  // Only a finite value of 0 or less is refused: 0 becomes NaN with the note, 5 and NaN pass
  // unchanged.
  if (!std::isfinite(value) || value > 0) return value;
  RefuseNumber(NoBarLengthRefusal(field));
  return std::numeric_limits<double>::quiet_NaN();
}

std::string NoBarLengthRefusal(std::string_view field) {
  return std::string(field) + "が 0 以下ではバーの長さがなくなります: 0 より大きい値を入力してください";
}

bool BarcodeViewController::ReadRulerLength(ui::WindowRef edit, double minimum, double maximum, std::u16string* text,
                                            double* value, std::int32_t rulerUnit) {
  const std::u16string typed = edit ? ui::GetText(edit) : std::u16string();
  // read starts from the held value and reaches *value only on success, so a refused entry leaves
  // the caller's length as it was.
  AIReal read = *value;
  if (!edit || ParseMeasurementText(typed, minimum, maximum, text, &read, rulerUnit) != kNoErr) {
    RefuseNumber(RulerLengthRefusal(typed, {}));
    return false;
  }
  // A length that parses clears any earlier number note.
  RefuseNumber("");
  *value = read;
  return true;
}

void BarcodeViewController::RefuseNumber(std::string_view reason) {
  // Nothing changes when the same reason is given again with no replaced-values note showing, so
  // the fault line is not redrawn for nothing.
  if (numberNote_ == reason && replacedNote_.empty()) return;
  // A new number note drops the replaced-values note, which no longer describes the last thing the
  // user did.
  replacedNote_.clear();  // a number was typed since
  numberNote_ = reason;
  ShowFaultLine();
}

bool BarcodeViewController::SizeRefused(std::int32_t result) {
  // Only kSizeLeavesNoBars is told here; any other result returns false and is left to the caller.
  if (result != kSizeLeavesNoBars) return false;
  ShowMessage(kSizeLeavesNoBarsMessage);
  return true;
}

void BarcodeViewController::StepEdit(ui::WindowRef edit, double delta) {
  // The number the field shows, its unit label (a 2-D length's) passed over: the field's handler
  // reads the stepped text in the field's own unit.
  const auto value = edit ? ReadTypedNumber(ui::GetText(edit)) : std::nullopt;
  // Only the text changes; the caller runs the field's handler afterwards (OnSpin calls
  // OnEditDone) so that the stepped value is taken.
  if (value) SetWindowReal(*value + delta, edit);
}

// For up-downs bound outside the role table: wParam is the spin's id and lParam its delta, scaled
// by the row's step, and the edit's kill-focus handling then runs as if the user had left the
// field; false when no row matches, so the caller can route the message elsewhere.
bool BarcodeViewController::StepOwnSpin(std::span<const OwnSpinEdit> spins, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
  for (const OwnSpinEdit& own : spins) {
    if (static_cast<int>(wParam) != own.spin) continue;
    StepEdit(Item(own.edit), static_cast<double>(lParam) * own.step);
    OnCommand(own.edit, ui::Notification::kKillFocus);
    return true;
  }
  return false;
}

// ---- start and keyboard

bool BarcodeViewController::OnInitDialog() {
  // The dialog is created first, so Control and Spin can find its items.
  const bool result = ui::Dialog::OnInitDialog();
  // With hostWindow null, Enter in PreTranslateMessage gives the focus to null.
  hostWindow = nullptr;  // the stand-in host gives the module no main window
  if (ui::WindowRef live = Control(ViewRole::kLive)) {
    // The panel starts live, both on screen and in the controller, so each edit regenerates the
    // symbol at once.
    SetChecked(live, true);
    if (ctrlr) ctrlr->live = 1;
  }
  // ShowDetails(1) forces the compact view at start whatever detailsShown held.
  if (Control(ViewRole::kDetails)) ShowDetails(1);
  const std::vector<ui::SpinAccel> oneStep = {{0, 1}};
  if (ui::WindowRef k = Spin(ViewRole::kKPercent)) {
    // The range is the whole int32 so the up-down's position never stops a click; OnMessage uses
    // only the delta.
    ui::SetSpinRange(k, INT32_MIN, INT32_MAX);
    ui::SetSpinAccel(k, oneStep);
  }
  if (ui::WindowRef opacity = Spin(ViewRole::kOpacity)) {
    ui::SetSpinRange(opacity, 0, 100);
    ui::SetSpinAccel(opacity, oneStep);
  }
  if (ui::WindowRef s = Control(ViewRole::kSwatch)) swatch.Attach(s);
  // The label's own text is kept so ShowCorrectionNote can put it back after a note.
  if (ui::WindowRef label = Control(ViewRole::kBarWidthReductionLabel)) correctionLabel_ = ui::GetText(label);
  multiLineFocus = 0;
  return result;
}

bool BarcodeViewController::PreTranslateMessage(ui::Message& message) {
  // Only key-downs are intercepted; every other message goes to the dialog.
  if (message.message != ui::kMsgKeyDown) return ui::Dialog::PreTranslateMessage(message);
  const std::uintptr_t key = message.wParam;
  // Returning true marks Escape as handled, so the dialog never receives it.
  if (key == ui::kKeyEscape) return true;
  // Ctrl+Return in a multi-line field returns false, so the key is left to the field's own
  // handling instead of ending the entry.
  if (key == ui::kKeyReturn && multiLineFocus && os::IsKeyDown(os::Key::kCtrl)) return false;
  // While the key is handled, a first or last compact control that loses the focus may wrap it.
  keyInProgress_ = key;
  wrapTarget_ = nullptr;
  bool handled = true;
  if (key == ui::kKeyReturn) {
    // Enter ends the entry: the focus leaves the panel (to the host's window when there is one).
    ui::SetFocus(hostWindow);
  } else {
    handled = ui::Dialog::PreTranslateMessage(message);
  }
  keyInProgress_ = 0;
  // The wrap target gets the focus only after the dialog's handling, so it overrides where the
  // dialog moved the focus.
  if (ui::WindowRef target = wrapTarget_) {
    wrapTarget_ = nullptr;
    ui::SetFocus(target);
  }
  return handled;
}

void BarcodeViewController::WrapTabFocus(bool atFirst) {
  // Wrapping happens only in the compact view and only for Tab or Return: Shift+Tab from the first
  // compact control goes to the last, and Tab from the last goes to the first.
  if (detailsShown) return;
  if (keyInProgress_ != ui::kKeyTab && keyInProgress_ != ui::kKeyReturn) return;
  const bool shift = os::IsKeyDown(os::Key::kShift);
  if (atFirst && shift && lastCompactControl) wrapTarget_ = lastCompactControl;
  if (!atFirst && !shift && firstCompactControl) wrapTarget_ = firstCompactControl;
}

// ---- virtual operations

void BarcodeViewController::ShowMeasurements() {}

void BarcodeViewController::ShowSymbolSize() {
  if (!ctrlr) return;
  if (ui::WindowRef width = Control(ViewRole::kSymbolWidth)) {
    // The buffer is zeroed and its last byte forced to zero, so the width text stays terminated
    // whatever FormatSymbolWidth writes.
    char text[128] = {};
    ctrlr->FormatSymbolWidth(text);
    text[sizeof text - 1] = '\0';
    SetWindowTextUtf8(width, text);
  }
  if (ui::WindowRef height = Control(ViewRole::kSymbolHeight)) SetWindowReal(ctrlr->ComputeSize(), height);
}

void BarcodeViewController::ShowDetails(std::int32_t forceCompact) {
  ui::WindowRef box = Control(ViewRole::kDetails);
  if (!box) return;
  // A nonzero forceCompact always gives the compact view; otherwise the view toggles, so
  // detailsShown 0 becomes 1 and 1 becomes 0.
  detailsShown = forceCompact ? 0 : (detailsShown ? 0 : 1);
  SetChecked(box, detailsShown != 0);
  if (!ctrlr || !ctrlr->panel) return;
  const AISize size = detailsShown ? ctrlr->fullSize : ctrlr->compactSize;
  // Before the controller has measured the panel there is no size to give it.
  if (size.width > 0 && size.height > 0) HostSuite<AIPanelSuite>()->SetSize(ctrlr->panel, size);
}

void BarcodeViewController::SetCtrlr(BarcodeCtrlr* c) { ctrlr = c; }

void BarcodeViewController::SetCreateCaption(std::int32_t existing) {
  if (ui::WindowRef create = Control(ViewRole::kCreate))
    ui::SetText(create, ToHostText(existing ? kRegenerateCaption : kCreateCaption));
}

void BarcodeViewController::EnableCreateButton(bool enable) {
  ui::Enable(Control(ViewRole::kCreate), enable);
  // textsTaken_ is set by TakeDataField and TakeTextField during a data check; the first
  // EnableCreateButton after it either keeps the taken texts as refused for the current barcode
  // type or drops those kept before.
  if (textsTaken_ && gQaviGlobals) {
    // Texts refused for their length are kept as typed for this panel; taken ones end that.
    textsTaken_ = false;
    if (DataTooLong() || lengthRefused_) KeepRefusedTexts(gQaviGlobals->currentBarcodeType, takenTexts_);
    else DropRefusedTexts(gQaviGlobals->currentBarcodeType);
  }
  createEnabled_ = enable;
  replacedNote_.clear();  // the data were checked again
  ShowFaultLine();
  ShowCorrectionNote();
}

void BarcodeViewController::TellReplacedValues(std::string_view note) {
  replacedNote_ = note;
  ShowFaultLine();
}

void BarcodeViewController::ShowFaultLine() {
  ui::WindowRef line = Control(ViewRole::kFaultLine);
  if (!line) return;
  // Only one base note is chosen: the hint when Create is enabled, else the too-long note, else
  // the data fault.
  std::string fault = createEnabled_  ? std::string(DataHintNote())
                      : DataTooLong() ? DataTooLongNote()
                                      : std::string(DataFaultNote());
  // A number just refused is told first: it is what the user did last.
  if (!numberNote_.empty()) fault = fault.empty() ? numberNote_ : numberNote_ + "\n" + fault;
  // The replaced-values note goes above the number note and the size note below everything else:
  // with all four present the line reads replaced, number, base note, size.
  if (!replacedNote_.empty()) fault = fault.empty() ? replacedNote_ : replacedNote_ + "\n" + fault;
  if (const std::string size = ctrlr && ctrlr->params ? SizeNote() : std::string(); !size.empty())
    fault = fault.empty() ? size : fault + "\n" + size;
  SetWindowTextUtf8(line, fault);
}

// The base has no correction proof and no size note, so ShowCorrectionNote finds no proof note and
// ShowFaultLine adds no size line.
bool BarcodeViewController::CorrectionProofOf(CorrectionProof&) const { return false; }
std::string BarcodeViewController::SizeNote() const { return {}; }

void BarcodeViewController::SetCorrectionDropped(bool dropped) {
  correctionDropped_ = dropped;
  ShowCorrectionNote();
}

void BarcodeViewController::ShowCorrectionNote() {
  ui::WindowRef label = Control(ViewRole::kBarWidthReductionLabel);
  if (!label) return;
  // Captured only while empty, so the label's own text is never replaced by a note that is
  // showing.
  if (correctionLabel_.empty()) correctionLabel_ = ui::GetText(label);  // before any note is shown
  CorrectionProof proof;
  const bool known = ctrlr && ctrlr->params && CorrectionProofOf(proof);
  // A nonzero correction clears the dropped flag, since a correction is held again.
  if (known && proof.correction != 0) correctionDropped_ = false;
  const char* note = nullptr;
  // The dropped note comes first; the proof note shows only for a correction that can be drawn but
  // lies outside the proof range, and otherwise the label shows its own text.
  if (correctionDropped_) {
    note = kCorrectionDroppedNote;
  } else if (known && CorrectionDrawable(proof.drawn, proof.correction) &&
             !CorrectionInProofRange(proof.elementMm, proof.correction, proof.range)) {
    note = kCorrectionProofNote;
  }
  ui::SetText(label, note ? ToHostText(note) : correctionLabel_);
}

namespace {
// The fault of a half-width-only field's text longer than most bytes that holds a full-width
// character: that character named with its hint ("" when it holds none).
std::string FullWidthFault(const char* field, std::string_view typed, bool halfWidthOnly) {
  // Searched only for a half-width-only field; otherwise the result is "", and DataTooLongNote
  // then uses the generic too-long fault.
  const std::size_t at = halfWidthOnly ? FirstFullWidthFormAt(typed) : std::string_view::npos;
  return at == std::string_view::npos ? std::string() : CharacterFault(field, typed, at);
}
}  // namespace

std::string BarcodeViewController::TakeDataField(int id, std::size_t most, const char* field, bool halfWidthOnly) {
  std::string typed = FromHostText(ui::GetText(Item(id)));
  // This starts a new check: takenTexts_ is reset to this field alone, while TakeTextField
  // appends, so the data field is taken before any other text of the same check.
  takenTexts_ = {{id, typed}};
  textsTaken_ = true;
  lengthRefused_ = false;
  // The limit is counted in UTF-8 bytes, and passing 0 clears an earlier refusal; with most 20 and
  // 25 bytes typed, the refusal holds 20 and the data come back empty.
  RefuseDataTooLong(typed.size() > most ? most : 0, field);
  if (DataTooLong()) tooLongNote_ = FullWidthFault(field, typed, halfWidthOnly);
  if (DataTooLong()) typed.clear();
  return typed;
}

std::string BarcodeViewController::DataTooLongNote() const {
  return tooLongNote_.empty() ? TooLongFault(dataTooLongBytes_, tooLongField_) : tooLongNote_;
}

// The first field refused in a check keeps its note: a later over-long text is still returned
// empty but changes neither the refusal nor tooLongNote_.
std::string BarcodeViewController::TakeTextField(int id, std::size_t most, const char* field, bool halfWidthOnly) {
  std::string typed = FromHostText(ui::GetText(Item(id)));
  takenTexts_.push_back({id, typed});
  textsTaken_ = true;
  if (typed.size() <= most) return typed;
  if (!DataTooLong()) {
    RefuseDataTooLong(most, field);
    tooLongNote_ = FullWidthFault(field, typed, halfWidthOnly);
  }
  return {};
}

// Unlike the data texts this one is refused on the spot: an alert names the limit, the field is
// set back to held, and nullopt tells the caller to keep the held text.
std::optional<std::string> BarcodeViewController::TakeLabelText(int id, std::size_t most, const char* field,
                                                                std::string_view held) {
  std::string typed = FromHostText(ui::GetText(Item(id)));
  if (typed.size() <= most) return typed;
  ShowMessage((TooLongFault(most, field) + "。\n［バーコードQAVI7］").c_str());
  SetWindowTextUtf8(Item(id), held);
  return std::nullopt;
}

void BarcodeViewController::ShowRefusedTexts() {
  if (!gQaviGlobals || !ctrlr || !ctrlr->params) return;
  // Texts kept as refused for the current barcode type are put back in their fields as the user
  // typed them.
  const std::vector<RefusedText> texts = RefusedTextsOf(gQaviGlobals->currentBarcodeType);
  if (texts.empty()) return;
  for (const RefusedText& t : texts)
    if (ui::WindowRef edit = Item(t.id)) ui::SetText(edit, ToHostText(t.text));
  // Running the first field's kill-focus handler checks the restored texts again, so the fault
  // line and Create follow them.
  OnCommand(texts.front().id, ui::Notification::kKillFocus);
}

void BarcodeViewController::RefreshFromParams() {
  numberNote_.clear();  // the values shown are the block's again
  replacedNote_.clear();
  dataTooLongBytes_ = 0;  // the record's data are shown again
  BarcodeParamsHead* head = ctrlr ? ctrlr->Head() : nullptr;
  if (!head) return;
  // While one colour serves every slot, the slot choice is disabled.
  const bool same = head->colorSettings.sameColor != 0;
  SetChecked(Control(ViewRole::kSameColor), same);
  ui::Enable(Control(ViewRole::kColorTarget), !same);
  ui::SetCurSel(Control(ViewRole::kColorTarget), currentColorSlot);
  ShowColorSlot(currentColorSlot);
  if (ui::WindowRef round = Control(ViewRole::kRoundBarEnds)) {
    // Round bar ends are allowed only by the preferences; otherwise the box is cleared and the
    // controller's setting turned off as well, so a stored 1 is not drawn.
    const bool allowed = gPlugin && gPlugin->prefsData && gPlugin->prefsData->roundEndsAllowed != 0;
    if (!allowed) {
      SetChecked(round, false);
      ctrlr->SetRoundBarEnds(0);
    }
    ui::Enable(round, allowed);
  }
  SetChecked(Control(ViewRole::kOverprintBars), head->overprintBars != 0);
  SetChecked(Control(ViewRole::kOverprintText), head->overprintText != 0);
  SetChecked(Control(ViewRole::kOpacityOn), head->opacityOn != 0);
  // The block holds the opacity as a fraction and the field shows a percent: 0.5 is shown as 50.
  if (ui::WindowRef opacity = Control(ViewRole::kOpacity)) SetWindowReal(head->opacity * 100, opacity);
}

void BarcodeViewController::ShowColorSlot(std::int32_t n) {
  BarcodeParamsHead* head = ctrlr ? ctrlr->Head() : nullptr;
  if (!head || n < 0 || n >= kColorSlotCount) return;
  // A reference, because ShowSwatch may rewrite the slot's colour into the document's model.
  ColorSlot& slot = head->colorSettings.slots[static_cast<std::size_t>(n)];
  SetChecked(Control(ViewRole::kGrayRadio), slot.useColor == 0);
  SetChecked(Control(ViewRole::kColorRadio), slot.useColor != 0);
  if (ui::WindowRef k = Control(ViewRole::kKPercent)) SetWindowReal(slot.kFraction * 100, k);
  ShowSwatch(slot);
  EnableColorControls(slot.useColor != 0);
}

void BarcodeViewController::ShowSwatch(ColorSlot& slot) {
  AIColor shown = slot.color;
  {
    AppContext context(Self());
    switch (slot.color.kind) {
      case kCustomColor:
        // Found again by name for the swatch only: the slot keeps its name, not a reference.
        ResolveSlotColor(shown, slot.swatchName);
        break;
      case kPattern:
      case kGradient:
        // Not shown as a swatch; the slot is left as it is (its name is still described).
        shown = PlaceholderColor();
        break;
      // A process colour is converted to the document's colour kind and stored back in the slot
      // only when the conversion succeeds and the kind really changes; a failed conversion leaves
      // the slot and shows the colour as held.
      default: {
        AIColor converted;
        converted.kind = DocumentColorKind();
        if (ConvertSlotColorModel(slot.color, converted) == kNoErr && converted.kind != slot.color.kind) {
          slot.color = converted;
        }
        shown = slot.color;
        break;
      }
    }
  }
  // Set only once the swatch control has been attached in OnInitDialog.
  if (swatch.Hwnd()) swatch.SetColor(shown);
  if (ui::WindowRef text = Control(ViewRole::kColorDescription)) SetWindowTextUtf8(text, DescribeSlotColor(slot));
}

void BarcodeViewController::EnableColorControls(bool useColor) {
  // The K percent controls work for a grey slot and the swatch controls for a colour slot; each
  // state enables one group and disables the other.
  ui::Enable(Control(ViewRole::kKPercent), !useColor);
  ui::Enable(Spin(ViewRole::kKPercent), !useColor);
  if (swatch.Hwnd()) swatch.Enable(useColor);
  ui::Enable(Control(ViewRole::kColorDescription), useColor);
  ui::Enable(Control(ViewRole::kColorHelp), useColor);
}

void BarcodeViewController::FillLists() {}

void BarcodeViewController::CheckDataAgain() {}

// ---- routing

void BarcodeViewController::OnCommand(int id, ui::Notification code) {
  try {
    // The wrap check runs before the shared handler so that a Tab leaving a first or last compact
    // control is seen while the key is still in progress.
    if (code == ui::Notification::kKillFocus) {
      ui::WindowRef w = Item(id);
      if (w && w == firstCompactControl) WrapTabFocus(true);
      if (w && w == lastCompactControl) WrapTabFocus(false);
    }
    HandleSharedCommand(id, code);
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
}

std::intptr_t BarcodeViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Only spin-delta messages are taken: wParam is the up-down's id and lParam its delta; an
  // unbound up-down is ignored.
  if (message != ui::kMsgSpinDelta) return 0;
  const ViewRole role = RoleOfSpin(static_cast<int>(wParam));
  if (role == ViewRole::kCount) return 0;
  try {
    OnSpin(role, static_cast<std::int32_t>(lParam));
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
  return 0;  // the up-down's own position is not used
}

bool BarcodeViewController::HandleSharedCommand(int id, ui::Notification code) {
  const ViewRole role = RoleOfId(id);
  // False for an unbound id or without a controller, leaving the command to the caller.
  if (role == ViewRole::kCount || !ctrlr) return false;
  if (IsEditRole(role)) {
    // Edits take their value only when they lose the focus, so typing alone never applies a value.
    if (code != ui::Notification::kKillFocus) return false;
    OnEditDone(role);
    return true;
  }
  if (IsComboRole(role)) {
    if (code != ui::Notification::kSelChange) return false;
    OnSelChange(role);
    return true;
  }
  if (code != ui::Notification::kClicked) return false;
  OnClicked(role);
  return true;
}

void BarcodeViewController::RegenerateIfLive() {
  // Nothing happens unless live is on; the argument is 0 here and 1 for the Create button.
  if (ctrlr && ctrlr->live) ctrlr->CreateOrUpdate(0);
}

// ---- edits

void BarcodeViewController::OnEditDone(ViewRole role) {
  if (role == ViewRole::kKPercent) {
    OnKPercentDone();
    return;
  }
  const EditRow* row = FindEditRow(role);
  ui::WindowRef edit = Control(role);
  if (!row || !edit || !ctrlr) return;
  // A refused or unreadable number reaches the setter as NaN, and the field then shows what the
  // setter leaves in value.
  double value = ReadEditNumber(edit, row->unit);
  // Bars of no height draw no symbol: refused, and told.
  if (role == ViewRole::kBarHeight) value = TakeBarLength(value, kBarHeightField);
  (ctrlr->*row->setter)(&value);
  SetWindowReal(value, edit);
  if (row->refresh == Refresh::kMeasurements) ShowMeasurements();
  if (row->refresh == Refresh::kSymbolSize) ShowSymbolSize();
  // A new bar width reduction clears the dropped flag so that the label's note reflects the new
  // value.
  if (role == ViewRole::kBarWidthReduction) correctionDropped_ = false;
  // Every bound the data check holds (the correction against the module, the add-on gap, the
  // sizes) is checked again after an edit of any value, so that "作成" follows it at once.
  CheckDataAgain();
  RegenerateIfLive();
}

void BarcodeViewController::OnSpin(ViewRole role, std::int32_t delta) {
  ui::WindowRef edit = Control(role);
  if (!edit) return;
  const EditRow* row = FindEditRow(role);
  // Roles without a row step by 1: a delta of -2 on the bar width reduction gives -20, on
  // kKPercent -2.
  StepEdit(edit, delta * (row ? row->spinStep : 1.0));
  OnEditDone(role);
}

void BarcodeViewController::OnKPercentDone() {
  ui::WindowRef edit = Control(ViewRole::kKPercent);
  ColorSlot* slot = CurrentSlot();
  if (!edit || !slot) return;
  double value = ReadEditNumber(edit, FieldUnit::kPercent);
  // A finite value outside 0 to 100 is taken as 100: 40 gives 0.4, while 150 and -5 give 1.0; NaN
  // keeps the slot's value.
  if (std::isfinite(value)) slot->kFraction = (value >= 0 && value <= 100 ? value : 100) / 100;
  // The field is rewritten from the stored fraction, so it always shows what the slot holds.
  value = slot->kFraction * 100;
  SetWindowReal(value, edit);
  // With one colour for all slots, the change is copied from the current slot to the others.
  if (ctrlr->Head()->colorSettings.sameColor) ctrlr->CopyColorToOtherSlots(currentColorSlot);
  RegenerateIfLive();
}

// ---- buttons and check boxes

void BarcodeViewController::OnClicked(ViewRole role) {
  if (!ctrlr) return;
  ui::WindowRef control = Control(role);
  // Read for every role; for push buttons it is unused.
  const bool on = Checked(control);
  BarcodeParamsHead* head = ctrlr->Head();
  switch (role) {
    case ViewRole::kOutlineText: ctrlr->SetOutlineText(on ? 1 : 0); break;
    case ViewRole::kOpacityOn: ctrlr->SetOpacityEnabled(on ? 1 : 0); break;
    case ViewRole::kRoundBarEnds: ctrlr->SetRoundBarEnds(on ? 1 : 0); break;
    case ViewRole::kInverted:
      // Turning inversion on needs the user's OK; on Cancel the box is cleared, the controller set
      // back to 0 and nothing regenerates.
      if (on && !AskOkCancel(kInversionQuestion)) {
        SetChecked(control, false);
        ctrlr->SetInverted(0);
        return;
      }
      ctrlr->SetInverted(on ? 1 : 0);
      break;
    case ViewRole::kOverprintBars:
      // The overprint flags go straight into the block, with no controller setter.
      if (head) head->overprintBars = on ? 1 : 0;
      break;
    case ViewRole::kOverprintText:
      if (head) head->overprintText = on ? 1 : 0;
      break;
    case ViewRole::kLive:
      ctrlr->live = on ? 1 : 0;
      break;  // regenerates only when switched on
    // Create always builds or updates the symbol, live or not, and returns before
    // RegenerateIfLive.
    case ViewRole::kCreate: ctrlr->CreateOrUpdate(1); return;
    case ViewRole::kDetails: ShowDetails(0); return;
    case ViewRole::kStandardTextSize:
      // Without a font size field the text size is still reset, just not shown.
      if (ui::WindowRef size = Control(ViewRole::kFontSize)) SetWindowReal(ctrlr->ResetTextSize(), size);
      else ctrlr->ResetTextSize();
      break;
    case ViewRole::kSameColor: OnSameColor(); return;
    case ViewRole::kGrayRadio:
    case ViewRole::kColorRadio: OnColorRadio(); return;
    case ViewRole::kSwatch: OnSwatchClicked(); return;
    case ViewRole::kWidthButton: OnWidthButton(); return;
    case ViewRole::kColorHelp: ShowMessage(kColorHelpMessage); return;
    case ViewRole::kOverprintHelp: ShowMessage(kOverprintHelpMessage); return;
    case ViewRole::kHelp:
      // Alt+Help runs the edit command instead of opening help.
      if (os::IsKeyDown(os::Key::kAlt)) {
        if (gEditSelectedBarcode) gEditSelectedBarcode();
      }
      else if (gQaviGlobals) ShowBarcodeHelp(gQaviGlobals->currentBarcodeType + 1);
      return;
    default: return;
  }
  RegenerateIfLive();
}

void BarcodeViewController::OnSameColor() {
  ui::WindowRef box = Control(ViewRole::kSameColor);
  BarcodeParamsHead* head = ctrlr->Head();
  if (!head) return;
  const bool on = Checked(box);
  // Confirmation is asked only when switching on; switching off copies the colour as well.
  if (on && !AskYesNoQuestion(kSameColorQuestion)) {
    SetChecked(box, false);
    return;
  }
  head->colorSettings.sameColor = on ? 1 : 0;
  ctrlr->CopyColorToOtherSlots(currentColorSlot);
  // While the same colour is used, the slot choice is disabled, as in RefreshFromParams.
  ui::Enable(Control(ViewRole::kColorTarget), !on);
  RegenerateIfLive();
}

void BarcodeViewController::OnColorRadio() {
  ColorSlot* slot = CurrentSlot();
  if (!slot) return;
  // The two radios share one flag: useColor is 1 exactly when the colour radio is checked.
  slot->useColor = Checked(Control(ViewRole::kColorRadio)) ? 1 : 0;
  if (ctrlr->Head()->colorSettings.sameColor) ctrlr->CopyColorToOtherSlots(currentColorSlot);
  EnableColorControls(slot->useColor != 0);
  RegenerateIfLive();
}

void BarcodeViewController::OnSwatchClicked() {
  ColorSlot* slot = CurrentSlot();
  if (!slot) return;
  // The picker works on a copy, so a pick that changes nothing leaves the slot untouched; holding
  // Alt is passed along to it.
  ColorSlot copy = *slot;
  const bool changed = ctrlr->PickColor(copy, os::IsKeyDown(os::Key::kAlt));
  if (changed) {
    *slot = copy;
    // Shown first, so that the other slots receive the colour in the document's model as well.
    ShowSwatch(*slot);
  }
  // The current colour is copied to the other slots even when nothing changed, but only a change
  // regenerates.
  if (ctrlr->Head()->colorSettings.sameColor) ctrlr->CopyColorToOtherSlots(currentColorSlot);
  if (changed) RegenerateIfLive();
}

void BarcodeViewController::OnWidthButton() {
  if (!ctrlr->AskScaleFromWidth()) return;
  if (ui::WindowRef scale = Control(ViewRole::kScale)) {
    // The stored scale, shown as the setter shows it: the percent read back through the setter.
    double widthAt100 = 0, width = 0;
    ctrlr->GetSymbolWidth(&widthAt100, &width);
    // Without a width at 100 percent, 100 percent is used; the setter may adjust the percent, and
    // the field shows the adjusted value.
    double percent = widthAt100 > 0 ? ctrlr->PercentOfWidth(width, widthAt100) : 100;
    ctrlr->SetScale(&percent);
    SetWindowReal(percent, scale);
  }
  ShowMeasurements();
  if (ui::WindowRef symbolWidth = Control(ViewRole::kSymbolWidth)) {
    char text[128] = {};
    ctrlr->FormatSymbolWidth(text);
    text[sizeof text - 1] = '\0';
    SetWindowTextUtf8(symbolWidth, text);
  }
  CheckDataAgain();
  RegenerateIfLive();
}

// ---- combo boxes

void BarcodeViewController::OnSelChange(ViewRole role) {
  if (!ctrlr) return;
  ui::WindowRef combo = Control(role);
  const int index = ui::GetCurSel(combo);
  switch (role) {
    case ViewRole::kSizeBasis:
      ctrlr->SetSizeBasis(static_cast<std::int16_t>(index));
      ShowSymbolSize();
      return;  // the shown size only: never regenerates
    case ViewRole::kBearerKind:
      ctrlr->SetBearerKind(static_cast<std::int16_t>(index));
      ShowSymbolSize();
      break;
    case ViewRole::kTextPlacement: ctrlr->SetTextPlacement(static_cast<std::int16_t>(index)); break;
    case ViewRole::kColorTarget:
      // An index outside the slots, -1 with no selection among them, leaves the current slot
      // unchanged.
      if (index < 0 || index >= kColorSlotCount) return;
      currentColorSlot = index;
      ShowColorSlot(index);
      break;
    case ViewRole::kFont: OnFontChosen(); return;
    default: return;
  }
  RegenerateIfLive();
}

void BarcodeViewController::OnFontChosen() {
  ui::WindowRef combo = Control(ViewRole::kFont);
  int index = ui::GetCurSel(combo);
  // SelectFont returns the index held before; the same index means nothing to do.
  const std::int32_t previous = ctrlr->SelectFont(index);
  if (previous == index) return;
  // No selection puts the previous font back in the combo.
  if (index < 0) {
    index = previous;
    ui::SetCurSel(combo, index);
  }
  // An index the combo does not hold stops here, before its text is read.
  if (index < 0 || index >= ui::GetCount(combo)) return;
  char text[256] = {};
  CStringToUtf8(ui::GetItemText(combo, index), text);
  std::string name = text;
  std::int32_t kind = -1;
  // The chosen item's name gives the font style kind that the controller stores with it.
  ai::Check(MatchFontListItem(name, &kind));
  ctrlr->SetFontStyle(static_cast<std::int16_t>(kind));
  // The stored name is cut to at most 255 bytes of UTF-8.
  ctrlr->SetFontName(Utf8Prefix(name, 255));
  RegenerateIfLive();
}

// Sets the command Alt+Help runs; null makes Alt+Help do nothing.
void SetEditSelectedBarcodeCommand(AIErr (*command)()) { gEditSelectedBarcode = command; }
