#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "plugin/measurement.h"
#include "platform/ui/window.h"

// Numbers as a user types them into the edits of the data-merge and text-width panels and the run
// dialogs, read the one way every panel of the module reads a typed number (ReadFieldNumber,
// plugin/measurement.h): full-width digits, point and signs as their ASCII forms, blanks around it.
// The whole text is the number: nothing after it is passed over ("1cm" is no count). A text that is
// no number (letters, an empty field, "inf", a number beyond the double range) reads nullopt: the
// field then keeps, and shows again, the value it held, never 0. Every result is finite and within
// its type, so that a step of an up-down or a narrowing cast after it is always defined.

// A decimal number of no unit ("12.5", "１０", "1e3"); "12.5 mm" is none.
std::optional<double> TypedReal(std::u16string_view text);

// A whole number ("12", "-3", "1e3"); "12.7" and "3cm" are none (a count is taken whole or not at
// all). One beyond 32 bits reads as the limit on its side.
std::optional<std::int32_t> TypedInteger(std::u16string_view text);

// The number a named field holds, read for the field's unit (ReadFieldNumber): a count (kWhole)
// takes digits and a sign only, a percent "%", a length a length label converted. A number the field
// cannot take ("1cm" or "2.5" in a count, "10mm" in a tracking) is refused: an alert names the field
// and what was typed (TellRefusedNumber), and nothing is returned, so that the field shows the value
// it held again (*refused, when given, is then set). An empty text or one that is no number returns
// nothing, unsaid.
std::optional<double> TakeEditNumber(ui::WindowRef edit, FieldUnit unit, std::string_view field,
                                     bool* refused = nullptr);
// TakeEditNumber of a count, held within 32 bits.
std::optional<std::int32_t> TakeEditInteger(ui::WindowRef edit, std::string_view field);

// Tells the user (an alert with the product tag) why a typed number was not taken.
void TellRefusedNumber(std::string_view refusal);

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
