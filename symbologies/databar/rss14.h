// GS1 DataBar-14 (ISO/IEC 24724): Omnidirectional, Truncated, Stacked and Stacked Omnidirectional,
// each alone or under a CC-A or CC-B composite component. The data check completes the GTIN; the
// width routines give the element list of the linear symbol and the run lists of its separator rows;
// the size is the symbol width for the panel. Pure except for the edge routines named as such.
//
// Element lists: signed module counts, elements alternating light and dark, the first light; a
// negative width starts a new row, whose first element is dark. Separator run lists: run lengths of
// module rows, every row starting light; the first run of every further row is negated.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plugin/globals.h"
#include "symbologies/gs1/gs1_check.h"
#include "symbologies/gs1/gs1_reading.h"

// ---- versions (the panel's version list)

// Versions: 0 Omnidirectional, 1 Truncated, 2 Stacked, 3 Stacked Omnidirectional; 4 and 9 are list
// separators; 5-8 are 0-3 with CC-A, 10-13 with CC-B.
// The symbol (0-3) of a version, or -1 for the separators and values out of range.
inline int Rss14SymbolOf(std::int16_t version) {
  if (version >= 0 && version <= 3) return version;
  if (version >= 5 && version <= 8) return version - 5;
  if (version >= 10 && version <= 13) return version - 10;
  return -1;
}
// The composite of a version: 0 none, 1 CC-A, 2 CC-B (-1 for no symbol).
inline int Rss14CompositeOf(std::int16_t version) {
  if (Rss14SymbolOf(version) < 0) return -1;
  return version < 4 ? 0 : version < 9 ? 1 : 2;
}

// ---- character groups and finders (ISO/IEC 24724)

struct RssCharacterGroup {
  std::int16_t start;  // first character value of the group
  std::int16_t oddModules, evenModules;
  std::int16_t widestOdd, widestEven;
  std::int16_t oddTotal, evenTotal;  // value counts of the odd and even halves
};
// ISO/IEC 24724 Table 3: outside characters (data characters 1 and 3), groups 1-5.
inline constexpr std::array<RssCharacterGroup, 5> kRss14OutsideGroups = {{
    //  start odd even wOdd wEven tOdd tEven
    {0, 12, 4, 8, 1, 161, 1},     // 1: 0-160
    {161, 10, 6, 6, 3, 80, 10},   // 2: 161-960
    {961, 8, 8, 4, 5, 31, 34},    // 3: 961-2014
    {2015, 6, 10, 3, 6, 10, 70},  // 4: 2015-2714
    {2715, 4, 12, 1, 8, 1, 126},  // 5: 2715-2840
}};
static_assert(kRss14OutsideGroups.size() == 5);
// ISO/IEC 24724 Table 4: inside characters (data characters 2 and 4), groups 6-9.
inline constexpr std::array<RssCharacterGroup, 4> kRss14InsideGroups = {{
    //  start odd even wOdd wEven tOdd tEven
    {0, 5, 10, 2, 7, 4, 84},     // 6: 0-335
    {336, 7, 8, 4, 5, 20, 35},   // 7: 336-1035
    {1036, 9, 6, 6, 3, 48, 10},  // 8: 1036-1515
    {1516, 11, 4, 8, 1, 81, 1},  // 9: 1516-1596
}};
static_assert(kRss14InsideGroups.size() == 4);

// The groups cover the character values: 2841 outside and 1597 inside, so a pair of characters holds
// 2841 x 1597 = 4 537 077 values.
constexpr int RssGroupValues(std::span<const RssCharacterGroup> groups) {
  int n = 0;
  for (const auto& g : groups) n += g.oddTotal * g.evenTotal;
  return n;
}
static_assert(RssGroupValues(kRss14OutsideGroups) == 2841 && kRss14OutsideGroups[4].start + 126 == 2841);
static_assert(RssGroupValues(kRss14InsideGroups) == 1597 && kRss14InsideGroups[3].start + 81 == 1597);
// ISO/IEC 24724 Table 5: the finder patterns, values 0-8, five element widths each.
inline constexpr std::array<std::array<std::int8_t, 5>, 9> kRss14FinderPatterns = {{
    {3, 8, 2, 1, 1},
    {3, 5, 5, 1, 1},
    {3, 3, 7, 1, 1},
    {3, 1, 9, 1, 1},
    {2, 7, 4, 1, 1},
    {2, 5, 6, 1, 1},
    {2, 3, 8, 1, 1},
    {1, 5, 7, 1, 1},
    {1, 3, 9, 1, 1},
}};
static_assert(kRss14FinderPatterns.size() == 9);

