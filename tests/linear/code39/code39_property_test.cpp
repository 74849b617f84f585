// The Code 39 panel's one reading of typed text, by a seeded property: texts of the 43 data
// characters mixed with what users type besides (lower case, "*" itself, ASCII signs outside the
// set, control mnemonics, Latin-1 signs, kana, kanji, emoji), in the standard and the full ASCII
// form. Each is refused or made; a made symbol reads (zxing-cpp) as the test's own reading of the
// text, and the printed line is what the bars read, framed by the start/stop "*".
#include <gtest/gtest.h>

#include <string>

#include "symbologies/linear/code39/code39_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace code39_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(150, 40));
constexpr std::string_view kSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr std::string_view kOutside = "*!\"#&'(),:;=?@[\\]^_`{|}~<>";

// Control mnemonics the panel's list offers, a comment and names that are none.
constexpr const char* kMnemonics[] = {"<NUL>", "<CR>", "<LF>", "<TAB>", "<ESC>", "<DEL>", "<IS1>", "<;note>", "<cr>", "<XYZ>"};

struct Typed {
  std::string text;
  std::string meant;  // the characters meant, mnemonics read
};

Typed Next(TypedTextRandom& r, bool fullAscii) {
  Typed t;
  const int pieces = 1 + r.Below(5);
  for (int i = 0; i < pieces; ++i) {
    std::string s;
    switch (r.Below(10)) {
      case 0: s = r.Draw(kOutside, 1); break;
      case 1: s = r.Draw("abcxyz", 1 + r.Below(3)); break;
      case 2: s = r.Foreign(); break;
      case 3: s = kMnemonics[r.Below(static_cast<int>(std::size(kMnemonics)))]; break;
      default: s = r.Draw(kSet, 1 + r.Below(8)); break;
    }
    t.text += s;
  }
  // The full ASCII form reads control mnemonics; the standard form takes "<" as a character.
  t.meant = fullAscii ? testing_support::ReadControlMnemonics(t.text) : t.text;
  return t;
}

// In the standard form the 43 characters, lower case read as capitals; in the full ASCII form
// every ASCII code. Nothing else is made. The line prints the printable characters read between
// two "*".
PanelExpectation Expected(const Typed& t, bool fullAscii) {
  std::string read;
  for (char c : t.meant) {
    const auto u = static_cast<unsigned char>(c);
    if (fullAscii) {
      if (u > 127) return {};
      read += c;
    } else if (kSet.find(c) != std::string_view::npos) {
      read += c;
    } else if (c >= 'a' && c <= 'z') {
      read += static_cast<char>(c - 'a' + 'A');
    } else {
      return {};
    }
  }
  if (read.empty()) return {};
  return {read, {"*" + testing_support::PrintableOf(read) + "*"}};
}

class Code39Property : public testing_support::PanelPropertyTest {};

TEST_F(Code39Property, TypedTextIsRefusedOrReadAsTyped) {
  OpenPanel(BarcodeType::kCode39);
  const testing_support::PanelIds ids{.data = code39_ids::kData, .create = 1406};
  testing_support::PanelJudge judge;
  for (const bool fullAscii : {false, true}) {
    Check(code39_ids::kFullAscii, fullAscii);
    TypedTextRandom random(3900 + (fullAscii ? 1 : 0));  // fixed: failures replay
    for (int n = 0; n < kInputs; ++n) {
      const Typed t = Next(random, fullAscii);
      judge(::testing::PrintToString(t.text) + (fullAscii ? " full ASCII" : "") + " input " + std::to_string(n),
            TypeAndMake(ids, t.text, {.format = "Code39", .code39FullAscii = fullAscii}), Expected(t, fullAscii));
    }
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs / 2);
  EXPECT_GT(judge.refused, kInputs / 4);
}

}  // namespace code39_property_testing
