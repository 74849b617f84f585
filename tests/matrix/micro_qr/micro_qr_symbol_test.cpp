// Micro QR symbols through the version choice, BuildMicroQrGeometry and the art builder into a
// stand-in document, rendered and read by zxing-cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/matrix/micro_qr/micro_qr_symbol_support.h"

namespace {

using art_builder_test::Mirror;
using art_builder_test::Rotation;
using micro_qr_symbol_test::MicroQrSymbolTest;

std::vector<testing_support::Decoded> ReadMicroQr(const host::doc::Document& doc, const host::doc::Art* group,
                                                  bool unmirror = false) {
  auto image = testing_support::RenderForReading(doc, group, 300);
  if (unmirror)
    for (int y = 0; y < image.height; ++y) {
      auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
      std::reverse(row, row + image.width);
    }
  return testing_support::Decode(image);
}

TEST_F(MicroQrSymbolTest, EveryVersionAndLevelReadsInTheReadableShapes) {
  struct Row {
    int version;
    std::string data;
  };
  const Row rows[] = {{1, "12345"}, {2, "AB12"}, {3, "Micro"}, {4, "Micro 4"}};
  for (const Row& r : rows) {
    const int levels = r.version == 1 ? 1 : r.version < 4 ? 2 : 3;
    for (std::int16_t level = 0; level < levels; ++level)
      for (std::int16_t shape : {0, 1, 2}) {
        SCOPED_TRACE("M" + std::to_string(r.version) + " level " + std::to_string(level) + " shape " +
                     std::to_string(shape));
        auto p = Block(r.data, level, 0, static_cast<std::int16_t>(r.version - 1));
        p->moduleShape = shape;
        host::doc::Art* group = Make(*p);
        ASSERT_NE(group, nullptr);
        const auto read = ReadMicroQr(doc(), group);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].format, "MicroQRCode");
        EXPECT_EQ(read[0].text, r.data);
        DeleteAll();
      }
  }
}

TEST_F(MicroQrSymbolTest, RotatedAndMirroredSymbolsRead) {
  const std::string data[] = {"90210", "M2Q", "turned", "ROTATED 30"};
  for (int version = 1; version <= kMicroQrMaxVersion; ++version) {
    SCOPED_TRACE("M" + std::to_string(version));
    const std::string& text = data[version - 1];
    auto p = Block(text, 0, 0, static_cast<std::int16_t>(version - 1));
    host::doc::Art* rotated = Make(*p, Rotation(30, {200, 500}));
    ASSERT_NE(rotated, nullptr);
    auto read = ReadMicroQr(doc(), rotated);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, text);
    DeleteAll();

    // zxing-cpp 1.4 reads no mirrored Micro QR: the image is mirrored back, so the reading tells
    // that what was drawn is exactly the mirror image of a sound symbol
    auto q = Block(text, 0, 0, static_cast<std::int16_t>(version - 1));
    host::doc::Art* mirrored = Make(*q, Mirror({300, 600}));
    ASSERT_NE(mirrored, nullptr);
    read = ReadMicroQr(doc(), mirrored, true);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, text);
    DeleteAll();
  }
}

// Dots for every module: zxing-cpp 1.4 cannot be trusted with such images, so the geometry is judged.
TEST_F(MicroQrSymbolTest, AllDotsDrawsOneDotPerDarkModule) {
  auto p = Block("1234567", 1);
  p->moduleShape = 3;
  p->textShown = 0;
  BarcodeDrawing d;
  ASSERT_EQ(Draw(*p, d, {1, 0, 0, 1, 0, 0}), kNoErr);
  ASSERT_EQ(p->version, 2);
  std::vector<std::uint8_t> codewords;
  ASSERT_EQ(EncodeMicroQrData(2, 1, EncodingMode::kAuto, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("1234567"), 7), codewords), kNoErr);
  ModuleMatrix m;
  ASSERT_EQ(BuildMicroQrMatrix(2, 1, codewords, -2, m), kNoErr);
  const long dark = std::count_if(m.values.begin(), m.values.end(), [](std::uint8_t v) { return v & kModuleDark; });
  ASSERT_EQ(d.pathCount, 1 + dark);
  const double M = MmToPoints(1.0);
  for (std::int32_t i = 1; i < d.pathCount; ++i) {
    const BarPath& path = d.paths[i];
    ASSERT_EQ(path.pointCount, 2);
    EXPECT_EQ(path.points[0].h, path.points[1].h);
    EXPECT_EQ(path.points[0].v, path.points[1].v);
    EXPECT_EQ(path.lineCap, 1);
    EXPECT_DOUBLE_EQ(path.lineWidth, M);
  }
}

