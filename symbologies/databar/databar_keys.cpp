/*
 * Holds the DataBar key table and the lookups around it. Each row of kRssKeys pairs one key per
 * family with a value type, a field accessor built by At, Linear or Composite, and the rules for a
 * missing key. FindRssKey scans those rows by a family's key, the order functions give the
 * writers' key lists, and the marker functions give each family's marker keys. ApplyRssMissing
 * fills a field whose key was absent; its kLinear rules copy linear values, so their result
 * depends on what the linear fields hold when the rule runs. Two small maps convert between
 * alignment and placement.
 */
#include "symbologies/databar/databar_keys.h"

#include <algorithm>
#include <cstring>

#include "symbologies/databar/databar_params_ops.h"

namespace databar_keys_detail {
namespace {

using V = RecordValue;
using M = RssMissing;
using P = Params_RSS;

// The accessor for a member of the record itself, taken from RecordFieldOf; most rows use it.
template <auto Field>
constexpr auto At = RecordFieldOf<P, Field>;
// Returns a RecordField into p.linearStyle, so rows such as "Q", "R", "R0" and "S" reach the
// linear text style.
template <auto Member>
RecordField Linear(P& p) {
  // decltype of a member access through .* is a reference, hence remove_reference before is_array;
  // the check is compile-time, so each instantiation builds only the branch that fits, and an
  // array member (fontName) yields a pointer to its first element.
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.linearStyle.*Member)>>)
    return &(p.linearStyle.*Member)[0];
  else
    return &(p.linearStyle.*Member);
}
// Same as Linear but into p.compositeStyle: the lower-case "q", "r", "r0" and "s" reach the
// composite style while their capitals reach the linear one.
template <auto Member>
RecordField Composite(P& p) {
  // The same compile-time branch: arrays give their first element, scalars their own address.
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.compositeStyle.*Member)>>)
    return &(p.compositeStyle.*Member)[0];
  else
    return &(p.compositeStyle.*Member);
}
// One key for all three families, e.g. All("A") gives {"A", "A", "A"}; rows whose families differ
// spell the three keys out, with "" where a family has none.
constexpr std::array<std::string_view, 3> All(std::string_view k) { return {k, k, k}; }

}  // namespace
}  // namespace databar_keys_detail

namespace dbk = databar_keys_detail;

