/*
 * Runs the Micro QR panel dialog on top of the shared barcode view. RefreshFromParams copies the
 * block into the global gMicroQrPanelData as list indices and data text, then shows them. Data
 * edits and level, version and mode picks all go through OnDataChanged, which hands the panel data
 * to the controller, adjusts the level list to the resulting version, and shows usage and the
 * create button. Text set by the code itself is wrapped in ShowText, whose showing_ flag stops the
 * edit-change notification from re-running the data check. The caret saved when the data edit
 * loses focus is where control codes are inserted.
 */
#include "symbologies/matrix/qr/micro_qr_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"

namespace ids = micro_qr_ids;

namespace {

// Each entry pairs a shared role with this panel's control and its up-down; 0 means the control
// has no up-down.
constexpr ViewBinding kMicroQrBindings[] = {
    {ViewRole::kOutlineText, ids::kOutlineText, 0},
    {ViewRole::kBarWidthReduction, ids::kCorrection, ids::kCorrectionSpin},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
    {ViewRole::kLive, ids::kLive, 0},
    {ViewRole::kCreate, ids::kCreate, 0},
};

// Passed to SetUnboundedSpins at start; of these, the module size, quiet zone and offset steps are
// handled in OnMessage and the rest in the base class.
constexpr int kMicroQrSpins[] = {ids::kModuleSizeSpin, ids::kQuietZoneSpin, ids::kCorrectionSpin,
                                 ids::kFontSizeSpin,   ids::kTrackingSpin,  ids::kHorizontalScaleSpin,
                                 ids::kOffsetXSpin,    ids::kOffsetYSpin};

// The list index is the level; the Q item (index 2) is removed and restored by
// ShowLevelsForVersion.
constexpr const char16_t* kMicroQrLevelItems[] = {u"L (7%) - M2, M3, M4", u"M (15%) - M2, M3, M4", u"Q (25%) - M4"};
// The list index is requestedVersion + 2, so index 0 is requestedVersion -2 and index 1 is the
// separator.
constexpr const char16_t* kMicroQrVersionItems[] = {
    u"自動判別(推奨: 最小)", u"-", u"M1(0-9)", u"M2(0-9, 大文字A-Z, スペース, $%*+-./:)", u"M3", u"M4"};
// The list index is mode + 2, covering the -2..6 range the tag reader clamps to. Index 2 (mode 0)
// gets the engine suffix from ShowAutoEncoding, and index 3 is the separator.
constexpr const char16_t* kMicroQrModeItems[] = {
    u"UTF-8（推奨）", u"Shift_JIS", u"UTF-8 または Shift_JIS", u"-", u"数字（0-9）",
    u"英数字（0-9, 大文字A-Z, スペース$%*+-./:）", u"8ビットバイト（UTF-8）", u"8ビットバイト（JIS X 0201）",
    u"漢字（Shift_JIS）"};
constexpr const char16_t* kMicroQrLineEndItems[] = {u"<CR>", u"<LF>", u"<CR><LF>"};
// The list index is mask + 2; index 1 is the separator.
constexpr const char16_t* kMicroQrMaskItems[] = {u"自動判別（推奨）", u"-", u"0", u"1", u"2", u"3"};

constexpr int kMicroQrEitherModeItem = 2;      // "UTF-8 または Shift_JIS"
constexpr int kMicroQrVersionSeparator = 1;    // selects M1 instead
constexpr int kMicroQrModeSeparator = 3;       // selects "数字（0-9）" instead
constexpr int kMicroQrMaskSeparator = 1;       // selects "0" instead
// The bound for module size (0 up to this value) and for text offsets (minus to plus this value),
// in points.
constexpr double kMicroQrMaxLengthPt = 16383;

}  // namespace

MicroQRViewController::MicroQRViewController(MicroQRCtrlr* c, ui::WindowRef parent)
    : BarcodeViewController(ids::kTemplate, parent, c) {
  DoDataExchange();
}

void MicroQRViewController::DoDataExchange() { BindControls(kMicroQrBindings); }

