/*
 * Binds each of the 36 record keys to a Nw7Params field or a TextStyle field, with its value type
 * and what a reader does when the key is missing. kNw7PresetKeyOrder lists the same keys in the
 * order they are written to preset records.
 */
#include "symbologies/linear/nw7/nw7_keys.h"

namespace {

using K = RecordValue;
using M = RecordMissing;
using O = RecordOlder;

// Field binds a direct member of Nw7Params. StyleField binds a TextStyle member and is used for
// the four text-style keys T, U, U0 and V.
template <auto Member>
constexpr auto Field = RecordFieldOf<Nw7Params, Member>;
template <auto Member>
constexpr auto StyleField = RecordStyleFieldOf<Nw7Params, Member>;

}  // namespace

// Rows marked M::kDefault carry the value applied when the key is absent; for example, "f" gives
// 2.5, the same as the wideRatio initialiser. Art tags are written in this row order, so S comes
// before S0 here.
const std::array<Nw7Key, 36> kNw7Keys{{
    {"A", K::kFlag, Field<&Nw7Params::textShown>},
    {"B", K::kShort, Field<&Nw7Params::sizeBasis>},
    {"C", K::kReal, Field<&Nw7Params::size>},
    {"D", K::kReal, Field<&Nw7Params::scale>},
    {"F", K::kShort, Field<&Nw7Params::startChar>},
    {"G", K::kShort, Field<&Nw7Params::stopChar>},
    {"H", K::kReal, Field<&Nw7Params::barWidthCorrection>},
    {"I", K::kReal, Field<&Nw7Params::narrowWidth>},
    {"K", K::kReal, Field<&Nw7Params::barHeight>},
    {"L", K::kReal, Field<&Nw7Params::charGap>},
    {"M", K::kReal, Field<&Nw7Params::leftMargin>},
    {"N", K::kReal, Field<&Nw7Params::rightMargin>},
    {"O", K::kReal, Field<&Nw7Params::topMargin>},
    {"P", K::kReal, Field<&Nw7Params::bottomMargin>},
    {"Q", K::kShort, Field<&Nw7Params::bearerKind>},
    {"R", K::kReal, Field<&Nw7Params::bearerWidth>},
    {"S", K::kFlag, Field<&Nw7Params::opacityEnabled>},
    {"S0", K::kReal, Field<&Nw7Params::opacity>, M::kDefault, 0},
    {"T", K::kShort, StyleField<&TextStyle::fontIndex>},
    {"U", K::kPascal, StyleField<&TextStyle::fontName>},
    {"U0", K::kLong, StyleField<&TextStyle::styleKind>, M::kDefault, -1},
    {"V", K::kReal, StyleField<&TextStyle::fontSize>, M::kRequired, 0, O::kFixed},
    {"W", K::kShort, Field<&Nw7Params::textPlacement>},
    {"X", K::kReal, Field<&Nw7Params::textOffset>},
    {"Y", K::kFlag, Field<&Nw7Params::showStartStop>},
    {"Z", K::kReal, Field<&Nw7Params::tracking>, M::kRequired, 0, O::kFixed},
    {"a", K::kReal, Field<&Nw7Params::horizontalScale>, M::kRequired, 0, O::kFixed},
    {"b", K::kPascal, Field<&Nw7Params::data>, M::kPartly},
    {"d", K::kShort, Field<&Nw7Params::checkOption>},
    {"e", K::kShort, Field<&Nw7Params::checkKind>},
    {"f", K::kReal, Field<&Nw7Params::wideRatio>, M::kDefault, 2.5},
    {"g", K::kFlag, Field<&Nw7Params::outlineText>, M::kDefault, 0},
    {"h", K::kFlag, Field<&Nw7Params::roundBarEnds>, M::kDefault, 0},
    {"A2", K::kFlag, Field<&Nw7Params::inverted>, M::kDefault, 0},
    {"A3", K::kFlag, Field<&Nw7Params::overprintBars>, M::kDefault, 0},
    {"A4", K::kFlag, Field<&Nw7Params::overprintText>, M::kDefault, 0},
}};

// Every name here must also be in kNw7Keys. FindNw7Key returns the "A" row for an unknown name, so
// a misspelt key would write or read textShown under the wrong name.
const std::array<std::string_view, 36> kNw7PresetKeyOrder{
    "A", "B", "C", "D", "F", "G", "H", "I", "K", "L", "M", "N", "O", "P", "Q", "R", "S0", "S",
    "T", "U", "U0", "V", "W", "X", "Y", "Z", "a", "b", "d", "e", "f", "g", "h", "A2", "A3", "A4"};
