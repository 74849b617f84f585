#include "barcode/merge_data/digit_data.h"

#include "barcode/check_digits.h"
#include "barcode/panel/data_fault.h"

std::optional<std::string> EncodedDigitData(std::string_view data, DigitDataRule rule) {
  if (FirstRefusedDigitByte(data, rule) != std::string_view::npos) return std::nullopt;
  std::string encoded;
  encoded.reserve(data.size());
  // A digit is never a separator: only the other characters are looked up.
  for (const char c : data)
    if (IsAsciiDigit(c) || rule.separators.find(c) == std::string_view::npos) encoded.push_back(c);
  return encoded;
}

std::size_t FirstRefusedDigitByte(std::string_view data, DigitDataRule rule) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    // a space groups the digits between which it stands: one before the first or after the last
    // groups nothing, and is refused as every family refuses it (a stray space of a copied cell)
    if (c == ' ' && (i == 0 || i + 1 == data.size())) return i;
    if (!IsAsciiDigit(c) && rule.encoded.find(c) == std::string_view::npos && rule.separators.find(c) == std::string_view::npos)
      return i;
  }
  return std::string_view::npos;
}

std::string DigitDataFault(std::string_view field, std::string_view data, DigitDataRule rule) {
  const std::size_t at = FirstRefusedDigitByte(data, rule);
  return at == std::string_view::npos ? std::string() : CharacterFault(field, data, at);
}

std::string DigitFieldFault(std::string_view data, DigitDataRule rule) {
  if (data.empty()) return EmptyFault("データ");
  return DigitDataFault("データ", data, rule);
}
