/*
 * Builds and draws what the QR-family matrices share: a GF(2) BCH remainder for the format and
 * version words, a finder template cut at the matrix's edges and written through SetQrCell, the
 * long display text in the globals' buffer, and the module paths and single text record of a
 * BarcodeDrawing. The drawing routines write into arrays the caller has sized:
 * WriteModuleMatrixPaths advances a path index and returns it, so a caller sizes the drawing from
 * CountDarkModules before calling it.
 */
#include "symbologies/matrix/qr_family/qr_family_symbol.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>

#include "barcode/geometry_context.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/matrix/qr_family/qr_shift_jis.h"

// Polynomial division over GF(2): value is shifted up by the degree, then each set bit from 31
// down to the degree is cleared by XORing the generator aligned under it, leaving a remainder
// below 2^generatorDegree. The value's bits plus the degree must fit in 32 bits, or the shift
// drops the high ones.
std::uint32_t QrBchRemainder(std::uint32_t value, std::uint32_t generator, int generatorDegree) {
  std::uint32_t v = value << generatorDegree;
  for (int bit = 31; bit >= generatorDegree; --bit)
    if (v & (1u << bit)) v ^= generator << (bit - generatorDegree);
  return v;
}

void PlaceQrFinderAt(ModuleMatrix& m, int top, int left) {
  // The loops run from -1 to 7 so the one-module separator around the 7 x 7 finder is written too;
  // cells outside the matrix are skipped, so a finder at a corner has no separator past the edge.
  for (int r = -1; r <= 7; ++r)
    for (int c = -1; c <= 7; ++c) {
      const int row = top + r, column = left + c;
      if (row < 0 || row >= m.rows || column < 0 || column >= m.columns) continue;
      // ring is the distance from the centre cell (3, 3): rings 0 and 1 are the dark core, ring 2
      // is light and ring 3 is the dark border; separator cells fall outside 0..6 and stay light.
      const int ring = std::max(std::abs(r - 3), std::abs(c - 3));
      const bool dark = r >= 0 && r <= 6 && c >= 0 && c <= 6 && ring != 2;
      SetQrCell(m, row, column, dark, ModuleType::kFinder, true);
    }
}

std::uint32_t QrVersionInfoBits(int version) {
  // Only the low 6 bits are kept; the 12 check bits go below them, so version 7 gives (7 << 12) |
  // 0xC94 = 0x07C94.
  const std::uint32_t v = static_cast<std::uint32_t>(version) & 0x3F;
  return (v << 12) | QrBchRemainder(v, 0x1F25, 12);
}

void WriteQrFamilyDisplayText(bool gs1, std::string_view typed, std::string_view excluded, bool lineBreakPerAi,
                              bool shiftJis) {
  QaviGlobals* g = gQaviGlobals;
  if (!g || !g->longOCRText) return;
  const std::span<char> display(g->longOCRText, kLongOcrTextBytes);
  if (gs1) {
    // the printed text of the one reading, a line for each element string when asked
    const Gs1Reading reading = ReadGs1Text(typed, excluded, '%');
    // The text is cut one byte short of the buffer so the terminating zero always fits.
    const std::string printed = lineBreakPerAi ? reading.PrintedLines() : reading.printed.str();
    const std::size_t n = std::min(printed.size(), display.size() - 1);
    std::memcpy(display.data(), printed.data(), n);
    display[n] = 0;
  } else {
    // The raw data without their NUL bytes: the zero-terminated line cannot hold one, and the
    // characters after it are printed (no Shift_JIS byte is 0, so none is cut).
    std::size_t n = 0;
    if (g->rawData_QR && g->rawDataLength > 0) {
      // Both limits keep the source read within its buffer and leave room in the display for the
      // zero written after the loop.
      const std::size_t length = std::min(static_cast<std::size_t>(g->rawDataLength), kRawDataQrBytes - 1);
      for (std::size_t i = 0; i < length && n + 1 < display.size(); ++i)
        if (g->rawData_QR[i] != 0) display[n++] = static_cast<char>(g->rawData_QR[i]);
    }
    display[n] = 0;
  }
  // Shift_JIS bytes as the module shows them everywhere (0x7E as "~")
  const std::string_view bytes(display.data(), strnlen(display.data(), display.size()));
  // Valid UTF-8 is left as written unless shiftJis asks for the conversion.
  if (shiftJis || IsValidUtf8(bytes, 1) != 1) {
    CopyUtf8Bounded(display, QrShiftJisShown(bytes));
  }
}

std::int32_t CountDarkModules(const ModuleMatrix& m) {
  std::int32_t dark = 0;
  for (const std::uint8_t v : m.values) dark += v & kModuleDark;
  return dark;
}

std::int32_t WriteModuleMatrixPaths(BarcodeDrawing& d, std::int32_t at, const ModuleMatrix& m, AIRealPoint origin,
                                    int quietZone, const ModulePathStyle& style, bool textShown,
                                    const AIRealMatrix& transform) {
  const double M = style.moduleWidth;
  BarPath& square = d.paths[at++];
  // The rectangle spans the matrix plus quietZone modules on each side, e.g. 21 columns with a
  // quiet zone of 4 give 29 x M.
  WriteQuietZonePath(square, origin, (m.columns + 2 * quietZone) * M, (m.rows + 2 * quietZone) * M, textShown);
  // The rectangle's points are transformed here, after it is written; the module paths get the
  // transform inside the writer.
  for (std::int32_t k = 0; k < square.pointCount; ++k) square.points[k] = TransformPoint(transform, square.points[k]);
  const ModulePathWriter writer(style, transform);
  for (int row = 0; row < m.rows; ++row) {
    const std::size_t first = static_cast<std::size_t>(row) * m.columns;
    const std::uint8_t* values = m.values.data() + first;
    const ModuleType* types = m.types.data() + first;
    // Row r's top edge lies (quietZone + r) x M below origin.v, so rows go downward as v
    // decreases.
    const double top = origin.v - (quietZone + row) * M;
    for (int column = 0; column < m.columns; ++column) {
      if (!(values[column] & kModuleDark)) continue;
      // Only dark cells take a path; the flag tells the writer whether the cell is a data module.
      writer.Write(d.paths[at++], {origin.h + (quietZone + column) * M, top}, types[column] == ModuleType::kData);
    }
  }
  return at;
}

void WriteQrFamilyTextRecord(BarcodeDrawing& d, const SymbolGeometryContext& ctx, const TextStyle& style,
                             const MatrixTextFrame& frame, int placementCode, AIRealPoint offset, double leading) {
  TextInfo& t = d.textInfo[0];
  t.text[0] = 0xFF;
  t.text[1] = 0xFF;
  // A font index set in the context overrides the style's.
  t.fontIndex = ctx.fontIndex.value_or(style.fontIndex);
  t.fontSize = style.fontSize;
  t.groupLevel = 0;
  const MatrixTextPosition at = MatrixTextPlacement(placementCode, frame);
  t.x = at.point.h + offset.h;
  t.y = at.point.v + offset.v;
  t.justification = at.justification;
  // A leading of 0 or below leaves the record's leading as it was.
  if (leading > 0) t.leading = leading;
  d.textCount = 1;
}
