/*
 * Runs the PDF417 panel. It fills the lists, shows the block in the controls, and turns each edit
 * or click into a change of the block. Handlers write into Block() and then call some mix of
 * ShowSymbolSize, RefreshData and RegenerateIfLive. RefreshData reads the data, the excluded
 * characters and the compaction, checks and rewrites the data's display form, and enables or
 * disables creation from the usage result. shownRows_, shownColumns_ and shownLevel_ hold the last
 * count shown for each of the three automatic settings. They are the fallback for unreadable input
 * and the count kept while a box is checked. showing_ is set true while the view itself writes a
 * count edit, then restored.
 */
#include "symbologies/matrix/pdf417/pdf417_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "barcode/panel/data_fault.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"

namespace ids = pdf417_ids;

namespace {

// Each entry maps a view role to its control and its spin control, or 0 when there is none.
constexpr ViewBinding kPdf417Bindings[] = {
    {ViewRole::kOutlineText, ids::kOutlineText, 0},
    {ViewRole::kBarWidthReduction, ids::kCorrection, ids::kCorrectionSpin},
    {ViewRole::kBarWidthReductionLabel, 23972, 0},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
    {ViewRole::kLive, ids::kLive, 0},
    {ViewRole::kCreate, ids::kCreate, 0},
};

// These spins are made unbounded. OnMessage steps their edits itself.
constexpr int kPdf417Spins[] = {ids::kColumnsSpin,     ids::kRowsSpin,        ids::kLevelSpin,
                                ids::kModuleWidthSpin, ids::kModuleHeightSpin, ids::kHorizontalQuietSpin,
                                ids::kVerticalQuietSpin, ids::kOffsetXSpin,    ids::kOffsetYSpin,
                                ids::kCorrectionSpin,  ids::kFontSizeSpin,     ids::kTrackingSpin,
                                ids::kHorizontalScaleSpin};

// The list index is compactionMode + 2: index 0 is automatic (-2), index 1 the "-" entry (-1), and
// indices 2 to 4 are text, byte and numeric (0 to 2).
constexpr const char16_t* kCompactionItems[] = {u"自動（推奨: 最小）", u"-", u"テキスト圧縮", u"バイト圧縮", u"数字圧縮"};

// A count of the three automatic settings: its range and whether automatic is the one value -1.
struct Pdf417Count {
  // Control ids of the automatic check box and of the count's edit.
  int box, edit;
  // The range of a typed count, used for its magnitude.
  std::int16_t least, most;
  // True when every automatic setting is stored as -1. False when a negative setting keeps its
  // count.
  bool oneAutomaticValue;
};
// Rows keep their count while automatic (-12 is automatic with 12 kept). Columns and level
// collapse to -1.
constexpr Pdf417Count kPdf417Rows{ids::kRowsAuto, ids::kRows, 3, 90, false};
constexpr Pdf417Count kPdf417Columns{ids::kColumnsAuto, ids::kColumns, 1, 30, true};
constexpr Pdf417Count kPdf417Level{ids::kLevelAuto, ids::kLevel, 0, 8, true};

}  // namespace

PDF417ViewController::PDF417ViewController(PDF417Ctrlr* c, ui::WindowRef parent)
    : MatrixPanelView(ids::kTemplate, parent, c) {
  DoDataExchange();
}

void PDF417ViewController::DoDataExchange() { BindControls(kPdf417Bindings); }

// Text that is no number gives fallback. Values outside the int32 range saturate (3e9 →
// 2147483647, -3e9 → -2147483648), and the cast truncates toward zero.
std::int32_t PDF417ViewController::ReadInteger(int id, std::int32_t fallback) {
  const double v = ReadEditNumber(Item(id), FieldUnit::kWhole);
  if (std::isnan(v)) return fallback;
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return v > 0 ? 2147483647 : -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

// ---- start

bool PDF417ViewController::OnInitDialog() {
  // The base is set up first, so the lists and controls below exist before the block is shown.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  SetUnboundedSpins(*this, kPdf417Spins);
  // Both insertion lists start on their first item.
  ui::SetCurSel(Item(ids::kControlCodes), 0);
  ui::SetCurSel(Item(ids::kLatin1), 0);
  fontMenuTexts = FillFontList(Item(ids::kFont));
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kModuleHeight);
  selection = {};
  // Runs after the lists are filled, because it selects the compaction and placement items.
  RefreshFromParams();
  return result;
}

