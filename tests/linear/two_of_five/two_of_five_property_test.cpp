// The 2 of 5 panels' (Interleaved, Code, Matrix and NEC 2 of 5, MSI Plessey) and the Code 11
// panel's one reading of typed digits, by a seeded property: digit strings grouped by spaces and
// "-", with the slips hands make (a letter O or I among the digits, full-width digits, a stray
// sign, Latin-1 signs, kana, kanji, emoji). Each is refused or made. A made Interleaved 2 of 5
// reads (zxing-cpp) as its digits, a "0" before an odd count; the others, which no reader takes,
// draw the elements zint draws for the digits (NEC 2 of 5, which no peer encodes, is only made or
// refused); the printed digits are the ones encoded, check characters included.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <string>

#include "symbologies/linear/code11/code11_view.h"
#include "symbologies/linear/two_of_five/tof_view.h"
#include "tests/support/panel_property.h"

namespace two_of_five_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

constexpr int kInputs = 100;

struct Family {
  const char* name;
  BarcodeType type;
  int zint;            // zint's symbology; 0: none
  const char* format;  // zxing-cpp's name; null: none reads it
};
const Family kFamilies[] = {
    {"Interleaved", BarcodeType::kInterleaved2of5, 0, "ITF"},
    {"Code", BarcodeType::kCode2of5, BARCODE_C25IND, nullptr},
    {"Matrix", BarcodeType::kMatrix2of5, BARCODE_C25STANDARD, nullptr},
    {"Nec", BarcodeType::kNec2of5, 0, nullptr},
    {"Msi", BarcodeType::kMsi, BARCODE_MSI_PLESSEY, nullptr},
    {"Code11", BarcodeType::kCode11, BARCODE_CODE11, nullptr},
};

// MSI Plessey's modulus 10 check digit (the panel's default): from the right, every other digit
// doubled, the digits of the products and the others summed.
char MsiCheckDigit(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    int d = digits[digits.size() - 1 - i] - '0';
    if (i % 2 == 0) d = d * 2 / 10 + d * 2 % 10;
    sum += d;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Code 11's C and K check characters (the panel's default): weighted sums from the right modulo
// 11, weights cycling up to 10 and 9, "-" standing for 10.
std::string Code11Checks(std::string data) {
  for (const int cycle : {10, 9}) {
    int sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
      const char c = data[data.size() - 1 - i];
      sum += (c == '-' ? 10 : c - '0') * static_cast<int>(i % static_cast<std::size_t>(cycle) + 1);
    }
    data += sum % 11 == 10 ? '-' : static_cast<char>('0' + sum % 11);
  }
  return data.substr(data.size() - 2);
}

// The printed line with its grouping spaces taken out (Code 11 encodes "-").
testing_support::PanelOutcome WithoutSpaces(testing_support::PanelOutcome out) {
  for (std::string& line : out.printed) std::erase(line, ' ');
  return out;
}

// Code 11 encodes "-" and groups by spaces; the others group by both. Interleaved 2 of 5 puts a
// "0" before an odd count of digits, and prints it; MSI Plessey and Code 11 append their check
// characters and print them.
PanelExpectation Expected(const std::string& typed, const Family& f) {
  const bool code11 = f.type == BarcodeType::kCode11;
  // Code 11 encodes "-" as a character: it stands for a digit in the grouping check, so that a space
  // beside it is inside the data, not at an end.
  std::string taken = typed;
  if (code11) std::replace(taken.begin(), taken.end(), '-', '0');
  const auto digits = testing_support::GroupedDigitsOf(taken, code11 ? " " : " -");
  if (!digits || digits->empty()) return {};
  std::string data = *digits;
  if (code11) std::erase(data = typed, ' ');
  PanelExpectation e{data, {data}};
  if (f.format) {
    if (data.size() % 2 == 1) e.read = "0" + data;
    e.printed = {*e.read};
    e.readerBlind = e.read->size() < 6;  // zxing-cpp reads no shorter ITF
  } else if (f.type == BarcodeType::kMsi) {
    e.bars = testing_support::ZintClasses(f.zint, data, 1);  // option 1: its modulus 10 digit
    e.printed = {data + MsiCheckDigit(data)};
  } else if (code11) {
    e.bars = testing_support::ZintClasses(f.zint, data);  // C and K by default
    e.printed = {data + Code11Checks(data)};
  } else if (f.zint) {
    e.bars = testing_support::ZintClasses(f.zint, data);
  } else {
    e.readerBlind = true;
  }
  return e;
}

class TwoOf5Property : public testing_support::PanelPropertyTest, public ::testing::WithParamInterface<Family> {};

TEST_P(TwoOf5Property, TypedDigitsAreRefusedOrDrawnAsTyped) {
  const Family& f = GetParam();
  OpenPanel(f.type);
  const bool code11 = f.type == BarcodeType::kCode11;
  const testing_support::PanelIds ids = code11 ? testing_support::PanelIds{.data = code11_ids::kData, .create = code11_ids::kCreate}
                                               : testing_support::PanelIds{.data = tof_ids::kData, .create = tof_ids::kCreate};
  testing_support::PanelJudge judge;
  TypedTextRandom random(2500 + static_cast<std::uint32_t>(f.type));  // fixed: failures replay
  for (int n = 0; n < kInputs; ++n) {
    const std::string typed = testing_support::GroupedDigitsTyped(random, random.Digits(1 + random.Below(12)), code11 ? " -" : " -");
    testing_support::ReadOptions read{.format = f.format ? f.format : "", .printedAsOneLine = true, .barClasses = !f.format};
    judge(::testing::PrintToString(typed) + " input " + std::to_string(n),
          code11 ? WithoutSpaces(TypeAndMake(ids, typed, read)) : testing_support::DigitsPrinted(TypeAndMake(ids, typed, read)),
          Expected(typed, f));
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  // A space before the first digit or after the last is refused: about one input in ten starts or
  // ends with one, so somewhat fewer than half are refused.
  EXPECT_GT(judge.made, kInputs * 2 / 5);
  EXPECT_GT(judge.refused, kInputs / 10);
}

std::string FamilyName(const ::testing::TestParamInfo<Family>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryPanel, TwoOf5Property, ::testing::ValuesIn(kFamilies), FamilyName);

}  // namespace two_of_five_property_testing
