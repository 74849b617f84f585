// The parameter keys of the Code 39 block, shared by its art tags and its preset records: one row
// per key with the field it holds and its value type, in the order of the art tags. The keys a
// preset record may lack (added later) take their defaults.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/linear/code39/code39_params.h"

using Code39Key = RecordKey<Code39Params>;

// Every key in the order of the art tags (colour tags follow).
extern const std::array<Code39Key, 37> kCode39Keys;
// The keys of a preset record in order (the opacity "R0" before its switch "R").
extern const std::array<std::string_view, 37> kCode39PresetKeyOrder;

// The row of a key; null for a key that is not the block's.
inline const Code39Key* FindCode39Key(std::string_view key) { return FindRecordKey<Code39Params>(kCode39Keys, key); }
