// Micro QR's version choice, capacities, padding, error correction and mask choice, on the engine
// with its host surroundings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/micro_qr/micro_qr_encoder.h"
#include "symbologies/matrix/micro_qr/micro_qr_symbol.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::Bytes;

std::unique_ptr<MicroQrParams> MicroQrBlockFor(const std::string& data, std::int16_t level, std::int16_t mode,
                                               std::int16_t requested = -2) {
  // A requested version of -2 (the default) lets ChooseMicroQrVersion pick the version, as the
  // VersionChoice rows show; 0 fixes M1 in AFixedVersionIsMeasured. A version of -1 means none
  // chosen yet, and refused rows keep it.
  auto p = std::make_unique<MicroQrParams>();
  // snprintf cuts data longer than the field and always ends it with a zero byte.
  std::snprintf(p->data, sizeof p->data, "%s", data.c_str());
  p->level = level;
  p->engineMode = mode;
  p->requestedVersion = requested;
  p->version = -1;
  p->lineEndCode = 2;
  return p;
}

TEST(MicroQrEncoder, VersionChoice) {
  struct Row {
    const char* what;
    std::string data;
    std::int16_t level, mode;
    int fits, version;
    std::int32_t capacity;
  };
  const std::string kanji5 = "\x93\x5F\xE4\xAA\x93\x5F\xE4\xAA\x93\x5F";  // five kanji characters
  // Rows give the level, the engine mode (0 automatic, 2 numeric, 3 alphanumeric, 4 byte, 5
  // kanji), whether the data fit, and the version and capacity reported. A row that is one over
  // still reports M4 and its capacity. A row refused for its mode keeps version -1. Empty data
  // does not fit but is still measured at M1 with capacity 0.
  const Row rows[] = {
      {"five digits: M1, 3 count bits + 17 data bits", "12345", 0, 0, 1, 1, 5},
      {"six digits: M2", "123456", 0, 0, 1, 2, 10},
      {"three capitals: M2 (M1 has no alphanumeric)", "ABC", 0, 0, 1, 2, 6},
      {"a lower-case letter: bytes, M3", "a", 0, 0, 1, 3, 9},
      {"letters in numeric mode", "12A", 0, 2, 0, -1, 0},
      {"an odd byte count in kanji mode", "\x93\x5F\xE4", 0, 5, 0, -1, 0},
      {"empty data", "", 0, 0, 0, 1, 0},
      {"numeric M4-L full", std::string(35, '7'), 0, 2, 1, 4, 35},
      {"numeric M4-L one over", std::string(36, '7'), 0, 2, 0, 4, 35},
      {"numeric M4-M one over", std::string(31, '7'), 1, 2, 0, 4, 30},
      {"numeric M4-Q full", std::string(21, '7'), 2, 2, 1, 4, 21},
      {"numeric M4-Q one over", std::string(22, '7'), 2, 2, 0, 4, 21},
      {"alphanumeric M4-L one over", std::string(22, 'Q'), 0, 3, 0, 4, 21},
      {"alphanumeric M4-M full", std::string(18, 'Q'), 1, 3, 1, 4, 18},
      {"alphanumeric M4-Q one over", std::string(14, 'Q'), 2, 3, 0, 4, 13},
      {"byte M4-L full", std::string(15, 'q'), 0, 4, 1, 4, 15},
      {"byte M4-M one over", std::string(14, 'q'), 1, 4, 0, 4, 13},
      {"byte M4-Q one over", std::string(10, 'q'), 2, 4, 0, 4, 9},
      {"kanji M4-Q full", kanji5, 2, 5, 1, 4, 11},
      {"kanji M4-Q one over", kanji5 + "\xE4\xAA", 2, 5, 0, 4, 11},
  };
  qr_test::QrEngineEnv env;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto p = MicroQrBlockFor(r.data, r.level, r.mode);
    std::int32_t capacity = -1, length = -1;
    // The return value says whether the data fit. The chosen version, the capacity and the data
    // length in bytes come back through the block and the two pointers.
    EXPECT_EQ(ChooseMicroQrVersion(*p, &capacity, &length), r.fits);
    EXPECT_EQ(p->version, r.version);
    // Rows refused for their mode leave capacity and length unset, so those checks are skipped.
    if (r.version < 0) continue;
    EXPECT_EQ(capacity, r.capacity);
    EXPECT_EQ(length, static_cast<std::int32_t>(r.data.size()));
    // what the choice accepts, the encoder makes
    std::vector<std::uint8_t> codewords;
    // Only rows that fit are encoded, with the chosen version. The choice and the encoder must
    // agree on capacity, or a full row such as 35 digits at M4-L would be refused here.
    if (r.fits) {
      EXPECT_EQ(EncodeMicroQrData(p->version, p->level, static_cast<EncodingMode>(r.mode), Bytes(r.data), codewords),
                kNoErr);
    }
  }
}

