#include "symbologies/linear/code39/code39_keys.h"

#include <algorithm>
#include <type_traits>

namespace {

using K = Code39KeyValue;

template <auto Member>
Code39FieldRef Field(Code39Params& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.*Member)>>)
    return &(p.*Member)[0];
  else
    return &(p.*Member);
}
template <auto Member>
Code39FieldRef StyleField(Code39Params& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.textStyle.*Member)>>)
    return &(p.textStyle.*Member)[0];
  else
    return &(p.textStyle.*Member);
}

}  // namespace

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
    {"P", K::kShort, Field<&Code39Params::bearerKind>},
    {"Q", K::kReal, Field<&Code39Params::bearerWidth>},
    {"R", K::kFlag, Field<&Code39Params::opacityEnabled>},
    {"R0", K::kReal, Field<&Code39Params::opacity>},
    {"S", K::kShort, StyleField<&TextStyle::fontIndex>},
    {"T", K::kPascal, StyleField<&TextStyle::fontName>},
    {"T0", K::kLong, StyleField<&TextStyle::styleKind>},
    {"U", K::kReal, StyleField<&TextStyle::fontSize>, true},
    {"V", K::kShort, Field<&Code39Params::textPlacement>},
    {"W", K::kReal, Field<&Code39Params::textOffset>},
    {"X", K::kFlag, Field<&Code39Params::showStartStop>},
    {"Y", K::kReal, Field<&Code39Params::tracking>, true},
    {"Z", K::kReal, Field<&Code39Params::horizontalScale>, true},
    {"a", K::kPascal, Field<&Code39Params::data>},
    {"b", K::kCText, Field<&Code39Params::excludedChars>},
    {"c", K::kShort, Field<&Code39Params::checkOption>},
    {"d", K::kShort, Field<&Code39Params::checkKind>},
    {"e", K::kReal, Field<&Code39Params::wideRatio>},
    {"f", K::kFlag, Field<&Code39Params::fullAscii>},
    {"g", K::kFlag, Field<&Code39Params::outlineText>},
    {"h", K::kFlag, Field<&Code39Params::roundBarEnds>},
    {"A2", K::kFlag, Field<&Code39Params::inverted>},
    {"A3", K::kFlag, Field<&Code39Params::overprintBars>},
    {"A4", K::kFlag, Field<&Code39Params::overprintText>},
}};

const std::array<std::string_view, 37> kCode39PresetKeyOrder{
    "A", "B", "C", "D", "F", "G", "H", "J", "K", "L", "M", "N", "O", "P", "Q", "R0", "R", "S", "T",
    "T0", "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "d", "e", "f", "g", "h", "A2", "A3", "A4"};

const Code39Key* FindCode39Key(std::string_view key) {
  const auto it = std::find_if(kCode39Keys.begin(), kCode39Keys.end(), [&](const Code39Key& k) { return k.key == key; });
  return it == kCode39Keys.end() ? nullptr : &*it;
}
