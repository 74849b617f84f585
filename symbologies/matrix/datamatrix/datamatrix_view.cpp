/*
 * Drives the Data Matrix panel: it fills the lists, shows the block's parameters in the controls
 * and takes edits back. Data-related controls share one path: ApplyData copies them into the
 * module's DataMatrixPanelData record, hands it to the controller's ApplyPanelData, and shows the
 * usage and size. Other fields write the block directly. ShowPanelData goes the other way, from
 * the block to the record to the controls, with list items offset by two from the block's codes.
 * Accepted changes end in RegenerateIfLive.
 */
#include "symbologies/matrix/datamatrix/datamatrix_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "barcode/panel/data_fault.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/ui/dialog_helpers.h"
#include "symbologies/matrix/datamatrix/datamatrix_panel_data.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/matrix_geometry.h"

namespace ids = datamatrix_ids;

namespace {

// Roles the base view handles for this panel, each with its control and, where nonzero, the spin
// beside it.
constexpr ViewBinding kDataMatrixBindings[] = {
    {ViewRole::kOutlineText, ids::kOutlineText, 0},
    {ViewRole::kBarWidthReduction, ids::kCorrection, ids::kCorrectionSpin},
    {ViewRole::kBarWidthReductionLabel, 2279, 0},
    {ViewRole::kFont, ids::kFont, 0},
    {ViewRole::kFontSize, ids::kFontSize, ids::kFontSizeSpin},
    {ViewRole::kStandardTextSize, ids::kStandardTextSize, 0},
    {ViewRole::kTracking, ids::kTracking, ids::kTrackingSpin},
    {ViewRole::kHorizontalScale, ids::kHorizontalScale, ids::kHorizontalScaleSpin},
    {ViewRole::kLive, ids::kLive, 0},
    {ViewRole::kCreate, ids::kCreate, 0},
};

// OnInitDialog leaves these without bounds; their steps arrive in OnMessage, which sends each one
// to its field.
constexpr int kDataMatrixSpins[] = {ids::kCorrectionSpin, ids::kFontSizeSpin, ids::kTrackingSpin,
                                    ids::kHorizontalScaleSpin, ids::kModuleSizeSpin, ids::kQuietZoneSpin,
                                    ids::kOffsetXSpin, ids::kOffsetYSpin, ids::kLineSpacingSpin};

// Item 0 is the automatic choice and item 1 the separator, so the sizes start at item 2 in the
// attribute table's order: 10 x 10 is item 2. The rectangle list runs the same way, with 8 x 18 as
// its item 2.
constexpr const char16_t* kDataMatrixSquareSizeItems[] = {
    u"自動判別（推奨: 最小）", u"-", u"10 x 10", u"12 x 12", u"14 x 14", u"16 x 16", u"18 x 18", u"20 x 20",
    u"22 x 22", u"24 x 24", u"26 x 26", u"32 x 32", u"36 x 36", u"40 x 40", u"44 x 44", u"48 x 48",
    u"52 x 52", u"64 x 64", u"72 x 72", u"80 x 80", u"88 x 88", u"96 x 96", u"104 x 104", u"120 x 120",
    u"132 x 132", u"144 x 144"};
constexpr const char16_t* kDataMatrixRectSizeItems[] = {u"自動判別（推奨: 最小）", u"-", u"8 x 18", u"8 x 32",
                                                        u"12 x 26", u"12 x 36", u"16 x 36", u"16 x 48"};
// Item = encodation code + 2: auto (-2) is item 0, the separator (-1) item 1, ASCII (0) item 2 and
// Base 256 (5) item 7.
constexpr const char16_t* kDataMatrixEncodationItems[] = {
    u"自動切換（推奨: 通常最高圧縮率）", u"-", u"ASCII", u"C40 / ASCII", u"テキスト / ASCII", u"X12 / ASCII",
    u"EDIFACT / ASCII", u"Base 256"};
// The list items before the first size, and the separator's item.
constexpr int kDataMatrixSeparatorItem = 1, kDataMatrixFirstSizeItem = 2;

}  // namespace

DataMatrixViewController::DataMatrixViewController(DataMatrixCtrlr* c, ui::WindowRef parent)
    : MatrixPanelView(ids::kTemplate, parent, c) {
  DoDataExchange();
}

void DataMatrixViewController::DoDataExchange() { BindControls(kDataMatrixBindings); }

// ---- start

