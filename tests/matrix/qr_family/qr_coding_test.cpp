// The QR-family coding layer: packers against ISO/IEC 18004's examples, the bounded bit stream,
// the mode optimiser on the heuristic's cases and on each of its strict comparisons, the segment
// analysis, and Reed-Solomon blocks judged by their syndromes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/qr_family/qr_coding.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::BitsOf;
using qr_test::Bytes;
using qr_test::Syndromes;

std::string QrSpacedBits(std::string_view bits) {
  std::string out;
  for (char c : bits)
    if (c != ' ') out.push_back(c);
  return out;
}

// ---- packers

struct QrPackCase {
  const char* name;
  SegmentMode mode;
  std::string data;
  bool gs1 = false;
  const char* bits;  // mode indicator, count, data; nullptr: refused
};

TEST(QrCoding, SegmentsReproduceTheStandardsExamplesAndTheGs1ByteRule) {
  const QrPackCase cases[] = {
      // ISO/IEC 18004 7.4.3 example 1
      {"numeric", SegmentMode::kNumeric, "01234567", false, "0001 0000001000 0000001100 0101011001 1000011"},
      // ISO/IEC 18004 7.4.4 example
      {"alphanumeric", SegmentMode::kAlphanumeric, "AC-42", false, "0010 000000101 00111001110 11100111001 000010"},
      // ISO/IEC 18004 7.4.6 example: 点茗 in Shift_JIS
      {"kanji", SegmentMode::kKanji, "\x93\x5F\xE4\xAA", false, "1000 00000010 0110110011111 1101010101010"},
      // GS1 byte segments: "%" stands for FNC1 (GS), "%%" for one "%"; the count is the changed count
      {"gs1 %", SegmentMode::kByte, "%", true, "0100 00000001 00011101"},
      {"gs1 %%", SegmentMode::kByte, "%%", true, "0100 00000001 00100101"},
      {"gs1 %%%", SegmentMode::kByte, "%%%", true, "0100 00000010 00100101 00011101"},
      {"gs1 a%b", SegmentMode::kByte, "a%b", true, "0100 00000011 01100001 00011101 01100010"},
      {"plain %", SegmentMode::kByte, "%", false, "0100 00000001 00100101"},
      // a pair with trail byte 0x7F is no kanji character
      {"kanji 0x7F trail", SegmentMode::kKanji, "\x93\x7F", false, nullptr},
      {"kanji odd", SegmentMode::kKanji, "\x93\x5F\x93", false, nullptr},
      {"numeric letter", SegmentMode::kNumeric, "12a", false, nullptr},
      {"alphanumeric lower", SegmentMode::kAlphanumeric, "Ab", false, nullptr},
  };
  for (const QrPackCase& c : cases) {
    SCOPED_TRACE(c.name);
    QrBitStream bits(1000);
    const int ok = AppendQrFamilySegment(bits, kQrCoding, 1, c.mode, Bytes(c.data), c.gs1);
    if (!c.bits) {
      EXPECT_EQ(ok, 0);
      continue;
    }
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(bits.text(), QrSpacedBits(c.bits));
  }
}

TEST(QrCoding, Gs1ByteRuleWorksOnItsOwnCopy) {
  const std::string data = "(10)a%%%b";
  QrBitStream first(1000), second(1000);
  ASSERT_EQ(PackByteBits(Bytes(data), first, true), 1);
  ASSERT_EQ(PackByteBits(Bytes(data), second, true), 1);
  EXPECT_EQ(data, "(10)a%%%b") << "the caller's data are not rewritten";
  EXPECT_EQ(first.text(), second.text()) << "a second build of the same part gives the same bits";
  EXPECT_EQ(Gs1ByteSegmentBytes(Bytes("%%%%%x%")), "%%\x1Dx\x1D");
  EXPECT_EQ(QrByteSegmentCount(Bytes("%%%%%x%"), true), 5);
  EXPECT_EQ(QrByteSegmentCount(Bytes("%%%%%x%"), false), 7);
}

