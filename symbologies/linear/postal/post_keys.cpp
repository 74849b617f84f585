/*
 * Ties each stored key of the postal block to its PostParams or TextStyle field, its value type
 * and its missing-key rule, in art-tag order. kPostPresetKeyOrder lists the same 27 keys for
 * preset records, with "K0" moved ahead of "K". Field and StyleField bind a member pointer once,
 * so each row names only its member.
 */
#include "symbologies/linear/postal/post_keys.h"

namespace {

using K = RecordValue;
using M = RecordMissing;
using O = RecordOlder;
using P = PostParams;

template <auto Member>
constexpr auto Field = RecordFieldOf<P, Member>;
template <auto Member>
constexpr auto StyleField = RecordStyleFieldOf<P, Member>;

}  // namespace

// "L", the data, is the only row marked kPartly. The text rows "O" to "V" are marked kRequired,
// except "P0", which defaults to -1.
const std::array<PostKey, kPostKeyCount> kPostKeys{{
    {"A", K::kReal, Field<&PostParams::scale>},
    {"B", K::kReal, Field<&PostParams::barWidthCorrection>},
    {"C", K::kReal, Field<&PostParams::barWidth>},
    {"D", K::kReal, Field<&PostParams::barPitch>},
    {"E", K::kReal, Field<&PostParams::longBarHeight>},
    {"F", K::kReal, Field<&PostParams::timingBarHeight>},
    {"G", K::kReal, Field<&PostParams::leftMargin>},
    {"H", K::kReal, Field<&PostParams::rightMargin>},
    {"I", K::kReal, Field<&PostParams::topMargin>},
    {"J", K::kReal, Field<&PostParams::bottomMargin>},
    {"K", K::kFlag, Field<&PostParams::opacityEnabled>},
    {"K0", K::kReal, Field<&PostParams::opacity>, M::kDefault, 0},
    {"L", K::kPascal, Field<&PostParams::data>, M::kPartly},
    {"M", K::kFlag, Field<&PostParams::textShown>, M::kDefault, 0},
    {"N", K::kFlag, Field<&PostParams::outlineText>, M::kDefault, 0},
    {"O", K::kShort, StyleField<&TextStyle::fontIndex>, M::kRequired, 0, O::kSame, true},
    {"P", K::kPascal, StyleField<&TextStyle::fontName>, M::kRequired, 0, O::kSame, true},
    {"P0", K::kLong, StyleField<&TextStyle::styleKind>, M::kDefault, -1, O::kSame, true},
    {"Q", K::kReal, StyleField<&TextStyle::fontSize>, M::kRequired, 0, O::kSame, true},
    {"R", K::kShort, Field<&PostParams::textPlacement>, M::kRequired, 0, O::kSame, true},
    {"S", K::kReal, Field<&PostParams::textX>, M::kRequired, 0, O::kSame, true},
    {"T", K::kReal, Field<&PostParams::textY>, M::kRequired, 0, O::kSame, true},
    {"U", K::kReal, Field<&PostParams::tracking>, M::kRequired, 0, O::kSame, true},
    {"V", K::kReal, Field<&PostParams::horizontalScale>, M::kRequired, 0, O::kSame, true},
    {"A2", K::kFlag, Field<&PostParams::inverted>, M::kDefault, 0},
    {"A3", K::kFlag, Field<&PostParams::overprintBars>, M::kDefault, 0},
    {"A4", K::kFlag, Field<&PostParams::overprintText>, M::kDefault, 0},
}};

// Holds the same keys as kPostKeys; only "K0" and "K" change places, so a lookup by name still
// finds each one.
const std::array<std::string_view, kPostKeyCount> kPostPresetKeyOrder{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K0", "K", "L", "M",
    "N", "O", "P", "P0", "Q", "R", "S", "T", "U", "V", "A2", "A3", "A4"};
