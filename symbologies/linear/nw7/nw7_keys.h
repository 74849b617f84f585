// The parameter keys of the NW-7 block, shared by its art tags and its preset records: one row per
// key with the field it holds, its value type and what a reader does when it is missing. The
// excluded characters ("c", a C text) and the colours are written apart.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/linear/nw7/nw7_params.h"

enum class Nw7KeyValue : std::uint8_t { kFlag, kShort, kLong, kReal, kText };

using Nw7FieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*>;

struct Nw7Key {
  std::string_view key;
  Nw7KeyValue value;
  Nw7FieldRef (*field)(Nw7Params& p);
  // A key added after the first version: when missing the field takes missingValue; otherwise a
  // tag reader stops at a missing key and a preset reader leaves the field.
  bool optional = false;
  double missingValue = 0;
  // Older symbols keep this real in single precision through a 16.16 fixed-point value.
  bool fixedInOlder = false;
};

// Every key but "c" in the order of the art tags.
extern const std::array<Nw7Key, 36> kNw7Keys;
// The keys of a preset record in order (the opacity "S0" before its switch "S"); "c" follows "b".
extern const std::array<std::string_view, 36> kNw7PresetKeyOrder;

inline constexpr std::string_view kNw7DataKey = "b";
inline constexpr std::string_view kNw7ExcludedKey = "c";

const Nw7Key& FindNw7Key(std::string_view key);
void ApplyNw7MissingDefault(const Nw7Key& k, Nw7Params& p);