bool DataMatrixViewController::OnInitDialog() {
  // The base set-up runs first. The lists are then filled and set to item 0, and
  // RefreshFromParams, last, replaces the size and encodation selections with the block's.
  const bool result = BarcodeViewController::OnInitDialog();
  FillLists();
  ui::SetCurSel(Item(ids::kSquareSizes), 0);
  ui::SetCurSel(Item(ids::kRectSizes), 0);
  SetUnboundedSpins(*this, kDataMatrixSpins);
  ui::SetCurSel(Item(ids::kControlCodes), 0);
  ui::SetCurSel(Item(ids::kLatin1), 0);
  fontMenuTexts = FillFontList(Item(ids::kFont));
  firstCompactControl = Item(ids::kData);
  lastCompactControl = Item(ids::kModuleSize);
  selection = {};
  RefreshFromParams();
  return result;
}

void DataMatrixViewController::FillLists() {
  FillList(Item(ids::kSquareSizes), kDataMatrixSquareSizeItems);
  FillList(Item(ids::kRectSizes), kDataMatrixRectSizeItems);
  FillList(Item(ids::kEncodation), kDataMatrixEncodationItems);
  FillList(Item(ids::kControlCodes), kControlCodeItems);
  FillList(Item(ids::kLatin1), Latin1ListItems());
  FillList(Item(ids::kPlacement), kMatrixPlacementItems);
  FillList(Control(ViewRole::kColorTarget), kModulesAndTextColorItems);
  FillList(Item(ids::kModuleShape), kModuleShapeItems);
}

// ---- showing the block

void DataMatrixViewController::ShowSymbolSize() {
  char text[128] = {};
  Ctrlr().FormatSymbolSize(text);
  ShowText(ids::kSymbolSize, text);
  SetSpinAcceleration(Item(ids::kModuleSizeSpin), RulerUnit());
}

void DataMatrixViewController::ShowSizeList(std::int16_t shape) {
  ui::Show(Item(ids::kSquareSizes), shape == 0);
  ui::Show(Item(ids::kRectSizes), shape != 0);
}

void DataMatrixViewController::ShowGs1Controls() {
  const bool gs1 = IsChecked(Item(ids::kGs1));
  ui::Enable(Item(ids::kGs1Note), gs1);
  ui::Enable(Item(ids::kControlCodes), !gs1);
  ui::Enable(Item(ids::kLatin1), !gs1);  // GS1 data take no byte of 128 or more
  EnableLineSpacing();
}

void DataMatrixViewController::EnableLineSpacing() {
  const bool gs1 = IsChecked(Item(ids::kGs1));
  ui::Enable(Item(ids::kLineBreak), gs1);
  const bool spacing = gs1 && IsChecked(Item(ids::kLineBreak));
  // Every control from the line-spacing label to its spin, by id, is enabled only when GS1 and the
  // line break are both on.
  for (int id = ids::kLineSpacingLabel; id <= ids::kLineSpacingSpin; ++id) ui::Enable(Item(id), spacing);
}

// The usage text is read up to its first zero or the array's end. The space note appears whenever
// the excluded list holds a space, and the create button follows the fit.
void DataMatrixViewController::ShowUsage(bool fits) {
  const DataMatrixParams& p = Block();
  const DataMatrixPanelData& record = ModuleDataMatrixPanelData();
  const std::string_view excluded = p.excludedText();
  ShowText(ids::kExcluded, excluded);
  ui::Show(Item(ids::kSpaceNote), excluded.find(' ') != std::string_view::npos);
  ShowText(ids::kUsage, {record.usageText, strnlen(record.usageText, sizeof record.usageText)});
  ShowSymbolSize();
  EnableCreateButton(fits);
}

void DataMatrixViewController::ShowPanelData() {
  DataMatrixParams& p = Block();
  DataMatrixPanelData& record = ModuleDataMatrixPanelData();
  record.shape = p.symbolShape;
  // Block indices become list items through the two-item offset: square index 0 is item 2.
  record.squareSizeItem = static_cast<std::int16_t>(p.squareSizeIndex + 2);
  record.rectSizeItem = static_cast<std::int16_t>(p.rectSizeIndex + 2);
  record.encodationItem = static_cast<std::int16_t>(p.encodation + 2);
  record.gs1 = p.gs1Mode;
  record.lineBreak = p.gs1LineBreak;
  // Cut to leave room for a terminating zero; the array is cleared first so that no tail of a
  // longer earlier list remains.
  const std::string_view excluded = p.excludedText().substr(0, sizeof record.excludedChars - 1);
  std::fill(std::begin(record.excludedChars), std::end(record.excludedChars), '\0');
  std::copy(excluded.begin(), excluded.end(), record.excludedChars);
  // Formatted before the controls are set; the fit it returns is passed on to ShowUsage.
  const bool fits = Ctrlr().FormatUsageText(record.usageText);
  record.data.assign(p.dataText());

  SetChecked(Item(ids::kGs1), record.gs1 != 0);
  SetChecked(Item(ids::kLineBreak), record.lineBreak != 0);
  ShowText(ids::kData, record.data);
  SetChecked(Item(ids::kSquare), record.shape == 0);
  SetChecked(Item(ids::kRectangle), record.shape != 0);
  ShowSizeList(record.shape);
  ui::SetCurSel(Item(ids::kSquareSizes), record.squareSizeItem);
  ui::SetCurSel(Item(ids::kRectSizes), record.rectSizeItem);
  ui::SetCurSel(Item(ids::kEncodation), record.encodationItem);
  ShowUsage(fits);
}

