// `BarcodeViewController`: the dialog half of every barcode panel. Each symbology panel derives
// from it with a template of its own; the base owns the controls that every panel has in the same
// roles, and the handlers they share: a handler reads its control, hands the value to the
// controller's setter, shows the clamped value, refreshes what depends on it and, with "ライブ" on,
// regenerates the selected symbol at once. It also carries the panel's keyboard rules, the details
// area that folds the panel to a compact width, the colour-slot display and the Create caption.
//
// Binding controls to roles. Every shared control has a `ViewRole`. The roles whose id is the same
// in every template (opacity, inversion, details, the colour group, overprint, help) are bound by
// the base (kFixedViewBindings). A derived panel binds the roles of its own ids with one table,
// handed to BindControls from its constructor:
//
//   static constexpr ViewBinding kBindings[] = {
//       {ViewRole::kScale, 1201, 1202},       // scale edit and its up-down
//       {ViewRole::kSizeBasis, 1203},         // combo box
//       {ViewRole::kBarHeight, 1204, 1205},
//       {ViewRole::kLive, 1210},
//       {ViewRole::kCreate, 1211},
//       ...
//   };
//   MyPanel::MyPanel(BarcodeCtrlr* c, ui::WindowRef parent) : BarcodeViewController(127, parent, c) {
//     BindControls(kBindings);
//   }
//
// A later binding of a role replaces an earlier one (a panel may move a fixed role to another id);
// a role left unbound, or bound to an id the template lacks, is a control the panel does not have
// and every operation passes it by. The base's OnCommand routes the notifications of bound ids to
// the shared handlers (edits on kill-focus, buttons on click, combo boxes on selection change), and
// its OnMessage routes the up-down delta of a bound spin id (ui::kMsgSpinDelta). A derived panel
// overrides OnCommand for its own ids and hands everything else to BarcodeViewController::OnCommand
// (HandleSharedCommand tells whether the base took it).
//
// Up-downs: the toolkit sends ui::kMsgSpinDelta (wParam the up-down's id, lParam the delta) to
// OnMessage; a bound spin id runs OnSpin. A panel's own edit with an up-down uses StepEdit and then
// its own kill-focus handler.
//
// Start: a derived OnInitDialog calls BarcodeViewController::OnInitDialog first (the live box
// checked and the controller's live flag set, the panel folded to compact, the opacity and K
// up-down ranges, the swatch attached), then fills its lists (FillLists), sets its own up-down
// ranges, sets firstCompactControl / lastCompactControl and shows its values. The base's OnCommand
// calls WrapTabFocus itself when the first or last compact control (bound or not) loses the focus,
// so a panel that hands those notifications on need not (calling it again is harmless).
//
// Lifetime: the factory's view function makes the panel with `new`, then calls Create() (the
// modeless window in the panel window given to the constructor; false when the template cannot be
// read, and the caller deletes the object). The controller base deletes its view when it is
// destroyed (~BarcodeCtrlr); a derived controller need not.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/panel/refused_texts.h"
#include "plugin/measurement.h"
#include "plugin/ui/custom_controls.h"
#include "platform/ui/dialog.h"
#include "plugin/errors.h"

class BarcodeCtrlr;

