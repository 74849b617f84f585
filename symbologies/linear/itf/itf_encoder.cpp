#include "barcode/check_digits.h"
#include "barcode/merge_data/digit_data.h"
#include "symbologies/linear/itf/itf.h"

ItfEncoding EncodeItf(std::string_view data, bool gs1Standard) {
  ItfEncoding refused;
  refused.check = "?";
  // The text may grow by the check digit and must still fit the 255-byte field.
  if (data.size() > kItfMaxDataBytes) return refused;
  std::optional<std::string> taken =
      EncodedDigitData(data, gs1Standard ? kDigitsGroupedBySpace : kDigitsGroupedBySpaceOrHyphen);
  if (!taken) return refused;
  std::string digits = std::move(*taken);
  const std::size_t n = digits.size();
  const bool given = n == 6 || n == 14 || n == 16;
  if (!given && n != 5 && n != 13 && n != 15) return refused;
  if (given) digits.pop_back();
  const char check = Mod10Weight3CheckDigit(digits);

  ItfEncoding e;
  e.text.reserve(data.size() + 1);
  e.text.assign(data);
  if (given) {
    for (auto at = e.text.rbegin(); at != e.text.rend(); ++at)
      if (IsAsciiDigit(*at)) {
        *at = check;
        break;
      }
  } else {
    e.text.push_back(check);
  }
  digits.push_back(check);
  e.valid = true;
  e.digits = std::move(digits);
  e.check = std::string(1, check);
  e.checkGiven = given;
  return e;
}

ItfFormat ItfFormatOf(std::size_t digits, bool gs1Standard) {
  if (gs1Standard) return digits == 14 ? ItfFormat::kDigits14 : ItfFormat::kNotDrawable;
  switch (digits) {
    case 6: return ItfFormat::kDigits6;
    case 14: return ItfFormat::kDigits14;
    case 16: return ItfFormat::kDigits16;
    default: return ItfFormat::kNotDrawable;
  }
}