void DataMatrixViewController::RefreshFromParams() {
  BarcodeViewController::RefreshFromParams();
  if (!ctrlr || !ctrlr->params) return;
  DataMatrixParams& p = Block();
  Ctrlr().ResolveTextStyle();
  ShowPanelData();
  ui::SetCurSel(Item(ids::kModuleShape), p.moduleShape);
  ShowLength(ids::kModuleSize, p.moduleSize);
  SetWindowInteger(p.quietZone, Item(ids::kQuietZone));
  SetWindowReal(p.darkModuleCorrection, Item(ids::kCorrection));
  SetWindowReal(p.textStyle.fontSize, Item(ids::kFontSize));
  SetWindowReal(p.tracking, Item(ids::kTracking));
  SetWindowReal(p.horizontalScale, Item(ids::kHorizontalScale));
  ShowLength(ids::kOffsetX, p.textOffsetX);
  ShowLength(ids::kOffsetY, p.textOffsetY);
  // The spacing is kept as a fraction and shown as a percentage: 1.2 shows 120.
  SetWindowReal(p.lineSpacing * 100, Item(ids::kLineSpacing));
  SetChecked(Item(ids::kTextShown), p.textShown != 0);
  SetChecked(Item(ids::kOutlineText), p.outlineText != 0);
  SetChecked(Control(ViewRole::kInverted), p.inverted != 0);
  if (ui::WindowRef fonts = Item(ids::kFont)) SelectFontInCombo(p.textStyle.displayName, p.textStyle.fontInfoFlag, fonts);
  ui::SetCurSel(Item(ids::kPlacement), p.textPlacement);
  ShowGs1Controls();
}

// ---- the data check

void DataMatrixViewController::ApplyData() {
  ShowGs1Controls();
  // An over-long excluded list is refused here, and nothing below runs.
  if (!FieldFitsOrRefuse(ids::kExcluded, kDataMatrixExcludedBytes - 1, kExcludedFieldName, ids::kUsage)) return;
  DataMatrixPanelData& record = ModuleDataMatrixPanelData();
  // The whole text: data longer than the field are refused below, never cut.
  ui::WindowRef dataEdit = Item(ids::kData);
  record.data = dataEdit ? FromHostText(ui::GetText(dataEdit)) : std::string();
  record.shape = IsChecked(Item(ids::kRectangle)) ? 1 : 0;
  ui::WindowRef sizes = Item(record.shape == 0 ? ids::kSquareSizes : ids::kRectSizes);
  // No selection (-1) becomes item 0, the automatic size. The separator is moved to the first real
  // size, in the list as well, so item 1 never reaches the controller as a size.
  int sizeItem = std::max(ui::GetCurSel(sizes), 0);
  if (sizeItem == kDataMatrixSeparatorItem) {
    sizeItem = kDataMatrixFirstSizeItem;
    ui::SetCurSel(sizes, sizeItem);
  }
  (record.shape == 0 ? record.squareSizeItem : record.rectSizeItem) = static_cast<std::int16_t>(sizeItem);
  // The encodation separator is passed on as picked; only the size lists are moved off it.
  record.encodationItem = static_cast<std::int16_t>(std::max(ui::GetCurSel(Item(ids::kEncodation)), 0));
  record.gs1 = IsChecked(Item(ids::kGs1)) ? 1 : 0;
  std::fill(std::begin(record.excludedChars), std::end(record.excludedChars), '\0');
  GetWindowTextUtf8(Item(ids::kExcluded), record.excludedChars);

  bool rewritten = false;
  // ApplyPanelData returns 0 when the data fit, and it may rewrite record.data into its display
  // form.
  const bool fits = Ctrlr().ApplyPanelData(record, &rewritten) == 0;
  if (rewritten) {
    // The display form replaces the typed text; the caret goes behind it.
    ShowText(ids::kData, record.data);
    const auto end = static_cast<std::int32_t>(ui::GetText(dataEdit).size());
    ui::SetSelection(dataEdit, end, end);
    selection = {end, end};
  }
  ShowUsage(fits);
  // Nothing is regenerated while the data do not fit.
  if (fits) RegenerateIfLive();
}