TEST(QrCoding, BitStreamNeverPassesItsCapacity) {
  QrBitStream bits(20);
  EXPECT_EQ(PackNumericBits(Bytes("012345"), bits), 1);  // 20 bits exactly
  EXPECT_EQ(bits.size(), 20u);
  EXPECT_FALSE(bits.Append(0, 1));
  EXPECT_EQ(PackByteBits(Bytes("a"), bits, false), 0);
  EXPECT_EQ(bits.size(), 20u) << "a refused append writes nothing";
  QrBitStream narrow(16);
  EXPECT_FALSE(narrow.Append(256, 8)) << "a value wider than its field";
  EXPECT_EQ(PackAlphanumericBits(Bytes("AB"), narrow), 1);
  EXPECT_EQ(PackAlphanumericBits(Bytes("C"), narrow), 0) << "6 bits into 5 left";
  EXPECT_EQ(narrow.size(), 11u);
}

// ---- optimiser

struct QrModeCase {
  const char* why;
  std::string data;
  const QrVersionCoding* coding;
  bool kanji;
  const char* modes;  // N numeric, A alphanumeric, B byte, K kanji, one letter per byte
};

std::string QrModeLetters(const std::vector<SegmentMode>& modes) {
  std::string s;
  for (SegmentMode m : modes)
    s.push_back(m == SegmentMode::kNumeric        ? 'N'
                : m == SegmentMode::kAlphanumeric ? 'A'
                : m == SegmentMode::kByte         ? 'B'
                : m == SegmentMode::kKanji        ? 'K'
                                                  : '?');
  return s;
}

