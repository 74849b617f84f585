// The Code 39 encoder and data check: framing, Full ASCII, exclusions, the modulus 43 check
// character with both check options, the length limits and the mnemonics of typed data.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "symbologies/linear/code39/code39.h"
#include "barcode/control_mnemonics.h"
#include "tests/linear/common/wide_narrow_test_support.h"

namespace {

using wide_narrow_test::Code39;

struct Case {
  const char* name;
  std::string data;
  bool fullAscii;
  std::int16_t option;
  std::string excluded;
  bool valid;
  std::string text, encoded, check;
};

// gtest prints a case by its name (the test list shows it beside the test).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"standard vector", "0123-CODE39", false, 0, "", true, "*0123-CODE39*", "*0123-CODE39*", ""},
    {"standard vector appended check", "0123-CODE39", false, 2, "", true, "*0123-CODE39V*", "*0123-CODE39V*", "V"},
    {"lower case drawn as capitals", "code39", false, 0, "", true, "*CODE39*", "*code39*", ""},
    {"excluded letter stays lower case, unencoded", "code39", false, 0, "o", true, "*CoDE39*", "*cde39*", ""},
    {"full ASCII lower case", "code39", true, 0, "", true, "*code39*", "*+C+O+D+E39*", ""},
    {"CODE39 appended", "CODE39", false, 2, "", true, "*CODE39W*", "*CODE39W*", "W"},
    {"ABC appended", "ABC", false, 2, "", true, "*ABCX*", "*ABCX*", "X"},
    {"ABC1 appended", "ABC1", false, 2, "", true, "*ABC1Y*", "*ABC1Y*", "Y"},
    {"ABC5 appended: a space", "ABC5", false, 2, "", true, "*ABC5 *", "*ABC5 *", " "},
    {"ABC5 checked and corrected", "ABC5", false, 1, "", true, "*ABCX*", "*ABCX*", "X"},
    {"star refused in standard mode", "A*B", false, 0, "", false, "", "", ""},
    {"star in full ASCII", "A*B", true, 0, "", true, "*A*B*", "*A/JB*", ""},
    {"line break refused in standard mode", "AB\r\nC", false, 2, "", false, "", "", "?"},
    {"line break dropped in full ASCII", "AB\r\nC", true, 0, "", true, "*ABC*", "*ABC*", ""},
    {"mnemonics in full ASCII", "<CR><LF>", true, 0, "", true, "**", "*$M$J*", ""},
    {"byte 128 refused", "A\x80", true, 0, "", false, "", "", ""},
    {"only excluded characters", "AB", false, 0, "AB", false, "", "", ""},
    {"empty data", "", false, 0, "", false, "", "", ""},
    // Check and correct on a last character that expands to two: its whole expansion goes.
    {"full ASCII correct drops the whole expansion", "ABCc", true, 1, "", true, "*ABCX*", "*ABCX*", "X"},
    {"full ASCII correct of a dollar", "ABC$", true, 1, "", true, "*ABCX*", "*ABCX*", "X"},
    {"full ASCII correct of a control character", "ABC<CR>", true, 1, "", true, "*ABCX*", "*ABCX*", "X"},
    {"full ASCII correct skips an excluded last character", "ABCc-", true, 1, "-", true, "*ABCX-*", "*ABCX*", "X"},
};

class Code39EncoderTest : public testing::TestWithParam<Case> {};

TEST_P(Code39EncoderTest, EncodesTheBlocksData) {
  const Case& c = GetParam();
  const Code39Encoding e = CheckCode39(Code39(c.data, c.fullAscii, c.option, c.excluded));
  EXPECT_EQ(e.valid, c.valid);
  EXPECT_EQ(e.text, c.text);
  EXPECT_EQ(e.encoded, c.encoded);
  EXPECT_EQ(e.check, c.check);
}

INSTANTIATE_TEST_SUITE_P(Cases, Code39EncoderTest, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  return name;
});

TEST(Code39Encoder, ACheckKindOtherThanModulus43IsRefusedOnlyWithACheckOption) {
  EXPECT_FALSE(EncodeCode39("*ABC*", false, 2, 1, "").valid);
  EXPECT_EQ(EncodeCode39("*ABC*", false, 2, 1, "").check, "?");
  EXPECT_TRUE(EncodeCode39("*ABC*", false, 0, 1, "").valid);
}

TEST(Code39Encoder, TheSymbolTextMustBeFramedByStars) {
  EXPECT_FALSE(EncodeCode39("ABC*", false, 0, 0, "").valid);
  EXPECT_FALSE(EncodeCode39("*ABC", false, 0, 0, "").valid);
  EXPECT_FALSE(EncodeCode39("*", false, 0, 0, "").valid);
  Code39Params p = Code39("*AB*");
  p.startStopInData = 1;
  EXPECT_EQ(CheckCode39(p).encoded, "*AB*");
}

TEST(Code39Encoder, LengthLimits) {
  // 249 data characters make a symbol text of 251: the longest accepted.
  EXPECT_TRUE(CheckCode39(Code39(std::string(249, 'A'))).valid);
  EXPECT_FALSE(CheckCode39(Code39(std::string(250, 'A'))).valid);
  // Data beyond 252 bytes are refused before framing, even when most are excluded.
  EXPECT_FALSE(CheckCode39(Code39(std::string(253, 'A'), false, 0, "A")).valid);
  // The Full ASCII expansion holds at most 251 characters: 125 lower-case letters give 250.
  EXPECT_TRUE(CheckCode39(Code39(std::string(125, 'a'), true)).valid);
  EXPECT_FALSE(CheckCode39(Code39(std::string(125, 'a') + "AA", true)).valid);
  EXPECT_TRUE(CheckCode39(Code39(std::string(125, 'a') + "A", true)).valid);
}

TEST(Code39Mnemonics, ParsesAsTypedDataNeedsIt) {
  EXPECT_EQ(ParseCode39Mnemonics("<CR><LF>"), "\r\n");
  EXPECT_EQ(ParseCode39Mnemonics("a<NUL>b<DEL>"), std::string("a\0b\x7f", 4));
  EXPECT_EQ(ParseCode39Mnemonics("<TAB><HT><IS1><US>"), "\t\t\x1f\x1f");
  EXPECT_EQ(ParseCode39Mnemonics("<cr>"), "<cr>");                 // upper case only
  EXPECT_EQ(ParseCode39Mnemonics("<AB><C>"), "<AB><C>");           // four-character form not retried as five
  EXPECT_EQ(ParseCode39Mnemonics("<ESC"), "<ESC");                 // too near the end
  EXPECT_EQ(ParseCode39Mnemonics("A<;note>B"), "AB");              // comment dropped
  EXPECT_EQ(ParseCode39Mnemonics("A<;>B"), "AB");
  EXPECT_EQ(ParseCode39Mnemonics("A<;B"), "A<;B");                 // no ">": the "<" stays
  EXPECT_EQ(ParseCode39Mnemonics("A<;"), "A<;");
  EXPECT_EQ(ParseCode39Mnemonics("x\r\ny<C\nR>"), "xy\r");         // line breaks go first
  EXPECT_EQ(ParseCode93Mnemonics("<SOH>"), "\x01");
}

}  // namespace