// The roles of the shared controls.
enum class ViewRole : std::uint8_t {
  // ---- ids of the panel's own template
  kOutlineText,        // check box "文字をアウトライン化"
  kRoundBarEnds,       // check box "暗バー端を丸型にする"
  kScale,              // edit (percent) with up-down
  kWidthButton,        // button "幅指定..." (24043 where a panel has it)
  kSizeBasis,          // combo box: the basis of the shown size (never regenerates)
  kSymbolWidth,        // read-only edit: the width at the current scale
  kSymbolHeight,       // edit: the total height (a panel that lets it be typed handles it itself)
  kLive,               // check box "ライブ"
  kCreate,             // button "作成" / "再生"
  kBarHeight,          // length edits with up-downs ...
  kAddOnGap,           // add-on gap, or the gap between the two bar rows
  kLeftMargin,
  kRightMargin,
  kTopMargin,
  kBottomMargin,
  kBearerWidth,
  kBearerKind,         // combo box: 0 frame, 1 top and bottom, 2 none
  kBarWidthReduction,  // edit with up-down, step 10 (1/1000 mm)
  kBarWidthReductionLabel,  // static: the correction's label, where its note is shown
  kFont,               // combo box: sorted drop-down list of the fonts
  kFontSize,           // edit with up-down (pt)
  kStandardTextSize,   // button "標準"
  kTextPlacement,      // combo box
  kTextOffset,         // edit with up-down
  kTracking,           // edit with up-down
  kHorizontalScale,    // edit with up-down (percent)
  // ---- ids that are the same in every template (kFixedViewBindings)
  kOpacityOn,          // check box "背景不透明度(%):"
  kOpacity,            // edit with up-down
  kInverted,           // check box "明暗反転" (asks before it is switched on)
  kDetails,            // push-like check box "詳細設定"
  kSameColor,          // check box "同色"
  kColorTarget,        // combo box: the colour slot shown
  kGrayRadio,          // radio "Ｋ(%):"
  kColorRadio,         // radio "カラー:"
  kKPercent,           // edit with up-down: the slot's kFraction in percent
  kSwatch,             // owner-drawn static: the slot's colour (click: colour picker)
  kColorDescription,   // static: the slot's colour described
  kColorHelp,          // button "!" beside the colour
  kOverprintBars,      // check box "暗バー"
  kOverprintText,      // check box "文字"
  kOverprintHelp,      // button "!" beside the overprint boxes
  kHelp,               // button "?"
  kFaultLine,          // static: the data check's first fault while "作成" is grey (barcode/panel/data_fault.h)
  kCount
};
inline constexpr std::size_t kViewRoleCount = static_cast<std::size_t>(ViewRole::kCount);

// One row of a panel's binding table: the role, the control's id and, for an edit with an
// up-down, the up-down's id (0: none).
struct ViewBinding {
  ViewRole role = ViewRole::kCount;
  int id = 0;
  int spinId = 0;
};

// The roles bound by the base, with the ids every panel template uses for them.
inline constexpr std::array<ViewBinding, 18> kFixedViewBindings = {{
    {ViewRole::kOpacityOn, 24053, 0},
    {ViewRole::kOpacity, 24021, 24022},
    {ViewRole::kInverted, 24023, 0},
    {ViewRole::kDetails, 24024, 0},
    {ViewRole::kSameColor, 24025, 0},
    {ViewRole::kColorTarget, 24026, 0},
    {ViewRole::kGrayRadio, 24027, 0},
    {ViewRole::kColorRadio, 24028, 0},
    {ViewRole::kKPercent, 24032, 24033},
    {ViewRole::kSwatch, 24029, 0},
    {ViewRole::kColorDescription, 24030, 0},
    {ViewRole::kColorHelp, 24048, 0},
    {ViewRole::kOverprintBars, 24050, 0},
    {ViewRole::kOverprintText, 24051, 0},
    {ViewRole::kOverprintHelp, 24052, 0},
    {ViewRole::kHelp, 24035, 0},
    {ViewRole::kWidthButton, 24043, 0},  // only the panels that have the width button
    {ViewRole::kFaultLine, 24060, 0},
}};

// The questions and messages of the shared handlers.
inline constexpr const char* kInversionQuestion =
    "明暗パターンを反転したバーコード・シンボルの読み取りには対応する機器が必要です。よろしいですか？\n［バーコードQAVI7］";
inline constexpr const char* kSameColorQuestion =
    "暗バー／モジュールと文字の塗り色を現在の指定色に揃えてもよろしいですか？\n［バーコードQAVI7］";

// Why a bar length typed into field ("バーの高さ") was refused: it leaves the bars no length.
std::string NoBarLengthRefusal(std::string_view field);
inline constexpr const char* kBarHeightField = "バーの高さ";

// A panel's own edit with an up-down, and the step of one up-down click.
struct OwnSpinEdit {
  int spin, edit;
  double step;
};

class BarcodeViewController : public ui::Dialog {
 public:
  // Nothing a handler raises leaves the module: the error alert shows it.
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  // The panel of template templateId, to be created in parent (the barcode panel's window), bound
  // to ctrlr (not owned). The fixed roles are bound here; the derived constructor binds its own.
  BarcodeViewController(int templateId, ui::WindowRef parent, BarcodeCtrlr* ctrlr);
  ~BarcodeViewController() override;

  // Creates the modeless window in the parent given to the constructor and initialises it.
  using ui::Dialog::Create;
  bool Create();

  // ---- virtual operations, in slot order

