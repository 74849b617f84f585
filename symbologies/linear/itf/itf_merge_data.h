// The data merge's rules of ITF (ITF-14, -16, -6): what it takes from a data file's field, and
// which values of the serial mode still fit the start data.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "barcode/merge_data/merge_field_rule.h"
#include "plugin/params_header.h"

// A field from a data file, read as the template's panel reads it (EncodeItf in the template's mode:
// digits grouped by spaces, or by "-" in the free mode; any other character, a full-width digit too,
// refuses it): 5, 13 or 15 digits get their check digit, 6, 14 or 16 hold it, typed as the field
// holds it (the panel would correct a wrong one and warn).
std::optional<MergeFieldReading> ReadItfMergeField(const ParamsHeader& templ, std::string_view field);
inline constexpr auto TakeItfMergeField = TakeMergeFieldOf<ReadItfMergeField>;

// The serial mode's rule (SerialValueReadsAsSequence): a copy's value is drawn only as its sequence
// value, advanced without a typed check digit, with its own check digit.
bool ItfSerialValueFits(const ParamsHeader& start, std::string_view value);
