// The start data of a symbol for the serial mode, as each symbology reads it from its parameter
// block (the symbology table's `serialStartData`): the data as entered, with its second part (add-on,
// price part, composite data) joined by "&", whether the entered data holds a check digit of the
// user's, and where that check digit stands when the sequence leaves it out (JAN/EAN, UPC, ITF: the
// sequence advances the code without it and every copy's check digit is computed anew).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "plugin/params_header.h"

struct SerialStartData {
  std::string value;               // UTF-8
  bool checkDigitWarning = false;  // the data carries a check digit the user typed
  // The byte of value that is the typed check digit the sequence advances without; npos: none.
  std::size_t checkDigitAt = std::string::npos;
};

// The value a sequence starts from: the start data without the check digit it leaves out.
std::string SequenceStartValue(const SerialStartData& start);

// The index of the last digit 0-9 of main within JoinSerialParts(main, ...); npos without a digit.
std::size_t JoinedLastDigitAt(std::string_view main);

// main with every "&" doubled, then "&" and second when second is not empty.
std::string JoinSerialParts(std::string_view main, std::string_view second);

// The digits 0-9 in text.
std::size_t CountSerialDigits(std::string_view text);

// The serial rule of a symbology whose data is a fixed number of digits, its check digit appended
// or given (JAN/EAN, UPC, ITF): a copy's value is its sequence value, advanced from the start data
// without the check digit the user typed (SequenceStartValue). It is drawn only while it holds no
// more digits than that start (a carry that adds a digit would make the last data digit the check
// digit, which the encoder replaces: two copies would carry one code) and the symbology's rule for
// a data file's field takes it (digits, length, a right check digit where one is held); the encoder
// then appends the check digit computed for the value.
template <SerialStartData (*Start)(const ParamsHeader&), std::optional<std::string> (*Take)(std::string_view)>
bool SerialValueReadsAsSequence(const ParamsHeader& start, std::string_view value) {
  return CountSerialDigits(value) <= CountSerialDigits(SequenceStartValue(Start(start))) && Take(value).has_value();
}

// A linear block's length-prefixed data as it is (`dataText()`), with a fixed warning.
template <class Params, bool kCheckDigitWarning>
SerialStartData LinearSerialStartData(const ParamsHeader& block) {
  return {std::string(reinterpret_cast<const Params&>(block).dataText()), kCheckDigitWarning};
}

// A linear block whose check option 1 (check and correct) means the data holds the check digit.
template <class Params>
SerialStartData CheckedLinearSerialStartData(const ParamsHeader& block) {
  const auto& p = reinterpret_cast<const Params&>(block);
  return {std::string(p.dataText()), p.checkOption == 1};
}

// A zero-terminated data field's text up to its end zero, never past the field.
template <std::size_t N>
std::string_view BoundedFieldText(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return {field, n};
}
