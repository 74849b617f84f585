/*
 * Turns the composite state that the bit-string step leaves in the work record into drawn rows.
 * First come the codewords: CC-A base-928 or CC-B byte compaction, then error correction over
 * GF(929) up to columns × rows. Next, each row is laid out as module widths: row address patterns,
 * codeword patterns and a stop. Last, each row goes to the bars. The start tables give each size
 * its first left, centre and right pattern numbers; each later row takes the next number, wrapping
 * after 52, and its codewords' cluster follows from its left number. BuildCompositeRows,
 * CountCompositeBars and DrawCompositeComponent read gQaviGlobals->composite, so
 * BuildCompositeBits must have filled it first.
 */
#include "symbologies/databar/composite/composite_rows.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <new>

#include "symbologies/databar/composite/composite.h"
#include "symbologies/pdf417_codewords/pdf417_tables.h"

// ISO/IEC 24728 Table 2: the left and right (side) row address patterns 1-52, bar first; checked
// against an independent encoder's symbols for every pattern.
// clang-format off
const std::array<RowAddressPattern, 52> kMicroPdf417SidePatterns = {{
    {2, 2, 1, 3, 1, 1}, {3, 1, 1, 3, 1, 1}, {3, 1, 2, 2, 1, 1}, {2, 2, 2, 2, 1, 1}, {2, 1, 3, 2, 1, 1}, {2, 1, 4, 1, 1, 1}, {2, 2, 3, 1, 1, 1}, {3, 1, 3, 1, 1, 1},  // 1
    {3, 2, 2, 1, 1, 1}, {4, 1, 2, 1, 1, 1}, {4, 2, 1, 1, 1, 1}, {3, 3, 1, 1, 1, 1}, {2, 4, 1, 1, 1, 1}, {2, 3, 2, 1, 1, 1}, {2, 3, 1, 2, 1, 1}, {3, 2, 1, 2, 1, 1},  // 9
    {4, 1, 1, 2, 1, 1}, {4, 1, 1, 1, 2, 1}, {4, 1, 1, 1, 1, 2}, {3, 2, 1, 1, 1, 2}, {3, 1, 2, 1, 1, 2}, {3, 1, 1, 2, 1, 2}, {3, 1, 1, 2, 2, 1}, {3, 1, 1, 1, 3, 1},  // 17
    {3, 1, 1, 1, 2, 2}, {3, 1, 1, 1, 1, 3}, {2, 2, 1, 1, 1, 3}, {2, 2, 1, 1, 2, 2}, {2, 2, 1, 1, 3, 1}, {2, 2, 1, 2, 2, 1}, {2, 2, 2, 1, 2, 1}, {3, 1, 2, 1, 2, 1},  // 25
    {3, 2, 1, 1, 2, 1}, {2, 3, 1, 1, 2, 1}, {2, 3, 1, 1, 1, 2}, {2, 2, 2, 1, 1, 2}, {2, 1, 3, 1, 1, 2}, {2, 1, 2, 2, 1, 2}, {2, 1, 2, 2, 2, 1}, {2, 1, 2, 1, 3, 1},  // 33
    {2, 1, 2, 1, 2, 2}, {2, 1, 2, 1, 1, 3}, {2, 1, 1, 2, 1, 3}, {2, 1, 1, 1, 2, 3}, {2, 1, 1, 1, 3, 2}, {2, 1, 1, 1, 4, 1}, {2, 1, 1, 2, 3, 1}, {2, 1, 1, 2, 2, 2},  // 41
    {2, 1, 1, 3, 1, 2}, {2, 1, 1, 3, 2, 1}, {2, 1, 1, 4, 1, 1}, {2, 1, 2, 3, 1, 1},                                                                              // 49
}};
// ISO/IEC 24728 Table 2: the centre row address patterns 1-52, bar first.
const std::array<RowAddressPattern, 52> kMicroPdf417CentrePatterns = {{
    {1, 1, 2, 2, 3, 1}, {1, 2, 1, 2, 3, 1}, {1, 2, 2, 1, 3, 1}, {1, 3, 1, 1, 3, 1}, {1, 3, 1, 2, 2, 1}, {1, 3, 2, 1, 2, 1}, {1, 4, 1, 1, 2, 1}, {1, 4, 1, 2, 1, 1},  // 1
    {1, 4, 2, 1, 1, 1}, {1, 3, 3, 1, 1, 1}, {1, 3, 2, 2, 1, 1}, {1, 3, 1, 3, 1, 1}, {1, 2, 2, 3, 1, 1}, {1, 2, 3, 2, 1, 1}, {1, 2, 4, 1, 1, 1}, {1, 1, 5, 1, 1, 1},  // 9
    {1, 1, 4, 2, 1, 1}, {1, 1, 4, 1, 2, 1}, {1, 2, 3, 1, 2, 1}, {1, 2, 3, 1, 1, 2}, {1, 2, 2, 2, 1, 2}, {1, 2, 2, 2, 2, 1}, {1, 2, 1, 3, 2, 1}, {1, 2, 1, 4, 1, 1},  // 17
    {1, 1, 2, 4, 1, 1}, {1, 1, 3, 3, 1, 1}, {1, 1, 3, 2, 2, 1}, {1, 1, 3, 2, 1, 2}, {1, 1, 3, 1, 2, 2}, {1, 2, 2, 1, 2, 2}, {1, 3, 1, 1, 2, 2}, {1, 3, 1, 1, 1, 3},  // 25
    {1, 2, 2, 1, 1, 3}, {1, 1, 3, 1, 1, 3}, {1, 1, 2, 2, 1, 3}, {1, 1, 2, 2, 2, 2}, {1, 1, 2, 3, 1, 2}, {1, 1, 2, 3, 2, 1}, {1, 1, 1, 4, 2, 1}, {1, 1, 1, 3, 3, 1},  // 33
    {1, 1, 1, 3, 2, 2}, {1, 1, 1, 2, 3, 2}, {1, 1, 1, 2, 2, 3}, {1, 1, 1, 1, 3, 3}, {1, 1, 1, 1, 2, 4}, {1, 1, 1, 2, 1, 4}, {1, 1, 2, 1, 1, 4}, {1, 2, 1, 1, 1, 4},  // 41
    {1, 2, 1, 1, 2, 3}, {1, 2, 1, 1, 3, 2}, {1, 1, 2, 1, 3, 2}, {1, 1, 2, 1, 4, 1},                                                                              // 49
}};
// clang-format on
static_assert(kMicroPdf417SidePatterns.size() == 52 && kMicroPdf417CentrePatterns.size() == 52);

