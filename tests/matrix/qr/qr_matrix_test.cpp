// QR Code module matrices: equal to zint's at a fixed version, level and mask; the mask penalty on
// hand-counted fixtures; the format and version information in place.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <string>
#include <vector>

#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "tests/matrix/qr/qr_mask_reference.h"
#include "tests/matrix/qr_family/qr_test_env.h"
#include "tests/support/zint_bars.h"

namespace {

using qr_test::Bytes;
using qr_test::RowsOf;

TEST(QrMatrix, AlignmentCentresFollowTheTable) {
  // Version 1 has no alignment patterns. Each list starts at 6 and ends at size - 7: version 2 is
  // 25 modules, giving 18; version 7 is 45, giving 38; version 40 is 177, giving 170.
  EXPECT_TRUE(QrAlignmentCentres(1).empty());
  EXPECT_EQ(QrAlignmentCentres(2), (std::vector<int>{6, 18}));
  EXPECT_EQ(QrAlignmentCentres(7), (std::vector<int>{6, 22, 38}));
  EXPECT_EQ(QrAlignmentCentres(32), (std::vector<int>{6, 34, 60, 86, 112, 138}));
  EXPECT_EQ(QrAlignmentCentres(36), (std::vector<int>{6, 24, 50, 76, 102, 128, 154}));
  EXPECT_EQ(QrAlignmentCentres(40), (std::vector<int>{6, 30, 58, 86, 114, 142, 170}));
}

// Each row fixes version, level and mask, so both encoders must produce identical matrices with no
// mask choice involved.
TEST(QrMatrix, MatricesEqualZintsAtAFixedMask) {
  struct Row {
    const char* what;
    EncodingMode mode;
    std::string data, zintData;
    int version, level, mask;
    int inputMode;
  };
  std::string digits, capitals, lower, kanji, kanjiUtf8;
  // Index formulas vary the characters; for capitals, 11 and 45 share no factor, so (i * 11) % 45
  // walks through all 45 alphanumeric characters.
  for (int i = 0; i < 3000; ++i) digits += static_cast<char>('0' + (i * 7 + i / 10) % 10);
  for (int i = 0; i < 120; ++i) capitals += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:"[(i * 11) % 45];
  for (int i = 0; i < 1200; ++i) lower += static_cast<char>('a' + (i * 5 + i / 26) % 26);
  for (int i = 0; i < 100; ++i) kanji += "\x93\x5F\xE4\xAA", kanjiUtf8 += "\xE7\x82\xB9\xE8\x8C\x97";  // 点茗
  // The kanji row takes 200 bytes of the two-byte text and 300 bytes of the UTF-8 text, that is 50
  // repeats of each, so both sides hold the same 100 characters.
  const Row rows[] = {
      {"digits 1-M", EncodingMode::kNumeric, "01234567", "01234567", 1, 1, 2, UNICODE_MODE},
      {"capitals 2-L", EncodingMode::kAlphanumeric, capitals.substr(0, 40), capitals.substr(0, 40), 2, 0, 5, UNICODE_MODE},
      {"capitals 5-Q", EncodingMode::kAlphanumeric, capitals.substr(0, 80), capitals.substr(0, 80), 5, 2, 3, UNICODE_MODE},
      {"lower-case bytes 7-M", EncodingMode::kByte, lower.substr(0, 100), lower.substr(0, 100), 7, 1, 6, DATA_MODE},
      {"kanji 14-Q", EncodingMode::kKanji, kanji.substr(0, 2 * 100), kanjiUtf8.substr(0, 3 * 2 * 50), 14, 2, 1, UNICODE_MODE},
      {"lower-case bytes 40-H", EncodingMode::kByte, lower, lower, 40, 3, 7, DATA_MODE},
      {"digits 40-L", EncodingMode::kNumeric, digits, digits, 40, 0, 0, UNICODE_MODE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testing_support::ZintOptions o;
    // Level codes 0-3 are L, M, Q, H; zint numbers them 1-4.
    o.option1 = r.level + 1;
    o.option2 = r.version;
    // zint's option_3 selects a fixed mask N as (N + 1) << 8.
    o.option3 = (r.mask + 1) << 8;
    // DATA_MODE passes the byte rows to zint unconverted.
    o.inputMode = r.inputMode;
    const auto theirs = testing_support::ZintSymbol(BARCODE_QRCODE, r.zintData, o);
    ASSERT_TRUE(theirs.error.empty()) << theirs.error;
    std::vector<std::uint8_t> codewords;
    // Model code 1 is the one with versions up to 40, as passed to BuildQrMatrix below.
    ASSERT_EQ(EncodeQrPart({1, r.version, r.level}, r.mode, Bytes(r.data), {}, false, codewords), kNoErr);
    ModuleMatrix m;
    int used = -1;
    ASSERT_EQ(BuildQrMatrix(1, r.version, r.level, codewords, r.mask, m, &used), kNoErr);
    // A fixed mask is reported back unchanged.
    EXPECT_EQ(used, r.mask);
    // RowsOf compares dark cells row by row with zint's bitmap rows.
    EXPECT_EQ(RowsOf(m), theirs.rows);
  }
}

// One letter repeated to the capacity of 40-L (4,296 capitals): long runs of one codeword pattern
// make masks whose penalties lie close together. Every mask's matrix equals zint's, and the automatic
// choice is the mask of the lowest penalty by the cell-by-cell reading.
TEST(QrMatrix, OneLetterAtFortyLCapacityEqualsZintsAtEveryMask) {
  const std::string letters(4296, 'Q');
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrPart({1, 40, 0}, EncodingMode::kAlphanumeric, Bytes(letters), {}, false, codewords), kNoErr);
  std::array<int, 8> penalties{};
  for (int mask = 0; mask < 8; ++mask) {
    SCOPED_TRACE(mask);
    testing_support::ZintOptions o;
    o.option1 = 1;
    o.option2 = 40;
    o.option3 = (mask + 1) << 8;
    o.inputMode = UNICODE_MODE;
    const auto theirs = testing_support::ZintSymbol(BARCODE_QRCODE, letters, o);
    ASSERT_TRUE(theirs.error.empty()) << theirs.error;
    ModuleMatrix m;
    ASSERT_EQ(BuildQrMatrix(1, 40, 0, codewords, mask, m), kNoErr);
    EXPECT_EQ(RowsOf(m), theirs.rows);
    // The cell-by-cell reference scores each matrix, independently of the packed scorer.
    penalties[static_cast<std::size_t>(mask)] = qr_test::ReferenceScoreQrMask(m);
  }
  ModuleMatrix chosen;
  int used = -1;
  // A mask of -1 asks for the automatic choice; ties go to the higher mask.
  ASSERT_EQ(BuildQrMatrix(1, 40, 0, codewords, -1, chosen, &used), kNoErr);
  EXPECT_EQ(used, LowestQrMaskPenalty(penalties));
}

TEST(QrMatrix, PartsOfAThreePartSetEqualZints) {
  const std::string data = "THE PARTS OF ONE SET OF THREE SYMBOLS. EACH ITS OWN";
  // The parity is computed over the whole data, and each part carries it.
  const std::uint8_t parity = QrStructuredAppendParity(Bytes(data));
  // The plan gives each part an offset and a length within the data.
  const auto plan = PlanQrStructuredAppend(Bytes(data), 3, {});
  ASSERT_EQ(plan.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string part = data.substr(static_cast<std::size_t>(plan[i].offset), static_cast<std::size_t>(plan[i].length));
    testing_support::ZintOptions o;
    o.option1 = 2;
    o.option2 = 2;
    // Level M (zint 2), version 2, mask 4 for all three parts.
    o.option3 = (4 + 1) << 8;
    o.inputMode = UNICODE_MODE;
    // zint numbers positions from 1 and takes the structured-append id as decimal text.
    o.structIndex = i + 1;
    o.structCount = 3;
    o.structId = std::to_string(parity);
    const auto theirs = testing_support::ZintSymbol(BARCODE_QRCODE, part, o);
    ASSERT_TRUE(theirs.error.empty()) << theirs.error;
    QrPartHeader h;
    h.structuredAppend = true;
    // The zero-based position goes in the high nibble and total minus one in the low nibble: part
    // 2 of 3 gives 0x22.
    h.positionAndTotal = static_cast<std::uint8_t>((i << 4) | 2);
    h.parity = parity;
    std::vector<std::uint8_t> codewords;
    ASSERT_EQ(EncodeQrPart({1, 2, 1}, EncodingMode::kAlphanumeric, Bytes(part), h, false, codewords), kNoErr);
    ModuleMatrix m;
    ASSERT_EQ(BuildQrMatrix(1, 2, 1, codewords, 4, m), kNoErr);
    EXPECT_EQ(RowsOf(m), theirs.rows);
  }
}

// Version 7 is the first version that carries version information.
TEST(QrMatrix, VersionSevenCarriesItsVersionBlocks) {
  EXPECT_EQ(QrVersionInfoBits(7), 0x07C94u);
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrPart({1, 7, 0}, EncodingMode::kNumeric, Bytes("7"), {}, false, codewords), kNoErr);
  ModuleMatrix m;
  ASSERT_EQ(BuildQrMatrix(1, 7, 0, codewords, 0, m), kNoErr);
  // The side is 17 + 4 * 7 modules.
  const int n = 45;
  std::uint32_t lower = 0, upper = 0;
  for (int i = 0; i < 18; ++i) {
    // Bit i sits at row n - 11 + i % 3, column i / 3 in the bottom-left block, six columns of
    // three. The top-right block is its transpose, so i = 2 lands at (n - 9, 0).
    lower |= static_cast<std::uint32_t>(m.Dark(n - 11 + i % 3, i / 3)) << i;
    upper |= static_cast<std::uint32_t>(m.Dark(i / 3, n - 11 + i % 3)) << i;
    EXPECT_EQ(m.Type(n - 11 + i % 3, i / 3), ModuleType::kVersion);
  }
  EXPECT_EQ(lower, 0x07C94u);
  EXPECT_EQ(upper, 0x07C94u);
  EXPECT_FALSE(m.Dark(n - 11, 0));  // bit 0 of 0x07C94 is 0, bit 2 is 1
  EXPECT_TRUE(m.Dark(n - 9, 0));
}

