// Single-mode data against an independent encoder: zint's final codeword sequence (the "Data
// Stream" of its debug output) for the same version and level equals ours, blocks, error
// correction and interleaving included. Mixed data are segmented differently by zint and are
// judged by reading the stream back instead (qr_encoder_test.cpp).
#include <gtest/gtest.h>
#include <zint.h>

#include <sstream>
#include <string>
#include <vector>

#include "symbologies/matrix/qr/qr_encoder.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

using qr_test::Bytes;

// zint's final codewords for data at a fixed Model 2 version and level; empty when zint refuses.
std::vector<std::uint8_t> ZintQrDataStream(const std::string& data, int version, int level, int inputMode) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_QRCODE;
  symbol->option_1 = level + 1;
  symbol->option_2 = version;
  symbol->input_mode = inputMode;
  symbol->debug = 1;  // ZINT_DEBUG_PRINT: prints the codewords
  testing::internal::CaptureStdout();
  const int result =
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  const std::string out = testing::internal::GetCapturedStdout();
  const bool sameVersion = symbol->rows == 17 + 4 * version;
  ZBarcode_Delete(symbol);
  std::vector<std::uint8_t> stream;
  const std::size_t at = out.find("Data Stream:");
  if (result >= ZINT_ERROR || !sameVersion || at == std::string::npos) return stream;
  std::istringstream lines(out.substr(at + 12));
  std::string line;
  std::getline(lines, line);  // rest of the heading line
  std::getline(lines, line);
  std::istringstream words(line);
  unsigned value = 0;
  while (words >> std::hex >> value) stream.push_back(static_cast<std::uint8_t>(value));
  return stream;
}

TEST(QrZint, SingleModeCodewordsEqualZints) {
  struct Row {
    const char* what;
    EncodingMode mode;
    std::string data;  // as we encode it
    std::string zintData;  // as zint takes it (UTF-8 for kanji)
    int version, level;
  };
  std::string kanji, kanjiUtf8;
  for (int i = 0; i < 40; ++i) kanji += "\x93\x5F\xE4\xAA", kanjiUtf8 += "\xE7\x82\xB9\xE8\x8C\x97";  // 点茗
  std::string digits, letters, bytes;
  for (int i = 0; i < 1500; ++i) digits += static_cast<char>('0' + (i * 7) % 10);
  for (int i = 0; i < 900; ++i) letters += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:"[(i * 11) % 45];
  for (int i = 0; i < 600; ++i) bytes += static_cast<char>('a' + (i * 5) % 26);
  const Row rows[] = {
      {"numeric 1-M", EncodingMode::kNumeric, "01234567", "01234567", 1, 1},
      {"numeric 10-H, 4 + 4 blocks", EncodingMode::kNumeric, digits.substr(0, 288), digits.substr(0, 288), 10, 3},
      {"numeric 40-L", EncodingMode::kNumeric, digits, digits, 40, 0},
      {"alphanumeric 5-Q, 2 + 2 blocks", EncodingMode::kAlphanumeric, letters.substr(0, 50), letters.substr(0, 50), 5, 2},
      {"alphanumeric 27-M", EncodingMode::kAlphanumeric, letters, letters, 27, 1},
      {"byte 15-Q", EncodingMode::kByte, bytes.substr(0, 200), bytes.substr(0, 200), 15, 2},
      {"byte 40-H, 20 + 61 blocks", EncodingMode::kByte, bytes, bytes, 40, 3},
      {"kanji 9-L", EncodingMode::kKanji, kanji, kanjiUtf8, 9, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::vector<std::uint8_t> theirs =
        ZintQrDataStream(r.zintData, r.version, r.level, r.mode == EncodingMode::kByte ? DATA_MODE : UNICODE_MODE);
    ASSERT_FALSE(theirs.empty()) << "zint refused the row";
    std::vector<std::uint8_t> ours;
    ASSERT_EQ(EncodeQrPart({1, r.version, r.level}, r.mode, Bytes(r.data), {}, false, ours), kNoErr);
    EXPECT_EQ(ours, theirs);
  }
}

// GS1 data whose "%" stand in alphanumeric segments ("%%" a "%" of a value, "%" the separator):
// zint's codewords for the same element strings equal ours, mixed segments and one alphanumeric
// segment alike. (zxing-cpp 1.4 reads such symbols, zint's too, cut after the doubled "%".)
TEST(QrZint, Gs1PercentInAlphanumericSegmentsEqualZints) {
  struct Row {
    std::string raw;  // the prepared raw data
    std::string zint;
  };
  const Row rows[] = {
      {"10A%%B%21XYZ", "[10]A%B[21]XYZ"},
      {"10ABCDEFGH%%IJKL", "[10]ABCDEFGH%IJKL"},
      {"101234%%5678%21X", "[10]1234%5678[21]X"},
      {"10%%%%%%AB%21X", "[10]%%%AB[21]X"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.zint);
    const std::vector<std::uint8_t> theirs = ZintQrDataStream(r.zint, 2, 1, GS1_MODE);
    ASSERT_FALSE(theirs.empty()) << "zint refused the row";
    std::vector<std::uint8_t> mixed, alphanumeric;  // the data codewords: version 2 at M is one block
    ASSERT_EQ(EncodeQrMixedSegments({1, 2, 1}, EncodingMode::kAuto, Bytes(r.raw), {.fnc1 = true}, true, mixed), kNoErr);
    ASSERT_EQ(EncodeQrAlphanumericSegment({1, 2, 1}, Bytes(r.raw), {.fnc1 = true}, alphanumeric), kNoErr);
    const std::vector<std::uint8_t> data(theirs.begin(), theirs.begin() + static_cast<std::ptrdiff_t>(mixed.size()));
    EXPECT_EQ(mixed, data);
    EXPECT_EQ(alphanumeric, data);
  }
}

}  // namespace