  // Writes the scaled lengths into their edits. Empty here; panels with lengths override it.
  virtual void ShowMeasurements();
  // The symbol-width edit shows the controller's FormatSymbolWidth text and the height edit
  // ComputeSize with 4 decimals.
  virtual void ShowSymbolSize();
  // Folds the panel (forceCompact nonzero) or toggles the details area, and sizes the host panel
  // to the controller's compact or full size. Nothing without a details box.
  virtual void ShowDetails(std::int32_t forceCompact);
  virtual void SetCtrlr(BarcodeCtrlr* ctrlr);
  // The Create button reads "再生" when existing is nonzero, else "作成".
  virtual void SetCreateCaption(std::int32_t existing);
  // Each panel calls it with the result of its data check, so that invalid data cannot be created;
  // the fault line shows the fault that check noted (DataFaultNote) while the data are refused, and
  // nothing once they are taken.
  virtual void EnableCreateButton(bool enable);
  // Sets the shared controls from the block; each panel's override calls it first.
  virtual void RefreshFromParams();
  // Shows colour slot n (0..3; other values do nothing): radios, K percent, swatch, description,
  // and the controls enabled by the slot's useColor.
  virtual void ShowColorSlot(std::int32_t n);
  // Fills the panel's combo boxes. Nothing here.
  virtual void FillLists();
  // Runs the panel's data check again and shows it (the check text, "作成"), after an edit that can
  // leave a bar or a space no width without touching the data: the scale and the bar-width correction
  // (the shared handlers call it before they regenerate). Nothing here.
  virtual void CheckDataAgain();

  // ---- the correction's note

  // The panel's correction (1/1000 mm), the element a digital proof's range is measured on (mm, at
  // the scale drawn), what a digital proof of the symbology reads, and the narrowest bar and space
  // the symbol draws (the family's own, which bound the correction).
  struct CorrectionProof {
    double correction = 0;
    double elementMm = 0;
    CorrectionProofRange range;
    NarrowestElements drawn;
  };
  // The panel's CorrectionProof; false where the panel has no correction (nothing is noted). Each
  // panel with a correction overrides it.
  virtual bool CorrectionProofOf(CorrectionProof& out) const;
  // What the fault line notes of the symbol's size, after the data's fault or hint: a size the
  // symbology's rules do not allow, which the panel draws all the same (a JAN below 80 %). "" here.
  virtual std::string SizeNote() const;
  // Whether the symbol or preset just read carried a correction that could not be drawn and took 0:
  // the label says so (kCorrectionDroppedNote) until the correction is typed again, or is no longer
  // 0, or another symbol or preset is read.
  void SetCorrectionDropped(bool dropped);
  // The correction's label (kBarWidthReductionLabel): kCorrectionDroppedNote after such a read, else
  // kCorrectionProofNote for a correction that can be drawn but lies outside what a digital proof
  // reads (it is taken: a press spreads or loses ink, a screen image does not), else its own text.
  // EnableCreateButton shows it after every data check.
  void ShowCorrectionNote();
  // The fault line: a number just refused (RefuseNumber), then the data check's first fault while
  // "作成" is grey, else its hint (barcode/panel/data_fault.h), then the size's note (SizeNote).
  void ShowFaultLine();

  // Called by a panel when the first (atFirst) or last control of its compact area loses the
  // focus: while the panel is compact, Shift+Tab (or Shift+Enter) at the first control moves the
  // focus to the last, Tab (or Enter) at the last to the first.
  void WrapTabFocus(bool atFirst);

  // ---- binding

  // Binds roles to ids of the template (see the top of this file). Later rows win.
  void BindControls(std::span<const ViewBinding> table);
  // The control of a role: null when the role is unbound or the template lacks the id.
  ui::WindowRef Control(ViewRole role) const;
  ui::WindowRef Spin(ViewRole role) const;
  int ControlId(ViewRole role) const { return bindings_[Index(role)].id; }
  int SpinId(ViewRole role) const { return bindings_[Index(role)].spinId; }
  // The role bound to id (as control or as up-down), or kCount.
  ViewRole RoleOfId(int id) const;
  ViewRole RoleOfSpin(int id) const;

  // ---- the data field