// clang-format off
const std::array<RssKey, kRssKeyCount> kRssKeys{{
    //  keys: DataBar-14, Expanded, Limited
    {dbk::All("X"), RecordValue::kPascal, dbk::At<&Params_RSS::linearData>, RssMissing::kData},
    {dbk::All("Y"), RecordValue::kPascal, dbk::At<&Params_RSS::compositeData>, RssMissing::kData},
    {dbk::All("a"), RecordValue::kShort, dbk::At<&Params_RSS::version>},
    {{"", "e", ""}, RecordValue::kFlag, dbk::At<&Params_RSS::checkDigitFlag>},
    {dbk::All("A"), RecordValue::kFlag, dbk::At<&Params_RSS::linearTextShown>},
    {dbk::All("B"), RecordValue::kShort, dbk::At<&Params_RSS::sizeBasis>},
    {dbk::All("C"), RecordValue::kReal, dbk::At<&Params_RSS::totalHeight>},
    {dbk::All("D"), RecordValue::kReal, dbk::At<&Params_RSS::scale>},
    {dbk::All("F"), RecordValue::kReal, dbk::At<&Params_RSS::barWidthReduction>},
    {dbk::All("G"), RecordValue::kReal, dbk::At<&Params_RSS::moduleWidth>},
    {dbk::All("H"), RecordValue::kReal, dbk::At<&Params_RSS::barHeight>},
    {{"I", "", ""}, RecordValue::kReal, dbk::At<&Params_RSS::truncatedHeight>},
    {{"J", "", ""}, RecordValue::kReal, dbk::At<&Params_RSS::stackedRowHeight>},
    {{"K", "K", ""}, RecordValue::kReal, dbk::At<&Params_RSS::separatorHeight>},
    {{"", "", "K"}, RecordValue::kReal, dbk::At<&Params_RSS::limitedSeparatorHeight>},
    {dbk::All("L"), RecordValue::kReal, dbk::At<&Params_RSS::leftMargin>},
    {dbk::All("M"), RecordValue::kReal, dbk::At<&Params_RSS::rightMargin>},
    {dbk::All("N"), RecordValue::kReal, dbk::At<&Params_RSS::topMargin>},
    {dbk::All("O"), RecordValue::kReal, dbk::At<&Params_RSS::bottomMargin>},
    {dbk::All("P"), RecordValue::kFlag, dbk::At<&Params_RSS::opacityOn>},
    {dbk::All("P0"), RecordValue::kReal, dbk::At<&Params_RSS::opacity>, RssMissing::kValue, RssMissing::kValue, 0},
    {dbk::All("Q"), RecordValue::kShort, dbk::Linear<&TextStyle::fontIndex>},
    {dbk::All("q"), RecordValue::kShort, dbk::Composite<&TextStyle::fontIndex>, RssMissing::kLinearFontIndex,
     RssMissing::kLinearFontIndex},
    {dbk::All("R"), RecordValue::kPascal, dbk::Linear<&TextStyle::fontName>},
    {dbk::All("R0"), RecordValue::kLong, dbk::Linear<&TextStyle::styleKind>, RssMissing::kValue, RssMissing::kValue, -1},
    {dbk::All("r"), RecordValue::kPascal, dbk::Composite<&TextStyle::fontName>, RssMissing::kLinearFontName,
     RssMissing::kLinearFontName},
    {dbk::All("r0"), RecordValue::kLong, dbk::Composite<&TextStyle::styleKind>, RssMissing::kValue, RssMissing::kValue,
     -1},
    {dbk::All("S"), RecordValue::kReal, dbk::Linear<&TextStyle::fontSize>, RssMissing::kRequired,
     RssMissing::kUnchanged, 0, true},
    {dbk::All("s"), RecordValue::kReal, dbk::Composite<&TextStyle::fontSize>, RssMissing::kLinearFontSize,
     RssMissing::kLinearFontSize},
    {dbk::All("T"), RecordValue::kShort, nullptr, RssMissing::kAlignment, RssMissing::kAlignment},
    {dbk::All("t"), RecordValue::kShort, dbk::At<&Params_RSS::linearPlacement>, RssMissing::kUnchanged,
     RssMissing::kUnchanged},
    {dbk::All("u"), RecordValue::kShort, dbk::At<&Params_RSS::compositePlacement>, RssMissing::kLinearPlacement,
     RssMissing::kBothPlacements4},
    {dbk::All("U"), RecordValue::kReal, nullptr, RssMissing::kConstant, RssMissing::kConstant, kRssTextHeightMm},
    {dbk::All("V"), RecordValue::kReal, dbk::At<&Params_RSS::linearTracking>, RssMissing::kRequired,
     RssMissing::kUnchanged, 0, true},
    {dbk::All("v"), RecordValue::kReal, dbk::At<&Params_RSS::compositeTracking>, RssMissing::kUnchanged,
     RssMissing::kLinearTracking},
    {dbk::All("W"), RecordValue::kReal, dbk::At<&Params_RSS::linearRatio>, RssMissing::kRequired,
     RssMissing::kUnchanged, 0, true},
    {dbk::All("w"), RecordValue::kReal, dbk::At<&Params_RSS::compositeRatio>, RssMissing::kUnchanged,
     RssMissing::kLinearRatio},
    {{"", "b", ""}, RecordValue::kShort, dbk::At<&Params_RSS::segmentsPerRow>},
    {{"b", "c", "b"}, RecordValue::kFlag, dbk::At<&Params_RSS::outlineText>, RssMissing::kValue, RssMissing::kValue, 0},
    {{"c", "f", "c"}, RecordValue::kFlag, dbk::At<&Params_RSS::compositeTextShown>},
    {{"d", "", "d"}, RecordValue::kPlain, dbk::At<&Params_RSS::excluded>, RssMissing::kValue, RssMissing::kUnchanged, 0,
     false, sizeof(Params_RSS::excluded)},
    {{"", "d", ""}, RecordValue::kPlain, dbk::At<&Params_RSS::expandedExcluded>, RssMissing::kValue,
     RssMissing::kUnchanged, 0, false, sizeof(Params_RSS::expandedExcluded)},
    {{"e", "g", "e"}, RecordValue::kReal, dbk::At<&Params_RSS::rowHeight2D>},
    // Written by DataBar-14 as 1.2 (tags only); read by all three.
    {{"f", "h", "f"}, RecordValue::kReal, nullptr, RssMissing::kRatio, RssMissing::kRatio, 1.2},
    {{"g", "i", "g"}, RecordValue::kReal, dbk::At<&Params_RSS::linearOffsetX>, RssMissing::kValue, RssMissing::kValue, 0},
    {{"h", "j", "h"}, RecordValue::kReal, dbk::At<&Params_RSS::linearOffsetY>, RssMissing::kValue, RssMissing::kValue, 0},
    {{"i", "k", "i"}, RecordValue::kReal, dbk::At<&Params_RSS::compositeOffsetX>, RssMissing::kValue,
     RssMissing::kLinearOffsetX, 0},
    {{"j", "l", "j"}, RecordValue::kReal, dbk::At<&Params_RSS::compositeOffsetY>, RssMissing::kOffsetFromRatio,
     RssMissing::kOffsetFromRatio},
    {{"k", "m", "k"}, RecordValue::kFlag, dbk::At<&Params_RSS::joinedTexts>, RssMissing::kValue, RssMissing::kValue, 0},
    {dbk::All("A2"), RecordValue::kFlag, dbk::At<&Params_RSS::inverted>, RssMissing::kValue, RssMissing::kValue, 0},
    {dbk::All("A3"), RecordValue::kFlag, dbk::At<&Params_RSS::overprintBars>, RssMissing::kValue, RssMissing::kValue, 0},
    {dbk::All("A4"), RecordValue::kFlag, dbk::At<&Params_RSS::overprintText>, RssMissing::kValue, RssMissing::kValue, 0},
}};
// clang-format on

