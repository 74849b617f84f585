/*
 * Builds the PDF417 block's key table: each row binds a key letter to a value type and an accessor
 * for a Pdf417Params field, and FindPdf417Key looks a key up in it through FindRecordKey. The
 * preset order is a separate list that also names "E" and "F", which have no row in the table.
 */
#include "symbologies/matrix/pdf417/pdf417_keys.h"

#include <span>

namespace {

using V = RecordValue;
using M = RecordMissing;
using P = Pdf417Params;

// One accessor per plain field of the block, chosen by its member pointer, so each row reads
// Pdf417At<&P::field>.
template <auto Field>
constexpr auto Pdf417At = RecordFieldOf<P, Field>;
// These four reach the text style's members through RecordStyleFieldOf rather than a direct field
// of the block.
constexpr auto Pdf417FontIndex = RecordStyleFieldOf<P, &TextStyle::fontIndex>;
constexpr auto Pdf417FontName = RecordStyleFieldOf<P, &TextStyle::fontName>;
constexpr auto Pdf417StyleKind = RecordStyleFieldOf<P, &TextStyle::styleKind>;
constexpr auto Pdf417FontSize = RecordStyleFieldOf<P, &TextStyle::fontSize>;

}  // namespace

// Only "I0", "A3" and "A4" state a missing rule here, the default with value 0; the other rows
// give none.
const std::array<Pdf417Key, 26> kPdf417Keys{{
    {"A", V::kShort, Pdf417At<&P::requestedRows>},
    {"B", V::kShort, Pdf417At<&P::requestedColumns>},
    {"C", V::kShort, Pdf417At<&P::requestedLevel>},
    {"D", V::kShort, Pdf417At<&P::compactionMode>},
    {"G", V::kFlag, Pdf417At<&P::textShown>},
    {"H", V::kFlag, Pdf417At<&P::outlineText>},
    {"I", V::kFlag, Pdf417At<&P::opacityEnabled>},
    {"I0", V::kReal, Pdf417At<&P::opacity>, M::kDefault, 0},
    {"J", V::kFlag, Pdf417At<&P::inverted>},
    {"K", V::kReal, Pdf417At<&P::moduleWidth>},
    {"L", V::kReal, Pdf417At<&P::moduleHeight>},
    {"M", V::kShort, Pdf417At<&P::horizontalQuietZone>},
    {"N", V::kShort, Pdf417At<&P::verticalQuietZone>},
    {"O", V::kReal, Pdf417At<&P::darkModuleCorrection>},
    {"P", V::kShort, Pdf417FontIndex},
    {"Q", V::kPascal, Pdf417FontName},
    {"R", V::kLong, Pdf417StyleKind},
    {"S", V::kReal, Pdf417FontSize},
    {"T", V::kShort, Pdf417At<&P::textPlacement>},
    {"U", V::kReal, Pdf417At<&P::tracking>},
    {"V", V::kReal, Pdf417At<&P::horizontalScale>},
    {"W", V::kReal, Pdf417At<&P::textOffsetX>},
    {"X", V::kReal, Pdf417At<&P::textOffsetY>},
    {"Y", V::kFlag, Pdf417At<&P::compact>},
    {"A3", V::kFlag, Pdf417At<&P::overprintModules>, M::kDefault, 0},
    {"A4", V::kFlag, Pdf417At<&P::overprintText>, M::kDefault, 0},
}};

// "I0" comes before "I" in this order, the reverse of the key table's.
const std::array<std::string_view, 28> kPdf417PresetKeyOrder = {"A", "B", "C", "D", "E", "F", "G", "H", "I0", "I",
                                                                 "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
                                                                 "T", "U", "V", "W", "X", "Y", "A3", "A4"};

const Pdf417Key* FindPdf417Key(std::string_view key) { return FindRecordKey<P>(std::span(kPdf417Keys), key); }
