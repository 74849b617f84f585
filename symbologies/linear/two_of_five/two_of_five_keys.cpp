/*
 * Builds the key tables of the 2 of 5 block at compile time: 32 rows without a character gap and
 * 33 with "E" inserted after "I", each paired with its preset order and checked against it by
 * static_assert. The tables are exported through the gap flag, which picks one set for lookups.
 * TofRatioFromWideWidth turns a stored wide width into a clamped ratio.
 */
#include "symbologies/linear/two_of_five/two_of_five_keys.h"

#include <algorithm>
#include <cmath>

#include "barcode/barcode_limits.h"

namespace {

using V = RecordValue;
using M = RecordMissing;
using O = RecordOlder;

// Shorthand for the row accessor of a TofParams field; the style accessors below reach into the
// block's text style instead.
template <auto Field>
constexpr auto At = RecordFieldOf<TofParams, Field>;
constexpr auto Data = RecordFieldOf<TofParams, &TofParams::data>;
constexpr auto FontIndex = RecordStyleFieldOf<TofParams, &TextStyle::fontIndex>;
constexpr auto FontName = RecordStyleFieldOf<TofParams, &TextStyle::fontName>;
constexpr auto StyleKind = RecordStyleFieldOf<TofParams, &TextStyle::styleKind>;
constexpr auto FontSize = RecordStyleFieldOf<TofParams, &TextStyle::fontSize>;

// Each row gives the key, its value type and the field; where given, the missing rule, its default
// (0, or -1 for "R0") and the rule for older records follow.
constexpr std::array<TofKey, kTwoOf5KeyCount> kKeys{{
    {"A", V::kFlag, At<&TofParams::textShown>},
    {"B", V::kShort, At<&TofParams::sizeBasis>},
    {"C", V::kReal, At<&TofParams::symbolHeight>},
    {"D", V::kReal, At<&TofParams::scale>},
    {"F", V::kReal, At<&TofParams::barWidthCorrection>},
    {"G", V::kReal, At<&TofParams::narrowWidth>},
    {"I", V::kReal, At<&TofParams::barHeight>},
    {"J", V::kReal, At<&TofParams::leftMargin>},
    {"K", V::kReal, At<&TofParams::rightMargin>},
    {"L", V::kReal, At<&TofParams::topMargin>},
    {"M", V::kReal, At<&TofParams::bottomMargin>},
    {"N", V::kShort, At<&TofParams::bearerKind>},
    {"O", V::kReal, At<&TofParams::bearerWidth>},
    {"P", V::kFlag, At<&TofParams::opacityEnabled>},
    {"P0", V::kReal, At<&TofParams::opacity>, M::kDefault, 0},
    {"Q", V::kShort, FontIndex},
    {"R", V::kPascal, FontName},
    {"R0", V::kLong, StyleKind, M::kDefault, -1},
    {"S", V::kReal, FontSize, M::kRequired, 0, O::kFixed},
    {"T", V::kShort, At<&TofParams::textPlacement>},
    {"U", V::kReal, At<&TofParams::textOffset>},
    {"V", V::kReal, At<&TofParams::tracking>, M::kRequired, 0, O::kFixed},
    {"W", V::kReal, At<&TofParams::horizontalScale>, M::kRequired, 0, O::kFixed},
    {"X", V::kPascal, Data, M::kPartly},
    {"Y", V::kShort, At<&TofParams::checkOption>, M::kCheck},
    {"Z", V::kShort, At<&TofParams::checkKind>, M::kCheck},
    {"a", V::kReal, At<&TofParams::wideRatio>, M::kRatio},
    {"b", V::kFlag, At<&TofParams::outlineText>, M::kDefault, 0},
    {"c", V::kFlag, At<&TofParams::roundBarEnds>, M::kDefault, 0},
    {"A2", V::kFlag, At<&TofParams::inverted>, M::kDefault, 0},
    {"A3", V::kFlag, At<&TofParams::overprintBars>, M::kDefault, 0},
    {"A4", V::kFlag, At<&TofParams::overprintText>, M::kDefault, 0},
}};

// The same with the character gap "E" after the bar height.
constexpr std::array<TofKey, kCodeTofKeyCount> WithGap() {
  // The output holds exactly 32 rows plus the one inserted "E", so kKeys must contain exactly one
  // "I".
  std::array<TofKey, kCodeTofKeyCount> out{};
  std::size_t n = 0;
  for (const TofKey& k : kKeys) {
    out[n++] = k;
    if (k.key == "I") out[n++] = {"E", V::kReal, At<&TofParams::charGap>};
  }
  return out;
}
constexpr std::array<TofKey, kCodeTofKeyCount> kGapKeys = WithGap();

// Same as the plain order with "E" placed after "I", matching the art tag order WithGap produces.
constexpr std::array<std::string_view, kCodeTofKeyCount> kGapPresetOrder{
    "A", "B", "C", "D", "F", "G", "I", "E", "J", "K", "L", "M", "N", "O", "P0", "P", "Q",
    "R", "R0", "S", "T", "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "A2", "A3", "A4",
};

constexpr std::array<std::string_view, kTwoOf5KeyCount> kPresetOrder{
    "A", "B", "C", "D", "F", "G", "I", "J", "K", "L", "M", "N", "O", "P0", "P", "Q",
    "R", "R0", "S", "T", "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "A2", "A3", "A4",
};

// Compile-time checks that each preset order names the same keys as its table, so adding a key to
// only one of them fails the build.
static_assert(RecordKeysMatchOrder(kKeys, kPresetOrder));
static_assert(RecordKeysMatchOrder(kGapKeys, kGapPresetOrder));

}  // namespace

const std::array<TofKey, kTwoOf5KeyCount> kTwoOf5Keys = kKeys;
const std::array<std::string_view, kTwoOf5KeyCount> kTwoOf5PresetKeyOrder = kPresetOrder;

const std::array<TofKey, kCodeTofKeyCount> kCodeTofKeys = kGapKeys;
const std::array<std::string_view, kCodeTofKeyCount> kCodeTofPresetKeyOrder = kGapPresetOrder;

std::span<const TofKey> TofKeys(bool gap) {
  return gap ? std::span<const TofKey>(kCodeTofKeys) : std::span<const TofKey>(kTwoOf5Keys);
}
std::span<const std::string_view> TofPresetKeyOrder(bool gap) {
  return gap ? std::span<const std::string_view>(kCodeTofPresetKeyOrder)
             : std::span<const std::string_view>(kTwoOf5PresetKeyOrder);
}

const TofKey* FindTofKey(bool gap, std::string_view key) { return FindRecordKey<TofParams>(TofKeys(gap), key); }

double TofRatioFromWideWidth(double wide, double narrow) {
  const double ratio = wide / narrow;
  // Example: wide 0.5 and narrow 0.2 give 2.5; 1.0 over 0.25 gives 4, clamped to the upper limit;
  // a zero narrow width gives inf or NaN, so 2.5.
  return std::isfinite(ratio) ? std::clamp(ratio, kWideToNarrowLimits.lower, kWideToNarrowLimits.upper) : 2.5;
}
