// The Data Matrix encoder's documented cases: preparation of typed data, the codewords of each
// scheme where a hand count gives them, the symbol size and the pad step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "tests/matrix/datamatrix/datamatrix_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::Bytes;
using dm_test::NewParams;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using S = DataMatrixScheme;

// ---- preparation

struct DmPrepareCase {
  const char* name;
  std::string data;
  std::vector<std::uint8_t> prepared;
  bool ok = true;
  bool gs1 = false;
  std::string_view excluded = "";
};

// gtest prints a case by its name (the test list shows it beside the test).
void PrintTo(const DmPrepareCase& c, std::ostream* os) { *os << c.name; }

const DmPrepareCase kDmPrepareCases[] = {
    {.name = "Tab", .data = "<TAB>", .prepared = {9}},
    {.name = "HorizontalTab", .data = "<HT>", .prepared = {9}},
    {.name = "LowerCaseIsNoMnemonic", .data = "<tab>", .prepared = Bytes("<tab>")},
    {.name = "Comment", .data = "a<;note>b", .prepared = Bytes("ab")},
    {.name = "OnlyAComment", .data = "<;note>", .prepared = {}},
    {.name = "CommentWithoutClose", .data = "<;x", .prepared = Bytes("<;x")},
    {.name = "CommentAtTheEnd", .data = "a<;", .prepared = Bytes("a<;")},
    {.name = "AlternateNames", .data = "<IS4><IS1><GS>", .prepared = {28, 31, 29}},
    {.name = "NbspAndShy", .data = "<NBSP><SHY><DEL>", .prepared = {160, 173, 127}},
    {.name = "UnknownMnemonicStays", .data = "<XYZ>", .prepared = Bytes("<XYZ>")},
    {.name = "LatinOneFolded", .data = "\xC3\xA9\xC2\xA0", .prepared = {0xE9, 0xA0}},
    {.name = "OtherUtf8Unchanged", .data = "\xE3\x81\x82", .prepared = {0xE3, 0x81, 0x82}},
    // A lead byte with nothing after it is no character: refused (it used to read past the end of
    // the text, then to pass as a byte a reader reads as another character).
    {.name = "TrailingC2", .data = "A\xC2", .prepared = {}, .ok = false},
    {.name = "TrailingC3", .data = "\xC3", .prepared = {}, .ok = false},
    {.name = "Excluded", .data = "A-B-C", .prepared = Bytes("ABC"), .excluded = "-"},
    {.name = "ExcludedNotAppliedToMnemonics",
     .data = "<HT>\t",
     .prepared = {9},
     .ok = true,
     .gs1 = false,
     .excluded = "\t"},
    // GS1: ISO/IEC 16022 5.6 (FNC1 in the first position; separators after variable-length fields).
    {.name = "Gs1Sample",
     .data = "(01)04901234567894(21)50714714(91)076298",
     .prepared =
         [] {
           std::vector<std::uint8_t> v{232};
           for (char c : std::string("0104901234567894215071471")) v.push_back(static_cast<std::uint8_t>(c));
           v.push_back('4');
           v.push_back(232);
           for (char c : std::string("91076298")) v.push_back(static_cast<std::uint8_t>(c));
           return v;
         }(),
     .gs1 = true},
    // Without delimiters the text is read as a reader reads the symbol: AI by AI.
    {.name = "Gs1WithoutDelimiter",
     .data = "0104901234567894",
     .prepared = {232, '0', '1', '0', '4', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '4'},
     .gs1 = true},
    // A seven-character AI: the conversion refuses rather than keep a shortened element string.
    {.name = "Gs1SevenCharacterAi", .data = "(01)04901234567894(1234567)5", .prepared = {}, .ok = false, .gs1 = true},
    // Not an AI of the GS1 table (the separator walk itself takes six characters).
    {.name = "Gs1SixCharacterAiRefused", .data = "(123456)5", .prepared = {}, .ok = false, .gs1 = true},
};

class DataMatrixPrepare : public ::testing::TestWithParam<DmPrepareCase> {};