// Falls back to unit 3 when the globals are absent.
std::int32_t MicroQRViewController::RulerUnit() const { return gQaviGlobals ? gQaviGlobals->rulerUnits : 3; }

// Saves and restores the earlier flag rather than clearing it, so a nested ShowText does not end
// the suppression early.
void MicroQRViewController::ShowText(int id, std::string_view utf8) {
  const bool before = showing_;
  showing_ = true;
  SetWindowTextUtf8(Item(id), utf8);
  showing_ = before;
}

void MicroQRViewController::ShowLength(int id, double points) {
  if (ui::WindowRef w = Item(id)) SetWindowMeasurement(points, w, RulerUnit());
}

// ---- start

bool MicroQRViewController::OnInitDialog() {
  // Lists are filled before RefreshFromParams so its selections have items to select. The
  // control-code list starts at item 0, the resting state OnControlCodeChosen returns it to.
  const bool result = BarcodeViewController::OnInitDialog();
  FillMicroQrLists();
  SetUnboundedSpins(*this, kMicroQrSpins);
  fontMenuTexts = FillFontList(Item(ids::kFont));
  ui::SetCurSel(Item(ids::kControlCodes), 0);
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kModuleSize);
  selection = {};
  ui::Show(Item(ids::kFromFile), false);
  ui::Show(Item(ids::kHiddenEdit), false);
  EnableDataEditing(true);
  RefreshFromParams();
  return result;
}

void MicroQRViewController::FillMicroQrLists() {
  FillList(Item(ids::kLevel), kMicroQrLevelItems);
  FillList(Item(ids::kVersion), kMicroQrVersionItems);
  FillList(Item(ids::kMode), kMicroQrModeItems);
  FillList(Item(ids::kControlCodes), kControlCodeItems);
  FillList(Item(ids::kLineEnd), kMicroQrLineEndItems);
  FillList(Item(ids::kMask), kMicroQrMaskItems);
  FillList(Item(ids::kPlacement), kMatrixPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kModulesAndTextColorItems);
  FillList(Item(ids::kModuleShape), kModuleShapeItems);
}

// ---- showing the block

void MicroQRViewController::ShowSymbolSize() {
  // FormatSymbolSize writes into this 128-byte buffer; the up-down acceleration follows the
  // current ruler unit.
  char text[128] = {};
  Ctrlr().FormatSymbolSize(text);
  ShowText(ids::kSymbolSize, text);
  SetSpinAcceleration(Item(ids::kModuleSizeSpin), RulerUnit());
}

// Only when mode is 0 is a suffix added, e.g. engineMode 1 gives "UTF-8 または Shift_JIS
// (Shift_JIS)". The item is replaced only if its text differs. Deleting and reinserting drops the
// selection, so it is saved and restored.
void MicroQRViewController::ShowAutoEncoding() {
  ui::WindowRef list = Item(ids::kMode);
  if (!list || ui::GetCount(list) <= kMicroQrEitherModeItem) return;
  const MicroQrParams& p = Block();
  std::u16string text = kMicroQrModeItems[kMicroQrEitherModeItem];
  if (p.mode == 0 && p.engineMode == 0) text += u"  (UTF-8)";
  if (p.mode == 0 && p.engineMode == 1) text += u"  (Shift_JIS)";
  if (ui::GetItemText(list, kMicroQrEitherModeItem) == text) return;
  const int selected = ui::GetCurSel(list);
  ui::DeleteItem(list, kMicroQrEitherModeItem);
  ui::InsertItem(list, kMicroQrEitherModeItem, text);
  ui::SetCurSel(list, selected);
}

// The level list with all three items again, then the index selected.
void MicroQRViewController::SelectLevel(int index) {
  ui::WindowRef list = Item(ids::kLevel);
  if (!list) return;
  // A Q removed for M2 or M3 is put back first, so index 2 can always be selected.
  if (ui::GetCount(list) < 3) ui::AddItem(list, kMicroQrLevelItems[2]);
  ui::SetCurSel(list, std::clamp(index, 0, 2));
}

