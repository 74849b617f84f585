/*
 * Defines the ITF block's key table. Each row ties a short key to an ItfParams field or a
 * text-style field, gives its value type and, where stated, how a missing key or an older record
 * is read. A second array lists the same keys in preset-record order, and a static_assert on
 * RecordKeysMatchOrder fails the build when the two arrays disagree. The file exports only the
 * copies kItfKeys and kItfPresetKeyOrder, plus the derivation of the ratio from a stored wide
 * width.
 */
#include "symbologies/linear/itf/itf_keys.h"

#include <algorithm>
#include <cmath>

namespace {

using V = RecordValue;
using M = RecordMissing;
using O = RecordOlder;

// The template is shorthand for a field descriptor of ItfParams, so each row names only its member
// pointer.
template <auto Field>
constexpr auto At = RecordFieldOf<ItfParams, Field>;
constexpr auto Data = RecordFieldOf<ItfParams, &ItfParams::data>;
// These four reach fields of the block's textStyle instead of the block itself.
constexpr auto FontIndex = RecordStyleFieldOf<ItfParams, &TextStyle::fontIndex>;
constexpr auto FontName = RecordStyleFieldOf<ItfParams, &TextStyle::fontName>;
constexpr auto StyleKind = RecordStyleFieldOf<ItfParams, &TextStyle::styleKind>;
constexpr auto FontSize = RecordStyleFieldOf<ItfParams, &TextStyle::fontSize>;

// Rows with three entries use the record's default reading; the extra entries give the missing-key
// rule, its value and the older-record rule, so "R0" reads as -1 when it is absent.
constexpr std::array<ItfKey, kItfKeyCount> kKeys{{
    {"A", V::kFlag, At<&ItfParams::textShown>},
    {"B", V::kShort, At<&ItfParams::sizeBasis>},
    {"C", V::kReal, At<&ItfParams::symbolHeight>},
    {"D", V::kReal, At<&ItfParams::scale>},
    {"E", V::kReal, At<&ItfParams::barWidthCorrection>},
    {"F", V::kShort, At<&ItfParams::symbolFormat>},
    {"G", V::kReal, At<&ItfParams::narrowWidth>},
    {"I", V::kReal, At<&ItfParams::barHeight>},
    {"J", V::kReal, At<&ItfParams::leftMargin>},
    {"K", V::kReal, At<&ItfParams::rightMargin>},
    {"L", V::kReal, At<&ItfParams::topMargin>},
    {"M", V::kReal, At<&ItfParams::bottomMargin>},
    {"N", V::kShort, At<&ItfParams::bearerKind>},
    {"O", V::kReal, At<&ItfParams::bearerWidth>},
    {"P", V::kFlag, At<&ItfParams::opacityEnabled>},
    {"P0", V::kReal, At<&ItfParams::opacity>, M::kDefault, 0},
    {"Q", V::kShort, FontIndex},
    {"R", V::kPascal, FontName},
    {"R0", V::kLong, StyleKind, M::kDefault, -1},
    {"S", V::kReal, FontSize, M::kRequired, 0, O::kFixed},
    {"T", V::kShort, At<&ItfParams::textPlacement>},
    {"U", V::kReal, At<&ItfParams::textOffset>},
    {"V", V::kReal, At<&ItfParams::digitPosition14>},
    {"W", V::kReal, At<&ItfParams::digitPosition16>},
    {"X", V::kReal, At<&ItfParams::digitPosition6>},
    {"Y", V::kReal, At<&ItfParams::digitPitch>},
    {"Z", V::kReal, At<&ItfParams::tracking>, M::kRequired, 0, O::kFixed},
    {"a", V::kReal, At<&ItfParams::horizontalScale>, M::kRequired, 0, O::kFixed},
    {"b", V::kPascal, Data, M::kPartly},
    {"c", V::kReal, At<&ItfParams::wideRatio>, M::kRatio},
    {"d", V::kFlag, At<&ItfParams::outlineText>, M::kDefault, 0},
    {"e", V::kFlag, At<&ItfParams::gs1Standard>, M::kDefault, 0},
    {"f", V::kFlag, At<&ItfParams::roundBarEnds>, M::kDefault, 0},
    {"A2", V::kFlag, At<&ItfParams::inverted>, M::kDefault, 0},
    {"A3", V::kFlag, At<&ItfParams::overprintBars>, M::kDefault, 0},
    {"A4", V::kFlag, At<&ItfParams::overprintText>, M::kDefault, 0},
}};

constexpr std::array<std::string_view, kItfKeyCount> kPresetOrder{
    "A", "B", "C", "D", "E", "F", "G", "I", "J", "K", "L", "M", "N", "O", "P0", "P", "Q",  "R",
    "R0", "S", "T", "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "d", "e", "f", "A2", "A3", "A4",
};

// The check runs at compile time, so a key added to one array and not the other stops the build.
static_assert(RecordKeysMatchOrder(kKeys, kPresetOrder));

}  // namespace

const std::array<ItfKey, kItfKeyCount> kItfKeys = kKeys;
const std::array<std::string_view, kItfKeyCount> kItfPresetKeyOrder = kPresetOrder;

double ItfRatioFromWideWidth(double wide, double narrow) {
  const double ratio = wide / narrow;
  // Wide 2.54 over narrow 1.016 gives 2.5; wide 4 over narrow 1 clamps to 3.0; a zero narrow width
  // gives infinity or NaN, which falls back to 2.5.
  return std::isfinite(ratio) ? std::clamp(ratio, 2.0, 3.0) : 2.5;
}
