// Check characters: each row names its oracle. zint (the independent encoder) is asked live for the
// check characters it appends to Code 11, Code 39, Code 93, MSI and Code 128 symbols; the other
// rows are worked by hand or computed here by a different method (128-bit integers, digit-by-digit
// division).
#include <gtest/gtest.h>
#include <zint.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "barcode/check_digits.h"
#include "tests/support/zint_bars.h"

namespace {

using testing_support::ZintText;

std::optional<char> Mod11Weight2To7(std::string_view text) {
  char d = '?';
  return Mod11Weight2To7CheckDigit(text, &d) ? std::optional<char>(d) : std::nullopt;
}

TEST(Mod11Weight2To7CheckDigit, AgreesWithZintMsiModulus11) {
  // zint's MSI option 3 appends the IBM modulus 11 digit with weights 2 to 7.
  for (const char* data : {"1", "9", "12", "0", "5", "1234567", "123456789012", "80523", "99999999999999"}) {
    const std::string zint = ZintText(BARCODE_MSI_PLESSEY, data, 3);
    ASSERT_EQ(zint.size(), std::strlen(data) + 1) << data << " -> " << zint;
    EXPECT_EQ(Mod11Weight2To7(data), zint.back()) << data;
  }
}

TEST(Mod11Weight2To7CheckDigit, RemainderOneGivesNoDigit) {
  // "6": 6 x 2 = 12, r = 1; zint writes the two digits "10" here, the method gives none.
  EXPECT_EQ(ZintText(BARCODE_MSI_PLESSEY, "6", 3), "610");
  EXPECT_EQ(Mod11Weight2To7("6"), std::nullopt);
  // Other characters take their weight but add nothing: "6-" puts 6 at weight 3 (18, r 7 -> '4').
  EXPECT_EQ(Mod11Weight2To7("6-"), '4');
}

TEST(Code11CheckDigit, AgreesWithZintCAndK) {
  // zint option 1 appends C only, option 0 C and K.
  for (const char* data : {"1-2", "123-45", "0000000000", "18", "26", "9-9-9-9-9-9-9-9-9-9-9", "1234567890-"}) {
    char c = '?';
    char k = '?';
    ASSERT_EQ(Code11CheckDigit(data, kCode11WeightC, &c), 1);
    std::string expected = data;
    expected += c;
    ASSERT_EQ(Code11CheckDigit(expected, kCode11WeightK, &k), 1);
    expected += k;
    EXPECT_EQ(expected, ZintText(BARCODE_CODE11, data, 0)) << data;
  }
  char c = '?';
  Code11CheckDigit("1-2", 10, &c);
  EXPECT_EQ(c, '3') << "2 x 1 + 10 x 2 + 1 x 3 = 25, r 3";
  Code11CheckDigit("18", 10, &c);
  EXPECT_EQ(c, '-') << "8 + 2 = 10";
}

TEST(WeightedMod11CheckDigit, WorkedRows) {
  struct Row {
    const char* text;
    std::optional<char> digit;
    const char* why;
  } rows[] = {
      {"1", '9', "1 x 2 = 2, r 2"},
      {"0", '0', "r 0"},
      {"6", '1', "first table 6 x 2 = 12, r 1; second 6 x 9 = 54, r 10"},
      {"4912345678904", '2', "first table sum 130, r 9"},
      {"123456789012", '0', "first table sum 297 = 27 x 11"},
      // Both tables weigh the 8th and 20th digits from the right with 10 (and agree up to sign
      // elsewhere), so r = 1 in both needs at least 20 digits: 5 x 10 + 5 x 10 = 100, r 1 twice.
      {"50000000000050000000", std::nullopt, "r 1 with both tables"},
  };
  for (const Row& r : rows) {
    char d = '?';
    const int written = WeightedMod11CheckDigit(r.text, &d);
    EXPECT_EQ(written ? std::optional<char>(d) : std::nullopt, r.digit) << r.text << ": " << r.why;
  }
}

// N mod divisor of the digits of text, one digit at a time (not the routine's six-digit chunks).
int RemainderDigitByDigit(std::string_view text, int divisor) {
  int r = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') r = (r * 10 + (c - '0')) % divisor;
  return r;
}

__extension__ typedef unsigned __int128 Uint128;

// The digits of text as one 128-bit number (at most 38 digits).
Uint128 ToUint128(std::string_view digits) {
  Uint128 n = 0;
  for (char c : digits) n = n * 10 + static_cast<unsigned>(c - '0');
  return n;
}

TEST(DivisionRemainderCheckDigit, SevenAndNineWithAndWithoutSubtraction) {
  struct Row {
    const char* text;
    char dr7, dsr7, dr9, dsr9;
    const char* oracle;
  } rows[] = {
      {"1234567", '5', '2', '1', '8', "1234567 = 7 x 176366 + 5; digit sum 28, r 1"},
      {"", '0', '0', '0', '0', "no digits"},
      {"7", '0', '0', '7', '2', "7 mod 7 = 0 gives 0 also after subtraction"},
      {"12-34 56", '4', '3', '3', '6', "only the digits count: 123456 = 7 x 17636 + 4; digit sum 21"},
      {"000000000000000000001", '1', '6', '1', '8', "leading zeros across chunks"},
  };
  for (const Row& r : rows) {
    char d = '?';
    ASSERT_EQ(DivisionRemainderCheckDigit(r.text, 7, false, &d), 1);
    EXPECT_EQ(d, r.dr7) << r.text << " 7DR: " << r.oracle;
    DivisionRemainderCheckDigit(r.text, 7, true, &d);
    EXPECT_EQ(d, r.dsr7) << r.text << " 7DSR";
    DivisionRemainderCheckDigit(r.text, 9, false, &d);
    EXPECT_EQ(d, r.dr9) << r.text << " 9DR";
    DivisionRemainderCheckDigit(r.text, 9, true, &d);
    EXPECT_EQ(d, r.dsr9) << r.text << " 9DSR";
  }
  char d = 'x';
  EXPECT_EQ(DivisionRemainderCheckDigit("1234567", 8, false, &d), 0);
  EXPECT_EQ(d, 'x');
}

TEST(DivisionRemainderCheckDigit, LongNumbersGiveTheirExactRemainder) {
  // Up to 38 digits: the remainder of the 128-bit number. Beyond: digit-by-digit division.
  const std::string longRows[] = {
      "12345678901234567890",                    // 20 digits
      "99999999999999999999999999999999999999",  // 38 digits
      "31415926535897932384626433832795028841",
      "10000000000000000000000000000000000007",
  };
  for (const std::string& text : longRows) {
    const Uint128 n = ToUint128(text);
    for (int divisor : {7, 9}) {
      char d = '?';
      ASSERT_EQ(DivisionRemainderCheckDigit(text, divisor, false, &d), 1);
      EXPECT_EQ(d - '0', static_cast<int>(n % static_cast<unsigned>(divisor))) << text << " mod " << divisor;
    }
  }
  std::string digits255;
  for (int i = 0; i < 255; ++i) digits255 += static_cast<char>('0' + (i * 7 + 3) % 10);
  for (int divisor : {7, 9}) {
    char d = '?';
    DivisionRemainderCheckDigit(digits255, divisor, false, &d);
    EXPECT_EQ(d - '0', RemainderDigitByDigit(digits255, divisor)) << divisor;
  }
}

TEST(Mod43CheckCharacter, AgreesWithZintCode39) {
  // zint option 1 appends the modulus 43 character and shows it between the asterisks.
  for (const char* data : {"CODE39", "A", "123-ABC", "QAVI 7", "$/+%.", "ZZZZZZZZZZ"}) {
    char c = '?';
    ASSERT_EQ(Mod43CheckCharacter(data, &c), 1) << data;
    std::string expected = "*";
    expected.append(data).append(1, c).append("*");
    EXPECT_EQ(expected, ZintText(BARCODE_CODE39, data, 1)) << data;
  }
  char c = 'x';
  EXPECT_EQ(Mod43CheckCharacter("lower", &c), 0);
  EXPECT_EQ(c, 'x');
}

// Symbol values of Code 39 characters, which Code 93 shares for its values 0 to 42.
std::vector<std::uint8_t> Code93Values(std::string_view text) {
  std::vector<std::uint8_t> v;
  for (char ch : text) v.push_back(static_cast<std::uint8_t>(kCode39CheckAlphabet.find(ch)));
  return v;
}

TEST(Mod47CheckValue, AgreesWithZintCode93) {
  // zint option 1 shows C and K after the data. Rows whose checks stay within values 0 to 42.
  for (const char* data : {"TEST93", "CODE 93", "A", "ABC-123", "QAVI-7/2026"}) {
    std::vector<std::uint8_t> values = Code93Values(data);
    const int c = Mod47CheckValue(values, kCode93WeightC);
    values.push_back(static_cast<std::uint8_t>(c));
    const int k = Mod47CheckValue(values, kCode93WeightK);
    ASSERT_LT(c, 43) << data;
    ASSERT_LT(k, 43) << data;
    std::string expected = data;
    expected.append(1, kCode39CheckAlphabet[c]).append(1, kCode39CheckAlphabet[k]);
    EXPECT_EQ(expected, ZintText(BARCODE_CODE93, data, 1)) << data;
  }
}

// The 11-module pattern of each Code 128 symbol value that a single character of code set B
// gives (values 0 to 94), taken from zint's symbols: start, data, check, stop.
std::map<std::string, int> Code128PatternsFromZint() {
  std::map<std::string, int> values;
  for (char ch = ' '; ch <= '~'; ++ch) {
    const auto symbol = testing_support::ZintSymbol(BARCODE_CODE128, std::string(1, ch));
    if (symbol.rows.size() == 1 && symbol.width == 46) values[symbol.rows[0].substr(11, 11)] = ch - ' ';
  }
  return values;
}

TEST(Mod103CheckValue, AgreesWithZintCode128SetB) {
  const std::map<std::string, int> patterns = Code128PatternsFromZint();
  ASSERT_EQ(patterns.size(), 95u);
  const std::string startB = testing_support::ZintSymbol(BARCODE_CODE128, "a").rows.at(0).substr(0, 11);
  // Data starting with a lower-case letter and without digit runs: zint stays in code set B.
  for (const char* data : {"abc", "qavi7", "wikipedia", "x-Y_z", "hello world!"}) {
    const auto symbol = testing_support::ZintSymbol(BARCODE_CODE128, data);
    ASSERT_EQ(symbol.rows.size(), 1u) << data;
    const std::string& row = symbol.rows[0];
    ASSERT_EQ(row.size(), 11 * (std::strlen(data) + 2) + 13) << data;
    ASSERT_EQ(row.substr(0, 11), startB) << data;
    const auto check = patterns.find(row.substr(row.size() - 24, 11));
    ASSERT_NE(check, patterns.end()) << data << ": pick data whose check value is below 95";
    std::vector<std::uint8_t> values = {104};  // Start B
    for (const char* p = data; *p; ++p) values.push_back(static_cast<std::uint8_t>(*p - ' '));
    EXPECT_EQ(Mod103CheckValue(values), check->second) << data;
  }
  EXPECT_EQ(Mod103CheckValue({}), 0);
}

}  // namespace
