// The decimal arithmetic of serial numbers: every decimal digit of a text, wherever it stands,
// forms one number of any length; a step is added to (or taken from) that number and the digits
// of the result go back into the places of the old ones, the other characters staying where they
// are. "A-0099" plus "1" is "A-0100", "No.999-A" plus "1" is "1No.000-A".
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/host_types.h"

// AddDecimalStrings's result for a text or step without a digit (the text is left as it was).
inline constexpr AIErr kNoDigitsErr = -1;

// The characters '0'-'9' of text, in order, into *digits. Returns true when there were none.
bool ExtractDigits(std::string_view text, std::string* digits);

// Puts digits back into *text: walking the text and the digits from the right, each digit position
// of the text takes the next digit and every other character stays; digits left over when the text
// has no more digit positions go, in order, to the very start of the text. Digit positions left
// over (fewer digits than positions) keep what they held.
void MergeDigitsIntoText(std::string* text, std::string_view digits);

// Adds the number formed by the digits of step to the number formed by the digits of *text (with
// subtract: takes it away), in 8-digit chunks from the right. The result keeps the width of the
// text's number unless it grows (lower chunks are written with all their 8 digits, so a step
// longer than the number widens it to whole chunks); a subtraction that would go below zero
// leaves the text as it was. 0, kNoDigitsErr when the text or the step holds no digit (the text
// unchanged), kOutOfMemoryErr when memory runs out.
AIErr AddDecimalStrings(std::string* text, std::string_view step, bool subtract);

// The step template of a start text: every decimal digit replaced by "0".
std::string StepTemplateOf(std::string_view start);
