/*
 * Declares the Code 93 key table shared by the art tags and the preset records. Each row gives a
 * key, its value kind and the block field it holds. Some rows also give the reader's policy when
 * the key is missing, a default, and how an older layout stored it. Tag writing and reading walk
 * kCode93Keys in its order. Preset reading walks kCode93PresetKeyOrder and looks up each key's
 * row.
 */
#include "symbologies/linear/code93/code93_keys.h"

namespace {

using K = RecordValue;
using M = RecordMissing;
using O = RecordOlder;
using P = Code93Params;

// Binds a member pointer of Code93Params into the accessor that RecordKey rows use to reach the
// field in a block.
template <auto Member>
constexpr auto Field = RecordFieldOf<P, Member>;
// The same, but for members of the nested TextStyle: the font index, name, style kind and size
// rows.
template <auto Member>
constexpr auto StyleField = RecordStyleFieldOf<P, Member>;

}  // namespace

// Keys of the Code 93 tags, in the order the tag writer writes them.
const std::array<Code93Key, kCode93KeyCount> kCode93Keys{{
    {"A", K::kFlag, Field<&Code93Params::textShown>},
    {"B", K::kShort, Field<&Code93Params::sizeBasis>},
    {"C", K::kReal, Field<&Code93Params::size>},
    {"D", K::kReal, Field<&Code93Params::scale>},
    {"G", K::kReal, Field<&Code93Params::barWidthCorrection>},
    {"H", K::kReal, Field<&Code93Params::moduleWidth>},
    {"J", K::kReal, Field<&Code93Params::barHeight>},
    {"L", K::kReal, Field<&Code93Params::leftMargin>},
    {"M", K::kReal, Field<&Code93Params::rightMargin>},
    {"N", K::kReal, Field<&Code93Params::topMargin>},
    {"O", K::kReal, Field<&Code93Params::bottomMargin>},
    {"P", K::kShort, Field<&Code93Params::bearerKind>, M::kRequired, 0, O::kFrameFlag},
    {"Q", K::kReal, Field<&Code93Params::bearerWidth>},
    {"R", K::kFlag, Field<&Code93Params::opacityEnabled>},
    {"R0", K::kReal, Field<&Code93Params::opacity>, M::kDefault, 0},
    {"S", K::kShort, StyleField<&TextStyle::fontIndex>},
    {"T", K::kPascal, StyleField<&TextStyle::fontName>},
    {"T0", K::kLong, StyleField<&TextStyle::styleKind>, M::kDefault, -1},
    {"U", K::kReal, StyleField<&TextStyle::fontSize>, M::kRequired, 0, O::kFixed},
    {"V", K::kShort, Field<&Code93Params::textPlacement>},
    {"W", K::kReal, Field<&Code93Params::textOffset>},
    {"Y", K::kReal, Field<&Code93Params::tracking>, M::kRequired, 0, O::kFixed},
    {"Z", K::kReal, Field<&Code93Params::horizontalScale>, M::kRequired, 0, O::kFixed},
    {"a", K::kPascal, Field<&Code93Params::data>, M::kPartly},
    {"b", K::kPlain, Field<&Code93Params::excludedChars>, M::kDefault, 0, O::kSame, false, sizeof(P::excludedChars)},
    {"c", K::kFlag, Field<&Code93Params::outlineText>, M::kDefault, 0},
    {"d", K::kFlag, Field<&Code93Params::roundBarEnds>, M::kDefault, 0},
    {"A2", K::kFlag, Field<&Code93Params::inverted>, M::kDefault, 0},
    {"A3", K::kFlag, Field<&Code93Params::overprintBars>, M::kDefault, 0},
    {"A4", K::kFlag, Field<&Code93Params::overprintText>, M::kDefault, 0},
}};

// These are the same 30 keys as kCode93Keys. The only difference is the order: "R0" comes before
// "R" here, while the tags write "R" first.
const std::array<std::string_view, kCode93KeyCount> kCode93PresetKeyOrder{
    "A", "B", "C",  "D", "G", "H",  "J", "L", "M", "N", "O", "P", "Q", "R0", "R",
    "S", "T", "T0", "U", "V", "W",  "Y", "Z", "a", "b", "c", "d", "A2", "A3", "A4"};
