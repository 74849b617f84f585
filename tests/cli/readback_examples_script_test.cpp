// Data that once gave a printed symbol with other content than typed, made through the panels as a
// user makes it (`qavi run`) and read back from the exported page by zxing-cpp: DataBar Expanded
// Stacked with an odd numeric tail, the composite's AI 90 before AI 21 or 8004 (its component's
// module rows equal zint's, since no reader decodes it), a GTIN of 12 or 15 digits, Data Matrix end
// rules of X12 and EDIFACT, automatic X12 meeting a byte it cannot take, and GS1 Data Matrix with a
// Latin-1 letter.
#include <gtest/gtest.h>
#include <zint.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/panel_symbol_support.h"

namespace readback_examples_testing {

struct Example {
  const char* name;
  std::string steps;     // after a new document: the panel, its settings, the data, "作成"
  std::string read;      // what zxing-cpp reads; "" when the panel refuses the data and nothing is made
  int zintSymbology = 0;  // a composite: its module rows equal zint's symbol of these data
  std::string zintData{}, zintPrimary{};
  int zintMode = 0;
};

// Failures name the example.
void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

constexpr const char* kExpanded = "menu \"GS1 データバー タイプ３, CC-A/B\"\n";
constexpr const char* kDataMatrix = "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n";
constexpr const char* kCreateDataBar = "control 1909 click\n";
constexpr const char* kCreateDataMatrix = "control 2232 click\n";

std::string Choose(int id, const std::string& item) { return "control " + std::to_string(id) + " choose \"" + item + "\"\n"; }
std::string Type(int id, const std::string& text) { return "control " + std::to_string(id) + " text \"" + text + "\"\n"; }

// An Expanded symbol with a composite component of twoD (the linear text off, so that the module rows
// of the page are the symbol's alone).
Example Composite(const char* name, const char* version, const std::string& twoD, int mode) {
  const std::string linear = "(01)98898765432106(3103)001750";
  std::string zintData = twoD;
  for (char& c : zintData) c = c == '(' ? '[' : c == ')' ? ']' : c;
  return {name,
          std::string(kExpanded) + Choose(1887, version) + Type(1965, linear) + Type(1021, twoD) +
              "control 1891 click\n" + kCreateDataBar,
          linear,
          BARCODE_DBAR_EXP_CC,
          zintData,
          "[01]98898765432106[3103]001750",
          mode};
}

const std::string kRefusedDataBar = "expect 1904 text \"?\"\nexpect 1909 disabled\n";
const Example kExamples[] = {
    // the last digit of an odd numeric tail was written in 4 bits, one padding character before the
    // end: read "(01)04901234567894(10)123456789008003"
    {"Expanded Stacked, 4 per row",
     std::string(kExpanded) + Choose(1887, "拡張多層型") + Choose(1889, "4") +
         Type(1965, "(01)04901234567894(10)12345678901") + kCreateDataBar,
     "(01)04901234567894(10)12345678901"},
    {"Expanded Stacked, 2 per row",
     std::string(kExpanded) + Choose(1887, "拡張多層型") + Choose(1889, "2") +
         Type(1965, "(21)12345678901234567") + kCreateDataBar,
     "(21)12345678901234567"},
    {"Expanded Stacked CC-A (4 per row, its least)",
     std::string(kExpanded) + Choose(1887, "拡張多層型 CC-A") + Choose(1889, "4") +
         Type(1965, "(21)12345678901234567") + kCreateDataBar,
     "(21)12345678901234567"},
    // AI 90's data were left without their closing FNC1: read (90)12BCQ411234 and an empty AI 21
    Composite("(90)12BCQ41(21)1234 on CC-A", "拡張型 CC-A", "(90)12BCQ41(21)1234", 1),
    Composite("(90)12BCQ41(21)1234 on CC-B", "拡張型 CC-B", "(90)12BCQ41(21)1234", 2),
    Composite("(90)12BCQ41(8004)1234 on CC-A", "拡張型 CC-A", "(90)12BCQ41(8004)1234", 1),
    Composite("(90)12BCQ41(8004)1234 on CC-B", "拡張型 CC-B", "(90)12BCQ41(8004)1234", 2),
    Composite("(90)3H12(21)ABC on CC-A", "拡張型 CC-A", "(90)3H12(21)ABC", 1),
    // a GTIN of 12 digits took the "1" of AI 10 as its 13th digit and overwrote the "0" with its
    // check digit: shown as (01)049012345678(18)ABC; refused now, the typed text left as typed
    {"GTIN of 12 digits",
     std::string(kExpanded) + Choose(1887, "拡張型") + Type(1965, "(01)049012345678(10)ABC") + kRefusedDataBar +
         "expect 1965 text \"(01)049012345678(10)ABC\"\n",
     ""},
    {"GTIN of 15 digits",
     std::string(kExpanded) + Choose(1887, "拡張型") + Type(1965, "(01)049012345678945(10)ABC") + kRefusedDataBar +
         "expect 1965 text \"(01)049012345678945(10)ABC\"\n",
     ""},
    // a data codeword of the latch's value was taken back as the latch: read "A6T", "NO: ABBA7",
    // "2JA?6.9["
    {"X12 end rule", std::string(kDataMatrix) + Choose(2211, "X12 / ASCII") + Type(2256, "ABH1") + kCreateDataMatrix,
     "ABH1"},
    {"EDIFACT end rule",
     std::string(kDataMatrix) + Choose(2211, "EDIFACT / ASCII") + Type(2256, "NO: ABC0") + kCreateDataMatrix,
     "NO: ABC0"},
    {"automatic EDIFACT end rule", std::string(kDataMatrix) + Type(2256, "2JA?6.;0Z") + kCreateDataMatrix,
     "2JA?6.;0Z"},
    // automatic X12 refused a byte it cannot take ("?")
    {"automatic X12 and a lower-case letter",
     std::string(kDataMatrix) + Type(2256, "***********x************") + "expect 2232 enabled\n" + kCreateDataMatrix,
     "***********x************"},
    // "è" became the byte 232, written as FNC1: read "21AB<GS><GS>91X"; the reading of the typed text
    // names the character as typed
    {"GS1 with a Latin-1 letter",
     std::string(kDataMatrix) + "answer yes\ncontrol 2255 click\nexpect 2222 disabled\nexpect 2217 disabled\n" +
         Type(2256, "(21)AB\xC3\xA8(91)X") +
         "expect 2219 text \"? (21): 使えない文字「è」があります\"\nexpect 2232 disabled\n" +
         "answer yes\ncontrol 2255 click\nexpect 2222 enabled\n",
     ""},
};

class ReadBackExamples : public ::testing::TestWithParam<Example> {};

TEST_P(ReadBackExamples, PanelScriptReadsBackAsTyped) {
  const Example& e = GetParam();
  testing_support::TempDir dir;
  // a page just large enough for every example's symbol: the page is exported at 600 dpi
  const testing_support::Made m = testing_support::MakeSymbol(dir, "document new width=120 height=90\n" + e.steps);
  ASSERT_NE(m.report.find("\ndone\n"), std::string::npos) << m.report;
  if (e.read.empty()) {
    EXPECT_TRUE(m.read.empty()) << "refused data make no symbol";
    return;
  }
  ASSERT_EQ(m.read.size(), 1u);
  EXPECT_EQ(m.read[0].text, e.read);
  if (e.zintSymbology != 0) {
    EXPECT_EQ(m.bands, testing_support::ZintBands(e.zintSymbology, e.zintData, e.zintPrimary, e.zintMode));
  }
}

std::string ExampleName(const ::testing::TestParamInfo<Example>& info) {
  std::string name;
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadBackExamples, ::testing::ValuesIn(kExamples), ExampleName);

}  // namespace readback_examples_testing
