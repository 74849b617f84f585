#include "symbologies/matrix/datamatrix/datamatrix_ctrlr.h"

#include <algorithm>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "symbologies/matrix/datamatrix/datamatrix_view.h"

namespace {

constexpr const char* kDataMatrixBlockName = "Params_DataMatrix";
constexpr std::size_t kDataMatrixSizeTextBytes = 128;
constexpr LimitPair kDataMatrixCorrectionLimits{-kDataMatrixMaxCorrection, kDataMatrixMaxCorrection};

}  // namespace

DataMatrixCtrlr::DataMatrixCtrlr(void** slot) {
  ai::Check(PanelError());
  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(DataMatrixParams), kDataMatrixBlockName, &block));
  std::memset(block, 0, sizeof(DataMatrixParams));
  *slot = block;  // the factory frees it from there when the build fails
  if (gQaviGlobals) gQaviGlobals->currentParams = block;
  InitDataMatrixParamsOf(static_cast<ParamsHeader*>(block));
  params = block;
  ui::Dialog* dialog = NewDataMatrixView(this, PanelWindow(panel));
  if (!dialog) throw ai::Error(kCantHappenErr);
  view = dialog;
  std::int32_t detailsWidth = 0;
  if (ui::WindowRef divider = dialog->Item(datamatrix_ids::kDetailsDivider))
    detailsWidth = ui::GetWindowRect(dialog->Hwnd()).right - ui::GetWindowRect(divider).left;
  ShowPanel(detailsWidth);
}

int DataMatrixCtrlr::ApplyPanelData(DataMatrixPanelData& record, bool* rewritten) {
  return ApplyDataMatrixPanelData(Block(), record, rewritten);
}

bool DataMatrixCtrlr::FormatUsageText(std::span<char> text) { return FormatDataMatrixUsage(Block(), text); }

void DataMatrixCtrlr::FormatSymbolSize(std::span<char> text) {
  FormatDataMatrixSymbolSize(Block(), gQaviGlobals ? gQaviGlobals->rulerUnits : 3,
                             text.first(std::min(text.size(), kDataMatrixSizeTextBytes)));
}

double DataMatrixCtrlr::ResetTextSize() {
  DataMatrixParams& p = Block();
  p.textStyle.fontSize = StandardTextSize(kDataMatrixTextHeightPt, 0);
  return p.textStyle.fontSize;
}

void DataMatrixCtrlr::SetOutlineText(std::int32_t flag) { Block().outlineText = flag ? 1 : 0; }
void DataMatrixCtrlr::SetInverted(std::int32_t flag) { Block().inverted = flag ? 1 : 0; }

std::int32_t DataMatrixCtrlr::SetBarWidthReduction(double* value) {
  if (value) StorePlain(value, kDataMatrixCorrectionLimits, Block().darkModuleCorrection);
  return 0;
}

std::int32_t DataMatrixCtrlr::SelectFont(std::int32_t index) {
  TextStyle& style = Block().textStyle;
  const std::int32_t before = style.fontIndex;
  if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min(index, 0x7FFF));
  return before;
}

void DataMatrixCtrlr::SetFontName(std::string_view name) { SetTextStyleFontName(Block().textStyle, name); }
void DataMatrixCtrlr::SetFontStyle(std::int16_t style) { Block().textStyle.styleKind = style; }

std::int32_t DataMatrixCtrlr::SetFontSize(double* value) {
  if (value) StoreFontSize(value, kFontSizeLimits, Block().textStyle.fontSize, 1.0);
  return 0;
}

void DataMatrixCtrlr::SetTextPlacement(std::int16_t index) { Block().textPlacement = index; }

std::int32_t DataMatrixCtrlr::SetTracking(double* value) {
  if (value) StorePlain(value, kTrackingLimits, Block().tracking);
  return 0;
}

std::int32_t DataMatrixCtrlr::SetHorizontalScale(double* value) {
  if (value) StorePlain(value, kHorizontalScaleLimits, Block().horizontalScale);
  return 0;
}

void DataMatrixCtrlr::ResolveTextStyle() {
  TextStyle& style = Block().textStyle;
  ResolveTextFont(style, style.fontName[0] == 0 ? kDataMatrixTextHeightMm : 0);
}
