/*
 * Turns a DataBar Expanded bit string into drawn geometry. ComputeExpandedElements turns each
 * 12-bit data character into eight widths, derives the mod-211 check character and lays out
 * guards, finders and characters in one element list, with row breaks for stacked versions. The
 * rows split from that list feed AppendExpandedSeparatorRuns, which places each separator's wide
 * spans from the row's finders. BuildRssExpandedGeometry draws the optional composite component,
 * the rows and their separators through one DataBarBars, then the background outline, the texts
 * and the placement. Two version lookups decide stacking and composite kind for every entry point.
 */
#include "symbologies/databar/rss_expanded_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "symbologies/databar/composite/composite_rows.h"
#include "symbologies/databar/databar_module_rows.h"
#include "symbologies/databar/rss_element_widths.h"

// Versions 1, 4 and 7 are the stacked forms of 0, 3 and 6, which share their composite kind in
// RssExpandedCompositeOf.
bool RssExpandedStackedOf(std::int16_t version) { return version == 1 || version == 4 || version == 7; }

// A version outside these six gives -1, which every caller here treats as a refusal.
int RssExpandedCompositeOf(std::int16_t version) {
  switch (version) {
    case 0:
    case 1:
      return 0;
    case 3:
    case 4:
      return 1;
    case 6:
    case 7:
      return 2;
    default:
      return -1;
  }
}

// Counts are clamped to 3..21; 3 takes entry 0 and any other count f / 2 - 1, so counts needing
// the same number of pairs share an entry: 4 and 5 data characters (3 pairs) both take entry 1.
const ExpandedFinderSequence& ExpandedFinderSequenceOf(int dataCharacters) {
  const int f = std::clamp(dataCharacters, 3, 21);
  return kExpandedFinderSequences[static_cast<std::size_t>(f == 3 ? 0 : f / 2 - 1)];
}

namespace rss_expanded_geometry {

// 3^k mod 211 for the checksum weights (k up to 16 x 12 - 16 + 7).
constexpr std::array<int, 184> kExpandedWeights = PowersOfThreeModulo<184>(211);

using ExpandedCharacter = std::array<std::int32_t, 8>;  // odd and even widths interleaved, odd first

ExpandedCharacter ExpandedCharacterWidths(int value) {
  // The scan assumes groups in ascending start and stops at the last group starting at or below
  // value.
  std::size_t g = 0;
  while (g + 1 < kExpandedGroups.size() && value >= kExpandedGroups[g + 1].start) ++g;
  const RssCharacterGroup& group = kExpandedGroups[g];
  const int v = value - group.start;
  std::array<std::int32_t, 4> odd{}, even{};
  // The offset's quotient by the even total gives the odd widths and its remainder the even
  // widths; only the odd half must hold a one-module element.
  ComputeRssElementWidths(odd, v / group.evenTotal, group.oddModules, 4, group.widestOdd, 0);
  ComputeRssElementWidths(even, v % group.evenTotal, group.evenModules, 4, group.widestEven, 1);
  ExpandedCharacter c{};
  for (std::size_t i = 0; i < 4; ++i) {
    c[2 * i] = odd[i];
    c[2 * i + 1] = even[i];
  }
  return c;
}

// The rows of an element list: at most one per pair of symbol characters.
using ExpandedRows = std::array<DataBarRow, kExpandedMostFinders>;
inline constexpr int kExpandedMostRowModules = ExpandedRowModules(22);

// The runs of the separator over one linear row in its reading order. firstPair: the pair's index in
// the symbol, whose parity gives its finder's direction: a natural finder (odd code) has its wide
// part in its first 13 modules, a reversed one (even code) in its last 13. The first `leading` and
// the last four modules are light.
bool AppendExpandedSeparatorRuns(const DataBarRow& row, int firstPair, int leading, bool furtherRow,
                                 std::span<std::int32_t> runs, int& count) {
  std::array<DataBarFinderSpan, kExpandedMostFinders> wide{};
  std::size_t spans = 0;
  // Finders lie every 49 modules from module 19, and one reaching into the row's last two modules
  // is not in this row. At module 19 an even pair index gives the wide span 19..31, an odd one
  // 21..33.
  for (int k = 0; spans < wide.size(); ++k) {
    const int finder = 19 + 49 * k;
    if (finder + 15 > row.modules - 2) break;
    const int first = finder + ((firstPair + k) % 2 == 0 ? 0 : 2);
    wide[spans++] = {first, first + 12};
  }
  return AppendDataBarSeparatorRuns(row, std::span<const DataBarFinderSpan>(wide.data(), spans), leading, 4,
                                    furtherRow, runs, count);
}

}  // namespace rss_expanded_geometry

