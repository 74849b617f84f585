// The test-side codeword reader checked against an independent encoder: zint's data and pad
// codewords (its debug print, the only place zint shows them) read back to the data zint was given.
// zint chooses its own schemes (a shortest-path choice), so these streams exercise every scheme of
// the reader apart from our encoder. GS1 rows also hold our preparation to zint's separators.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zint.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/matrix/datamatrix/datamatrix_test_support.h"

namespace {

// Parses the numbers after "label (n): " in zint's debug print.
std::vector<std::uint32_t> DmZintNumbers(const std::string& print, const std::string& label) {
  std::vector<std::uint32_t> out;
  const std::size_t at = print.find("\n" + label + " (");
  if (at == std::string::npos) return out;
  std::istringstream line(print.substr(print.find(':', at) + 1, print.find('\n', at + 1) - print.find(':', at) - 1));
  for (std::uint32_t v; line >> v;) out.push_back(v);
  return out;
}

// zint's data codewords and pads for the data (GS1 element strings in square brackets when gs1).
std::optional<std::vector<std::uint32_t>> DmZintCodewords(const std::string& data, bool gs1) {
  std::fflush(stdout);
  std::FILE* capture = std::tmpfile();
  if (!capture) return std::nullopt;
  const int saved = dup(1);
  dup2(fileno(capture), 1);
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_DATAMATRIX;
  symbol->input_mode = gs1 ? GS1_MODE : DATA_MODE;
  symbol->debug = ZINT_DEBUG_PRINT;
  const int result =
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  ZBarcode_Delete(symbol);
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::string print = "\n";
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) print.push_back(static_cast<char>(c));
  std::fclose(capture);
  if (result >= ZINT_ERROR) return std::nullopt;
  std::vector<std::uint32_t> codewords = DmZintNumbers(print, "Data");
  const std::vector<std::uint32_t> pads = DmZintNumbers(print, "Pads");
  codewords.insert(codewords.end(), pads.begin(), pads.end());
  return codewords;
}

std::string DmBinary(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(128 + (i * 53) % 128));
  return s;
}

TEST(DataMatrixCodewordReader, ReadsZintStreams) {
  const std::string rows[] = {
      "AIMAIMAIM",  // zint 2.11: EDIFACT, ending in ASCII within two codewords (no unlatch)
      "123456",     // digit pairs, exactly full
      "A",          // pads
      "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",    // C40
      "the quick brown fox jumps over the lazy dog",    // Text
      "ABC*DEF>GHI\rJKL*MNO>PQR\r123*456>",             // X12
      "!\"#$%&'()*+,-./:;<=>?@[\\]^ !\"#$%&'()*+,-./",  // EDIFACT
      DmBinary(40),                                     // Base 256, one-codeword length
      DmBinary(300),                                    // Base 256, two-codeword length
      "Gr\xF6\xDF"
      "e caf\xE9 \x01\x02\x1D ABCDEFGHIJKLMNOP abcdefghijklmnop 0123456789 \xFF\xFE",
  };
  for (const std::string& data : rows) {
    SCOPED_TRACE(data.substr(0, 20));
    const auto codewords = DmZintCodewords(data, false);
    ASSERT_TRUE(codewords.has_value());
    const dm_reader::Reading r = dm_reader::ReadDataCodewords(*codewords);
    ASSERT_TRUE(r.ok) << r.error << "\ncodewords: " << dm_test::Show(*codewords);
    EXPECT_FALSE(r.gs1);
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), data) << dm_test::Show(*codewords);
  }
}

// zint's GS1 streams read as the bytes our preparation makes of the same element strings.
TEST(DataMatrixCodewordReader, ReadsZintGs1AsOurPreparation) {
  const std::string rows[] = {
      "(01)04901234567894(21)50714714(91)076298",
      "(01)04901234567894(10)ABC(21)12",
      "(00)049012345678901230(10)abc*def(91)XYZ",
  };
  for (const std::string& typed : rows) {
    SCOPED_TRACE(typed);
    std::string bracketed = typed;
    for (char& c : bracketed) c = c == '(' ? '[' : c == ')' ? ']' : c;
    const auto codewords = DmZintCodewords(bracketed, true);
    ASSERT_TRUE(codewords.has_value());
    const dm_reader::Reading r = dm_reader::ReadDataCodewords(*codewords);
    ASSERT_TRUE(r.ok) << r.error << "\ncodewords: " << dm_test::Show(*codewords);
    EXPECT_TRUE(r.gs1);
    auto p = dm_test::NewParams(typed, true);
    dm_test::Buffers b;
    ASSERT_TRUE(dm_test::Prepare(*p, b));
    EXPECT_EQ(r.bytes, dm_test::ExpectedReading(b.Prepared(), true)) << dm_test::Show(*codewords);
  }
}

}  // namespace