namespace composite_row_tables {

// Links one size (columns, rows) to its first left, centre and right row address pattern numbers,
// 1 to 52; centre is 0 where the size has no centre pattern.
struct StartEntry {
  std::int16_t columns, rows;
  CompositeRowStart start;
};

// ISO/IEC 24723 Table 10: row address pattern starts of the CC-A sizes (no centre with 2 columns).
constexpr StartEntry kCcaStarts[] = {
    {2, 5, {39, 0, 19}},  {2, 6, {1, 0, 33}},   {2, 7, {32, 0, 12}},  {2, 8, {8, 0, 40}},  {2, 9, {14, 0, 46}},
    {2, 10, {43, 0, 23}}, {2, 12, {20, 0, 52}}, {3, 4, {11, 43, 23}}, {3, 5, {1, 33, 13}}, {3, 6, {5, 37, 17}},
    {3, 7, {15, 47, 27}}, {3, 8, {21, 1, 33}},  {4, 3, {40, 20, 52}}, {4, 4, {43, 23, 3}}, {4, 5, {46, 26, 6}},
    {4, 6, {34, 14, 46}}, {4, 7, {29, 9, 41}},
};
// The column and row pairs here match those of kCca2, kCca3 and kCca4 in composite.cpp one for
// one, so each CC-A size that ChooseCompositeSize can return has a start; kCcbStarts matches the
// CC-B tables the same way.
static_assert(std::size(kCcaStarts) == 17);

// ISO/IEC 24728 Table 3: row address pattern starts of the MicroPDF417 sizes with 2 to 4 columns
// (CC-B; the 1-column sizes are never used).
constexpr StartEntry kCcbStarts[] = {
    {2, 8, {1, 0, 1}},     {2, 11, {1, 0, 9}},    {2, 14, {8, 0, 8}},    {2, 17, {36, 0, 36}},  {2, 20, {19, 0, 19}},
    {2, 23, {9, 0, 17}},   {2, 26, {27, 0, 35}},  {3, 6, {1, 1, 1}},     {3, 8, {7, 7, 7}},     {3, 10, {15, 15, 15}},
    {3, 12, {25, 25, 25}}, {3, 15, {37, 37, 37}}, {3, 20, {1, 17, 33}},  {3, 26, {1, 9, 17}},   {3, 32, {21, 29, 37}},
    {3, 38, {15, 31, 47}}, {3, 44, {1, 25, 49}},  {4, 4, {47, 19, 43}},  {4, 6, {1, 1, 1}},     {4, 8, {7, 7, 7}},
    {4, 10, {15, 15, 15}}, {4, 12, {25, 25, 25}}, {4, 15, {37, 37, 37}}, {4, 20, {1, 17, 33}},  {4, 26, {1, 9, 17}},
    {4, 32, {21, 29, 37}}, {4, 38, {15, 31, 47}}, {4, 44, {1, 25, 49}},
};
static_assert(std::size(kCcbStarts) == 28);

}  // namespace composite_row_tables

