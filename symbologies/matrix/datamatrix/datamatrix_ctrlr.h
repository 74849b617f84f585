// `DataMatrixCtrlr`: the logic half of the Data Matrix panel (type 26). Its constructor builds the
// whole panel: the "Params_DataMatrix" block with its initial values, the dialog and the shown
// panel. The dialog hands the data-related settings over in one record (`DataMatrixPanelData`);
// the controller stores them, prepares and encodes the data at once and answers with the usage
// text. The shared setters below clamp and store the text and correction values.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/matrix/datamatrix/datamatrix_panel_data.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"

// The font size of 1.75 mm characters, in points.
inline constexpr double kDataMatrixTextHeightPt = 4.960629921259843;

class DataMatrixCtrlr : public BarcodeCtrlr {
 public:
  // The controller alone, for a block and view set up by the caller.
  DataMatrixCtrlr() = default;
  // The whole panel: the block allocated into *slot (and made the current block), its initial
  // values ("Last Setting", or the factory values and a new preset file), the dialog and the panel
  // shown with the width of its details area. Throws `ai::Error` on a host failure; the block is
  // then in *slot for the factory to take back.
  explicit DataMatrixCtrlr(void** slot);

  DataMatrixParams& Block() const { return DataMatrixBlock(*static_cast<ParamsHeader*>(params)); }

  // Stores the record in the block and encodes (see ApplyDataMatrixPanelData): 0 when the data
  // fit, 1 otherwise; *rewritten tells whether the record's data took their display form.
  int ApplyPanelData(DataMatrixPanelData& record, bool* rewritten);
  // Prepares and encodes the block's data; the usage text, or "?". True when the data fit.
  bool FormatUsageText(std::span<char> text);
  // The symbol's width and height with their quiet zones in the ruler unit; empty before any data
  // have fitted. At most 127 bytes.
  void FormatSymbolSize(std::span<char> text);

  // ---- slot operations
  // The standard size for 1.75 mm characters (5.6 pt); returned.
  double ResetTextSize() override;
  void SetOutlineText(std::int32_t flag) override;
  void SetInverted(std::int32_t flag) override;
  // -176388.85 to 176388.85 (1/1000 mm).
  std::int32_t SetBarWidthReduction(double* value) override;
  // Takes index when it is 0 or more; returns the previous index.
  std::int32_t SelectFont(std::int32_t index) override;
  void SetFontName(std::string_view name) override;
  void SetFontStyle(std::int16_t style) override;
  // 0.1 to 1296 pt.
  std::int32_t SetFontSize(double* value) override;
  void SetTextPlacement(std::int16_t index) override;
  // -1000 to 10000 (1/1000 em).
  std::int32_t SetTracking(double* value) override;
  // 2 to 10000 %.
  std::int32_t SetHorizontalScale(double* value) override;

  // Looks the text style's font up again; a style that names no font takes the factory font and
  // size.
  void ResolveTextStyle();
};
