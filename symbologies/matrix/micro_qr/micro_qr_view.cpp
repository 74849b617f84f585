/*
 * Runs the Micro QR panel: fills its lists, shows the block in the controls and turns edits back
 * into the block. Shared controls go through QrFamilyPanel with the ids of kMicroQrPanelIds, while
 * this class handles level, version, mode, mask, quiet zone, line end and data. The panel-wide
 * record gMicroQrPanelData carries list indexes, the data text, the usage text and the checked
 * version from handler to handler. Every data or list change runs OnDataChanged, which hands the
 * record to the controller and shows the outcome; size edits run CheckSizeChange, which checks
 * again and regenerates only on success.
 */
#include "symbologies/matrix/micro_qr/micro_qr_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "barcode/panel/data_fault.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/qr_family/qr_family_view.h"

namespace ids = micro_qr_ids;

namespace {

// Positional: the order follows the fields of QrFamilyPanelIds.
constexpr QrFamilyPanelIds kMicroQrPanelIds = {
    ids::kData,         ids::kControlCodes,     ids::kModuleSize,      ids::kQuietZone,   ids::kCorrection,
    ids::kCorrectionSpin, ids::kModuleShape,    ids::kLineEnd,         ids::kTextShown,   ids::kOutlineText,
    ids::kFont,         ids::kFontSize,         ids::kFontSizeSpin,    ids::kStandardTextSize, ids::kPlacement,
    ids::kTracking,     ids::kTrackingSpin,     ids::kHorizontalScale, ids::kHorizontalScaleSpin,
    ids::kOffsetX,      ids::kOffsetY,          ids::kLive,            ids::kCreate,
    2050};

constexpr int kMicroQrSpins[] = {ids::kModuleSizeSpin, ids::kQuietZoneSpin, ids::kCorrectionSpin,
                                 ids::kFontSizeSpin,   ids::kTrackingSpin,  ids::kHorizontalScaleSpin,
                                 ids::kOffsetXSpin,    ids::kOffsetYSpin};

// Index equals the level code 0-2; the third item is taken out and put back as the version allows
// it.
constexpr const char16_t* kMicroQrLevelItems[] = {u"L (7%) - M2, M3, M4", u"M (15%) - M2, M3, M4", u"Q (25%) - M4"};
// Index is the requested version plus 2: index 0 is the automatic item, 1 the separator, 2-5 are
// M1-M4.
constexpr const char16_t* kMicroQrVersionItems[] = {
    u"自動判別(推奨: 最小)", u"-", u"M1(0-9)", u"M2(0-9, 大文字A-Z, スペース, $%*+-./:)", u"M3", u"M4"};
// Same layout as the version list: index 2-5 is mask 0-3.
constexpr const char16_t* kMicroQrMaskItems[] = {u"自動判別（推奨）", u"-", u"0", u"1", u"2", u"3"};

constexpr int kMicroQrVersionSeparator = 1;  // selects M1 instead
constexpr int kMicroQrMaskSeparator = 1;     // selects "0" instead

// The up-downs of the panel's own edits: module size by 0.01 (in the ruler unit), the rest by 1.
constexpr OwnSpinEdit kMicroQrOwnSpins[] = {{ids::kModuleSizeSpin, ids::kModuleSize, 0.01},
                                            {ids::kQuietZoneSpin, ids::kQuietZone, 1},
                                            {ids::kCorrectionSpin, ids::kCorrection, 10},
                                            {ids::kOffsetXSpin, ids::kOffsetX, 1},
                                            {ids::kOffsetYSpin, ids::kOffsetY, 1}};

}  // namespace

MicroQRViewController::MicroQRViewController(MicroQRCtrlr* c, ui::WindowRef parent)
    : QrFamilyPanel(ids::kTemplate, parent, c, kMicroQrPanelIds) {
  DoDataExchange();
}

void MicroQRViewController::DoDataExchange() { BindSharedControls(); }

// ---- start

