/*
 * Turns typed data into Interleaved 2 of 5 text and symbol digits: non-digits stay only in the
 * text, a leading zero evens the digit count, and a check digit is appended or replaces the last
 * typed one.
 */
#include <algorithm>

#include "barcode/check_digits.h"
#include "symbologies/linear/check_kinds.h"
#include "symbologies/linear/two_of_five.h"

TwoOf5Encoding EncodeTwoOf5(std::string_view data, std::int16_t checkOption, std::int16_t checkKind) {
  TwoOf5Encoding e;
  const bool withCheck = checkOption != 0;
  const bool correct = checkOption == static_cast<std::int16_t>(TofCheckOption::kCheckAndCorrect);
  // A refusal is an invalid encoding whose check is "?" only when a check digit was requested.
  const auto refuse = [&] {
    TwoOf5Encoding refused;
    if (withCheck) refused.check.push_back('?');
    return refused;
  };
  if (data.empty() || data.size() > kTwoOf5MaxDataBytes || (correct && data.size() < 2)) return refuse();

  // Every non-digit stays in the text but not in the symbol; option 1 drops the given check digit.
  std::string digits;
  for (char c : data)
    if (IsAsciiDigit(c)) digits.push_back(c);
  if (correct && !digits.empty()) digits.pop_back();
  if (digits.empty()) return refuse();

  // The symbol needs an even number of digits, check digit included.
  const bool leadingZero = (digits.size() % 2 == 1) != withCheck;
  std::string text;
  text.reserve(data.size() + 2);
  if (leadingZero) {
    text.push_back('0');
    std::string padded;
    padded.reserve(digits.size() + 2);
    padded.push_back('0');
    padded.append(digits);
    digits.swap(padded);
  }
  text.append(data);
  if (withCheck) {
    const std::optional<char> check = TofCheckDigit(checkKind, digits);
    if (!check) return refuse();
    if (correct) {
      // Overwrites the text's last digit with the computed check digit, looking past any trailing
      // non-digits.
      const auto last = std::find_if(text.rbegin(), text.rend(), IsAsciiDigit);
      if (last != text.rend()) *last = *check;
    } else {
      text.push_back(*check);
    }
    digits.push_back(*check);
    e.check = std::string(1, *check);
  }
  e.valid = true;
  e.text = std::move(text);
  e.digits = std::move(digits);
  return e;
}