void MicroQRViewController::ShowLevelsForVersion(int version) {
  ui::WindowRef list = Item(ids::kLevel);
  if (!list) return;
  // An out-of-range version, such as the -1 CheckIntoRecord sets for invalid data, falls back to
  // the block's version. If that is also out of range, the list is left as it is.
  if (version < 1 || version > 4) version = Block().version;
  if (version == 1) {
    ui::Enable(list, false);
  } else if (version == 2 || version == 3) {
    ui::Enable(list, true);
    // M2 and M3 offer no Q, so a selected Q moves to M (index 1) once the item is deleted.
    const bool qSelected = ui::GetCurSel(list) == 2;
    if (ui::GetCount(list) >= 3) ui::DeleteItem(list, 2);
    if (qSelected) ui::SetCurSel(list, 1);
  } else if (version == 4) {
    ui::Enable(list, true);
    if (ui::GetCount(list) == 2) ui::AddItem(list, kMicroQrLevelItems[2]);
  }
}

void MicroQRViewController::EnableDataEditing(bool enabled) {
  // The data edit becomes read-only rather than disabled, while the control-code list is disabled.
  if (ui::WindowRef edit = Item(ids::kData)) ui::SetReadOnly(edit, !enabled);
  ui::Enable(Item(ids::kControlCodes), enabled);
}

void MicroQRViewController::ShowUsage(bool valid) {
  ShowText(ids::kUsage, gMicroQrPanelData.usageText);
  ShowSymbolSize();
  EnableCreateButton(valid);
}

// The order matters. CheckIntoRecord sets r.version before ShowLevelsForVersion uses it.
// SelectLevel restores the Q item before the version may remove it. ShowAutoEncoding rewrites the
// mode item before the mode is selected.
void MicroQRViewController::ShowPanelData() {
  MicroQrParams& p = Block();
  MicroQrPanelData& r = gMicroQrPanelData;
  r.levelIndex = p.level;
  r.versionIndex = static_cast<std::int16_t>(p.requestedVersion + 2);
  r.modeIndex = static_cast<std::int16_t>(p.mode + 2);
  r.lineEndIndex = p.lineEndCode;
  r.maskIndex = static_cast<std::int16_t>(p.mask + 2);
  RestoreMicroQrData(p);
  // The whole buffer is cleared so a shorter text leaves no tail from the previous one.
  std::fill(std::begin(r.dataText), std::end(r.dataText), '\0');
  CopyUtf8Bounded(r.dataText, std::string_view(p.data, strnlen(p.data, sizeof p.data)));
  const bool valid = CheckIntoRecord();
  ShowText(ids::kData, r.dataText);
  SelectLevel(r.levelIndex);
  ui::SetCurSel(Item(ids::kVersion), r.versionIndex);
  ShowLevelsForVersion(r.version);
  ShowAutoEncoding();
  ui::SetCurSel(Item(ids::kMode), r.modeIndex);
  ui::SetCurSel(Item(ids::kLineEnd), r.lineEndIndex);
  ui::SetCurSel(Item(ids::kMask), r.maskIndex);
  ShowUsage(valid);
}

bool MicroQRViewController::CheckIntoRecord() {
  MicroQrPanelData& r = gMicroQrPanelData;
  RestoreMicroQrData(Block());
  // A zero result from FormatUsageText means invalid: the version shown becomes -1 and the usage
  // text becomes "?".
  const bool valid = Ctrlr().FormatUsageText(r.usageText) != 0;
  r.version = valid ? Block().version : -1;
  if (!valid) CopyUtf8Bounded(r.usageText, "?");
  return valid;
}

void MicroQRViewController::CheckSizeChange() {
  const bool valid = CheckIntoRecord();
  ShowUsage(valid);
  // The symbol is regenerated only when the data checks out.
  if (valid) RegenerateIfLive();
}

void MicroQRViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  // Without a controller or params, only the base refresh runs.
  if (!ctrlr || !ctrlr->params) return;
  MicroQrParams& p = Block();
  // The text style is resolved before the font combo is searched for its display name.
  Ctrlr().ResolveTextStyle();
  ShowPanelData();
  ShowLength(ids::kModuleSize, p.moduleSize);
  SetWindowInteger(p.quietZone, Item(ids::kQuietZone));
  SetWindowReal(p.darkModuleCorrection, Item(ids::kCorrection));
  ui::SetCurSel(Item(ids::kModuleShape), p.moduleShape);
  ui::SetCurSel(Item(ids::kLineEnd), p.lineEndCode);
  SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
  SetChecked(Item(ids::kTextShown), p.textShown != 0);
  SetChecked(Item(ids::kOutlineText), p.outlineText != 0);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  SetWindowReal(p.textStyle.fontSize, Item(ids::kFontSize));
  ui::SetCurSel(Item(ids::kPlacement), p.textPlacement);
  SetWindowReal(p.tracking, Item(ids::kTracking));
  SetWindowReal(p.horizontalScale, Item(ids::kHorizontalScale));
  ShowLength(ids::kOffsetX, p.textOffsetX);
  ShowLength(ids::kOffsetY, p.textOffsetY);
}

// ---- the data check

void MicroQRViewController::OnDataChanged() {
  MicroQrPanelData& r = gMicroQrPanelData;
  // The span is one byte longer than kMicroQrPanelTextBytes, leaving room for the terminator.
  GetWindowTextUtf8(Item(ids::kData), std::span<char>(r.dataText, kMicroQrPanelTextBytes + 1));
  const int level = ui::GetCurSel(Item(ids::kLevel));
  int version = ui::GetCurSel(Item(ids::kVersion));
  // Choosing a separator selects the next item instead: version index 1 becomes 2 and mode index 3
  // becomes 4. The clamps then turn a -1 (nothing selected) into index 0.
  if (version == kMicroQrVersionSeparator) ui::SetCurSel(Item(ids::kVersion), version = 2);
  int mode = ui::GetCurSel(Item(ids::kMode));
  if (mode == kMicroQrModeSeparator) ui::SetCurSel(Item(ids::kMode), mode = 4);
  r.levelIndex = static_cast<std::int16_t>(std::clamp(level, 0, 2));
  r.versionIndex = static_cast<std::int16_t>(std::clamp(version, 0, 5));
  r.modeIndex = static_cast<std::int16_t>(std::clamp(mode, 0, 8));
  // Any data-related change puts the mask back to its first item.
  ui::SetCurSel(Item(ids::kMask), 0);
  r.maskIndex = 0;

  bool rewritten = false;
  // A zero result from ApplyPanelData means valid. When the controller has rewritten the data, it
  // is shown again and the caret and saved selection move to its end, measured in host text.
  const bool valid = Ctrlr().ApplyPanelData(r, &rewritten) == 0;
  ShowAutoEncoding();
  ui::SetCurSel(Item(ids::kMode), r.modeIndex);
  if (rewritten) {
    ShowText(ids::kData, r.dataText);
    const auto end = static_cast<std::int32_t>(ToHostText(r.dataText).size());
    ui::SetSelection(Item(ids::kData), end, end);
    selection = {end, end};
  }
  ShowLevelsForVersion(r.version);
  // The level the list ends up showing is the level kept (a Q offered no more became M).
  if (ui::WindowRef list = Item(ids::kLevel); list && ui::GetCurSel(list) >= 0) {
    r.levelIndex = static_cast<std::int16_t>(ui::GetCurSel(list));
    Block().level = r.levelIndex;
  }
  ShowUsage(valid);
  if (valid) RegenerateIfLive();
}

// ---- handlers

void MicroQRViewController::OnModuleSizeDone() {
  // A failed parse redisplays the stored size. A successful parse stores the value, shows the
  // normalised text and rechecks the symbol.
  ui::WindowRef edit = Item(ids::kModuleSize);
  std::u16string text;
  AIReal value = 0;
  if (edit && ParseMeasurementText(ui::GetText(edit), 0, kMicroQrMaxLengthPt, &text, &value, RulerUnit()) == kNoErr) {
    Block().moduleSize = value;
    ui::SetText(edit, text);
    CheckSizeChange();
  } else {
    ShowLength(ids::kModuleSize, Block().moduleSize);
  }
}