// ---- handlers

void DataMatrixViewController::OnGs1Clicked() {
  ui::WindowRef box = Item(ids::kGs1);
  const bool on = IsChecked(box);
  // The click has already flipped the box, so the question matches the new state. Refusing it
  // flips the box back.
  if (!AskYesNoQuestion(on ? kDataMatrixGs1OnQuestion : kDataMatrixGs1OffQuestion)) {
    SetChecked(box, !on);
    return;
  }
  // The initial settings of the new mode, its sample data among them (the reader keeps the mode),
  // settled with the selected symbol's data; applying nothing leaves the mode as it was.
  if (!Ctrlr().SwitchToModeInitialSettings([&] { Block().gs1Mode = on ? 1 : 0; })) {
    SetChecked(box, !on);
    return;
  }
  ShowGs1Controls();
  ApplyData();
}

void DataMatrixViewController::OnShapeClicked() {
  const std::int16_t shape = IsChecked(Item(ids::kRectangle)) ? 1 : 0;
  // The list for the new shape is shown before ApplyData stores its selection.
  ShowSizeList(shape);
  ApplyData();
}

void DataMatrixViewController::OnModuleSizeDone() {
  // A false answer from TakeLength ends the handler with nothing applied.
  if (!TakeLength(ids::kModuleSize, Block().moduleSize, kMinMatrixModulePt, kDataMatrixMaxLengthPt,
                  kMatrixModuleRefusal))
    return;
  // A module the correction leaves no width makes the data "?" and disables "作成": the data check
  // tells, sizes and regenerates.
  ApplyData();
}

void DataMatrixViewController::OnQuietZoneDone() {
  DataMatrixParams& p = Block();
  const double typed = ReadEditNumber(Item(ids::kQuietZone), FieldUnit::kWhole);
  // A non-finite reading keeps the old zone and only restores the field. A number is rounded and
  // clamped: 3.6 becomes 4 and -2 becomes 0.
  if (std::isfinite(typed))
    p.quietZone = static_cast<std::int16_t>(std::clamp(std::round(typed), 0.0, double{kDataMatrixMaxQuietZone}));
  SetWindowInteger(p.quietZone, Item(ids::kQuietZone));
  ShowSymbolSize();
  if (std::isfinite(typed)) RegenerateIfLive();
}

void DataMatrixViewController::OnPlacementChosen() {
  DataMatrixParams& p = Block();
  ResetOffsets(ids::kOffsetX, p.textOffsetX, ids::kOffsetY, p.textOffsetY);
  const int index = ui::GetCurSel(Item(ids::kPlacement));
  // Only items 0 to kDataMatrixLastPlacement are applied, but RegenerateIfLive runs even for a
  // selection outside that range.
  if (index >= 0 && index <= kDataMatrixLastPlacement) Ctrlr().SetTextPlacement(static_cast<std::int16_t>(index));
  RegenerateIfLive();
}

void DataMatrixViewController::OnLineSpacingDone() {
  DataMatrixParams& p = Block();
  const double typed = ReadEditNumber(Item(ids::kLineSpacing), FieldUnit::kPercent);
  // Entered as a percentage and stored as a fraction: 150 within the limits times 100 is stored as
  // 1.5; anything beyond them is clamped first.
  if (std::isfinite(typed))
    p.lineSpacing = std::clamp(typed, kDataMatrixMinLineSpacing * 100, kDataMatrixMaxLineSpacing * 100) / 100;
  SetWindowReal(p.lineSpacing * 100, Item(ids::kLineSpacing));
  if (std::isfinite(typed)) RegenerateIfLive();
}

void DataMatrixViewController::OnInsertChosen(int id) {
  const int item = TakeInsertItem(id);
  if (id == ids::kControlCodes) {
    InsertControlCode(ids::kData, item);
  } else {
    InsertLatin1(ids::kData, item);
  }
}

