// The decimal arithmetic of serial numbers: the documented examples, and agreement with a
// schoolbook digit-by-digit model over seeded inputs around the 8-digit chunk boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "barcode/control_mnemonics.h"
#include "merge/modes/serial_assign.h"
#include "merge/modes/serial_digits.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/matrix/matrix_typed_data.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"

namespace {

struct DecimalCase {
  const char* text;
  const char* step;
  bool subtract;
  const char* expected;
  AIErr result = 0;
};

TEST(SerialDigitsTest, DocumentedExamples) {
  const DecimalCase cases[] = {
      {.text = "A-0099", .step = "1", .subtract = false, .expected = "A-0100"},
      {.text = "009", .step = "1", .subtract = false, .expected = "010"},
      {.text = "99", .step = "1", .subtract = false, .expected = "100"},
      // every digit of the text is one number, whatever stands between
      {.text = "A1-B9", .step = "1", .subtract = false, .expected = "A2-B0"},
      {.text = "7", .step = "x10", .subtract = false, .expected = "17"},
      // a number that grows gets its new digit right before its first digit, never at the text's start
      {.text = "No.999-A", .step = "1", .subtract = false, .expected = "No.1000-A"},
      {.text = "No.99", .step = "1", .subtract = false, .expected = "No.100"},
      {.text = "A9A", .step = "1", .subtract = false, .expected = "A10A"},
      {.text = "*AB99*", .step = "1", .subtract = false, .expected = "*AB100*"},
      {.text = "A1-B9", .step = "91", .subtract = false, .expected = "A11-B0"},
      // the carry crosses the chunk boundary
      {.text = "99999999", .step = "1", .subtract = false, .expected = "100000000"},
      {.text = "12345678901234567890", .step = "1", .subtract = false, .expected = "12345678901234567891"},
      {.text = "100000000", .step = "1", .subtract = true, .expected = "099999999"},
      {.text = "10", .step = "1", .subtract = true, .expected = "09"},
      {.text = "010", .step = "1", .subtract = true, .expected = "009"},
      // never below zero
      {.text = "0", .step = "1", .subtract = true, .expected = "0"},
      {.text = "No.5", .step = "6", .subtract = true, .expected = "No.5"},
      // a step's value is its number: its leading zeros never widen the text's number
      {.text = "1234567", .step = "00000001", .subtract = false, .expected = "1234568"},
      {.text = "4901234", .step = "0000000010", .subtract = false, .expected = "4901244"},
      {.text = "5", .step = "00000001", .subtract = true, .expected = "4"},
      {.text = "99", .step = "0000000001", .subtract = false, .expected = "100"},
      {.text = "12", .step = "000", .subtract = false, .expected = "12"},
      // a text or step without digits stays
      {.text = "ABC", .step = "1", .subtract = false, .expected = "ABC", .result = kNoDigitsErr},
      {.text = "A1", .step = "x", .subtract = false, .expected = "A1", .result = kNoDigitsErr},
      {.text = "", .step = "1", .subtract = false, .expected = "", .result = kNoDigitsErr},
  };
  for (const DecimalCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(AddDecimalStrings(&text, c.step, c.subtract), c.result) << c.text << (c.subtract ? " - " : " + ") << c.step;
    EXPECT_EQ(text, c.expected) << c.text << (c.subtract ? " - " : " + ") << c.step;
  }
}

TEST(SerialDigitsTest, StepTemplateAndDigits) {
  EXPECT_EQ(StepTemplateOf("AB-12-x9"), "AB-00-x0");
  std::string digits;
  EXPECT_FALSE(ExtractDigits("a1b22", &digits));
  EXPECT_EQ(digits, "122");
  EXPECT_TRUE(ExtractDigits("abc", &digits));
  std::string text = "a-b";
  MergeDigitsIntoText(&text, "12");  // no digit position: both digits go to the end
  EXPECT_EQ(text, "a-b12");
}

// A symbol's number is formed only by the digits its reading takes as themselves: the digits of a
// control mnemonic, a function character or a comment stay, and the new leading digit of a carry
// goes right before the number's first digit. The readings are the encoders' own.
TEST(SerialDigitsTest, ASymbolsNumberIsTheDigitsItsReadingTakesAsThemselves) {
  const auto code128 = [](std::string_view t) {
    std::vector<bool> literal;
    ParseCode128Mnemonics(t, false, &literal);
    return literal;
  };
  const auto controls = [](std::string_view t) {
    std::vector<bool> literal;
    ParseControlMnemonics(t, &literal);
    return literal;
  };
  const auto matrix = [](std::string_view t) { return MatrixLiteralBytes(t); };
  const auto qr = [](std::string_view t) { return QrLiteralBytes(t, kLineEndCrLf); };
  struct Row {
    const char* text;
    std::function<std::vector<bool>(std::string_view)> reading;
    const char* step;
    std::vector<const char*> next;  // the values after one, two, ... steps
  };
  const Row rows[] = {
      {"<FNC 3>AB9999", code128, "1", {"<FNC 3>AB10000", "<FNC 3>AB10001"}},
      {"<FNC 1>A9", code128, "1", {"<FNC 1>A10", "<FNC 1>A11"}},
      {"Lot<FNC 4>9", code128, "1", {"Lot<FNC 4>10"}},
      {"A<DC4>99", code128, "1", {"A<DC4>100"}},
      {"A<DC4>99", controls, "7", {"A<DC4>106", "A<DC4>113"}},
      {"A<DC4>99", matrix, "1", {"A<DC4>100"}},
      {"A<DC4>99", qr, "1", {"A<DC4>100"}},
      {"<;v2>X98", code128, "1", {"<;v2>X99", "<;v2>X100", "<;v2>X101"}},
      {"<;v2>X98", controls, "1", {"<;v2>X99", "<;v2>X100"}},
      {"<;v2>X98", matrix, "1", {"<;v2>X99", "<;v2>X100"}},
      // the IS names read as the same bytes as FS ... US; a CR LF typed is dropped before the carry
      {"<IS2>9", controls, "00000001", {"<IS2>10", "<IS2>11"}},
      {"\r\n9", controls, "1", {"\r\n10"}},
      // QR Code reads no comment: its digits are the number's
      {"<;v2>X98", qr, "3", {"<;v3>X01"}},
      // "<DC9>" is no mnemonic: its digit counts, and "<DC10>" is none either
      {"<DC9>", controls, "1", {"<DC10>"}},
      // a leading mnemonic's digit is no digit of the number: the carry goes after it
      {"<DC4>99", code128, "1", {"<DC4>100"}},
  };
  for (const Row& r : rows) {
    std::string text = r.text;
    std::vector<bool> literal = r.reading(text);
    for (const char* expected : r.next) {
      ASSERT_EQ(AddDecimalStrings(&text, &literal, r.step, false), kNoErr) << r.text;
      EXPECT_EQ(text, expected) << r.text << " + " << r.step;
      // the flags follow the text: what the reading says of the new value
      EXPECT_EQ(literal, r.reading(text)) << text;
    }
  }
}

// ---- the schoolbook model: digits as written, most significant first

std::string StripZeros(const std::string& d) {
  const std::size_t first = d.find_first_not_of('0');
  return first == std::string::npos ? "0" : d.substr(first);
}

std::string ModelAdd(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    const int s = x + y + carry;
    sum.push_back(static_cast<char>('0' + s % 10));
    carry = s / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return StripZeros(sum);
}

// a - b for a >= b.
std::string ModelSubtract(const std::string& a, const std::string& b) {
  std::string diff;
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int x = a[a.size() - 1 - i] - '0' - borrow;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    borrow = x < y ? 1 : 0;
    diff.push_back(static_cast<char>('0' + x + borrow * 10 - y));
  }
  std::reverse(diff.begin(), diff.end());
  return StripZeros(diff);
}