void MicroQRViewController::OnQuietZoneDone() {
  const double typed = ReadEditNumber(Item(ids::kQuietZone));
  // A non-finite reading becomes the minimum; otherwise the value is rounded and clamped to the
  // quiet-zone range, and the result is written back to the field.
  const double rounded = std::isfinite(typed) ? std::round(typed) : kMicroQrMinQuietZone;
  const auto value = static_cast<std::int16_t>(
      std::clamp(rounded, static_cast<double>(kMicroQrMinQuietZone), static_cast<double>(kMicroQrMaxQuietZone)));
  Block().quietZone = value;
  SetWindowInteger(value, Item(ids::kQuietZone));
  CheckSizeChange();
}

void MicroQRViewController::OnMaskChosen() {
  ui::WindowRef list = Item(ids::kMask);
  // Index 1 (the separator) selects index 2. The mask stored is index minus 2, so index 0 gives -2
  // and index 2 gives 0. With nothing selected (-1), nothing changes.
  int item = ui::GetCurSel(list);
  if (item == kMicroQrMaskSeparator) ui::SetCurSel(list, item = 2);
  if (item < 0) return;
  Block().mask = static_cast<std::int16_t>(item - 2);
  gMicroQrPanelData.maskIndex = static_cast<std::int16_t>(item);
  RegenerateIfLive();
}

void MicroQRViewController::OnPlacementChosen() {
  MicroQrParams& p = Block();
  // A new placement always starts with zero offsets. An index outside the placement items changes
  // only the offsets, yet still regenerates.
  p.textOffsetX = 0;
  p.textOffsetY = 0;
  ShowLength(ids::kOffsetX, 0);
  ShowLength(ids::kOffsetY, 0);
  const int index = ui::GetCurSel(Item(ids::kPlacement));
  if (index >= 0 && index < static_cast<int>(std::size(kMatrixPlacementItems)))
    Ctrlr().SetTextPlacement(static_cast<std::int16_t>(index));
  RegenerateIfLive();
}

void MicroQRViewController::OnOffsetDone(int id) {
  MicroQrParams& p = Block();
  double& offset = id == ids::kOffsetX ? p.textOffsetX : p.textOffsetY;
  ui::WindowRef edit = Item(id);
  std::u16string text;
  AIReal value = 0;
  // Offsets may be negative. A failed parse redisplays the old offset and does not regenerate.
  const bool parsed = edit && ParseMeasurementText(ui::GetText(edit), -kMicroQrMaxLengthPt, kMicroQrMaxLengthPt,
                                                   &text, &value, RulerUnit()) == kNoErr;
  if (parsed) offset = value;
  ShowLength(id, offset);
  if (parsed) RegenerateIfLive();
}

void MicroQRViewController::OnControlCodeChosen() {
  ui::WindowRef list = Item(ids::kControlCodes);
  const int item = ui::GetCurSel(list);
  // The list works as a menu and returns to item 0 at once. Item n inserts kControlMnemonics[8 + n
  // - 1], e.g. item 1 inserts entry 8; item 0 or one beyond the table inserts nothing.
  ui::SetCurSel(list, 0);
  if (item <= 0 || item >= static_cast<int>(std::size(kControlCodeItems))) return;
  ui::WindowRef edit = Item(ids::kData);
  InsertAtSavedSelection(edit, selection, ToHostText(kControlMnemonics[static_cast<std::size_t>(8 + item - 1)]));
  if (edit) {
    // Focus goes back to the data edit with the range held in selection after the insert.
    ui::SetFocus(edit);
    ui::SetSelection(edit, selection.start, selection.end);
  }
}