TEST_P(DataMatrixPrepare, GivesTheBytes) {
  const DmPrepareCase& c = GetParam();
  auto p = NewParams(c.data, c.gs1);
  std::copy(c.excluded.begin(), c.excluded.end(), p->excludedChars);
  Buffers b;
  EXPECT_EQ(dm_test::Prepare(*p, b), c.ok);
  EXPECT_THAT(b.Prepared(), ElementsAreArray(c.prepared));
  EXPECT_EQ(b.input[b.Prepared().size()], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataMatrixPrepare, ::testing::ValuesIn(kDmPrepareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataMatrixPrepare, Gs1CheckDigitCompletedInTheStoredData) {
  auto p = NewParams("(01)0490123456789(10)AB", true);
  Buffers b;
  ASSERT_TRUE(dm_test::Prepare(*p, b));
  EXPECT_EQ(p->dataText(), "(01)04901234567894(10)AB");
  EXPECT_EQ(p->aiDelimiter, '(');
}

TEST(DataMatrixPrepare, LongestInputFitsAndOneMoreIsRefused) {
  auto p = NewParams(std::string(kDataMatrixMaxInputBytes, 'A'));
  Buffers b;
  EXPECT_TRUE(dm_test::Prepare(*p, b));
  EXPECT_EQ(b.work.inputLength, 16384);
  auto g = NewParams(std::string(kDataMatrixMaxInputBytes + 1, 'A'));
  EXPECT_FALSE(dm_test::Prepare(*g, b));
  EXPECT_EQ(b.work.inputLength, 0);
}

// ---- codewords of the fixed schemes and the size

struct DmEncodeCase {
  const char* name;
  std::vector<std::uint8_t> input;
  S scheme;
  std::vector<std::uint32_t> codewords;  // ISO/IEC 16022 5.2 by hand
  bool gs1 = false;
};

// gtest prints a case by its name (the test list shows it beside the test).
void PrintTo(const DmEncodeCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::uint8_t> DmRepeat(std::uint8_t byte, std::size_t n) { return std::vector<std::uint8_t>(n, byte); }

const DmEncodeCase kDmEncodeCases[] = {
    // Table 2: digit pairs 130 + value; a lone digit is digit + 1.
    {"DigitPairs", Bytes("123456"), S::kAscii, {142, 164, 186}},
    {"OddDigitRun", Bytes("12345"), S::kAscii, {142, 164, 54}},
    // Upper shift 235, then 0xE9 - 128 + 1 = 106.
    {"ExtendedByte", {0xE9}, S::kAscii, {235, 106}},
    {"AbcStaysAscii", Bytes("ABC"), S::kAuto, {66, 67, 68}},
    // C40 "AIMAIMAIM": A 14, I 22, M 26: 1600 x 14 + 40 x 22 + 26 + 1 = 23307 = 91 x 256 + 11.
    {"C40Triples", Bytes("AIMAIMAIM"), S::kC40, {230, 91, 11, 91, 11, 91, 11}},
    // Text: "aim" takes the values of "AIM" in C40.
    {"TextTriples", Bytes("aimaimaim"), S::kText, {239, 91, 11, 91, 11, 91, 11}},
    // X12: "*" 1, ">" 2, CR 0: 1600 + 80 + 0 + 1 = 1681 = 6 x 256 + 145.
    {"X12Triple", {'*', '>', 13}, S::kX12, {238, 6, 145}},
    // X12 with one value left: the latch is the last codeword, so it goes and "A" is ASCII.
    {"X12LatchRemoved", Bytes("A"), S::kX12, {66}},
    // EDIFACT "ABCD": 1 2 3 4 -> 000001 000010 000011 000100. The data end on a group boundary:
    // EDIFACT stays in force and the pad step unlatches where more than two codewords follow (an
    // unlatch codeword here would read as "{" in a symbol that ends within two codewords).
    {"EdifactGroup", Bytes("ABCD"), S::kEdifact, {240, 4, 32, 196}},
    // EDIFACT "ABC": 1 2 3 and the unlatch 31 -> 000001 000010 000011 011111.
    {"EdifactUnlatchInGroup", Bytes("ABC"), S::kEdifact, {240, 4, 32, 223}},
    // Base 256: 231, then the length 3 and the bytes randomised by position (Annex B.2):
    // (3 + (149 x 2 mod 255 = 43) + 1) = 47; (65 + 192 + 1) mod 256 = 2; 66 + 86 + 1 = 153;
    // (67 + 235 + 1) mod 256 = 47.
    {"Base256Short", Bytes("ABC"), S::kBase256, {231, 47, 2, 153, 47}},
    // GS1 in Base 256: the FNC1 between two segments is the ASCII codeword 232, not a segment byte.
    {"Base256Gs1Fnc1Outside",
     {232, '9', '1', 232, 'A'},
     S::kBase256,
     // lengths 2 and 1 and the bytes randomised at positions 3-5 and 8-9
     {232, 231, 195, 144, 29, 232, 231, 174, 132},
     true},
    // A B C = 14 15 16: 22400 + 600 + 16 + 1 = 23017 = 89 x 256 + 233.
    {"Gs1C40LeadingFnc1BeforeLatch", {232, 'A', 'B', 'C'}, S::kC40, {232, 230, 89, 233}, true},
};

class DataMatrixEncode : public ::testing::TestWithParam<DmEncodeCase> {};

TEST_P(DataMatrixEncode, GivesTheCodewords) {
  const DmEncodeCase& c = GetParam();
  auto p = NewParams("", c.gs1, c.scheme);
  Buffers b;
  b.SetInput(c.input);
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
  EXPECT_EQ(dm_test::Show(b.Codewords()), dm_test::Show(c.codewords));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataMatrixEncode, ::testing::ValuesIn(kDmEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataMatrixEncode, DigitsFillTenByTenExactly) {
  auto p = NewParams("", false, S::kAscii);
  Buffers b;
  b.SetInput(Bytes("123456"));
  double ratio = 0;
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, &ratio));
  EXPECT_EQ(p->chosenSizeIndex, 0);
  EXPECT_EQ(ratio, 1.0);
  EXPECT_EQ(PadDataMatrixCodewords(b.codewords, 3, b.work.finalScheme, 3), 3);  // no pad follows
}

TEST(DataMatrixEncode, Gs1SampleHasTwoFnc1) {
  auto p = NewParams("(01)04901234567894(21)50714714(91)076298", true, S::kAscii);
  Buffers b;
  ASSERT_TRUE(dm_test::Prepare(*p, b));
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
  // FNC1, 01 04 90 12 34 56 78 94, 21, 50 71 47 14, FNC1, 91, 07 62 98.
  EXPECT_THAT(b.Codewords(), ElementsAre(232, 131, 134, 220, 142, 164, 186, 208, 224, 151, 180, 201, 177, 144, 232, 221,
                                         137, 192, 228));
}

TEST(DataMatrixEncode, Base256LengthFieldOfTwoCodewords) {
  auto p = NewParams("", false, S::kBase256);
  Buffers b;
  b.SetInput(DmRepeat('x', 250));
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
  ASSERT_EQ(b.work.codewordCount, 1 + 2 + 250);
  // 250 = 1 x 250 + 0: 250 and 0 before randomising at positions 2 and 3.
  EXPECT_EQ(b.codewords[1], (250 + (149 * 2) % 255 + 1) % 256);
  EXPECT_EQ(b.codewords[2], (0 + (149 * 3) % 255 + 1) % 256);
  // 249 bytes keep a one-codeword length field.
  b.SetInput(DmRepeat('x', 249));
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
  EXPECT_EQ(b.work.codewordCount, 1 + 1 + 249);
  EXPECT_EQ(b.codewords[1], (249 + (149 * 2) % 255 + 1) % 256);
}

TEST(DataMatrixEncode, FixedSizeTooSmallKeepsItsRow) {
  auto p = NewParams("", false, S::kAscii);
  p->squareSizeIndex = 0;
  Buffers b;
  b.SetInput(Bytes("1234567"));  // 142 164 186 56
  double ratio = 0;
  EXPECT_FALSE(EncodeDataMatrix(*p, b.work, &ratio));
  EXPECT_EQ(b.work.codewordCount, 4);
  EXPECT_DOUBLE_EQ(ratio, 4.0 / 3.0);
  EXPECT_EQ(p->chosenSizeIndex, 0);
}

TEST(DataMatrixEncode, SizeIndexOutsideTheShapeEncodesNothing) {
  auto p = NewParams("", false, S::kAscii);
  p->symbolShape = 1;
  p->rectSizeIndex = 6;
  Buffers b;
  b.SetInput(Bytes("1"));
  double ratio = -1;
  EXPECT_FALSE(EncodeDataMatrix(*p, b.work, &ratio));
  EXPECT_EQ(ratio, 0);
  EXPECT_EQ(p->chosenSizeIndex, -1);
}

// Whatever the scheme, a rectangle takes 49 codewords and refuses the 50th.
TEST(DataMatrixEncode, RectangleNeverAboveFortyNine) {
  const struct {
    S scheme;
    std::vector<std::uint8_t> fits, overflows;
  } rows[] = {
      {S::kAuto, DmRepeat('1', 98), DmRepeat('1', 100)},   {S::kAscii, DmRepeat('1', 98), DmRepeat('1', 100)},
      {S::kC40, DmRepeat('A', 72), DmRepeat('A', 75)},  // 230 + 24 triples = 49; 25 triples = 51
      {S::kText, DmRepeat('a', 72), DmRepeat('a', 75)},    {S::kX12, DmRepeat('A', 72), DmRepeat('A', 75)},
      {S::kEdifact, DmRepeat('!', 64), DmRepeat('!', 65)},  // 240 + 16 x 3 = 49; then 124 and "!" in ASCII
      {S::kBase256, DmRepeat('x', 47), DmRepeat('x', 48)},  // 231 + 1 + 47 = 49
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.scheme));
    auto p = NewParams("", false, row.scheme);
    p->symbolShape = 1;
    Buffers b;
    b.SetInput(row.fits);
    EXPECT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
    EXPECT_LE(b.work.codewordCount, 49);
    b.SetInput(row.overflows);
    EXPECT_FALSE(EncodeDataMatrix(*p, b.work, nullptr));
  }
}