  // The whole text of the data field id, read for a record of most bytes. A text that fits is
  // returned; a longer one is refused whole, never cut: "" is returned for the record to hold (its
  // check then refuses it), and until data are typed that fit or a symbol's values are shown
  // (RefreshFromParams) DataTooLong() is true, the panel leaves the field as typed and the fault line
  // names the limit while "作成" is grey.
  // field names the field on the fault line when it is not "データ".
  // halfWidthOnly: the field takes no full-width character; a text too long by the bytes of one it
  // holds is refused for that character, with the full-width hint (CharacterFault), not its length.
  std::string TakeDataField(int id, std::size_t most, const char* field = "データ", bool halfWidthOnly = false);
  // The whole text of a further field that the data check reads with the data (the excluded
  // characters, a second data part), for a record of most bytes, read after TakeDataField: a longer
  // one refuses the panel's data in the same way, named by its field ("符号化除外文字が長すぎます
  // （31 バイトまで）"), unless a field read before is refused already; "" is returned for it. The
  // caller keeps no data in the record while DataTooLong().
  std::string TakeTextField(int id, std::size_t most, const char* field, bool halfWidthOnly = false);
  // The same refusal for a field read otherwise (an add-on, a second data field) found longer than
  // most bytes; 0 takes it back (the data fit).
  void RefuseDataTooLong(std::size_t most, const char* field = "データ") {
    dataTooLongBytes_ = most;
    tooLongField_ = field;
    tooLongNote_.clear();
  }
  bool DataTooLong() const { return dataTooLongBytes_ != 0; }
  // The refusal's words while DataTooLong() ("２Ｄ部が長すぎます（255 バイトまで）").
  std::string DataTooLongNote() const;
  // For a panel that judges the data's length in its own check (Code 128): the data just taken
  // were refused as too long for the record. The texts read are then kept as typed, as with
  // DataTooLong().
  void RefusedForLength(bool refused) { lengthRefused_ = refused; }
  // The whole text of a field that holds no data (a label's words), for a record of most bytes; a
  // longer one is refused, never cut: an alert names the field and its limit ("前につける文字が長す
  // ぎます（63 バイトまで）"), the field shows held again, and nothing is returned.
  std::optional<std::string> TakeLabelText(int id, std::size_t most, const char* field, std::string_view held);
  // Shows again the texts this panel's type refused as too long for the record (kept, as typed,
  // through a switch to another panel, a new document and the next start) and checks them again as
  // when the user leaves the field: refused again, named on the fault line, while the record holds
  // no data. Nothing when none are kept.
  void ShowRefusedTexts();

  // ---- number edits

  // The edit's whole text as a number in the field's unit, read as every number field of every
  // panel reads it (ReadFieldNumber, plugin/measurement.h: full-width digits, point and signs as
  // their ASCII forms, blanks around it; a length label converted in a length field, "%" in a
  // percent field). Text that is no number (letters, an empty field) gives NaN, which every setter
  // refuses: the field keeps, and shows again, the value it held. A number the field cannot take (a
  // label of another unit, a count not whole) gives NaN too, and the fault line says why
  // (RefuseNumber).
  double ReadEditNumber(ui::WindowRef edit, FieldUnit unit);
  // A typed bar length (a height) of 0 or less leaves its bars no length: refused, told on the fault
  // line with the field's name (NoBarLengthRefusal), and NaN returned; any other value as it is.
  double TakeBarLength(double value, std::string_view field);
  // Tells on the fault line why a typed number was not taken (the field keeps the value it held),
  // until the next number is read; "" takes the note away.
  void RefuseNumber(std::string_view reason);
  // Tells on the fault line, first, that a selected symbol's values took the place of values typed
  // and not applied (ReplacedValuesNote), until the panel's values are shown, checked or read again.
  void TellReplacedValues(std::string_view note);
  // A length typed into edit in the ruler unit (ParseMeasurementText within [minimum, maximum] points;
  // *value holds the length shown before): true with the length in *value and the text to show in
  // *text. Otherwise false, the field keeping its value: a number followed by what is no length of
  // the ruler units ("0,3", "5 %", "0.5abc") is told on the fault line (RulerLengthRefusal), an
  // empty field or letters are not.
  bool ReadRulerLength(ui::WindowRef edit, double minimum, double maximum, std::u16string* text, double* value,
                       std::int32_t rulerUnit);
  // Tells the user that a total height was refused (SetSize gave kSizeLeavesNoBars: the bars would
  // have no length) and returns true; false for another result. Nothing changed then: the panel
  // need not regenerate.
  static bool SizeRefused(std::int32_t result);
  // The edit's number plus delta, written back with 4 decimals (an up-down's step); a text that is
  // no number is left for the field's handler to refuse.
  static void StepEdit(ui::WindowRef edit, double delta);