bool MicroQRViewController::OnInitDialog() {
  const bool result = StartPanel(kMicroQrSpins);
  // The from-file button and the hidden edit are never shown on this panel.
  ui::Show(Item(ids::kFromFile), false);
  ui::Show(Item(ids::kHiddenEdit), false);
  EnableDataEditing(true);
  RefreshFromParams();
  return result;
}

void MicroQRViewController::FillMicroQrLists() {
  FillList(Item(ids::kLevel), kMicroQrLevelItems);
  FillList(Item(ids::kVersion), kMicroQrVersionItems);
  FillList(Item(ids::kMode), kQrFamilyModeItems);
  FillList(Item(ids::kControlCodes), kControlCodeItems);
  FillList(Item(ids::kLineEnd), kQrFamilyLineEndItems);
  FillList(Item(ids::kMask), kMicroQrMaskItems);
  FillList(Item(ids::kPlacement), kMatrixPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kModulesAndTextColorItems);
  FillList(Item(ids::kModuleShape), kModuleShapeItems);
}

// ---- showing the block

void MicroQRViewController::ShowSymbolSize() {
  char text[128] = {};
  Ctrlr().FormatSymbolSize(text);
  ShowText(ids::kSymbolSize, text);
  // The module-size spin's acceleration follows the current ruler unit.
  SetSpinAcceleration(Item(ids::kModuleSizeSpin), RulerUnit());
}

void MicroQRViewController::ShowAutoEncoding() {
  qr_family::ShowEitherModeEncoding(Item(ids::kMode), Block().mode, Block().engineMode);
}

// The level list with all three items again, then the index selected.
void MicroQRViewController::SelectLevel(int index) {
  ui::WindowRef list = Item(ids::kLevel);
  if (!list) return;
  // The Q item is put back if it was removed, so index 2 can be selected; the index is held to
  // 0-2.
  if (ui::GetCount(list) < 3) ui::AddItem(list, kMicroQrLevelItems[2]);
  ui::SetCurSel(list, std::clamp(index, 0, 2));
}

void MicroQRViewController::ShowLevelsForVersion(int version) {
  ui::WindowRef list = Item(ids::kLevel);
  if (!list) return;
  // An out-of-range version, such as -1 after a failed check, falls back to the block's version.
  if (version < 1 || version > 4) version = Block().version;
  if (version == 1) {
    ui::Enable(list, false);
  } else if (version == 2 || version == 3) {
    ui::Enable(list, true);
    // With Q removed for M2 or M3, a selected Q moves to M, index 1.
    const bool qSelected = ui::GetCurSel(list) == 2;
    if (ui::GetCount(list) >= 3) ui::DeleteItem(list, 2);
    if (qSelected) ui::SetCurSel(list, 1);
  } else if (version == 4) {
    ui::Enable(list, true);
    // Q is added back for M4 only when just two items remain.
    if (ui::GetCount(list) == 2) ui::AddItem(list, kMicroQrLevelItems[2]);
  }
}

void MicroQRViewController::EnableDataEditing(bool enabled) {
  // The data edit becomes read-only rather than disabled.
  if (ui::WindowRef edit = Item(ids::kData)) ui::SetReadOnly(edit, !enabled);
  ui::Enable(Item(ids::kControlCodes), enabled);
}

void MicroQRViewController::ShowUsage(bool valid) {
  ShowText(ids::kUsage, gMicroQrPanelData.usageText);
  ShowSymbolSize();
  EnableCreateButton(valid);
}

