// PDF417 symbols built through BuildPdf417Art into a stand-in document, rendered and read by
// zxing-cpp (bytes, "]L2" and the level), normal and compact, for every compaction and level with
// quiet zones, module heights and corrections varied; and the geometry's own rules: the quiet-zone
// rectangle, bar strokes, widths, the text and its placement, the create step.
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/fonts.h"
#include "symbologies/matrix/pdf417/pdf417_art.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"
#include "tests/support/render_decode.h"

namespace {

Pdf417Params Pdf417(std::string_view data) {
  Pdf417Params p{};
  p.requestedRows = -1;
  p.requestedColumns = 3;
  p.requestedLevel = -1;
  p.rows = p.columns = p.level = -1;
  p.compactionMode = kPdf417CompactionAuto;
  std::memcpy(p.data, data.data(), std::min(data.size(), kPdf417DataBytes - 1));
  p.textShown = 1;
  p.moduleWidth = 1;
  p.moduleHeight = -1;
  p.horizontalQuietZone = 2;
  p.verticalQuietZone = 2;
  p.textPlacement = 4;
  p.horizontalScale = 100;
  ResolveTextFont(p.textStyle, 1.75);
  return p;
}

struct Read {
  std::string bytes;
  std::string identifier;
  std::string level;
  bool found = false;
};

class Pdf417ArtTest : public art_builder_test::ArtBuilderTest {
 protected:
  Read ReadSymbol(double moduleWidth) {
    const double dpi = 72 * 4 / moduleWidth;  // four pixels a module
    const auto image = testing_support::RenderForReading(doc(), NewGroup(), dpi, 12);
    ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setMaxNumberOfSymbols(1);
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    Read out;
    for (auto& found : ZXing::ReadBarcodes(view, hints))
      if (found.isValid()) {
        out.found = true;
        out.bytes.assign(found.bytes().begin(), found.bytes().end());
        out.identifier = found.symbologyIdentifier();
        out.level = found.ecLevel();
      }
    return out;
  }

  // Prepares, encodes and builds p at a fixed placement; false when refused.
  bool Make(Pdf417Params& p) {
    DeleteAll();
    globals().replacedGroup = nullptr;
    if (!PreparePdf417Data(p.data, p.excludedChars) || !EncodePdf417(p)) return false;
    return BuildPdf417Art(p, AIRealMatrix{1, 0, 0, 1, 40, 800}, 0) == kNoErr;
  }
};

TEST_F(Pdf417ArtTest, ReaderReadsEveryCompactionAndLevel) {
  pdf417_test::Pdf417WorkRecord record(&globals());
  struct Row {
    std::string data;
    std::string bytes;  // what the symbol holds
    int mode;
  };
  // Bytes 1-255 as typed: Latin-1 as its UTF-8 pairs, which the preparation folds back.
  std::string binary, typed;
  for (int i = 0; i < 40; ++i) {
    const int b = (i * 73 + 5) % 256 == 0 ? 1 : (i * 73 + 5) % 256;
    binary += static_cast<char>(b);
    if (b < 0x80) typed += static_cast<char>(b);
    else typed += {static_cast<char>(0xC0 | b >> 6), static_cast<char>(0x80 | (b & 0x3F))};
  }
  const Row corpus[] = {
      {"PDF417 Symbology Standard", "PDF417 Symbology Standard", kPdf417CompactionAuto},
      {"abcDef gh, 12:34 #9 x!?{}'~ Ab", "abcDef gh, 12:34 #9 x!?{}'~ Ab", kPdf417CompactionAuto},
      {"abcdef\xC2\x80ghijk<DC3>and more", "abcdef\x80ghijk\x13" "and more", kPdf417CompactionAuto},
      {"Order 4901234567894123 shipped<CR><LF>", "Order 4901234567894123 shipped\r\n", kPdf417CompactionAuto},
      {"caf\xC3\xA9 cr\xC3\xA8me \xC2\xB0<;comment>C", "caf\xE9 cr\xE8me \xB0" "C", kPdf417CompactionAuto},
      {typed, binary, kPdf417CompactionAuto},
      {"TEXT MODE only; with, punctuation!", "TEXT MODE only; with, punctuation!", kPdf417CompactionText},
      {"abcdefghijkl", "abcdefghijkl", kPdf417CompactionByte},
      {"abcdefghijklm", "abcdefghijklm", kPdf417CompactionByte},
      {"1234567890123456789012345678901234567890123456", "1234567890123456789012345678901234567890123456",
       kPdf417CompactionNumeric},
  };
  int index = 0;
  for (const Row& row : corpus)
    for (int level = 0; level <= 8; ++level) {
      const bool compact = (index++ % 3) == 1;
      Pdf417Params p = Pdf417(row.data);
      p.compactionMode = static_cast<std::int16_t>(row.mode);
      p.requestedLevel = static_cast<std::int16_t>(level);
      p.requestedColumns = static_cast<std::int16_t>(compact ? 1 + level : level >= 7 ? 12 + level : 2 + (level * 3) % 8);
      p.compact = compact;
      p.horizontalQuietZone = static_cast<std::int16_t>(2 + level % 3);
      p.verticalQuietZone = static_cast<std::int16_t>(2 + level % 2);
      p.moduleHeight = level % 2 ? 4.0 : -1.0;
      p.darkModuleCorrection = level % 3 == 2 ? -40 : level % 3 == 1 ? 30 : 0;
      SCOPED_TRACE(testing::Message() << row.data.substr(0, 16) << " level " << level << (compact ? " compact" : ""));
      ASSERT_TRUE(Make(p));
      EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kPdf417));
      const Read read = ReadSymbol(p.moduleWidth);
      ASSERT_TRUE(read.found);
      EXPECT_EQ(read.bytes, row.bytes);
      EXPECT_EQ(read.identifier, "]L2");
      EXPECT_EQ(read.level, std::to_string(level));
    }
}