void MicroQRViewController::OnCommand(int id, ui::Notification code) {
  // Without params, every command is ignored, including those the base class would handle.
  if (!ctrlr || !ctrlr->params) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kData:
      // While the data edit has focus, multiLineFocus is 1. On losing focus the caret range is
      // saved for control-code inserts.
      if (code == N::kSetFocus) multiLineFocus = 1;
      // Changes made by ShowText are skipped; a typed change marks the data as edited in the
      // globals before the check.
      if (code == N::kEditChange && !showing_) {
        if (gQaviGlobals) gQaviGlobals->dataEdited = 1;
        OnDataChanged();
      }
      if (code == N::kKillFocus) {
        ui::GetSelection(Item(ids::kData), &selection.start, &selection.end);
        multiLineFocus = 0;
        WrapTabFocus(true);
      }
      return;
    case ids::kLevel:
    case ids::kVersion:
    case ids::kMode:
      if (code == N::kSelChange) OnDataChanged();
      return;
    case ids::kControlCodes:
      if (code == N::kSelChange) OnControlCodeChosen();
      return;
    case ids::kModuleSize:
      if (code == N::kKillFocus) {
        OnModuleSizeDone();
        WrapTabFocus(false);
      }
      return;
    case ids::kModuleShape:
      if (code == N::kSelChange) {
        const int item = ui::GetCurSel(Item(id));
        // Only shapes 0..3 are stored, but the symbol is regenerated whatever was picked.
        if (item >= 0 && item <= 3) Block().moduleShape = static_cast<std::int16_t>(item);
        RegenerateIfLive();
      }
      return;
    case ids::kQuietZone:
      if (code == N::kKillFocus) OnQuietZoneDone();
      return;
    case ids::kLineEnd:
      if (code == N::kSelChange) {
        const int item = ui::GetCurSel(Item(id));
        // The line end is kept both in the block and in the panel copy; choosing one does not
        // regenerate.
        if (item >= 0 && item <= 2) {
          Block().lineEndCode = static_cast<std::int16_t>(item);
          gMicroQrPanelData.lineEndIndex = static_cast<std::int16_t>(item);
        }
      }
      return;
    case ids::kMask:
      if (code == N::kSelChange) OnMaskChosen();
      return;
    case ids::kTextShown:
      if (code == N::kClicked) {
        Block().textShown = IsChecked(Item(id)) ? 1 : 0;
        RegenerateIfLive();
      }
      return;
    case ids::kPlacement:
      if (code == N::kSelChange) OnPlacementChosen();
      return;
    case ids::kOffsetX:
    case ids::kOffsetY:
      if (code == N::kKillFocus) OnOffsetDone(id);
      return;
    default: break;
  }
  BarcodeViewController::OnCommand(id, code);
}

std::intptr_t MicroQRViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // lParam is the step count. The module size moves 0.01 per step and the offsets 1 per step, and
  // each edit then runs its kill-focus path to validate. The quiet zone is stepped as a whole
  // number before OnQuietZoneDone clamps it.
  if (message == ui::kMsgSpinDelta && ctrlr && ctrlr->params) {
    const auto delta = static_cast<double>(lParam);
    const auto step = [&](int edit, double by) {
      StepEdit(Item(edit), by);
      OnCommand(edit, ui::Notification::kKillFocus);
    };
    switch (static_cast<int>(wParam)) {
      case ids::kModuleSizeSpin: step(ids::kModuleSize, 0.01 * delta); return 0;
      case ids::kQuietZoneSpin:
        SetWindowInteger(static_cast<std::int32_t>(std::round(ReadEditNumber(Item(ids::kQuietZone)))) +
                             static_cast<std::int32_t>(lParam),
                         Item(ids::kQuietZone));
        OnQuietZoneDone();
        return 0;
      case ids::kOffsetXSpin: step(ids::kOffsetX, delta); return 0;
      case ids::kOffsetYSpin: step(ids::kOffsetY, delta); return 0;
      default: break;
    }
  }
  return BarcodeViewController::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewMicroQrView(MicroQRCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new MicroQRViewController(ctrlr, panelWindow);
  // A dialog that fails to create is deleted here and null is returned.
  if (!view->Create()) {
    delete view;
    return nullptr;
  }
  return view;
}
