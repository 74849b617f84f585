/*
 * Binds each parameter key of the EAN/UPC block to its value type, its missing-key rule and an
 * accessor that returns a typed pointer into a given block, and fixes the order of preset records.
 * A compile-time check ties the two orders together. Readers find a row, fetch its field, and for
 * an absent key apply the row's default or its older key.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_params_keys.h"

#include <algorithm>

namespace {

using V = EanKeyValue;
using M = EanKeyMissing;

// The field's C++ type picks the variant alternative, so a row's value type must match it (kFlag
// and kLong std::int32_t, kShort std::int16_t, kReal double): readers and writers take it out with
// std::get, which throws on a mismatch.
template <auto Field>
EanFieldRef At(EanUpcParams& p) {
  return &(p.*Field);
}
// Points at the length-prefix byte of a text array, which gives the std::uint8_t* alternative;
// readers copy 256 bytes through it.
template <auto Field>
EanFieldRef Text(EanUpcParams& p) {
  return &(p.*Field)[0];
}
EanFieldRef FontIndex(EanUpcParams& p) { return &p.textStyle.fontIndex; }
EanFieldRef FontName(EanUpcParams& p) { return &p.textStyle.fontName[0]; }
EanFieldRef StyleKind(EanUpcParams& p) { return &p.textStyle.styleKind; }
EanFieldRef FontSize(EanUpcParams& p) { return &p.textStyle.fontSize; }

constexpr std::array<EanUpcKey, 37> kKeys{{
    {"A", V::kFlag, At<&EanUpcParams::textOn>},
    {"B", V::kShort, At<&EanUpcParams::sizeBasis>},
    {"C", V::kReal, At<&EanUpcParams::totalHeight>},
    {"D", V::kReal, At<&EanUpcParams::scale>},
    {"E", V::kReal, At<&EanUpcParams::barWidthCorrection>},
    {"F", V::kShort, At<&EanUpcParams::addOnKind>},
    {"G", V::kReal, At<&EanUpcParams::barHeight>},
    {"H", V::kReal, At<&EanUpcParams::guardBarHeight>},
    {"i", V::kReal, At<&EanUpcParams::addOnBarHeight>, M::kOlderKey, 0, "I", +1},
    {"J", V::kReal, At<&EanUpcParams::leftMargin>},
    {"K", V::kReal, At<&EanUpcParams::rightMargin>},
    {"L", V::kReal, At<&EanUpcParams::topMargin>},
    {"M", V::kReal, At<&EanUpcParams::bottomMargin>},
    {"N", V::kReal, At<&EanUpcParams::addOnGap>},
    {"O", V::kShort, At<&EanUpcParams::bearerKind>, M::kRequired, 0, {}, 0, true},
    {"P", V::kReal, At<&EanUpcParams::bearerWidth>},
    {"Q", V::kFlag, At<&EanUpcParams::opacityOn>},
    {"Q0", V::kReal, At<&EanUpcParams::opacity>, M::kDefault, 0},
    {"R", V::kShort, FontIndex},
    {"S", V::kText, FontName},
    {"S0", V::kLong, StyleKind, M::kDefault, -1},
    {"T", V::kReal, FontSize, M::kRequired, 0, {}, 0, false, true},
    {"U", V::kShort, At<&EanUpcParams::textPlacement>},
    {"V", V::kReal, At<&EanUpcParams::textOffset>},
    {"W", V::kFlag, At<&EanUpcParams::addOnTextOn>},
    {"X", V::kFlag, At<&EanUpcParams::quietZoneMark>},
    {"y", V::kReal, At<&EanUpcParams::addOnTextOffset>, M::kOlderKey, 0, "Y", -1},
    {"Z", V::kReal, At<&EanUpcParams::tracking>, M::kRequired, 0, {}, 0, false, true},
    {"a", V::kReal, At<&EanUpcParams::horizontalScale>, M::kRequired, 0, {}, 0, false, true},
    {"b", V::kText, Text<&EanUpcParams::data>, M::kPartly},
    {"c", V::kText, Text<&EanUpcParams::addOn>, M::kPartly},
    {"d", V::kFlag, At<&EanUpcParams::outlineText>, M::kDefault, 0},
    {"e", V::kShort, At<&EanUpcParams::symbolStyle>, M::kDefault, 2},
    {"f", V::kFlag, At<&EanUpcParams::roundBarEnds>, M::kDefault, 0},
    {"A2", V::kFlag, At<&EanUpcParams::inverted>, M::kDefault, 0},
    {"A3", V::kFlag, At<&EanUpcParams::overprintBars>, M::kDefault, 0},
    {"A4", V::kFlag, At<&EanUpcParams::overprintText>, M::kDefault, 0},
}};

constexpr std::array<std::string_view, 37> kPresetOrder{
    "A", "B", "C", "D", "E", "F", "G", "H", "i", "J", "K", "L", "M", "N", "O", "P",  "Q0", "Q",  "R",
    "S", "S0", "T", "U", "V", "W", "X", "y", "Z", "a", "b", "c", "d", "e", "f", "A2", "A3", "A4",
};

// Both orders name every key exactly once.
constexpr bool SameKeys() {
  // Each table key must appear exactly once in the preset order and no key twice in the table;
  // with 37 entries on each side, the preset order is then a reordering of the table, so a new key
  // goes into both arrays.
  for (const EanUpcKey& k : kKeys) {
    int n = 0;
    for (std::string_view p : kPresetOrder) n += p == k.key ? 1 : 0;
    if (n != 1) return false;
  }
  for (std::size_t i = 0; i < kKeys.size(); ++i)
    for (std::size_t j = i + 1; j < kKeys.size(); ++j)
      if (kKeys[i].key == kKeys[j].key) return false;
  return true;
}
static_assert(SameKeys());

}  // namespace

const std::array<EanUpcKey, 37> kEanUpcKeys = kKeys;
const std::array<std::string_view, 37> kEanUpcPresetKeyOrder = kPresetOrder;

// Linear search; the preset code dereferences the result unchecked, which SameKeys makes hold for
// every preset-order key.
const EanUpcKey* FindEanUpcKey(std::string_view key) {
  const auto it = std::find_if(kEanUpcKeys.begin(), kEanUpcKeys.end(), [&](const EanUpcKey& k) { return k.key == key; });
  return it == kEanUpcKeys.end() ? nullptr : &*it;
}

// Text fields stay as they were; the double default is cast to the field's width, so "S0" stores
// -1 as std::int32_t and "e" stores 2 as std::int16_t.
void ApplyMissingDefault(const EanUpcKey& k, EanUpcParams& p) {
  const EanFieldRef field = k.field(p);
  if (auto* i32 = std::get_if<std::int32_t*>(&field)) **i32 = static_cast<std::int32_t>(k.missingValue);
  if (auto* i16 = std::get_if<std::int16_t*>(&field)) **i16 = static_cast<std::int16_t>(k.missingValue);
  if (auto* real = std::get_if<double*>(&field)) **real = k.missingValue;
}

// Example: older "I" 20 with H 25 and G 22 gives 20 + (25 - 22) = 23; older "Y" 4 gives 4 - 3 = 1.
// H and G precede "i" and "y" in both orders, so they are already read.
void ApplyOlderKeyValue(const EanUpcKey& k, EanUpcParams& p, double olderValue) {
  *std::get<double*>(k.field(p)) = olderValue + k.olderSign * (p.guardBarHeight - p.barHeight);
}