TEST_F(Pdf417ArtTest, CompactSymbolsReadAtOneToTenColumns) {
  pdf417_test::Pdf417WorkRecord record(&globals());
  for (int columns = 1; columns <= 10; ++columns) {
    Pdf417Params p = Pdf417("Compact PDF417 at several widths 0123456789");
    p.compact = 1;
    p.requestedColumns = static_cast<std::int16_t>(columns);
    SCOPED_TRACE(columns);
    ASSERT_TRUE(Make(p));
    const Read read = ReadSymbol(1);
    EXPECT_EQ(read.bytes, "Compact PDF417 at several widths 0123456789");
  }
}

// Builds the geometry of p into a drawing without the art builder.
struct Geometry {
  BarcodeDrawing d;
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
};
void BuildGeometry(Pdf417Params& p, Geometry& g, const SymbolGeometryContext& ctx = {}) {
  ASSERT_TRUE(PreparePdf417Data(p.data, p.excludedChars));
  ASSERT_TRUE(EncodePdf417(p));
  g.d.pathCount = Pdf417PathRoom(p);
  ASSERT_EQ(g.d.AllocPaths(), kNoErr);
  g.d.textCount = 1;
  ASSERT_EQ(g.d.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  ASSERT_EQ(BuildPdf417Geometry(p, g.d, ctx, g.placement), kNoErr);
}

TEST_F(Pdf417ArtTest, GeometryWidthsStrokesAndText) {
  pdf417_test::Pdf417WorkRecord record(&globals());
  for (const int compact : {0, 1}) {
    Pdf417Params p = Pdf417("Ab<;gone>c<DC3><NBSP>");
    p.compact = compact;
    p.moduleWidth = 0.5;
    p.horizontalQuietZone = 3;
    p.verticalQuietZone = 1;
    p.darkModuleCorrection = -200;  // -0.567 pt: more than a one-module bar of 0.5 pt
    Geometry g;
    BuildGeometry(p, g);
    const double x = p.moduleWidth;
    const double width = (17 * p.columns + (compact ? 35 : 69)) * x + 2 * 3 * x;
    const double height = p.rows * 3 * x + 2 * 1 * x;
    const BarPath& zone = g.d.paths[0];
    EXPECT_EQ(zone.pointCount, 4);
    EXPECT_EQ(zone.closed, 1);
    EXPECT_EQ(zone.groupLevel, 1);
    EXPECT_DOUBLE_EQ(zone.points[2].h, width);
    EXPECT_DOUBLE_EQ(zone.points[2].v, -height);
    EXPECT_EQ(g.d.lastStyledPath, 1);
    int zeroStrokes = 0;
    double right = 0;
    for (std::int32_t i = 1; i < g.d.pathCount; ++i) {
      const BarPath& b = g.d.paths[i];
      ASSERT_EQ(b.pointCount, 2);
      EXPECT_GE(b.lineWidth, 0);
      if (b.lineWidth == 0) ++zeroStrokes;
      const double module = std::round((b.lineWidth + 0.567) / x);  // the bar's width in modules
      right = std::max(right, b.points[0].h + module * x / 2);
    }
    EXPECT_GT(zeroStrokes, 0);
    // The last bar ends at the quiet zone: a one-module bar for compact rows, the stop pattern's last.
    EXPECT_NEAR(right, width - 3 * x, 1e-9);
    // The text: comment gone, mnemonics as bytes, NBSP as UTF-8; the long display text marker.
    EXPECT_STREQ(p.readableText, "Abc\x13\xC2\xA0");
    EXPECT_STREQ(globals().longOCRText, "Abc\x13\xC2\xA0");
    EXPECT_EQ(g.d.textCount, 1);
    EXPECT_EQ(g.d.textInfo[0].text[0], 0xFF);
    EXPECT_EQ(g.d.textInfo[0].text[1], 0xFF);
    EXPECT_DOUBLE_EQ(g.d.textInfo[0].x, width / 2);
    EXPECT_DOUBLE_EQ(g.d.textInfo[0].y, -(height + p.textStyle.fontSize));
    EXPECT_EQ(g.d.textInfo[0].justification, kJustifyCentre);
  }
}

TEST_F(Pdf417ArtTest, TextPlacementsAndAnchor) {
  pdf417_test::Pdf417WorkRecord record(&globals());
  double a = 0;
  double dsc = 0;
  {
    const Pdf417Params probe = Pdf417("x");
    GetTextVerticalMetrics(probe.textStyle, &a, &dsc);
  }
  for (int code = 0; code < 12; ++code) {
    Pdf417Params p = Pdf417("PLACE");
    p.textPlacement = static_cast<std::int16_t>(code);
    p.textOffsetX = 1.5;
    p.textOffsetY = -2;
    Geometry g;
    BuildGeometry(p, g);
    const double w = g.d.paths[0].points[1].h;
    const double h = -g.d.paths[0].points[2].v;
    const double qh = 2, qv = 2, s = p.textStyle.fontSize;
    const double xs[12] = {qh, w / 2, w - qh, qh, w / 2, w - qh, 0, 0, 0, w, w, w};
    const double ys[12] = {dsc, dsc, dsc, -(h + s), -(h + s), -(h + s), -(qv + a), -h / 2 - ((a + dsc) / 2 - dsc),
                           -(h - qv - dsc), -(qv + a), -h / 2 - ((a + dsc) / 2 - dsc), -(h - qv - dsc)};
    const std::int16_t just[12] = {0, 2, 1, 0, 2, 1, 1, 1, 1, 0, 0, 0};
    EXPECT_NEAR(g.d.textInfo[0].x, xs[code] + 1.5, 1e-9) << code;
    EXPECT_NEAR(g.d.textInfo[0].y, ys[code] - 2, 1e-9) << code;
    EXPECT_EQ(g.d.textInfo[0].justification, just[code]) << code;
  }
  // Anchor 4 (centre) on a new symbol: the drawing is centred on the origin, the placement moves by
  // the centre, so the top-left corner lands where it would without an anchor.
  Pdf417Params p = Pdf417("ANCHOR");
  Geometry g;
  g.placement = {1, 0, 0, 1, 100, 200};
  SymbolGeometryContext centre;
  centre.originAnchor = 4;
  BuildGeometry(p, g, centre);
  EXPECT_NEAR(g.d.paths[0].points[0].h, 100, 1e-9);
  EXPECT_NEAR(g.d.paths[0].points[0].v, 200, 1e-9);
  const double w = (17 * p.columns + 69) + 4.0;
  EXPECT_NEAR(g.placement.tx, 100 + w / 2, 1e-9);
}

TEST_F(Pdf417ArtTest, CreateStep) {
  pdf417_test::Pdf417WorkRecord record(&globals());
  Pdf417Params p = Pdf417("CREATE STEP");
  globals().encodedData[0] = 0;  // marked invalid: nothing is done
  EXPECT_EQ(GeneratePdf417(p, nullptr), kNoErr);
  EXPECT_EQ(NewGroup(), nullptr);
  globals().encodedData[0] = 1;
  ASSERT_EQ(GeneratePdf417(p, nullptr), kNoErr);
  EXPECT_EQ(globals().encodedData[0], 1);
  EXPECT_EQ(globals().encodedData[1], '?');
  EXPECT_EQ(ReadSymbol(1).bytes, "CREATE STEP");
  Pdf417Params bad = Pdf417("123A");
  bad.compactionMode = kPdf417CompactionNumeric;
  EXPECT_EQ(GeneratePdf417(bad, nullptr), -1);
  EXPECT_EQ(globals().encodedData[0], 0);
}

// Rows and columns both automatic near the largest symbol: the fewest columns within 90 rows can
// pass 928 codewords by part of a row (11 columns x 85 rows for 925), where a smaller matrix of at
// most 928 holds the data. Such data used to be refused: 861-863 codewords at the recommended level
// (5, 64 error-correction codewords) and the four lengths per fixed level that need 925-928.
// Each symbol is read by zxing-cpp and its rows equal zint's at the same matrix.
TEST_F(Pdf417ArtTest, BothAutomaticNearTheLargestSymbol) {
  pdf417_test::Pdf417WorkRecord record(&globals());
  struct Row {
    int dataCount;  // codewords with the length descriptor
    int level;      // -1 recommended
  };
  std::vector<Row> rows = {{861, -1}, {862, -1}, {863, -1}};
  for (int level = 0; level <= 8; ++level)
    for (int need = 925; need <= 928; ++need) rows.push_back({need - Pdf417EccCount(level), level});
  const std::string alphabet = "PDF AUTOMATIC MATRIX ";  // text compaction, two letters a codeword
  for (const Row& row : rows) {
    std::string data;
    for (int i = 0; i < 2 * (row.dataCount - 1); ++i) data += alphabet[static_cast<std::size_t>(i) % alphabet.size()];
    Pdf417Params p = Pdf417(data);
    p.textShown = 0;
    p.requestedColumns = -1;
    p.requestedRows = -1;
    p.requestedLevel = static_cast<std::int16_t>(row.level);
    SCOPED_TRACE(testing::Message() << row.dataCount << " codewords, level " << row.level);
    ASSERT_TRUE(Make(p));
    EXPECT_LE(p.rows * p.columns, 928);
    EXPECT_GE(p.rows * p.columns, row.dataCount + Pdf417EccCount(p.level));
    const Read read = ReadSymbol(p.moduleWidth);
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.bytes, data);
    EXPECT_EQ(read.level, std::to_string(row.level < 0 ? 5 : row.level));

    std::vector<std::int32_t> elements(static_cast<std::size_t>(Pdf417ElementCount(p)));
    ASSERT_GT(BuildPdf417Rows(p, record.codewords(), elements), 0);
    std::string error;
    const auto zint = pdf417_test::ZintPdf417Rows(data, false, p.level, p.columns, p.rows, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(pdf417_test::ModuleRows(elements), zint);
  }
}

}  // namespace
