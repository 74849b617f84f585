// QR Code's masks scored on packed lines against the cell-by-cell reading of the rules
// (qr_mask_reference.h): every mask of seeded random data in every version of both models,
// function patterns included, and random matrices with finder cells anywhere; the masks themselves;
// and the automatic choice over the reference penalties.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "tests/matrix/qr/qr_mask_reference.h"

namespace {

using qr_test::ReferenceApplyQrMask;
using qr_test::ReferenceQrMaskBit;
using qr_test::ReferenceScoreQrMask;

// The unmasked matrix of a symbol whose codewords are seeded random bytes: function patterns,
// data, version information (Model 2), no format information yet.
ModuleMatrix RandomQrSymbol(int model, int version, int level, std::mt19937& random) {
  const int n = QrSymbolSize(version);
  ModuleMatrix m(n, n);
  PlaceQrFunctionPatterns(m, model, version);
  std::vector<std::uint8_t> codewords(static_cast<std::size_t>(CountQrCodewords(kQrTotalCodewords, model, version, level)));
  for (std::uint8_t& c : codewords) c = static_cast<std::uint8_t>(random() & 0xFF);
  if (model == 0) {
    PlaceQrModel1Data(m, codewords);
  } else {
    PlaceQrModel2Data(m, codewords);
    PlaceQrVersionInfo(m, version);
  }
  return m;
}

TEST(QrMaskPacked, EveryMaskOfEveryVersionScoresAsCellByCell) {
  std::mt19937 random(79);
  for (int model = 0; model <= 1; ++model)
    for (int version = 1; version <= (model == 0 ? 14 : kQrMaxVersion); ++version) {
      const int level = version % 4;
      SCOPED_TRACE("model " + std::to_string(model) + " version " + std::to_string(version));
      const ModuleMatrix unmasked = RandomQrSymbol(model, version, level, random);
      std::array<int, 8> reference{};
      for (int k = 0; k < 8; ++k) {
        ModuleMatrix masked = unmasked;
        PlaceQrFormatInfo(model, version, level, k, masked);
        ReferenceApplyQrMask(masked, k);
        reference[static_cast<std::size_t>(k)] = ReferenceScoreQrMask(masked);
        EXPECT_EQ(ScoreQrMask(masked), reference[static_cast<std::size_t>(k)]) << "mask " << k;
      }
      // the automatic choice: the lowest reference penalty, an equal one to the higher mask
      ModuleMatrix chosen = unmasked;
      int mask = -1;
      ASSERT_EQ(ChooseQrMask(model, version, level, chosen, &mask), kNoErr);
      EXPECT_EQ(mask, LowestQrMaskPenalty(reference));
      // and the matrix left as each mask's format was written in turn: unmasked, mask 7's format
      ModuleMatrix expected = unmasked;
      PlaceQrFormatInfo(model, version, level, 7, expected);
      EXPECT_EQ(chosen.values, expected.values);
      EXPECT_EQ(chosen.types, expected.types);
    }
}

TEST(QrMaskPacked, MasksAreTheirConditions) {
  std::mt19937 random(7);
  const ModuleMatrix unmasked = RandomQrSymbol(1, 40, 0, random);
  for (int k = 0; k < 8; ++k) {
    for (int i = 0; i < kQrMaxSize; ++i)
      for (int j = 0; j < kQrMaxSize; ++j) ASSERT_EQ(QrMaskBit(k, i, j) != 0, ReferenceQrMaskBit(k, i, j)) << k;
    ModuleMatrix ours = unmasked, reference = unmasked;
    ApplyQrMask(ours, k);
    ReferenceApplyQrMask(reference, k);
    EXPECT_EQ(ours.values, reference.values) << "mask " << k;
  }
}

// Random lines built from pieces that make finder-like patterns, runs and blocks likely, with finder
// cells (dark and light) anywhere, on matrices of 1 x 1 up to lines of 500 cells.
TEST(QrMaskPacked, RandomMatricesWithFinderCellsAnywhereScoreAsCellByCell) {
  std::mt19937 random(20260);
  static const char* const kPieces[] = {"1011101", "0000", "00000", "1111", "0", "1", "10", "01"};
  const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 1500; ++round) {
    const bool wide = round % 100 == 0;
    const int rows = wide ? draw(1, 3) : draw(1, 40);
    const int columns = wide ? draw(180, 500) : draw(1, 40);
    ModuleMatrix m(rows, columns);
    const int finderShare = draw(0, 3);  // 0: none, up to about one cell in two
    for (int r = 0; r < rows; ++r) {
      std::string line;
      while (static_cast<int>(line.size()) < columns) line += kPieces[draw(0, 7)];
      for (int c = 0; c < columns; ++c) {
        const bool dark = line[static_cast<std::size_t>(c)] == '1';
        // finder cells are function cells from a template, as the finder patterns place them; other
        // function cells (from templates or not) mixed in
        const bool finder = finderShare > 0 && draw(0, 5) < finderShare;
        const int flags = finder ? kModuleFunction | kModuleFromTemplate : draw(0, 3) == 0 ? draw(0, 1) * 0xC0 : 0;
        m.Value(r, c) = static_cast<std::uint8_t>((dark ? kModuleDark : 0) | flags);
        m.Type(r, c) = finder ? ModuleType::kFinder : flags ? ModuleType::kAlignment : ModuleType::kData;
      }
    }
    ASSERT_EQ(ScoreQrMask(m), ReferenceScoreQrMask(m)) << "round " << round << ", " << rows << " x " << columns;
  }
}

}  // namespace
