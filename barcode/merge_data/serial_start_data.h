// The start data of a symbol for the serial mode, as each symbology reads it from its parameter
// block (the symbology table's `serialStartData`): the data as entered, with its second part (add-on,
// price part, composite data) joined by "&", and whether the entered data holds a check digit of the
// user's (which a serial step would not recompute).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "plugin/params_header.h"

struct SerialStartData {
  std::string value;               // UTF-8
  bool checkDigitWarning = false;  // the data carries a check digit the user typed
};

// main with every "&" doubled, then "&" and second when second is not empty.
std::string JoinSerialParts(std::string_view main, std::string_view second);

// The digits 0-9 in text.
std::size_t CountSerialDigits(std::string_view text);

// The serial rule of a symbology whose data is a fixed number of digits, its check digit appended
// or given (JAN/EAN, UPC, ITF): a copy's value fits while it holds no more digits than the start
// data. A carry that adds a digit would make the last data digit the check digit, which the check
// replaces (two copies then carry one code), or change the symbol's length.
template <SerialStartData (*Start)(const ParamsHeader&)>
bool SerialDigitCountKept(const ParamsHeader& start, std::string_view value) {
  return CountSerialDigits(value) <= CountSerialDigits(Start(start).value);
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