TEST(QrCoding, OptimiserFollowsTheHeuristicRuleForRule) {
  const QrVersionCoding* v1 = &kQrCoding.At(1);
  const QrVersionCoding* v10 = &kQrCoding.At(10);
  const QrVersionCoding* v27 = &kQrCoding.At(27);
  const QrVersionCoding* r1 = &kRmqrCoding.At(1);  // R7x43: m 3, counts 4, 3, 3, 2
  const QrVersionCoding* r4 = &kRmqrCoding.At(4);  // R7x99: m 3, counts 7, 6, 5, 5
  // Costs worked out by hand: SN(a) = m + Ln + N(a), SA(r) = m + La + A(r).
  const QrModeCase cases[] = {
      {"one numeric run", "12345678901234567890", v1, false, "NNNNNNNNNNNNNNNNNNNN"},
      {"SN(3) 24 not below A(3) 17: one alphanumeric run", "ABC123", v1, false, "AAAAAA"},
      {"4 + 8 + SN(9) 56 < 72: digits inside bytes", "a123456789b", v1, false, "BNNNNNNNNNB"},
      {"empty data: nothing", "", v1, false, ""},
      // phase 1, numeric run then a byte: SN(a) < 8a
      {"v1 SN(3) 24 = 24: merged into bytes", "123a", v1, false, "BBBB"},
      {"v1 SN(4) 28 < 32: stays numeric", "1234a", v1, false, "NNNNB"},
      {"v27 SN(4) 32 = 32: merged", "1234a", v27, false, "BBBBB"},
      {"v27 SN(5) 35 < 40: stays numeric", "12345a", v27, false, "NNNNNB"},
      // phase 1, alphanumeric run then a byte: SA(r) < 8r
      {"v10 SA(6) 48 = 48: merged into bytes", "ABCDEFa", v10, false, "BBBBBBB"},
      {"v10 SA(7) 54 < 56: stays alphanumeric", "ABCDEFGa", v10, false, "AAAAAAAB"},
      // phase 1, numeric run then an alphanumeric character: SN(a) < A(a)
      {"rMQR R7x43 SN(3) 17 = A(3) 17: merged", "123A", r1, false, "AAAA"},
      {"rMQR R7x43 SN(4) 21 < 22: stays numeric", "1234A", r1, false, "NNNNA"},
      // phase 2, alphanumeric character in a byte segment: SN(a) < 8a, and g becomes alphanumeric
      {"v1 SN(3) = 24: digits stay bytes", "a123A", v1, false, "BBBBB"},
      {"v1 SN(4) 28 < 32: numeric, then alphanumeric", "a1234A", v1, false, "BNNNNA"},
      // phase 2, alphanumeric character in an alphanumeric segment: m + La + SN(a) < A(a)
      {"rMQR R7x43 3 + 3 + SN(6) 33 = A(6) 33: digits stay", "A123456B", r1, false, "AAAAAAAA"},
      {"rMQR R7x43 37 < A(7) 39: digits numeric", "A1234567B", r1, false, "ANNNNNNNA"},
      // phase 2, byte after digits in a byte segment: m + Lb + SN(a) < 8a
      {"rMQR R7x99 3 + 5 + SN(4) 32 = 32: stay bytes", "a1234b", r4, false, "BBBBBB"},
      {"rMQR R7x99 35 < 40: numeric", "a12345b", r4, false, "BNNNNNB"},
      // phase 2, byte after alphanumeric characters in a byte segment: m + Lb + SA(r) < 8r
      {"v1 4 + 8 + SA(10) 80 = 80: stay bytes", "aABCDEFGHIJb", v1, false, "BBBBBBBBBBBB"},
      {"v1 86 < 88: alphanumeric", "aABCDEFGHIJKb", v1, false, "BAAAAAAAAAAAB"},
      // end of data in a byte segment: SA(r) < 8r first, then SN(a) < 8a
      {"v10 end SA(6) 48 = 48: stay bytes", "aABCDEF", v10, false, "BBBBBBB"},
      {"v10 end SA(7) 54 < 56: alphanumeric", "aABCDEFG", v10, false, "BAAAAAAA"},
      {"v1 end SN(3) 24 = 24: stay bytes", "a123", v1, false, "BBBB"},
      {"v1 end SN(4) 28 < 32: numeric", "a1234", v1, false, "BNNNN"},
      // end of data in an alphanumeric segment: SN(a) < A(a)
      {"rMQR R7x43 end SN(3) 17 = 17: stay", "A123", r1, false, "AAAA"},
      {"rMQR R7x43 end SN(4) 21 < 22: numeric", "A1234", r1, false, "ANNNN"},
      // no look-back at a run inside a numeric segment
      {"a byte after a numeric segment", "12345678A1234567b", v1, false, "NNNNNNNNAAAAAAAAB"},
      // kanji
      {"two kanji characters", "\x93\x5F\xE4\xAA", v1, true, "KKKK"},
      {"kanji not recognised", "\x93\x5F", v1, false, "BB"},
      {"trail byte 0x7F", "\x93\x7F", v1, true, "BB"},
      {"lone lead byte at the end", "a\x93", v1, true, "BB"},
      {"byte then kanji", "a\x93\x5F", v1, true, "BKK"},
      {"digits before kanji in a byte segment: SN(4) 28 < 32", "a1234\x93\x5F", v1, true, "BNNNNKK"},
      {"digit after kanji starts numeric", "\x93\x5F" "12", v1, true, "KKNN"},
  };
  for (const QrModeCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<SegmentMode> modes(c.data.size(), SegmentMode::kUnset);
    OptimizeQrFamilyModes(Bytes(c.data), modes, *c.coding, c.kanji);
    EXPECT_EQ(QrModeLetters(modes), c.modes);
  }
}

