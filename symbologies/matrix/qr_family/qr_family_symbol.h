// What the QR-family symbols (QR Code, Micro QR, rMQR) share in building and drawing a matrix: the
// function cells and the finder template, the BCH code of their format and version information,
// and the drawing of the modules, the display text and the text record.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/drawing.h"
#include "barcode/fonts.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/qr_family/qr_coding.h"

// ---- cells

// Sets a function cell: dark or light, its type, kModuleFunction, and kModuleFromTemplate when it
// comes from a pattern template.
inline void SetQrCell(ModuleMatrix& m, int row, int column, bool dark, ModuleType type, bool fromTemplate = false) {
  m.Value(row, column) = static_cast<std::uint8_t>(kModuleFunction | (fromTemplate ? kModuleFromTemplate : 0) |
                                                   (dark ? kModuleDark : 0));
  m.Type(row, column) = type;
}
// Whether the cell belongs to a function pattern (skipped by placement and masking).
inline bool IsQrFunctionCell(const ModuleMatrix& m, int row, int column) {
  return m.values[static_cast<std::size_t>(row) * m.columns + column] & kModuleFunction;
}
// The finder template with its top-left corner at (top, left): 7 x 7 rings and the light separator
// around them, cut at the matrix's edges (type 3, from a template).
void PlaceQrFinderAt(ModuleMatrix& m, int top, int left);
// The BCH check bits of value: the remainder of value x^generatorDegree by the generator.
std::uint32_t QrBchRemainder(std::uint32_t value, std::uint32_t generator, int generatorDegree);

// The 18-bit BCH(18, 6) word of a 6-bit value, generator 0x1F25: QR Code's version information,
// and under rMQR's own mask its format information.
std::uint32_t QrVersionInfoBits(int version);

// ---- drawing

// The dark cells of a matrix.
std::int32_t CountDarkModules(const ModuleMatrix& m);

// The text style's vertical metrics the placements are measured with (points).
struct QrTextMetrics {
  double ascent = 0;
  double descent = 0;
};
// The metrics of a block's text style when it shows its text; 0 and 0 when it does not.
template <class P>
QrTextMetrics QrFamilyTextMetrics(const P& p) {
  QrTextMetrics metrics;
  if (p.textShown) GetTextVerticalMetrics(p.textStyle, &metrics.ascent, &metrics.descent);
  return metrics;
}

// The long display text of a QR-family symbol in the work record: with gs1 the printed text of the
// one reading of the data (ReadGs1Text with the excluded characters, "%" reserved), with
// lineBreakPerAi one line for each element string (Gs1Reading::PrintedLines); otherwise the prepared
// raw data without their NUL bytes (the characters after one are printed). Shift_JIS bytes (always
// when shiftJis, else when the text is not UTF-8) are shown as the module shows them everywhere
// (QrShiftJisShown).
void WriteQrFamilyDisplayText(bool gs1, std::string_view typed, std::string_view excluded, bool lineBreakPerAi,
                              bool shiftJis);
// The quiet-zone rectangle of the matrix (its cells and quietZone modules around them, top-left
// corner at origin) at path `at`, then one path per dark module row by row, every field of each
// entry written and its points carried through `transform`; the path after the last written is
// returned. The drawing must have room for 1 + CountDarkModules(m) paths from `at`.
std::int32_t WriteModuleMatrixPaths(BarcodeDrawing& d, std::int32_t at, const ModuleMatrix& m, AIRealPoint origin,
                                    int quietZone, const ModulePathStyle& style, bool textShown,
                                    const AIRealMatrix& transform);
// The one text record of a QR-family symbol: the long display text in the style, placed by the code
// on the frame, moved by the offset; leading (points) only when above 0. The drawing must have room
// for it.
void WriteQrFamilyTextRecord(BarcodeDrawing& d, const SymbolGeometryContext& ctx, const TextStyle& style,
                             const MatrixTextFrame& frame, int placementCode, AIRealPoint offset, double leading);
