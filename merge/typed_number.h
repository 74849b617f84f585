#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/window.h"

// Numbers as a user types them into the edits of the data-merge and text-width panels and the run
// dialogs, read the one way every panel of the module reads a typed number (ReadTypedNumber,
// plugin/measurement.h): full-width digits, point and signs as their ASCII forms, blanks around it
// and a unit label after it allowed. A text that is no number (letters, a decimal comma, an empty
// field, "inf", a number beyond the double range) reads nullopt: the field then keeps, and shows
// again, the value it held, never 0. Every result is finite and within its type, so that a step of
// an up-down or a narrowing cast after it is always defined.

// A decimal number ("12.5", "１０", "1e3").
std::optional<double> TypedReal(std::u16string_view text);

// A whole number ("12", "-3", "1e3"); "12.7" is none (a count is taken whole or not at all). One
// beyond 32 bits reads as the limit on its side.
std::optional<std::int32_t> TypedInteger(std::u16string_view text);

// The number an edit shows, read so.
std::optional<double> EditReal(ui::WindowRef edit);
std::optional<std::int32_t> EditInteger(ui::WindowRef edit);

// An up-down's step: the edit's whole number plus delta, held within 32 bits and written back. An
// edit that holds no number is left as it is, for its handler to show the held value again.
void StepIntegerEdit(ui::WindowRef edit, std::int64_t delta);

// A real made a 32-bit integer: truncated toward zero and clamped to the 32-bit range; NaN is 0.
std::int32_t ClampToInt32(double value);

// The integer an up-down's step gives from a typed one, held within 32 bits.
std::int32_t StepInteger(std::int32_t value, std::int64_t delta);
