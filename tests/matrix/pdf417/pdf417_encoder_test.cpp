// The PDF417 encoder's own rules: zero syndromes over GF(929), preparation and display form, the
// compaction cases, the matrix and the refusals of bad input (the codeword layer's tables are
// tested where they live, tests/pdf417_codewords).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"

namespace {

using pdf417_test::Bytes;
using pdf417_test::Syndromes;

// Codewords of input in a request; empty on failure.
std::vector<std::uint32_t> Encode(std::string_view input, const Pdf417Request& request, Pdf417Encoding* result = nullptr) {
  std::vector<std::uint32_t> cw(kPdf417CodewordEntries, 0);
  const Pdf417Encoding e = EncodePdf417Codewords(Bytes(input), request, cw);
  if (result) *result = e;
  if (!e.ok) return {};
  cw.resize(static_cast<std::size_t>(e.totalCount));
  return cw;
}
// The data codewords after the length descriptor, before padding.
std::vector<std::uint32_t> Data(std::string_view input, const Pdf417Request& request = {}) {
  Pdf417Encoding e;
  std::vector<std::uint32_t> cw = Encode(input, request, &e);
  if (cw.empty()) return {};
  return {cw.begin() + 1, cw.begin() + e.dataCount};
}
bool Contains(const std::vector<std::uint32_t>& v, std::uint32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

TEST(Pdf417Encoder, ErrorCorrectionLeavesZeroSyndromes) {
  const std::string inputs[] = {"PDF417 Symbology Standard", "000213298174000", std::string(300, '\x9C'),
                                "Mixed: 12345678901234 and \x01\x02 bytes", "a"};
  for (const std::string& input : inputs)
    for (int level = 0; level <= 8; ++level) {
      Pdf417Encoding e;
      const auto cw = Encode(input, {.columns = 30, .level = level}, &e);
      if (!e.ok) continue;  // level 8 leaves no room for the longest input
      const auto s = Syndromes(cw, Pdf417EccCount(level));
      EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::uint32_t x) { return x == 0; }))
          << input.substr(0, 20) << " level " << level;
    }
}

