/*
 * Turns a data-file field into ASCII digits: ASCII digits are taken as they are, and each
 * three-byte UTF-8 full-width digit becomes its ASCII digit. Any other byte refuses the whole
 * field.
 */
#include "barcode/merge_data/digit_field.h"

#include "barcode/check_digits.h"

namespace {

// U+FF10 FULLWIDTH DIGIT ZERO in UTF-8 is EF BC 90; the nine after it follow in the last byte.
constexpr unsigned char kFullWidthLead = 0xEF, kFullWidthSecond = 0xBC, kFullWidthZeroLast = 0x90;

}  // namespace

std::optional<std::string> DigitOnlyField(std::string_view field) {
  if (field.empty()) return std::nullopt;
  std::string digits;
  digits.reserve(field.size());
  for (std::size_t i = 0; i < field.size();) {
    if (IsAsciiDigit(field[i])) {
      digits.push_back(field[i++]);
      continue;
    }
    // i + 2 < size makes sure all three bytes exist. A matching lead pair whose last byte is
    // outside the ten digits falls through to the refusal.
    if (i + 2 < field.size() && static_cast<unsigned char>(field[i]) == kFullWidthLead &&
        static_cast<unsigned char>(field[i + 1]) == kFullWidthSecond) {
      const unsigned char last = static_cast<unsigned char>(field[i + 2]);
      if (last >= kFullWidthZeroLast && last <= kFullWidthZeroLast + 9) {
        digits.push_back(static_cast<char>('0' + (last - kFullWidthZeroLast)));
        i += 3;
        continue;
      }
    }
    return std::nullopt;
  }
  return digits;
}
