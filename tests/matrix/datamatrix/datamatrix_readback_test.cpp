// Every scheme, fixed and automatic, read back through the test-side codeword reader (written from
// ISO/IEC 16022's decoding rules apart from the encoder): the padded data codewords of the chosen
// symbol must give back the prepared bytes, FNC1 as the GS1 marker and GS.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plugin/strings.h"
#include "tests/matrix/datamatrix/datamatrix_corpus.h"
#include "tests/matrix/datamatrix/datamatrix_test_support.h"
#include "tests/support/table_size.h"

namespace {

using dm_test::Buffers;
using dm_test::NewParams;
using S = DataMatrixScheme;

constexpr S kDmAllSchemes[] = {S::kAuto, S::kAscii, S::kC40, S::kText, S::kX12, S::kEdifact, S::kBase256};

using dm_corpus::DmSample;
using dm_corpus::kDmCorpus;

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
  // Typed data are UTF-8: a sample of raw bytes is typed as the Latin-1 characters of its bytes,
  // which the preparation gives back as those bytes.
  std::string typed;
  for (const char c : s.data) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 || IsWellFormedUtf8(s.data)) {
      typed += c;
    } else {
      typed += static_cast<char>(0xC0 | (u >> 6));
      typed += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  auto p = NewParams(typed, s.gs1);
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
  // 400 trials; under the sanitizers the first 100.
  for (int trial = 0; trial < static_cast<int>(testing_support::TableSize(400, 100)); ++trial) {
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