TEST(QrMatrix, VersionOneFormatBitsAndDarkModule) {
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrPart({1, 1, 1}, EncodingMode::kAlphanumeric, Bytes("QAVI"), {}, false, codewords), kNoErr);
  ModuleMatrix m;
  int mask = -1;
  // Any negative mask still ends with a chosen mask from 0 to 7 reported.
  ASSERT_EQ(BuildQrMatrix(1, 1, 1, codewords, -2, m, &mask), kNoErr);
  ASSERT_GE(mask, 0);
  // Level M with the mask the builder chose.
  const std::uint16_t bits = QrFormatInfoBits(1, 1, mask);
  // M with the mask, BCH(15, 5), XOR 0x5412 (ISO/IEC 18004 Table C.1: M mask 0 = 0x5412 ^ 0)
  EXPECT_EQ(QrFormatInfoBits(1, 1, 0), 0x5412);
  EXPECT_EQ(QrFormatInfoBits(1, 0, 0), 0x77C4);
  EXPECT_EQ(QrFormatInfoBits(1, 3, 7), 0x083B);
  std::uint16_t aroundFinder = 0, split = 0;
  // Bits 0-5 go down column 8, skipping the timing row 6.
  for (int i = 0; i <= 5; ++i) aroundFinder |= static_cast<std::uint16_t>(m.Dark(i, 8) << i);
  aroundFinder |= static_cast<std::uint16_t>(m.Dark(7, 8) << 6);
  aroundFinder |= static_cast<std::uint16_t>(m.Dark(8, 8) << 7);
  aroundFinder |= static_cast<std::uint16_t>(m.Dark(8, 7) << 8);
  // Bits 9-14 run along row 8 from column 5 to column 0, skipping timing column 6.
  for (int i = 9; i <= 14; ++i) aroundFinder |= static_cast<std::uint16_t>(m.Dark(8, 14 - i) << i);
  // The second copy has bits 0-7 along row 8 from column 20 left to 13, then bits 8-14 down column
  // 8, rows 14 to 20.
  for (int i = 0; i <= 7; ++i) split |= static_cast<std::uint16_t>(m.Dark(8, 20 - i) << i);
  for (int i = 8; i <= 14; ++i) split |= static_cast<std::uint16_t>(m.Dark(21 - 15 + i, 8) << i);
  EXPECT_EQ(aroundFinder, bits);
  EXPECT_EQ(split, bits);
  // The always-dark module at row 4 * version + 9 is typed as format.
  EXPECT_TRUE(m.Dark(13, 8));
  EXPECT_EQ(m.Type(13, 8), ModuleType::kFormat);
}

