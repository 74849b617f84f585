// The ITF panel's one reading of typed digits, by a seeded property in its GS1 (ITF-14) form and
// its free form: digit strings with and without their check digit, of the lengths the forms take
// and others, grouped by spaces (and "-" in the free form), with a check digit typed wrong and the
// slips hands make (a letter O or I among the digits, full-width digits, a stray sign, Latin-1
// signs, kana, kanji, emoji). Each is refused or made; a made symbol reads (zxing-cpp) as the
// digits typed with the check digit the test computes, and the printed digits equal them.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/linear/itf/itf_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace itf_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(150, 40));
// Both forms draw a narrow bar of 1.016 mm by default: 200 dpi gives it eight pixels.
constexpr double kDpi = 200;

// ITF-14 takes 13 digits and its check digit; the free form 5, 13 or 15 and theirs. A check digit
// typed wrong refuses the data.
PanelExpectation Expected(const std::string& typed, bool gs1) {
  const auto digits = testing_support::GroupedDigitsOf(typed, gs1 ? " " : " -");
  if (!digits) return {};
  const std::size_t n = digits->size();
  const bool lengthTaken = gs1 ? n == 13 || n == 14 : n == 5 || n == 6 || n == 13 || n == 14 || n == 15 || n == 16;
  if (!lengthTaken) return {};
  std::string read = digits->substr(0, n % 2 == 0 ? n - 1 : n);
  read += testing_support::Gs1CheckDigit(read);
  if (n % 2 == 0 && read != *digits) return {};
  return {read, {read}};
}

class ItfProperty : public testing_support::PanelPropertyTest {};

TEST_F(ItfProperty, TypedDigitsAreRefusedOrReadWithTheirCheckDigit) {
  OpenPanel(BarcodeType::kItf);
  const testing_support::PanelIds ids{.data = itf_ids::kData, .create = itf_ids::kCreate, .check = itf_ids::kCheckDigit};
  testing_support::PanelJudge judge;
  for (const bool gs1 : {true, false}) {
    Check(itf_ids::kGs1Standard, gs1);
    TypedTextRandom random(1400 + (gs1 ? 1 : 0));  // fixed: failures replay
    for (int n = 0; n < kInputs; ++n) {
      const int length = random.Pick<int>({13, 14, 5, 6, 15, 16, 12, 7});
      std::string digits = random.Digits(length);
      // half of the codes typed with their check digit hold the right one
      if (length % 2 == 0 && random.Below(2) == 0) {
        digits.pop_back();
        digits += testing_support::Gs1CheckDigit(digits);
      }
      const std::string typed = testing_support::GroupedDigitsTyped(random, digits, " -");
      judge(::testing::PrintToString(typed) + (gs1 ? " ITF-14" : " free") + " input " + std::to_string(n),
            testing_support::DigitsPrinted(TypeAndMake(ids, typed, {.format = "ITF", .dpi = kDpi, .printedAsOneLine = true})),
            Expected(typed, gs1));
    }
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs / 2);
  EXPECT_GT(judge.refused, kInputs / 4);
}

}  // namespace itf_property_testing
