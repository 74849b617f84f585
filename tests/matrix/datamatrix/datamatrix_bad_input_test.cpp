// Input the encoder must refuse cleanly (also run under AddressSanitizer): too much data for the
// largest symbol, text that ends inside a UTF-8 pair, element strings that cannot be separated, GS1
// data with bytes of 128 or more, and a work array that cannot be had; a byte X12 cannot take.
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
  // A sequence cut short is no character: refused, not encoded as a byte a reader reads as another.
  EXPECT_FALSE(dm_test::Prepare(*p, b));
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

// Fixed Base 256 in GS1 mode: every FNC1 after the first ends the segment and goes out in ASCII.
TEST(DataMatrixBadInput, Gs1ThroughBase256KeepsItsSeparators) {
  auto p = NewParams("(10)xyAB(21)12(91)z", true, S::kBase256);
  Buffers b;
  ASSERT_TRUE(dm_test::Prepare(*p, b));
  ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr));
  const dm_reader::Reading r = dm_reader::ReadDataCodewords(dm_test::PaddedCodewords(*p, b));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.gs1);
  EXPECT_EQ(r.bytes, Bytes("10xyAB\x1D" "2112\x1D" "91z"));
  // The automatic scheme's Base 256 segment ends the same way before an FNC1 (prepared GS1 data
  // never reach Base 256 since they hold no byte of 128 or more: the encoder is asked directly).
  std::vector<std::uint8_t> input = {232, '1', '0'};
  input.insert(input.end(), 12, 0xFF);
  input.push_back(232);
  for (char c : std::string("9A")) input.push_back(static_cast<std::uint8_t>(c));
  input.insert(input.end(), 12, 0xFF);
  ASSERT_EQ(EncodeDataMatrixAuto(true, input, b.work, {}), kNoErr);
  b.SetInput(input);
  auto automatic = NewParams("", true, S::kAuto);
  ASSERT_TRUE(EncodeDataMatrix(*automatic, b.work, nullptr));
  const dm_reader::Reading a = dm_reader::ReadDataCodewords(dm_test::PaddedCodewords(*automatic, b));
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.bytes, dm_test::ExpectedReading(input, true));
}

// GS1 data with a byte of 128 or more are refused: "è" is the byte 232, which would be written as
// FNC1 ("(21)ABè(91)X" read "21AB<GS><GS>91X"), and no GS1 character is above 127. Outside GS1 mode
// the same texts are taken.
TEST(DataMatrixBadInput, Gs1DataWithBytesOf128OrMoreAreRefused) {
  const std::string texts[] = {
      "(21)AB\xC3\xA8(91)X",
      "(10)\xC3\xBF\xC3\xBF\xC3\xBF(21)1",
      "(21)A<NBSP>B",
      "(21)A<SHY>",
      "(10)\xE8\x87\xAA",  // a kanji whose UTF-8 starts with the byte 232
  };
  for (const std::string& text : texts) {
    Buffers b;
    auto gs1 = NewParams(text, true);
    EXPECT_FALSE(dm_test::Prepare(*gs1, b)) << text;
    EXPECT_EQ(b.work.inputLength, 0) << text;
    auto plain = NewParams(text, false);
    EXPECT_TRUE(dm_test::Prepare(*plain, b)) << text;
  }
  // a control mnemonic in a field is no GS1 character either: "<GS>" would end AI 21 after "A"
  auto p = NewParams("(21)A<GS>B", true);
  Buffers b;
  EXPECT_FALSE(dm_test::Prepare(*p, b));
}

// Automatic X12 that meets a byte it cannot take inside a triple: after the sixteen "*" the
// look-ahead keeps X12 over "*a*******"; the unlatch then writes "*a" in ASCII, as the fixed X12
// scheme does, and the data read back ("***********x************" was refused whole).
TEST(DataMatrixBadInput, ByteX12CannotTakeGoesOutInAscii) {
  const std::string texts[] = {std::string(16, '*') + "*a*******", "***********x************"};
  for (const std::string& text : texts) {
    const std::vector<std::uint8_t> input = Bytes(text);
    Buffers b;
    auto p = NewParams("", false, S::kAuto);
    b.SetInput(input);
    ASSERT_TRUE(EncodeDataMatrix(*p, b.work, nullptr)) << text;
    const dm_reader::Reading r = dm_reader::ReadDataCodewords(dm_test::PaddedCodewords(*p, b));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, input);
  }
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