TEST(Pdf417Encoder, CompactionCases) {
  // Text from the first byte: no 900 latch at position 1; "PD" = 15 x 30 + 3.
  const auto standard = Data("PDF417 Symbology Standard");
  ASSERT_FALSE(standard.empty());
  EXPECT_EQ(standard[0], 15u * 30 + 3);
  EXPECT_FALSE(Contains(standard, 900));

  // One byte between text runs: 913 and the byte; the second run continues in Lower without a latch.
  // ll a b c d e f (29) | 913 128 | g h i j k (29)
  EXPECT_EQ(Data("abcdef\x80ghijk"),
            (std::vector<std::uint32_t>{27 * 30 + 0, 1 * 30 + 2, 3 * 30 + 4, 5 * 30 + 29, 913, 128, 6 * 30 + 7,
                                        8 * 30 + 9, 10 * 30 + 29}));
  // A capital between small letters: alpha shift 27, no latch.
  EXPECT_EQ(Data("abcDef"), (std::vector<std::uint32_t>{27 * 30 + 0, 1 * 30 + 2, 27 * 30 + 3, 4 * 30 + 5}));

  // Thirteen digits inside text switch to numeric; twelve do not.
  EXPECT_TRUE(Contains(Data("ABCDEF1234567890123GHIJKL"), 902));
  EXPECT_FALSE(Contains(Data("ABCDEF123456789012GHIJKL"), 902));
  // Eight final digits switch; seven do not.
  EXPECT_TRUE(Contains(Data("ABCDEF12345678"), 902));
  EXPECT_FALSE(Contains(Data("ABCDEF1234567"), 902));

  // Byte mode: 12 bytes 924 and ten codewords; 13 bytes 901 and the last byte on its own.
  const Pdf417Request bytes{.compactionMode = kPdf417CompactionByte};
  const auto twelve = Data("abcdefghijkl", bytes);
  ASSERT_EQ(twelve.size(), 11u);
  EXPECT_EQ(twelve[0], 924u);
  const auto thirteen = Data("abcdefghijklm", bytes);
  ASSERT_EQ(thirteen.size(), 12u);
  EXPECT_EQ(thirteen[0], 901u);
  EXPECT_EQ(thirteen.back(), static_cast<std::uint32_t>('m'));

  // Numeric mode: 44 digits 15 codewords after 902; 45 digits 15 + 1.
  const Pdf417Request numeric{.compactionMode = kPdf417CompactionNumeric};
  EXPECT_EQ(Data(std::string(44, '7'), numeric).size(), 1u + 15);
  EXPECT_EQ(Data(std::string(45, '7'), numeric).size(), 1u + 16);
  // ISO/IEC 15438's example: "000213298174000" is 902, 1, 624, 434, 632, 282, 200.
  EXPECT_EQ(Data("000213298174000", numeric), (std::vector<std::uint32_t>{902, 1, 624, 434, 632, 282, 200}));

  // Six bytes make five base-900 codewords, most significant first (48-bit division as the check).
  const std::string six("\xFF\xFE\x01\x80\x7F\x00", 6);
  std::uint64_t v = 0;
  for (const char c : six) v = v << 8 | static_cast<std::uint8_t>(c);
  std::vector<std::uint32_t> base900(5);
  for (int i = 4; i >= 0; --i) base900[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(v % 900), v /= 900;
  base900.insert(base900.begin(), 924);
  EXPECT_EQ(Data(six, bytes), base900);
}

TEST(Pdf417Encoder, Matrix) {
  struct Row {
    const char* what;
    std::string input;
    Pdf417Request request;
    bool ok;
    int rows, columns, level;
  };
  // "A" with the length descriptor: n = 2; k = 8 at the recommended level 2. 70 digits: 902 and
  // 15 + 9 codewords, n = 26.
  const Row rows[] = {
      {"both automatic: one column for up to 90 rows", std::string(70, '1'), {}, true, 34, 1, 2},
      {"3 columns: at least 3 rows", "A", {.columns = 3, .level = 0}, true, 3, 3, 0},
      {"rows given, columns follow", std::string(100, 'a'), {.rows = 10}, true, 10, 7, 3},
      {"both given and enough", "A", {.rows = 3, .columns = 4}, true, 3, 4, 2},
      {"both given, too small", std::string(100, 'a'), {.rows = 3, .columns = 2}, false, -1, -1, -1},
      {"rows 300 with columns 3", "A", {.rows = 300, .columns = 3}, false, -1, -1, -1},
      {"rows 2", "A", {.rows = 2}, false, -1, -1, -1},
      {"rows 2 with columns 3", "A", {.rows = 2, .columns = 3}, false, -1, -1, -1},
      {"columns 31", "A", {.columns = 31}, false, -1, -1, -1},
      {"level 9", "A", {.level = 9}, false, -1, -1, -1},
      {"mode 3", "A", {.compactionMode = 3}, false, -1, -1, -1},
  };
  for (const Row& row : rows) {
    Pdf417Encoding e;
    Encode(row.input, row.request, &e);
    EXPECT_EQ(e.ok, row.ok) << row.what;
    if (!row.ok) continue;
    EXPECT_EQ(e.columns, row.columns) << row.what;
    EXPECT_EQ(e.level, row.level) << row.what;
    EXPECT_EQ(e.rows, row.rows) << row.what;
  }
  // The one-column boundary: n + k = 90 takes one column, 91 two.
  for (int extra : {0, 1}) {
    // Four numeric groups of 44 digits: length descriptor, 902 and 60 codewords; then 900 and two
    // letters a codeword, 16 more at level 3.
    std::string input = std::string(176, '9') + std::string(2 * (11 + extra) - 1, 'A');
    Pdf417Encoding e;
    Encode(input, {}, &e);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.dataCount + 16, 90 + extra);
    EXPECT_EQ(e.columns, 1 + extra);
    EXPECT_EQ(e.rows, extra ? 46 : 90);
  }
}

// The walk of typed data is shared with Data Matrix (matrix_typed_data_test); these rows show it
// wired in with the PDF417 excluded characters.
TEST(Pdf417Encoder, Preparation) {
  struct Row {
    const char* data;
    const char* excluded;
    std::string prepared;
  };
  const Row rows[] = {
      {"AB<;note>CD<DC3>", "", "ABCD\x13"},
      {"a-b-c<DC3>\xC3\xA9", "-", "abc\x13\xE9"},
  };
  for (const Row& row : rows) {
    std::vector<std::uint8_t> out(kRawDataPdf417Bytes);
    const std::int32_t n = PreparePdf417Bytes(row.data, row.excluded, out);
    ASSERT_GE(n, 0) << row.data;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n)), row.prepared) << row.data;
    EXPECT_EQ(out[static_cast<std::size_t>(n)], 0) << row.data;
  }
}

