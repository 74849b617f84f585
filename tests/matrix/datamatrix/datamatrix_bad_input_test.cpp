// Input the encoder must refuse cleanly (also run under AddressSanitizer): too much data for the
// largest symbol, text that ends inside a UTF-8 pair, element strings that cannot be separated, a
// byte the active scheme cannot take, and a work array that cannot be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/matrix/datamatrix/datamatrix_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::Bytes;
using dm_test::NewParams;
using S = DataMatrixScheme;

constexpr std::uint32_t kDmUntouched = 0xDEADBEEF;

TEST(DataMatrixBadInput, ExtendedBytesInAsciiStopAtTheLimit) {
  Buffers b;
  std::fill(b.codewords.begin(), b.codewords.end(), kDmUntouched);
  const std::vector<std::uint8_t> input(kDataMatrixMaxInputBytes, 0xFF);  // 32,768 codewords' worth
  EXPECT_EQ(EncodeDataMatrixAscii(false, input, b.work, {}), kDataMatrixTooMuchData);
  // Checked codeword by codeword: nothing is written behind the largest capacity.
  EXPECT_EQ(b.codewords[kDataMatrixMaxSquareCodewords], kDmUntouched);
  EXPECT_EQ(b.codewords.back(), kDmUntouched);
}

TEST(DataMatrixBadInput, SixteenKilobytesFailInEveryScheme) {
  Buffers b;
  const std::vector<std::uint8_t> inputs[] = {
      std::vector<std::uint8_t>(kDataMatrixMaxInputBytes, 0xFF),
      std::vector<std::uint8_t>(kDataMatrixMaxInputBytes, 'A'),
      std::vector<std::uint8_t>(kDataMatrixMaxInputBytes, '7'),
  };
  for (const auto& input : inputs) {
    for (S scheme : {S::kAuto, S::kAscii, S::kC40, S::kText, S::kX12, S::kEdifact, S::kBase256}) {
      auto p = NewParams("", false, scheme);
      b.SetInput(input);
      double ratio = -1;
      EXPECT_FALSE(EncodeDataMatrix(*p, b.work, &ratio)) << static_cast<int>(scheme);
      EXPECT_EQ(ratio, 0);
      EXPECT_EQ(p->chosenSizeIndex, -1);
    }
  }
}

// 3,116 digits are 1,558 digit pairs: the largest square; two more digits make 1,559.
TEST(DataMatrixBadInput, DigitsUpToTheLargestSquare) {
  for (S scheme : {S::kAuto, S::kAscii}) {
    auto p = NewParams("", false, scheme);
    Buffers b;
    b.SetInput(std::vector<std::uint8_t>(3116, '5'));
    EXPECT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
    EXPECT_EQ(p->chosenSizeIndex, 23);
    b.SetInput(std::vector<std::uint8_t>(3118, '5'));
    EXPECT_FALSE(EncodeDataMatrix(*p, b.work, nullptr));
    EXPECT_EQ(p->chosenSizeIndex, 23);  // left as the last success
  }
}

TEST(DataMatrixBadInput, TrailingUtf8LeadByteAtTheEndOfTheField) {
  // The data field filled to its last byte: the walk must not look past the text for the pair.
  auto p = NewParams();
  std::fill(std::begin(p->data), std::end(p->data) - 1, 'A');
  p->data[kDataMatrixDataBytes - 2] = '\xC2';
  Buffers b;
  EXPECT_FALSE(dm_test::Prepare(*p, b));  // 16,385 bytes do not fit the input
  p->data[0] = '\0';
  std::fill(std::begin(p->data), std::begin(p->data) + 3, 'A');
  p->data[3] = '\xC3';
  p->data[4] = '\0';
  ASSERT_TRUE(dm_test::Prepare(*p, b));
  EXPECT_EQ(b.Prepared(), (std::vector<std::uint8_t>{'A', 'A', 'A', 0xC3}));
}

TEST(DataMatrixBadInput, SevenCharacterAiIsRefused) {
  std::vector<std::uint8_t> out(64);
  std::size_t written = 0;
  const std::vector<std::uint8_t> text = Bytes("(10)AB(1234567)C");
  EXPECT_EQ(ConvertDataMatrixGs1Data(text, out, written, '('), 0);
  const std::vector<std::uint8_t> six = Bytes("(10)AB(123456)C");
  EXPECT_EQ(ConvertDataMatrixGs1Data(six, out, written, '('), 1);
  EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written)),
            "(10)AB(\xE8"
            "123456)C");
}

TEST(DataMatrixBadInput, Gs1ThroughBase256KeepsItsSeparators) {
  auto p = NewParams(
      "(10)\xC3\xBF\xC3\xBF"
      "AB(21)12(91)\xC3\xBF",
      true, S::kBase256);
  Buffers b;
  ASSERT_TRUE(dm_test::Prepare(*p, b));
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
  const dm_reader::Reading r = dm_reader::ReadDataCodewords(dm_test::PaddedCodewords(*p, b));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.gs1);
  EXPECT_EQ(r.bytes,
            (std::vector<std::uint8_t>{'1', '0', 0xFF, 0xFF, 'A', 'B', 29, '2', '1', '1', '2', 29, '9', '1', 0xFF}));
}

// Automatic X12 that meets a byte it cannot take inside a triple: after the sixteen "*" the
// look-ahead keeps X12 over "*a*******", and the triple "*a*" cannot be written.
TEST(DataMatrixBadInput, ByteX12CannotTake) {
  std::vector<std::uint8_t> input(16, '*');
  for (char c : std::string("*a*******")) input.push_back(static_cast<std::uint8_t>(c));
  Buffers b;
  EXPECT_EQ(EncodeDataMatrixAuto(false, input, b.work, {}), kDataMatrixBadCharacter);
  auto p = NewParams("", false, S::kAuto);
  b.SetInput(input);
  double ratio = -1;
  EXPECT_FALSE(EncodeDataMatrix(*p, b.work, &ratio));
  EXPECT_EQ(ratio, 0);
}

TEST(DataMatrixBadInput, WorkArrayUnavailable) {
  Buffers b;
  b.work.failWorkArray = true;
  const std::vector<std::uint8_t> input = Bytes("ABC123");
  EXPECT_EQ(EncodeDataMatrixAuto(false, input, b.work, {}), kOutOfMemoryErr);
  EXPECT_EQ(EncodeDataMatrixC40Text(false, input, b.work, {}, S::kText), kOutOfMemoryErr);
  EXPECT_EQ(EncodeDataMatrixX12(false, input, b.work, {}), kOutOfMemoryErr);
  EXPECT_EQ(EncodeDataMatrixEdifact(false, input, b.work, {}), kOutOfMemoryErr);
  EXPECT_EQ(EncodeDataMatrixBase256(false, input, b.work, {}), kOutOfMemoryErr);
  auto p = NewParams("", false, S::kC40);
  b.SetInput(input);
  double ratio = -1;
  EXPECT_FALSE(EncodeDataMatrix(*p, b.work, &ratio));
  EXPECT_EQ(ratio, 0);
  EXPECT_EQ(p->chosenSizeIndex, -1);
}

}  // namespace
