#include "barcode/check_digits.h"
#include "barcode/panel/data_fault.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/merge_data/two_way_readings.h"
#include "symbologies/linear/itf/itf.h"

ItfEncoding EncodeItf(std::string_view data, bool gs1Standard) {
  ItfEncoding refused;
  refused.check = "?";
  const auto refuse = [&refused](std::string fault) {
    refused.fault = std::move(fault);
    return refused;
  };
  if (data.empty()) return refuse(EmptyFault("データ"));
  // The text may grow by the check digit and must still fit the 255-byte field.
  if (data.size() > kItfMaxDataBytes) return refuse("データが長すぎます（" + std::to_string(kItfMaxDataBytes) + " バイトまで）");
  const DigitDataRule rule = gs1Standard ? kDigitsGroupedBySpace : kDigitsGroupedBySpaceOrHyphen;
  std::optional<std::string> taken = EncodedDigitData(data, rule);
  if (!taken) return refuse(DigitDataFault("データ", data, rule));
  std::string digits = std::move(*taken);
  const std::size_t n = digits.size();
  const bool given = n == 6 || n == 14 || n == 16;
  if (gs1Standard && n != 13 && n != 14)
    return refuse(CompletionAllowed(Completion::kItf14CheckDigit) ? CountFault("データ", {13, 14}, n)
                                                                  : CountFault("データ", {14}, n));
  if (!given && n != 5 && n != 13 && n != 15) return refuse(CountFault("データ", {5, 6, 13, 14, 15, 16}, n));
  // A data-merge field's 13 digits may be a GTIN-14 without its check digit or a JAN-13 without its
  // leading 0: a run nobody watches does not choose.
  if (n == 13 && !MayComplete(Completion::kItf14CheckDigit)) return refuse(std::string(kThirteenDigitsTwoWaysText));
  if ((n == 5 || n == 15) && !MayComplete(Completion::kItfCheckDigit)) return refuse(CountFault("データ", {n + 1}, n));
  const char typedCheck = digits.back();
  if (given) digits.pop_back();
  const char check = Mod10Weight3CheckDigit(digits);
  if (given && typedCheck != check) {
    // A mistyped digit elsewhere would make another item's valid code: the right digit is named.
    refused.checkGiven = true;
    return refuse(CheckDigitFault(std::string(1, check), std::string(1, typedCheck)));
  }

  ItfEncoding e;
  e.text.reserve(data.size() + 1);
  e.text.assign(data);
  if (!given) e.text.push_back(check);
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
