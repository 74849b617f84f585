// The parameter keys of the Code 93 block, shared by its art tags and its preset records: one row
// per key with the field it holds, its value type and what a reader does when it is missing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

#include "symbologies/linear/code93/code93_params.h"

enum class Code93KeyValue : std::uint8_t {
  kFlag,    // "1" / "0"
  kShort,   // "%hd"
  kLong,    // "%ld"
  kReal,    // "%.6lf"
  kPascal,  // length-prefixed text
  kPlain,   // zero-terminated text (the excluded characters)
};

enum class Code93KeyMissing : std::uint8_t {
  kRequired,  // a tag reader stops with the error; a preset reader leaves the field
  kPartly,    // the data: the field stays, reading goes on, the tag reader reports '!rSc'
  kDefault,   // the field takes `missingValue` (a plain text becomes empty)
};

using Code93FieldRef = std::variant<std::int32_t*, std::int16_t*, double*, std::uint8_t*, char*>;

struct Code93Key {
  std::string_view key;
  Code93KeyValue value;
  Code93FieldRef (*field)(Code93Params& p);
  Code93KeyMissing missing = Code93KeyMissing::kRequired;
  double missingValue = 0;
  // Older symbols keep this real in single precision through a 16.16 fixed-point value.
  bool fixedInOlder = false;
};

// Every key in the order of the art tags.
inline constexpr std::size_t kCode93KeyCount = 30;
extern const std::array<Code93Key, kCode93KeyCount> kCode93Keys;
// The keys of a preset record in order (the opacity "R0" before its switch "R").
extern const std::array<std::string_view, kCode93KeyCount> kCode93PresetKeyOrder;

const Code93Key* FindCode93Key(std::string_view key);
void ApplyCode93MissingDefault(const Code93Key& k, Code93Params& p);
