// The Code 93 panel's one reading of typed text, by a seeded property: the 47 characters, every
// other ASCII sign and lower case (full ASCII pairs), control mnemonics, comments, a "<" that
// starts none, Latin-1 signs, kana, kanji and emoji. Each is refused or made; a made symbol reads
// (zxing-cpp) as the test's own reading of the text, and the printed line shows its printable
// characters.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/linear/code93/code93_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace code93_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(200, 50));
constexpr const char* kMnemonics[] = {"<NUL>", "<CR>", "<LF>", "<TAB>", "<ESC>", "<DEL>", "<GS>", "<;note>", "<cr>", "<AB>"};

std::string Next(TypedTextRandom& r) {
  std::string text;
  const int pieces = 1 + r.Below(5);
  for (int i = 0; i < pieces; ++i) {
    switch (r.Below(10)) {
      case 0: text += r.Draw("<>!\"#&'()*,:;=?@[\\]^_`{|}~", 1); break;
      case 1: text += r.Draw("abcxyz", 1 + r.Below(3)); break;
      case 2: text += r.Foreign(); break;
      case 3: text += kMnemonics[r.Below(static_cast<int>(std::size(kMnemonics)))]; break;
      default: text += r.Draw("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 1 + r.Below(8)); break;
    }
  }
  return text;
}

// Every ASCII code is data; nothing beyond ASCII is made.
PanelExpectation Expected(const std::string& typed) {
  const std::string read = testing_support::ReadControlMnemonics(typed);
  if (read.empty()) return {};
  for (char c : read)
    if (static_cast<unsigned char>(c) > 127) return {};
  return {read, {testing_support::PrintableOf(read)}};
}

class Code93Property : public testing_support::PanelPropertyTest {};

TEST_F(Code93Property, TypedTextIsRefusedOrReadAsTyped) {
  OpenPanel(BarcodeType::kCode93);
  const testing_support::PanelIds ids{.data = code93_ids::kData, .create = code93_ids::kCreate,
                                      .check = code93_ids::kCheckText};
  testing_support::PanelJudge judge;
  TypedTextRandom random(9393);  // fixed: failures replay
  for (int n = 0; n < kInputs; ++n) {
    const std::string typed = Next(random);
    judge(::testing::PrintToString(typed) + " input " + std::to_string(n), TypeAndMake(ids, typed, {.format = "Code93"}),
          Expected(typed));
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs / 2);
  EXPECT_GT(judge.refused, kInputs / 8);
}

}  // namespace code93_property_testing
