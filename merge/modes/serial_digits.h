// The decimal arithmetic of serial numbers: every decimal digit of a text, wherever it stands (in a
// symbol's data every digit its reading takes as itself, not those of mnemonics and comments),
// forms one number of any length; a step is added to (or taken from) that number and the digits
// of the result go back into the places of the old ones, the other characters staying where they
// are. "A-0099" plus "1" is "A-0100"; a number that grows gets its new digit right before its first
// digit: "No.999-A" plus "1" is "No.1000-A".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "merge/fill/serial_step.h"
#include "platform/host_types.h"

// AddDecimalStrings's result for a text or step without a digit (the text is left as it was).
inline constexpr AIErr kNoDigitsErr = -1;

// The characters '0'-'9' of text, in order, into *digits. Returns true when there were none.
bool ExtractDigits(std::string_view text, std::string* digits);

// Puts digits back into *text: walking the text and the digits from the right, each digit position
// of the text takes the next digit and every other character stays; digits left over when the text
// has no more digit positions go, in order, right before its first digit (to its end when it has
// none). Digit positions left over (fewer digits than positions) keep what they held.
void MergeDigitsIntoText(std::string* text, std::string_view digits);

// Adds the number formed by the digits of step to the number formed by the digits of *text (with
// subtract: takes it away), in 8-digit chunks from the right. A step's value is its number: its
// leading zeros never count. The result keeps the width of the text's number unless it grows; a
// subtraction that would go below zero leaves the text as it was. 0, kNoDigitsErr when the text or
// the step holds no digit (the text unchanged), kOutOfMemoryErr when memory runs out.
AIErr AddDecimalStrings(std::string* text, std::string_view step, bool subtract);

// The same for a text that a symbology reads as *literal says (one flag per byte, empty: every byte
// read as itself; barcode/merge_data/serial_start_data.h): only the digits read as themselves form
// the number, the digits of mnemonics and comments stay as they are, and digits left over go to the
// text's carry place (SerialCarryPlace: right before the number's first digit), each read as itself
// in *literal.
AIErr AddDecimalStrings(std::string* text, std::vector<bool>* literal, std::string_view step, bool subtract);

// Counts on by `by` run `run` (from 0, left to right) of text's runs of digits (KeepOneSerialRun with
// that run chosen), as AddDecimalStrings adds: exact at any length, the run as wide as it was unless
// the number grows (its new digit right before the run), every other digit and character as it
// stands ("Page 7 of 9" on by 2 in run 0 is "Page 9 of 9", "No.099" on by 1 "No.100"). The page
// numbers of a run count with it. 0, kNoDigitsErr when text holds no such run (it stays),
// kOutOfMemoryErr.
AIErr CountDigitRun(std::string* text, std::uint64_t by, std::size_t run);
// CountDigitRun of the first run: the names of added artboards count with it.
AIErr CountFirstDigitRun(std::string* text, std::uint64_t by);

// AdvanceSerialValue's result for a step counting down past 0 (the text is left as it was).
inline constexpr AIErr kBelowZeroErr = -2;

// Advances a sequence value by step (ReadSerialStep). A value of two parts (twoParts: a main part and a
// second one joined by JoinSerialParts, as a symbol's code and its add-on or composite data) is two
// numbers: a step "a&b" adds a to the main part and b to the second; a step without "&" adds to the
// second part when it holds a digit of its number, else to the main part. A carry never leaves its
// part; a step typed with a minus sign takes its number away, keeping the number's width ("10" less
// 1 is "09"). The number of a part is its digits read as themselves by *literal (KeepOneSerialRun
// narrows it to one run). Results as AddDecimalStrings's; kNoDigitsErr when no part was advanced
// (none that holds a number was given a step other than 0); kBelowZeroErr when a part would go below
// 0 (nothing changed).
AIErr AdvanceSerialValue(std::string* text, std::vector<bool>* literal, const SerialStep& step, bool twoParts);

// The same with the step as typed, read against the value itself (ReadSerialStep).
AIErr AdvanceSerialValue(std::string* text, std::vector<bool>* literal, std::string_view step, bool twoParts);

// The step spinner's one step up (or down) of a step text: a step of two parts ("a&b", the step
// template of a symbol with a second part) steps its second part, a carry never reaching the first;
// a step counting down ("-3") steps toward 0 going up ("-2", ... "0") and away from it going down.
// Results as AddDecimalStrings's.
AIErr SpinSerialStep(std::string* step, bool down);

// The step template of a start text: every decimal digit replaced by "0".
std::string StepTemplateOf(std::string_view start);
