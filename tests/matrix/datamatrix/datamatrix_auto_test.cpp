// The automatic scheme choice. Expected answers are worked out by hand from the counting rules
// (per byte: ASCII digit 1/2, else the count rounded up plus 1 or 2; C40/Text 2/3 basic, 4/3 other,
// 8/3 extended; X12 2/3 for CR * > only, 10/3 other, 13/3 extended; EDIFACT 3/4, 13/4, 17/4;
// Base 256 1, or 4 for 232-234 and 241), with the counts each row needs written beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "symbologies/matrix/datamatrix/datamatrix_codewords.h"
#include "tests/matrix/datamatrix/datamatrix_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::Bytes;
using dm_test::NewParams;
using S = DataMatrixScheme;

struct DmLookCase {
  const char* name;
  std::vector<std::uint8_t> data;
  std::size_t from;
  S current;
  S expected;
};

// gtest prints a case by its name (the test list shows it beside the test).
void PrintTo(const DmLookCase& c, std::ostream* os) { *os << c.name; }

const DmLookCase kDmLookCases[] = {
    // Three bytes never reach the comparisons; at the end ASCII 3 against C40 3 (1 + 3 x 2/3): a tie
    // goes to ASCII.
    {"AbcEndRuleTie", Bytes("ABC"), 0, S::kAscii, S::kAscii},
    // Fourth byte: ASCII 4, C40 1 + 4 x 2/3 = 3.67 (cut 3), EDIFACT 1 + 3 = 4: no rule holds (C40 +
    // 1 = 4.67 is not below EDIFACT 4). Fifth: C40 4.33 + 1 against EDIFACT 4.75 cut to 4: none. At
    // the end all rounded up: ASCII 5, C40 5, EDIFACT 5, so ASCII.
    {"FiveCapitalsStayAscii", Bytes("AAAAA"), 0, S::kAscii, S::kAscii},
    // Six capitals, end of the data: ASCII 6, C40 1 + 4 = 5, EDIFACT 1 + 4.5 = 5.5 up to 6, Base 256
    // 7.25 up to 8: C40 wins (5 is below every other).
    {"SixCapitalsC40", Bytes("AAAAAA"), 0, S::kAscii, S::kC40},
    // Cutting towards zero decides: at the fourth byte of CR " 1A" ASCII is 4 (1, 2, 2.5, up to 3 and
    // + 1) and C40 1 + 4/3 + 3 x 2/3 = 4.33; rounded up C40 would be 5 and ASCII + 1 <= 5 would answer
    // ASCII there, but cut it is 4 and counting goes on. At the end of "\r 1A AA " (ASCII 8, C40
    // 1 + 4/3 + 7 x 2/3 = 7, single-stored 6.9999995, Text 9, EDIFACT 1 + 13/4 + 7 x 3/4 = 9.5, Base 256
    // 9.25), all rounded up, C40 is below every other count.
    {"CutNotRoundedUpDecides", Bytes("\r 1A AA "), 0, S::kAscii, S::kC40},
    // Single-precision counts decide: over "AAA11A1\xE9" "1 1A" C40 is 1 + 11 x 2/3 + 8/3 = 11 exactly,
    // but added up step by step in single precision it ends at 11.000001, rounded up 12, which ties
    // ASCII (3, 4, 5, 5.5, 8, 8.5, 10, 10.5, 12) and the tie goes to ASCII. Counted in double it
    // would end at 10.999999999999998, rounded up 11, and answer C40.
    {"SingleStoredCountsDecide",
     Bytes("AAA11A1\xE9"
           "1 1A"),
     0, S::kAscii, S::kAscii},
    // Fourth byte of four extended bytes: ASCII 8, Base 256 1.25 + 4 = 5.25; 6.25 <= 8.
    {"ExtendedBase256", {0x80, 0x81, 0x82, 0x83}, 0, S::kAscii, S::kBase256},
    // Inside Base 256 (its count starts at 0) digits pull back: after "1234" ASCII 1 + 2 = 3,
    // Base 256 4; ASCII + 1 = 4 <= 4.
    {"DigitsLeaveBase256",
     Bytes("\x80"
           "1234"),
     1, S::kBase256, S::kAscii},
    // Nine "!": EDIFACT 1 + 9 x 3/4 = 7.75; 8.75 < least of ASCII 9, C40 13, Text 13, X12 31,
    // Base 256 10.
    {"PunctuationEdifact", Bytes("!!!!!!!!!"), 0, S::kAscii, S::kEdifact},
    // Small letters: at the end of six, Text 1 + 6 x 2/3 = 5 is below ASCII 6, C40 1 + 8 = 9.
    {"LowerCaseText", Bytes("abcdef"), 0, S::kAscii, S::kText},
    // X12 is cheap only for CR * >: six "*" give X12 1 + 6 x 2/3 = 5, below ASCII 6 and C40 9 at the
    // end, while six capitals cost X12 1 + 6 x 10/3 = 21 and go to C40 (row SixCapitalsC40).
    {"StarsX12", Bytes("******"), 0, S::kAscii, S::kX12},
    // Inside C40 (its count starts at 0) capitals stay: at the fourth byte C40 2.67 against ASCII 5.
    {"CapitalsStayC40", Bytes("ABCDEFGH"), 0, S::kC40, S::kC40},
    // At or after the end of the data the current scheme stays.
    {"EndKeepsScheme", Bytes("AB"), 2, S::kText, S::kText},
};