namespace databar_keys_detail {
namespace {

// The tag writers' orders: the marker first, the colour tags last (not listed).
constexpr std::string_view kRss14Tags[] = {
    "A", "B", "C",  "D", "F",  "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "P0", "Q",
    "q", "R", "R0", "r", "r0", "S", "s", "T", "t", "u", "U", "V", "v", "W", "w", "X",  "Y",
    "a", "b", "c",  "d", "e",  "f", "g", "h", "i", "j", "k", "A2", "A3", "A4"};
// Expanded has no "I" or "J" (rows keyed only for DataBar-14), and its lower-case keys run on to
// "l" and "m" because its "e" is the check-digit flag and shifts the rest.
constexpr std::string_view kRssExpandedTags[] = {
    "A", "B", "C",  "D", "F",  "G", "H", "K", "L", "M", "N", "O", "P", "P0", "Q", "q",
    "R", "R0", "r", "r0", "S", "s", "T", "t", "u", "U", "V", "v", "W", "w", "X", "Y",
    "a", "b", "c",  "d", "e",  "f", "g", "i", "j", "k", "l", "m", "A2", "A3", "A4"};
// Limited also lacks "I" and "J", and lacks "f", its line-ratio row's key.
constexpr std::string_view kRssLimitedTags[] = {
    "A", "B", "C",  "D", "F",  "G", "H", "K", "L", "M", "N", "O", "P", "P0", "Q", "q",
    "R", "R0", "r", "r0", "S", "s", "T", "t", "u", "U", "V", "v", "W", "w", "X", "Y",
    "a", "b", "c",  "d", "e",  "g", "h", "i", "j", "k", "A2", "A3", "A4"};

// Besides the changes noted above, DataBar-14's list also loses "f", the line-ratio row, so a
// preset never carries that ratio.
constexpr std::string_view kRss14Presets[] = {
    "A", "B", "C",  "D", "F",  "G", "H", "I", "J", "K", "L", "M", "N", "O", "P0", "P", "Q",
    "q", "R", "R0", "r", "r0", "S", "s", "t", "u", "V", "v", "W", "w", "X", "Y",
    "a", "b", "c",  "d", "e",  "g", "h", "i", "j", "k", "A2", "A3", "A4"};
constexpr std::string_view kRssExpandedPresets[] = {
    "A", "B", "C",  "D", "F",  "G", "H", "K", "L", "M", "N", "O", "P0", "P", "Q", "q",
    "R", "R0", "r", "r0", "S", "s", "t", "u", "V", "v", "W", "w", "X", "Y",
    "a", "b", "c",  "d", "e",  "f", "g", "i", "j", "k", "l", "m", "A2", "A3", "A4"};
constexpr std::string_view kRssLimitedPresets[] = {
    "A", "B", "C",  "D", "F",  "G", "H", "K", "L", "M", "N", "O", "P0", "P", "Q", "q",
    "R", "R0", "r", "r0", "S", "s", "t", "u", "V", "v", "W", "w", "X", "Y",
    "a", "b", "c",  "d", "e",  "g", "h", "i", "j", "k", "A2", "A3", "A4"};

// Every key of an order is a key of its family, and the preset order is the tag order less "T",
// "U" (and DataBar-14's "f") with "P0" moved before "P".
static_assert(std::size(kRss14Tags) == 48 && std::size(kRss14Presets) == 45);
// Expanded: 47 tags less "T" and "U" give 45 presets; DataBar-14 above also loses "f", so 48 - 3 =
// 45.
static_assert(std::size(kRssExpandedTags) == 47 && std::size(kRssExpandedPresets) == 45);
// Limited: 45 - 2 = 43. Any change to an order list must keep these counts in step.
static_assert(std::size(kRssLimitedTags) == 45 && std::size(kRssLimitedPresets) == 43);

}  // namespace
}  // namespace databar_keys_detail

