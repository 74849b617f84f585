// The parameter keys of the CODE128 and GS1-128 block shared by its art tags and preset records:
// one row per key with its field, value type and what a reader does when it is missing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/linear/code128/code128_params.h"

using Code128Key = RecordKey<Code128Params>;

// The keys of the table, in the order of a preset record and of the tags. The data "W" is read
// first (partly), the excluded characters "X" and the code-set mode "g" with its older companion
// "b" (the flag of a mode other than edited, no field of its own) are kept for the readers' own
// steps.
extern const std::array<Code128Key, 35> kCode128Keys;

inline constexpr std::string_view kCode128BestModeKey = "b";

// The mnemonic of a code of the older stored data (161-205), or empty.
std::string_view OlderCode128StoredMnemonic(std::uint8_t byte);

// The older stored data spelled out: "<CODE A>", "<CODE B>" or "<CODE C>" for the code-set types
// 1-3, then the data with each byte 161-205 written as its mnemonic. False when a mnemonic would
// take the result past 249 characters; data then keeps what was converted up to there.
bool ExpandCode128StoredData(std::string& data, std::int16_t codeSetType);
