// The parameter keys of the 2 of 5 family's block, shared by the art tags and the preset records:
// one row per key with the field it holds, its value type and what a reader does when it is missing.
// Interleaved 2 of 5 and MSI Plessey store no character gap; Code, Matrix and NEC 2 of 5 add "E".
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/linear/two_of_five/tof_params.h"

using TofKey = RecordKey<TofParams>;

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
// The ratio of a symbol that stored the wide element width instead: wide / narrow within 2.0-3.0
// (2.5 for a narrow width that gives no ratio).
double TofRatioFromWideWidth(double wide, double narrow);