void PDF417ViewController::FillLists() {
  FillList(Item(ids::kCompaction), kCompactionItems);
  FillList(Item(ids::kLatin1), Latin1ListItems());
  FillList(Item(ids::kControlCodes), kControlCodeItems);
  FillList(Item(ids::kPlacement), kMatrixPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kModulesAndTextColorItems);
}

// ---- showing the block

void PDF417ViewController::ShowSymbolSize() {
  // A 128-byte buffer, zeroed, for the controller's size text.
  char text[128] = {};
  Ctrlr().FormatSymbolSize(text);
  ShowText(ids::kSymbolSize, text);
  // The two module spins step in the ruler's current unit.
  SetSpinAcceleration(Item(ids::kModuleWidthSpin), RulerUnit());
  SetSpinAcceleration(Item(ids::kModuleHeightSpin), RulerUnit());
}

void PDF417ViewController::ShowAutoValues() {
  const Pdf417Params& p = Block();
  // A checked box shows the effective value, an unchecked one the setting. A value of -1 leaves
  // the edit as it is, and other negatives show their magnitude: rows -12 shows 12.
  const auto show = [&](const Pdf417Count& c, std::int32_t setting, std::int32_t inForce, std::int32_t& shown) {
    const std::int32_t value = IsChecked(Item(c.box)) ? inForce : setting;
    if (value == -1) return;
    shown = value < 0 ? -value : value;
    const bool before = showing_;
    // The flag is raised only around the view's own write, and its earlier value is restored.
    showing_ = true;
    SetWindowInteger(shown, Item(c.edit));
    showing_ = before;
  };
  show(kPdf417Columns, p.requestedColumns, p.columns, shownColumns_);
  show(kPdf417Rows, p.requestedRows, p.rows, shownRows_);
  show(kPdf417Level, p.requestedLevel, p.level, shownLevel_);
}

void PDF417ViewController::ShowUsage(const std::string& usage, bool valid) {
  const Pdf417Params& p = Block();
  const std::string_view excluded = Pdf417ExcludedText(p);
  ShowText(ids::kExcluded, excluded);
  // The space note appears only when the excluded characters contain a space.
  ui::Show(Item(ids::kSpaceNote), excluded.find(' ') != std::string_view::npos);
  ShowAutoValues();
  ShowText(ids::kUsage, usage);
  ShowSymbolSize();
  EnableCreateButton(valid);
}

void PDF417ViewController::LoadDataFields() {
  Pdf417Params& p = Block();
  std::string usage;
  const bool valid = Ctrlr().FormatUsageText(usage);
  // Each automatic box is checked when its setting is negative.
  SetChecked(Item(ids::kColumnsAuto), p.requestedColumns < 0);
  SetChecked(Item(ids::kRowsAuto), p.requestedRows < 0);
  SetChecked(Item(ids::kLevelAuto), p.requestedLevel < 0);
  // The same +2 mapping as kCompactionItems: -2 selects index 0.
  ui::SetCurSel(Item(ids::kCompaction), p.compactionMode + 2);
  ShowText(ids::kData, Pdf417DataText(p));
  ShowUsage(usage, valid);
}

void PDF417ViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  // Nothing below runs without a controller and its block.
  if (!ctrlr || !ctrlr->params) return;
  Pdf417Params& p = Block();
  // The text style is resolved before its font is selected in the list further down.
  Ctrlr().ResolveTextStyle();
  SetChecked(Item(ids::kCompact), p.compact != 0);
  LoadDataFields();
  ShowLength(ids::kModuleWidth, p.moduleWidth);
  SetChecked(Item(ids::kHeightAuto), p.moduleHeight < 0);
  // The effective row height is shown, so an automatic height appears as its number.
  ShowLength(ids::kModuleHeight, Pdf417RowHeight(p));
  SetWindowInteger(p.horizontalQuietZone, Item(ids::kHorizontalQuiet));
  SetWindowInteger(p.verticalQuietZone, Item(ids::kVerticalQuiet));
  SetWindowReal(p.darkModuleCorrection, Item(ids::kCorrection));
  SetWindowReal(p.textStyle.fontSize, Item(ids::kFontSize));
  SetWindowReal(p.tracking, Item(ids::kTracking));
  SetWindowReal(p.horizontalScale, Item(ids::kHorizontalScale));
  ShowLength(ids::kOffsetX, p.textOffsetX);
  ShowLength(ids::kOffsetY, p.textOffsetY);
  SetChecked(Item(ids::kTextShown), p.textShown != 0);
  SetChecked(Item(ids::kOutlineText), p.outlineText != 0);
  SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kPlacement), p.textPlacement);
}