class DataMatrixLookAhead : public ::testing::TestWithParam<DmLookCase> {};

TEST_P(DataMatrixLookAhead, AnswersTheScheme) {
  const DmLookCase& c = GetParam();
  EXPECT_EQ(static_cast<int>(LookAheadDataMatrixMode(c.data, c.from, c.current)), static_cast<int>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataMatrixLookAhead, ::testing::ValuesIn(kDmLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The C40/X12 tie is broken by scanning from the first byte not yet counted. With X12 cheap only
// for CR * >, equal C40 and X12 counts cannot also leave C40 + 1 below ASCII (every byte that makes
// C40 cheaper than ASCII makes X12 8/3 dearer than C40, and each CR * > that wins it back costs C40
// 1/3 against ASCII), so the scan is tested on its own.
TEST(DataMatrixLookAhead, TieScanFromTheFirstByteNotCounted) {
  const struct {
    std::vector<std::uint8_t> data;
    std::size_t from;
    S expected;
  } rows[] = {
      {Bytes("AB1 *"), 0, S::kX12},   // X12 bytes, then a separator
      {Bytes("AB1 a*"), 0, S::kC40},  // a byte X12 cannot take comes first
      {Bytes("*AB"), 1, S::kC40},     // the "*" was counted already; the end of the data answers C40
      {Bytes("*AB\r"), 1, S::kX12},  {Bytes("AB\xC9>"), 0, S::kC40},  // an extended byte is outside the X12 set
  };
  for (const auto& row : rows)
    EXPECT_EQ(static_cast<int>(datamatrix_detail::BreakC40X12Tie(row.data, row.from)), static_cast<int>(row.expected));
}

// Whole automatic encodings whose switches follow from the rows above.
struct DmAutoCase {
  const char* name;
  std::vector<std::uint8_t> input;
  std::vector<std::uint32_t> codewords;
  S finalScheme;
  bool gs1 = false;
};

// gtest prints a case by its name (the test list shows it beside the test).
void PrintTo(const DmAutoCase& c, std::ostream* os) { *os << c.name; }

const DmAutoCase kDmAutoCases[] = {
    {"AbcAscii", Bytes("ABC"), {66, 67, 68}, S::kAscii},
    // C40 from the start (row CutNotRoundedUpDecides); the look-ahead after each triple keeps C40.
    // (0 13 3) = 524 = 2 x 256 + 12; (5 14 3) = 8564 = 33 x 256 + 116; (14 14 3) = 22964 = 89 x 256 + 180.
    {"CutDecidesC40", Bytes("\r 1A AA "), {230, 2, 12, 33, 116, 89, 180}, S::kC40},
    // Digit pairs are written without asking.
    {"DigitsPairs", Bytes("12345678"), {142, 164, 186, 208}, S::kAscii},
    // Six capitals: C40, two triples (14 15 16) = 23017 = 89 233 and (17 18 19) = 27940 = 109 36.
    {"SixCapitals", Bytes("ABCDEF"), {230, 89, 233, 109, 36}, S::kC40},
    // Four extended bytes: one Base 256 segment of 4 (positions 2-6, Annex B.2).
    // (4 + 43 + 1) = 48; (128 + 192 + 1) mod 256 = 65; 129 + 86 + 1 = 216; (130 + 235 + 1) mod 256 = 110;
    // (131 + 129 + 1) mod 256 = 5.
    {"ExtendedBytes", {0x80, 0x81, 0x82, 0x83}, {231, 48, 65, 216, 110, 5}, S::kBase256},
    // GS1 FNC1 after capitals in C40: the unlatch, the pending "G" and the FNC1 in ASCII, then "1".
    {"Gs1Fnc1InC40",
     {232, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 232, '1'},
     {232, 230, 89, 233, 109, 36, 254, 72, 232, 50},
     S::kAscii,
     true},
};

class DataMatrixAuto : public ::testing::TestWithParam<DmAutoCase> {};

TEST_P(DataMatrixAuto, GivesTheCodewords) {
  const DmAutoCase& c = GetParam();
  auto p = NewParams("", c.gs1, S::kAuto);
  Buffers b;
  b.SetInput(c.input);
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
  EXPECT_EQ(dm_test::Show(b.Codewords()), dm_test::Show(c.codewords));
  EXPECT_EQ(static_cast<int>(b.work.finalScheme), static_cast<int>(c.finalScheme));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataMatrixAuto, ::testing::ValuesIn(kDmAutoCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