TEST(Pdf417Encoder, DisplayForm) {
  char text[kPdf417DataBytes] = "a\tb\vc\r\nd\n\re\rf\xC2\xA0g\xC2\xADh";
  EXPECT_EQ(EncodePdf417Mnemonics(text), MatrixDisplayForm::kRewritten);
  EXPECT_STREQ(text, "a<HT>b<VT>c<CR><LF>d<CR><LF>e<CR><LF>f<NBSP>g<SHY>h");
  char plain[kPdf417DataBytes] = "nothing to do";
  EXPECT_EQ(EncodePdf417Mnemonics(plain), MatrixDisplayForm::kUnchanged);
  // 2,000 line breaks grow to 16,000 bytes: refused whole, the data untouched.
  char full[kPdf417DataBytes] = {};
  std::memset(full, '\r', 2000);
  EXPECT_EQ(EncodePdf417Mnemonics(full), MatrixDisplayForm::kDoesNotFit);
  EXPECT_EQ(std::strlen(full), 2000u);
  // Exactly filling the field with its end zero fits.
  char edge[kPdf417DataBytes] = {};
  std::memset(edge, 'x', 8190);  // 8,190 bytes with one tab grow to 8,193: one too many
  edge[0] = '\t';
  EXPECT_EQ(EncodePdf417Mnemonics(edge), MatrixDisplayForm::kDoesNotFit);
  edge[8189] = '\0';
  EXPECT_EQ(EncodePdf417Mnemonics(edge), MatrixDisplayForm::kRewritten);
  EXPECT_EQ(std::strlen(edge), kPdf417DataBytes - 1);
}

TEST(Pdf417Encoder, RefusesBadInput) {
  // Five punctuation-only characters and one non-text byte: 7 codewords per 6 bytes in automatic
  // compaction, far past 928 for 8,192 bytes; refused, no write past the symbol's largest size.
  std::string sevenPerSix;
  while (sevenPerSix.size() + 6 <= kPdf417InputBytes) sevenPerSix += std::string("!!!!!\x80", 6);
  std::vector<std::uint32_t> cw(kPdf417CodewordEntries, 0xDEAD);
  EXPECT_FALSE(EncodePdf417Codewords(Bytes(sevenPerSix), {}, cw).ok);
  EXPECT_TRUE(std::all_of(cw.begin() + kPdf417MaxCodewords, cw.end(), [](std::uint32_t c) { return c == 0xDEAD; }));
  for (int mode : {0, 1, 2}) EXPECT_FALSE(EncodePdf417Codewords(Bytes(sevenPerSix), {.compactionMode = mode}, cw).ok);

  EXPECT_FALSE(EncodePdf417Codewords(Bytes("ABC\x80"), {.compactionMode = kPdf417CompactionText}, cw).ok);
  EXPECT_FALSE(EncodePdf417Codewords(Bytes("123A5"), {.compactionMode = kPdf417CompactionNumeric}, cw).ok);
  EXPECT_FALSE(EncodePdf417Codewords({}, {}, cw).ok);
  // More than 863 codewords at the recommended level.
  EXPECT_FALSE(EncodePdf417Codewords(Bytes(std::string(1800, 'A')), {}, cw).ok);
  EXPECT_TRUE(EncodePdf417Codewords(Bytes(std::string(1780, 'A')), {.columns = 30, .level = 0}, cw).ok);  // 893 of 900
}

