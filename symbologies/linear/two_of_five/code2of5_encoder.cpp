#include <algorithm>

#include "barcode/check_digits.h"
#include "symbologies/linear/common/check_kinds.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/linear/two_of_five/code2of5.h"

TwoOf5Encoding EncodeCodeTof(std::string_view data, std::int16_t checkOption, std::int16_t checkKind) {
  const bool withCheck = checkOption != 0;
  const bool correct = checkOption == static_cast<std::int16_t>(TofCheckOption::kCheckAndCorrect);
  const auto refuse = [&] {
    TwoOf5Encoding refused;
    if (withCheck) refused.check.push_back('?');
    return refused;
  };
  if (data.empty() || data.size() > kTwoOf5MaxDataBytes || (correct && data.size() < 2)) return refuse();

  // Spaces and hyphens stay in the text but not in the symbol, any other character refuses the
  // data; option 1 drops the given check digit.
  std::optional<std::string> taken = EncodedDigitData(data, kDigitsGroupedBySpaceOrHyphen);
  if (!taken) return refuse();
  std::string digits = std::move(*taken);
  if (correct && !digits.empty()) digits.pop_back();
  if (digits.empty()) return refuse();

  TwoOf5Encoding e;
  e.text.reserve(data.size() + 1);
  e.text.assign(data);
  if (withCheck) {
    const std::optional<char> check = TofCheckDigit(checkKind, digits);
    if (!check) {
      // A modulus 11 remainder of 1: another kind gives the data a check digit (the modulus 10 and
      // division kinds give every number one).
      if (checkKind >= 0 && static_cast<std::size_t>(checkKind) < TofCheckKinds.size()) {
        std::size_t fitting = 0;
        while (fitting < TofCheckKinds.size() && !TofCheckDigit(static_cast<int>(fitting), digits)) ++fitting;
        if (fitting < TofCheckKinds.size())
          NoteDataFault(NoCheckDigitFault(TofCheckKinds[static_cast<std::size_t>(checkKind)].caption,
                                          TofCheckKinds[fitting].caption));
      }
      return refuse();
    }
    if (correct) {
      const auto last = std::find_if(e.text.rbegin(), e.text.rend(), IsAsciiDigit);
      if (last != e.text.rend()) {
        if (*last != *check) e.correctedFrom.assign(1, *last);
        *last = *check;
      }
    } else {
      e.text.push_back(*check);
    }
    digits.push_back(*check);
    e.check = std::string(1, *check);
  }
  e.valid = true;
  e.digits = std::move(digits);
  return e;
}