void DataMatrixViewController::OnCommand(int id, ui::Notification code) {
  if (!ctrlr || !ctrlr->params) return;
  // The data edit is handled first, with its changes going through ApplyData. Text fields act on
  // losing focus, lists on a selection change and boxes on a click; unmatched ids fall through to
  // MatrixPanelView.
  if (HandleDataEdit(id, ids::kData, code, [this] { ApplyData(); })) return;
  using N = ui::Notification;
  switch (id) {
    case ids::kExcluded:
      if (code == N::kKillFocus) ApplyData();
      return;
    case ids::kSquare:
    case ids::kRectangle:
      if (code == N::kClicked) OnShapeClicked();
      return;
    case ids::kSquareSizes:
    case ids::kRectSizes:
    case ids::kEncodation:
      if (code == N::kSelChange) ApplyData();
      return;
    case ids::kGs1:
      if (code == N::kClicked) OnGs1Clicked();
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
    case ids::kModuleSize:
      if (code == N::kKillFocus) {
        OnModuleSizeDone();
        WrapTabFocus(false);
      }
      return;
    case ids::kModuleShape:
      if (code == N::kSelChange) {
        const int shape = ui::GetCurSel(Item(id));
        // Shapes 0-3 are taken. Any other selection leaves the shape unchanged but still calls
        // RegenerateIfLive.
        if (shape >= 0 && shape <= 3) Block().moduleShape = static_cast<std::int16_t>(shape);
        RegenerateIfLive();
      }
      return;
    case ids::kQuietZone:
      if (code == N::kKillFocus) OnQuietZoneDone();
      return;
    case ids::kCorrection:
      if (code == N::kKillFocus) {
        // A new correction can leave a module with no width, so the full data check runs again
        // rather than a plain regeneration.
        TakeCorrection(id);
        ApplyData();
      }
      return;
    case ids::kPlacement:
      if (code == N::kSelChange) OnPlacementChosen();
      return;
    case ids::kOffsetX:
    case ids::kOffsetY:
      if (code == N::kKillFocus) {
        DataMatrixParams& p = Block();
        if (TakeOffset(id, id == ids::kOffsetX ? p.textOffsetX : p.textOffsetY, kDataMatrixMaxLengthPt))
          RegenerateIfLive();
      }
      return;
    case ids::kLineBreak:
      if (code == N::kClicked) {
        Block().gs1LineBreak = IsChecked(Item(id)) ? 1 : 0;
        EnableLineSpacing();
        RegenerateIfLive();
      }
      return;
    case ids::kLineSpacing:
      if (code == N::kKillFocus) OnLineSpacingDone();
      return;
    default: break;
  }
  MatrixPanelView::OnCommand(id, code);
}

std::intptr_t DataMatrixViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Steps per unit of delta are 0.01 for the module size, 10 for the correction and 1 for the
  // rest. Each goes through StepAndTake and returns 0. Without a block, or for another spin, the
  // base view handles the message.
  if (message == ui::kMsgSpinDelta && ctrlr && ctrlr->params) {
    const auto delta = static_cast<double>(lParam);
    switch (static_cast<int>(wParam)) {
      case ids::kModuleSizeSpin: StepAndTake(ids::kModuleSize, 0.01 * delta); return 0;
      case ids::kQuietZoneSpin: StepAndTake(ids::kQuietZone, delta); return 0;
      case ids::kCorrectionSpin: StepAndTake(ids::kCorrection, 10 * delta); return 0;
      case ids::kOffsetXSpin: StepAndTake(ids::kOffsetX, delta); return 0;
      case ids::kOffsetYSpin: StepAndTake(ids::kOffsetY, delta); return 0;
      case ids::kLineSpacingSpin: StepAndTake(ids::kLineSpacing, delta); return 0;
      default: break;
    }
  }
  return MatrixPanelView::OnMessage(message, wParam, lParam);
}

ui::Dialog* NewDataMatrixView(DataMatrixCtrlr* ctrlr, ui::WindowRef panelWindow) {
  auto* view = new DataMatrixViewController(ctrlr, panelWindow);
  // The view is returned only when Create succeeds; otherwise it is deleted and null is returned.
  if (!view->Create()) {
    delete view;
    return nullptr;
  }
  return view;
}

bool DataMatrixViewController::CorrectionProofOf(CorrectionProof& out) const {
  const auto& p = *static_cast<const DataMatrixParams*>(ctrlr->params);
  // The module size is given in millimetres through kPointsPerMm, beside the correction,
  // kDataMatrixProofRange and MatrixNarrowest of the size. The method always returns true.
  out = {p.darkModuleCorrection, p.moduleSize / kPointsPerMm, kDataMatrixProofRange, MatrixNarrowest(p.moduleSize)};
  return true;
}
