// The parameter keys of the NW-7 block, shared by its art tags and its preset records: one row per
// key with the field it holds, its value type and what a reader does when it is missing. The
// excluded characters ("c", a C text) and the colours are written apart.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/linear/nw7/nw7_params.h"

using Nw7Key = RecordKey<Nw7Params>;

// Every key but "c" in the order of the art tags.
extern const std::array<Nw7Key, 36> kNw7Keys;
// The keys of a preset record in order (the opacity "S0" before its switch "S"); "c" follows "b".
extern const std::array<std::string_view, 36> kNw7PresetKeyOrder;

inline constexpr std::string_view kNw7DataKey = "b";
inline constexpr std::string_view kNw7ExcludedKey = "c";

// The row of a key (the first row for a key that is not the block's).
inline const Nw7Key& FindNw7Key(std::string_view key) {
  const Nw7Key* k = FindRecordKey<Nw7Params>(kNw7Keys, key);
  return k ? *k : kNw7Keys.front();
}
