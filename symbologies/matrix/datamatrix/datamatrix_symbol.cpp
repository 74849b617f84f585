#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "plugin/globals.h"
#include "symbologies/matrix/break_text.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/matrix_typed_data.h"

namespace {

using DmRow = std::array<std::int16_t, kDmAttributeCount>;

bool DmRowValid(std::int32_t row) { return row >= 0 && row < static_cast<std::int32_t>(DataMatrixSymbolAttributes.size()); }
const DmRow& DmAttributes(std::int32_t row) { return DataMatrixSymbolAttributes[static_cast<std::size_t>(row)]; }

// GF(256) under the prime polynomial x^8 + x^5 + x^3 + x^2 + 1 (0x12D).
struct DmGaloisField {
  std::vector<std::uint8_t> antilog;  // alpha^i, i = 0 ... 254
  std::vector<int> log;               // log of 1 ... 255

  DmGaloisField() : antilog(255), log(256) {
    int v = 1;
    for (int i = 0; i < 255; ++i) {
      antilog[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
      log[static_cast<std::size_t>(v)] = i;
      v <<= 1;
      if (v & 0x100) v ^= 0x12D;
    }
  }
  std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
    if (a == 0 || b == 0) return 0;
    return antilog[static_cast<std::size_t>((log[a] + log[b]) % 255)];
  }
};

// Sets the module of codeword pos, bit b, with the wrap-around of cells outside the matrix.
void PlaceDmBit(DataMatrixMapping& m, int row, int column, std::int32_t pos, int bit) {
  if (row < 0) {
    row += m.rows;
    column += 4 - ((m.rows + 4) % 8);
  }
  if (column < 0) {
    column += m.columns;
    row += 4 - ((m.columns + 4) % 8);
  }
  if (row < 0 || row >= m.rows || column < 0 || column >= m.columns) return;  // no such cell in any size
  m.At(row, column) = 10 * pos + bit;
}

}  // namespace

