// QR Code Model 1, which no reader or encoder at hand handles: symbols are read back by the test
// suite's own Model 1 reader (qr_model1_reader.h).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "tests/matrix/qr/qr_model1_reader.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::Bytes;
using qr_model1_test::ReadModel1;

// Fills each of versions 1, 2, 7 and 14 at every level to capacity, then reads every symbol back
// through the test's own Model 1 reader, which must recover level, mask, zero syndromes and the
// exact data.
TEST(QrModel1, EveryLevelOfVersionsOneTwoSevenAndFourteenReadsBack) {
  for (int version : {1, 2, 7, 14})
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE("version " + std::to_string(version) + " level " + std::to_string(level));
      // as much mixed data as the symbol holds: digits, capitals and bytes in turn
      std::string data("V");
      data += std::to_string(version);
      const char* chunks[] = {" MODEL 1 ", "0123456789", "mixed bytes"};
      // Chunks are appended in turn until the next string would exceed the capacity that
      // GetQrCharCapacity reports, so data ends as the longest such string that still fits,
      // starting e.g. "V7 MODEL 1 0123456789…".
      for (int i = 0;; ++i) {
        const std::string next = data + chunks[i % 3];
        if (GetQrCharCapacity(Bytes(next), 0, EncodingMode::kAuto, version, level, false, false) <
            static_cast<std::int32_t>(next.size()))
          break;
        data = next;
      }
      std::vector<std::uint8_t> codewords;
      ASSERT_EQ(EncodeQrPart({0, version, level}, EncodingMode::kAuto, Bytes(data), {}, false, codewords), kNoErr);
      // The reader must find the mask BuildQrMatrix reports through &mask for each setting, not
      // the setting itself.
      for (int maskSetting : {-2, 5}) {
        ModuleMatrix m;
        int mask = -1;
        ASSERT_EQ(BuildQrMatrix(0, version, level, codewords, maskSetting, m, &mask), kNoErr);
        // The version is passed in because the reader takes it as given and uses it for the
        // function cells and the block table.
        const auto read = ReadModel1(m, version);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->level, level);
        EXPECT_EQ(read->mask, mask);
        EXPECT_TRUE(read->syndromesZero);
        EXPECT_EQ(read->data, data);
      }
    }
}

TEST(QrModel1, FunctionPatternsOfThePicture) {
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeQrPart({0, 1, 0}, EncodingMode::kAuto, Bytes("M1"), {}, false, codewords), kNoErr);
  ModuleMatrix m;
  ASSERT_EQ(BuildQrMatrix(0, 1, 0, codewords, 0, m), kNoErr);
  for (ModuleType t : m.types) EXPECT_NE(t, ModuleType::kAlignment);  // version 1 has none
  // In the 21-module symbol only cells 8 to 12 lie between the separators, so timing occupies
  // exactly those five on row 6 and column 6.
  for (int i = 0; i < 21; ++i) {
    const bool timing = i >= 8 && i <= 12;
    EXPECT_EQ(m.Type(6, i) == ModuleType::kTiming, timing) << i;
    EXPECT_EQ(m.Type(i, 6) == ModuleType::kTiming, timing) << i;
  }
  // Row 13 is n - 8, the dark module cell Model1Function counts among the format cells.
  EXPECT_TRUE(m.Dark(13, 8));
  EXPECT_EQ(m.Type(13, 8), ModuleType::kFormat);
  // Of the 2x2 corner block, only the outermost cell is dark.
  EXPECT_TRUE(m.Dark(20, 20));
  EXPECT_FALSE(m.Dark(19, 19));
  EXPECT_FALSE(m.Dark(20, 19));
  EXPECT_FALSE(m.Dark(19, 20));

  // extensions along the edges from 17 (odd versions) or 13 (even), four at a time, 5 apart
  for (int version : {2, 3, 8, 9, 14}) {
    SCOPED_TRACE(version);
    ModuleMatrix x(QrSymbolSize(version), QrSymbolSize(version));
    PlaceQrFunctionPatterns(x, 0, version);
    const int n = x.rows;
    std::vector<int> rows;
    // Stopping at n - 2 leaves out the corner block.
    for (int r = 0; r < n - 2; ++r)
      if (x.Type(r, n - 1) == ModuleType::kExtension) {
        rows.push_back(r);
        EXPECT_TRUE(x.Dark(r, n - 1));
        EXPECT_FALSE(x.Dark(r, n - 2));
        EXPECT_TRUE(x.Dark(n - 1, r));
      }
    ASSERT_FALSE(rows.empty());
    // Runs of four stop before n - 8, e.g. version 9 gives 17-20, 25-28, 33-36 and 41-44.
    EXPECT_EQ(rows[0], version % 2 ? 17 : 13);
    for (std::size_t i = 4; i < rows.size(); ++i) EXPECT_EQ(rows[i], rows[i - 4] + 8);
  }
}

}  // namespace