void MicroQRViewController::ShowPanelData() {
  MicroQrParams& p = Block();
  MicroQrPanelData& r = gMicroQrPanelData;
  r.levelIndex = p.level;
  // Offsets of 2 map the automatic value -2 to index 0 and 0 to index 2.
  r.versionIndex = static_cast<std::int16_t>(p.requestedVersion + 2);
  r.modeIndex = static_cast<std::int16_t>(p.mode + 2);
  r.lineEndIndex = p.lineEndCode;
  r.maskIndex = static_cast<std::int16_t>(p.mask + 2);
  // The typed data are restored into the working data before they are shown.
  RestoreMicroQrData(p);
  std::fill(std::begin(r.dataText), std::end(r.dataText), '\0');
  CopyUtf8Bounded(r.dataText, std::string_view(p.data, strnlen(p.data, sizeof p.data)));
  // The check runs before the lists are set, so r.version is known for the level list.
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
  const bool valid = Ctrlr().CheckIntoUsage(r.usageText) != 0;
  // -1 records a failed check so the level list falls back to the block's version.
  r.version = valid ? Block().version : -1;
  return valid;
}

void MicroQRViewController::CheckSizeChange() {
  const bool valid = CheckIntoRecord();
  ShowUsage(valid);
  // A failed check updates the usage but never regenerates.
  if (valid) RegenerateIfLive();
}

void MicroQRViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!ctrlr || !ctrlr->params) return;
  MicroQrParams& p = Block();
  // The text style is resolved before any field is shown.
  Ctrlr().ResolveTextStyle();
  ShowPanelData();
  ShowSharedFields(p);
}

// ---- the data check

void MicroQRViewController::OnDataChanged() {
  MicroQrPanelData& r = gMicroQrPanelData;
  ui::WindowRef dataEdit = Item(ids::kData);
  const std::string typed = dataEdit ? FromHostText(ui::GetText(dataEdit)) : std::string();
  // The byte length of the converted text is compared; longer text is refused before anything is
  // copied.
  if (typed.size() > kMicroQrPanelTextBytes) {
    // refused whole, never cut: the block keeps its data
    ClearDataFault();
    NoteDataFault(TooLongFault(kMicroQrPanelTextBytes));
    PutQrFamilyText(r.usageText, kQrRefusedUsage);
    r.version = -1;
    SetQrFamilyEncoded(false);
    ShowUsage(false);
    return;
  }
  std::fill(std::begin(r.dataText), std::end(r.dataText), '\0');
  std::copy(typed.begin(), typed.end(), r.dataText);
  const int level = ui::GetCurSel(Item(ids::kLevel));
  // The separator item is taken as index 2, M1.
  const int version = qr_family::ChosenListItem(Item(ids::kVersion), kMicroQrVersionSeparator, 2);
  const int mode =
      qr_family::ChosenListItem(Item(ids::kMode), kQrFamilyModeSeparator, kQrFamilyFirstModeAfterSeparator);
  r.levelIndex = static_cast<std::int16_t>(std::clamp(level, 0, 2));
  r.versionIndex = static_cast<std::int16_t>(std::clamp(version, 0, 5));
  r.modeIndex = static_cast<std::int16_t>(std::clamp(mode, 0, 8));
  // Each data or list change returns the mask to automatic.
  ui::SetCurSel(Item(ids::kMask), 0);
  r.maskIndex = 0;

  bool rewritten = false;
  // A zero result is a valid check; rewritten says the controller changed the data text.
  const bool valid = Ctrlr().ApplyPanelData(r, &rewritten) == 0;
  ShowAutoEncoding();
  ui::SetCurSel(Item(ids::kMode), r.modeIndex);
  if (rewritten) {
    ShowText(ids::kData, r.dataText);
    // The caret goes to the end, measured in host text rather than UTF-8 bytes.
    const auto end = static_cast<std::int32_t>(ToHostText(r.dataText).size());
    ui::SetSelection(Item(ids::kData), end, end);
    selection = {end, end};
  }
  // The level list follows the version the check chose.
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
  // The check runs only when a size within the limits was taken.
  if (TakeLength(ids::kModuleSize, Block().moduleSize, kMinMatrixModulePt, kQrPanelMaxLengthPt, kMatrixModuleRefusal))
    CheckSizeChange();
}

