#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "plugin/globals.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/matrix_typed_data.h"

namespace {

using DmRow = std::array<std::int16_t, kDmAttributeCount>;

bool DmRowValid(std::int32_t row) { return row >= 0 && row < static_cast<std::int32_t>(DataMatrixSymbolAttributes.size()); }
const DmRow& DmAttributes(std::int32_t row) { return DataMatrixSymbolAttributes[static_cast<std::size_t>(row)]; }

// GF(256) under the prime polynomial x^8 + x^5 + x^3 + x^2 + 1 (0x12D): alpha^i for i in 0 ... 509
// (twice round, so that the sum of two logarithms needs no reduction) and the logarithms of 1 ... 255.
struct DmGaloisField {
  std::array<std::uint8_t, 2 * 255> exp{};
  std::array<std::uint8_t, 256> log{};
  constexpr DmGaloisField() {
    int v = 1;
    for (int i = 0; i < 255; ++i) {
      exp[static_cast<std::size_t>(i)] = exp[static_cast<std::size_t>(i + 255)] = static_cast<std::uint8_t>(v);
      log[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(i);
      v <<= 1;
      if (v & 0x100) v ^= 0x12D;
    }
  }
  constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const {
    return a == 0 || b == 0 ? 0 : exp[static_cast<std::size_t>(log[a] + log[b])];
  }
};
constexpr DmGaloisField kDmField{};
static_assert(kDmField.exp[8] == 0x2D && kDmField.log[0x2D] == 8);

// The most error-correction codewords of a block (the 144x144 and 132x132 blocks have 62 and 68).
constexpr int kDmMostEccPerBlock = 68;

// The generator (x + alpha^1) ... (x + alpha^n) below its leading 1, highest power first, as
// logarithms (its coefficients are never 0); one per n, built once.
struct DmGenerators {
  std::array<std::array<std::uint8_t, kDmMostEccPerBlock>, kDmMostEccPerBlock + 1> logs{};
  constexpr DmGenerators() {
    for (int n = 1; n <= kDmMostEccPerBlock; ++n) {
      std::array<std::uint8_t, kDmMostEccPerBlock + 1> g{};
      g[0] = 1;
      for (int i = 1; i <= n; ++i) {
        const std::uint8_t root = kDmField.exp[static_cast<std::size_t>(i % 255)];
        for (int j = i; j >= 1; --j)
          g[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(g[static_cast<std::size_t>(j)] ^
                                                                      kDmField.Mul(root, g[static_cast<std::size_t>(j - 1)]));
      }
      for (int j = 0; j < n; ++j)
        logs[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)] = kDmField.log[g[static_cast<std::size_t>(j + 1)]];
    }
  }
};
const DmGenerators& DmGeneratorTable() {
  static constexpr DmGenerators table{};
  return table;
}

// Every byte times each coefficient of a generator, one row per byte: row f holds the products of
// f with the n coefficients and zeros up to kDmProductRowRoom, so that a step of the remainder is a
// loop of fixed length (which the compiler turns into a few vector operations) instead of a table
// look-up per coefficient. Filled once, for the block lengths the sizes use (20 KB each).
constexpr std::size_t kDmProductRowRoom = 80;  // above kDmMostEccPerBlock, a multiple of 16
static_assert(kDmProductRowRoom > kDmMostEccPerBlock && kDmProductRowRoom % 16 == 0);
using DmProductRows = std::array<std::array<std::uint8_t, kDmProductRowRoom>, 256>;
using DmProductTableSet = std::array<DmProductRows, kDmMostEccPerBlock + 1>;

const DmProductTableSet& DmProductTables() {
  static const DmProductTableSet* const tables = [] {
    static DmProductTableSet t{};  // zero until filled; rows of lengths no size uses stay untouched
    for (const DmRow& a : DataMatrixSymbolAttributes) {
      const auto n = static_cast<std::size_t>(a[kDmErrorPerBlock]);
      if (n < 1 || n > kDmMostEccPerBlock || t[n][1][0] != 0) continue;
      const std::uint8_t* generator = DmGeneratorTable().logs[n].data();
      for (std::size_t f = 1; f < 256; ++f)
        for (std::size_t j = 0; j < n; ++j)
          t[n][f][j] = kDmField.exp[static_cast<std::size_t>(generator[j] + kDmField.log[f])];
    }
    return &t;
  }();
  return *tables;
}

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
  if (codewords.size() < total || n < 1 || n > kDmMostEccPerBlock) return kBadParameterErr;
  const DmProductRows& products = DmProductTables()[n];
  for (std::size_t block = 0; block < blocks; ++block) {
    // The remainder of the block's data times x^n by the generator: each step shifts it one place
    // (a zero in at the end) and adds the feedback's row of products. Past n both stay zero.
    std::array<std::uint8_t, kDmProductRowRoom + 1> rem{};
    for (std::size_t at = block; at < capacity; at += blocks) {
      const std::uint8_t* feedbackRow = products[(codewords[at] & 0xFF) ^ rem[0]].data();
      for (std::size_t j = 0; j < kDmProductRowRoom; ++j)
        rem[j] = static_cast<std::uint8_t>(rem[j + 1] ^ feedbackRow[j]);
    }
    // 144x144, whose last two blocks are one data codeword short, interleaves its error
    // correction with block i in column (i + 2) mod 10, as readers and other encoders expect.
    const std::size_t column = capacity == kDataMatrixMaxSquareCodewords ? (block + 2) % blocks : block;
    for (std::size_t k = 0; k < n; ++k) codewords[capacity + column + k * blocks] = rem[k];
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

namespace {

// Where each module of a size comes from, row by row from the top: a finder, clock or fixed corner
// module (light or dark), or bit b (0 the most significant) of codeword k as 8 k + b.
constexpr std::uint16_t kDmPlanLight = 0xFFFF;
constexpr std::uint16_t kDmPlanDark = 0xFFFE;
struct DmModulePlan {
  int rows = 0;
  int columns = 0;
  std::vector<std::uint16_t> cells;
};

// The plan of attribute row `row`: its data regions framed by their solid left and bottom edges and
// their clock top row and right column, and the ECC 200 placement of the codewords inside.
DmModulePlan MakeDmModulePlan(std::int32_t row) {
  const DmRow& a = DmAttributes(row);
  DataMatrixMapping mapping(a[kDmMappingRows], a[kDmMappingColumns]);
  PlaceDataMatrixModules(mapping);
  DmModulePlan plan;
  plan.rows = a[kDmSymbolRows];
  plan.columns = a[kDmSymbolColumns];
  plan.cells.resize(static_cast<std::size_t>(plan.rows) * plan.columns);
  const int blockRows = a[kDmRegionRows] + 2, blockColumns = a[kDmRegionColumns] + 2;
  for (int i = 0; i < plan.rows; ++i) {
    const int j = i % blockRows;
    for (int c = 0; c < plan.columns; ++c) {
      const int k = c % blockColumns;
      std::uint16_t cell = kDmPlanLight;
      if (j == 0) {
        if (k % 2 == 0) cell = kDmPlanDark;  // clock, dark at the left
      } else if (j == blockRows - 1 || k == 0) {
        cell = kDmPlanDark;  // the solid bottom and left of the finder
      } else if (k == blockColumns - 1) {
        if (j % 2 == 1) cell = kDmPlanDark;  // clock
      } else {
        const int mr = (i / blockRows) * a[kDmRegionRows] + j - 1;
        const int mc = (c / blockColumns) * a[kDmRegionColumns] + k - 1;
        const std::int32_t v = mapping.cells[static_cast<std::size_t>(mr) * mapping.columns + mc];
        if (v >= 10)
          cell = static_cast<std::uint16_t>(8 * (v / 10 - 1) + (v % 10 - 1));
        else
          cell = v == 1 ? kDmPlanDark : kDmPlanLight;  // the fixed corner
      }
      plan.cells[static_cast<std::size_t>(i) * plan.columns + c] = cell;
    }
  }
  return plan;
}

// The plan of a size, made the first time the size is drawn on this thread and kept.
const DmModulePlan& DmModulePlanOf(std::int32_t row) {
  thread_local std::array<DmModulePlan, DataMatrixSymbolAttributes.size()> plans;
  DmModulePlan& plan = plans[static_cast<std::size_t>(row)];
  if (plan.cells.empty()) plan = MakeDmModulePlan(row);
  return plan;
}

}  // namespace

DataMatrixModuleMap BuildDataMatrixModuleMap(std::int32_t row, std::span<const std::uint32_t> codewords) {
  const DmModulePlan& plan = DmModulePlanOf(row);
  DataMatrixModuleMap map(plan.rows, plan.columns);
  const std::size_t count = plan.cells.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint16_t e = plan.cells[k];
    if (e >= kDmPlanDark) {
      map.cells[k] = static_cast<std::uint8_t>(kDataMatrixFunction | (e == kDmPlanDark ? kDataMatrixDark : 0));
    } else {
      const std::size_t index = e >> 3;
      const std::uint32_t word = index < codewords.size() ? codewords[index] : 0;
      map.cells[k] = static_cast<std::uint8_t>((word >> (7 - (e & 7))) & 1);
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
  const DataMatrixModuleMap map = BuildDataMatrixModuleMap(row, all);
  std::vector<std::string> rows;
  for (int i = 0; i < map.rows; ++i) {
    std::string line;
    for (int c = 0; c < map.columns; ++c) line.push_back(map.Dark(i, c) ? '1' : '0');
    rows.push_back(std::move(line));
  }
  return rows;
}

namespace {

// One path per dark module of the map from `first` on, row by row from the top, the symbol's
// top-left module at origin (y up), carried through `transform`; the number of paths written.
std::int32_t EmitDmModules(const DataMatrixModuleMap& map, const DataMatrixParams& p, BarPath* first,
                           AIRealPoint origin, ModuleShape shape, const AIRealMatrix& transform = {1, 0, 0, 1, 0, 0}) {
  const double m = p.moduleSize;
  const ModulePathWriter writer({shape, m, m, DarkModuleCorrectionPoints(p.darkModuleCorrection)}, transform);
  std::int32_t count = 0;
  for (int i = 0; i < map.rows; ++i) {
    const std::uint8_t* cells = map.cells.data() + static_cast<std::size_t>(i) * map.columns;
    for (int c = 0; c < map.columns; ++c)
      if (cells[c] & kDataMatrixDark)
        writer.Write(first[count++], {origin.h + c * m, origin.v - i * m}, !(cells[c] & kDataMatrixFunction));
  }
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
  std::string_view typed = p.dataText();
  if (p.gs1Mode) {
    // The printed text of the one reading (the typed text without "<FNC 1>"), a line for each
    // element string when asked.
    const Gs1Reading reading = ReadGs1Text(typed, p.excludedText());
    text = p.gs1LineBreak ? reading.PrintedLines() : reading.printed.str();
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
  if (!DmRowValid(row)) return kBadParameterErr;
  DataMatrixWork& work = ModuleDataMatrixWork();
  const DmRow& a = DmAttributes(row);
  const std::int32_t capacity = a[kDmDataCodewords];
  const auto total = static_cast<std::size_t>(capacity + a[kDmErrorCodewords]);
  if (work.codewords.size() < total || work.codewordCount < 0 || work.codewordCount > capacity)
    return kBadParameterErr;

  // Pads, error correction and the module map.
  if (work.codewordCount < capacity)
    PadDataMatrixCodewords(work.codewords, work.codewordCount, work.finalScheme, capacity);
  const AIErr eccResult = ComputeDataMatrixEcc(row, work.codewords);
  if (eccResult == kBadParameterErr) return eccResult;
  DataMatrixModuleMap map;
  std::int32_t dark = 0;
  try {
    map = BuildDataMatrixModuleMap(row, work.codewords.first(total));
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  for (const std::uint8_t cell : map.cells) dark += cell & kDataMatrixDark;
  // A drawing without paths gets exactly the quiet-zone rectangle and the dark modules.
  if (const AIErr e = EnsureMatrixPathRoom(d, dark + 1); e != kNoErr) return e;
  d.lastStyledPath = 1;

  const double m = p.moduleSize;
  const int q = std::max<int>(0, p.quietZone);
  const double Q = q * m;
  const double W = (map.columns + 2 * q) * m;
  const double H = (map.rows + 2 * q) * m;
  const bool textShown = p.textShown != 0 && d.textInfo && d.textCapacity() >= 1;
  const AIRealMatrix transform = MatrixDrawingTransform(AIRealRect{0, 0, W, -H}, ctx, placement);

  // The quiet-zone rectangle first (the locator), then the modules.
  BarPath& square = d.paths[0];
  WriteQuietZonePath(square, {0, 0}, W, H, textShown);
  for (std::int32_t k = 0; k < square.pointCount; ++k) square.points[k] = TransformPoint(transform, square.points[k]);
  ModuleShape shape = static_cast<ModuleShape>(p.moduleShape);
  if (shape != ModuleShape::kLine && shape != ModuleShape::kAllDots && shape != ModuleShape::kDataDots)
    shape = ModuleShape::kSquare;
  d.pathCount = EmitDmModules(map, p, d.paths + 1, {Q, -Q}, shape, transform) + 1;

  d.textCount = 0;
  if (textShown) {
    WriteDmDisplayText(p);
    TextInfo& t = d.textInfo[0];
    WriteMatrixTextRecord(t, p.textStyle, ctx, p.textPlacement, {W, H, Q, Q}, p.textOffsetX, p.textOffsetY);
    if (p.gs1Mode && p.gs1LineBreak) t.leading = p.textStyle.fontSize * p.lineSpacing;
    d.textCount = 1;
  }

  FinishMatrixDrawing(d, 0, transform, p.tracking, p.horizontalScale);
  return eccResult;
}
