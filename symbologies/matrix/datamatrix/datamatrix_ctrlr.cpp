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

void DataMatrixCtrlr::ResolveTextStyle() {
  TextStyle& style = Block().textStyle;
  ResolveTextFont(style, style.fontName[0] == 0 ? kDataMatrixTextHeightMm : 0);
}
