// Every scheme, fixed and automatic, read back through the test-side codeword reader (written from
// ISO/IEC 16022's decoding rules apart from the encoder): the padded data codewords of the chosen
// symbol must give back the prepared bytes, FNC1 as the GS1 marker and GS.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/matrix/datamatrix/datamatrix_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::NewParams;
using S = DataMatrixScheme;

constexpr S kDmAllSchemes[] = {S::kAuto, S::kAscii, S::kC40, S::kText, S::kX12, S::kEdifact, S::kBase256};

struct DmSample {
  const char* name;
  std::string data;  // typed data text
  bool gs1 = false;
};

std::string DmAllBytes() {
  std::string s;
  for (int c = 1; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

std::string DmTimes(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

const DmSample kDmCorpus[] = {
    {"Digits", "0123456789012345678901234567890123456789012345678"},
    {"Capitals", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234"},
    {"LowerCase", "the quick brown fox jumps over the lazy dog"},
    {"X12Set", "ABC*123>XYZ<CR> 999*>ZZ*<CR>QQQ>"},
    {"EdifactSet", "!\"#$%&'()*+,-./:;=?@[\\]^ ABC 123 XYZ !!!! ^^^^"},
    {"Binary", DmAllBytes()},
    {"Latin1AsUtf8",
     "Gr\xC3\xB6\xC3\x9F"
     "e caf\xC3\xA9 na\xC3\xAFve \xC3\x86\xC3\x98\xC3\x85 \xC2\xA9 2026"},
    {"ControlsAndMnemonics", "<STX>ABC<GS>123<RS><EOT><NBSP><SHY>"},
    {"MixtureThatSwitches",
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 01234567890123 "
     "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF !!!!!!!!!!!!!!!!!! ******************** "
     "<CR>*>*>*>*>*>*>*>*>*> END"},
    {"ShortMixtures", "a1B2c3D4e5!*>"},
    {"OneCharacter", "A"},
    {"TwoDigits", "12"},
    {"Gs1Sample", "(01)04901234567894(21)50714714(91)076298", true},
    // An FNC1 in reach of each scheme: the data before it favours C40, Text, X12, EDIFACT, Base 256.
    {"Gs1AfterCapitals", "(10)ABCDEFGHIJKLMNOPQRSTUVWXYZ(21)1", true},
    {"Gs1AfterLowerCase", "(10)abcdefghijklmnopqrstuvwxyz(21)1", true},
    {"Gs1AfterX12", "(10)**********************(21)1", true},
    {"Gs1AfterEdifact", "(10)!!!!!!!!!!!!!!!!!!!!(21)1", true},
    {"Gs1AfterBinary", "(10)\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF(21)1", true},
    // The automatic encoding is in Base 256 when the FNC1 before "9A" comes: the segment ends there.
    {"Gs1InsideBase256", "(10)" + DmTimes("\xC3\xBF", 12) + "(9A)" + DmTimes("\xC3\xBF", 12), true},
    {"Gs1ManyFields", "(10)A1(21)B2(22)C3(90)!!!!(91)abc(92)X*Y>Z(93)1", true},
};

// Reads the padded codewords of the block's chosen size back to the prepared bytes.
void DmExpectReadsAs(const std::vector<std::uint8_t>& prepared, bool gs1, DataMatrixParams& p, Buffers& b) {
  const std::vector<std::uint32_t> padded = dm_test::PaddedCodewords(p, b);
  const dm_reader::Reading r = dm_reader::ReadDataCodewords(padded);
  ASSERT_TRUE(r.ok) << r.error << "\ncodewords: " << dm_test::Show(padded);
  EXPECT_EQ(r.gs1, gs1);
  EXPECT_EQ(r.bytes, dm_test::ExpectedReading(prepared, gs1)) << "codewords: " << dm_test::Show(padded);
}

// Encodes the prepared input with the scheme and shape and, when it fits, reads it back; then again
// with the size fixed to the one chosen and to the next larger one, whose capacity the end rules
// measure against instead.
void DmExpectReadBack(const std::vector<std::uint8_t>& prepared, bool gs1, S scheme, bool rectangle, Buffers& b,
                      bool mustEncode) {
  auto p = NewParams("", gs1, scheme);
  p->symbolShape = rectangle ? 1 : 0;
  b.SetInput(prepared);
  const bool encoded = EncodeDataMatrix(*p, b.work, nullptr);
  if (mustEncode) {
    ASSERT_TRUE(encoded);
  }
  if (!encoded) return;
  DmExpectReadsAs(prepared, gs1, *p, b);
  const int chosen = p->chosenSizeIndex - (rectangle ? 24 : 0);
  for (int fixed : {chosen, chosen + 1}) {
    if (fixed >= (rectangle ? 6 : 24)) break;
    SCOPED_TRACE(::testing::Message() << "fixed size " << fixed);
    (rectangle ? p->rectSizeIndex : p->squareSizeIndex) = static_cast<std::int16_t>(fixed);
    b.SetInput(prepared);
    if (EncodeDataMatrix(*p, b.work, nullptr)) DmExpectReadsAs(prepared, gs1, *p, b);
  }
}

class DataMatrixReadBack : public ::testing::TestWithParam<DmSample> {};

TEST_P(DataMatrixReadBack, EverySchemeReadsBack) {
  const DmSample& s = GetParam();
  auto p = NewParams(s.data, s.gs1);
  Buffers b;
  ASSERT_TRUE(dm_test::Prepare(*p, b));
  const std::vector<std::uint8_t> prepared = b.Prepared();
  for (S scheme : kDmAllSchemes) {
    SCOPED_TRACE(::testing::Message() << "scheme " << static_cast<int>(scheme));
    DmExpectReadBack(prepared, s.gs1, scheme, false, b, true);
    DmExpectReadBack(prepared, s.gs1, scheme, true, b, false);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DataMatrixReadBack, ::testing::ValuesIn(kDmCorpus),
                         [](const auto& info) { return std::string(info.param.name); });

// Random inputs (seed 38) of a mixed alphabet, every scheme, square and rectangle.
TEST(DataMatrixReadBack, RandomInputs) {
  std::mt19937 rng(38);
  const std::string alphabet = std::string("AAAAABCXYZ  0123456789999*>\r!!#/:@[_`aaabcz{~\x7f\t") + "\xE9\xFF\x80\xA0";
  Buffers b;
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t length = 1 + rng() % 70;
    std::vector<std::uint8_t> input;
    for (std::size_t k = 0; k < length; ++k)
      input.push_back(static_cast<std::uint8_t>(alphabet[rng() % alphabet.size()]));
    for (S scheme : kDmAllSchemes) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " scheme " << static_cast<int>(scheme));
      DmExpectReadBack(input, false, scheme, false, b, true);
      DmExpectReadBack(input, false, scheme, true, b, false);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
