// Data Matrix symbols built into a stand-in document, rendered and read by zxing-cpp and libdmtx
// (whose codewords must equal the encoder's): the standard's example, every attribute row, the
// encoder's corpus in every scheme and module shape, upright, rotated and mirrored, GS1 with "]d2";
// the drawing's geometry; and the framework's create, read-back and regeneration of type 26.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "barcode/generate.h"
#include "barcode/geometry_context.h"
#include "platform/suites/art.h"
#include "plugin/suites.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_art.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/matrix/datamatrix/datamatrix_codeword_reader.h"
#include "tests/matrix/datamatrix/datamatrix_corpus.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/matrix/datamatrix/datamatrix_test_support.h"
#include "tests/support/render_decode.h"

namespace {

using art_builder_test::Mirror;
using art_builder_test::Rotation;
using art_builder_test::Then;
using dm_symbol_test::DmRead;
using dm_symbol_test::DrawableParams;

class DataMatrixArtTest : public art_builder_test::ArtBuilderTest {
 protected:
  void SetUp() override {
    ArtBuilderTest::SetUp();
    record_ = std::make_unique<dm_symbol_test::DmWorkRecord>(&globals());
  }
  void TearDown() override {
    record_.reset();
    ArtBuilderTest::TearDown();
  }

  // Prepares, encodes and builds p at the placement; false when the data are refused.
  bool Make(DataMatrixParams& p, const AIRealMatrix& placement = {1, 0, 0, 1, 60, 780}) {
    DeleteAll();
    globals().replacedGroup = nullptr;
    DataMatrixWork& work = ModuleDataMatrixWork();
    char delimiter = 0;
    if (!PrepareDataMatrixData(p.gs1Mode != 0, p.data, p.excludedText(), work, delimiter)) return false;
    p.aiDelimiter = static_cast<unsigned char>(delimiter);
    if (!EncodeDataMatrix(p, work, nullptr)) return false;
    prepared_.assign(work.input.begin(), work.input.begin() + work.inputLength);
    return BuildDataMatrixArt(p, placement, 0) == kNoErr;
  }
  host::render::GrayImage Image(double moduleSize) {
    return testing_support::RenderForReading(doc(), NewGroup(), 72 * 4 / moduleSize, 12);
  }
  // The symbol's codewords as the encoder left them: data, pads and error correction.
  std::vector<std::uint8_t> SymbolCodewords(const DataMatrixParams& p) {
    const auto& a = DataMatrixSymbolAttributes[static_cast<std::size_t>(p.chosenSizeIndex)];
    const DataMatrixWork& work = ModuleDataMatrixWork();
    return {work.codewords.begin(), work.codewords.begin() + a[kDmDataCodewords] + a[kDmErrorCodewords]};
  }

  std::unique_ptr<dm_symbol_test::DmWorkRecord> record_;
  std::vector<std::uint8_t> prepared_;
};

std::string DmBytes(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }

TEST_F(DataMatrixArtTest, StandardsExampleReadByLibdmtx) {
  auto p = DrawableParams("123456");
  p->squareSizeIndex = 0;
  ASSERT_TRUE(Make(*p));
  EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kDataMatrix));
  const DmRead read = dm_symbol_test::ReadWithDmtx(Image(1));
  ASSERT_TRUE(read.found);
  EXPECT_EQ(read.bytes, "123456");
  EXPECT_EQ(read.code, (std::vector<std::uint8_t>{142, 164, 186, 114, 25, 5, 88, 102}));
}

TEST_F(DataMatrixArtTest, EveryRowDecodes) {
  for (int row = 0; row < 30; ++row) {
    const std::int32_t capacity = DataMatrixCapacity(row);
    std::string digits;
    for (std::int32_t i = 0; i < std::max(1, capacity * 2 / 3) * 2; ++i) digits.push_back(static_cast<char>('0' + (i * 3 + row) % 10));
    auto p = DrawableParams(digits);
    p->symbolShape = row >= 24 ? 1 : 0;
    (row >= 24 ? p->rectSizeIndex : p->squareSizeIndex) = static_cast<std::int16_t>(row >= 24 ? row - 24 : row);
    SCOPED_TRACE(::testing::Message() << "row " << row);
    ASSERT_TRUE(Make(*p));
    ASSERT_EQ(p->chosenSizeIndex, row);
    const DmRead read = dm_symbol_test::ReadWithZxing(Image(1));
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.bytes, digits);
  }
}