// Linear search of at most 28 entries. Any kind other than kCompositeCcA searches the CC-B table.
// A pair not listed gives {0, 0, 0}, and callers take left == 0 as no such size.
CompositeRowStart CompositeRowStartOf(std::int32_t kind, int columns, int rows) {
  using namespace composite_row_tables;
  const std::span<const StartEntry> table =
      kind == kCompositeCcA ? std::span<const StartEntry>(kCcaStarts) : std::span<const StartEntry>(kCcbStarts);
  for (const StartEntry& e : table)
    if (e.columns == columns && e.rows == rows) return e.start;
  return {0, 0, 0};
}

// CC-A with 3 columns has no left address pattern, hence 38 against 44. Every count is even, so a
// row's elements pair into bar and space. 0 for other column counts makes
// BuildCompositeRowElements refuse.
int CompositeRowElements(std::int32_t kind, int columns) {
  // side 6 + 8 per codeword + centre 6 + side 6 + stop 2
  switch (columns) {
    case 2:
      return 6 + 16 + 6 + 2;  // 30
    case 3:
      return kind == kCompositeCcA ? 8 + 6 + 16 + 6 + 2 : 6 + 8 + 6 + 16 + 6 + 2;  // 38, 44
    case 4:
      return 6 + 16 + 6 + 16 + 6 + 2;  // 52
    default:
      return 0;
  }
}

