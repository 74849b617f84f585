// The data merge's rules of ITF (ITF-14, -16, -6): what it takes from a data file's field, and
// which values of the serial mode still fit the start data.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "plugin/params_header.h"

// A field from a data file: digits only (DigitOnlyField: full-width digits taken as digits), which
// the encoder takes as they read: 5, 13 or 15 digits get their check digit, 6, 14 or 16 must hold
// the right one (the panel would correct a wrong one and warn). The ASCII digits; nothing when
// refused.
std::optional<std::string> TakeItfMergeField(std::string_view field);

// A serial copy's value fits while it holds no more digits than the start data (a carry that adds
// one would make the last data digit the check digit, or change the symbol's length).
bool ItfSerialValueFits(const ParamsHeader& start, std::string_view value);
