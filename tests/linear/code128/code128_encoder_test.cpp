// Code 128 and GS1-128 data checks as one table: typed data and options, the prepared code string,
// the symbol values and the check text, and (GS1) the data stored back into the block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "tests/linear/code128/code128_test_support.h"

namespace {

using code128_test::Readable;

struct Case {
  const char* name;
  std::string data;
  bool gs1 = false;
  std::int16_t mode = 0;
  bool payment = false;
  // Prepared code string (readable form); empty: not compared (mode 4 or invalid data).
  std::string prepared;
  std::vector<std::uint8_t> values;  // start .. check; empty: not compared
  std::string check;                 // "??" for invalid data
  std::string completed;             // GS1: the data stored back; empty: not compared
};

// gtest prints a case by its name (the test list shows it beside the test).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kPayment43 = "(91)912345-0123456789012345678901250821-0-999999-";

std::string Repeat(std::string_view s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

const Case kCases[] = {
    {"DigitsInC", "1234", false, 0, false, "[C]1234", {105, 12, 34, 82}, " 82", ""},
    {"TextInB", "ABC", false, 0, false, "[B]ABC", {104, 33, 34, 35, 1}, "  1", ""},
    {"TwoDigits", "12", false, 0, false, "[C]12", {105, 12, 14}, " 14", ""},
    {"ThreeDigitsStayInB", "123", false, 0, false, "[B]123", {104, 17, 18, 19, 8}, "  8", ""},
    {"LetterThenThreeDigits", "A123", false, 0, false, "[B]A123", {104, 33, 17, 18, 19, 95}, " 95", ""},
    {"FourDigitsThenLetter", "1234A", false, 0, false, "[C]1234[B]A", {105, 12, 34, 100, 33, 102}, "102", ""},
    {"OddDigitRunEndsInB", "12345", false, 0, false, "[C]1234[B]5", {105, 12, 34, 100, 21, 54}, " 54", ""},
    {"LetterThenFourDigits", "A1234", false, 0, false, "[B]A[C]1234", {104, 33, 99, 12, 34, 95}, " 95", ""},
    {"DigitsBetweenLetters", "A1234B", false, 0, false, "[B]A[C]1234[B]B", {104, 33, 99, 12, 34, 100, 34, 78}, " 78", ""},
    {"OddRunFirstDigitInB", "A12345", false, 0, false, "[B]A1[C]2345", {104, 33, 17, 99, 23, 45, 64}, " 64", ""},
    {"LookBackTurnsBIntoA", "AB<NUL>ab", false, 0, false, "[A]AB<NUL>[B]ab", {103, 33, 34, 64, 100, 65, 66, 75}, " 75", ""},
    {"ShiftForOneControl", "aB<NUL>c", false, 0, false, "[B]aB[S]<NUL>c", {104, 65, 34, 98, 64, 67, 92}, " 92", ""},
    {"Fnc4ThenShift", "<FNC 4>a", false, 0, false, "[A][F4][S]a", {103, 101, 98, 65, 80}, " 80", ""},
    {"Gs1OddDigits", "(10)123", true, 0, false, "[C][F1](10)12[B]3", {105, 102, 10, 12, 100, 19, 37}, " 37",
     "(10)123"},
    {"Gs1WithoutDelimiter", "0104912345678904", true, 0, false, "[C][F1]0104912345678904",
     {105, 102, 1, 4, 91, 23, 45, 67, 89, 4, 24}, " 24", "0104912345678904"},
    {"Gs1GtinCompleted", "(01)0490123456789(10)ABC", true, 0, false, "[C][F1](01)04901234567894(10[B])ABC",
     {105, 102, 1, 4, 90, 12, 34, 56, 78, 94, 10, 100, 33, 34, 35, 85}, " 85", "(01)04901234567894(10)ABC"},
    {"Gs1SampleSeparatorBeforeAi10", "(01)04901234567894(17)060721(30)05(10)XYZ", true, 0, false,
     "[C][F1](01)04901234567894(17)060721(30)05([F1]10[B])XYZ",
     {105, 102, 1, 4, 90, 12, 34, 56, 78, 94, 17, 6, 7, 21, 30, 5, 102, 10, 100, 56, 57, 58, 4}, "  4",
     "(01)04901234567894(17)060721(30)05(10)XYZ"},
    // A typed "<FNC 1>" stands only where a separator belongs (it was once dropped anywhere, and the
    // check and the symbol then read the text apart).
    {"Gs1TypedFnc1AtTheStartRefused", "<FNC 1>(10)123", true, 0, false, "", {}, "??", ""},
    {"Gs1TypedFnc1InAValueRefused", "(10)1<FNC 1>2(21)3", true, 0, false, "", {}, "??", ""},
    {"Gs1TypedFnc1BetweenElementStrings", "(10)1<FNC 1>(21)2", true, 0, false, "[C][F1](10)[B]1([F1]21)2", {}, "",
     "(10)1<FNC 1>(21)2"},
    {"Gs1CommentIsData", "(91)X<;Y>Z", true, 0, false, "[B][F1](91)X<;Y>Z", {}, "", "(91)X<;Y>Z"},
    {"Gs1MnemonicRefused", "(10)A<CR>B", true, 0, false, "", {}, "??", ""},
    {"PreferredSetA", "AB12", false, 1, false, "[A]AB12", {103, 33, 34, 17, 18, 18}, " 18", ""},
    {"PreferredSetB", "12", false, 2, false, "[B]12", {104, 17, 18, 54}, " 54", ""},
    {"PreferredSetC", "1234a", false, 3, false, "[C]1234[B]a", {}, "", ""},
    {"PreferredSetAFirstNotInA", "a", false, 1, false, "", {}, "??", ""},
    {"PreferredSetBFirstNotInB", "<NUL>", false, 2, false, "", {}, "??", ""},
    {"PreferredSetCFirstNotInC", "a12", false, 3, false, "", {}, "??", ""},
    {"EditedOddDigitsInC", "<CODE C>123", false, 4, false, "", {}, "??", ""},
    {"EditedSwitchBack", "<CODE C>12<CODE B>3", false, 4, false, "", {105, 12, 100, 19, 65}, " 65", ""},
    {"EditedRepeatedSwitch", "<CODE B>AB<CODE B>C", false, 4, false, "", {}, "??", ""},
    {"SwitchTypedInBestMode", "<CODE B>AB", false, 0, false, "", {}, "??", ""},
    // every key typed without its check digit gets it, wherever it stands
    {"Gs1KeysCompletedWhereTheyStand", "(10)A(00)04901234567890123(02)0490123456789(37)5", true, 0, false, "", {}, "",
     "(10)A(00)049012345678901230(02)04901234567894(37)5"},
    // Mended: a key opening data without AI brackets had its wrong check digit replaced.
    {"Gs1UndelimitedWrongKeyRefused", "0104901234567890", true, 0, false, "", {}, "??", ""},
    {"PaymentDigitAppended", kPayment43, true, 0, true, "", {}, "", kPayment43 + "3"},
    {"PaymentWholeKept", kPayment43 + "3", true, 0, true, "", {}, "", kPayment43 + "3"},
    // Mended: a wrong 44th digit was replaced, making another slip's number.
    {"PaymentWrongDigitRefused", kPayment43 + "0", true, 0, true, "", {}, "??", ""},
    {"Payment42DigitsRefused", "(91)912345-0123456789012345678901250821-0-99999-", true, 0, true, "", {}, "??", ""},
    {"Payment45DigitsRefused", kPayment43 + "33", true, 0, true, "", {}, "??", ""},
    // Mended: switches, SHIFTs and separators growing the string past 249 codes.
    {"PreparedPast249Refused", Repeat("(9)a", 62), true, 0, false, "", {}, "??", ""},
    // Mended: a character of no code set ends the data instead of being dropped.
    {"NonAsciiRefused", "ABC\xE6\x97\xA5\xE6\x9C\xAC", false, 0, false, "", {}, "??", ""},
    // Mended: in set C only excluded characters may stand between the two digits of a pair.
    {"EditedPairAcrossLetterRefused", "<CODE C>1A2", false, 4, false, "", {}, "??", ""},
    {"TypedPast249Refused", std::string(250, 'A'), false, 0, false, "", {}, "??", ""},
    // Mended: the character an FNC4 changes goes out in set A or B right after it, never as the
    // start of a set-C run (which left the FNC4 to nothing and the character unchanged).
    {"Fnc4BeforeDigits", "1234<FNC 4>5678", false, 0, false, "[C]1234[A][F4]5678",
     {105, 12, 34, 101, 101, 21, 22, 23, 24, 40}, " 40", ""},
    {"Fnc4AfterLowerCaseBeforeDigits", "Lot<FNC 4>0815", false, 0, false, "[B]Lot[S][F4]0815",
     {104, 44, 79, 84, 98, 101, 16, 24, 17, 21, 87}, " 87", ""},
    {"Fnc4AfterUpperCaseBeforeDigits", "AB<FNC 4>1234", false, 0, false, "[A]AB[F4]1234",
     {103, 33, 34, 101, 17, 18, 19, 20, 95}, " 95", ""},
    {"Fnc4PairBeforeDigits", "1234<FNC 4><FNC 4>5678", false, 0, false, "[C]1234[A][F4][F4]5678",
     {105, 12, 34, 101, 101, 101, 21, 22, 23, 24, 17}, " 17", ""},
    {"Fnc4PairClosedBeforeDigits", "<FNC 4><FNC 4>a<FNC 4><FNC 4>1234", false, 0, false,
     "[A][F4][F4][S]a[F4][F4][C]1234", {103, 101, 101, 98, 65, 101, 101, 99, 12, 34, 76}, " 76", ""},
    // The switch a character needs goes before its FNC4s, not between them and it.
    {"SwitchBeforeFnc4Pair", "<FNC 4><FNC 4>ab", false, 0, false, "[B][F4][F4]ab", {104, 100, 100, 65, 66, 39},
     " 39", ""},
    {"SwitchBeforeFnc4AfterDigits", "1234<FNC 4>ab", false, 0, false, "[C]1234[B][F4]ab",
     {105, 12, 34, 100, 100, 65, 66, 61}, " 61", ""},
    // Mended: an FNC4 that changes nothing is refused, in every mode.
    {"Fnc4AtTheEndRefused", "AB<FNC 4>", false, 0, false, "", {}, "??", ""},
    {"Fnc4AloneRefused", "<FNC 4>", false, 2, false, "", {}, "??", ""},
    {"Fnc4PairOpenedAtTheEndRefused", "AB<FNC 4><FNC 4>", false, 0, false, "", {}, "??", ""},
    // A pair that closes a run may end the data: AB, then FNC4 FNC4 in set A.
    {"Fnc4PairClosedAtTheEnd", "<FNC 4><FNC 4>AB<FNC 4><FNC 4>", false, 0, false, "[A][F4][F4]AB[F4][F4]",
     {103, 101, 101, 33, 34, 101, 101, 1}, "  1", ""},
    {"Fnc4BeforeFnc1Refused", "A<FNC 4><FNC 1>b", false, 0, false, "", {}, "??", ""},
    {"EditedFnc4ThenShift", "<CODE A><FNC 4><SHIFT>a", false, 4, false, "", {103, 101, 98, 65, 80}, " 80", ""},
    {"EditedFnc4ThenSwitchRefused", "<CODE A><FNC 4><CODE B>a", false, 4, false, "", {}, "??", ""},
    {"EditedFnc4AtTheEndRefused", "<CODE A>AB<FNC 4>", false, 4, false, "", {}, "??", ""},
};

class Code128CaseTest : public testing::TestWithParam<Case> {};

TEST_P(Code128CaseTest, PreparesEncodesAndChecks) {
  const Case& c = GetParam();
  Code128Params p = code128_test::Params(c.data, c.gs1, c.mode);
  p.utilityPayment = c.payment ? 1 : 0;
  const Code128Check r = CheckCode128(p);
  if (!c.check.empty()) {
    EXPECT_EQ(r.encoding.check, c.check);
  }
  EXPECT_EQ(r.encoding.valid, r.encoding.check != "??");
  if (!c.values.empty()) {
    EXPECT_EQ(r.encoding.values, c.values);
  }
  if (!c.completed.empty()) {
    ASSERT_TRUE(r.completed.has_value());
    EXPECT_EQ(*r.completed, c.completed);
  }
  if (!c.prepared.empty()) {
    const auto codes = c.gs1 ? Code128Gs1TypedText(c.data) : ParseCode128Mnemonics(c.data, false);
    ASSERT_TRUE(codes.has_value());
    std::string excluded;
    const auto prepared = PrepareCode128Data(*codes, excluded, c.gs1, c.payment, c.mode);
    ASSERT_TRUE(prepared.has_value());
    EXPECT_EQ(Readable(prepared->codes), c.prepared);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Code128CaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Code128Text, ExcludedCharactersAndDelimitersArePrintedButNotEncoded) {
  const Code128Check r = CheckCode128(code128_test::Params("(10)123", true));
  EXPECT_EQ(r.encoding.text, "(10)123");
  Code128Params p = code128_test::Params("AB-CD");
  std::strcpy(p.excluded, "-");
  const Code128Check plain = CheckCode128(p);
  EXPECT_EQ(plain.encoding.text, "AB-CD");
  EXPECT_EQ(plain.encoding.values, (std::vector<std::uint8_t>{104, 33, 34, 35, 36, 42}));
}

TEST(Code128Text, PaymentSamplePrintsOnTwoLinesAfterThe30thDigit) {
  Code128Params p = code128_test::Params(kUtilityPaymentSampleData, true);
  p.utilityPayment = 1;
  const Code128Check r = CheckCode128(p);
  ASSERT_TRUE(r.encoding.valid);
  EXPECT_EQ(r.encoding.text, "(91)912345-0123456789012345678901\r250821-0-999999-3");
  EXPECT_EQ(r.encoding.values.front(), kCode128StartC);
}

// The line prints what the bars read: the character a single FNC4 makes of the next one, every
// character between two pairs, a single FNC4 inside such a run leaving its character as it is.
TEST(Code128Text, PrintsTheCharacterEachFnc4Makes) {
  struct Row {
    const char* typed;
    std::int16_t mode;
    const char* text;
  };
  const Row rows[] = {
      {"Lot<FNC 4>0815", 0, "Lot\xC2\xB0" "815"},
      {"ab<FNC 4>cd", 2, "ab\xC3\xA3" "d"},
      {"<FNC 4><FNC 4>12<FNC 4>3<FNC 4><FNC 4>4", 0, "\xC2\xB1\xC2\xB2" "34"},  // the second pair ends the run
      {"<FNC 4> A", 1, "\xC2\xA0" "A"},  // a space made U+00A0
      {"<FNC 4><NUL>B", 1, "B"},         // a control character of the upper half prints nothing
  };
  for (const Row& row : rows) {
    const Code128Check r = CheckCode128(code128_test::Params(row.typed, false, row.mode));
    ASSERT_TRUE(r.encoding.valid) << row.typed;
    EXPECT_EQ(r.encoding.text, row.text) << row.typed;
  }
}

TEST(Code128Text, EditedPairMayStraddleAnExcludedCharacter) {
  Code128Params p = code128_test::Params("<CODE C>1-2", false, 4);
  std::strcpy(p.excluded, "-");
  const Code128Check r = CheckCode128(p);
  ASSERT_TRUE(r.encoding.valid);
  EXPECT_EQ(r.encoding.values, (std::vector<std::uint8_t>{105, 12, 14}));
  EXPECT_EQ(r.encoding.text, "1-2");
}

struct ParseCase {
  const char* typed;
  bool drop;
  std::string readable;
};

TEST(Code128Mnemonics, ParsingRules) {
  const ParseCase cases[] = {
      {"<BS>", false, "<BS>"},                      // ">" at +3
      {"<NUL>x", false, "<NUL>x"},                  // +4
      {"<SHIFT>", false, "[S]"},                    // +6
      {"<FNC 1>", false, "[F1]"},                   // +6
      {"<CODE A>", false, "[A]"},                   // +7
      {"<TAB><IS4><IS1>", false, "<HT><FS><US>"},   // alternates
      {"<nul>", false, "<nul>"},                    // case-sensitive: characters
      {"<XY>1", false, "<XY>1"},                    // no such name
      {"a<;note>b", false, "ab"},                   // comment dropped whole
      {"a<;open", false, "a<;open"},                // no ">": characters
      {"A\r\nB", false, "AB"},                      // line ends removed
      {"<AB>C>", false, "<AB>C>"},                  // the first ">" decides
      {"(10)<FNC 1>1<GS>", true, "(10)1"},          // GS1: mnemonics dropped
  };
  for (const ParseCase& c : cases) {
    const auto codes = ParseCode128Mnemonics(c.typed, c.drop);
    ASSERT_TRUE(codes.has_value()) << c.typed;
    EXPECT_EQ(Readable(*codes), c.readable) << c.typed;
  }
  EXPECT_TRUE(ParseCode128Mnemonics(std::string(249, 'x'), false).has_value());
  EXPECT_FALSE(ParseCode128Mnemonics(std::string(250, 'x'), false).has_value());
  // A typed byte that would read as a function code is a character of no set.
  const auto raw = ParseCode128Mnemonics("\xFB", false);
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(static_cast<std::uint8_t>((*raw)[0]), kCode128NoSet);
}

TEST(Code128Payment, CheckDigitNeeds43Or44Digits) {
  std::string d = "1234567890123456789012345678901234567890123";  // 43 digits
  ASSERT_EQ(AddPaymentCheckDigit(d), 1);
  EXPECT_EQ(d.size(), 44u);
  EXPECT_EQ(AddPaymentCheckDigit(d), 1);  // 44 digits with their check digit stay
  EXPECT_EQ(d.size(), 44u);
  // a wrong 44th digit is refused and named, never replaced by another slip's number
  std::string wrong = d;
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  Gs1Fault fault;
  EXPECT_EQ(AddPaymentCheckDigit(wrong, &fault), 0);
  EXPECT_EQ(wrong.back(), d.back() == '0' ? '1' : '0');
  EXPECT_EQ(Gs1FaultText(fault), std::string("(91): チェックデジットは ") + d.back() + " です");
  std::string short42 = d.substr(0, 42);
  EXPECT_EQ(AddPaymentCheckDigit(short42), 0);
  EXPECT_EQ(short42, d.substr(0, 42));
  // Punctuation is passed over; a letter or a space is refused, never passed over.
  for (const char* typed : {"(91)912345-0123456789012345678901250821-0-999999A-",
                            "(91)912345-0123456789012345678901250821-0-999999 -"}) {
    std::string refused = typed;
    EXPECT_EQ(AddPaymentCheckDigit(refused), 0) << typed;
    EXPECT_EQ(refused, typed);
  }
  std::string grouped = "(91)912345-0123456789012345678901250821-0-999999-";
  EXPECT_EQ(AddPaymentCheckDigit(grouped), 1);
  EXPECT_EQ(grouped, "(91)912345-0123456789012345678901250821-0-999999-3");
}

}  // namespace
