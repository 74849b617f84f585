// The parameter keys of the ITF block, shared by its art tags and its preset records: one row per
// key with the field it holds, its value type and what a reader does when the key is missing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/linear/itf/itf_params.h"

using ItfKey = RecordKey<ItfParams>;

inline constexpr std::size_t kItfKeyCount = 36;

// Every key, in the order of the art tags.
extern const std::array<ItfKey, kItfKeyCount> kItfKeys;
// The keys in the order of a preset record (the opacity "P0" before its switch "P").
extern const std::array<std::string_view, kItfKeyCount> kItfPresetKeyOrder;

// The row of a key; null for a key that is not the block's.
inline const ItfKey* FindItfKey(std::string_view key) { return FindRecordKey<ItfParams>(kItfKeys, key); }
// The ratio of a symbol that stored the wide element width instead: wide / narrow within 2.0-3.0
// (2.5 for a narrow width that gives no ratio).
double ItfRatioFromWideWidth(double wide, double narrow);
