/*
 * Forwards each Data Matrix panel request to the params operations on the controller's block. The
 * constructor passes the block name, initialiser, view factory and details divider; the other
 * methods pass the block with a ruler unit, a bounded buffer or a font height.
 */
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

}  // namespace

DataMatrixCtrlr::DataMatrixCtrlr(void** slot) {
  BuildOwnPanel(slot, kDataMatrixBlockName, InitDataMatrixParamsOf, NewDataMatrixView, datamatrix_ids::kDetailsDivider);
}

int DataMatrixCtrlr::ApplyPanelData(DataMatrixPanelData& record, bool* rewritten) {
  return ApplyDataMatrixPanelData(Block(), record, rewritten);
}

bool DataMatrixCtrlr::FormatUsageText(std::span<char> text) { return FormatDataMatrixUsage(Block(), text); }

void DataMatrixCtrlr::FormatSymbolSize(std::span<char> text) {
  // Without globals the ruler unit falls back to 3, and only the first 128 bytes of the caller's
  // buffer are handed on.
  FormatDataMatrixSymbolSize(Block(), gQaviGlobals ? gQaviGlobals->rulerUnits : 3,
                             text.first(std::min(text.size(), kDataMatrixSizeTextBytes)));
}

void DataMatrixCtrlr::ResolveTextStyle() {
  TextStyle& style = Block().textStyle;
  // An empty font name passes the factory height kDataMatrixTextHeightMm; a named font passes 0.
  ResolveTextFont(style, style.fontName[0] == 0 ? kDataMatrixTextHeightMm : 0);
}
