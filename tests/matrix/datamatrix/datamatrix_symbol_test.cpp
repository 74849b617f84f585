// The Data Matrix symbol without a document: error correction against ISO/IEC 16022's example,
// every attribute row's module pattern against zint's and the data regions' borders.
#include <gtest/gtest.h>
#include <zint.h>

#include <string>
#include <vector>

#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "tests/support/zint_bars.h"

namespace {

// Even-length digits as ASCII digit pairs, padded to the row's capacity.
std::vector<std::uint32_t> DmDigitCodewords(const std::string& digits, std::int32_t row) {
  std::vector<std::uint32_t> cw(static_cast<std::size_t>(DataMatrixCapacity(row)) + 8);
  std::int32_t n = 0;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    cw[static_cast<std::size_t>(n++)] = 130 + static_cast<std::uint32_t>((digits[i] - '0') * 10 + digits[i + 1] - '0');
  PadDataMatrixCodewords(cw, n, DataMatrixScheme::kAscii, DataMatrixCapacity(row));
  cw.resize(static_cast<std::size_t>(DataMatrixCapacity(row)));
  return cw;
}

TEST(DataMatrixSymbol, EccOfTheStandardsExample) {
  // "123456" in 10x10: 142 164 186, then five error-correction codewords of one block.
  std::vector<std::uint32_t> cw = {142, 164, 186, 0, 0, 0, 0, 0};
  ASSERT_EQ(ComputeDataMatrixEcc(0, cw), kNoErr);
  EXPECT_EQ(cw, (std::vector<std::uint32_t>{142, 164, 186, 114, 25, 5, 88, 102}));
  const auto reference = testing_support::ZintSymbol(BARCODE_DATAMATRIX, "123456");
  EXPECT_EQ(DataMatrixModuleRows(0, std::vector<std::uint32_t>{142, 164, 186}), reference.rows);
  EXPECT_EQ(ComputeDataMatrixEcc(30, cw), kBadParameterErr);
  EXPECT_EQ(ComputeDataMatrixEcc(1, cw), kBadParameterErr);  // 12x12 needs 12 codewords
}

TEST(DataMatrixSymbol, EveryRowEqualsZint) {
  for (std::int32_t row = 0; row < 30; ++row) {
    const std::int32_t capacity = DataMatrixCapacity(row);
    // Part of the capacity, so that pads (and in 144x144 the short blocks) are in play.
    const std::int32_t pairs = std::max(1, capacity * 2 / 3);
    std::string digits;
    for (std::int32_t i = 0; i < pairs * 2; ++i) digits.push_back(static_cast<char>('0' + (i * 7 + row) % 10));
    SCOPED_TRACE(::testing::Message() << "row " << row << ", " << digits.size() << " digits");
    testing_support::ZintOptions options;
    options.option2 = row + 1;  // zint's sizes: 24 squares, then the six rectangles
    const auto reference = testing_support::ZintSymbol(BARCODE_DATAMATRIX, digits, options);
    ASSERT_TRUE(reference.error.empty()) << reference.error;
    const auto rows = DataMatrixModuleRows(row, DmDigitCodewords(digits, row));
    ASSERT_EQ(rows.size(), reference.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], reference.rows[i]) << "module row " << i;
  }
}

TEST(DataMatrixSymbol, RegionBordersOf32x32And8x32) {
  // 32x32: four 14x14 regions; rows 15/16 solid/clock, columns 15/16 clock/solid.
  const auto square = DataMatrixModuleRows(9, DmDigitCodewords("0123456789", 9));
  ASSERT_EQ(square.size(), 32u);
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(square[15][static_cast<std::size_t>(k)], '1') << k;
    EXPECT_EQ(square[16][static_cast<std::size_t>(k)], k % 2 == 0 ? '1' : '0') << k;
    EXPECT_EQ(square[static_cast<std::size_t>(k)][15], k % 16 == 0 ? '0' : (k % 16) % 2 == 1 ? '1' : '0') << k;
    EXPECT_EQ(square[static_cast<std::size_t>(k)][16], (k % 16) == 0 ? '1' : '1') << k;
  }
  // 8x32: two regions side by side, a 6x28 mapping matrix.
  const auto& a = DataMatrixSymbolAttributes[25];
  EXPECT_EQ(a[kDmMappingRows], 6);
  EXPECT_EQ(a[kDmMappingColumns], 28);
  DataMatrixMapping mapping(6, 28);
  PlaceDataMatrixModules(mapping);
  std::vector<int> placed(21);  // 10 data and 11 error-correction codewords
  for (std::int32_t v : mapping.cells)
    if (v >= 10) ++placed[static_cast<std::size_t>(v / 10 - 1)];
  for (std::size_t k = 0; k < placed.size(); ++k) EXPECT_EQ(placed[k], 8) << "codeword " << k + 1;
  const auto rect = DataMatrixModuleRows(25, DmDigitCodewords("0123456789", 25));
  ASSERT_EQ(rect.size(), 8u);
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(rect[static_cast<std::size_t>(j)][0], '1');
    EXPECT_EQ(rect[static_cast<std::size_t>(j)][16], '1');  // the second region's solid left
    EXPECT_EQ(rect[static_cast<std::size_t>(j)][15], j % 2 == 1 ? '1' : '0');
  }
}

TEST(DataMatrixSymbol, FixedCornerOnlyWhereThePlacementLeftItEmpty) {
  // 12x12 (10x10 mapping) leaves the corner; 10x10 (8x8) fills it.
  DataMatrixMapping ten(8, 8), twelve(10, 10);
  PlaceDataMatrixModules(ten);
  PlaceDataMatrixModules(twelve);
  EXPECT_EQ(twelve.At(9, 9), 1);
  EXPECT_EQ(twelve.At(8, 8), 1);
  EXPECT_EQ(twelve.At(8, 9), 0);
  EXPECT_EQ(twelve.At(9, 8), 0);
  EXPECT_GE(ten.At(7, 7), 10);
}

}  // namespace
