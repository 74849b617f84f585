// The QR family's data-merge form: a record field made UTF-8 by the block's text mode.
#include <gtest/gtest.h>

#include <string>

#include "barcode/merge_data/merge_text.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"

namespace {

TEST(MakeQrFamilyFieldUtf8, ConvertsShiftJisByTextMode) {
  // Created first because the conversions below use the host's character encodings.
  testing_support::TemplateHost host;  // the host's character encodings
  const std::string kanji = "漢字QR";
  // Converting the kanji text gives its CP932 bytes, so the table can hold the same text in both
  // encodings.
  const std::string sjis = testing_support::Utf8ToCp932(kanji);
  struct Row {
    std::int16_t mode;
    std::string field;
    std::string made;
    const char* why;
  } rows[] = {
      {0, sjis, kanji, "Shift_JIS converted"},
      {0, kanji, kanji, "valid UTF-8 stays"},
      {0, "a\\b", "a\\b", "pure ASCII stays"},
      {5, sjis, kanji, "Shift_JIS converted in mode 5"},
      {5, kanji, kanji, "UTF-8 with a multi-byte sequence stays"},
      {5, "a\\b", "a\xC2\xA5" "b", "pure ASCII is converted in mode 5: the backslash becomes the yen sign"},
      {-1, "a\\b", "a\xC2\xA5" "b", "and in mode -1"},
      {-1, "", "", "empty"},
  };
  // In mode 0 pure ASCII stays as it is, while modes 5 and -1 convert it too, turning the
  // backslash into the yen sign (C2 A5 in UTF-8).
  for (const Row& r : rows) {
    // The trace names the failing row by its reason.
    SCOPED_TRACE(r.why);
    EXPECT_EQ(MakeQrFamilyFieldUtf8(r.field, r.mode), r.made);
  }
}

}  // namespace
