// The POSTNET and Japan Post customer barcode panels' one reading of typed data, by a seeded
// property. POSTNET: digit strings of 5, 9 or 11 digits and of the lengths beside them, grouped by
// spaces and "-", with the slips hands make (a letter among the digits, full-width digits, a stray
// sign, Latin-1 signs, kana, kanji, emoji). Japan Post: postal codes and address numbers of digits,
// "-" and capital letters (the boundaries A, J, K, T, U, Z), with lower case, spaces, the
// characters beside A-Z, full-width forms and kana put in, long enough to run past the symbol's 20
// positions (a letter then may stand on the last one). Each is refused (the check text "?") or
// made; no reader takes these symbols, so a made one must draw the bar heights zint draws for the
// data the test reads from the typed text (its check character included), and print the text as
// typed.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "symbologies/linear/postal/post_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace postal_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(150, 40));

testing_support::PanelIds IdsOf(const PostViewIds& ids) {
  return {.data = ids.data, .create = ids.create, .check = ids.checkText};
}

// ---- POSTNET

std::string NextPostNet(TypedTextRandom& r) {
  static const std::vector<int> kCounts = {5, 9, 11, 4, 6, 10, 12, 8, 1, 3};
  return testing_support::GroupedDigitsTyped(r, r.Digits(r.Pick(kCounts)), " -");
}

// Spaces and "-" group the digits; 5, 9 or 11 digits make a symbol of them and their check digit;
// the text printed is the data as typed.
PanelExpectation ExpectedPostNet(const std::string& typed) {
  const auto digits = testing_support::GroupedDigitsOf(typed, " -");
  if (!digits || (digits->size() != 5 && digits->size() != 9 && digits->size() != 11)) return {};
  PanelExpectation e{*digits, {typed}};
  e.bars = testing_support::ZintHeightClasses(BARCODE_POSTNET, *digits);
  return e;
}

// ---- Japan Post

