// The Code 128 panel's one reading of typed text, by a seeded property in the code-set modes 最適,
// A and B: printable ASCII with "<" that starts no mnemonic, digit runs of odd and even length,
// control mnemonics, comments, "<FNC 1>" inside the data, "<FNC 4>" before a character and
// "<FNC 4><FNC 4>" latched over a run, "<FNC 2>", "<FNC 3>", Latin-1 signs, kana, kanji and emoji
// (none of which Code 128 holds but through FNC4). Each is refused or made; a made symbol reads
// (zxing-cpp) as the bytes of the test's own reading of the text (FNC4 adds 128 to a character), and
// the printed line shows the characters read, those FNC4 makes included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbologies/linear/code128/code128_view.h"
#include "tests/support/panel_property.h"
#include "tests/support/table_size.h"

namespace code128_property_testing {

using testing_support::PanelExpectation;
using testing_support::TypedTextRandom;

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(150, 40));
constexpr std::string_view kPrintable =
    " !\"#$%&'()*+,-./0123456789:;=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// A typed text and its items as the test reads them: a byte, or a function code.
enum Item : int { kFnc1 = -1, kFnc2 = -2, kFnc3 = -3, kFnc4 = -4 };
struct Typed {
  std::string text;
  std::vector<int> items;
  bool foreign = false;  // a character beyond ASCII typed as itself
};

void AddCode(Typed& t, const char* name, int item) {
  t.text += name;
  t.items.push_back(item);
}
void AddChars(Typed& t, const std::string& s) {
  t.text += s;
  for (char c : s) t.items.push_back(static_cast<unsigned char>(c));
}

Typed Next(TypedTextRandom& r) {
  Typed t;
  AddChars(t, r.Draw(kPrintable, 1));  // FNC1 first would make GS1 data
  const int pieces = 1 + r.Below(5);
  for (int i = 0; i < pieces; ++i) {
    switch (r.Below(12)) {
      case 0:
        AddCode(t, "<FNC 4>", kFnc4);
        AddChars(t, r.Draw(kPrintable, 1));
        break;
      case 1:
        AddCode(t, "<FNC 4>", kFnc4);
        AddCode(t, "<FNC 4>", kFnc4);
        AddChars(t, r.Chance(50) ? r.Digits(1 + r.Below(9)) : r.Draw(kPrintable, 1 + r.Below(4)));
        if (r.Chance(50)) {
          AddCode(t, "<FNC 4>", kFnc4);
          AddCode(t, "<FNC 4>", kFnc4);
        }
        break;
      case 2:
        // not second: after one letter or two digits FNC1 is an application indicator
        if (t.items.size() < 3) AddChars(t, r.Draw(kPrintable, 3));
        AddCode(t, "<FNC 1>", kFnc1);
        break;
      case 3: r.Chance(50) ? AddCode(t, "<FNC 2>", kFnc2) : AddCode(t, "<FNC 3>", kFnc3); break;
      case 4: {
        static const std::pair<const char*, int> kControls[] = {{"<NUL>", 0}, {"<CR>", 13}, {"<TAB>", 9},
                                                               {"<GS>", 29}, {"<IS1>", 31}, {"<DEL>", 127}};
        const auto& [name, code] = kControls[r.Below(static_cast<int>(std::size(kControls)))];
        AddCode(t, name, code);
        break;
      }
      case 5: t.text += "<;note>"; break;
      case 6: AddChars(t, r.Chance(50) ? "<" : "<ab>"); break;
      case 7:
        t.text += r.Foreign();
        t.foreign = true;
        break;
      case 8:
      case 9: AddChars(t, r.Digits(1 + r.Below(9))); break;
      default: AddChars(t, r.Draw(kPrintable, 1 + r.Below(6))); break;
    }
  }
  return t;
}

// What a reader gives (ISO/IEC 15417 5.3.4): FNC1 inside the data a GS; FNC4 adds 128 to the
// next character, two FNC4 latch that until the next two, inside which one FNC4 leaves the next
// character as it is; FNC2 and FNC3 give nothing. The bytes are Latin-1 (a reader may guess
// another character set for them: the bytes are compared).
std::string ReadOf(const std::vector<int>& items) {
  std::string bytes;
  bool latched = false, once = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int item = items[i];
    if (item == kFnc4) {
      if (i + 1 < items.size() && items[i + 1] == kFnc4) {
        latched = !latched;
        ++i;
      } else {
        once = true;
      }
      continue;
    }
    if (item == kFnc1) bytes += '\x1D';
    if (item < 0) continue;
    bytes += static_cast<char>(item + ((latched != once) ? 128 : 0));
    once = false;
  }
  return bytes;
}

// Made in 最適 unless a character lies beyond ASCII; in A or B a character of the other set may be
// refused. The line prints what is read but control characters and the GS of FNC1.
PanelExpectation Expected(const Typed& t, int mode) {
  if (t.foreign) return {};
  const std::string read = ReadOf(t.items);
  std::string printed;
  for (char c : read)
    if (const auto u = static_cast<unsigned char>(c); (u >= 32 && u < 127) || u >= 160) printed += c;
  PanelExpectation e{read, {testing_support::Latin1ToUtf8(printed)}};
  e.mayRefuse = mode != 0;
  e.bytes = true;
  return e;
}

class Code128Property : public testing_support::PanelPropertyTest {};

TEST_F(Code128Property, TypedTextIsRefusedOrReadAsTyped) {
  OpenPanel(BarcodeType::kCode128);
  const testing_support::PanelIds ids{.data = code128_ids::kData, .create = code128_ids::kCreate,
                                      .check = code128_ids::kCheckValue};
  testing_support::PanelJudge judge;
  for (const int mode : {0, 1, 2}) {
    Click(code128_ids::kCodeSetBest + mode);
    TypedTextRandom random(12800 + static_cast<std::uint32_t>(mode));  // fixed: failures replay
    for (int n = 0; n < kInputs; ++n) {
      const Typed t = Next(random);
      judge(::testing::PrintToString(t.text) + " mode " + std::to_string(mode) + " input " + std::to_string(n),
            TypeAndMake(ids, t.text, {.format = "Code128"}), Expected(t, mode));
    }
  }
  EXPECT_EQ(judge.failures.Total(), 0) << judge.failures.Summary();
  EXPECT_GT(judge.made, kInputs);
  EXPECT_GT(judge.refused, kInputs / 8);
}

}  // namespace code128_property_testing