TEST_F(DataMatrixArtTest, CorpusReadsInEverySchemeShapeAndPosition) {
  using S = DataMatrixScheme;
  const S schemes[] = {S::kAuto, S::kAscii, S::kC40, S::kText, S::kX12, S::kEdifact, S::kBase256};
  int index = 0;
  for (const dm_corpus::DmSample& sample : dm_corpus::kDmCorpus)
    for (S scheme : schemes) {
      auto p = DrawableParams(sample.data, sample.gs1);
      p->encodation = static_cast<std::int16_t>(scheme);
      const int shape = index % 3;                  // square, line, dots on data
      const bool grown = (index / 3) % 2 == 1;      // correction 0 or +50
      const int position = (index / 6 + index) % 3;  // upright, rotated 30 degrees, mirrored
      p->moduleShape = static_cast<std::int16_t>(shape);
      p->darkModuleCorrection = grown ? 50 : 0;
      p->moduleSize = 1.5;
      const AIRealMatrix placement = position == 0   ? AIRealMatrix{1, 0, 0, 1, 60, 780}
                                     : position == 1 ? Rotation(30, {200, 500})
                                                     : Then(Mirror(), {1, 0, 0, 1, 400, 780});
      SCOPED_TRACE(::testing::Message() << sample.name << " scheme " << static_cast<int>(scheme) << " shape " << shape
                                        << (grown ? " +50" : "") << " position " << position);
      if (!Make(*p, placement)) continue;  // a fixed scheme that cannot take the data
      ++index;
      const std::string expected = DmBytes(dm_test::ExpectedReading(prepared_, sample.gs1 != 0));
      const auto image = Image(p->moduleSize);
      const DmRead zx = dm_symbol_test::ReadWithZxing(image);
      ASSERT_TRUE(zx.found);
      EXPECT_EQ(zx.bytes, expected);
      EXPECT_EQ(zx.identifier, sample.gs1 ? "]d2" : "]d1");
      const DmRead dm = dm_symbol_test::ReadWithDmtx(image, position == 2);
      ASSERT_TRUE(dm.found);
      EXPECT_EQ(dm.code, SymbolCodewords(*p));
      // libdmtx 0.7.7 turns C40, Text, X12 and EDIFACT segments into other text at some end rules
      // that zxing-cpp and the test-side reader follow; there its codewords are the judge. It reads
      // the leading FNC1 of GS1 data as GS too.
      if (scheme == S::kAuto || scheme == S::kAscii || scheme == S::kBase256) {
        EXPECT_EQ(dm.bytes, (sample.gs1 ? "\x1D" : "") + expected);
      }
    }
  EXPECT_GT(index, 100);
}

// A C40, Text or X12 segment that would hold nothing takes its latch back: a latch followed at once
// by the unlatch 254 ("Q!2Vc" in X12 was 238 254 82 34 238 254 ...; "D" in C40 230 254 69) reads in
// libdmtx 0.7.7 as other data ("[NL1JH2Vc", "N8"). Both readers give back the typed data, square and
// rectangle.
TEST_F(DataMatrixArtTest, FixedSchemesReadByBothReadersWhereASegmentWouldHoldNothing) {
  using S = DataMatrixScheme;
  struct Row {
    const char* data;
    S scheme;
    std::string read;  // Latin-1
  };
  const Row rows[] = {
      {"Q!2Vc", S::kX12, "Q!2Vc"}, {"A!", S::kX12, "A!"},           {"D", S::kC40, "D"},
      {"\xC3\xA9", S::kC40, "\xE9"}, {"D", S::kText, "D"},          {"\xC3\xA9", S::kText, "\xE9"},
  };
  for (const Row& row : rows)
    for (const bool rectangle : {false, true}) {
      SCOPED_TRACE(::testing::Message() << row.data << " scheme " << static_cast<int>(row.scheme)
                                        << (rectangle ? " rectangle" : " square"));
      auto p = DrawableParams(row.data);
      p->encodation = static_cast<std::int16_t>(row.scheme);
      p->symbolShape = rectangle ? 1 : 0;
      p->moduleSize = 1.5;
      ASSERT_TRUE(Make(*p));
      const DataMatrixWork& work = ModuleDataMatrixWork();
      const dm_reader::Reading codewords = dm_reader::ReadDataCodewords(
          work.codewords.first(static_cast<std::size_t>(DataMatrixCapacity(p->chosenSizeIndex))));
      EXPECT_EQ(codewords.latchUnlatchPairs, 0);
      const auto image = Image(p->moduleSize);
      const DmRead zx = dm_symbol_test::ReadWithZxing(image);
      ASSERT_TRUE(zx.found);
      EXPECT_EQ(zx.bytes, row.read);
      const DmRead dm = dm_symbol_test::ReadWithDmtx(image);
      ASSERT_TRUE(dm.found);
      EXPECT_EQ(dm.code, SymbolCodewords(*p));
      EXPECT_EQ(dm.bytes, row.read);
    }
}

