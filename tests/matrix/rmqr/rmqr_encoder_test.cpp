// rMQR's version choice in its four orders, capacities, the stream with FNC1 and the GS1 "%"
// convention, blocks and the function patterns, on the engine with its host surroundings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/rmqr/rmqr_symbol.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::Bytes;

std::unique_ptr<RmqrParams> RmqrBlockFor(std::int16_t level, std::int16_t mode, std::int16_t order = 0,
                                         std::int16_t requested = kRmqrVersionAutomatic) {
  auto p = std::make_unique<RmqrParams>();
  p->level = level;
  p->effectiveMode = mode;
  p->versionOrder = order;
  p->requestedVersion = requested;
  p->chosenVersion = -1;
  return p;
}

// The blocks of a final codeword sequence, undoing the interleaving of the version's entry: data
// codewords column by column over the blocks that still have one, then the error correction.
std::vector<std::vector<std::uint8_t>> RmqrBlocksOf(const std::vector<std::uint8_t>& sequence, const QrBlockEntry& e) {
  const int count = e.BlockCount(), k = e.EccPerBlock();
  std::vector<std::vector<std::uint8_t>> blocks(static_cast<std::size_t>(count));
  std::size_t at = 0;
  const int longest = std::max(e.data1, e.data2);
  for (int c = 0; c < longest; ++c)
    for (int i = 0; i < count; ++i)
      if (c < (i < e.blocks1 ? e.data1 : e.data2)) blocks[static_cast<std::size_t>(i)].push_back(sequence.at(at++));
  for (int c = 0; c < k; ++c)
    for (int i = 0; i < count; ++i) blocks[static_cast<std::size_t>(i)].push_back(sequence.at(at++));
  EXPECT_EQ(at, sequence.size());
  return blocks;
}

TEST(RmqrEncoder, TenDigitsAtMInTheFirstTwoOrders) {
  qr_test::QrEngineEnv env;
  env.SetRaw("0123456789");
  // order 0: R7x43 holds them, 3 + 4 + 34 = 41 bits of its 48
  auto p = RmqrBlockFor(0, 0, 0);
  std::int32_t capacity = 0, length = 0;
  EXPECT_EQ(ChooseRmqrVersion(*p, &capacity, &length), 1);
  EXPECT_EQ(p->chosenVersion, 1);
  EXPECT_EQ(capacity, 12);
  EXPECT_EQ(length, 10);
  // order 1, the narrowest first: R11x27 holds them in its 7 data codewords
  auto q = RmqrBlockFor(0, 0, 1);
  EXPECT_EQ(ChooseRmqrVersion(*q, &capacity, &length), 1);
  EXPECT_EQ(q->chosenVersion, 11);
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeRmqrNumericSegment(1, 0, Bytes("0123456789"), false, codewords), kNoErr);
  EXPECT_EQ(qr_test::BitsOf(codewords, 6).substr(0, 41), "001" "1010" "0000001100" "0101011001" "1010100110" "1001");
}

TEST(RmqrEncoder, EveryOrderTakesTheFirstVersionOfItsListThatHoldsTheData) {
  qr_test::QrEngineEnv env;
  for (std::size_t n : {1u, 9u, 12u, 30u, 61u, 100u, 150u, 220u, 300u, 361u})
    for (std::int16_t order = 0; order < 4; ++order) {
      SCOPED_TRACE(std::to_string(n) + " digits, order " + std::to_string(order));
      const std::string digits(n, '8');
      env.SetRaw(digits);
      auto p = RmqrBlockFor(0, 0, order);
      ASSERT_EQ(ChooseRmqrVersion(*p, nullptr, nullptr), 1);
      // the encoder, not the capacity: the chosen version makes the symbol and no earlier one can
      std::vector<std::uint8_t> codewords;
      EXPECT_EQ(EncodeRmqrData(p->chosenVersion, 0, EncodingMode::kAuto, Bytes(digits), false, codewords), kNoErr);
      for (std::uint8_t v : kRmqrVersionOrders[static_cast<std::size_t>(order)]) {
        if (v == p->chosenVersion) break;
        EXPECT_EQ(EncodeRmqrData(v, 0, EncodingMode::kAuto, Bytes(digits), false, codewords), kCannotEncodeErr)
            << "version " << int{v};
      }
    }
  // a short text: R7x43, R11x27, R11x27, R7x43
  env.SetRaw("QAVI");
  const int expected[4] = {1, 11, 11, 1};
  for (std::int16_t order = 0; order < 4; ++order) {
    auto p = RmqrBlockFor(0, 0, order);
    EXPECT_EQ(ChooseRmqrVersion(*p, nullptr, nullptr), 1);
    EXPECT_EQ(p->chosenVersion, expected[order]) << "order " << order;
  }
}

TEST(RmqrEncoder, BadInputIsRefused) {
  struct Row {
    const char* what;
    std::string raw;
    std::int16_t level, mode, requested;
    int fits, version;
    std::int32_t capacity;
  };
  const Row rows[] = {
      {"letters in numeric mode", "12A", 0, 2, -2, 0, -1, 0},
      {"an odd byte count in kanji mode", "\x93\x5F\xE4", 0, 5, -2, 0, -1, 0},
      {"lower case in alphanumeric mode", "abc", 1, 3, -2, 0, -1, 0},
      {"R17x139-M full", std::string(361, '5'), 0, 2, -2, 1, 32, 361},
      {"R17x139-M one over", std::string(362, '5'), 0, 2, -2, 0, 32, 361},
      {"R17x139-H one over", std::string(179, '5'), 1, 2, 31, 0, 32, 178},
      {"R13x27 asked for, one over", std::string(27, '5'), 0, 2, 16, 0, 17, 26},
  };
  qr_test::QrEngineEnv env;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    env.SetRaw(r.raw);
    auto p = RmqrBlockFor(r.level, r.mode, 0, r.requested);
    std::int32_t capacity = -1, length = -1;
    EXPECT_EQ(ChooseRmqrVersion(*p, &capacity, &length), r.fits);
    EXPECT_EQ(p->chosenVersion, r.version);
    if (r.version > 0) {
      EXPECT_EQ(capacity, r.capacity);
    }
  }
}

