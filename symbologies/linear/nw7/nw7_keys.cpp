#include "symbologies/linear/nw7/nw7_keys.h"

#include <algorithm>
#include <type_traits>

namespace {

using K = Nw7KeyValue;

template <auto Member>
Nw7FieldRef Field(Nw7Params& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.*Member)>>)
    return &(p.*Member)[0];
  else
    return &(p.*Member);
}
template <auto Member>
Nw7FieldRef StyleField(Nw7Params& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.textStyle.*Member)>>)
    return &(p.textStyle.*Member)[0];
  else
    return &(p.textStyle.*Member);
}

}  // namespace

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
    {"S0", K::kReal, Field<&Nw7Params::opacity>, true, 0},
    {"T", K::kShort, StyleField<&TextStyle::fontIndex>},
    {"U", K::kText, StyleField<&TextStyle::fontName>},
    {"U0", K::kLong, StyleField<&TextStyle::styleKind>, true, -1},
    {"V", K::kReal, StyleField<&TextStyle::fontSize>, false, 0, true},
    {"W", K::kShort, Field<&Nw7Params::textPlacement>},
    {"X", K::kReal, Field<&Nw7Params::textOffset>},
    {"Y", K::kFlag, Field<&Nw7Params::showStartStop>},
    {"Z", K::kReal, Field<&Nw7Params::tracking>, false, 0, true},
    {"a", K::kReal, Field<&Nw7Params::horizontalScale>, false, 0, true},
    {"b", K::kText, Field<&Nw7Params::data>},
    {"d", K::kShort, Field<&Nw7Params::checkOption>},
    {"e", K::kShort, Field<&Nw7Params::checkKind>},
    {"f", K::kReal, Field<&Nw7Params::wideRatio>, true, 2.5},
    {"g", K::kFlag, Field<&Nw7Params::outlineText>, true, 0},
    {"h", K::kFlag, Field<&Nw7Params::roundBarEnds>, true, 0},
    {"A2", K::kFlag, Field<&Nw7Params::inverted>, true, 0},
    {"A3", K::kFlag, Field<&Nw7Params::overprintBars>, true, 0},
    {"A4", K::kFlag, Field<&Nw7Params::overprintText>, true, 0},
}};

const std::array<std::string_view, 36> kNw7PresetKeyOrder{
    "A", "B", "C", "D", "F", "G", "H", "I", "K", "L", "M", "N", "O", "P", "Q", "R", "S0", "S",
    "T", "U", "U0", "V", "W", "X", "Y", "Z", "a", "b", "d", "e", "f", "g", "h", "A2", "A3", "A4"};

const Nw7Key& FindNw7Key(std::string_view key) {
  const auto it = std::find_if(kNw7Keys.begin(), kNw7Keys.end(), [&](const Nw7Key& k) { return k.key == key; });
  return it == kNw7Keys.end() ? kNw7Keys.front() : *it;
}

void ApplyNw7MissingDefault(const Nw7Key& k, Nw7Params& p) {
  std::visit(
      [&](auto* f) {
        using T = std::remove_pointer_t<decltype(f)>;
        if constexpr (!std::is_same_v<T, std::uint8_t>) *f = static_cast<T>(k.missingValue);
      },
      k.field(p));
}