// Returns the list length, or 0 with nothing written when the bits are not whole characters of 0
// and 1, hold fewer than 3 or more than 21 data characters, elements is shorter than
// kExpandedMostElements or a stacked segment count is odd or out of range.
int ComputeExpandedElements(std::string_view bits, bool stacked, int segmentsPerRow, std::span<std::int32_t> elements) {
  using namespace rss_expanded_geometry;
  if (bits.size() % 12 != 0 || bits.find_first_not_of("01") != std::string_view::npos) return 0;
  const int f = static_cast<int>(bits.size() / 12);
  if (f < 3 || f > 21 || elements.size() < static_cast<std::size_t>(kExpandedMostElements)) return 0;
  if (stacked && (segmentsPerRow < 2 || segmentsPerRow > 20 || segmentsPerRow % 2 != 0)) return 0;
  const ExpandedFinderSequence& sequence = ExpandedFinderSequenceOf(f);

  // the data characters and the checksum: a character right of the finder with code c weighs
  // 3^(16c - 16 + j), one left of it 3^(16c - 24 + j), mod 211
  std::array<ExpandedCharacter, 21> data{};
  int checksum = 0;
  for (int m = 0; m < f; ++m) {
    int value = 0;
    for (int b = 0; b < 12; ++b) value = 2 * value + (bits[static_cast<std::size_t>(12 * m + b)] - '0');
    data[static_cast<std::size_t>(m)] = ExpandedCharacterWidths(value);
    // An even m stands right of finder sequence[(m + 1) / 2] and weighs from 16c - 16, an odd m
    // stands left of it and weighs from 16c - 24; m = 1 and m = 2 flank the same finder
    // sequence[1].
    const int code = sequence[static_cast<std::size_t>((m + 1) / 2)];
    const int base = m % 2 == 0 ? 16 * code - 16 : 16 * code - 24;
    for (std::size_t j = 0; j < 8; ++j)
      checksum += data[static_cast<std::size_t>(m)][j] * kExpandedWeights[static_cast<std::size_t>(base) + j];
  }
  // The check value holds the data count as well: with 4 data characters and a checksum of 500 it
  // is 211 + 500 % 211 = 289.
  const ExpandedCharacter check = ExpandedCharacterWidths(211 * (f - 3) + checksum % 211);

  int n = 0;
  const auto put = [&](std::int32_t w) { elements[static_cast<std::size_t>(n++)] = w; };
  const auto putFinder = [&](int code) {
    const auto& pattern = kExpandedFinderPatterns[static_cast<std::size_t>((code - 1) / 2)];
    for (std::size_t e = 0; e < 5; ++e) put(code % 2 == 1 ? pattern[e] : pattern[4 - e]);
  };
  put(1);
  put(1);
  for (std::int32_t w : check) put(w);
  for (int m = 0; m < f; ++m) {
    const ExpandedCharacter& c = data[static_cast<std::size_t>(m)];
    // Even positions follow their finder and are written last width first; odd positions precede
    // the next finder in their own order.
    if (m % 2 == 0) {
      putFinder(sequence[static_cast<std::size_t>(m / 2)]);
      for (std::size_t j = 0; j < 8; ++j) put(c[7 - j]);
    } else {
      for (std::int32_t w : c) put(w);
    }
    const int s = m + 1;
    // s + 1 counts symbol characters, check included, so with segmentsPerRow 4 the first break
    // follows the third data character, and none follows the last. The row ends with two
    // one-module elements, -1 marks the break and one module opens the next row.
    if (stacked && (s + 1) % segmentsPerRow == 0 && s != f) {
      put(1);
      put(1);
      put(-1);
      put(1);
    }
  }
  // An even data count gives an odd symbol count, so a last finder closes the final pair: 4 data
  // characters give 5 symbol characters and 3 finders.
  if (f % 2 == 0) putFinder(sequence[static_cast<std::size_t>(f / 2)]);
  put(1);
  put(1);
  return n;
}

void ComputeExpandedWidths(std::span<std::int32_t> widths, std::int16_t& count, bool stacked,
                           std::int16_t segmentsPerRow) {
  // widths and count stay untouched when there is no work record, data or bit buffer, or the bits
  // are refused.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0 || !gQaviGlobals->bitStr_RSSExp) return;
  const std::string_view bits(gQaviGlobals->bitStr_RSSExp, strnlen(gQaviGlobals->bitStr_RSSExp, kBitStrRssExpBytes));
  const int n = ComputeExpandedElements(bits, stacked, segmentsPerRow, widths);
  if (n > 0) count = static_cast<std::int16_t>(n);
}

