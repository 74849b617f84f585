// The parameter keys of the Code 39 block, shared by its art tags and its preset records: one row
// per key with the field it holds and its value type, in the order of the art tags.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/linear/code39/code39_params.h"

enum class Code39KeyValue : std::uint8_t {
  kFlag,    // std::int32_t 0 / 1
  kShort,   // std::int16_t
  kLong,    // std::int32_t
  kReal,    // double
  kPascal,  // length-prefixed text of 256 bytes
  kCText,   // the zero-terminated excluded characters
};

using Code39FieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*, char*>;

struct Code39Key {
  std::string_view key;
  Code39KeyValue value;
  Code39FieldRef (*field)(Code39Params& p);
  // Symbols of older versions keep this real in single precision through a 16.16 fixed-point value.
  bool fixedInOlder = false;
};

// Every key in the order of the art tags (colour tags follow).
extern const std::array<Code39Key, 37> kCode39Keys;
// The keys of a preset record in order (the opacity "R0" before its switch "R").
extern const std::array<std::string_view, 37> kCode39PresetKeyOrder;

// The row of a key; null for a key that is not the block's.
const Code39Key* FindCode39Key(std::string_view key);
