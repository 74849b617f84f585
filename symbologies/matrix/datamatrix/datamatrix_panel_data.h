// The data side of the Data Matrix panel, apart from its dialog: the record the dialog and the
// controller exchange (`DataMatrixPanelData`), the display form of typed data with its control
// characters as mnemonics, the usage text, the symbol size and the application of a record to the
// block, which prepares and encodes the data at once.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbologies/matrix/datamatrix/datamatrix_params.h"

// The longest data text of the panel, in bytes (the block's field holds it and its end zero).
inline constexpr std::size_t kDataMatrixPanelDataBytes = 16383;
inline constexpr std::size_t kDataMatrixUsageTextBytes = 128;

// The one record of the module between the dialog and the controller.
struct DataMatrixPanelData {
  std::int32_t gs1 = 0;           // "GS1 Data Matrix" check box
  std::int32_t lineBreak = 0;     // per-AI line-break check box
  std::int16_t shape = 0;         // 0 square, 1 rectangle
  std::int16_t squareSizeItem = 0;  // item of the square size list: squareSizeIndex + 2
  std::int16_t rectSizeItem = 0;    // item of the rectangle size list: rectSizeIndex + 2
  std::int16_t encodationItem = 0;  // item of the encodation list: encodation + 2
  char excludedChars[kDataMatrixExcludedBytes] = {};
  char usageText[kDataMatrixUsageTextBytes] = {};
  std::string data;  // UTF-8, at most kDataMatrixPanelDataBytes
};

// The module's record.
DataMatrixPanelData& ModuleDataMatrixPanelData();

// Rewrites the block's data in its display form (MatrixDisplayFormOf): 1 when it was rewritten, 0
// when the data hold no character to rewrite, -1 when the display form would not fit the field (the
// data stay).
int EncodeDataMatrixMnemonics(DataMatrixParams& p);

// Prepares and encodes the block's data into the module's work record (the encodation list's
// separator, -1, encodes nothing, and a module size of 0 draws nothing); the work record's encoded
// data become "?" when they fit and empty otherwise. The usage text is " %.1f %% （サイズ: %d x %d）" (codewords / capacity in
// per cent, one decimal rounded half away from zero, and the chosen size), or "?". True when the
// data fit.
bool FormatDataMatrixUsage(DataMatrixParams& p, std::span<char> text);

// The symbol size text: width " x " height of the chosen size with its quiet zones at the module
// size, each as the host formats a length in the ruler unit (with its label, four decimals). Empty
// while no size has been chosen (no data have fitted yet); "?" for a module size of 0.
void FormatDataMatrixSymbolSize(const DataMatrixParams& p, std::int32_t rulerUnit, std::span<char> text);

// Applies the record to the block: data (the stored display form when it holds characters to
// rewrite: *rewritten set and the record's data replaced), shape, the size index of the current
// shape, encodation, GS1 flag and excluded characters; then the usage text into the record ("?"
// when the data do not fit, also when their display form does not fit the field). 0 when the data
// fit, 1 otherwise.
int ApplyDataMatrixPanelData(DataMatrixParams& p, DataMatrixPanelData& record, bool* rewritten);