TEST(MicroQrEncoder, AFixedVersionIsMeasured) {
  qr_test::QrEngineEnv env;
  auto p = MicroQrBlockFor("123456", 0, 0, 0);  // M1 holds five digits
  std::int32_t capacity = 0, length = 0;
  // A fixed version that is too small is still measured: the call returns 0, yet reports M1,
  // capacity 5 and the six bytes typed.
  EXPECT_EQ(ChooseMicroQrVersion(*p, &capacity, &length), 0);
  EXPECT_EQ(p->version, 1);
  EXPECT_EQ(capacity, 5);
  EXPECT_EQ(length, 6);
  // M1 has error detection only: the level does not change it, nor is it rewritten
  auto q = MicroQrBlockFor("12345", 2, 0, 0);
  // Five digits fit M1 at level 2; the block keeps level 2, and the format bits for M1 are the
  // same as for level 0.
  EXPECT_EQ(ChooseMicroQrVersion(*q, &capacity, &length), 1);
  EXPECT_EQ(q->level, 2);
  EXPECT_EQ(MicroQrFormatInfoBits(1, 2, 0), MicroQrFormatInfoBits(1, 0, 0));
}

TEST(MicroQrEncoder, TheHalfCodewordOfM1AndM3IsNeverData) {
  struct Row {
    int version, level;
    std::size_t capacityBits;
  };
  // M1 and M3 end with a four-bit codeword. room counts whole codewords, so it is four bits over
  // the data capacity. M1 has three data codewords, so room is 24 and capacity 20; M3-L has
  // eleven, so room is 88 and capacity 84.
  for (const Row& r : {Row{1, 0, 20}, Row{3, 0, 84}, Row{3, 1, 68}}) {
    SCOPED_TRACE(r.version);
    const std::size_t room = 8 * static_cast<std::size_t>(CountMicroQrCodewords(kMicroQrDataCodewords, r.version, r.level));
    QrBitStream full(room);
    // A stream filled exactly to capacity is padded out to the whole room, including the half
    // codeword. One bit more is refused with kCannotEncodeErr, because the half codeword may hold
    // no data.
    ASSERT_TRUE(full.Append(0xFFFFF, 20));
    while (full.size() < r.capacityBits) ASSERT_TRUE(full.Append(1, 1));
    EXPECT_EQ(PadMicroQrBits(full, r.version, r.level), kNoErr);
    EXPECT_EQ(full.size(), room);
    QrBitStream over(room);
    while (over.size() < r.capacityBits + 1) ASSERT_TRUE(over.Append(1, 1));
    EXPECT_EQ(PadMicroQrBits(over, r.version, r.level), kCannotEncodeErr);
  }
}

TEST(MicroQrEncoder, DataCodewords) {
  std::vector<std::uint8_t> codewords;
  // M1, five digits: 3 count bits 101 and 17 data bits fill the upper half of the third codeword
  ASSERT_EQ(EncodeMicroQrNumericSegment(1, 0, Bytes("12345"), codewords), kNoErr);
  // 123 is 0001111011 in ten bits and 45 is 0101101 in seven, after the count 101 (five). 3 + 17 =
  // 20 bits, and four zero bits fill the 24 bits of three codewords.
  EXPECT_EQ(qr_test::BitsOf(codewords, 3), "101" "0001111011" "0101101" "0000");
  // M3-L, short text: EC, 11 alternately, the eleventh (four-bit) codeword 0x00
  ASSERT_EQ(EncodeMicroQrByteSegment(3, 0, Bytes("a"), codewords), kNoErr);
  const std::vector<std::uint8_t> expected = {0x85, 0x84, 0x00, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x00};
  EXPECT_EQ(codewords, expected);
  // byte mode does not exist in M2
  EXPECT_EQ(EncodeMicroQrByteSegment(2, 0, Bytes("a"), codewords), kCannotEncodeErr);
  // M1 has no alphanumeric mode, so the mixed encoder cannot place the capital A there either.
  EXPECT_EQ(EncodeMicroQrMixedSegments(1, 0, EncodingMode::kAuto, Bytes("A"), codewords), kCannotEncodeErr);
}

TEST(MicroQrEncoder, EveryBlockEntryPassesTheSyndromeCheck) {
  // Each version and level, including those a version lacks, must encode "2718" numerically into
  // its full codeword count. The syndromes over the error-correction count must all be zero, so
  // the appended codewords are consistent with the data.
  for (int version = 1; version <= kMicroQrMaxVersion; ++version)
    for (int level = 0; level < kMicroQrLevelCount; ++level) {
      SCOPED_TRACE("M" + std::to_string(version) + " level " + std::to_string(level));
      std::vector<std::uint8_t> codewords;
      ASSERT_EQ(EncodeMicroQrData(version, level, EncodingMode::kNumeric, Bytes("2718"), codewords), kNoErr);
      const int total = CountMicroQrCodewords(kMicroQrTotalCodewords, version, level);
      const int data = CountMicroQrCodewords(kMicroQrDataCodewords, version, level);
      ASSERT_EQ(static_cast<int>(codewords.size()), total);
      for (std::uint8_t s : qr_test::Syndromes(codewords, total - data)) EXPECT_EQ(s, 0);
    }
}