TEST_F(MicroQrSymbolTest, LevelQIsMadeOnM4OrAtM) {
  // automatic: Q exists on M4 only, so three digits take M4 at Q
  auto p = Block("123", 2);
  host::doc::Art* group = Make(*p);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(p->version, 4);
  EXPECT_EQ(p->level, 2);
  auto read = ReadMicroQr(doc(), group);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "123");
  DeleteAll();

  // a fixed M2 at Q is drawn at M and says so in its format information, and M is written back
  for (std::int16_t requested : {1, 2}) {
    auto q = Block("A1", 2, 0, requested);
    group = Make(*q);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(q->version, requested + 1);
    EXPECT_EQ(q->level, 1);
    read = ReadMicroQr(doc(), group);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, "A1");
    EXPECT_EQ(read[0].symbologyIdentifier.substr(0, 2), "]Q");
    DeleteAll();
  }
}

TEST_F(MicroQrSymbolTest, AFailedDataBlockDrawsNothing) {
  app().faults.Fail("block:QRDataInfo", kOutOfMemoryErr);
  auto p = Block("12345");
  std::int32_t capacity = -7, length = -7;
  EXPECT_EQ(ChooseMicroQrVersion(*p, &capacity, &length), kOutOfMemoryErr);
  EXPECT_EQ(p->version, -1);
  EXPECT_EQ(globals().dataPartCount, 0);
  BarcodeDrawing d;
  d.pathCount = MicroQrDrawingPathRoom(4);
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  d.pathCount = 0;
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  EXPECT_EQ(BuildMicroQrGeometry(*p, d, placement, {}, {}), kNoErr);
  EXPECT_EQ(d.pathCount, 0);
}

// A symbol re-made with data its data block still holds keeps that block and asks the host for no
// memory (so a failing host changes nothing); longer data gets a block of its size; each time part
// 0 holds exactly the new data.
TEST_F(MicroQrSymbolTest, ARemadeSymbolKeepsItsDataBlockWhileTheDataFits) {
  const auto liveDataBlocks = [&] {
    int n = 0;
    for (const auto& b : app().blocks.LiveBlocks()) n += b.name == "QRDataInfo";
    return n;
  };
  const auto part = [] {
    const auto bytes = QrDataPartBytes(0);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  auto p = Block("1234567890");
  ASSERT_EQ(ChooseMicroQrVersion(*p, nullptr, nullptr), 1);
  const void* first = globals().dataParts[0].block;
  app().faults.Fail("block:QRDataInfo", kOutOfMemoryErr);
  for (const char* shorter : {"12345", "987"}) {
    SCOPED_TRACE(shorter);
    auto q = Block(shorter);
    EXPECT_EQ(ChooseMicroQrVersion(*q, nullptr, nullptr), 1);
    EXPECT_EQ(globals().dataParts[0].block, first);
    EXPECT_EQ(globals().dataPartCount, 1);
    EXPECT_EQ(part(), shorter);
    EXPECT_EQ(liveDataBlocks(), 1);
  }
  // longer than the block holds: a new block, which the failing host refuses, leaving no part
  auto longer = Block("12345678901234567890");
  EXPECT_EQ(ChooseMicroQrVersion(*longer, nullptr, nullptr), kOutOfMemoryErr);
  EXPECT_EQ(globals().dataPartCount, 0);
  EXPECT_EQ(liveDataBlocks(), 0);
  app().faults.Clear();
  ASSERT_EQ(ChooseMicroQrVersion(*longer, nullptr, nullptr), 1);
  EXPECT_EQ(part(), "12345678901234567890");
  EXPECT_EQ(liveDataBlocks(), 1);
}

TEST_F(MicroQrSymbolTest, TheTextIsThePreparedData) {
  auto p = Block("AB<TAB>12");
  p->textShown = 1;
  BarcodeDrawing d;
  ASSERT_EQ(Draw(*p, d), kNoErr);
  EXPECT_EQ(d.textCount, 1);
  EXPECT_STREQ(globals().longOCRText, "AB\t12");
  EXPECT_EQ(d.textInfo[0].text[0], 0xFF);
}

TEST_F(MicroQrSymbolTest, ShiftJisKanjiReadsAndShowsAsUtf8) {
  auto p = Block("\x8A\xBF\x8E\x9A", 0, 1);  // 漢字 in Shift_JIS, automatic with kanji
  p->textShown = 1;
  host::doc::Art* group = Make(*p);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(p->version, 3);  // kanji mode begins at M3
  EXPECT_STREQ(globals().longOCRText, "漢字");
  const auto read = ReadMicroQr(doc(), group);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "漢字");
}

}  // namespace