int BuildExpandedStackedRows(std::span<std::int32_t> runs, std::span<const std::int32_t> elements, int segmentsPerRow,
                             bool specialLastRow) {
  using namespace rss_expanded_geometry;
  ExpandedRows rows{};
  const int R = SplitDataBarRows(elements, rows);
  // More rows than ExpandedRows holds means the list cannot be a symbol, so nothing is built.
  if (R > static_cast<int>(rows.size())) return 0;
  int count = 0;
  for (int j = 0; j < R; ++j) {
    // Row j's first pair index is j times the pairs per row, which sets its finders' directions.
    // Only a special shorter last row leads with three light modules. Any failure returns 0 rather
    // than a partial count.
    const int leading = specialLastRow && j + 1 == R ? 3 : 4;
    if (!AppendExpandedSeparatorRuns(rows[static_cast<std::size_t>(j)], j * (segmentsPerRow / 2), leading, j > 0, runs,
                                     count))
      return 0;
  }
  return count;
}

int BuildExpandedCompositeSeparator(std::span<std::int32_t> runs, std::span<const std::int32_t> elements) {
  using namespace rss_expanded_geometry;
  ExpandedRows rows{};
  SplitDataBarRows(elements, rows);
  int count = 0;
  // Only the first row lies under the component.
  return AppendExpandedSeparatorRuns(rows.front(), 0, 4, false, runs, count) ? count : 0;
}

double MeasureRssExpandedSize(std::int16_t version, int symbolCharacters, int segmentsPerRow, double moduleWidth,
                              double leftMargin, double rightMargin, std::int16_t sizeBasis) {
  // sizeBasis 1 measures the symbol alone, without margins.
  const double margins = sizeBasis == 1 ? 0.0 : leftMargin + rightMargin;
  if (RssExpandedCompositeOf(version) < 0 || symbolCharacters <= 0) return margins;
  int c = symbolCharacters;
  // A stacked symbol is as wide as its widest row, which holds at most segmentsPerRow symbol
  // characters.
  if (RssExpandedStackedOf(version) && segmentsPerRow > 0) c = std::min(c, segmentsPerRow);
  return ExpandedRowModules(c) * moduleWidth + margins;
}