  // ---- the shared handlers (routed by OnCommand/OnMessage; callable directly)

  // Runs the shared handler of a bound control's notification; false when id is no shared role's
  // or the notification is not the one its handler runs on.
  bool HandleSharedCommand(int id, ui::Notification code);
  // The kill-focus handler of an edit role (reads, sets, shows, refreshes, regenerates when live).
  void OnEditDone(ViewRole role);
  // The up-down of a role moved by delta: the edit's number plus delta (times 10 for the bar width
  // reduction) is written and the edit's kill-focus handler runs, so that the setter clamps it.
  void OnSpin(ViewRole role, std::int32_t delta);
  // A click of a button, check box, radio button or the swatch of a role.
  void OnClicked(ViewRole role);
  // A selection change of a combo box role.
  void OnSelChange(ViewRole role);

  // ---- fields
  ui::WindowRef firstCompactControl = nullptr;  // Tab wrapping; set by the derived panel
  ui::WindowRef lastCompactControl = nullptr;
  std::int32_t detailsShown = 0;                // 0 compact, 1 details area shown
  ui::WindowRef hostWindow = nullptr;           // the host's main window, or null
  BarcodeCtrlr* ctrlr = nullptr;                // not owned
  std::vector<std::u16string> fontMenuTexts;    // BuildFontMenu's texts, kept by the panel
  std::int32_t currentColorSlot = 0;            // 0..3
  std::int32_t multiLineFocus = 0;              // set while a multi-line data edit has the focus
  VKTColorImageView swatch;                     // attached to kSwatch when the panel has it

  // ---- dialog handlers
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  // A panel never ends itself: OK and Cancel do nothing.
  void OnOK() override {}
  void OnCancel() override {}
  // Enter (unless Ctrl+Enter in a multi-line edit) sends the focus to the host's main window;
  // Escape is eaten; everything else gets the dialog's keyboard navigation.
  bool PreTranslateMessage(ui::Message& message) override;

 protected:
  static std::size_t Index(ViewRole role) { return static_cast<std::size_t>(role); }
  // The up-down delta of spin id wParam among spins: its edit stepped by lParam clicks, then
  // finished as when it loses the focus. False when wParam is none of them.
  bool StepOwnSpin(std::span<const OwnSpinEdit> spins, std::uintptr_t wParam, std::intptr_t lParam);
  // Regenerates the selected symbol when live is on.
  void RegenerateIfLive();

 private:
  void OnSameColor();
  void OnColorRadio();
  void OnKPercentDone();
  void OnSwatchClicked();
  void OnFontChosen();
  void OnWidthButton();
  void ShowSwatch(ColorSlot& slot);
  void EnableColorControls(bool useColor);
  ColorSlot* CurrentSlot() const;

  ui::WindowRef parent_ = nullptr;
  bool correctionDropped_ = false;
  std::size_t dataTooLongBytes_ = 0;  // the record's room the typed data exceeded; 0 while they fit
  const char* tooLongField_ = "データ";  // the field that exceeded it, as its label names it
  std::string tooLongNote_;              // its fault when another than the length (a full-width character)
  bool lengthRefused_ = false;            // RefusedForLength
  std::string numberNote_;                // RefuseNumber: why the last typed number was not taken
  std::string replacedNote_;              // TellReplacedValues
  bool createEnabled_ = true;             // the last EnableCreateButton
  // The texts the last data check read whole, and whether one was read since "作成" was last
  // enabled or greyed: refused for their length they are kept as typed, taken they are dropped.
  std::vector<RefusedText> takenTexts_;
  bool textsTaken_ = false;
  std::u16string correctionLabel_;  // the label's own text, read when the panel is made
  std::uintptr_t keyInProgress_ = 0;  // the key PreTranslateMessage is handling (Tab wrapping)
  ui::WindowRef wrapTarget_ = nullptr;
  std::array<ViewBinding, kViewRoleCount> bindings_{};
};

// The command the help button runs with Alt held: "選択バーコードの編集", which switches the panel to the
// type of the selected symbol. The module's top registers it at start-up; until then the button
// with Alt held does nothing.
void SetEditSelectedBarcodeCommand(AIErr (*command)());
