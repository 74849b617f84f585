#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"

#include <algorithm>

#include "barcode/check_digits.h"
#include "barcode/panel/data_fault.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/merge_data/merge_field_rule.h"

namespace {

// Blanks only: ASCII spaces and tabs and the ideographic space an input method types.
bool IsBlankText(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  while (!text.empty()) {
    if (text.front() == ' ' || text.front() == '\t') text.remove_prefix(1);
    else if (text.starts_with(kIdeographicSpace)) text.remove_prefix(kIdeographicSpace.size());
    else return false;
  }
  return true;
}

}  // namespace

EanUpcEncoding EncodeEanUpc(std::string_view data, std::string_view addOn, std::size_t symbolDigits) {
  return EncodeEanUpc(data, addOn, symbolDigits, Mod10Weight3CheckDigit, {});
}

EanUpcEncoding EncodeEanUpc(std::string_view data, std::string_view addOn, std::size_t symbolDigits,
                            EanCheckDigitRule rule, std::string_view numberSystem) {
  EanUpcEncoding result;
  const auto refuse = [&result](std::string fault) {
    result.fault = std::move(fault);
    return result;
  };
  if (symbolDigits < 2) return refuse("?");
  if (data.empty()) return refuse(EmptyFault("データ"));
  if (data.size() > kEanMaxDataBytes)
    return refuse("データが長すぎます（" + std::to_string(kEanMaxDataBytes) + " バイトまで）");
  if (addOn.size() > kEanMaxAddOnBytes)
    return refuse("アドオンが長すぎます（" + std::to_string(kEanMaxAddOnBytes) + " バイトまで）");
  // Digits, grouped by spaces or "-" that stay in the text line; any other character (a letter O
  // for a zero, a full-width digit) would be printed but not encoded, and refuses the data.
  std::optional<std::string> carried = EncodedDigitData(data, kDigitsGroupedBySpaceOrHyphen);
  if (!carried) return refuse(DigitDataFault("データ", data, kDigitsGroupedBySpaceOrHyphen));
  std::string digits = std::move(*carried);
  if (digits.size() != symbolDigits - 1 && digits.size() != symbolDigits)
    return refuse(CountFault("データ", {symbolDigits - 1, symbolDigits}, digits.size()));
  const char check = rule(std::string_view(digits).substr(0, symbolDigits - 1));

  std::string textLine(data);
  if (digits.size() == symbolDigits) {
    // The check digit was typed: it must be the one the digits before it give.
    if (digits.back() != check) return refuse(CheckDigitFault(std::string(1, check), std::string(1, digits.back())));
  } else {
    if (!MayComplete(Completion::kEanUpcCheckDigit)) return refuse(CountFault("データ", {symbolDigits}, digits.size()));
    textLine.push_back(check);
    digits.push_back(check);
  }

  // Blanks alone are no add-on; anything else is digits grouped as the data are.
  const std::optional<std::string> addOnCarried =
      IsBlankText(addOn) ? std::optional<std::string>("") : EncodedDigitData(addOn, kDigitsGroupedBySpaceOrHyphen);
  if (!addOnCarried) return refuse(DigitDataFault("アドオン", addOn, kDigitsGroupedBySpaceOrHyphen));
  const std::string& addOnDigits = *addOnCarried;
  if (addOnDigits.size() != 0 && addOnDigits.size() != 2 && addOnDigits.size() != 5)
    return refuse(CountFault("アドオン", {2, 5}, addOnDigits.size()));
  // An add-on of separators only ("-") is a slip, not "no add-on".
  if (addOnDigits.empty() && !IsBlankText(addOn)) return refuse("アドオンに数字がありません（2 桁か 5 桁です）");

  result.valid = true;
  result.textLine = std::move(textLine);
  result.addOnText = std::string(addOn);
  result.encodedDigits = std::string(numberSystem) + digits + addOnDigits;
  result.checkDigit = check;
  result.symbolDigits = numberSystem.size() + symbolDigits;
  return result;
}

std::optional<std::string> EanUpcDigitsWithCheck(std::string_view data, std::size_t count) {
  std::optional<std::string> d = EncodedDigitData(data, kDigitsGroupedBySpaceOrHyphen);
  if (!d || d->size() != count || count < 2 || Mod10Weight3CheckDigit(std::string_view(*d).substr(0, count - 1)) != d->back())
    return std::nullopt;
  return d;
}

EanUpcEncoding EncodeEanUpcReadTwoWays(std::string_view data, std::string_view addOn, std::size_t symbolDigits,
                                       EanUpcTwoWayForm form) {
  EanUpcEncoding e = EncodeEanUpc(data, addOn, symbolDigits);
  if (e.valid)
    if (const std::optional<TwoReadings> r = form(data)) ReadEanUpcTwoWays(*r, &e);
  return e;
}

void ReadEanUpcTwoWays(const TwoReadings& r, EanUpcEncoding* e) {
  std::string refusal = ReadTwoWays(r, &e->note);
  if (refusal.empty()) return;
  *e = EanUpcEncoding{};
  e->fault = std::move(refusal);
}
