// rMQR matrices against an independent encoder: for all 32 versions at M and H, a datum of one
// mode (GS1 data with FNC1 in first position among them) gives exactly zint's modules. zint is
// rMQR's oracle: zxing-cpp 1.4 does not read it.
#include <gtest/gtest.h>
#include <zint.h>

#include <string>
#include <vector>

#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "tests/matrix/qr_family/qr_test_env.h"
#include "tests/support/zint_bars.h"

namespace {

using qr_test::Bytes;
using qr_test::RowsOf;

// The first cell where two matrices differ, as "row r column c", or "" when they are equal.
std::string RmqrFirstDifference(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
  if (ours.size() != theirs.size()) return "rows " + std::to_string(ours.size()) + " vs " + std::to_string(theirs.size());
  for (std::size_t r = 0; r < ours.size(); ++r) {
    if (ours[r].size() != theirs[r].size()) return "row " + std::to_string(r) + " width";
    for (std::size_t c = 0; c < ours[r].size(); ++c)
      if (ours[r][c] != theirs[r][c]) return "row " + std::to_string(r) + " column " + std::to_string(c);
  }
  return "";
}

struct RmqrZintRow {
  const char* what;
  EncodingMode mode;
  std::string data;     // as we encode it (the prepared raw data), cut to the version's capacity
  std::string zintAi;   // GS1 data: the AI zint is given in brackets for the first two characters
  std::string zintGs1{};  // GS1 data as zint takes them whole (the versions too small are left out)
  std::string zintKanji{};  // kanji data as zint takes them (UTF-8)
};

void ExpectRmqrEqualsZint(const RmqrZintRow& r, int version, int level) {
  SCOPED_TRACE(std::string(r.what) + " version " + std::to_string(version) + (level ? " H" : " M"));
  const bool gs1 = !r.zintAi.empty() || !r.zintGs1.empty();
  const std::int32_t capacity = GetRmqrCharCapacity(Bytes(r.data), r.mode, version, level, gs1);
  if (!r.zintGs1.empty() && capacity < static_cast<std::int32_t>(r.data.size())) return;
  // kanji: whole characters, two bytes in ours, three (UTF-8) in zint's
  const std::size_t cut = static_cast<std::size_t>(r.mode == EncodingMode::kKanji ? capacity & ~1 : capacity);
  const std::string data = r.data.substr(0, cut);
  testing_support::ZintOptions o;
  o.option1 = level ? 4 : 2;
  o.option2 = version;
  o.inputMode = gs1 ? GS1_MODE : r.mode == EncodingMode::kByte ? DATA_MODE : UNICODE_MODE;
  const std::string zintData = !r.zintGs1.empty()                ? r.zintGs1
                               : gs1                             ? r.zintAi + data.substr(2)
                               : r.mode == EncodingMode::kKanji ? r.zintKanji.substr(0, cut / 2 * 3)
                                                                 : data;
  const auto theirs = testing_support::ZintSymbol(BARCODE_RMQR, zintData, o);
  ASSERT_TRUE(theirs.error.empty()) << theirs.error;
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeRmqrData(version, level, r.mode, Bytes(data), gs1, codewords), kNoErr);
  ModuleMatrix m;
  ASSERT_EQ(BuildRmqrMatrix(version, level, codewords, m), kNoErr);
  EXPECT_EQ(RmqrFirstDifference(RowsOf(m), theirs.rows), "");
}

TEST(RmqrZint, EveryVersionAtMAndHEqualsZint) {
  std::string digits, letters, bytes;
  for (int i = 0; i < 400; ++i) digits += static_cast<char>('0' + (i * 7) % 10);
  for (int i = 0; i < 250; ++i) letters += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:"[(i * 11) % 45];
  for (int i = 0; i < 160; ++i) bytes += static_cast<char>('a' + (i * 5) % 26);
  std::string kanji, kanjiUtf8;
  for (int i = 0; i < 50; ++i) kanji += "\x93\x5F\xE4\xAA", kanjiUtf8 += "\xE7\x82\xB9\xE8\x8C\x97";  // 点茗
  const RmqrZintRow rows[] = {
      {"numeric at capacity", EncodingMode::kNumeric, digits, ""},
      {"alphanumeric at capacity", EncodingMode::kAlphanumeric, letters, ""},
      {"byte at capacity", EncodingMode::kByte, bytes, ""},
      {"numeric, short", EncodingMode::kNumeric, "0123", ""},
      {"kanji at capacity", EncodingMode::kKanji, kanji, "", "", kanjiUtf8},
      {"GS1 numeric (AI 90), FNC1 first", EncodingMode::kNumeric, "90" + digits.substr(0, 30), "[90]"},
      {"GS1 alphanumeric, FNC1 as %", EncodingMode::kAlphanumeric, "10ABC%21XYZ", "", "[10]ABC[21]XYZ"},
  };
  for (const RmqrZintRow& r : rows)
    for (int version = 1; version <= kRmqrVersionCount; ++version)
      for (int level = 0; level < kRmqrLevelCount; ++level) ExpectRmqrEqualsZint(r, version, level);
}

}  // namespace