// ---- the data refresh

void PDF417ViewController::RefreshData() {
  // The excluded characters are checked first. If they are too long, the field is refused and the
  // block is left unchanged.
  if (!FieldFitsOrRefuse(ids::kExcluded, kPdf417PanelExcludedBytes, kExcludedFieldName, ids::kUsage)) return;
  Pdf417Params& p = Block();
  // 31 bytes of excluded characters plus the terminator.
  std::array<char, kPdf417PanelExcludedBytes + 1> excluded{};
  ui::WindowRef dataEdit = Item(ids::kData);
  const std::string data = dataEdit ? FromHostText(ui::GetText(dataEdit)) : std::string();
  GetWindowTextUtf8(Item(ids::kExcluded), excluded);
  // Data longer than the field are refused whole (the block keeps its data), never cut.
  const bool stored = data.size() <= kPdf417PanelDataBytes;
  if (stored) StorePdf417Data(p, data);
  StorePdf417Excluded(p, excluded.data());
  const int compaction = ui::GetCurSel(Item(ids::kCompaction));
  // The list index is clamped to 0..4 before subtracting 2, so a negative index gives automatic
  // (-2) and index 3 gives byte (1).
  p.compactionMode = static_cast<std::int16_t>(std::clamp(compaction, 0, 4) - 2);

  // Control characters and the two invisible Latin-1 characters are shown by their mnemonics. The
  // display form is built aside by the engine and taken only when it fits the data field (a control
  // byte grows to five bytes); data whose display form does not fit cannot be made.
  const MatrixDisplayForm form =
      stored ? EncodePdf417Mnemonics(p.data, kPdf417PanelDataBytes + 1) : MatrixDisplayForm::kDoesNotFit;
  // Only a rewritten form is written back to the edit.
  if (form == MatrixDisplayForm::kRewritten) ShowText(ids::kData, Pdf417DataText(p));
  std::string usage = "?";
  bool valid = false;
  // Too-long data clears any earlier fault, notes the length fault and empties the shared encoded
  // data. The usage stays "?" and creation is disabled.
  if (form == MatrixDisplayForm::kDoesNotFit) {
    ClearDataFault();
    NoteDataFault(TooLongFault(kPdf417PanelDataBytes));
    if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
  } else {
    valid = Ctrlr().FormatUsageText(usage);
  }
  ShowUsage(usage, valid);
  // Regeneration happens only for data the controller found valid.
  if (valid) RegenerateIfLive();
}

// ---- handlers

void PDF417ViewController::OnCompactClicked() {
  ui::WindowRef box = Item(ids::kCompact);
  const bool on = IsChecked(box);
  // The question is asked only when compact is turned on from off. A "no" unchecks the box and
  // leaves the block unchanged.
  if (on && !Block().compact && !AskYesNoQuestion(kPdf417CompactQuestion)) {
    SetChecked(box, false);
    return;
  }
  Block().compact = on ? 1 : 0;
  ShowSymbolSize();
  RegenerateIfLive();
}

