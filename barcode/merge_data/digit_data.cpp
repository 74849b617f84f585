#include "barcode/merge_data/digit_data.h"

#include "barcode/check_digits.h"

std::optional<std::string> EncodedDigitData(std::string_view data, DigitDataRule rule) {
  std::string encoded;
  encoded.reserve(data.size());
  for (const char c : data) {
    if (IsAsciiDigit(c) || rule.encoded.find(c) != std::string_view::npos) {
      encoded.push_back(c);
    } else if (rule.separators.find(c) == std::string_view::npos) {
      return std::nullopt;
    }
  }
  return encoded;
}
