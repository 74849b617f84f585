// The parameter keys of the 2 of 5 family's block, shared by the art tags and the preset records:
// one row per key with the field it holds, its value type and what a reader does when it is missing.
// Interleaved 2 of 5 and MSI Plessey store no character gap; Code, Matrix and NEC 2 of 5 add "E".
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "symbologies/linear/two_of_five/tof_params.h"

enum class TofKeyValue : std::uint8_t {
  kFlag,   // std::int32_t 0 / 1
  kShort,  // std::int16_t
  kLong,   // std::int32_t
  kReal,   // double
  kText,   // length-prefixed text of 256 bytes
};

enum class TofKeyMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kPartly,    // the data: reading goes on, and a tag reader ends with '!rSc'
  kDefault,   // the field takes `missingValue`
  kRatio,     // the wide/narrow ratio: a tag reader derives it from the older wide width "H"
  kCheck,     // check option and kind: an older symbol kept one append flag "E" instead
};

using TofFieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*>;

struct TofKey {
  std::string_view key;
  TofKeyValue value;
  TofFieldRef (*field)(TofParams& p);
  TofKeyMissing missing = TofKeyMissing::kRequired;
  double missingValue = 0;
  // Symbols of older versions kept this real in single precision through 16.16 fixed point.
  bool fixedInOlder = false;
};

inline constexpr std::size_t kTwoOf5KeyCount = 32;
inline constexpr std::size_t kCodeTofKeyCount = 33;

// Every key, in the order of the art tags, without and with the character gap.
extern const std::array<TofKey, kTwoOf5KeyCount> kTwoOf5Keys;
extern const std::array<TofKey, kCodeTofKeyCount> kCodeTofKeys;
// The keys in the order of a preset record (the opacity "P0" before its switch "P").
extern const std::array<std::string_view, kTwoOf5KeyCount> kTwoOf5PresetKeyOrder;
extern const std::array<std::string_view, kCodeTofKeyCount> kCodeTofPresetKeyOrder;

// The keys of a symbology with (gap) or without a character gap.
std::span<const TofKey> TofKeys(bool gap);
std::span<const std::string_view> TofPresetKeyOrder(bool gap);
// The row of a key; null for a key that is not the block's.
const TofKey* FindTofKey(bool gap, std::string_view key);
inline const TofKey* FindTwoOf5Key(std::string_view key) { return FindTofKey(false, key); }
// A kDefault key that is missing: its field takes the key's default.
void ApplyTofMissingDefault(const TofKey& k, TofParams& p);
// The ratio of a symbol that stored the wide element width instead: wide / narrow within 2.0-3.0
// (2.5 for a narrow width that gives no ratio).
double TofRatioFromWideWidth(double wide, double narrow);