// Example for rows: typed -12 makes the setting automatic, -12. Typed 0 with the box unchecked
// clamps to 3. Typed -32768 takes the least count, 3.
void PDF417ViewController::OnAutoClicked(int id) {
  Pdf417Params& p = Block();
  const Pdf417Count& c = id == ids::kRowsAuto ? kPdf417Rows : id == ids::kColumnsAuto ? kPdf417Columns : kPdf417Level;
  std::int16_t& setting = id == ids::kRowsAuto      ? p.requestedRows
                          : id == ids::kColumnsAuto ? p.requestedColumns
                                                    : p.requestedLevel;
  std::int32_t& shown = id == ids::kRowsAuto ? shownRows_ : id == ids::kColumnsAuto ? shownColumns_ : shownLevel_;
  const std::int32_t typed = ReadInteger(c.edit, shown);
  bool automatic = IsChecked(Item(id));
  // Only the level has a single automatic value and a least of 0. For it, a negative other than -1
  // is not automatic, so an unchecked level with -5 typed becomes 5.
  if (c.oneAutomaticValue && c.least == 0) {
    // The level: -1 typed stays the recommended level.
    if (!automatic && typed == -1) automatic = true;
  } else if (typed < 0 && typed != -32768) {
    automatic = true;  // a negative typed value counts as automatic
  }
  // Capping at -2147483647 keeps std::abs away from the most negative int32, whose magnitude does
  // not fit.
  const std::int32_t magnitude = typed == -32768 ? c.least : std::abs(std::max(typed, -2147483647));
  const auto value = static_cast<std::int16_t>(std::clamp<std::int32_t>(magnitude, c.least, c.most));
  // Columns and level store -1 when automatic. Rows store the negative count.
  setting = automatic ? static_cast<std::int16_t>(c.oneAutomaticValue ? -1 : -value) : value;
  SetChecked(Item(id), automatic);
  RefreshData();
  // The typed count stays in view: it is what an automatic row setting keeps, and what unchecking
  // the box takes back.
  shown = value;
  const bool before = showing_;
  showing_ = true;
  SetWindowInteger(value, Item(c.edit));
  showing_ = before;
}

// Example: rows typed -40 become automatic -40 with the box checked and 40 shown. Rows typed 100
// become 90 with the box unchecked. Level typed -5 becomes level 0.
void PDF417ViewController::OnCountDone(int id) {
  Pdf417Params& p = Block();
  const Pdf417Count& c = id == ids::kRows ? kPdf417Rows : id == ids::kColumns ? kPdf417Columns : kPdf417Level;
  std::int16_t& setting = id == ids::kRows ? p.requestedRows : id == ids::kColumns ? p.requestedColumns : p.requestedLevel;
  std::int32_t& shown = id == ids::kRows ? shownRows_ : id == ids::kColumns ? shownColumns_ : shownLevel_;
  const std::int32_t typed = ReadInteger(id, shown);
  // Text that is no number falls back to shown, so it lands here and is simply shown again.
  if (typed == shown) {
    SetWindowInteger(shown, Item(id));  // a text that is no number shows the value again
    return;
  }
  if (typed < 0) {
    if (id == ids::kLevel && typed != -1) {
      // Below the recommended level's -1 there is only level 0.
    } else {
      // Same cap as in OnAutoClicked, keeping std::abs defined.
      const std::int32_t magnitude = std::abs(std::max(typed, -2147483647));
      const auto value = static_cast<std::int16_t>(std::clamp<std::int32_t>(magnitude, c.least, c.most));
      setting = static_cast<std::int16_t>(c.oneAutomaticValue ? -1 : -value);
      SetChecked(Item(c.box), true);
      if (id == ids::kLevel) return;
      shown = value;
      const bool before = showing_;
      showing_ = true;
      SetWindowInteger(value, Item(id));
      showing_ = before;
      ShowSymbolSize();
      RefreshData();
      return;
    }
  }
  // The positive path, and level negatives other than -1: the typed value is clamped to the range,
  // taken as the setting and the box is unchecked.
  const auto value = static_cast<std::int16_t>(std::clamp<std::int32_t>(typed, c.least, c.most));
  setting = value;
  shown = value;
  SetChecked(Item(c.box), false);
  const bool before = showing_;
  showing_ = true;
  SetWindowInteger(value, Item(id));
  showing_ = before;
  ShowSymbolSize();
  RefreshData();
}

void PDF417ViewController::OnModuleWidthDone() {
  Pdf417Params& p = Block();
  // The width is held between the smallest matrix module and 16,383 pt.
  TakeLength(ids::kModuleWidth, p.moduleWidth, kMinMatrixModulePt, kPdf417MaxLengthPt, kMatrixModuleRefusal);
  // The automatic height is shown again as three times the new width.
  if (IsChecked(Item(ids::kHeightAuto))) {
    p.moduleHeight = -1;
    ShowLength(ids::kModuleHeight, 3 * p.moduleWidth);
  }
  // A width below the smallest module, or one the correction leaves no width, makes the data "?"
  // and disables "作成": the data refresh tells, sizes and regenerates.
  RefreshData();
}

