/*
 * Turns typed Code 11 data into encoded characters and readable text, computing check character C
 * and, when asked, K. With option 1 the last one or two encodable characters are treated as typed
 * checks: they are dropped, recomputed and written back in place, and the typed ones are kept in
 * correctedFrom when they differ.
 */
#include <algorithm>

#include "barcode/check_digits.h"
#include "symbologies/linear/code11/code11.h"
#include "barcode/merge_data/digit_data.h"

TwoOf5Encoding EncodeCode11(std::string_view data, std::int16_t checkOption, std::int16_t checkCount) {
  const bool withCheck = checkOption != 0;
  const bool correct = checkOption == 1;
  const bool withK = checkCount == static_cast<std::int16_t>(Code11CheckCount::kCAndK);
  const std::size_t checks = withK ? 2 : 1;
  TwoOf5Encoding refused;
  // With option 1 at least one data character must remain, so C and K need at least 3 bytes.
  if (data.empty() || data.size() > kTwoOf5MaxDataBytes || (correct && data.size() < checks + 1)) return refused;
  if (withCheck && !withK && checkCount != static_cast<std::int16_t>(Code11CheckCount::kC)) return refused;

  std::optional<std::string> taken = EncodedDigitData(data, kCode11Characters);
  if (!taken) return refused;
  std::string encoded = std::move(*taken);
  if (correct) encoded.erase(encoded.size() > checks ? encoded.size() - checks : 0);
  if (encoded.empty()) return refused;

  TwoOf5Encoding e;
  e.text.reserve(data.size() + 2);
  e.text.assign(data);
  if (withCheck) {
    std::string check(1, '?');
    // K is computed over the characters followed by C, so C must exist first.
    Code11CheckDigit(encoded, kCode11WeightC, &check[0]);
    if (withK) {
      std::string withC = encoded;
      withC.push_back(check[0]);
      check.push_back('?');
      Code11CheckDigit(withC, kCode11WeightK, &check[1]);
    }
    if (correct) {
      // Walks back from the end, skipping spaces: for text "12 34" with C and K, K overwrites 4
      // and C overwrites 3, leaving the space.
      auto at = e.text.rbegin();
      std::string typed;
      for (auto c = check.rbegin(); c != check.rend(); ++c) {
        at = std::find_if(at, e.text.rend(), IsCode11Character);
        if (at == e.text.rend()) break;
        typed.insert(typed.begin(), *at);
        *at++ = *c;
      }
      if (typed != check) e.correctedFrom = std::move(typed);
    } else {
      e.text.append(check);
    }
    encoded.append(check);
    e.check = std::move(check);
  }
  e.valid = true;
  e.digits = std::move(encoded);
  return e;
}
