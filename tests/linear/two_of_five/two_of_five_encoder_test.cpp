// Interleaved 2 of 5 data checks and the ten check-digit kinds. Expected digits are worked by hand
// from each kind's weights (the rows name the sum), the division kinds against a remainder computed
// here by schoolbook long division.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "symbologies/linear/common/check_kinds.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

namespace {

struct EncodeRow {
  int line;
  const char* data;
  std::int16_t option;
  std::int16_t kind;
  bool valid;
  const char* text;
  const char* digits;
  const char* check;
};

TEST(TwoOf5Encoder, DataChecksAndCheckDigits) {
  const EncodeRow rows[] = {
      // 12345 appended with each kind. 0: 5*2=10->1, 4, 3*2=6, 2, 1*2=2: 15 -> 5. 1: 10+4+6+2+2=24 -> 6.
      // 2: 15+4+9+2+3=33 -> 7. 3: 5*2+4*3+3*4+2*5+1*6=50, r=6 -> 5. 4: 5+8+9+8+5=35, r=2 -> 9.
      // 5: 5*2+4*6+3*3+2*5+1*4=57, r=2 -> 9. 12345 = 7*1763+4: 7DR 4, 7DSR 3. 12345 = 9*1371+6: 6, 3.
      {__LINE__, "12345", 2, 0, true, "123455", "123455", "5"},
      {__LINE__, "12345", 2, 1, true, "123456", "123456", "6"},
      {__LINE__, "12345", 2, 2, true, "123457", "123457", "7"},
      {__LINE__, "12345", 2, 3, true, "123455", "123455", "5"},
      {__LINE__, "12345", 2, 4, true, "123459", "123459", "9"},
      {__LINE__, "12345", 2, 5, true, "123459", "123459", "9"},
      {__LINE__, "12345", 2, 6, true, "123454", "123454", "4"},
      {__LINE__, "12345", 2, 7, true, "123453", "123453", "3"},
      {__LINE__, "12345", 2, 8, true, "123456", "123456", "6"},
      {__LINE__, "12345", 2, 9, true, "123453", "123453", "3"},
      // the panel's default data: 13 digits get a leading 0; with kind 2 the 13 digits plus check
      // are even, no 0: 9*3+8+7*3+6+5*3+4+3*3+2+1*3+0+9*3+4+1*3 = 129 -> 1
      {__LINE__, "1490123456789", 0, 2, true, "01490123456789", "01490123456789", ""},
      {__LINE__, "1490123456789", 2, 2, true, "14901234567891", "14901234567891", "1"},
      // an even count with a check digit gets the 0: 01234 -> 4*3+3+2*3+1+0 = 22 -> 8
      {__LINE__, "1234", 2, 2, true, "012348", "012348", "8"},
      // check and correct: the 7 is the given check digit, recomputed as 7
      {__LINE__, "123457", 1, 2, true, "123457", "123457", "7"},
      // ... and a wrong one is replaced
      {__LINE__, "123450", 1, 2, true, "123457", "123457", "7"},
      // non-digits stay in the text, the 0 goes in front of everything
      {__LINE__, "12-34 5", 0, 2, true, "012-34 5", "012345", ""},
      {__LINE__, "7", 0, 2, true, "07", "07", ""},
      // refusals
      {__LINE__, "7", 1, 2, false, "", "", "?"},
      {__LINE__, "", 0, 2, false, "", "", ""},
      {__LINE__, "abc", 2, 2, false, "", "", "?"},
      {__LINE__, "12345", 2, 10, false, "", "", "?"},
      {__LINE__, "12345", 2, -1, false, "", "", "?"},
      // kind 4 on 0123456: 6+5*2+4*3+3*4+2*5+1*6 = 56, r = 1
      {__LINE__, "0123456", 2, 4, false, "", "", "?"},
      // kind 3 with remainder 1: 6 * 2 = 12, r = 1
      {__LINE__, "6", 2, 3, false, "", "", "?"},
      // a letter typed for a digit refuses the data rather than vanish from the bars; so does a
      // full-width digit (U+FF11), which is no digit of the symbol
      {__LINE__, "12O45", 0, 2, false, "", "", ""},
      {__LINE__, "12O45", 2, 2, false, "", "", "?"},
      {__LINE__, "\xef\xbc\x91" "5", 0, 2, false, "", "", ""},
      // the kind is not looked at without a check option
      {__LINE__, "12", 0, 42, true, "12", "12", ""},
  };
  for (const EncodeRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.data << " option " << r.option
                                    << " kind " << r.kind);
    const TwoOf5Encoding e = EncodeTwoOf5(r.data, r.option, r.kind);
    EXPECT_EQ(e.valid, r.valid);
    EXPECT_EQ(e.text, r.text);
    EXPECT_EQ(e.digits, r.digits);
    EXPECT_EQ(e.check, r.check);
  }
}

TEST(TwoOf5Encoder, DataLengthLimits) {
  const std::string longest(kTwoOf5MaxDataBytes, '1');
  const TwoOf5Encoding e = EncodeTwoOf5(longest, 2, 2);
  ASSERT_TRUE(e.valid);
  EXPECT_EQ(e.digits.size(), 252u);  // 251 odd + check
  EXPECT_FALSE(EncodeTwoOf5(longest + "1", 0, 2).valid);
  // Option 0 on the longest data: 251 digits and the leading 0.
  EXPECT_EQ(EncodeTwoOf5(longest, 0, 2).text.size(), 252u);
}

// The remainder of a decimal number of any length, digit by digit as on paper.
int LongDivisionRemainder(const std::string& digits, int divisor) {
  int r = 0;
  for (char c : digits) r = (r * 10 + (c - '0')) % divisor;
  return r;
}

TEST(TwoOf5Encoder, DivisionKindsAreExactForLongNumbers) {
  std::mt19937 random(22);  // fixed seed
  std::string digits;
  for (int i = 0; i < 254; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
  const int r7 = LongDivisionRemainder(digits, 7);
  const int r9 = LongDivisionRemainder(digits, 9);
  EXPECT_EQ(TofCheckDigit(6, digits), static_cast<char>('0' + r7)) << "7DR";
  EXPECT_EQ(TofCheckDigit(9, digits), static_cast<char>('0' + (r9 == 0 ? 0 : 9 - r9))) << "9DSR";
}

}  // namespace
