// The JAN-13, JAN-8, UPC-A and UPC-E panel's one reading of typed data and add-ons, by a seeded
// property: digit strings of the symbol's length, one short, grouped by spaces or "-", with a
// check digit typed wrong, and with the slips hands make (a letter O or I among the digits,
// full-width digits, a stray sign, Latin-1 signs, kana, kanji, emoji); add-ons of 2 or 5 digits,
// grouped, of other lengths or with a letter. Each is refused or made; a made symbol reads
// (zxing-cpp, add-on included) as the digits typed with the check digit the test computes, and
// the printed digits equal the ones read.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/eanupc/ean_upc/ean_upc_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace ean_upc_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(120, 30));

struct Family {
  BarcodeType type;
  const char* format;  // zxing-cpp's name
  int typedDigits;     // the digits typed with the check digit
};
constexpr Family kFamilies[] = {{BarcodeType::kJan13, "EAN-13", 13},
                                {BarcodeType::kJan8, "EAN-8", 8},
                                {BarcodeType::kUpcA, "UPC-A", 12},
                                {BarcodeType::kUpcE, "UPC-E", 7}};

// UPC-E's six digits as the UPC-A digits they stand for (number system 0, without check digit).
std::string UpcEExpanded(const std::string& six) {
  const char last = six[5];
  const std::string m = "0" + six;
  switch (last) {
    case '0':
    case '1':
    case '2': return m.substr(0, 3) + last + "0000" + m.substr(3, 3);
    case '3': return m.substr(0, 4) + "00000" + m.substr(4, 2);
    case '4': return m.substr(0, 5) + "00000" + m.substr(5, 1);
    default: return m.substr(0, 6) + "0000" + last;
  }
}

struct Case {
  std::string data, addOn;
};

Case Next(TypedTextRandom& r, const Family& f) {
  int count = f.typedDigits - (r.Chance(50) ? 1 : 0);
  if (r.Chance(10)) count += r.Chance(50) ? 1 : -2;  // a digit too many or too few
  std::string digits = r.Digits(count);
  // half of the codes typed with their check digit hold the right one
  if (count == f.typedDigits && r.Chance(50)) {
    digits.pop_back();
    digits += f.type == BarcodeType::kUpcE ? testing_support::Gs1CheckDigit(UpcEExpanded(digits))
                                           : testing_support::Gs1CheckDigit(digits);
  }
  Case c{testing_support::GroupedDigitsTyped(r, digits, " -"), ""};
  switch (r.Below(6)) {
    case 0: c.addOn = testing_support::GroupedDigitsTyped(r, r.Digits(2), " -"); break;
    case 1: c.addOn = testing_support::GroupedDigitsTyped(r, r.Digits(5), " -"); break;
    case 2: c.addOn = testing_support::GroupedDigitsTyped(r, r.Digits(1 + r.Below(6)), " -"); break;
    default: break;
  }
  return c;
}

// The symbol's digits with the check digit computed (a typed one that is wrong refuses the data),
// then the add-on's after a space. Read left to right, the printed digits are the symbol's, then
// the add-on's, with the spaces and "-" typed between them.
PanelExpectation Expected(const Case& c, const Family& f) {
  const auto digits = testing_support::GroupedDigitsOf(c.data, " -");
  const auto addOn = testing_support::GroupedDigitsOf(c.addOn, " -");
  const int n = f.typedDigits;
  if (!digits || !addOn || static_cast<int>(digits->size()) < n - 1 || static_cast<int>(digits->size()) > n)
    return {};
  if (!addOn->empty() && addOn->size() != 2 && addOn->size() != 5) return {};
  if (addOn->empty() && !c.addOn.empty()) return {};
  std::string symbol = digits->substr(0, static_cast<std::size_t>(n - 1));
  if (f.type == BarcodeType::kUpcE) {
    symbol += testing_support::Gs1CheckDigit(UpcEExpanded(symbol));
  } else {
    symbol += testing_support::Gs1CheckDigit(symbol);
  }
  if (static_cast<int>(digits->size()) == n && symbol != *digits) return {};
  if (f.type == BarcodeType::kUpcE) symbol = "0" + symbol;
  PanelExpectation e{symbol + (addOn->empty() ? "" : " " + *addOn)};
  e.printed = {symbol + *addOn};
  return e;
}

class EanUpcProperty : public testing_support::PanelPropertyTest, public ::testing::WithParamInterface<Family> {};

TEST_P(EanUpcProperty, TypedDigitsAreRefusedOrReadWithTheirCheckDigit) {
  const Family& f = GetParam();
  OpenPanel(f.type);
  const testing_support::PanelIds ids{.data = eanupc_ids::kData, .create = eanupc_ids::kCreate,
                                      .check = eanupc_ids::kCheckDigit};
  testing_support::PanelJudge judge;
  TypedTextRandom random(1300 + static_cast<std::uint32_t>(f.type));  // fixed: failures replay
  for (int n = 0; n < kInputs; ++n) {
    const Case c = Next(random, f);
    ClearDocument();  // the add-on typed regenerates no symbol
    Type(eanupc_ids::kAddOn, c.addOn);
    judge(::testing::PrintToString(c.data) + " add-on " + ::testing::PrintToString(c.addOn) + " input " + std::to_string(n),
          testing_support::DigitsPrinted(TypeAndMake(ids, c.data, {.format = f.format, .eanAddOn = !c.addOn.empty(), .printedAsOneLine = true})),
          Expected(c, f));
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  // A space before the first digit or after the last is refused, and UPC-E refuses the 7 digits that
  // read two ways: a sixth of the inputs or more still make a symbol.
  EXPECT_GT(judge.made, kInputs / 6);
  EXPECT_GT(judge.refused, kInputs / 8);
}

std::string FamilyName(const ::testing::TestParamInfo<Family>& info) {
  static const char* const names[] = {"Jan13", "Jan8", "UpcA", "UpcE"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, EanUpcProperty, ::testing::ValuesIn(kFamilies), FamilyName);

}  // namespace ean_upc_property_testing
