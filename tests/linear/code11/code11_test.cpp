// Code 11: the check table of C and K, the widths of characters with one and with two wide
// elements, and the element classes against zint's module rows (BARCODE_CODE11: its default for C
// and K, option_2 1 for C alone, 2 for none).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "symbologies/linear/code11/code11.h"
#include "symbologies/linear/code11/code11_art.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"

namespace {

using namespace tof_family_test;

// Each row gives the data, the check option, the check count, whether the data is valid, the
// printed text, the encoded digits and the check characters.
struct CheckCase {
  const char* data;
  std::int16_t option;
  std::int16_t count;
  bool valid;
  const char* text;
  const char* encoded;
  const char* check;
};

TEST(Code11Encoder, CheckTable) {
  // Option 2 appends check characters: two ("-1") with count 1 and one ("-") with count 0. Option
  // 1 replaces the data's last characters, so "123-45" becomes "123-42" and "12" becomes "11" with
  // count 0; with count 1 nothing of "12" would remain, so it is refused. The space is printed but
  // not encoded. A count of 2 is refused.
  const CheckCase cases[] = {
      {"12345678", 2, 1, true, "12345678-1", "12345678-1", "-1"},
      {"12345678", 2, 0, true, "12345678-", "12345678-", "-"},
      {"12345678", 0, 1, true, "12345678", "12345678", ""},
      {"123-45", 1, 1, true, "123-42", "123-42", "42"},
      {"123-45", 1, 0, true, "123-42", "123-42", "2"},
      {"12 34", 2, 1, true, "12 3496", "123496", "96"},
      {"12", 1, 1, false, "", "", ""},
      {"12", 1, 0, true, "11", "11", "1"},
      {"ABC", 2, 1, false, "", "", ""},
      {"123", 2, 2, false, "", "", ""},
      {"\xEF\xBC\x91\xEF\xBC\x92", 0, 1, false, "", "", ""},  // full-width digits are no digits
      {"12O4", 2, 1, false, "", "", ""},  // a letter among the digits refuses the data
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.data << " option " << c.option << " count " << c.count);
    const TwoOf5Encoding e = EncodeCode11(c.data, c.option, c.count);
    EXPECT_EQ(e.valid, c.valid);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.digits, c.encoded);
    EXPECT_EQ(e.check, c.check);
  }
}

TEST(Code11Encoder, RefusedDataShowQuestionMarksByCount) {
  Code11Params p;
  char check[16] = {};
  // A default block encodes its data with the check "-1", and the function returns 1 when the data
  // is valid.
  EXPECT_EQ(CheckCode11Data(p, check), 1);
  EXPECT_STREQ(check, "-1");
  p.data[0] = 3;
  std::memcpy(p.data + 1, "ABC", 3);
  EXPECT_EQ(CheckCode11Data(p, check), 0);
  EXPECT_STREQ(check, "??");
  p.checkCount = 0;
  EXPECT_EQ(CheckCode11Data(p, check), 0);
  EXPECT_STREQ(check, "?");
  p.checkOption = 0;
  EXPECT_EQ(CheckCode11Data(p, check), 0);
  EXPECT_STREQ(check, "");
  // The length limit lies between 251 and 252 characters.
  EXPECT_FALSE(EncodeCode11(std::string(252, '1'), 0, 1).valid);
  EXPECT_TRUE(EncodeCode11(std::string(251, '1'), 0, 1).valid);
}

// With the default widths a character with two wide elements and one with a single wide element
// are both about 1.90 mm wide.
TEST(Code11Measure, CharactersOfOneAndTwoWideElements) {
  const Code11Params p;
  // Differences isolate the width of one added character, plus one character gap, which the checks
  // subtract. With narrow 0.254, a '0' gives 4*0.254 + 0.889 = 1.905 and a '1' gives 0.762 + 1.138
  // = 1.900.
  const double oneWide = MeasureCode11Size(p, "00") - MeasureCode11Size(p, "0");
  const double twoWide = MeasureCode11Size(p, "01") - MeasureCode11Size(p, "0");
  EXPECT_NEAR(oneWide - p.charGap, 4 * 0.254 + 0.254 * 3.5, 1e-9);
  EXPECT_NEAR(twoWide - p.charGap, 3 * 0.254 + 2 * 0.254 * 2.24, 1e-9);
  EXPECT_NEAR(oneWide - p.charGap, 1.90, 0.01);
  EXPECT_NEAR(twoWide - p.charGap, 1.90, 0.01);
  // For the ten characters of "12345678-1" the path count is 1 + 3 per character + 6 = 37.
  EXPECT_EQ(Code11PathCount(p, "12345678-1"), 1 + 3 * 10 + 6);
}

TEST(Code11Zint, ElementClassesEqualZintsModuleRows) {
  const unsigned seed = 24010;
  // The seed is fixed and printed so a failing run can be repeated.
  std::printf("Code 11 zint comparison seed %u\n", seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 40; ++i) {
    std::string data;
    const int length = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) data.push_back("0123456789-"[random() % 11]);
    // Count -1 encodes with option 0. Counts 0 and 1 use option 2 with that count, and zint gets
    // option_2 2, 1 and 0 respectively.
    for (std::int16_t count = -1; count < 2; ++count) {
      SCOPED_TRACE(testing::Message() << data << " count " << count);
      const TwoOf5Encoding e = EncodeCode11(data, count < 0 ? 0 : 2, count < 0 ? 1 : count);
      ASSERT_TRUE(e.valid);
      const int zintOption = count < 0 ? 2 : count == 0 ? 1 : 0;
      const Code11Run run = LayoutCode11(e.digits, 1, 2, 2, 1);
      EXPECT_EQ(Classes(ModuleRow(run.bars, run.runWidth)), Classes(ZintRow(BARCODE_CODE11, data, zintOption)));
    }
  }
}

TEST(Code11Geometry, OneCentredLineUnderTheBars) {
  Code11Params p;
  p.textStyle.fontSize = 5.6;
  const TwoOf5Encoding e = EncodeCode11(p.dataText(), p.checkOption, p.checkCount);
  auto d = Drawing(Code11PathCount(p, e.digits), 1);
  AIRealMatrix at{};
  ASSERT_EQ(BuildCode11Geometry(p, e.text, e.digits, {}, *d, at), kNoErr);
  ASSERT_EQ(d->textCount, 1);
  EXPECT_EQ(TextInfoText(d->textInfo[0]), "12345678-1");
  EXPECT_EQ(d->textInfo[0].justification, kJustifyCentre);
  // The text's x must be the midpoint between the left edge of path 1 and the right edge of the
  // last path.
  const double left = LeftEdge(d->paths[1]);
  const double right = RightEdge(d->paths[d->pathCount - 1]);
  EXPECT_NEAR(d->textInfo[0].x, (left + right) / 2, 1e-9);
}

}  // namespace
