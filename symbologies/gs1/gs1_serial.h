// The serial mode's rule of GS1 text: a start whose last digit is the check digit of a key (GTIN,
// SSCC, GLN, ...; an AI whose field opens with a key) is advanced without it, and every copy takes
// the check digit of its own key; a copy is drawn only while it names the start's AIs in their
// order (a carry that reaches an AI's digits would make another element string of it).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "barcode/merge_data/serial_start_data.h"

// Marks (checkDigitAt) the check digit of the key that ends typed GS1 text start->value, read with
// the symbology's excluded characters and own separator (ReadGs1Text): the digit a serial step lands
// on. Nothing is marked for text that is not read as GS1 text, holds a typed "<FNC 1>" or whose last
// digit is no key's check digit.
void MarkGs1SerialCheckDigit(SerialStartData* start, std::string_view excluded, char reserved = 0);

// The data of a copy of a GS1 start (SerialCopyWithCheck): the key's check digit put back and
// computed as the GS1 check computes it (the digits of the key before it, modulo 10, weights 3 and
// 1), and the copy read as GS1 text with the start's AIs in their order (also when a "<FNC 1>" is
// typed in it: a carry that reaches an AI never makes another element string). A start that is not
// read as GS1 text gives value as it is. Nothing (the copy is refused) otherwise.
std::optional<std::string> Gs1SerialCopy(const SerialStartData& start, std::string_view value,
                                         std::string_view excluded, char reserved = 0);
