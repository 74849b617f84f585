// The NW-7 encoder and data check: start/stop framing, exclusions, the eleven check kinds with both
// check options, aliases and refusals.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "symbologies/linear/nw7/nw7.h"
#include "tests/linear/common/wide_narrow_test_support.h"

namespace {

struct Case {
  const char* name;
  std::string symbolText;
  std::int16_t option;
  std::int16_t kind;
  std::string excluded;
  bool valid;
  std::string text, encoded, check;
};

// gtest prints a case by its name (the test list shows it beside the test).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"no check", "A0123456789A", 0, 0, "", true, "A0123456789A", "A0123456789A", ""},
    {"kind 0", "A0123456789A", 2, 0, "", true, "A01234567897A", "A01234567897A", "7"},
    {"kind 1", "A0123456789A", 2, 1, "", true, "A01234567890A", "A01234567890A", "0"},
    {"kind 6 modulus 16", "A123B", 2, 6, "", true, "A1239B", "A1239B", "9"},
    {"kind 7 7DR", "A123456789A", 2, 7, "", true, "A1234567891A", "A1234567891A", "1"},
    {"kind 8 7DSR", "A123456789A", 2, 8, "", true, "A1234567896A", "A1234567896A", "6"},
    {"kind 9 9DR", "A123456789A", 2, 9, "", true, "A1234567890A", "A1234567890A", "0"},
    {"kind 10 9DSR", "A123456789A", 2, 10, "", true, "A1234567890A", "A1234567890A", "0"},
    {"kind 2 check and correct", "A1234B", 1, 2, "", true, "A1236B", "A1236B", "6"},
    {"kind 6 check and correct", "A1230B", 1, 6, "", true, "A1239B", "A1239B", "9"},
    // Every character of the sequence takes a position; only digits add.
    {"kind 2 counts a dash's position", "A1-2A", 2, 2, "", true, "A1-21A", "A1-21A", "1"},
    {"kind 2 without the dash", "A12A", 2, 2, "", true, "A123A", "A123A", "3"},
    {"kind 3 remainder 1 refused", "A6A", 2, 3, "", false, "", "", "?"},
    {"unknown kind refused", "A6A", 2, 11, "", false, "", "", "?"},
    {"start/stop letter inside refused", "A12C34B", 0, 0, "", false, "", "", ""},
    // T, N, * and E draw the start/stop patterns too: inside the data they end the symbol for a reader.
    {"alternative start/stop E inside refused", "A1234E5678A", 0, 0, "", false, "", "", ""},
    {"alternative start/stop n inside refused", "A12n4A", 0, 0, "", false, "", "", ""},
    {"alternative start/stop T inside refused", "A1T2A", 2, 6, "", false, "", "", "?"},
    {"alternative start/stop * inside refused", "A12*4A", 0, 0, "", false, "", "", ""},
    {"excluded letter inside skipped first", "A12C34B", 0, 0, "C", true, "A12C34B", "A1234B", ""},
    {"alternative letter inside refused", "A12T34B", 0, 0, "", false, "", "", ""},
    {"lower-case start", "a12b", 0, 0, "", true, "a12b", "a12b", ""},
    {"start not a start/stop letter", "T12A", 0, 0, "", false, "", "", ""},
    {"unencodable character", "A1#2A", 0, 0, "", false, "", "", ""},
    {"byte 128 refused", "A1\x80" "2A", 0, 0, "", false, "", "", ""},
    {"no data", "AB", 0, 0, "", false, "", "", ""},
    {"kind 6 needs a data character", "AB", 2, 6, "", false, "", "", "?"},
    {"excluded data character", "A1-2B", 0, 0, "-", true, "A1-2B", "A12B", ""},
    // Start and stop characters are never excluded, with modulus 16 either.
    {"excluded start letter kept", "A123B", 2, 6, "AB", true, "A1239B", "A1239B", "9"},
    {"excluded start letter kept, kind 0", "A123A", 2, 0, "A", true, "A1230A", "A1230A", "0"},
};

class Nw7EncoderTest : public testing::TestWithParam<Case> {};

TEST_P(Nw7EncoderTest, Encodes) {
  const Case& c = GetParam();
  const Nw7Encoding e = EncodeNw7(c.symbolText, c.option, c.kind, c.excluded);
  EXPECT_EQ(e.valid, c.valid);
  EXPECT_EQ(e.text, c.text);
  EXPECT_EQ(e.encoded, c.encoded);
  EXPECT_EQ(e.check, c.check);
}

INSTANTIATE_TEST_SUITE_P(Cases, Nw7EncoderTest, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  return name;
});

TEST(Nw7Encoder, AliasesShareTheirCharactersPatternAndValue) {
  for (const auto& [alias, of] : kNw7Aliases) {
    EXPECT_EQ(Nw7CharTable[static_cast<unsigned char>(alias)].pattern, Nw7CharTable[static_cast<unsigned char>(of)].pattern);
    EXPECT_EQ(Nw7CharTable[static_cast<unsigned char>(alias)].value, Nw7CharTable[static_cast<unsigned char>(of)].value);
  }
  EXPECT_EQ(Nw7CheckKinds[6].caption, "モジュラス16");
}

TEST(Nw7Encoder, TheBlocksStartAndStopFrameTheData) {
  Nw7Params p = wide_narrow_test::Nw7("123");
  p.startChar = 5;  // "a"
  p.stopChar = 2;   // "B"
  EXPECT_EQ(CheckNw7(p).text, "a123B");
  // 0: the data carry them.
  p.startChar = p.stopChar = 0;
  wide_narrow_test::SetData(p, "C45D");
  EXPECT_EQ(CheckNw7(p).encoded, "C45D");
  // A symbol text beyond 251 characters is refused; 251 is accepted.
  p.startChar = p.stopChar = 1;
  wide_narrow_test::SetData(p, std::string(249, '1'));
  EXPECT_TRUE(CheckNw7(p).valid);
  wide_narrow_test::SetData(p, std::string(250, '1'));
  EXPECT_FALSE(CheckNw7(p).valid);
}

}  // namespace
