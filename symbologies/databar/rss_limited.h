// GS1 DataBar Limited (ISO/IEC 24724), alone or under a CC-A or CC-B composite component: the data
// check (a GTIN whose indicator digit is 0 or 1), the 47-element list of the linear symbol, the size
// and the drawing with the shared rules of databar_drawing.h.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "symbologies/databar/databar_drawing.h"
#include "plugin/globals.h"

// Versions: 0 Limited, 2 with CC-A, 4 with CC-B; 1 and 3 are list separators. The composite of a
// version: 0 none, 1 CC-A, 2 CC-B, -1 for no symbol.
int RssLimitedCompositeOf(std::int16_t version);

// ISO/IEC 24724 Table 6: the seven character groups of GS1 DataBar Limited, values 0-2 013 570.
struct LimitedCharacterGroup {
  std::int32_t start;
  std::int16_t oddModules, evenModules;
  std::int16_t widestOdd, widestEven;
  std::int32_t oddTotal, evenTotal;
};
inline constexpr std::array<LimitedCharacterGroup, 7> kLimitedGroups = {{
    //  start     odd even wOdd wEven tOdd  tEven
    {0, 17, 9, 6, 3, 6538, 28},
    {183064, 13, 13, 5, 4, 875, 728},
    {820064, 9, 17, 3, 6, 28, 6454},
    {1000776, 15, 11, 5, 4, 2415, 203},
    {1491021, 11, 15, 4, 5, 203, 2408},
    {1979845, 19, 7, 8, 1, 17094, 1},
    {1996939, 7, 19, 1, 8, 1, 16632},
}};
inline constexpr std::int32_t kLimitedCharacterValues = 2013571;
constexpr bool LimitedGroupsCover() {
  for (std::size_t g = 0; g < kLimitedGroups.size(); ++g) {
    const auto& e = kLimitedGroups[g];
    const std::int32_t next = g + 1 < kLimitedGroups.size() ? kLimitedGroups[g + 1].start : kLimitedCharacterValues;
    if (e.start + e.oddTotal * e.evenTotal != next || e.oddModules + e.evenModules != 26) return false;
  }
  return true;
}
static_assert(kLimitedGroups.size() == 7 && LimitedGroupsCover());

// ISO/IEC 24724 Table 7: the 89 check characters by checksum, each as the value 21 x odd + even of its
// two six-element halves (8 modules each, widest 3).
inline constexpr std::array<std::int16_t, 89> kLimitedCheckCharacters = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,
    18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,
    36,  37,  38,  39,  40,  41,  42,  43,  45,  52,  57,  63,  64,  65,  66,  73,  74,  75,
    76,  77,  78,  79,  82,  126, 127, 128, 129, 130, 132, 141, 142, 143, 144, 145, 146, 210,
    211, 212, 213, 214, 215, 216, 217, 220, 316, 317, 318, 319, 320, 322, 323, 326, 337};
static_assert(kLimitedCheckCharacters.size() == 89 && kLimitedCheckCharacters[88] < 21 * 21);

inline constexpr int kLimitedElements = 47;
inline constexpr int kLimitedModules = 79;           // the last 5 a light space
inline constexpr int kLimitedSeparatorModules = 74;  // under the first 46 elements
inline constexpr std::int64_t kLimitedLinkageValue = 2015133531096;

// The group (0-6) of a character value; -1 above 2 013 570.
int FindLimitedGroup(std::int32_t value);

// The data check at the edge: as EncodeRss14, refusing a GTIN whose indicator digit is not 0 or 1.
int EncodeRssLimited(PascalText& data, char* checkDigit);

// The 47 elements of the 13 digits (the GTIN without AI and check digit); linkage for the composite
// versions. Returns 47, or 0 for digits that are not 13 digits.
int ComputeLimitedElements(std::string_view digits, bool linkage, std::span<std::int32_t> elements);
// The same from the work record's 13 encoded digits; nothing unless it holds 13 digits.
void ComputeLimitedWidths(std::span<std::int32_t> widths, std::int16_t& count, bool linkage);

// Symbol width in mm, unscaled: 79 modules (versions 0, 2) or 89 (version 4) of moduleWidth mm, plus
// the margins unless sizeBasis is 1; other versions give the margins alone.
double MeasureRssLimitedSize(std::int16_t version, double moduleWidth, double leftMargin, double rightMargin,
                             std::int16_t sizeBasis);

// Draws the symbol of the 13 digits for p.version into d (a composite version draws the component the
// last composite data check prepared). 0; kBadParameterErr for digits or a version that cannot be
// drawn or a drawing without room; the composite component's error unchanged.
AIErr BuildRssLimitedGeometry(const DataBarGeometryParams& p, std::string_view digits, const DataBarDrawInputs& in,
                              BarcodeDrawing& d, AIRealMatrix& placement);