// A linear scan over all kRssKeyCount rows; the first row whose key for the family matches wins.
const RssKey* FindRssKey(RssFamily family, std::string_view key) {
  // Rows use "" for families without that key, so an empty key would otherwise match such a row;
  // it returns null before the scan.
  if (key.empty()) return nullptr;
  // keyOf indexes keys by the family's enum value, so a key naming different fields per family
  // resolves by family: "K" is separatorHeight for DataBar-14 and Expanded but
  // limitedSeparatorHeight for Limited.
  const auto it = std::find_if(kRssKeys.begin(), kRssKeys.end(), [&](const RssKey& k) { return k.keyOf(family) == key; });
  // The pointer is into the static table, so it stays valid for the program's lifetime.
  return it == kRssKeys.end() ? nullptr : &*it;
}

// Each case returns a span over a static array, so callers may keep it.
std::span<const std::string_view> RssTagOrder(RssFamily family) {
  switch (family) {
    case RssFamily::k14: return dbk::kRss14Tags;
    case RssFamily::kExpanded: return dbk::kRssExpandedTags;
    case RssFamily::kLimited: return dbk::kRssLimitedTags;
  }
  // Reached only by a family value outside the three enumerators; an empty span lets a writer loop
  // zero times.
  return {};
}

std::span<const std::string_view> RssPresetOrder(RssFamily family) {
  switch (family) {
    case RssFamily::k14: return dbk::kRss14Presets;
    case RssFamily::kExpanded: return dbk::kRssExpandedPresets;
    case RssFamily::kLimited: return dbk::kRssLimitedPresets;
  }
  return {};
}

