// `DataMatrixCtrlr`: the logic half of the Data Matrix panel (type 26). Its constructor builds the
// whole panel: the "Params_DataMatrix" block with its initial values, the dialog and the shown
// panel. The dialog hands the data-related settings over in one record (`DataMatrixPanelData`);
// the controller stores them, prepares and encodes the data at once and answers with the usage
// text. The shared setters clamp and store the text and correction values.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "symbologies/matrix/matrix_ctrlr.h"
#include "symbologies/matrix/datamatrix/datamatrix_panel_data.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"

// The text and correction setters are the 2-D panels' (MatrixPanelCtrlr).
class DataMatrixCtrlr : public MatrixPanelCtrlr<DataMatrixParams> {
 public:
  // The controller alone, for a block and view set up by the caller.
  DataMatrixCtrlr() = default;
  // The whole panel: the block allocated into *slot (and made the current block), its initial
  // values ("Last Setting", or the factory values and a new preset file), the dialog and the panel
  // shown with the width of its details area. Throws `ai::Error` on a host failure; the block is
  // then in *slot for the factory to take back.
  explicit DataMatrixCtrlr(void** slot);

  // Stores the record in the block and encodes (see ApplyDataMatrixPanelData): 0 when the data
  // fit, 1 otherwise; *rewritten tells whether the record's data took their display form.
  int ApplyPanelData(DataMatrixPanelData& record, bool* rewritten);
  // Prepares and encodes the block's data; the usage text, or "?". True when the data fit.
  bool FormatUsageText(std::span<char> text);
  // The symbol's width and height with their quiet zones in the ruler unit; empty before any data
  // have fitted. At most 127 bytes.
  void FormatSymbolSize(std::span<char> text);

  // Looks the text style's font up again; a style that names no font takes the factory font and
  // size.
  void ResolveTextStyle();
};