TEST(RmqrEncoder, Gs1DataBeginWithFnc1AndAnOddPercentRunEndsInGs) {
  std::vector<std::uint8_t> codewords;
  // "%%%" is a literal "%" and FNC1, which a byte segment carries as GS; count 4 in 3 bits (R7x43)
  ASSERT_EQ(EncodeRmqrByteSegment(1, 0, Bytes("A%%%B"), true, true, codewords), kNoErr);
  EXPECT_EQ(qr_test::BitsOf(codewords, 6).substr(0, 41),
            "101" "011" "100" "01000001" "00100101" "00011101" "01000010");
  // mixed data take the same path
  ASSERT_EQ(EncodeRmqrMixedSegments(2, 0, EncodingMode::kAuto, Bytes("a%b"), true, true, codewords), kNoErr);
  EXPECT_EQ(qr_test::BitsOf(codewords, 5).substr(0, 34), "101" "011" "0011" "01100001" "00011101" "01100010");
}

TEST(RmqrEncoder, R7x139AtHIsTwoInterleavedBlocks) {
  std::string data(22, '1');
  std::vector<std::uint8_t> dataCodewords, sequence;
  ASSERT_EQ(EncodeRmqrByteSegment(5, 1, Bytes(data), false, false, dataCodewords), kNoErr);
  ASSERT_EQ(dataCodewords.size(), 24u);
  ASSERT_EQ(EncodeRmqrData(5, 1, EncodingMode::kByte, Bytes(data), false, sequence), kNoErr);
  ASSERT_EQ(sequence.size(), 68u);
  const auto blocks = RmqrBlocksOf(sequence, {2, 34, 12, 0, 0, 0});
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(std::equal(blocks[i].begin(), blocks[i].begin() + 12, dataCodewords.begin() + 12 * i));
    for (std::uint8_t s : qr_test::Syndromes(blocks[i], 22)) EXPECT_EQ(s, 0);
  }
  EXPECT_EQ(sequence[0], dataCodewords[0]);
  EXPECT_EQ(sequence[1], dataCodewords[12]);
}

TEST(RmqrEncoder, EveryBlockEntryPassesTheSyndromeCheck) {
  for (int version = 1; version <= kRmqrVersionCount; ++version)
    for (int level = 0; level < kRmqrLevelCount; ++level) {
      SCOPED_TRACE("version " + std::to_string(version) + " level " + std::to_string(level));
      std::vector<std::uint8_t> sequence;
      ASSERT_EQ(EncodeRmqrData(version, level, EncodingMode::kNumeric, Bytes("31415"), false, sequence), kNoErr);
      const QrBlockEntry& e = kRmqrBlocks[static_cast<std::size_t>((version - 1) * kRmqrLevelCount + level)];
      ASSERT_EQ(static_cast<int>(sequence.size()), CountRmqrCodewords(kRmqrTotalCodewords, version, level));
      for (const auto& block : RmqrBlocksOf(sequence, e))
        for (std::uint8_t s : qr_test::Syndromes(block, e.EccPerBlock())) EXPECT_EQ(s, 0);
    }
}

TEST(RmqrEncoder, FunctionPatterns) {
  // width 27: no alignment patterns and no timing column inside
  for (int version : {11, 17}) {
    const RmqrSize size = kRmqrSizes[static_cast<std::size_t>(version - 1)];
    ModuleMatrix m(size.height, size.width);
    PlaceRmqrFunctionPatterns(m);
    for (int r = 0; r < m.rows; ++r)
      for (int c = 0; c < m.columns; ++c) {
        EXPECT_NE(m.Type(r, c), ModuleType::kAlignment);
        if (m.Type(r, c) == ModuleType::kTiming) {
          EXPECT_TRUE(r == 0 || r == m.rows - 1 || c == 0 || c == m.columns - 1);
        }
      }
  }
  // R7x43: the finder reaches the bottom row, no separator row below it, and the bottom-left
  // corner pattern leaves it as it is
  ModuleMatrix m(7, 43);
  PlaceRmqrFunctionPatterns(m);
  const char* finder[7] = {"11111110", "10000010", "10111010", "10111010", "10111010", "10000010", "11111110"};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(m.Type(r, c), ModuleType::kFinder) << r << "," << c;
      EXPECT_EQ(m.Dark(r, c), finder[r][c] == '1') << r << "," << c;
    }
  // R9x43: the separator row 7 is light under the finder and the corner pattern sits below it
  ModuleMatrix n(9, 43);
  PlaceRmqrFunctionPatterns(n);
  for (int c = 0; c < 8; ++c) EXPECT_FALSE(n.Dark(7, c));
  EXPECT_EQ(n.Type(8, 1), ModuleType::kCorner);
  EXPECT_TRUE(n.Dark(8, 1));
}

}  // namespace
