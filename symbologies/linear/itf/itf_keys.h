// The parameter keys of the ITF block, shared by its art tags and its preset records: one row per
// key with the field it holds, its value type and what a reader does when the key is missing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/linear/itf/itf_params.h"

enum class ItfKeyValue : std::uint8_t {
  kFlag,   // std::int32_t 0 / 1
  kShort,  // std::int16_t
  kLong,   // std::int32_t
  kReal,   // double
  kText,   // length-prefixed text of 256 bytes
};

enum class ItfKeyMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kPartly,    // the data: reading goes on, and a tag reader ends with '!rSc'
  kDefault,   // the field takes `missingValue`
  kRatio,     // the wide/narrow ratio: a tag reader derives it from the older wide width "H"
};

using ItfFieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*>;

struct ItfKey {
  std::string_view key;
  ItfKeyValue value;
  ItfFieldRef (*field)(ItfParams& p);
  ItfKeyMissing missing = ItfKeyMissing::kRequired;
  double missingValue = 0;
  // Symbols of older versions kept this real in single precision through 16.16 fixed point.
  bool fixedInOlder = false;
};

inline constexpr std::size_t kItfKeyCount = 36;

// Every key, in the order of the art tags.
extern const std::array<ItfKey, kItfKeyCount> kItfKeys;
// The keys in the order of a preset record (the opacity "P0" before its switch "P").
extern const std::array<std::string_view, kItfKeyCount> kItfPresetKeyOrder;

// The row of a key; null for a key that is not the block's.
const ItfKey* FindItfKey(std::string_view key);
// A kDefault key that is missing: its field takes the key's default.
void ApplyItfMissingDefault(const ItfKey& k, ItfParams& p);
// The ratio of a symbol that stored the wide element width instead: wide / narrow within 2.0-3.0
// (2.5 for a narrow width that gives no ratio).
double ItfRatioFromWideWidth(double wide, double narrow);