// Unchecking turns the automatic height into the same explicit value: width 1 pt gives 3 pt. The
// drawn row height is unchanged, so no refresh follows.
void PDF417ViewController::OnHeightAutoClicked() {
  Pdf417Params& p = Block();
  if (IsChecked(Item(ids::kHeightAuto))) {
    p.moduleHeight = -1;
    ShowLength(ids::kModuleHeight, 3 * p.moduleWidth);
    RefreshData();
  } else {
    p.moduleHeight = 3 * p.moduleWidth;
  }
}

void PDF417ViewController::OnModuleHeightDone() {
  Pdf417Params& p = Block();
  ui::WindowRef edit = Item(ids::kModuleHeight);
  std::u16string text;
  // Starts from the current row height, so a failed read leaves it as it was.
  double value = Pdf417RowHeight(p);
  if (!ReadRulerLength(edit, 0, kPdf417MaxLengthPt, &text, &value, RulerUnit())) {
    ShowLength(ids::kModuleHeight, Pdf417RowHeight(p));
    return;
  }
  // Rows of no height are no rows: refused and told.
  if (!(value > 0)) {
    RefuseNumber(NoBarLengthRefusal("モジュールの高さ"));
    ShowLength(ids::kModuleHeight, Pdf417RowHeight(p));
    return;
  }
  // Three times the width typed (the text shown has 4 decimals: 3 pt shown in mm reads back 0.0001 pt
  // short) is the automatic height: "幅の３倍" is checked, whatever it showed before.
  if (std::fabs(value - 3 * p.moduleWidth) <= 0.0001 + 1e-9) {
    // A refresh is skipped only when the height was already automatic and shown so.
    const bool wasAutomatic = IsChecked(Item(ids::kHeightAuto)) && p.moduleHeight < 0;
    SetChecked(Item(ids::kHeightAuto), true);
    p.moduleHeight = -1;
    ShowLength(ids::kModuleHeight, 3 * p.moduleWidth);
    if (!wasAutomatic) RefreshData();
    return;
  }
  p.moduleHeight = value;
  // The edit shows the text the ruler read back.
  ui::SetText(edit, text);
  SetChecked(Item(ids::kHeightAuto), false);
  // A height of 0 makes the data "?" and disables "作成".
  RefreshData();
}

void PDF417ViewController::OnQuietZoneDone(int id) {
  Pdf417Params& p = Block();
  std::int16_t& zone = id == ids::kHorizontalQuiet ? p.horizontalQuietZone : p.verticalQuietZone;
  // Text that is no number keeps the current zone. Typed 1 becomes 2 and 20000 becomes 10000.
  const auto value = static_cast<std::int16_t>(
      std::clamp<std::int32_t>(ReadInteger(id, zone), kPdf417MinQuietZone, kPdf417MaxQuietZone));
  zone = value;
  SetWindowInteger(value, Item(id));
  // The data is unchanged, so only the size is shown and the symbol regenerated.
  ShowSymbolSize();
  RegenerateIfLive();
}

void PDF417ViewController::OnPlacementChosen() {
  Pdf417Params& p = Block();
  // The offsets are reset before the new placement is taken.
  ResetOffsets(ids::kOffsetX, p.textOffsetX, ids::kOffsetY, p.textOffsetY);
  const int index = ui::GetCurSel(Item(ids::kPlacement));
  // An index outside 0..11 is ignored, but the symbol is still regenerated.
  if (index >= 0 && index < kPdf417PlacementCount) Ctrlr().SetTextPlacement(static_cast<std::int16_t>(index));
  RegenerateIfLive();
}

void PDF417ViewController::OnInsertChosen(int id) {
  const int item = TakeInsertItem(id);
  if (id == ids::kControlCodes)
    InsertControlCode(ids::kData, item);
  else
    InsertLatin1(ids::kData, item);
}