// A matrix from texts of '0' and '1' (all cells data), or of 'F' dark finder and 'f' light finder
// cells mixed with '0' and '1'.
ModuleMatrix Fixture(const std::vector<std::string>& rows) {
  // The width is taken from the first row, so every row must be that long.
  ModuleMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (int r = 0; r < m.rows; ++r)
    for (int c = 0; c < m.columns; ++c) {
      const char x = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const bool finder = x == 'F' || x == 'f';  // a function cell from the finder template
      m.Value(r, c) = static_cast<std::uint8_t>(((x == '1' || x == 'F') ? kModuleDark : 0) |
                                                (finder ? kModuleFunction | kModuleFromTemplate : 0));
      m.Type(r, c) = finder ? ModuleType::kFinder : ModuleType::kData;
    }
  return m;
}

TEST(QrMaskPenalty, HandCountedFixtures) {
  struct Row {
    const char* what;
    std::vector<std::string> rows;
    int penalty;
  };
  // Every fixture is exactly half dark, so the dark-share term adds nothing; 40 is one finder-like
  // pattern.
  const Row rows[] = {
      // a dark and a light run of seven: 3 + 2 each; half dark
      {"run of seven", {"11111110", "00000001"}, 10},
      // one dark and one light 2 x 2 block: 3 each
      {"2 x 2 blocks", {"1100", "1100"}, 6},
      // 1:1:3:1:1 with four light cells before it (the row's complement below has none)
      {"four light before", {"00001011101011", "11110100010100"}, 40},
      // with four light cells after it
      {"four light after", {"11010111010000", "00101000101111"}, 40},
      // at the line end, the cells past the edge counted light
      {"line end", {"1101011101", "0010100010"}, 40},
      {"line end, two light", {"110101110100", "001010001011"}, 40},
      // four light before and three after reaching the edge: one pattern, counted once
      {"both sides", {"00001011101000", "11110100010111"}, 40},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(ScoreQrMask(Fixture(r.rows)), r.penalty);
    EXPECT_EQ(qr_test::ReferenceScoreQrMask(Fixture(r.rows)), r.penalty);  // the cell-by-cell reading
  }
}