AIErr BuildRssExpandedGeometry(const DataBarGeometryParams& p, std::string_view bits, const DataBarDrawInputs& in,
                               BarcodeDrawing& d, AIRealMatrix& placement) {
  using namespace rss_expanded_geometry;
  const int compositeKind = RssExpandedCompositeOf(p.version);
  if (compositeKind < 0 || !d.paths || d.pathCapacity() < 1) return kBadParameterErr;
  const bool composite = compositeKind > 0;
  const bool stacked = RssExpandedStackedOf(p.version);
  const int b = p.segmentsPerRow;

  // 1-2. the element list, its rows and their separators
  std::array<std::int32_t, kExpandedMostElements> elements{};
  const int n = ComputeExpandedElements(bits, stacked, b, elements);
  if (n == 0) return kBadParameterErr;
  const std::span<const std::int32_t> list(elements.data(), static_cast<std::size_t>(n));
  ExpandedRows rows{};
  const int R = SplitDataBarRows(list, rows);
  if (R > static_cast<int>(rows.size())) return kBadParameterErr;
  const auto row = [&](int r) -> const DataBarRow& { return rows[static_cast<std::size_t>(r)]; };
  const int symbols = static_cast<int>(bits.size() / 12) + 1;
  const double X = MmToPoints(p.moduleWidth);
  const double W = ExpandedRowModules(stacked ? std::min(symbols, b) : symbols) * X;
  const double L = MmToPoints(p.leftMargin);
  const double T = MmToPoints(p.topMargin);
  const double bottomMargin = MmToPoints(p.bottomMargin);
  const double h = MmToPoints(p.barHeight);
  const double s = MmToPoints(p.separatorHeight);
  // Each gap between rows holds three separator rows, so 3 rows give 3h + 6s before any component.
  double t = R * h + (R - 1) * 3 * s;

  // row directions: with an even number of pairs per row every second row reads right to left,
  // except a shorter last row, drawn left to right one module further right
  const bool evenPairs = stacked && (b / 2) % 2 == 0;
  const int fullModules = ExpandedRowModules(b);
  // The exception applies only where the last row would otherwise be reversed (an even row count)
  // and is shorter than a full row.
  const bool special = evenPairs && R % 2 == 0 && row(R - 1).modules < fullModules;
  const auto reversed = [&](int r) { return evenPairs && r % 2 == 1 && !(special && r == R - 1); };
  const auto rowStart = [&](int r) {
    // Reversed rows end flush with the widest row at L + W.
    if (reversed(r)) return L + W - static_cast<double>(row(r).modules) * X;
    return L + (special && r == R - 1 ? X : 0);
  };
  // the separator over or under row r, drawn in the row's direction from its start
  DataBarBars bars(d, p, in.ctx, placement);
  std::array<std::int32_t, kExpandedMostRowModules + 1> separator{};
  const auto drawSeparator = [&](int r, int leading, double top) {
    int n = 0;
    return AppendExpandedSeparatorRuns(row(r), r * (b / 2), leading, false, separator, n) &&
           DrawDataBarRuns(bars, std::span<const std::int32_t>(separator.data(), static_cast<std::size_t>(n)),
                           reversed(r), rowStart(r), X, top, s);
  };

  // 3. the component and its separator
  double y = -T;
  double componentEnd = 0, componentHeight = 0;
  if (composite) {
    // DrawCompositeComponent advances at.h to the component's right end.
    AIRealPoint at{L + 2 * X, -T};
    const double rowHeight2D = MmToPoints(p.rowHeight2D);
    if (const AIErr err = DrawCompositeComponent(at, bars, X, rowHeight2D)) return err;
    componentEnd = at.h;
    componentHeight = (gQaviGlobals ? gQaviGlobals->composite.rows : 0) * rowHeight2D;
    // the first row reads left to right from L
    if (!drawSeparator(0, 4, -T - componentHeight)) return kBadParameterErr;
    y = -T - componentHeight - s;
    t += componentHeight + s;
  }

  // 4-5. the rows, with three separator rows between two rows
  for (int r = 0; r < R; ++r) {
    if (r > 0) {
      // Between rows, the separator under row r - 1, a full-width middle separator drawn left to
      // right from L, then the separator over row r, each s high.
      if (!drawSeparator(r - 1, 4, y)) return kBadParameterErr;
      y -= s;
      int n = 0;
      if (!AppendDataBarMiddleSeparatorRuns(fullModules, false, separator, n) ||
          !DrawDataBarRuns(bars, std::span<const std::int32_t>(separator.data(), static_cast<std::size_t>(n)), false,
                           L, X, y, s))
        return kBadParameterErr;
      y -= s;
      if (!drawSeparator(r, special && r == R - 1 ? 3 : 4, y)) return kBadParameterErr;
      y -= s;
    }
    if (!DrawDataBarRow(bars, row(r), reversed(r), rowStart(r), X, y, h)) return kBadParameterErr;
    y -= h;
  }
  const double E = rowStart(R - 1) + static_cast<double>(row(R - 1).modules) * X;
  d.pathCount = bars.Next();
  d.lastStyledPath = 1;

  // 6. background
  const double H = t + T + bottomMargin;
  const double boxWidth = L + W + MmToPoints(p.rightMargin);
  const bool noMargins = DataBarWithoutMargins(p);
  std::vector<AIRealPoint> corners;
  // The notch lies h + s above the bottom edge, the last row and its separator row, or at 0 when
  // the box is shorter than that.
  const double notchY = -std::max(H - h - s, 0.0);
  // The composite outline follows the component's top from X, steps out to W below the component
  // only when the linear part is more than a module wider, notches around a last row ending
  // between 49 modules and W - X, and turns in to X at the separator under the component.
  if (composite && noMargins) {
    corners.push_back({X, 0});
    corners.push_back({componentEnd, 0});
    if (W > componentEnd + X) {
      corners.push_back({componentEnd, -componentHeight});
      corners.push_back({W, -componentHeight});
    }
    if (E > 49 * X && E < W - X) {
      corners.push_back({W, notchY});
      corners.push_back({E, notchY});
      corners.push_back({E, -H});
    } else {
      corners.push_back({W, -H});
    }
    const double Q = componentHeight + s;
    corners.push_back({0, -H});
    corners.push_back({0, -Q});
    corners.push_back({X, -Q});
  } else if (!composite && stacked && noMargins && E > 49 * X && std::lround(E) < std::lround(W)) {
    corners = {{0, 0}, {W, 0}, {W, notchY}, {E, notchY}, {E, -H}, {0, -H}};
  } else {
    corners = {{0, 0}, {boxWidth, 0}, {boxWidth, -H}, {0, -H}};
  }
  SetDataBarBackground(d, p, corners, composite);

  // 7. texts over the symbol width, then the final transformation
  const DataBarBox box{.left = L, .linearEnd = L + W, .width = boxWidth, .height = H, .top = T, .barHeight = t,
                       .bottom = bottomMargin};
  FinishDataBarSymbol(d, p, in, box, composite, bars, placement);
  return 0;
}