AIErr ComputeDataMatrixEcc(std::int32_t row, std::span<std::uint32_t> codewords) {
  if (!DmRowValid(row)) return kBadParameterErr;
  const DmRow& a = DmAttributes(row);
  const std::size_t capacity = static_cast<std::size_t>(a[kDmDataCodewords]);
  const std::size_t total = capacity + static_cast<std::size_t>(a[kDmErrorCodewords]);
  const std::size_t blocks = static_cast<std::size_t>(a[kDmBlocks]);
  const std::size_t n = static_cast<std::size_t>(a[kDmErrorPerBlock]);
  if (codewords.size() < total) return kBadParameterErr;
  try {
    const DmGaloisField gf;
    // The generator (x + alpha^1) ... (x + alpha^n), highest power first.
    std::vector<std::uint8_t> generator{1};
    for (std::size_t i = 1; i <= n; ++i) {
      const std::uint8_t root = gf.antilog[i % 255];
      std::vector<std::uint8_t> next(generator.size() + 1);
      next[0] = generator[0];
      for (std::size_t j = 1; j < generator.size(); ++j)
        next[j] = static_cast<std::uint8_t>(generator[j] ^ gf.Mul(root, generator[j - 1]));
      next[generator.size()] = gf.Mul(root, generator.back());
      generator = std::move(next);
    }
    std::vector<std::uint8_t> remainder(n);
    for (std::size_t block = 0; block < blocks; ++block) {
      std::fill(remainder.begin(), remainder.end(), std::uint8_t{0});
      for (std::size_t at = block; at < capacity; at += blocks) {
        const auto feedback = static_cast<std::uint8_t>((codewords[at] & 0xFF) ^ remainder[0]);
        for (std::size_t j = 0; j + 1 < n; ++j)
          remainder[j] = static_cast<std::uint8_t>(remainder[j + 1] ^ gf.Mul(feedback, generator[j + 1]));
        remainder[n - 1] = gf.Mul(feedback, generator[n]);
      }
      // 144x144, whose last two blocks are one data codeword short, interleaves its error
      // correction with block i in column (i + 2) mod 10, as readers and other encoders expect.
      const std::size_t column = capacity == kDataMatrixMaxSquareCodewords ? (block + 2) % blocks : block;
      for (std::size_t k = 0; k < n; ++k) codewords[capacity + column + k * blocks] = remainder[k];
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  return kNoErr;
}

void PlaceDataMatrixUtah(DataMatrixMapping& m, int row, int column, std::int32_t pos) {
  PlaceDmBit(m, row - 2, column - 2, pos, 1);
  PlaceDmBit(m, row - 2, column - 1, pos, 2);
  PlaceDmBit(m, row - 1, column - 2, pos, 3);
  PlaceDmBit(m, row - 1, column - 1, pos, 4);
  PlaceDmBit(m, row - 1, column, pos, 5);
  PlaceDmBit(m, row, column - 2, pos, 6);
  PlaceDmBit(m, row, column - 1, pos, 7);
  PlaceDmBit(m, row, column, pos, 8);
}

void PlaceDataMatrixCorner1(DataMatrixMapping& m, std::int32_t pos) {
  const int r = m.rows, c = m.columns;
  PlaceDmBit(m, r - 1, 0, pos, 1);
  PlaceDmBit(m, r - 1, 1, pos, 2);
  PlaceDmBit(m, r - 1, 2, pos, 3);
  PlaceDmBit(m, 0, c - 2, pos, 4);
  PlaceDmBit(m, 0, c - 1, pos, 5);
  PlaceDmBit(m, 1, c - 1, pos, 6);
  PlaceDmBit(m, 2, c - 1, pos, 7);
  PlaceDmBit(m, 3, c - 1, pos, 8);
}

void PlaceDataMatrixCorner2(DataMatrixMapping& m, std::int32_t pos) {
  const int r = m.rows, c = m.columns;
  PlaceDmBit(m, r - 3, 0, pos, 1);
  PlaceDmBit(m, r - 2, 0, pos, 2);
  PlaceDmBit(m, r - 1, 0, pos, 3);
  PlaceDmBit(m, 0, c - 4, pos, 4);
  PlaceDmBit(m, 0, c - 3, pos, 5);
  PlaceDmBit(m, 0, c - 2, pos, 6);
  PlaceDmBit(m, 0, c - 1, pos, 7);
  PlaceDmBit(m, 1, c - 1, pos, 8);
}

void PlaceDataMatrixCorner3(DataMatrixMapping& m, std::int32_t pos) {
  const int r = m.rows, c = m.columns;
  PlaceDmBit(m, r - 3, 0, pos, 1);
  PlaceDmBit(m, r - 2, 0, pos, 2);
  PlaceDmBit(m, r - 1, 0, pos, 3);
  PlaceDmBit(m, 0, c - 2, pos, 4);
  PlaceDmBit(m, 0, c - 1, pos, 5);
  PlaceDmBit(m, 1, c - 1, pos, 6);
  PlaceDmBit(m, 2, c - 1, pos, 7);
  PlaceDmBit(m, 3, c - 1, pos, 8);
}

void PlaceDataMatrixCorner4(DataMatrixMapping& m, std::int32_t pos) {
  const int r = m.rows, c = m.columns;
  PlaceDmBit(m, r - 1, 0, pos, 1);
  PlaceDmBit(m, r - 1, c - 1, pos, 2);
  PlaceDmBit(m, 0, c - 3, pos, 3);
  PlaceDmBit(m, 0, c - 2, pos, 4);
  PlaceDmBit(m, 0, c - 1, pos, 5);
  PlaceDmBit(m, 1, c - 3, pos, 6);
  PlaceDmBit(m, 1, c - 2, pos, 7);
  PlaceDmBit(m, 1, c - 1, pos, 8);
}

void PlaceDataMatrixModules(DataMatrixMapping& m) {
  const int rows = m.rows, columns = m.columns;
  if (rows < 6 || columns < 6) return;
  std::int32_t pos = 1;
  int row = 4, column = 0;
  do {
    if (row == rows && column == 0) PlaceDataMatrixCorner1(m, pos++);
    if (row == rows - 2 && column == 0 && columns % 4 != 0) PlaceDataMatrixCorner2(m, pos++);
    if (row == rows - 2 && column == 0 && columns % 8 == 4) PlaceDataMatrixCorner3(m, pos++);
    if (row == rows + 4 && column == 2 && columns % 8 == 0) PlaceDataMatrixCorner4(m, pos++);
    // Up and to the right, then down and to the left.
    do {
      if (row < rows && column >= 0 && m.At(row, column) == 0) PlaceDataMatrixUtah(m, row, column, pos++);
      row -= 2;
      column += 2;
    } while (row >= 0 && column < columns);
    row += 1;
    column += 3;
    do {
      if (row >= 0 && column < columns && m.At(row, column) == 0) PlaceDataMatrixUtah(m, row, column, pos++);
      row += 2;
      column -= 2;
    } while (row < rows && column >= 0);
    row += 3;
    column += 1;
  } while (row < rows || column < columns);
  if (m.At(rows - 1, columns - 1) == 0) {
    m.At(rows - 1, columns - 1) = 1;
    m.At(rows - 2, columns - 2) = 1;
  }
}

DataMatrixModuleMap BuildDataMatrixModuleMap(std::int32_t row, const DataMatrixMapping& mapping,
                                             std::span<const std::uint32_t> codewords) {
  const DmRow& a = DmAttributes(row);
  DataMatrixModuleMap map(a[kDmSymbolRows], a[kDmSymbolColumns]);
  const int blockRows = a[kDmRegionRows] + 2, blockColumns = a[kDmRegionColumns] + 2;
  for (int i = 0; i < map.rows; ++i) {
    const int j = i % blockRows;
    for (int c = 0; c < map.columns; ++c) {
      const int k = c % blockColumns;
      std::uint8_t cell = kDataMatrixFunction;
      if (j == 0) {
        if (k % 2 == 0) cell |= kDataMatrixDark;  // clock, dark at the left
      } else if (j == blockRows - 1 || k == 0) {
        cell |= kDataMatrixDark;  // the solid bottom and left of the finder
      } else if (k == blockColumns - 1) {
        if (j % 2 == 1) cell |= kDataMatrixDark;  // clock
      } else {
        const int mr = (i / blockRows) * a[kDmRegionRows] + j - 1;
        const int mc = (c / blockColumns) * a[kDmRegionColumns] + k - 1;
        const std::int32_t v = mapping.cells[static_cast<std::size_t>(mr) * mapping.columns + mc];
        if (v >= 10) {
          const std::size_t index = static_cast<std::size_t>(v / 10 - 1);
          const int bit = v % 10;
          const std::uint32_t word = index < codewords.size() ? codewords[index] : 0;
          cell = (word >> (8 - bit)) & 1 ? kDataMatrixDark : 0;
        } else {
          cell |= v == 1 ? kDataMatrixDark : 0;  // the fixed corner
        }
      }
      map.cells[static_cast<std::size_t>(i) * map.columns + c] = cell;
    }
  }
  return map;
}

std::vector<std::string> DataMatrixModuleRows(std::int32_t row, std::span<const std::uint32_t> dataCodewords) {
  if (!DmRowValid(row)) return {};
  const DmRow& a = DmAttributes(row);
  const auto capacity = static_cast<std::size_t>(a[kDmDataCodewords]);
  if (dataCodewords.size() < capacity) return {};
  std::vector<std::uint32_t> all(dataCodewords.begin(), dataCodewords.begin() + static_cast<std::ptrdiff_t>(capacity));
  all.resize(capacity + static_cast<std::size_t>(a[kDmErrorCodewords]));
  if (ComputeDataMatrixEcc(row, all) != kNoErr) return {};
  DataMatrixMapping mapping(a[kDmMappingRows], a[kDmMappingColumns]);
  PlaceDataMatrixModules(mapping);
  const DataMatrixModuleMap map = BuildDataMatrixModuleMap(row, mapping, all);
  std::vector<std::string> rows;
  for (int i = 0; i < map.rows; ++i) {
    std::string line;
    for (int c = 0; c < map.columns; ++c) line.push_back(map.Dark(i, c) ? '1' : '0');
    rows.push_back(std::move(line));
  }
  return rows;
}

namespace {

std::int32_t EmitDmModules(const DataMatrixModuleMap& map, const DataMatrixParams& p, BarPath* first,
                           AIRealPoint origin, ModuleShape shape) {
  const double m = p.moduleSize;
  const ModulePathStyle style{shape, m, m, DarkModuleCorrectionPoints(p.darkModuleCorrection)};
  std::int32_t count = 0;
  for (int i = 0; i < map.rows; ++i)
    for (int c = 0; c < map.columns; ++c)
      if (map.Dark(i, c))
        WriteModulePath(first[count++], style, {origin.h + c * m, origin.v - i * m}, !map.Function(i, c));
  return count;
}

}  // namespace

std::int32_t EmitDataMatrixLineModules(const DataMatrixModuleMap& map, const DataMatrixParams& p, BarPath* first,
                                       AIRealPoint origin) {
  return EmitDmModules(map, p, first, origin, ModuleShape::kLine);
}

std::int32_t EmitDataMatrixDotModules(const DataMatrixModuleMap& map, const DataMatrixParams& p, BarPath* first,
                                      AIRealPoint origin) {
  return EmitDmModules(map, p, first, origin, ModuleShape::kAllDots);
}

std::int32_t DataMatrixPathRoom(std::int32_t row) {
  if (!DmRowValid(row)) return 0;
  return DmAttributes(row)[kDmSymbolRows] * DmAttributes(row)[kDmSymbolColumns] + 1;
}

namespace {

// The text of the drawing into the block's display text and the long display text of the work
// record, each cut to its room.
void WriteDmDisplayText(DataMatrixParams& p) {
  std::string text;
  const std::string_view typed = p.dataText();
  if (p.gs1Mode) {
    if (p.gs1LineBreak) {
      text.resize(typed.size() * 2 + 2);
      const std::int32_t n = BreakTextAtSeparator(text, typed, static_cast<char>(p.aiDelimiter));
      text.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    } else {
      text.assign(typed);
    }
  } else {
    text = MatrixReadableText(typed);
  }
  const std::size_t kept = std::min(text.size(), sizeof p.displayText - 1);
  std::memcpy(p.displayText, text.data(), kept);
  p.displayText[kept] = '\0';
  if (gQaviGlobals && gQaviGlobals->longOCRText) {
    const std::size_t n = std::min(text.size(), kLongOcrTextBytes - 1);
    std::memcpy(gQaviGlobals->longOCRText, text.data(), n);
    gQaviGlobals->longOCRText[n] = '\0';
  }
}

}  // namespace

AIErr BuildDataMatrixGeometry(DataMatrixParams& p, BarcodeDrawing& d, const SymbolGeometryContext& ctx,
                              AIRealMatrix& placement) {
  const std::int32_t row = p.chosenSizeIndex;
  if (!DmRowValid(row) || !d.paths || d.pathCapacity() < DataMatrixPathRoom(row)) return kBadParameterErr;
  DataMatrixWork& work = ModuleDataMatrixWork();
  const DmRow& a = DmAttributes(row);
  const std::int32_t capacity = a[kDmDataCodewords];
  const auto total = static_cast<std::size_t>(capacity + a[kDmErrorCodewords]);
  if (work.codewords.size() < total || work.codewordCount < 0 || work.codewordCount > capacity)
    return kBadParameterErr;
  d.lastStyledPath = 1;

  // Pads, error correction, placement and the module map.
  if (work.codewordCount < capacity)
    PadDataMatrixCodewords(work.codewords, work.codewordCount, work.finalScheme, capacity);
  const AIErr eccResult = ComputeDataMatrixEcc(row, work.codewords);
  if (eccResult == kBadParameterErr) return eccResult;
  DataMatrixModuleMap map;
  try {
    DataMatrixMapping mapping(a[kDmMappingRows], a[kDmMappingColumns]);
    PlaceDataMatrixModules(mapping);
    map = BuildDataMatrixModuleMap(row, mapping, work.codewords.first(total));
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }

  const double m = p.moduleSize;
  const int q = std::max<int>(0, p.quietZone);
  const double Q = q * m;
  const double W = (map.columns + 2 * q) * m;
  const double H = (map.rows + 2 * q) * m;
  const bool textShown = p.textShown != 0 && d.textInfo && d.textCapacity() >= 1;

  // The quiet-zone rectangle first (the locator), then the modules.
  WriteQuietZonePath(d.paths[0], {0, 0}, W, H, textShown);
  const AIRealPoint origin{Q, -Q};
  std::int32_t modules = 0;
  switch (static_cast<ModuleShape>(p.moduleShape)) {
    case ModuleShape::kLine: modules = EmitDataMatrixLineModules(map, p, d.paths + 1, origin); break;
    case ModuleShape::kAllDots: modules = EmitDataMatrixDotModules(map, p, d.paths + 1, origin); break;
    case ModuleShape::kDataDots: modules = EmitDmModules(map, p, d.paths + 1, origin, ModuleShape::kDataDots); break;
    default: modules = EmitDmModules(map, p, d.paths + 1, origin, ModuleShape::kSquare); break;
  }
  d.pathCount = modules + 1;

  d.textCount = 0;
  if (textShown) {
    WriteDmDisplayText(p);
    TextInfo& t = d.textInfo[0];
    WriteMatrixTextRecord(t, p.textStyle, ctx, p.textPlacement, {W, H, Q, Q}, p.textOffsetX, p.textOffsetY);
    if (p.gs1Mode && p.gs1LineBreak) t.leading = p.textStyle.fontSize * p.lineSpacing;
    d.textCount = 1;
  }

  FinishMatrixDrawing(d, d.pathCount, AIRealRect{0, 0, W, -H}, ctx, placement, p.tracking, p.horizontalScale);
  return eccResult;
}
