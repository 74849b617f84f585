// The data merge's rules of ITF (ITF-14, -16, -6): what it takes from a data file's field, and
// which values of the serial mode still fit the start data.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "plugin/params_header.h"

// A field from a data file, read as the panel reads it (EncodeItf: digits grouped by spaces, or by
// "-" where the template's mode takes them; any other character, a full-width digit too, refuses
// it): 5, 13 or 15 digits get their check digit, 6, 14 or 16 must hold the right one (the panel
// would correct a wrong one and warn). The field as it is; nothing when refused.
std::optional<std::string> TakeItfMergeField(std::string_view field);

// The serial mode's rule (SerialValueReadsAsSequence): a copy's value is drawn only as its sequence
// value, advanced without a typed check digit, with its own check digit.
bool ItfSerialValueFits(const ParamsHeader& start, std::string_view value);
