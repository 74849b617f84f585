// The serial mode's rule of GS1 text, the same in every GS1 family: the serial number is in the
// value of the serial number (21) when it holds a digit, else in the last AI value that holds a digit
// and is no date (never an AI's own digits: "(21)9" is followed by "(21)10"; a lot, a date or a GTIN
// beside (21) stays as typed); in a GDTI (253), GCN (255) or GRAI (8003) it is the serial component
// after the key when that holds a digit (the key and its check digit stay, the serial widening within
// the AI's length). Of that value the serial mode counts one run of digits (KeepOneSerialRun). When
// the value is a key (GTIN, SSCC, GLN, ...) typed with its check digit, the key is
// advanced without it and every copy takes the check digit of its own key; a copy is drawn only
// while it names the start's AIs in their order. The typed text is read by the one GS1 reading,
// with or without a typed "<FNC 1>". A composite symbol's linear and 2-D data are each such a text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/merge_data/serial_start_data.h"

// The bytes of typed GS1 text that may form its serial number (a symbology row's serialLiteralBytes):
// the digits of the value the rule above names, as the one GS1 reading finds them with the
// symbology's excluded characters and own separator. A text that is not read as GS1 text (also with
// the key's check digit that MarkGs1SerialCheckDigit left out put back) has no number: every flag
// false.
std::vector<bool> Gs1SerialNumberBytes(std::string_view typed, std::string_view excluded, char reserved = 0);

// Marks (checkDigitAt) the check digit of the key whose value holds the serial number, when that
// check digit is typed and is the value's last digit: the sequence advances the key without it.
// Nothing is marked for text that is not read as GS1 text.
void MarkGs1SerialCheckDigit(SerialStartData* start, std::string_view excluded, char reserved = 0);

// The data of a copy of a GS1 start (SerialCopyWithCheck): the key's check digit put back and
// computed as the GS1 check computes it (the digits of the key before it, modulo 10, weights 3 and
// 1), and the copy read as GS1 text with the start's AIs in their order. A start that is not read as
// GS1 text gives value as it is. Nothing (the copy is refused) otherwise.
std::optional<std::string> Gs1SerialCopy(const SerialStartData& start, std::string_view value,
                                         std::string_view excluded, char reserved = 0);

// The same rules for a start of two GS1 texts joined by JoinSerialParts (a composite symbol's
// linear data, read with mainExcluded, and its 2-D data, read with secondExcluded): each part read
// by itself, each its own number (the join read as itself); the check digit marked is the linear
// data's key's; a key typed with its check digit at the end of the 2-D data's number is advanced
// without it too, its check digit left as typed in the number and computed for each copy; a copy is
// drawn only when each part reads as GS1 text naming its start's AIs.
std::vector<bool> Gs1TwoPartSerialNumberBytes(std::string_view joined, std::string_view mainExcluded,
                                              std::string_view secondExcluded);
void MarkGs1TwoPartSerialCheckDigit(SerialStartData* start, std::string_view mainExcluded);
std::optional<std::string> Gs1TwoPartSerialCopy(const SerialStartData& start, std::string_view value,
                                                std::string_view mainExcluded, std::string_view secondExcluded);