// ---- sizes of the lists

inline constexpr int kRss14Elements = 46;         // guards, four data characters, two finders
inline constexpr int kRss14StackedElements = 50;  // with the row break 1, 1, -1, 1 after element 22
inline constexpr int kRss14Modules = 96;
inline constexpr int kRss14StackedModules = 50;     // each row of the stacked kinds
inline constexpr int kRss14CompositeModules = 101;  // the composite versions: 96 + 5
inline constexpr int kRss14StackedCompositeModules = 56;
inline constexpr int kRssSeparatorMostRuns = 3 * kRss14StackedModules;  // three rows of 50 modules

// ---- data

// The outcome of DataBar-14 data: the data with its check digit appended where it was left out (the
// display text), the 13 digits that are encoded, the check digit.
struct Rss14Data {
  bool valid = false;
  Gs1InlineText<32> text;
  std::string digits;
  char checkDigit = '?';
  Gs1Fault fault;  // why the data were refused, when the reading or the one-GTIN rule names it
};
// The linear data of DataBar-14 and Limited, read by the one reading of GS1 text (ReadGs1Text), which
// completes the GTIN's check digit when it was left out and refuses a wrong one (kCheckDigit):
// exactly one element string, (01) with 14 digits, typed with AI brackets ("(01)04901234567894") or
// without ("0104901234567894"). Any other AI, a second element string (kGtinOnly) or a character that
// is neither a digit nor a delimiter is refused with the fault named. text: the typed text with the
// check digit (which is also its printed text); digits: the GTIN's first 13. Refuses data whose text would be longer than capacity
// (the work record's texts hold 255 bytes).
Rss14Data ParseRss14Data(std::string_view data, std::size_t capacity = 255);

// The data check at the edge: data is the caller's length-prefixed copy of the linear data, given
// the completed check digit in place; the work record's display text and encoded digits take the
// result (emptied on refusal) and checkDigit (at least 2 bytes) the check digit or "?".
// Returns 1 when accepted, 0 when refused.
int EncodeRss14(PascalText& data, char* checkDigit);

// ---- widths

// The element list of the 13 digits (digits.size() must be 13): 46 elements, or 50 with stacked;
// linkage 1 for the composite versions. Returns the element count; rightFinder3 is set when the
// right finder's value is 3. elements must hold the 46 or 50 elements.
int ComputeRss14Elements(std::string_view digits, bool stacked, bool linkage, std::span<std::int32_t> elements,
                         bool& rightFinder3);

// The same from the work record's 13 encoded digits; writes nothing (count untouched) when the
// record does not hold 13 digits.
void ComputeRss14Widths(std::span<std::int32_t> widths, std::int16_t& count, bool stacked, bool linkage,
                        bool& rightFinder3);

// ---- separators (from the element list of the stacked kinds, or of the linear row)

// The 50-module row between the two rows of Stacked.
void BuildStackedSeparator(std::span<std::int32_t> widths, std::int16_t& count, std::span<const std::int32_t> elements);
// The three 50-module rows between the rows of Stacked Omnidirectional.
void BuildStackedOmniSeparators(std::span<std::int32_t> widths, std::int16_t& count,
                                std::span<const std::int32_t> elements, bool rightFinder3);
// The 96-module row between a composite component and an Omnidirectional or Truncated symbol.
void BuildRss14CompositeSeparator(std::span<std::int32_t> widths, std::int16_t& count,
                                  std::span<const std::int32_t> elements, bool rightFinder3);
// The 50-module row between a composite component and the top row of a stacked symbol.
void BuildStackedCompositeSeparator(std::span<std::int32_t> widths, std::int16_t& count,
                                    std::span<const std::int32_t> elements);

// ---- size

// Symbol width in mm, unscaled: 96 (versions 0, 1), 50 (2, 3), 101 (5, 6, 10, 11) or 56 (7, 8, 12, 13)
// modules of moduleWidth mm, plus the margins unless sizeBasis is 1 (bars only); any other version
// gives the margins alone.
double MeasureRss14Size(std::int16_t version, double moduleWidth, double leftMargin, double rightMargin,
                        std::int16_t sizeBasis);