TEST_F(DataMatrixArtTest, Gs1SeparatorsOnlyWhereTheElementStringsNeedThem) {
  auto p = DrawableParams("(01)04901234567894(21)50714714(91)076298", true);
  ASSERT_TRUE(Make(*p));
  const DmRead read = dm_symbol_test::ReadWithZxing(Image(1));
  ASSERT_TRUE(read.found);
  EXPECT_EQ(read.identifier, "]d2");
  EXPECT_EQ(read.bytes, "0104901234567894" "2150714714\x1D" "91076298");
}

// The drawing before the art builder: placement identity, no anchor, the font given.
class DataMatrixGeometryTest : public DataMatrixArtTest {
 protected:
  void Draw(DataMatrixParams& p, BarcodeDrawing& d) {
    DataMatrixWork& work = ModuleDataMatrixWork();
    char delimiter = 0;
    ASSERT_TRUE(PrepareDataMatrixData(p.gs1Mode != 0, p.data, p.excludedText(), work, delimiter));
    p.aiDelimiter = static_cast<unsigned char>(delimiter);
    ASSERT_TRUE(EncodeDataMatrix(p, work, nullptr));
    d.pathCount = DataMatrixPathRoom(p.chosenSizeIndex);
    ASSERT_EQ(d.AllocPaths(), kNoErr);
    if (p.textShown) {
      d.textCount = 1;
      ASSERT_EQ(d.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
    }
    SymbolGeometryContext ctx;
    ctx.fontIndex = p.textStyle.fontIndex;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    ASSERT_EQ(BuildDataMatrixGeometry(p, d, ctx, placement), kNoErr);
  }
};

TEST_F(DataMatrixGeometryTest, ShapesAndCorrection) {
  const double m = 2.0;
  for (int shape : {1, 3}) {
    auto p = DrawableParams("ABC123");
    p->moduleShape = static_cast<std::int16_t>(shape);
    p->moduleSize = m;
    p->darkModuleCorrection = shape == 1 ? -20 : 0;
    BarcodeDrawing d;
    Draw(*p, d);
    const auto rows = DataMatrixModuleRows(p->chosenSizeIndex, std::vector<std::uint32_t>(
        ModuleDataMatrixWork().codewords.begin(), ModuleDataMatrixWork().codewords.begin() + DataMatrixCapacity(p->chosenSizeIndex)));
    std::vector<AIRealPoint> centres;
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t k = 0; k < rows[i].size(); ++k)
        if (rows[i][k] == '1') centres.push_back({(k + 2 + 0.5) * m, -(i + 2 + 0.5) * m});
    ASSERT_EQ(d.pathCount, static_cast<std::int32_t>(centres.size()) + 1);
    EXPECT_EQ(d.paths[0].groupLevel, 0);  // no text
    for (std::size_t n = 0; n < centres.size(); ++n) {
      const BarPath& b = d.paths[n + 1];
      ASSERT_EQ(b.pointCount, 2);
      if (shape == 1) {
        EXPECT_NEAR(b.lineWidth, m - 0.0567, 1e-4);
        EXPECT_NEAR(b.points[0].v - b.points[1].v, m - 0.0567, 1e-4);
        EXPECT_NEAR(b.points[0].h, centres[n].h, 1e-9);
        EXPECT_EQ(b.lineCap, 0);
      } else {
        EXPECT_NEAR(b.points[0].h, centres[n].h, 1e-9);
        EXPECT_NEAR(b.points[0].v, centres[n].v, 1e-9);
        EXPECT_NEAR(b.points[1].v, centres[n].v, 1e-9);
        EXPECT_EQ(b.lineCap, 1);
      }
    }
  }
}

