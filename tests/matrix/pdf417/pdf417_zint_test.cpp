// The pattern table and the row layout against an independent encoder: numeric-mode symbols whose
// digits are worked out from the codeword values wanted, so that every value 0-899 lands in every
// cluster, and more symbols until the error-correction codewords have shown every value 900-928 in
// every cluster, equal zint's rows module for module (normal and compact PDF417). zint compacts
// digits as we do, so its codewords are ours.
#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"

namespace {

using pdf417_test::Bytes;
using pdf417_test::ZintPdf417Rows;

struct Built {
  std::vector<std::uint32_t> codewords;
  std::vector<std::string> rows;
};

// Our symbol of digits in numeric mode at the given matrix and level.
Built BuildNumeric(const std::string& digits, int rows, int columns, int level, bool compact) {
  Built out;
  std::vector<std::uint32_t> cw(kPdf417CodewordEntries, 0);
  const Pdf417Encoding e = EncodePdf417Codewords(
      Bytes(digits), {.compactionMode = kPdf417CompactionNumeric, .rows = rows, .columns = columns, .level = level}, cw);
  EXPECT_TRUE(e.ok);
  if (!e.ok) return out;
  Pdf417Params p{};
  p.rows = static_cast<std::int16_t>(e.rows);
  p.columns = static_cast<std::int16_t>(e.columns);
  p.level = static_cast<std::int16_t>(e.level);
  p.compact = compact;
  std::vector<std::int32_t> elements(static_cast<std::size_t>(Pdf417ElementCount(p)));
  EXPECT_EQ(BuildPdf417Rows(p, cw, elements), static_cast<std::int32_t>(elements.size()));
  out.codewords.assign(cw.begin(), cw.begin() + e.totalCount);
  out.rows = pdf417_test::ModuleRows(elements);
  return out;
}

// Digits of groups whose codewords 2-15 run through values (the first of each group is chosen in
// 438-873 so that 44 digits carry them).
std::string DigitsFor(const std::vector<std::uint32_t>& values, std::size_t& next, int groups) {
  std::string digits;
  for (int g = 0; g < groups; ++g) {
    std::array<std::uint32_t, 15> cw{};
    cw[0] = 438 + static_cast<std::uint32_t>((next * 7) % 436);
    for (std::size_t i = 1; i < 15; ++i) cw[i] = values[next++ % values.size()];
    digits += pdf417_test::DigitsOfCodewords(cw);
  }
  return digits;
}

void CompareWithZint(bool compact) {
  const int columns = 30;
  std::vector<std::uint32_t> values(900);
  for (std::uint32_t v = 0; v < 900; ++v) values[v] = (v * 13) % 900;  // all 900, scattered
  std::set<std::pair<std::uint32_t, int>> seen;  // (value, cluster) met in a data or ECC position
  std::size_t next = 0;
  int symbols = 0;
  for (int round = 0; round < 80 && seen.size() < 929 * 3; ++round) {
    // Data rounds first, then level-8 rounds for the error-correction values.
    const bool dataRound = round < 24;
    const int level = dataRound ? 2 + round % 3 : 8;
    const int groups = dataRound ? 55 + round % 3 : 25;  // 55 groups: 2 + 825 data codewords
    // Shift where the sequence starts so that values change rows (and clusters) between rounds.
    next += static_cast<std::size_t>(round) * 37;
    const std::string digits = DigitsFor(values, next, groups);
    const int need = 2 + 15 * groups + Pdf417EccCount(level);
    const int rows = (need + columns - 1) / columns;
    ASSERT_LE(rows * columns, 928);
    const Built ours = BuildNumeric(digits, rows, columns, level, compact);
    ASSERT_EQ(ours.rows.size(), static_cast<std::size_t>(rows));
    std::string error;
    const auto reference = ZintPdf417Rows(digits, compact, level, columns, rows, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(reference.size(), ours.rows.size()) << "round " << round;
    for (std::size_t r = 0; r < ours.rows.size(); ++r)
      ASSERT_EQ(ours.rows[r], reference[r]) << "round " << round << " row " << r;
    for (std::size_t i = 0; i < ours.codewords.size(); ++i)
      seen.insert({ours.codewords[i], static_cast<int>(i / columns % 3)});
    ++symbols;
  }
  EXPECT_EQ(seen.size(), 929u * 3) << "values not shown in every cluster after " << symbols << " symbols";
}

TEST(Pdf417Zint, NumericSymbolsShowEveryPatternAndEqualZintsRows) { CompareWithZint(false); }
TEST(Pdf417Zint, CompactNumericSymbolsEqualZintsRows) { CompareWithZint(true); }

// Byte mode of six-byte groups and text mode of capitals are compacted by zint as by us.
TEST(Pdf417Zint, ByteAndTextRowsEqualZints) {
  struct Row {
    std::string data;
    int mode;
    int rows, columns, level;
  };
  std::string binary;
  for (int i = 0; i < 96; ++i) binary += static_cast<char>(0x80 + (i * 37) % 128);
  const Row rows[] = {
      {binary, kPdf417CompactionByte, 13, 8, 3},
      {"PDF417 SYMBOLOGY STANDARD", kPdf417CompactionText, 6, 4, 2},
  };
  for (const Row& row : rows) {
    std::vector<std::uint32_t> cw(kPdf417CodewordEntries, 0);
    const Pdf417Encoding e = EncodePdf417Codewords(
        Bytes(row.data), {.compactionMode = row.mode, .rows = row.rows, .columns = row.columns, .level = row.level}, cw);
    ASSERT_TRUE(e.ok);
    Pdf417Params p{};
    p.rows = static_cast<std::int16_t>(e.rows);
    p.columns = static_cast<std::int16_t>(e.columns);
    p.level = static_cast<std::int16_t>(e.level);
    std::vector<std::int32_t> elements(static_cast<std::size_t>(Pdf417ElementCount(p)));
    BuildPdf417Rows(p, cw, elements);
    std::string error;
    const auto reference = ZintPdf417Rows(row.data, false, row.level, row.columns, row.rows, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(pdf417_test::ModuleRows(elements), reference) << row.data.substr(0, 10);
  }
}

}  // namespace
