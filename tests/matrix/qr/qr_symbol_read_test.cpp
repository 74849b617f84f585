// QR Code symbols made from typed text through the preparation, the engine and BuildQrGeometry,
// built as art, rendered and read by zxing-cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "tests/matrix/qr_family/qr_stream_reader.h"
#include "tests/matrix/qr_family/qr_symbol_support.h"

namespace {

using qr_symbol_test::QrSymbolTest;
using art_builder_test::Mirror;
using art_builder_test::Rotation;

TEST_F(QrSymbolTest, TypedTextReadsBack) {
  struct Row {
    const char* what;
    std::int16_t mode;  // engine mode
    std::string typed;
    std::string expected;  // UTF-8 as zxing-cpp reports it
  };
  const Row rows[] = {
      {"ASCII", 0, "Hello, World! 0123456789 QAVI", "Hello, World! 0123456789 QAVI"},
      {"UTF-8 Japanese", 0, "日本語のテキスト：バーコード", "日本語のテキスト：バーコード"},
      {"Shift_JIS kanji", 5, "\x8A\xBF\x8E\x9A\x93\xFA\x96\x7B", "漢字日本"},
      {"Shift_JIS mixed", 1, "ABC\x8A\xBF\x8E\x9A" "123", "ABC漢字123"},
      {"mnemonics", 0, "A<TAB>B<CR><LF>C<GS>D<DEL>", "A\tB\r\nC\x1D" "D\x7F"},
      {"digits", 2, "01234567890123456789", "01234567890123456789"},
      {"capitals", 3, "HELLO WORLD $%*+-./:", "HELLO WORLD $%*+-./:"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto p = Block(1, r.mode);
    host::doc::Art* group = Make(*p, r.typed);
    ASSERT_NE(group, nullptr);
    const auto read = Read(group);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].format, "QRCode");
    EXPECT_EQ(read[0].text, r.expected);
    DeleteAll();
  }
}

TEST_F(QrSymbolTest, EveryReadableShapeAndCorrectionReads) {
  for (std::int16_t shape : {0, 1, 2})
    for (double correction : {0.0, 50.0}) {
      SCOPED_TRACE("shape " + std::to_string(shape) + " correction " + std::to_string(correction));
      auto p = Block(2);
      p->moduleShape = shape;
      p->darkModuleCorrection = correction;
      host::doc::Art* group = Make(*p, "https://example.com/qavi?shape=" + std::to_string(shape));
      ASSERT_NE(group, nullptr);
      const auto read = Read(group, 300);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].text, "https://example.com/qavi?shape=" + std::to_string(shape));
      DeleteAll();
    }
}

TEST_F(QrSymbolTest, RotatedAndMirroredSymbolsRead) {
  auto p = Block(1);
  host::doc::Art* rotated = Make(*p, "Rotated by 30 degrees", Rotation(30, {200, 500}));
  ASSERT_NE(rotated, nullptr);
  auto read = Read(rotated, 300);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "Rotated by 30 degrees");
  DeleteAll();

  // zxing-cpp 1.4 here finds no mirrored QR Code: the drawing is mirrored back in the image, so
  // the reading tells that what was drawn is exactly the mirror image of a sound symbol
  auto q = Block(1);
  host::doc::Art* mirrored = Make(*q, "Mirrored left to right", Mirror({300, 600}));
  ASSERT_NE(mirrored, nullptr);
  auto image = testing_support::RenderForReading(doc(), mirrored, 300);
  for (int y = 0; y < image.height; ++y) {
    auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
    std::reverse(row, row + image.width);
  }
  read = testing_support::Decode(image);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "Mirrored left to right");
}

TEST_F(QrSymbolTest, AThreePartSetReadsAsOneSequence) {
  auto p = Block(1, 0, 3);
  const std::string data = "Structured append: one text in three symbols, read back in order.";
  host::doc::Art* group = Make(*p, data);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(globals().dataPartCount, 3);
  const auto read = testing_support::DecodeQrSet(testing_support::RenderForReading(doc(), group, 200));
  ASSERT_EQ(read.size(), 3u);
  std::set<int> indices;
  std::set<std::string> ids;
  std::string joined[3];
  for (const auto& r : read) {
    EXPECT_EQ(r.sequenceSize, 3);
    indices.insert(r.sequenceIndex);
    ids.insert(r.sequenceId);
    if (r.sequenceIndex >= 0 && r.sequenceIndex < 3) joined[r.sequenceIndex] = r.text;
  }
  EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(ids.size(), 1u);
  EXPECT_EQ(joined[0] + joined[1] + joined[2], data);
}

// GS1 data read back with their symbology identifier. A "%" of a value in an alphanumeric segment
// is written "%%": zxing-cpp 1.4 reads the codewords right but cuts the segment's text after it, so
// what the symbol holds is read from zxing-cpp's corrected data codewords (qr_stream_reader.h).
TEST_F(QrSymbolTest, Gs1DataReadWithTheirSymbologyIdentifier) {
  struct Row {
    std::string typed, expected;
    bool percentInAlphanumeric = false;
  };
  const Row rows[] = {
      {"(01)04901234567894(10)ABC(21)XYZ", "0104901234567894" "10ABC\x1D" "21XYZ"},
      // lower case forces bytes: the "%" of the data stays one "%", the separator is GS
      {"(10)ab%c(21)XYZ", "10ab%c\x1D" "21XYZ"},
      // "%" of the data in alphanumeric segments, beside the separator, alone, twice, among digits
      {"(10)A%B(21)XYZ", "10A%B\x1D" "21XYZ", true},
      {"(10)AB%(21)X", "10AB%\x1D" "21X", true},
      {"(10)%(21)X", "10%\x1D" "21X", true},
      {"(10)ABCDEFGHIJ%%KLMNOP(21)X", "10ABCDEFGHIJ%%KLMNOP\x1D" "21X", true},
      {"(10)a%ABCDEFGHIJKLMN(21)X", "10a%ABCDEFGHIJKLMN\x1D" "21X", true},
      {"(10)ABCDEFGHIJKLMN%a(21)X", "10ABCDEFGHIJKLMN%a\x1D" "21X", true},
      {"(10)1234567890%123456(21)X", "101234567890%123456\x1D" "21X", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    auto p = Block(1);
    p->gs1 = 1;
    host::doc::Art* group = Make(*p, r.typed);
    ASSERT_NE(group, nullptr);
    const auto read = Read(group);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].symbologyIdentifier, "]Q3");
    EXPECT_EQ(qr_test::ReadQrCodewords(read[0].codewords, read[0].ecLevel), r.expected);
    if (!r.percentInAlphanumeric) {
      EXPECT_EQ(read[0].text, r.expected);
    }
    DeleteAll();
  }
}

}  // namespace
