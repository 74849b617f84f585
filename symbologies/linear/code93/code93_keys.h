// The parameter keys of the Code 93 block, shared by its art tags and its preset records: one row
// per key with the field it holds, its value type and what a reader does when it is missing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/linear/code93/code93_params.h"

using Code93Key = RecordKey<Code93Params>;

// Every key in the order of the art tags.
inline constexpr std::size_t kCode93KeyCount = 30;
extern const std::array<Code93Key, kCode93KeyCount> kCode93Keys;
// The keys of a preset record in order (the opacity "R0" before its switch "R").
extern const std::array<std::string_view, kCode93KeyCount> kCode93PresetKeyOrder;

inline const Code93Key* FindCode93Key(std::string_view key) {
  return FindRecordKey<Code93Params>(kCode93Keys, key);
}
