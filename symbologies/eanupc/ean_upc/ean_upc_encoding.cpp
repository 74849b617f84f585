#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"

#include <algorithm>

#include "barcode/check_digits.h"
#include "barcode/text_utils.h"

namespace {

std::string Digits(std::string_view text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsAsciiDigit);
  return digits;
}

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
  if (data.empty() || data.size() > kEanMaxDataBytes || addOn.size() > kEanMaxAddOnBytes || symbolDigits < 2)
    return result;
  // A digit the symbol cannot hold would be printed but not encoded.
  if (HasNonAsciiDecimalDigit(data) || HasNonAsciiDecimalDigit(addOn)) return result;

  std::string digits = Digits(data);
  if (digits.size() != symbolDigits - 1 && digits.size() != symbolDigits) return result;
  const char check = rule(std::string_view(digits).substr(0, symbolDigits - 1));

  std::string textLine(data);
  if (digits.size() == symbolDigits) {
    // Correct the last digit in place, wherever separators put it.
    const auto last = std::find_if(textLine.rbegin(), textLine.rend(), IsAsciiDigit);
    *last = check;
    digits.back() = check;
  } else {
    textLine.push_back(check);
    digits.push_back(check);
  }

  const std::string addOnDigits = Digits(addOn);
  if (addOnDigits.size() != 0 && addOnDigits.size() != 2 && addOnDigits.size() != 5) return result;
  // An add-on of other characters only is a slip, not "no add-on"; blanks alone are no add-on.
  if (addOnDigits.empty() && !IsBlankText(addOn)) return result;

  result.valid = true;
  result.textLine = std::move(textLine);
  result.addOnText = std::string(addOn);
  result.encodedDigits = std::string(numberSystem) + digits + addOnDigits;
  result.checkDigit = check;
  result.symbolDigits = numberSystem.size() + symbolDigits;
  return result;
}