TEST_F(DataMatrixGeometryTest, TextPlacements) {
  for (int placement : {0, 7}) {
    auto p = DrawableParams("ABC123");
    p->textShown = 1;
    p->textPlacement = static_cast<std::int16_t>(placement);
    ResolveTextFont(p->textStyle, 1.75);
    BarcodeDrawing d;
    Draw(*p, d);
    double ascent = 0, descent = 0;
    GetTextVerticalMetrics(p->textStyle, &ascent, &descent);
    // The symbol and its quiet zone of 2 modules, at the block's module.
    const double m = p->moduleSize;
    const double side = (DataMatrixSymbolAttributes[static_cast<std::size_t>(p->chosenSizeIndex)][kDmSymbolRows] + 4) * m;
    ASSERT_EQ(d.textCount, 1);
    EXPECT_EQ(d.paths[0].groupLevel, 1);
    const TextInfo& t = d.textInfo[0];
    if (placement == 0) {
      EXPECT_NEAR(t.y, descent, 1e-9);  // the descenders on the quiet zone's top edge
      EXPECT_NEAR(t.x, 2 * m, 1e-9);
    } else {
      // The text block's middle (baseline - descent + (ascent + descent) / 2) on the symbol's
      // middle, quiet zone included.
      EXPECT_NEAR(t.y - descent + (ascent + descent) / 2, -side / 2, 1e-9);
      EXPECT_NEAR(t.y, -(side / 2 + (ascent + descent) / 2 - descent), 1e-9);
      EXPECT_EQ(t.justification, kJustifyRight);
    }
    EXPECT_EQ(record_->LongText(), "ABC123");
  }
}

TEST_F(DataMatrixArtTest, NbspTextMakesASymbolWithItsText) {
  auto p = DrawableParams("A<NBSP>B<SHY>");
  p->textShown = 1;
  ResolveTextFont(p->textStyle, 1.75);
  ASSERT_TRUE(Make(*p));
  EXPECT_EQ(std::string(p->displayText), "A\xC2\xA0" "B\xC2\xAD");
  EXPECT_EQ(Tagged(std::string(kBarcodeTagParent)).size(), 1u);
}

TEST_F(DataMatrixArtTest, CreateReadBackAndRegenerateThroughTheFramework) {
  auto p = DrawableParams("Framework 0123456789");
  p->moduleSize = 2;
  globals().typeParams[26] = p.get();
  globals().currentParams = p.get();
  globals().encodedData[0] = 1;
  ASSERT_EQ(GenerateBarcodeByType(BarcodeType::kDataMatrix, nullptr, nullptr), kNoErr);
  ASSERT_EQ(Tagged(std::string(kBarcodeTagParent)).size(), 1u);
  AIRealRect before{}, after{};
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(static_cast<AIArtHandle>(globals().selectedGroup), &before), kNoErr);

  // Read back into a block of other values, then regenerate in place.
  std::memcpy(p->data, "changed", 8);
  p->moduleSize = 5;
  std::int32_t selected = 0;
  ASSERT_EQ(LoadSelectedBarcode(BarcodeType::kDataMatrix, true, &selected), kNoErr);
  ASSERT_EQ(selected, 1);
  EXPECT_EQ(p->dataText(), "Framework 0123456789");
  EXPECT_DOUBLE_EQ(p->moduleSize, 2);
  ASSERT_EQ(UpdateSelectedBarcode(BarcodeType::kDataMatrix, true, &selected), kNoErr);
  ASSERT_EQ(selected, 1);
  const auto groups = Tagged(std::string(kBarcodeTagParent));
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(HandleOf(groups[0]), &after), kNoErr);
  EXPECT_NEAR(after.left, before.left, 1e-6);
  EXPECT_NEAR(after.top, before.top, 1e-6);
  const DmRead read = dm_symbol_test::ReadWithZxing(testing_support::RenderForReading(doc(), groups[0], 144, 12));
  EXPECT_EQ(read.bytes, "Framework 0123456789");

  // Data that do not fit: -1 and no art.
  DeleteAll();
  p->squareSizeIndex = 0;
  globals().encodedData[0] = 1;
  EXPECT_EQ(GenerateBarcodeByType(BarcodeType::kDataMatrix, nullptr, nullptr), -1);
  EXPECT_EQ(globals().encodedData[0], 0);
  EXPECT_TRUE(Tagged(std::string(kBarcodeTagParent)).empty());
  globals().typeParams[26] = nullptr;
  globals().currentParams = nullptr;
}

}  // namespace
