/*
 * Binds each parameter key of the Data Matrix block to a field accessor, its value type and, for
 * some, a missing-value rule with a default. The preset order lists the same keys plus the three
 * handled elsewhere, and the preset data text rewrites control bytes as mnemonics.
 */
#include "symbologies/matrix/datamatrix/datamatrix_keys.h"

#include "barcode/control_mnemonics.h"

namespace {

using V = RecordValue;
using M = RecordMissing;
using P = DataMatrixParams;

template <auto Field>
constexpr auto At = RecordFieldOf<P, Field>;
// Head members are reached through p.head, which a member pointer of DataMatrixParams cannot name
// directly.
template <auto Member>
RecordField HeadField(P& p) {
  return &(p.head.*Member);
}
// Font fields live in the params' text style and get their own accessors.
constexpr auto FontIndex = RecordStyleFieldOf<P, &TextStyle::fontIndex>;
constexpr auto FontName = RecordStyleFieldOf<P, &TextStyle::fontName>;
constexpr auto StyleKind = RecordStyleFieldOf<P, &TextStyle::styleKind>;
constexpr auto FontSize = RecordStyleFieldOf<P, &TextStyle::fontSize>;

}  // namespace

// Two-letter keys sit right after their one-letter key. The rows with defaults carry them here: J0
// and d 0, Q0 -1, c 1.2, A3 and A4 0.
const std::array<DataMatrixKey, 27> kDataMatrixKeys{{
    {"A", V::kFlag, At<&P::gs1Mode>},
    {"B", V::kShort, At<&P::symbolShape>},
    {"C", V::kShort, At<&P::squareSizeIndex>},
    {"D", V::kShort, At<&P::rectSizeIndex>},
    {"E", V::kShort, At<&P::encodation>},
    {"G", V::kFlag, At<&P::textShown>},
    {"I", V::kFlag, At<&P::outlineText>},
    {"J", V::kFlag, HeadField<&BarcodeParamsHead::opacityOn>},
    {"J0", V::kReal, HeadField<&BarcodeParamsHead::opacity>, M::kDefault, 0},
    {"K", V::kFlag, At<&P::inverted>},
    {"M", V::kShort, At<&P::quietZone>},
    {"N", V::kReal, At<&P::darkModuleCorrection>},
    {"P", V::kShort, FontIndex},
    {"Q", V::kPascal, FontName},
    {"Q0", V::kLong, StyleKind, M::kDefault, -1},
    {"R", V::kReal, FontSize},
    {"S", V::kShort, At<&P::textPlacement>},
    {"T", V::kReal, At<&P::tracking>},
    {"U", V::kReal, At<&P::horizontalScale>},
    {"V", V::kReal, At<&P::textOffsetX>},
    {"W", V::kReal, At<&P::textOffsetY>},
    {"a", V::kReal, At<&P::moduleSize>, M::kKeep},
    {"b", V::kFlag, At<&P::gs1LineBreak>, M::kKeep},
    {"c", V::kReal, At<&P::lineSpacing>, M::kDefault, 1.2},
    {"d", V::kShort, At<&P::moduleShape>, M::kDefault, 0},
    {"A3", V::kFlag, HeadField<&BarcodeParamsHead::overprintBars>, M::kDefault, 0},
    {"A4", V::kFlag, HeadField<&BarcodeParamsHead::overprintText>, M::kDefault, 0},
}};

// Thirty entries: the 27 keys plus F, H and L, with J0 ahead of J, unlike the tag table.
const std::array<std::string_view, 30> kDataMatrixPresetOrder{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J0", "J", "K", "L", "M", "N", "P",
    "Q", "Q0", "R", "S", "T", "U", "V", "W", "a", "b", "c", "d", "A3", "A4"};

std::string DataMatrixPresetDataText(std::string_view data) {
  return ControlBytesAsMnemonics(data, std::string::npos);
}
