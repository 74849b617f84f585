#pragma once

#include <cstdint>
#include <string_view>

// Numbers as a user types them into the edits of the data-merge and text-width panels and the run
// dialogs: the number at the start of the text, after blanks, tabs and one '+'; whatever follows
// it is ignored, and text that starts with no number reads 0. Every result is finite and within its
// type, so that a step of an up-down or a narrowing cast after it is always defined.

// A decimal number ("12.5", "1e3"); "inf", "nan" and numbers beyond the double range read 0.
double TypedReal(std::string_view text);

// An integer ("12", "-3"; "12.7" reads 12). One beyond 32 bits reads as the limit on its side.
std::int32_t TypedInteger(std::string_view text);

// A real made a 32-bit integer: truncated toward zero and clamped to the 32-bit range; NaN is 0.
std::int32_t ClampToInt32(double value);

// The integer an up-down's step gives from a typed one, held within 32 bits.
std::int32_t StepInteger(std::int32_t value, std::int64_t delta);