TEST(QrMaskPenalty, AFindersOwnRowDoesNotCount) {
  const ModuleMatrix data = Fixture({"0000101110100000"});
  const ModuleMatrix finder = Fixture({"0000FfFFFfFf0000"});
  // The same cell values with finder cells score 40 less, because the finder-like pattern inside a
  // finder is not counted.
  EXPECT_EQ(ScoreQrMask(data) - ScoreQrMask(finder), 40);
  EXPECT_EQ(ScoreQrMask(finder), qr_test::ReferenceScoreQrMask(finder));
}

TEST(QrMaskPenalty, EachStepOfTheDarkShare) {
  struct Row {
    long dark;
    int k;
  };
  // Each 5% band past 45-55% that has been entered adds one step, even partly entered: 44% gives
  // 1, 10% is 35 points past 45% and gives 7, 9% gives 8, and 0% gives 9.
  const Row rows[] = {{50, 0}, {45, 0}, {55, 0}, {44, 1}, {40, 1}, {56, 1}, {60, 1}, {39, 2},  {61, 2},
                      {35, 2}, {34, 3}, {10, 7}, {9, 8},  {5, 8},  {95, 8}, {4, 9},  {96, 9}, {0, 9}, {100, 9}};
  for (const Row& r : rows) EXPECT_EQ(QrDarkShareSteps(r.dark, 100), r.k) << r.dark;
  EXPECT_EQ(QrDarkShareSteps(449, 1000), 1);  // 44.9 %
  EXPECT_EQ(QrDarkShareSteps(551, 1000), 1);  // 55.1 %
}

TEST(QrMaskPenalty, AnEqualPenaltyGoesToTheHigherMask) {
  // Masks 1 and 2 tie at 3, and the higher mask, 2, wins.
  EXPECT_EQ(LowestQrMaskPenalty(std::array<int, 8>{9, 3, 3, 9, 9, 9, 9, 9}), 2);
  EXPECT_EQ(LowestQrMaskPenalty(std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}), 7);
  EXPECT_EQ(LowestQrMaskPenalty(std::array<int, 8>{0, 1, 1, 1, 1, 1, 1, 1}), 0);
  // ChooseQrMask keeps that rule over the penalties of the masked copies
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrPart({1, 3, 2}, EncodingMode::kByte, Bytes("mask choice"), {}, false, codewords), kNoErr);
  ModuleMatrix base;
  ASSERT_EQ(BuildQrMatrix(1, 3, 2, codewords, 0, base), kNoErr);
  // XORing mask 0 again restores the unmasked data; format information is rewritten for each mask
  // below.
  ApplyQrMask(base, 0);  // back to unmasked
  std::array<int, 8> penalties{};
  for (int k = 0; k < 8; ++k) {
    ModuleMatrix copy = base;
    // Format information is written before masking, in the same order ChooseQrMask scores the
    // masks.
    PlaceQrFormatInfo(1, 3, 2, k, copy);
    ApplyQrMask(copy, k);
    penalties[static_cast<std::size_t>(k)] = ScoreQrMask(copy);
  }
  int chosen = -1;
  ASSERT_EQ(ChooseQrMask(1, 3, 2, base, &chosen), kNoErr);
  EXPECT_EQ(chosen, LowestQrMaskPenalty(penalties));
}

}  // namespace
