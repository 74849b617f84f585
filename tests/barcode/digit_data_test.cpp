// The data rule of the digit-only symbologies: digits (and Code 11's "-") are carried, spaces and
// hyphens where the rule allows them group the digits for the eye, every other character refuses
// the data. The rows hold the slips users make: a letter O or l typed for a digit, an accented
// letter, a full-width digit or hyphen or an ideographic space from an input method, a tab pasted
// from a spreadsheet; and a NUL amid a stored field's bytes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "barcode/merge_data/digit_data.h"

namespace {

TEST(DigitData, CarriedSeparatedOrRefused) {
  struct Row {
    int line;
    std::string_view data;
    DigitDataRule rule;
    std::optional<std::string> carried;
  };
  const Row rows[] = {
      {__LINE__, "12345", kDigitsGroupedBySpaceOrHyphen, "12345"},
      {__LINE__, "12 345-678", kDigitsGroupedBySpaceOrHyphen, "12345678"},
      {__LINE__, "12--3", kDigitsGroupedBySpaceOrHyphen, "123"},
      // a space before the first digit or after the last groups nothing: a stray space of a copied cell
      {__LINE__, " 123", kDigitsGroupedBySpaceOrHyphen, std::nullopt},
      {__LINE__, "12--3 ", kDigitsGroupedBySpaceOrHyphen, std::nullopt},
      {__LINE__, "- -", kDigitsGroupedBySpaceOrHyphen, ""},  // nothing carried: the encoders refuse it
      {__LINE__, "", kDigitsGroupedBySpaceOrHyphen, ""},
      {__LINE__, "12O45", kDigitsGroupedBySpaceOrHyphen, std::nullopt},
      {__LINE__, "98l6", kDigitsGroupedBySpaceOrHyphen, std::nullopt},
      {__LINE__, "12\xC3\xA9" "34", kDigitsGroupedBySpaceOrHyphen, std::nullopt},          // é
      {__LINE__, "1\xEF\xBC\x92" "3", kDigitsGroupedBySpaceOrHyphen, std::nullopt},       // full-width 2
      {__LINE__, "12\xEF\xBC\x8D" "34", kDigitsGroupedBySpaceOrHyphen, std::nullopt},     // full-width hyphen-minus
      {__LINE__, "12\xE3\x80\x80" "34", kDigitsGroupedBySpaceOrHyphen, std::nullopt},     // ideographic space
      {__LINE__, "12\t34", kDigitsGroupedBySpaceOrHyphen, std::nullopt},
      {__LINE__, "12.34", kDigitsGroupedBySpaceOrHyphen, std::nullopt},
      {__LINE__, std::string_view("12\0" "34", 5), kDigitsGroupedBySpaceOrHyphen, std::nullopt},
      // The GS1 standard mode of ITF: spaces only.
      {__LINE__, "1 490123 456789 1", kDigitsGroupedBySpace, "14901234567891"},
      {__LINE__, "14901-23456789", kDigitsGroupedBySpace, std::nullopt},
      // Code 11 carries "-"; a space groups.
      {__LINE__, "123-45 6", kCode11Characters, "123-456"},
      {__LINE__, "12O4", kCode11Characters, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.data);
    EXPECT_EQ(EncodedDigitData(r.data, r.rule), r.carried);
  }
}

}  // namespace
