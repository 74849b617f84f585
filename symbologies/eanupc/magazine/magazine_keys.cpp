/*
 * Tables that tie the short key strings of the magazine code's tags and preset records to members
 * of MagzParams. Each key entry holds a value kind, a missing-key rule and a function that returns
 * a pointer to its member within a given block. The preset order lists the same 41 keys. The label
 * table maps the four label texts, each with two key strings and a byte size. FindMagzKey looks an
 * entry up and ApplyMagzMissingDefault writes an entry's missing value.
 */
#include "symbologies/eanupc/magazine/magazine_keys.h"

#include <algorithm>
#include <cmath>

#include "barcode/art/art_tags.h"

namespace {

using K = MagzKeyValue;
using M = MagzKeyMissing;

// An array member yields a pointer to its first element and a scalar its address, so one template
// serves both numbers and texts.
template <auto Member>
MagzFieldRef Field(MagzParams& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype(p.*Member)>>)
    return &(p.*Member)[0];
  else
    return &(p.*Member);
}
// Works like Field, but reaches the member through one of the block's two text styles.
template <TextStyle MagzParams::*Style, auto Member>
MagzFieldRef StyleField(MagzParams& p) {
  if constexpr (std::is_array_v<std::remove_reference_t<decltype((p.*Style).*Member)>>)
    return &((p.*Style).*Member)[0];
  else
    return &((p.*Style).*Member);
}
// Used for the four label arrays, which decay to a pointer to their first byte.
template <auto Member>
char* Label(MagzParams& p) {
  return p.*Member;
}

}  // namespace

// Keys of the magazine code's tags and preset records.
const std::array<MagzKey, 41> kMagzKeys{{
    {"B", K::kShort, Field<&MagzParams::sizeBasis>},
    {"C", K::kReal, Field<&MagzParams::totalHeight>},
    {"D", K::kReal, Field<&MagzParams::scale>},
    {"E", K::kReal, Field<&MagzParams::barWidthCorrection>},
    {"F", K::kShort, Field<&MagzParams::addOnKind>},
    {"G", K::kReal, Field<&MagzParams::barHeight>},
    {"J", K::kReal, Field<&MagzParams::leftMargin>},
    {"K", K::kReal, Field<&MagzParams::rightMargin>},
    {"L", K::kReal, Field<&MagzParams::topMargin>},
    {"M", K::kReal, Field<&MagzParams::bottomMargin>},
    {"N", K::kReal, Field<&MagzParams::addOnGap>},
    {"Q", K::kFlag, Field<&MagzParams::opacityOn>},
    {"Q0", K::kReal, Field<&MagzParams::opacity>, M::kDefault, 0},
    {"R", K::kShort, StyleField<&MagzParams::janTextStyle, &TextStyle::fontIndex>},
    {"r", K::kShort, StyleField<&MagzParams::labelTextStyle, &TextStyle::fontIndex>},
    {"S", K::kText, StyleField<&MagzParams::janTextStyle, &TextStyle::fontName>},
    {"S0", K::kLong, StyleField<&MagzParams::janTextStyle, &TextStyle::styleKind>, M::kDefault, -1},
    {"s", K::kText, StyleField<&MagzParams::labelTextStyle, &TextStyle::fontName>},
    {"s0", K::kLong, StyleField<&MagzParams::labelTextStyle, &TextStyle::styleKind>, M::kDefault, -1},
    {"T", K::kReal, StyleField<&MagzParams::janTextStyle, &TextStyle::fontSize>, M::kRequired, 0, true},
    {"t", K::kReal, StyleField<&MagzParams::labelTextStyle, &TextStyle::fontSize>, M::kRequired, 0, true},
    {"U", K::kReal, Field<&MagzParams::janTextLeading>},
    {"u", K::kShort, Field<&MagzParams::labelTextAlign>},
    {"V", K::kReal, Field<&MagzParams::janTextOffsetX>},
    {"v", K::kReal, Field<&MagzParams::labelTextOffsetX>},
    {"Y", K::kReal, Field<&MagzParams::janTextOffsetY>},
    {"y", K::kReal, Field<&MagzParams::labelTextOffsetY>},
    {"Z", K::kReal, Field<&MagzParams::janTextTracking>, M::kRequired, 0, true},
    {"z", K::kReal, Field<&MagzParams::labelTextTracking>, M::kRequired, 0, true},
    {"a", K::kReal, Field<&MagzParams::janTextHorizontalScale>, M::kRequired, 0, true},
    {"p", K::kReal, Field<&MagzParams::labelTextHorizontalScale>, M::kRequired, 0, true},
    {"b", K::kText, Field<&MagzParams::data>, M::kPartly},
    {"c", K::kText, Field<&MagzParams::addOn>, M::kPartly},
    {"d", K::kFlag, Field<&MagzParams::labelOn>},
    {"i", K::kFlag, Field<&MagzParams::outlineText>, M::kDefault, 0},
    {"n", K::kFlag, Field<&MagzParams::janTextTwoLines>, M::kDefault, 1},
    {"o", K::kShort, Field<&MagzParams::janTextAlign>, M::kDefault, 2},
    {"q", K::kFlag, Field<&MagzParams::roundBarEnds>, M::kDefault, 0},
    {"A2", K::kFlag, Field<&MagzParams::inverted>, M::kDefault, 0},
    {"A3", K::kFlag, Field<&MagzParams::overprintBars>, M::kDefault, 0},
    {"A4", K::kFlag, Field<&MagzParams::overprintText>, M::kDefault, 0},
}};

// The order matches kMagzKeys except that Q0 comes before Q.
const std::array<std::string_view, 41> kMagzPresetKeyOrder{
    "B", "C", "D", "E", "F", "G", "J", "K", "L", "M", "N", "Q0", "Q", "R",  "r",  "S",  "S0", "s",  "s0", "T", "t",
    "U", "u", "V", "v", "Y", "y", "Z", "z", "a", "p", "b",  "c", "d", "i",  "n",  "o",  "q",  "A2", "A3", "A4"};

// The sizes differ: prefix and suffix take the long byte size, and the two separators the short
// one.
const std::array<MagzLabelKey, 4> kMagzLabelKeys{{
    {"j", "e", Label<&MagzParams::labelPrefix>, kMagzLongLabelBytes},
    {"k", "f", Label<&MagzParams::codeSeparator>, kMagzShortLabelBytes},
    {"l", "g", Label<&MagzParams::suffixSeparator>, kMagzShortLabelBytes},
    {"m", "h", Label<&MagzParams::labelSuffix>, kMagzLongLabelBytes},
}};

// The search is linear and exact, and case matters, so "r" and "R" name different fonts. An
// unknown key gives nullptr.
const MagzKey* FindMagzKey(std::string_view key) {
  const auto it = std::find_if(kMagzKeys.begin(), kMagzKeys.end(), [&](const MagzKey& k) { return k.key == key; });
  return it == kMagzKeys.end() ? nullptr : &*it;
}

// A field reached as a uint8_t pointer receives nothing. Every other field gets the entry's
// missingValue cast to its type, so "S0" stores -1 and "o" stores 2.
void ApplyMagzMissingDefault(const MagzKey& k, MagzParams& p) {
  std::visit(
      [&](auto* f) {
        using T = std::remove_pointer_t<decltype(f)>;
        if constexpr (!std::is_same_v<T, std::uint8_t>) *f = static_cast<T>(k.missingValue);
      },
      k.field(p));
}

// Passes the stored value through OlderFixedPointValue unchanged in meaning.
double MagzOlderFixedValue(double stored) { return OlderFixedPointValue(stored); }
