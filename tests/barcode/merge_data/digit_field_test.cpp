// A record field of a digit-only symbology as its digits: ASCII and full-width digits, nothing else.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "barcode/merge_data/digit_field.h"

namespace {

// Each row pairs a field with its expected ASCII digits, or with refused when any character is not
// an ASCII or full-width digit.
TEST(DigitOnlyField, TakesAsciiAndFullWidthDigitsAndRefusesAnythingElse) {
  // An empty optional, the result expected for every refused field.
  const std::optional<std::string> refused;
  struct Row {
    std::string field;
    std::optional<std::string> digits;
    const char* why;
  } rows[] = {
      {"0123456789", "0123456789", "ASCII digits"},
      {"０１２３４５６７８９", "0123456789", "full-width digits U+FF10-U+FF19"},
      {"12３4", "1234", "both mixed"},
      {"", refused, "empty"},
      {"12 34", refused, "a blank"},
      {"12-34", refused, "a hyphen"},
      {"12－34", refused, "a full-width hyphen-minus U+FF0D (EF BC 8D)"},
      {"12：", refused, "U+FF1A, the code after the full-width nine"},
      {"12/", refused, "/ and : stand beside the ASCII digits"},
      {"12:", refused, ""},
      {"１２\xEF\xBC", refused, "a full-width digit cut short"},
      {"ｱ12", refused, "half-width kana"},
      {"12\n", refused, "a line end"},
  };
  // The message shows the row's reason and the field, so a failing row can be found.
  for (const Row& r : rows) EXPECT_EQ(DigitOnlyField(r.field), r.digits) << r.why << ": " << r.field;
}

}  // namespace
