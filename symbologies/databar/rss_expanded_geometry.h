// GS1 DataBar Expanded and Expanded Stacked geometry (ISO/IEC 24724): the element widths of the data
// characters, finders and check character from the bit string, the module rows of the stacked
// versions with their separator rows, the separator under a composite component, the size, and the
// drawing with the shared rules of databar_drawing.h.
//
// Element lists: signed module counts, elements alternating light and dark, the first light (an
// element is dark when its index in the list is odd); a negative width starts a new row. Separator run lists: run lengths of
// module rows, every row starting light; the first run of every further row is negated (the form the
// DataBar-14 separators and DataBarBars::AddRuns use).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/databar/databar_drawing.h"
#include "symbologies/databar/rss14.h"

// ---- versions (the panel's version list)

// 0 Expanded, 1 Expanded Stacked, 3 and 4 the same with CC-A, 6 and 7 with CC-B; 2 and 5 are list
// separators. Whether a version is stacked, and its composite (0 none, 1 CC-A, 2 CC-B; -1 for none).
bool RssExpandedStackedOf(std::int16_t version);
int RssExpandedCompositeOf(std::int16_t version);

// ---- tables (ISO/IEC 24724)

// Table 14: the five character groups of GS1 DataBar Expanded, values 0-4191.
inline constexpr std::array<RssCharacterGroup, 5> kExpandedGroups = {{
    //  start odd even wOdd wEven tOdd tEven
    {0, 12, 5, 7, 2, 87, 4},       // 1: 0-347
    {348, 10, 7, 5, 4, 52, 20},    // 2: 348-1387
    {1388, 8, 9, 4, 5, 30, 52},    // 3: 1388-2947
    {2948, 6, 11, 3, 6, 10, 104},  // 4: 2948-3987
    {3988, 4, 13, 1, 8, 1, 204},   // 5: 3988-4191
}};
static_assert(kExpandedGroups.size() == 5 && RssGroupValues(kExpandedGroups) == 4192 &&
              kExpandedGroups[4].start + 204 == 4192);

// Table 15: the six finder patterns A-F in their natural order, 15 modules each. Code 2i + 1 is
// pattern i natural, code 2i + 2 the same reversed.
inline constexpr std::array<std::array<std::int8_t, 5>, 6> kExpandedFinderPatterns = {{
    {1, 8, 4, 1, 1},  // A
    {3, 6, 4, 1, 1},  // B
    {3, 4, 6, 1, 1},  // C
    {3, 2, 8, 1, 1},  // D
    {2, 6, 5, 1, 1},  // E
    {2, 2, 9, 1, 1},  // F
}};
static_assert(kExpandedFinderPatterns.size() == 6);

// Table 16: the finder sequences by the number of data characters (3-21), codes 1-12, 0 ends.
inline constexpr int kExpandedMostFinders = 11;
using ExpandedFinderSequence = std::array<std::int8_t, kExpandedMostFinders>;
inline constexpr std::array<ExpandedFinderSequence, 10> kExpandedFinderSequences = {{
    {1, 2},                                 // 3
    {1, 4, 3},                              // 4-5
    {1, 6, 3, 8},                           // 6-7
    {1, 10, 3, 8, 5},                       // 8-9
    {1, 10, 3, 8, 7, 12},                   // 10-11
    {1, 10, 3, 8, 9, 12, 11},               // 12-13
    {1, 2, 3, 4, 5, 6, 7, 8},               // 14-15
    {1, 2, 3, 4, 5, 6, 7, 10, 9},           // 16-17
    {1, 2, 3, 4, 5, 6, 7, 10, 11, 12},      // 18-19
    {1, 2, 3, 4, 5, 8, 7, 10, 9, 12, 11},   // 20-21
}};
static_assert(kExpandedFinderSequences.size() == 10);
// The sequence of f data characters (3-21).
const ExpandedFinderSequence& ExpandedFinderSequenceOf(int dataCharacters);
// Every sequence holds ceil((f + 1) / 2) finders, natural (odd) at even positions and reversed (even)
// at odd positions: a finder's direction follows its pair's index in the symbol.
constexpr bool ExpandedSequencesAlternate() {
  for (std::size_t s = 0; s < kExpandedFinderSequences.size(); ++s) {
    const int f = 3 + 2 * static_cast<int>(s) + (s > 0 ? -1 : 0);  // the first f of the entry
    const int finders = (f + 2) / 2;
    for (int i = 0; i < kExpandedMostFinders; ++i) {
      const int code = kExpandedFinderSequences[s][static_cast<std::size_t>(i)];
      if ((i < finders) != (code != 0)) return false;
      if (code != 0 && (code % 2 == 1) != (i % 2 == 0)) return false;
    }
  }
  return true;
}
static_assert(ExpandedSequencesAlternate());

// ---- widths

inline constexpr int kExpandedMostElements = 2 + 8 + 21 * 8 + 11 * 5 + 2 + 10 * 4;

// The element list of a bit string of whole 12-bit data characters (3 to 21 of them); stacked breaks
// the rows after every segmentsPerRow symbol characters. Returns the element count, 0 for a bit
// string that cannot be drawn.
int ComputeExpandedElements(std::string_view bits, bool stacked, int segmentsPerRow, std::span<std::int32_t> elements);
// The same from the work record's Expanded bit string; nothing when its encoded data is empty.
void ComputeExpandedWidths(std::span<std::int32_t> widths, std::int16_t& count, bool stacked,
                           std::int16_t segmentsPerRow);

// ---- separators

// The separator row of each linear row (in the row's own reading order), as run lists; the first
// run of every row after the first negated. specialLastRow: the last row keeps three leading light
// modules. Returns the run count; 0 when runs has no room.
int BuildExpandedStackedRows(std::span<std::int32_t> runs, std::span<const std::int32_t> elements,
                             int segmentsPerRow, bool specialLastRow);
// The separator under a composite component, over the first linear row. Returns the run count.
int BuildExpandedCompositeSeparator(std::span<std::int32_t> runs, std::span<const std::int32_t> elements);

// ---- size

// The modules of a symbol of c symbol characters in one row: 17c + 15 ceil(c / 2) + 4.
constexpr int ExpandedRowModules(int c) { return 17 * c + 15 * ((c + 1) / 2) + 4; }
// Symbol width in mm, unscaled: the modules of the symbol characters (for the stacked versions at most
// segmentsPerRow of them) times moduleWidth, plus the margins unless sizeBasis is 1.
double MeasureRssExpandedSize(std::int16_t version, int symbolCharacters, int segmentsPerRow, double moduleWidth,
                              double leftMargin, double rightMargin, std::int16_t sizeBasis);

// Draws the symbol of bits (the Expanded bit string) for p.version into d. A composite version draws
// the component the last composite data check prepared. Returns 0; kBadParameterErr for bits or a
// version that cannot be drawn or a drawing without room; the composite component's error unchanged.
AIErr BuildRssExpandedGeometry(const DataBarGeometryParams& p, std::string_view bits, const DataBarDrawInputs& in,
                               BarcodeDrawing& d, AIRealMatrix& placement);
