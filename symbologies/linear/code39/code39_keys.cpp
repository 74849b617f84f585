/*
 * Builds the two key tables declared in the header. Each row ties a one- or two-letter key to a
 * Code39Params field, or to a TextStyle field inside it, and to the type its value is written as.
 * Some rows also say how a record that lacks the key is handled. kCode39Keys follows the art-tag
 * order. kCode39PresetKeyOrder lists the same 37 keys for preset records and differs only in
 * putting R0 before R.
 */
#include "symbologies/linear/code39/code39_keys.h"

namespace {

using K = RecordValue;
using M = RecordMissing;
using O = RecordOlder;

// Field and StyleField bind the record-schema helpers to this block, so each row names only its
// member pointer.
template <auto Member>
constexpr auto Field = RecordFieldOf<Code39Params, Member>;
template <auto Member>
constexpr auto StyleField = RecordStyleFieldOf<Code39Params, Member>;

}  // namespace

// Rows marked M::kDefault carry the value a missing key takes: 0 for the opacity and the later
// flags, -1 for the style kind. ReadCode39Preset applies that value only when the key is absent
// from the record.
const std::array<Code39Key, 37> kCode39Keys{{
    {"A", K::kFlag, Field<&Code39Params::textShown>},
    {"B", K::kShort, Field<&Code39Params::sizeBasis>},
    {"C", K::kReal, Field<&Code39Params::size>},
    {"D", K::kReal, Field<&Code39Params::scale>},
    {"F", K::kFlag, Field<&Code39Params::startStopInData>},
    {"G", K::kReal, Field<&Code39Params::barWidthCorrection>},
    {"H", K::kReal, Field<&Code39Params::narrowWidth>},
    {"J", K::kReal, Field<&Code39Params::barHeight>},
    {"K", K::kReal, Field<&Code39Params::charGap>},
    {"L", K::kReal, Field<&Code39Params::leftMargin>},
    {"M", K::kReal, Field<&Code39Params::rightMargin>},
    {"N", K::kReal, Field<&Code39Params::topMargin>},
    {"O", K::kReal, Field<&Code39Params::bottomMargin>},
    {"P", K::kShort, Field<&Code39Params::bearerKind>, M::kRequired, 0, O::kFrameFlag},
    {"Q", K::kReal, Field<&Code39Params::bearerWidth>},
    {"R", K::kFlag, Field<&Code39Params::opacityEnabled>},
    {"R0", K::kReal, Field<&Code39Params::opacity>, M::kDefault, 0},
    {"S", K::kShort, StyleField<&TextStyle::fontIndex>},
    {"T", K::kPascal, StyleField<&TextStyle::fontName>},
    {"T0", K::kLong, StyleField<&TextStyle::styleKind>, M::kDefault, -1},
    {"U", K::kReal, StyleField<&TextStyle::fontSize>, M::kRequired, 0, O::kFixed},
    {"V", K::kShort, Field<&Code39Params::textPlacement>},
    {"W", K::kReal, Field<&Code39Params::textOffset>},
    {"X", K::kFlag, Field<&Code39Params::showStartStop>},
    {"Y", K::kReal, Field<&Code39Params::tracking>, M::kRequired, 0, O::kFixed},
    {"Z", K::kReal, Field<&Code39Params::horizontalScale>, M::kRequired, 0, O::kFixed},
    {"a", K::kPascal, Field<&Code39Params::data>, M::kPartly},
    {"b", K::kPlain, Field<&Code39Params::excludedChars>, M::kRequired, 0, O::kSame, false,
     sizeof(Code39Params::excludedChars)},
    {"c", K::kShort, Field<&Code39Params::checkOption>},
    {"d", K::kShort, Field<&Code39Params::checkKind>},
    {"e", K::kReal, Field<&Code39Params::wideRatio>},
    {"f", K::kFlag, Field<&Code39Params::fullAscii>},
    {"g", K::kFlag, Field<&Code39Params::outlineText>, M::kDefault, 0},
    {"h", K::kFlag, Field<&Code39Params::roundBarEnds>, M::kDefault, 0},
    {"A2", K::kFlag, Field<&Code39Params::inverted>, M::kDefault, 0},
    {"A3", K::kFlag, Field<&Code39Params::overprintBars>, M::kDefault, 0},
    {"A4", K::kFlag, Field<&Code39Params::overprintText>, M::kDefault, 0},
}};

// Every name here must have a row in kCode39Keys, because ReadCode39Preset looks each name up and
// uses the row directly.
const std::array<std::string_view, 37> kCode39PresetKeyOrder{
    "A", "B", "C", "D", "F", "G", "H", "J", "K", "L", "M", "N", "O", "P", "Q", "R0", "R", "S", "T",
    "T0", "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "d", "e", "f", "g", "h", "A2", "A3", "A4"};
