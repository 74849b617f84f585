// Micro QR matrices against an independent encoder: for every version, level it has and mask, and
// with the mask the evaluation chooses, a datum of one mode gives exactly zint's modules.
#include <gtest/gtest.h>
#include <zint.h>

#include <string>
#include <vector>

#include "symbologies/matrix/micro_qr/micro_qr_encoder.h"
#include "tests/matrix/qr_family/qr_test_env.h"
#include "tests/support/zint_bars.h"

namespace {

using qr_test::Bytes;
using qr_test::RowsOf;

TEST(MicroQrZint, EveryVersionLevelAndMaskEqualsZint) {
  struct Row {
    int version;
    EncodingMode mode;
    std::string data;      // as we encode it
    std::string zintData;  // as zint takes it (UTF-8 for kanji)
  };
  const Row rows[] = {
      {1, EncodingMode::kNumeric, "12345", "12345"},
      {1, EncodingMode::kNumeric, "907", "907"},
      {2, EncodingMode::kNumeric, "01234567", "01234567"},
      {2, EncodingMode::kAlphanumeric, "AB-1", "AB-1"},
      {3, EncodingMode::kAlphanumeric, "MICRO QR 3", "MICRO QR 3"},
      {3, EncodingMode::kByte, "abc", "abc"},
      {3, EncodingMode::kKanji, "\x93\x5F", "\xE7\x82\xB9"},  // 点
      {4, EncodingMode::kByte, "micro qr", "micro qr"},
      {4, EncodingMode::kKanji, "\x93\x5F\xE4\xAA", "\xE7\x82\xB9\xE8\x8C\x97"},  // 点茗
      {4, EncodingMode::kNumeric, "31415926535", "31415926535"},
  };
  for (const Row& r : rows) {
    const int levels = r.version == 1 ? 1 : r.version < 4 ? 2 : 3;
    for (int level = 0; level < levels; ++level)
      for (int mask = -1; mask < kMicroQrMaskCount; ++mask) {  // -1: the evaluation's choice
        SCOPED_TRACE("M" + std::to_string(r.version) + " level " + std::to_string(level) + " mask " +
                     std::to_string(mask) + " data " + r.zintData);
        testing_support::ZintOptions o;
        o.option1 = level + 1;
        o.option2 = r.version;
        o.option3 = mask < 0 ? 0 : (mask + 1) << 8;
        o.inputMode = r.mode == EncodingMode::kByte ? DATA_MODE : UNICODE_MODE;
        const auto theirs = testing_support::ZintSymbol(BARCODE_MICROQR, r.zintData, o);
        ASSERT_TRUE(theirs.error.empty()) << theirs.error;
        std::vector<std::uint8_t> codewords;
        ASSERT_EQ(EncodeMicroQrData(r.version, level, r.mode, Bytes(r.data), codewords), kNoErr);
        ModuleMatrix m;
        ASSERT_EQ(BuildMicroQrMatrix(r.version, level, codewords, mask, m), kNoErr);
        EXPECT_EQ(RowsOf(m), theirs.rows);
      }
  }
}

}  // namespace