void PDF417ViewController::OnCommand(int id, ui::Notification code) {
  if (!ctrlr || !ctrlr->params) return;
  // The data edit's notifications are handled first and end here when taken.
  if (HandleDataEdit(id, ids::kData, code, [this] { RefreshData(); })) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kExcluded:
      if (code == N::kKillFocus) RefreshData();
      return;
    case ids::kCompaction:
      if (code == N::kSelChange) RefreshData();
      return;
    case ids::kCompact:
      if (code == N::kClicked) OnCompactClicked();
      return;
    case ids::kRowsAuto:
    case ids::kColumnsAuto:
    case ids::kLevelAuto:
      if (code == N::kClicked) OnAutoClicked(id);
      return;
    case ids::kRows:
    case ids::kColumns:
    case ids::kLevel:
      if (code == N::kKillFocus) OnCountDone(id);
      return;
    case ids::kTextShown:
      if (code == N::kClicked) {
        Block().textShown = IsChecked(Item(id)) ? 1 : 0;
        RegenerateIfLive();
      }
      return;
    case ids::kControlCodes:
    case ids::kLatin1:
      if (code == N::kSelChange) OnInsertChosen(id);
      return;
    case ids::kModuleWidth:
      if (code == N::kKillFocus) OnModuleWidthDone();
      return;
    case ids::kHeightAuto:
      if (code == N::kClicked) OnHeightAutoClicked();
      return;
    case ids::kModuleHeight:
      if (code == N::kKillFocus) {
        OnModuleHeightDone();
        WrapTabFocus(false);
      }
      return;
    case ids::kHorizontalQuiet:
    case ids::kVerticalQuiet:
      if (code == N::kKillFocus) OnQuietZoneDone(id);
      return;
    case ids::kCorrection:
      if (code == N::kKillFocus) {
        // A new correction can leave a module no width, so the data is checked again.
        TakeCorrection(id);
        RefreshData();
      }
      return;
    case ids::kPlacement:
      if (code == N::kSelChange) OnPlacementChosen();
      return;
    case ids::kOffsetX:
    case ids::kOffsetY:
      if (code == N::kKillFocus) {
        Pdf417Params& p = Block();
        if (TakeOffset(id, id == ids::kOffsetX ? p.textOffsetX : p.textOffsetY, kPdf417MaxLengthPt)) RegenerateIfLive();
      }
      return;
    default: break;
  }
  MatrixPanelView::OnCommand(id, code);
}

std::intptr_t PDF417ViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Only spins whose controls are handled here are stepped. Any other message goes to the base.
  if (message == ui::kMsgSpinDelta && ctrlr && ctrlr->params) {
    const auto delta = static_cast<double>(lParam);
    // The edit is stepped only when it holds a number. The kill-focus path always runs, so the
    // value is checked and taken as if typed.
    const auto stepInteger = [&](int edit) {
      const double typed = ReadEditNumber(Item(edit), FieldUnit::kWhole);
      if (!std::isnan(typed)) SetWindowInteger(ReadInteger(edit, 0) + static_cast<std::int32_t>(lParam), Item(edit));
      OnCommand(edit, ui::Notification::kKillFocus);
    };
    switch (static_cast<int>(wParam)) {
      case ids::kRowsSpin: stepInteger(ids::kRows); return 0;
      case ids::kColumnsSpin: stepInteger(ids::kColumns); return 0;
      case ids::kLevelSpin: stepInteger(ids::kLevel); return 0;
      case ids::kHorizontalQuietSpin: stepInteger(ids::kHorizontalQuiet); return 0;
      case ids::kVerticalQuietSpin: stepInteger(ids::kVerticalQuiet); return 0;
      // Steps per delta: module width and height 0.01, correction 10, offsets 1.
      case ids::kModuleWidthSpin: StepAndTake(ids::kModuleWidth, 0.01 * delta); return 0;
      case ids::kCorrectionSpin: StepAndTake(ids::kCorrection, 10 * delta); return 0;
      case ids::kModuleHeightSpin: StepAndTake(ids::kModuleHeight, 0.01 * delta); return 0;
      case ids::kOffsetXSpin: StepAndTake(ids::kOffsetX, delta); return 0;
      case ids::kOffsetYSpin: StepAndTake(ids::kOffsetY, delta); return 0;
      default: break;
    }
  }
  return MatrixPanelView::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewPdf417View(PDF417Ctrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new PDF417ViewController(ctrlr, panelWindow);
  // A view whose window cannot be created is deleted and null returned.
  if (!view->Create()) {
    delete view;
    return nullptr;
  }
  return view;
}

bool PDF417ViewController::CorrectionProofOf(CorrectionProof& out) const {
  // The module width goes to the proof in millimetres, with the proof range from
  // kPdf417ProofRange, and the method reports true on every call.
  const auto& p = *static_cast<const Pdf417Params*>(ctrlr->params);
  out = {p.darkModuleCorrection, p.moduleWidth / kPointsPerMm, kPdf417ProofRange, MatrixNarrowest(p.moduleWidth)};
  return true;
}