bool ModelLess(const std::string& a, const std::string& b) {
  const std::string x = StripZeros(a), y = StripZeros(b);
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// The width rule: the number keeps its width; a step whose number (its leading zeros aside) is
// longer than it widens it to whole chunks of 8.
std::string ModelResult(const std::string& d, const std::string& e, bool subtract) {
  if (subtract && ModelLess(d, e)) return d;
  std::string value = subtract ? ModelSubtract(d, e) : ModelAdd(d, e);
  const std::size_t width = std::max(d.size(), 8 * std::max(d.size() / 8, StripZeros(e).size() / 8));
  if (value == "0" && width == 0) value.clear();
  if (value.size() < width) value.insert(0, width - value.size(), '0');
  return value;
}

std::string RandomDigits(std::mt19937& rng, std::size_t length, bool nines) {
  std::string d;
  for (std::size_t i = 0; i < length; ++i) d.push_back(nines && rng() % 3 ? '9' : static_cast<char>('0' + rng() % 10));
  return d;
}

// The digits spread through a text with separators, some before the first digit.
std::string WithSeparators(std::mt19937& rng, const std::string& digits) {
  static const char* kSeparators[] = {"-", "A", "No.", " ", "<", "x"};
  std::string text = rng() % 2 ? kSeparators[rng() % 6] : "";
  for (char c : digits) {
    text.push_back(c);
    if (rng() % 4 == 0) text += kSeparators[rng() % 6];
  }
  return text;
}

TEST(SerialDigitsTest, AgreesWithSchoolbookModel) {
  std::mt19937 rng(20261213);  // fixed seed: a failure replays
  std::vector<std::size_t> lengths;
  for (std::size_t n = 1; n <= 40; ++n) lengths.push_back(n);
  for (std::size_t n : {7, 8, 9, 15, 16, 17}) lengths.insert(lengths.end(), 6, n);  // the chunk boundaries weigh more
  int checked = 0;
  for (std::size_t dLength : lengths) {
    for (int round = 0; round < 12; ++round) {
      const std::size_t eLength = round % 3 == 0 ? dLength : 1 + rng() % 40;
      const std::string d = RandomDigits(rng, dLength, round % 2 == 0);
      const std::string e = round % 4 == 1 ? "1" : RandomDigits(rng, eLength, false);
      for (bool subtract : {false, true}) {
        std::string text = WithSeparators(rng, d);
        const std::string before = text;
        ASSERT_EQ(AddDecimalStrings(&text, e, subtract), kNoErr) << before;
        std::string digits;
        ExtractDigits(text, &digits);
        ASSERT_EQ(digits, ModelResult(d, e, subtract)) << before << (subtract ? " - " : " + ") << e;
        // the characters other than digits stay in order
        std::string others = text, othersBefore = before;
        std::erase_if(others, [](char c) { return c >= '0' && c <= '9'; });
        std::erase_if(othersBefore, [](char c) { return c >= '0' && c <= '9'; });
        ASSERT_EQ(others, othersBefore);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

// A value of two parts (a code and its add-on, a linear and a 2-D part) is two numbers: a step
// without "&" advances the second part when it holds a digit of its number, else the main part; "a&b"
// advances each by its own; a carry never leaves its part, and a doubled "&" of the main part stays.
TEST(SerialDigitsTest, TwoPartsAreTwoNumbers) {
  struct Row {
    const char* text;
    std::vector<bool> literal;
    const char* step;
    const char* expected;
  };
  const std::vector<bool> noNumberInMain = {false, false, false, true, true, true};  // "AB1&99": 99 only
  const Row rows[] = {
      {"490123456789&99", {}, "1", "490123456789&100"},
      {"490123456789&99", {}, "1&0", "490123456790&99"},
      {"490123456789&99", {}, "2&3", "490123456791&102"},
      {"490123456789", {}, "1", "490123456790"},
      {"A&&9&X", {}, "1", "A&&10&X"},  // no digit in the second part: the main part
      {"AB1&99", noNumberInMain, "1", "AB1&100"},
      {"AB1&99", noNumberInMain, "5&0", "AB1&99"},
      // the step template of a main part holding "&" has it doubled too
      {"A&&1&5", {}, "A&&0&2", "A&&1&7"},
  };
  for (const Row& r : rows) {
    std::string text = r.text;
    std::vector<bool> literal = r.literal;
    const AIErr err = AdvanceSerialValue(&text, &literal, r.step, true);
    EXPECT_TRUE(err == kNoErr || err == kNoDigitsErr) << r.text;
    EXPECT_EQ(text, r.expected) << r.text << " + " << r.step;
    if (!r.literal.empty()) {
      EXPECT_EQ(literal.size(), text.size()) << r.text;
    }
  }
}

// The step spinner steps the second part of a two-part step: a carry never reaches the first.
TEST(SerialDigitsTest, TheSpinnerStepsTheSecondPartOfATwoPartStep) {
  struct Row {
    const char* step;
    bool down;
    const char* expected;
  };
  const Row rows[] = {
      {"000000000000&00", false, "000000000000&01"},
      {"0&9", false, "0&10"},
      {"1&0", true, "1&0"},  // never below zero, never a borrow from the first part
      {"009", false, "010"},
      {"010", true, "009"},
      {"-2", false, "-1"},  // a step counting down goes toward 0 going up
      {"-1", false, "0"},
      {"-9", true, "-10"},
  };
  for (const Row& r : rows) {
    std::string step = r.step;
    SpinSerialStep(&step, r.down);
    EXPECT_EQ(step, r.expected) << r.step;
  }
}

// A copy counts one run of digits of its start, the one the user means: its only run, the run a step
// typed in the start's form names, or the run the user chose (the choice kept with the object); a
// start of several runs and a step typed as a number without a choice counts none. A carry widens
// the run where it stands and no other digit changes. A step is read as a number (sign, full-width
// digits and every minus an input method types as ASCII; a minus counts down, keeping the width) or
// in the start's form, also after a sign.
TEST(SerialDigitsTest, ACopyCountsOneRunOfDigits) {
  struct Row {
    const char* start;
    const char* step;
    std::vector<std::string> next;        // the values of copies 2, 3, ...
    AIErr last = kNoErr;                  // what advancing past them gives
    std::optional<std::size_t> chosen{};  // the run the user chose (from 0)
  };
  const Row rows[] = {
      // several runs: the run chosen, never one by its place
      {"2026-12-31-9", "1", {"2026-12-31-10", "2026-12-31-11"}, kNoErr, 3},
      {"2026/12/31 No.9", "7", {"2026/12/31 No.16", "2026/12/31 No.23"}, kNoErr, 3},
      {"LOT2024-9999", "1", {"LOT2024-10000"}, kNoErr, 1},
      {"A1-B9", "1", {"A1-B10"}, kNoErr, 1},
      {"Box 1 of 10", "1", {"Box 2 of 10", "Box 3 of 10"}, kNoErr, 0},
      {"0001/100", "1", {"0002/100"}, kNoErr, 0},
      {"ITEM001-V2", "1", {"ITEM002-V2"}, kNoErr, 0},
      {"No.9 / 2026", "1", {"No.10 / 2026", "No.11 / 2026"}, kNoErr, 0},
      {"No.9 / 2026", "1", {"No.9 / 2027"}, kNoErr, 1},
      // or pointed at by a step in the start's form
      {"No.9 / 2026", "No.1 / 0000", {"No.10 / 2026", "No.11 / 2026"}},
      {"No.9 / 2026", "No.0 / 0007", {"No.9 / 2033"}},
      {"No.9 / 2026", "No.１ / 0000", {"No.10 / 2026"}},
      {"No.9 / 2026", "-No.1 / 0000", {"No.8 / 2026"}},
      {"Box 1 of 10", "Box 1 of 00", {"Box 2 of 10"}},
      // steps read as numbers
      {"LOT-0002", "-1", {"LOT-0001", "LOT-0000"}, kBelowZeroErr},
      {"LOT-0002", "－１", {"LOT-0001", "LOT-0000"}, kBelowZeroErr},
      {"LOT-0002", "ー１", {"LOT-0001", "LOT-0000"}, kBelowZeroErr},
      {"LOT-0002", "‐1", {"LOT-0001", "LOT-0000"}, kBelowZeroErr},
      {"LOT-0002", "–1", {"LOT-0001", "LOT-0000"}, kBelowZeroErr},
      {"LOT-0002", "ｰ1", {"LOT-0001", "LOT-0000"}, kBelowZeroErr},
      {"LOT-0002", "１", {"LOT-0003"}},
      {"LOT-0002", "１０", {"LOT-0012"}},
      {"No.0002", "0001", {"No.0003"}},
      {"No.10", " -3 ", {"No.07", "No.04", "No.01"}, kBelowZeroErr},
      // a path: the file's number, chosen
      {"/art/2024/img009.png", "1", {"/art/2024/img010.png"}, kNoErr, 1},
  };
  for (const Row& r : rows) {
    SerialSource source;
    source.kind = SerialSourceKind::kText;
    source.value = r.start;
    const SerialStepForm form = PlainSerialStepForm(r.start);
    if (r.chosen) {
      // without the choice the step counts nothing
      EXPECT_EQ(ReadSerialStep(r.step, form).fault, SerialStepFault::kChoose) << r.start;
      source.choice = SerialRunChoiceText(form, *r.chosen);
    }
    SerialColumn column = SerialColumnOf(source, r.step);
    ASSERT_EQ(column.reading->fault, SerialStepFault::kNone) << r.start << " " << r.step;
    for (const std::string& next : r.next) {
      ASSERT_EQ(AdvanceSerialValue(&column.value, &column.literal, *column.reading, false), kNoErr) << r.start;
      EXPECT_EQ(column.value, next) << r.start << " " << r.step;
    }
    if (r.last != kNoErr) {
      const std::string before = column.value;
      EXPECT_EQ(AdvanceSerialValue(&column.value, &column.literal, *column.reading, false), r.last) << r.start;
      EXPECT_EQ(column.value, before);
    }
  }
}

// The choice kept with an object holds while the start keeps its form (another digit count in a
// run) and not once its runs change; a choice text from elsewhere is no choice.
TEST(SerialDigitsTest, AKeptChoiceHoldsWhileTheStartKeepsItsForm) {
  const std::string kept = SerialRunChoiceText(PlainSerialStepForm("Box 1 of 10"), 0);
  EXPECT_EQ(kept, "1\tBox # of #");
  EXPECT_EQ(ReadSerialRunChoice(kept, PlainSerialStepForm("Box 9 of 10")), 0u);
  EXPECT_EQ(ReadSerialRunChoice(kept, PlainSerialStepForm("Box 10 of 10")), 0u);
  EXPECT_EQ(ReadSerialRunChoice(kept, PlainSerialStepForm("Lot 5 Box 1 of 10")), std::nullopt);
  EXPECT_EQ(ReadSerialRunChoice(kept, PlainSerialStepForm("Box 1 of ten")), std::nullopt);
  EXPECT_EQ(ReadSerialRunChoice("3\tBox # of #", PlainSerialStepForm("Box 1 of 10")), std::nullopt);
  EXPECT_EQ(ReadSerialRunChoice("x\tBox # of #", PlainSerialStepForm("Box 1 of 10")), std::nullopt);
  // a "#" of the text is no run
  EXPECT_EQ(SerialRunChoiceText(PlainSerialStepForm("#1 of 10"), 1), "2\t\\## of #");
}

// A step in the start's form names one run: non-zero digits in two runs, or where nothing is
// counted, cannot be read; GS1 data whose serial number is none refuse a step typed as a number.
TEST(SerialDigitsTest, AStepInTheStartsFormNamesOneRun) {
  SerialStepForm gs1;
  gs1.start = "(21)0099(10)LOT5";
  gs1.literal = {false, false, false, false, true, true, true, true, false, false, false, false, false, false, false, true};
  gs1.counted = std::vector<bool>{false, false, false, false, true, true, true, true, false, false, false, false, false,
                                  false, false, false};
  EXPECT_EQ(ReadSerialStep("No.1 / 0001", PlainSerialStepForm("No.9 / 2026")).fault, SerialStepFault::kSeveralRuns);
  EXPECT_EQ(ReadSerialStep("No.9 / 2026", PlainSerialStepForm("No.9 / 2026")).fault, SerialStepFault::kSeveralRuns);
  EXPECT_TRUE(ReadSerialStep("No.0 / 0000", PlainSerialStepForm("No.9 / 2026")).Zero());
  EXPECT_EQ(ReadSerialStep("(00)0001(00)LOT0", gs1).part[0].run, 0u);  // the step template, a 1 typed in
  EXPECT_EQ(ReadSerialStep("(21)0001(10)LOT0", gs1).part[0].run, 0u);  // the AIs kept as typed
  EXPECT_EQ(ReadSerialStep("(21)0000(10)LOT1", gs1).part[0].run, 1u);  // the lot, pointed at
  EXPECT_EQ(ReadSerialStep("(11)0000(10)LOT0", gs1).fault, SerialStepFault::kNotCounted);
  EXPECT_EQ(ReadSerialStep("1", gs1).part[0].run, 0u);  // a number: the serial number
  gs1.counted = std::vector<bool>(gs1.start.size(), false);
  EXPECT_EQ(ReadSerialStep("1", gs1).fault, SerialStepFault::kNoSerial);
  // a step of two parts: each part against its part of the start
  SerialStepForm ean;
  ean.start = "490123456789&12";
  ean.twoParts = ean.wholeNumber = true;
  const SerialStep twoParts = ReadSerialStep("000000000001&０２", ean);
  EXPECT_TRUE(twoParts.twoParts);
  EXPECT_EQ(twoParts.part[0].digits, "1");
  EXPECT_EQ(twoParts.part[1].digits, "2");
}

}  // namespace