TEST(Pdf417Encoder, BlockAndWorkRecord) {
  pdf417_test::Pdf417WorkRecord record;
  Pdf417Params p{};
  p.compactionMode = kPdf417CompactionAuto;
  p.requestedRows = -1;
  p.requestedColumns = 3;
  p.requestedLevel = -1;
  std::strcpy(p.data, "PDF417 Symbology Standard");
  ASSERT_TRUE(PreparePdf417Data(p.data, p.excludedChars));
  EXPECT_EQ(record.input(), "PDF417 Symbology Standard");
  float ratio = -1;
  ASSERT_TRUE(EncodePdf417(p, &ratio));
  EXPECT_EQ(p.columns, 3);
  EXPECT_EQ(p.level, 2);
  const int total = p.rows * p.columns;
  EXPECT_EQ(record.codewords()[0], static_cast<std::uint32_t>(total - 8));
  EXPECT_GT(ratio, 0.0f);
  EXPECT_LE(ratio, 1.0f);
  // Rows capped at 90 are written back, the encoding refused.
  for (int i = 0; i < 200; ++i) {  // U+0080, one Latin-1 byte each: 901 and 167 codewords
    p.data[2 * i] = '\xC2';        // (171 rows of one column at level 0)
    p.data[2 * i + 1] = '\x80';
  }
  p.data[400] = 0;
  p.requestedColumns = 1;
  p.requestedLevel = 0;
  ASSERT_TRUE(PreparePdf417Data(p.data, nullptr));
  EXPECT_FALSE(EncodePdf417(p, &ratio));
  EXPECT_EQ(p.rows, 90);
  // Data longer than the work buffer is refused by the preparation.
  const std::string tooLong(kPdf417InputBytes + 1, 'x');
  EXPECT_FALSE(PreparePdf417Data(tooLong, ""));
  EXPECT_EQ(gQaviGlobals->rawDataLength_PDF417, 0);
}

TEST(Pdf417Encoder, RowIndicatorsStayInsideTheTablesAndCompactRowsEndInOneBar) {
  Pdf417Params p{};
  std::vector<std::uint32_t> cw(kPdf417CodewordEntries, 0);
  for (const int compact : {0, 1}) {
    p.compact = compact;
    p.rows = 90;
    p.columns = 30;
    p.level = 8;
    std::vector<std::int32_t> elements(static_cast<std::size_t>(Pdf417ElementCount(p)));
    ASSERT_EQ(BuildPdf417Rows(p, cw, elements), static_cast<std::int32_t>(elements.size()));
    const auto rows = pdf417_test::ModuleRows(elements);
    ASSERT_EQ(rows.size(), 90u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 17u * 30 + (compact ? 35 : 69));
    if (compact) {
      EXPECT_EQ(rows[0].substr(rows[0].size() - 2), "01");
    }
    // Outside the matrix's range nothing is built.
    p.rows = 91;
    EXPECT_EQ(BuildPdf417Rows(p, cw, elements), 0);
    p.rows = 2;
    EXPECT_EQ(BuildPdf417Rows(p, cw, elements), 0);
  }
}

TEST(Pdf417Encoder, RandomInputIsRefusedOrEncodedCleanly) {
  std::mt19937 random(417);  // fixed seed: failures replay
  pdf417_test::Pdf417WorkRecord record;
  const std::string alphabet = "AZaz09 <>;!\r\n\t\x80\xC2\xC3\xFF" "<CR><;x><NBSP>";
  for (int i = 0; i < 400; ++i) {
    std::string data;
    const std::size_t n = random() % (i % 10 == 0 ? 8192 : 300);
    for (std::size_t j = 0; j < n; ++j) {
      const std::uint32_t r = random();
      data += r % 3 ? alphabet[r % alphabet.size()] : static_cast<char>(r >> 8);
    }
    Pdf417Params p{};
    p.compactionMode = static_cast<std::int16_t>(static_cast<int>(random() % 5) - 2);
    p.requestedRows = static_cast<std::int16_t>(static_cast<int>(random() % 100) - 5);
    p.requestedColumns = static_cast<std::int16_t>(static_cast<int>(random() % 36) - 3);
    p.requestedLevel = static_cast<std::int16_t>(static_cast<int>(random() % 11) - 1);
    p.compact = static_cast<std::int32_t>(random() % 2);
    PreparePdf417Data(data, "");
    if (!EncodePdf417(p, nullptr)) continue;
    const auto cw = Pdf417WorkCodewords();
    const int total = p.rows * p.columns;
    ASSERT_LE(total, 928);
    const auto s = Syndromes(cw.first(static_cast<std::size_t>(total)), Pdf417EccCount(p.level));
    ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](std::uint32_t x) { return x == 0; })) << i;
    std::vector<std::int32_t> elements(static_cast<std::size_t>(Pdf417ElementCount(p)));
    ASSERT_EQ(BuildPdf417Rows(p, cw, elements), static_cast<std::int32_t>(elements.size())) << i;
  }
}

}  // namespace