int BuildCompositeRowElements(std::int32_t kind, int columns, int rows, std::span<const std::uint32_t> codewords,
                              std::span<std::int32_t> elements) {
  const CompositeRowStart start = CompositeRowStartOf(kind, columns, rows);
  const int perRow = CompositeRowElements(kind, columns);
  // Refuses with 0, writing nothing, when there are fewer than columns × rows codewords or fewer
  // than perRow × rows element slots; on success exactly perRow × rows elements are written.
  if (start.left == 0 || perRow == 0 || codewords.size() < static_cast<std::size_t>(columns * rows) ||
      elements.size() < static_cast<std::size_t>(perRow * rows))
    return 0;
  std::size_t n = 0;
  std::size_t next = 0;  // the next codeword, row by row
  for (int k = 0; k < rows; ++k) {
    const std::size_t rowStart = n;
    const auto put = [&](std::int32_t w) { elements[n++] = w; };
    // Row k takes pattern number first + k, wrapping after 52. With first 49, row 5 gives (49 + 5
    // - 1) % 52 = 1, the index of pattern 2.
    const auto address = [&](const std::array<RowAddressPattern, 52>& patterns, int first) {
      for (std::int8_t w : patterns[static_cast<std::size_t>((first + k - 1) % 52)]) put(w);
    };
    const auto codeword = [&](std::size_t cluster) {
      // The value is reduced modulo kPdf417CodewordValues before the lookup, so any codeword
      // selects an entry of the cluster's table.
      const std::uint32_t pattern = Pdf417CodewordPatterns[cluster][codewords[next++] % kPdf417CodewordValues];
      for (std::size_t i = 0; i < kPdf417PatternWidths; ++i) put(Pdf417PatternWidth(pattern, i));
    };
    // One cluster serves all codewords of a row, taken from its left pattern number and cycling
    // through three values. With left 39, row 0 gives (39 - 1) % 52 % 3 = 2 and row 1 gives 39 % 3
    // = 0.
    const auto cluster = static_cast<std::size_t>((start.left + k - 1) % 52 % 3);
    // CC-A with 3 columns begins its row with the first codeword instead of a left pattern,
    // matching the 38 of CompositeRowElements.
    if (!(kind == kCompositeCcA && columns == 3)) address(kMicroPdf417SidePatterns, start.left);
    switch (columns) {
      case 2:
        codeword(cluster);
        codeword(cluster);
        break;
      case 3:
        codeword(cluster);
        address(kMicroPdf417CentrePatterns, start.centre);
        codeword(cluster);
        codeword(cluster);
        break;
      default:
        codeword(cluster);
        codeword(cluster);
        address(kMicroPdf417CentrePatterns, start.centre);
        codeword(cluster);
        codeword(cluster);
        break;
    }
    address(kMicroPdf417SidePatterns, start.right);
    put(1);  // stop bar
    put(1);  // and one light module
    // The first width of every row after the first is stored negated, while row 0 keeps its sign.
    // Only the sign changes, so its absolute value is still the width.
    if (k > 0) elements[rowStart] = -elements[rowStart];
  }
  return static_cast<int>(n);
}

// count stays 0 without a work record, and also when the state's size has no start or a buffer is
// too short.
void BuildCompositeRows(std::span<const std::uint32_t> codewords, std::span<std::int32_t> elements, std::int16_t& count) {
  count = 0;
  if (!gQaviGlobals) return;
  const CompositeState& s = gQaviGlobals->composite;
  count = static_cast<std::int16_t>(BuildCompositeRowElements(s.kind, s.columns, s.rows, codewords, elements));
}

// The codewords fill the symbol exactly: data first, then total - data error-correction codewords.
// For example, CC-A with 2 columns and 5 rows turns 59 bits into 59 / 10 + 1 = 6 data codewords
// and 4 error-correction codewords. CC-B with 2 columns and 8 rows has dataCodewords 8 and 8
// error-correction codewords.
int ComputeCompositeCodewords(const CompositeState& state, const Base928PowerTable& powers,
                              std::span<std::uint32_t> codewords) {
  const int total = state.columns * state.rows;
  if (state.rows <= 0 || total > static_cast<int>(codewords.size())) return 0;
  const std::string_view bits(state.bits, strnlen(state.bits, sizeof state.bits));
  int data = 0;
  if (state.kind == kCompositeCcA) {
    // Only the first bitCapacity bits are compacted, and a shorter string is refused.
    if (state.bitCapacity <= 0 || bits.size() < static_cast<std::size_t>(state.bitCapacity)) return 0;
    data = EncodeCompositeBase928(codewords.first(static_cast<std::size_t>(total)),
                                  bits.substr(0, static_cast<std::size_t>(state.bitCapacity)), powers);
  } else {
    data = EncodeCompositeBytes(codewords.first(static_cast<std::size_t>(total)), bits, state.dataCodewords);
  }
  // Returns 0 when compaction failed, when it left no room for error correction, or when total -
  // data is a count without generator coefficients.
  if (data <= 0 || data >= total || !ComputeCompositeEcc(codewords, data, total - data)) return 0;
  return total;
}