void MicroQRViewController::OnQuietZoneDone() {
  const double typed = ReadEditNumber(Item(ids::kQuietZone), FieldUnit::kWhole);
  // A text that is no number, or no whole one, keeps the zone the field held.
  const double rounded = std::isfinite(typed) ? std::round(typed) : Block().quietZone;
  const auto value = static_cast<std::int16_t>(
      std::clamp(rounded, static_cast<double>(kMicroQrMinQuietZone), static_cast<double>(kMicroQrMaxQuietZone)));
  Block().quietZone = value;
  // The field shows the value actually kept.
  SetWindowInteger(value, Item(ids::kQuietZone));
  CheckSizeChange();
}

void MicroQRViewController::OnMaskChosen() {
  ui::WindowRef list = Item(ids::kMask);
  if (ui::GetCurSel(list) < 0) return;
  const int item = qr_family::ChosenListItem(list, kMicroQrMaskSeparator, 2);
  // Index minus 2 gives the mask; the separator, taken as index 2, gives mask 0.
  Block().mask = static_cast<std::int16_t>(item - 2);
  gMicroQrPanelData.maskIndex = static_cast<std::int16_t>(item);
  RegenerateIfLive();
}

void MicroQRViewController::OnControlCodeChosen() {
  const int item = TakeInsertItem(ids::kControlCodes);
  // Item 0 and indexes past the list insert nothing.
  if (item <= 0 || item >= static_cast<int>(std::size(kControlCodeItems))) return;
  InsertControlCode(ids::kData, item);
  if (ui::WindowRef edit = Item(ids::kData)) {
    ui::SetFocus(edit);
    // The selection saved earlier is put back after the insert.
    ui::SetSelection(edit, selection.start, selection.end);
  }
}

void MicroQRViewController::OnCommand(int id, ui::Notification code) {
  if (!ctrlr || !ctrlr->params) return;
  // The data edit is handled first, then the shared controls, then this panel's own.
  if (HandleDataEdit(id, ids::kData, code, [this] { OnDataChanged(); })) return;
  if (HandleSharedCommand(Block(), id, code)) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kLevel:
    case ids::kVersion:
    case ids::kMode:
      // Level, version and mode all run the full data check, since each changes what fits.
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
    case ids::kQuietZone:
      if (code == N::kKillFocus) OnQuietZoneDone();
      return;
    case ids::kCorrection:
      if (code == N::kKillFocus) {
        TakeCorrection(ids::kCorrection);
        CheckSizeChange();
      }
      return;
    case ids::kLineEnd:
      if (code == N::kSelChange) {
        const int item = ui::GetCurSel(Item(id));
        // Only codes 0-2 are taken; the change neither checks nor regenerates.
        if (item >= 0 && item <= 2) {
          Block().lineEndCode = static_cast<std::int16_t>(item);
          gMicroQrPanelData.lineEndIndex = static_cast<std::int16_t>(item);
        }
      }
      return;
    case ids::kMask:
      if (code == N::kSelChange) OnMaskChosen();
      return;
    default: break;
  }
  // Anything left goes to the matrix panel's handler.
  MatrixPanelView::OnCommand(id, code);
}

std::intptr_t MicroQRViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Own spins are stepped only while a block is bound; other messages go to the base.
  if (message == ui::kMsgSpinDelta && ctrlr && ctrlr->params && StepOwnSpin(kMicroQrOwnSpins, wParam, lParam)) return 0;
  return MatrixPanelView::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewMicroQrView(MicroQRCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new MicroQRViewController(ctrlr, panelWindow);
  // A view that cannot be created is deleted and nullptr returned; otherwise the caller gets the
  // new view.
  if (!view->Create()) {
    delete view;
    return nullptr;
  }
  return view;
}

bool MicroQRViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const MicroQrParams*>(ctrlr->params);
  // The module size goes out in millimetres through kPointsPerMm.
  out = {p.darkModuleCorrection, p.moduleSize / kPointsPerMm, kQrFamilyProofRange, MatrixNarrowest(p.moduleSize)};
  return true;
}