TEST(QrCoding, EachEngineIsWiredToItsOwnCoding) {
  // "123A": merged at R7x43 (SN(3) = A(3)), numeric + alphanumeric at QR version 1
  std::vector<SegmentMode> modes(4, SegmentMode::kUnset);
  OptimizeRmqrModes(Bytes("123A"), modes, 1, false);
  EXPECT_EQ(QrModeLetters(modes), "AAAA");
  modes.assign(4, SegmentMode::kUnset);
  OptimizeQrModes(Bytes("123A"), modes, 1, false);
  EXPECT_EQ(QrModeLetters(modes), "AAAA") << "QR v1: SN(3) 24 is not below A(3) 17";
  modes.assign(8, SegmentMode::kUnset);
  OptimizeMicroQrModes(Bytes("1234567A"), modes, 3, false);  // M3: m 2, Ln 5: SN(7) 31 < A(7) 39
  EXPECT_EQ(QrModeLetters(modes), "NNNNNNNA");

  QrModeAnalysis a;
  EXPECT_EQ(AnalyzeMicroQrModes(Bytes("a"), 2, false, a), -1) << "M2 has no byte mode";
  EXPECT_EQ(AnalyzeMicroQrModes(Bytes("12A"), 1, false, a), -1) << "M1 is numeric only";
  EXPECT_EQ(AnalyzeMicroQrModes(Bytes("123"), 1, false, a), kNoErr);
  EXPECT_EQ(AnalyzeRmqrModes(Bytes("a1234567"), 1, false, a), kNoErr);
  // R7x43: byte "a" costs 3 + 3 + 8 = 14 bits before the numeric run
  EXPECT_EQ(a.lastMode, SegmentMode::kNumeric);
  EXPECT_EQ(a.lastStart, 1);
  EXPECT_EQ(a.earlierBits, 14);
  // versions an engine does not have
  EXPECT_EQ(AnalyzeQrModes(1, Bytes("1"), 41, false, a), kBadParameterErr);
  EXPECT_EQ(AnalyzeMicroQrModes(Bytes("1"), 5, false, a), kBadParameterErr);
  EXPECT_EQ(AnalyzeRmqrModes(Bytes("1"), 0, false, a), kBadParameterErr);
  modes.assign(1, SegmentMode::kUnset);
  OptimizeRmqrModes(Bytes("1"), modes, 33, false);
  EXPECT_EQ(modes[0], SegmentMode::kUnset);
}

TEST(QrCoding, AnalysisReportsTheLastSegmentAndTheBitsBeforeIt) {
  struct Row {
    int model;
    std::string data;
    SegmentMode mode;
    int start, bits;
  } rows[] = {
      {1, "a123456789b", SegmentMode::kByte, 10, 12 + 8 + 14 + 30},  // byte 4+8+8, numeric 4+10+30
      {0, "a123456789b", SegmentMode::kByte, 10, 4 + 12 + 8 + 14 + 30},  // Model 1: 4 bits with the first
      {1, "12345678901234567890", SegmentMode::kNumeric, 0, 0},
      {1, "x", SegmentMode::kByte, 0, 0},
      {1, "7", SegmentMode::kNumeric, 0, 0},
      {1, "", SegmentMode::kByte, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.data);
    QrModeAnalysis a;
    ASSERT_EQ(AnalyzeQrModes(r.model, Bytes(r.data), 1, false, a), kNoErr);
    EXPECT_EQ(a.lastMode, r.mode);
    EXPECT_EQ(a.lastStart, r.start);
    EXPECT_EQ(a.earlierBits, r.bits);
  }
}

// ---- padding and Reed-Solomon

TEST(QrCoding, StandardsExampleAtVersion1M) {
  // ISO/IEC 18004 Annex I: "01234567" at 1-M
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrNumericSegment({1, 1, 1}, Bytes("01234567"), {}, codewords), kNoErr);
  EXPECT_EQ(codewords, (std::vector<std::uint8_t>{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17}));
  ASSERT_EQ(BuildQrEccBlocks(1, 1, codewords), kNoErr);
  const std::vector<std::uint8_t> ecc(codewords.begin() + 16, codewords.end());
  EXPECT_EQ(ecc, (std::vector<std::uint8_t>{165, 36, 212, 193, 237, 54, 199, 135, 44, 85}));
}

TEST(QrCoding, PaddingKeepsTheTerminatorAndByteRule) {
  // terminator cut short at the capacity
  QrBitStream full(16);
  ASSERT_TRUE(full.Append(0x3FFF, 14));
  EXPECT_EQ(PadQrFamilyBits(full, 16, 4), kNoErr);
  EXPECT_EQ(full.text(), "1111111111111100");
  // a stream longer than the capacity
  QrBitStream over(40);
  ASSERT_TRUE(over.Append(0, 20));
  EXPECT_EQ(PadQrFamilyBits(over, 16, 4), kCannotEncodeErr);
  // pads alternate from 0xEC
  QrBitStream one(32);
  ASSERT_TRUE(one.Append(0xAB, 8));
  ASSERT_EQ(PadQrFamilyBits(one, 32, 4), kNoErr);
  std::vector<std::uint8_t> cw;
  ASSERT_EQ(QrFamilyBitsToCodewords(one, 4, cw), kNoErr);
  EXPECT_EQ(cw, (std::vector<std::uint8_t>{0xAB, 0x00, 0xEC, 0x11}));
}

