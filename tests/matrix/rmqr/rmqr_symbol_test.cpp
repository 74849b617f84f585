// rMQR symbols through the version choice, BuildRmqrGeometry and the art builder into a stand-in
// document. zxing-cpp 1.4 does not read rMQR: the rendered modules are read back cell by cell and
// compared with the matrix, which equals zint's (rmqr_zint_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "plugin/errors.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/rmqr/rmqr_encoder.h"
#include "symbologies/matrix/rmqr/rmqr_symbol.h"
#include "tests/matrix/qr_family/qr_symbol_support.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace {

// Fixture for drawing whole rMQR symbols: Block gives the settings, Draw runs the preparation,
// version choice and geometry, and the tests read back the art that MakeArt builds.
class RmqrSymbolTest : public qr_symbol_test::QrFamilyArtTest {
 protected:
  // A block at level M, automatic version (order 0), 1 mm modules (in points), quiet zone 2.
  static std::unique_ptr<RmqrParams> Block(std::int16_t mode = 0) {
    auto p = std::make_unique<RmqrParams>();
    p->requestedVersion = kRmqrVersionAutomatic;
    // -1 means that no version has been chosen yet, and AFailedDataBlockDrawsNothing checks that
    // it stays -1 when the drawing fails.
    p->chosenVersion = -1;
    p->effectiveMode = mode;
    p->modeChoice = mode;
    // The drawn-module test steps one module per moduleSize, so the read grid depends on this 1 mm
    // value.
    p->moduleSize = MmToPoints(1.0);
    // With a quiet zone of 2, the first module sits 2 modules in from the placement origin, and
    // the zone rectangle is 4 modules wider and taller than the symbol.
    p->quietZone = 2;
    p->lineEndCode = kLineEndCrLf;
    p->lineSpacing = 1.2;
    p->horizontalScale = 100;
    p->textStyle.fontSize = 10;
    return p;
  }

  // The preparation (GS1 element strings or mnemonics), the version choice and the drawing.
  AIErr Draw(RmqrParams& p, const std::string& typed, BarcodeDrawing& d) {
    // snprintf cuts the typed text to the size of p.data and always leaves it terminated.
    std::snprintf(p.data, sizeof p.data, "%s", typed.c_str());
    // Only GS1 data go through PrepareQrData, which reports the AI delimiter it found; any other
    // data only have their control mnemonics turned into bytes.
    if (p.gs1 == 1) {
      char delimiter = 0;
      if (!PrepareQrData(p.data, p.lineEndCode, p.excluded, &delimiter)) return kCannotEncodeErr;
      p.aiDelimiter = delimiter;
    } else if (!DecodeControlMnemonics(p.data, p.lineEndCode)) {
      return kCannotEncodeErr;
    }
    const int fits = ChooseRmqrVersion(p, nullptr, nullptr);
    // A result of 1 means the data fit, and 0 means no version holds them; any other value is an
    // error and is passed on unchanged.
    if (fits != 1) return fits == 0 ? kCannotEncodeErr : fits;
    // The path and text room must be set and allocated before BuildRmqrGeometry fills them, and
    // text room is taken only when text is shown.
    d.pathCount = RmqrDrawingPathRoom(p.chosenVersion);
    d.textCount = p.textShown ? 1 : 0;
    if (const AIErr e = d.AllocPaths(); e != kNoErr) return e;
    if (d.textCount)
      if (const AIErr e = d.AllocTextInfo(HeapTextInfoAllocator::Instance()); e != kNoErr) return e;
    // The translation to (100, 700) is the origin that the row reading in
    // TheDrawnModulesAreTheMatrix measures from.
    AIRealMatrix placement{1, 0, 0, 1, 100, 700};
    return BuildRmqrGeometry(p, d, placement, {}, {});
  }
};

TEST_F(RmqrSymbolTest, TheDrawnModulesAreTheMatrix) {
  struct Row {
    const char* what;
    std::int16_t level, requested, shape;
    std::string typed;
  };
  const Row rows[] = {
      {"R7x43-M squares", 0, 0, 0, "12345"},
      {"R11x27-H lines", 1, 10, 1, "RMQR"},
      {"R17x139-M data dots", 0, 31, 2, "rectangular Micro QR Code, the widest"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto p = Block();
    p->level = r.level;
    p->requestedVersion = r.requested;
    p->moduleShape = r.shape;
    BarcodeDrawing d;
    ASSERT_EQ(Draw(*p, r.typed, d), kNoErr);
    // requestedVersion counts from 0, while chosenVersion counts from 1; for example, 31 gives
    // version 32.
    ASSERT_EQ(p->chosenVersion, r.requested + 1);
    host::doc::Art* group = MakeArt(d, false, p->moduleShape, BarcodeKind::kRmqr);
    ASSERT_NE(group, nullptr);
    std::vector<std::uint8_t> codewords;
    ASSERT_EQ(EncodeRmqrData(p->chosenVersion, r.level, EncodingMode::kAuto, qr_test::Bytes(r.typed), false, codewords),
              kNoErr);
    ModuleMatrix m;
    ASSERT_EQ(BuildRmqrMatrix(p->chosenVersion, r.level, codewords, m), kNoErr);
    const double M = p->moduleSize;
    for (int row = 0; row < m.rows; ++row) {
      // Each row is read through its module centres: x starts past the quiet zone at 100 + 2M, and
      // y for row 0 is 700 - 2.5M.
      const AIRealPoint start{100 + 2 * M, 700 - (2 + row + 0.5) * M};
      EXPECT_EQ(testing_support::ReadModules(doc(), group, start, M, m.columns), qr_test::RowsOf(m)[row])
          << "row " << row;
    }
    // The art is cleared after each row so that the next symbol is read alone.
    DeleteAll();
  }
}

TEST_F(RmqrSymbolTest, Gs1TextIsTheTypedData) {
  auto p = Block();
  p->gs1 = 1;
  p->textShown = 1;
  BarcodeDrawing d;
  ASSERT_EQ(Draw(*p, "(01)04901234567894(10)ABC", d), kNoErr);
  EXPECT_EQ(d.textCount, 1);
  EXPECT_STREQ(globals().longOCRText, "(01)04901234567894(10)ABC");
  // the quiet-zone rectangle comes first, (w + 2q) x (h + 2q) modules
  const RmqrSize size = kRmqrSizes[static_cast<std::size_t>(p->chosenVersion - 1)];
  const BarPath& zone = d.paths[0];
  ASSERT_EQ(zone.pointCount, 4);
  EXPECT_NEAR(zone.points[2].h - zone.points[0].h, (size.width + 4) * p->moduleSize, 1e-9);
  EXPECT_NEAR(zone.points[0].v - zone.points[2].v, (size.height + 4) * p->moduleSize, 1e-9);
  EXPECT_EQ(zone.groupLevel, 1);
}

TEST_F(RmqrSymbolTest, AFailedDataBlockDrawsNothing) {
  // The injected fault makes the data block allocation fail, so Draw must return out-of-memory
  // before a version is chosen or a data part is kept.
  app().faults.Fail("block:QRDataInfo", kOutOfMemoryErr);
  auto p = Block();
  BarcodeDrawing d;
  EXPECT_EQ(Draw(*p, "12345", d), kOutOfMemoryErr);
  EXPECT_EQ(p->chosenVersion, -1);
  EXPECT_EQ(globals().dataPartCount, 0);
}

}  // namespace
