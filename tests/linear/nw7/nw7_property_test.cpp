// The NW-7 panel's one reading of typed text, by a seeded property: digits and the six signs
// mixed with every start/stop character in both cases (A-D, T, N, *, E), other letters among the
// digits, grouping spaces, ASCII signs, Latin-1 signs, kana, kanji and emoji. Each is refused or
// made; a made symbol reads (zxing-cpp) as the typed data, and the printed line is that data
// between the panel's start and stop "A".
#include <gtest/gtest.h>

#include <string>

#include "symbologies/linear/nw7/nw7_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace nw7_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(200, 50));
constexpr std::string_view kSet = "0123456789-$:/.+";

std::string Next(TypedTextRandom& r) {
  std::string text;
  const int pieces = 1 + r.Below(5);
  for (int i = 0; i < pieces; ++i) {
    switch (r.Below(10)) {
      case 0: text += r.Draw("ABCDTN*Eabcdtne", 1); break;  // the start/stop characters
      case 1: text += r.Draw("OIlSFZ ,#%", 1); break;       // slips among digits, grouping
      case 2: text += r.Foreign(); break;
      case 3: text += r.Draw(kSet, 1 + r.Below(4)); break;
      default: text += r.Digits(1 + r.Below(8)); break;
    }
  }
  return text;
}

// Data of the sixteen characters only. zxing-cpp reads no symbol of fewer than two data characters.
PanelExpectation Expected(const std::string& typed) {
  for (char c : typed)
    if (kSet.find(c) == std::string_view::npos) return {};
  return {typed, {"A" + typed + "A"}, typed.size() < 2};
}

class Nw7Property : public testing_support::PanelPropertyTest {};

TEST_F(Nw7Property, TypedTextIsRefusedOrReadAsTyped) {
  OpenPanel(BarcodeType::kNw7);
  const testing_support::PanelIds ids{.data = nw7_ids::kData, .create = 1329};
  testing_support::PanelJudge judge;
  TypedTextRandom random(7007);  // fixed: failures replay
  for (int n = 0; n < kInputs; ++n) {
    const std::string typed = Next(random);
    judge(::testing::PrintToString(typed) + " input " + std::to_string(n),
          TypeAndMake(ids, typed, {.format = "Codabar"}), Expected(typed));
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs / 4);
  EXPECT_GT(judge.refused, kInputs / 4);
}

}  // namespace nw7_property_testing