// The blocks of Model 2 read back from the interleaved sequence, column by column.
std::vector<std::vector<std::uint8_t>> DeinterleaveQrBlocks(const QrBlockEntry& e, const std::vector<std::uint8_t>& seq) {
  const int rows = e.blocks1 + e.blocks2;
  std::vector<std::vector<std::uint8_t>> blocks(static_cast<std::size_t>(rows));
  std::size_t at = 0;
  const int longest = std::max(e.data1, e.data2);
  for (int c = 0; c < longest; ++c)
    for (int i = 0; i < rows; ++i)
      if (c < (i < e.blocks1 ? e.data1 : e.data2)) blocks[i].push_back(seq[at++]);
  for (int c = 0; c < e.total1 - e.data1; ++c)
    for (int i = 0; i < rows; ++i) blocks[i].push_back(seq[at++]);
  EXPECT_EQ(at, seq.size());
  return blocks;
}

TEST(QrCoding, EveryModel2BlockHasZeroSyndromes) {
  std::mt19937 rng(20261213);
  for (int v = 1; v <= 40; ++v)
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(testing::Message() << "version " << v << " level " << level);
      const QrBlockEntry& e = kQrModel2Blocks[(v - 1) * 4 + level];
      if (e.blocks2) {
        ASSERT_EQ(e.total2 - e.data2, e.total1 - e.data1) << "one error-correction count per block";
      }
      std::vector<std::uint8_t> cw(static_cast<std::size_t>(e.DataCodewords()));
      for (auto& c : cw) c = static_cast<std::uint8_t>(rng());
      ASSERT_EQ(BuildQrEccBlocks(v, level, cw), kNoErr);
      ASSERT_EQ(static_cast<int>(cw.size()), e.TotalCodewords());
      const int k = e.total1 - e.data1;
      for (const auto& block : DeinterleaveQrBlocks(e, cw))
        EXPECT_EQ(Syndromes(block, k), std::vector<std::uint8_t>(static_cast<std::size_t>(k), 0));
    }
}

TEST(QrCoding, EveryModel1BlockHasZeroSyndromes) {
  std::mt19937 rng(1213);
  for (int v = 1; v <= 14; ++v)
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(testing::Message() << "version " << v << " level " << level);
      const QrModel1Entry& e = kQrModel1Blocks[(v - 1) * 4 + level];
      std::vector<std::uint8_t> cw(static_cast<std::size_t>(e.blocks * e.data));
      for (auto& c : cw) c = static_cast<std::uint8_t>(rng());
      const std::vector<std::uint8_t> data = cw;
      ASSERT_EQ(BuildQrModel1EccBlocks(v, level, cw), kNoErr);
      // every codeword place of the symbol, and no more: b·t + e
      ASSERT_EQ(cw.size(), static_cast<std::size_t>(e.blocks * e.total + e.extra));
      const int k = e.total - e.data;
      for (int b = 0; b < e.blocks; ++b) {
        std::vector<std::uint8_t> block(data.begin() + b * e.data, data.begin() + (b + 1) * e.data);
        EXPECT_TRUE(std::equal(block.begin(), block.end(), cw.begin() + b * e.data)) << "data not interleaved";
        block.insert(block.end(), cw.begin() + e.blocks * e.data + b * k, cw.begin() + e.blocks * e.data + (b + 1) * k);
        EXPECT_EQ(Syndromes(block, k), std::vector<std::uint8_t>(static_cast<std::size_t>(k), 0));
      }
      for (int x = 0; x < e.extra; ++x) EXPECT_EQ(cw[e.blocks * e.total + x], x % 2 ? 0x11 : 0xEC);
    }
}

TEST(QrCoding, Model1CodewordPlacesAreTheSameAtEveryLevel) {
  for (int v = 1; v <= 14; ++v) {
    const QrModel1Entry& l = kQrModel1Blocks[(v - 1) * 4];
    for (int level = 1; level < 4; ++level) {
      const QrModel1Entry& e = kQrModel1Blocks[(v - 1) * 4 + level];
      EXPECT_EQ(e.blocks * e.total + e.extra, l.blocks * l.total + l.extra) << v << " " << level;
    }
  }
}

}  // namespace