// Half the elements are bars, since perRow is even and each row alternates bar and space. CC-A
// with 4 columns and 3 rows gives 3 × 52 / 2 = 78. The result is 0 while no size is chosen.
std::int32_t CountCompositeBars() {
  if (!gQaviGlobals) return 0;
  const CompositeState& s = gQaviGlobals->composite;
  return s.rows > 0 ? s.rows * CompositeRowElements(s.kind, s.columns) / 2 : 0;
}

// Returns 0 on success. Returns kBadParameterErr without a work record, without codewords or
// elements, or when bars lacks room; returns kOutOfMemoryErr when the heap list cannot be
// allocated.
AIErr DrawCompositeComponent(AIRealPoint& position, DataBarBars& bars, double moduleWidth, double rowHeight) {
  if (!gQaviGlobals) return kBadParameterErr;
  const CompositeState& state = gQaviGlobals->composite;
  // 176 codewords, enough for the largest total: 4 columns × 44 rows.
  std::array<std::uint32_t, 4 * kCcbMostRows> codewords{};
  const int total = ComputeCompositeCodewords(state, Base928Powers(), codewords);
  if (total == 0) return kBadParameterErr;
  const int perRow = CompositeRowElements(state.kind, state.columns);
  const std::size_t count = static_cast<std::size_t>(perRow) * static_cast<std::size_t>(state.rows);
  // the element list in place for every CC-A (at most 52 elements a row, 12 rows), on the heap for a
  // larger CC-B
  std::array<std::int32_t, 52 * kCcaMostRows> inPlace;
  std::unique_ptr<std::int32_t[]> onHeap;
  std::int32_t* elements = inPlace.data();
  // The largest CC-A list is 7 × 52 = 364 elements, within 624. CC-B with 4 columns and 44 rows
  // needs 2288 elements, allocated without throwing; onHeap frees them on every return.
  if (count > inPlace.size()) {
    onHeap.reset(new (std::nothrow) std::int32_t[count]);
    if (!onHeap) return kOutOfMemoryErr;
    elements = onHeap.get();
  }
  const int n = BuildCompositeRowElements(state.kind, state.columns, state.rows,
                                          std::span<const std::uint32_t>(codewords.data(), static_cast<std::size_t>(total)),
                                          std::span<std::int32_t>(elements, count));
  // every row's even-numbered elements are its bars
  if (n == 0 || !bars.HasRoom(static_cast<std::int32_t>(count / 2))) return kBadParameterErr;

  // row after row (each perRow elements, a bar first), every second element a bar
  double x = position.h;
  double y = position.v;
  const auto perRowCount = static_cast<std::size_t>(perRow);
  const std::span<const std::int32_t> all(elements, static_cast<std::size_t>(n));
  // For each row after the first, x returns to position.h and y drops by one rowHeight, so rows
  // stack downward with no gap. Each row spans from y to y - rowHeight.
  for (std::size_t first = 0; first < all.size(); first += perRowCount) {
    if (first > 0) {
      x = position.h;
      y -= rowHeight;
    }
    bars.AddRow(all.subspan(first, std::min(perRowCount, all.size() - first)), true, moduleWidth, x, y, y - rowHeight,
                true);
  }
  position = {x, y};
  return 0;
}