// Returns string literals with static storage; an unknown family gives an empty string.
const char* RssMarkerKey(RssFamily family) {
  switch (family) {
    case RssFamily::k14: return "VKT_pvdla_RSS14_2__";
    case RssFamily::kExpanded: return "VKT_pvdla_RSSExp_2__";
    case RssFamily::kLimited: return "VKT_pvdla_RSSLim_2__";
  }
  return "";
}

// The older layout's marker; in that layout, rows with olderFixed set ("S", "V", "W") held their
// value in 16.16 fixed point.
const char* RssOlderMarkerKey(RssFamily family) {
  switch (family) {
    case RssFamily::k14: return "VKT_pvdla_RSS14__";
    case RssFamily::kExpanded: return "VKT_pvdla_RSSExp__";
    case RssFamily::kLimited: return "VKT_pvdla_RSSLim__";
  }
  return "";
}

std::int16_t RssPlacementOfAlignment(std::int16_t alignment) {
  // Indexed by alignment 0-4: 0 gives 4, 1 gives 3, 2 gives 4, 3 gives 5, 4 gives 3.
  static constexpr std::int16_t kPlacements[] = {4, 3, 4, 5, 3};
  // The range check keeps the index inside the five-entry table; -1 or 7 both give 4.
  return alignment >= 0 && alignment <= 4 ? kPlacements[alignment] : 4;
}

std::int16_t RssAlignmentOfPlacement(std::int16_t placement) {
  // Out-of-range placements count as 0, so 12 or -2 give alignment 1.
  if (placement < 0 || placement > 11) placement = 0;
  // Maps by column: placement 7 gives 7 % 3 + 1 = 2, and 5 gives 3.
  return static_cast<std::int16_t>(placement % 3 + 1);
}

// Called with the row's tag or preset column; ratio only matters for kOffsetFromRatio.
void ApplyRssMissing(RssMissing rule, const RssKey& k, Params_RSS& p, double ratio) {
  switch (rule) {
    // Delegates to ApplyRecordDefault with the row's own field and missingValue, e.g. "R0" becomes
    // -1 and "P0" becomes 0; rows with a null field never use this rule.
    case RssMissing::kValue: ApplyRecordDefault(k.field(p), k.missingValue); break;
    // Each kLinear rule copies the linear counterpart into the composite field, so a record
    // missing "q" takes "Q"'s font index as read so far.
    case RssMissing::kLinearFontIndex: p.compositeStyle.fontIndex = p.linearStyle.fontIndex; break;
    case RssMissing::kLinearFontName:
      // Copies the whole buffer, terminator and trailing bytes included; both names are
      // TextStyle::fontName, so the sizes match.
      std::memcpy(p.compositeStyle.fontName, p.linearStyle.fontName, sizeof p.linearStyle.fontName);
      break;
    case RssMissing::kLinearFontSize: p.compositeStyle.fontSize = p.linearStyle.fontSize; break;
    case RssMissing::kLinearPlacement: p.compositePlacement = p.linearPlacement; break;
    case RssMissing::kLinearTracking: p.compositeTracking = p.linearTracking; break;
    case RssMissing::kLinearRatio: p.compositeRatio = p.linearRatio; break;
    case RssMissing::kLinearOffsetX: p.compositeOffsetX = p.linearOffsetX; break;
    // E.g. a linear font size of 10 with ratio 1.2 gives compositeOffsetY = -12.
    case RssMissing::kOffsetFromRatio: p.compositeOffsetY = -p.linearStyle.fontSize * ratio; break;
    // Overwrites the linear placement too, including one already read from "t".
    case RssMissing::kBothPlacements4: p.linearPlacement = p.compositePlacement = 4; break;
    // kRequired, kUnchanged, kData, kAlignment, kConstant and kRatio land here and change nothing.
    default: break;
  }
}
