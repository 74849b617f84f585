// The parameter keys the QR-family blocks share in their art tags and preset records: one row per
// key with its field, value type and what a tag reader does when it is missing. QR Code and rMQR use
// the same keys for the same settings; the rows over fields the blocks name alike come from one
// template here, and each block's own keys file adds its own rows.
//
// Keys that a reader treats by hand stay out of the rows: E and J (the mode, with the older code),
// G and n (the module size in mm and in points), H and P (the data and the format data), V (the
// excluded characters) and o (line break per AI, whose default follows the GS1 flag).
#pragma once
#include <array>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "barcode/record_schema.h"
#include "barcode/text_style.h"

// The rows over fields every QR-family block (Micro QR too) names alike, in no particular order.
template <class P>
constexpr std::array<RecordKey<P>, 18> QrFamilyCoreKeys() {
  using V = RecordValue;
  using M = RecordMissing;
  return {{
      {"B", V::kShort, RecordFieldOf<P, &P::level>},
      {"I", V::kShort, RecordFieldOf<P, &P::quietZone>},
      {"K", V::kShort, RecordFieldOf<P, &P::lineEndCode>},
      {"L", V::kReal, RecordFieldOf<P, &P::darkModuleCorrection>, M::kDefault, 0},
      {"a", V::kFlag, RecordFieldOf<P, &P::textShown>, M::kDefault, 1},
      {"b", V::kFlag, RecordFieldOf<P, &P::outlineText>, M::kDefault, 0},
      // Missing from tags: the font name emptied and the label font resolved (the reader's step).
      {"c", V::kShort, RecordStyleFieldOf<P, &TextStyle::fontIndex>, M::kKeep},
      {"d", V::kPascal, RecordStyleFieldOf<P, &TextStyle::fontName>, M::kKeep},
      {"d0", V::kLong, RecordStyleFieldOf<P, &TextStyle::styleKind>, M::kDefault, -1},
      {"e", V::kReal, RecordStyleFieldOf<P, &TextStyle::fontSize>, M::kKeep},
      {"f", V::kShort, RecordFieldOf<P, &P::textPlacement>, M::kDefault, 9},
      {"g", V::kReal, RecordFieldOf<P, &P::tracking>, M::kDefault, 0},
      {"h", V::kReal, RecordFieldOf<P, &P::horizontalScale>, M::kDefault, 100},
      {"i", V::kReal, RecordFieldOf<P, &P::textOffsetX>, M::kDefault, 0},
      {"j", V::kReal, RecordFieldOf<P, &P::textOffsetY>, M::kDefault, 0},
      {"A2", V::kFlag, RecordFieldOf<P, &P::inverted>, M::kDefault, 0},
      {"A3", V::kFlag, RecordFieldOf<P, &P::overprintModules>, M::kDefault, 0},
      {"A4", V::kFlag, RecordFieldOf<P, &P::overprintText>, M::kDefault, 0},
  }};
}

// The rows QR Code and rMQR share: the core rows, then opacity, GS1, line spacing and module shape
// under the keys those two blocks give them.
template <class P>
constexpr std::array<RecordKey<P>, 23> QrFamilySharedKeys() {
  using V = RecordValue;
  using M = RecordMissing;
  std::array<RecordKey<P>, 23> keys{};
  std::size_t n = 0;
  for (const RecordKey<P>& k : QrFamilyCoreKeys<P>()) keys[n++] = k;
  const RecordKey<P> own[] = {
      {"T", V::kFlag, RecordFieldOf<P, &P::opacityOn>},
      {"T0", V::kReal, RecordFieldOf<P, &P::opacity>, M::kDefault, 0},
      {"U", V::kShort, RecordFieldOf<P, &P::gs1>, M::kDefault, 0},
      {"p", V::kReal, RecordFieldOf<P, &P::lineSpacing>, M::kDefault, 1.2},
      {"q", V::kShort, RecordFieldOf<P, &P::moduleShape>, M::kDefault, 0},
  };
  for (const RecordKey<P>& k : own) keys[n++] = k;
  return keys;
}

// Whether each row of keys is named once by the tag order and once by the preset order, and once by
// the read order unless readFirst names it (those rows are read before the others), and whether both
// write orders name handKeys keys more (the keys read and written by hand).
template <class K, std::size_t N>
constexpr bool QrFamilyOrdersNameEveryRow(const std::array<K, N>& keys, std::span<const std::string_view> tags,
                                          std::span<const std::string_view> presets,
                                          std::span<const std::string_view> reads, std::size_t handKeys,
                                          std::span<const std::string_view> readFirst = {}) {
  for (const K& k : keys) {
    int tagged = 0, preset = 0, read = 0, first = 0;
    for (std::string_view o : tags) tagged += o == k.key;
    for (std::string_view o : presets) preset += o == k.key;
    for (std::string_view o : reads) read += o == k.key;
    for (std::string_view o : readFirst) first += o == k.key;
    if (tagged != 1 || preset != 1 || read != (first ? 0 : 1)) return false;
  }
  return tags.size() == N + handKeys && presets.size() == N + handKeys;
}

// Keys that stand as they are in the older tag layout too (every other key of an older symbol is
// its marker key with the last character replaced by the short key).
inline constexpr std::array<std::string_view, 5> kQrFamilyFixedKeys = {"T0", "d0", "A2", "A3", "A4"};
bool IsQrFamilyFixedKey(std::string_view key);

// The keys read or written by hand (see above).
inline constexpr std::string_view kQrOlderModeKey = "E", kQrModeKey = "J", kQrModuleMmKey = "G",
                                  kQrModulePtKey = "n", kQrDataKey = "H", kQrFormatDataKey = "P",
                                  kQrExcludedKey = "V", kQrLineBreakKey = "o";

// The older mode code E written for an effective mode (and mode choice), and the mode choice a
// reader makes of an E found without J.
std::int16_t QrOlderModeCode(std::int16_t effectiveMode, std::int16_t modeChoice);
std::int16_t QrModeChoiceOfOlderCode(std::int16_t olderCode);

// Whether a symbol's data tag H holds Shift_JIS bytes (else UTF-8). The Shift_JIS mode choices (-1,
// 5, 6) always do and the others never, but "UTF-8 または Shift_JIS" (0) chose by the text: there
// the older code E the writer derived from the effective mode says which (-2 Shift_JIS, -1 UTF-8).
// Only a symbol without such a code (no E, or another value) is judged by its bytes, Shift_JIS when
// they are not valid UTF-8: Shift_JIS text can be valid UTF-8 too (凜子 is EA A3 8E 71, "꣎q").
bool QrTagDataIsShiftJis(std::int16_t modeChoice, std::optional<std::int16_t> olderCode, std::string_view data);

// Module sizes: the mm of G from points, and points from mm.
double QrModuleMm(double points);
double QrModulePoints(double mm);