std::string NextJapanPost(TypedTextRandom& r) {
  // The hard pieces first: a letter's boundaries and neighbours, lower case, spaces, full-width
  // forms and kana beside the digits and "-".
  static const std::vector<std::string> kOdd = {"a", "z", " ", "@", "[", "Ａ", "－", "０", "ｱ", "カ", "_", "/", "é", "#"};
  static const std::vector<std::string> kLetters = {"A", "J", "K", "T", "U", "Z", "B", "M", "X", "F"};
  std::string typed = r.Digits(3) + (r.Chance(70) ? "-" : "") + r.Digits(4);  // the postal code
  for (int pieces = r.Below(11); pieces > 0; --pieces) {
    switch (r.Below(4)) {
      case 0: typed += r.Pick(kLetters); break;
      case 1: typed += "-"; break;
      default: typed += r.Digits(1 + r.Below(3)); break;
    }
  }
  if (r.Chance(25)) typed.insert(static_cast<std::size_t>(r.Below(static_cast<int>(typed.size()) + 1)), r.Pick(kOdd));
  if (r.Chance(15)) {
    // Cut short, but never inside a character: what is typed is whole characters.
    std::size_t cut = static_cast<std::size_t>(r.Below(static_cast<int>(typed.size()) + 1));
    while (cut < typed.size() && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;
    typed.resize(cut);
  }
  return typed;
}

// The check character's bars are masked where a letter straddles the last position (no peer
// encodes that body): the other 64 bars are still compared.
constexpr std::size_t kJapanPostCheckBars = 2 + 3 * 20;

// The typed text read as the symbol's 20 positions: a digit or "-" takes one, a capital letter two
// (a control code and a digit), and the positions are walked until they are full, the rest of the
// text not being encoded; any other character before that refuses the text. A letter standing on
// the 20th position keeps only its control code (CC1 for A-J, CC2 for K-T, CC3 for U-Z), which zint
// refuses to encode: its bars are taken from zint's symbol of the letter alone.
// The postal code's seven characters at the head take no "-": one right after its first three
// digits ("123-4567", as it is printed) stands there for the eye and takes no position, and a "-"
// anywhere else among them refuses the text.
PanelExpectation ExpectedJapanPost(const std::string& typed, bool& straddles) {
  straddles = false;
  std::string taken;
  int positions = 0;
  const bool printedHyphen = typed.size() > 3 && typed[3] == '-' &&
                             std::all_of(typed.begin(), typed.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
  for (std::size_t i = 0; i < typed.size() && positions < 20; ++i) {
    const char c = typed[i];
    if (i == 3 && printedHyphen) continue;
    if (c == '-' && taken.size() < 7) return {};
    if ((c >= '0' && c <= '9') || c == '-') ++positions;
    else if (c >= 'A' && c <= 'Z') positions += 2;
    else return {};
    taken += c;
  }
  if (taken.empty()) return {};
  PanelExpectation e{taken, {typed}};
  if (positions <= 20) {
    e.bars = testing_support::ZintHeightClasses(BARCODE_JAPANPOST, taken);
    return e;
  }
  straddles = true;
  const char letter = taken.back();
  taken.pop_back();
  const std::string before = testing_support::ZintHeightClasses(BARCODE_JAPANPOST, taken);
  const std::string alone = testing_support::ZintHeightClasses(BARCODE_JAPANPOST, std::string(1, letter));
  // start (2 bars), 19 characters, then the control code: the first character of the letter alone
  e.bars = before.substr(0, 2 + 3 * 19) + alone.substr(2, 3) + "???" + before.substr(before.size() - 2);
  return e;
}

// ---- the panels

class PostalProperty : public testing_support::PanelPropertyTest {
 protected:
  // Shows the panel of type with its text switched on.
  void OpenWithText(BarcodeType type, const PostViewIds& ids) {
    OpenPanel(type);
    Check(ids.textShown, true);
  }
  // The bars are 0.5 mm wide or more and their heights differ by 1.2 mm or more: 300 dpi gives a
  // bar six pixels and tells its heights apart by fourteen, well past the reading's tolerance.
  testing_support::ReadOptions Read() const { return {.dpi = 300, .printedAsOneLine = true, .barHeights = true}; }
};

TEST_F(PostalProperty, PostNetDigitsAreRefusedOrDrawnAsTyped) {
  OpenWithText(BarcodeType::kPostNet, kPostNetViewIds);
  testing_support::PanelJudge judge;
  TypedTextRandom random(4100);  // fixed: failures replay
  for (int n = 0; n < kInputs; ++n) {
    const std::string typed = NextPostNet(random);
    judge(::testing::PrintToString(typed) + " input " + std::to_string(n), TypeAndMake(IdsOf(kPostNetViewIds), typed, Read()),
          ExpectedPostNet(typed));
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs / 4);
  EXPECT_GT(judge.refused, kInputs / 4);
}

TEST_F(PostalProperty, JapanPostDataIsRefusedOrDrawnAsTyped) {
  OpenWithText(BarcodeType::kJapanPost, kPostViewIds);
  testing_support::PanelJudge judge;
  TypedTextRandom random(4200);  // fixed: failures replay
  int straddled = 0;
  // The last row is fixed: a letter on the 20th position after a printed postal code, so a sampled
  // table meets the straddle too.
  for (int n = 0; n <= kInputs; ++n) {
    const std::string typed = n < kInputs ? NextJapanPost(random) : std::string("100-0013123456789012A");
    bool straddles = false;
    const PanelExpectation expected = ExpectedJapanPost(typed, straddles);
    testing_support::PanelOutcome out = TypeAndMake(IdsOf(kPostViewIds), typed, Read());
    if (straddles && out.barClasses.size() >= kJapanPostCheckBars + 3) {
      out.barClasses.replace(kJapanPostCheckBars, 3, "???");
      ++straddled;
    }
    judge(::testing::PrintToString(typed) + " input " + std::to_string(n), out, expected);
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs / 2);
  EXPECT_GT(judge.refused, kInputs / 10);
  EXPECT_GT(straddled, 0);
}

}  // namespace postal_property_testing