// ---- the pad step (ISO/IEC 16022 5.2.3 and Annex B.1)

TEST(DataMatrixPad, FirstPadThenRandomised) {
  std::vector<std::uint32_t> cw(8, 0);
  cw[0] = 66;
  EXPECT_EQ(PadDataMatrixCodewords(cw, 1, S::kAscii, 5), 5);
  // Position 3: 129 + (447 mod 253 = 194) + 1 = 324 - 254 = 70; 4: 129 + (596 mod 253 = 90) + 1 = 220;
  // 5: 129 + (745 mod 253 = 239) + 1 = 369 - 254 = 115.
  EXPECT_THAT(std::vector<std::uint32_t>(cw.begin(), cw.begin() + 5), ElementsAre(66, 129, 70, 220, 115));
}

TEST(DataMatrixPad, UnlatchesByFinalScheme) {
  const struct {
    S scheme;
    std::int32_t capacity;
    std::vector<std::uint32_t> pad;
  } rows[] = {
      {S::kC40, 3, {254, 129}},    {S::kText, 2, {254}},
      {S::kX12, 3, {254, 129}},    {S::kEdifact, 4, {124, 129, 220}},  // more than two left: the unlatch codeword first
      {S::kEdifact, 3, {129, 70}},                                     // two left: the symbol's end unlatches
      {S::kBase256, 3, {129, 70}},
  };
  for (const auto& row : rows) {
    std::vector<std::uint32_t> cw(8, 7);
    const std::int32_t n = PadDataMatrixCodewords(cw, 1, row.scheme, row.capacity);
    EXPECT_EQ(n, row.capacity);
    EXPECT_EQ(dm_test::Show({cw.begin() + 1, cw.begin() + n}), dm_test::Show(row.pad)) << static_cast<int>(row.scheme);
  }
}

}  // namespace
