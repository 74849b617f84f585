// The magazine code panel's one reading of a typed code and add-on, by a seeded property: twelve
// digits ("491", the magazine code, the issue), with the thirteenth typed right, wrong or not at
// all, a digit too many or too few, grouped by spaces or "-" (which the code field, unlike the
// JAN-13 panel's, does not skip), with the slips hands make (a letter O or I among the digits,
// full-width digits, a stray sign, Latin-1 signs, kana, kanji, emoji); add-ons of 5 or 2 digits,
// none, grouped, of other lengths or with a letter. Each is refused (the check digit "?") or made;
// a made symbol reads (zxing-cpp, add-on included) as the twelve digits typed with the check digit
// the test computes, and prints them, the add-on and the label of the magazine code and issue.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/eanupc/magazine/magazine_view.h"
#include "tests/support/panel_property.h"

namespace magazine_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

constexpr int kInputs = 150;

struct Case {
  std::string data, addOn;
};

bool AllDigits(const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; }

Case Next(TypedTextRandom& r) {
  std::string digits = "491" + r.Digits(9);
  switch (r.Below(4)) {
    case 0: digits += testing_support::Gs1CheckDigit(digits); break;  // the right check digit
    case 1:  // one typed: half the time the right one, else any digit (wrong nine times in ten)
      digits += r.Chance(50) ? std::string(1, testing_support::Gs1CheckDigit(digits)) : r.Digits(1);
      break;
    default: break;
  }
  if (r.Chance(10)) digits = r.Chance(50) ? digits + r.Digits(1) : digits.substr(0, digits.size() - 2);
  Case c{r.Chance(80) ? testing_support::GroupedDigitsTyped(r, digits, "") : testing_support::GroupedDigitsTyped(r, digits, " -"), ""};
  switch (r.Below(6)) {
    case 0:
    case 1: c.addOn = testing_support::GroupedDigitsTyped(r, r.Digits(5), ""); break;
    case 2: c.addOn = testing_support::GroupedDigitsTyped(r, r.Digits(2), ""); break;
    case 3: c.addOn = testing_support::GroupedDigitsTyped(r, r.Digits(1 + r.Below(6)), " -"); break;
    default: break;
  }
  return c;
}

// Twelve ASCII digits, or thirteen whose thirteenth is their check digit (a wrong one is refused,
// never corrected), and no add-on or one of 5 or 2 ASCII digits: the symbol of the twelve digits and their check digit, the add-on
// after a space. Read left to right, the label prints the magazine code (digits 5 to 9) and the
// issue (10 and 11), "雑誌" before them and "-" between; the digits record the symbol's digits and,
// on its second line, the add-on's.
PanelExpectation Expected(const Case& c) {
  if (!AllDigits(c.data) || (c.data.size() != 12 && c.data.size() != 13)) return {};
  if (!AllDigits(c.addOn) || (!c.addOn.empty() && c.addOn.size() != 2 && c.addOn.size() != 5)) return {};
  const std::string twelve = c.data.substr(0, 12);
  const std::string symbol = twelve + testing_support::Gs1CheckDigit(twelve);
  if (c.data.size() == 13 && c.data != symbol) return {};
  PanelExpectation e{symbol + (c.addOn.empty() ? "" : " " + c.addOn)};
  e.printed = {"雑誌" + twelve.substr(4, 5) + "-" + twelve.substr(9, 2) + symbol + "\r" + c.addOn};
  return e;
}

class MagazineProperty : public testing_support::PanelPropertyTest {};

TEST_F(MagazineProperty, TypedCodesAreRefusedOrReadWithTheirCheckDigit) {
  OpenPanel(BarcodeType::kMagazine);
  const testing_support::PanelIds ids{.data = magz_ids::kData, .create = 1242 /* "作成" */, .check = magz_ids::kCheckDigit};
  testing_support::PanelJudge judge;
  TypedTextRandom random(4300);  // fixed: failures replay
  for (int n = 0; n < kInputs; ++n) {
    const Case c = Next(random);
    ClearDocument();  // the add-on typed regenerates no symbol
    Type(magz_ids::kAddOn, c.addOn);
    judge(::testing::PrintToString(c.data) + " add-on " + ::testing::PrintToString(c.addOn) + " input " + std::to_string(n),
          TypeAndMake(ids, c.data, {.format = "EAN-13", .eanAddOn = !c.addOn.empty(), .printedAsOneLine = true}), Expected(c));
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs / 4);
  EXPECT_GT(judge.refused, kInputs / 8);
}

}  // namespace magazine_property_testing
