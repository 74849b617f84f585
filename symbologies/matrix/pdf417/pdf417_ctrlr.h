// `PDF417Ctrlr`: the logic half of the PDF417 panel (type 27). Its constructor builds the whole
// panel: the "Params_PDF417" block with its initial values, the dialog and the shown panel. The
// panel writes the PDF417 fields of the block itself and asks the controller for the symbol size
// and the usage text; the shared setters clamp and store the text and correction values.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbologies/matrix/matrix_ctrlr.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"

// The text and correction setters are the 2-D panels' (MatrixPanelCtrlr); the correction is held
// within -1000 to 1000 (1/1000 mm).
class PDF417Ctrlr : public MatrixPanelCtrlr<Pdf417Params> {
 public:
  // The controller alone, for a block and view set up by the caller.
  PDF417Ctrlr() : MatrixPanelCtrlr(kBarWidthCorrectionLimits) {}
  // The whole panel: the block allocated into *slot (and made the current block), its initial
  // values ("Last Setting", or the factory values and a new preset file), the dialog and the panel
  // shown with the width of its details area. Throws `ai::Error` on a host failure; the block is
  // then in *slot for the factory to take back.
  explicit PDF417Ctrlr(void** slot);

  // The symbol's width and height in the document's ruler unit (its label, 4 decimals) joined by
  // " x ", from the effective rows and columns of the last encoding; "?" before any, and while a
  // module size is 0. At most 127 bytes.
  void FormatSymbolSize(std::span<char> text);
  // Prepares and encodes the block's data: on success the work record's encoded data becomes "?"
  // and text " %.1f %% （列数 x 行数: %d x %d）" (the usage ratio rounded half away from zero to three
  // decimals, in percent; the effective columns and rows); otherwise (also for a module width or
  // height of 0, which draws nothing) the encoded data is emptied and text is "?". True when the
  // data can be encoded.
  bool FormatUsageText(std::string& text);

  // Looks the text style's font up again; a style that names no font takes the factory font and
  // size.
  void ResolveTextStyle();
};

// The row height of the block: the stored height, or three times the module width when negative.
double Pdf417RowHeight(const Pdf417Params& p);