// The masks and their evaluation cell by cell, as the standard words them: the reference for the
// packed ones.
bool ReferenceMicroQrMaskBit(int mask, int i, int j) {
  // i is the row and j the column; case 3 is reached through default, so any mask number above 2
  // uses its formula.
  switch (mask) {
    case 0: return i % 2 == 0;
    case 1: return (i / 2 + j / 3) % 2 == 0;
    case 2: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}
bool ReferenceMaskedDark(const ModuleMatrix& m, int mask, int i, int j) {
  const bool d = m.Dark(i, j);
  // Function cells keep their colour; only data cells are flipped where the mask bit is set.
  return IsQrFunctionCell(m, i, j) ? d : d != ReferenceMicroQrMaskBit(mask, i, j);
}
// The score counts dark cells in the right column and the bottom row, leaving out index 0, and
// returns 16 × the smaller sum + the larger one. For example, sums of 3 and 5 score 16·3 + 5 = 53;
// the higher score wins.
int ReferenceMicroQrScore(const ModuleMatrix& m, int mask) {
  const int n = m.rows;
  int sum1 = 0, sum2 = 0;
  for (int i = 1; i < n; ++i) {
    sum1 += ReferenceMaskedDark(m, mask, i, n - 1);
    sum2 += ReferenceMaskedDark(m, mask, n - 1, i);
  }
  return 16 * std::min(sum1, sum2) + std::max(sum1, sum2);
}

TEST(MicroQrEncoder, MasksAndTheirChoiceEqualTheCellByCellReference) {
  // The generator is seeded, so every run draws the same codewords.
  std::mt19937 random(18004);  // fixed seed: failures replay
  for (int version = 1; version <= kMicroQrMaxVersion; ++version)
    for (int level = 0; level < kMicroQrLevelCount; ++level) {
      // Levels a version does not have map to another level and would repeat a combination already
      // tested, so they are skipped.
      if (MicroQrEffectiveLevel(version, level) != level) continue;
      const int total = CountMicroQrCodewords(kMicroQrTotalCodewords, version, level);
      for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("M" + std::to_string(version) + " level " + std::to_string(level) + " round " +
                     std::to_string(round));
        std::vector<std::uint8_t> codewords(static_cast<std::size_t>(total));
        // Every fifth round draws only the bytes 0 and 1, which makes matrices that are mostly
        // light. The other rounds draw full bytes.
        for (std::uint8_t& c : codewords) c = static_cast<std::uint8_t>(random() % (round % 5 == 0 ? 2 : 256));
        const int n = MicroQrSymbolSize(version);
        ModuleMatrix unmasked(n, n);
        PlaceMicroQrFunctionPatterns(unmasked);
        PlaceMicroQrData(unmasked, codewords, version, level);

        // The strict > below keeps the earliest mask when scores tie, the same order that
        // EqualEvaluationsGoToTheEarliestMask expects of the encoder.
        int best = 0;
        for (int k = 0; k < kMicroQrMaskCount; ++k) {
          ASSERT_EQ(ScoreMicroQrMask(unmasked, k), ReferenceMicroQrScore(unmasked, k)) << "mask " << k;
          if (ReferenceMicroQrScore(unmasked, k) > ReferenceMicroQrScore(unmasked, best)) best = k;
        }
        // the whole matrix: the chosen mask and every cell as the reference masks it
        ModuleMatrix built;
        int used = -1;
        // A mask of -1 asks the builder to choose one, and it reports the mask it used through the
        // last argument.
        ASSERT_EQ(BuildMicroQrMatrix(version, level, codewords, -1, built, &used), kNoErr);
        ASSERT_EQ(used, best);
        ModuleMatrix expected = unmasked;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            if (ReferenceMaskedDark(unmasked, best, i, j) != expected.Dark(i, j)) expected.Value(i, j) ^= kModuleDark;
        // Format information goes in after masking, so the built matrix must match this one cell
        // for cell, format cells included.
        PlaceMicroQrFormatInfo(version, level, best, expected);
        ASSERT_EQ(built.values, expected.values);
      }
    }
}

TEST(MicroQrEncoder, EqualEvaluationsGoToTheEarliestMask) {
  // the right column and the bottom row made function cells: every mask scores alike
  ModuleMatrix m(13, 13);
  PlaceMicroQrFunctionPatterns(m);
  for (int i = 1; i < 13; ++i) {
    SetQrCell(m, i, 12, i % 3 == 0, ModuleType::kTiming);
    SetQrCell(m, 12, i, i % 2 == 0, ModuleType::kTiming);
  }
  int mask = -1;
  ASSERT_EQ(ChooseMicroQrMask(2, 0, m, &mask), kNoErr);
  EXPECT_EQ(mask, 0);
}

}  // namespace
