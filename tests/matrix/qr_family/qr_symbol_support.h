// The QR symbol tests' driver: what the QR check and drawing steps will do, played on a stand-in
// document. Typed text goes through the preparation into the work record's raw data, the version
// choice fills the data parts, BuildQrGeometry fills a drawing and BuildBarcodeArt makes the art.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "plugin/errors.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "symbologies/matrix/qr/qr_version.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/support/render_decode.h"

namespace qr_symbol_test {

// The art builder's surroundings with the work record's raw-data and display-text buffers of the
// QR-family engines; the data parts are freed at the end.
class QrFamilyArtTest : public art_builder_test::ArtBuilderTest {
 protected:
  void SetUp() override {
    ArtBuilderTest::SetUp();
    raw_.assign(kRawDataQrBytes, 0);
    display_.assign(kLongOcrTextBytes, 0);
    globals().rawData_QR = raw_.data();
    globals().longOCRText = display_.data();
  }
  void TearDown() override {
    FreeStructuredAppendBuffers();
    ArtBuilderTest::TearDown();
  }

  // The art of a filled drawing as a new symbol: its group, or null.
  host::doc::Art* MakeArt(const BarcodeDrawing& d, bool textShown, std::int16_t moduleShape, BarcodeKind kind) {
    globals().replacedGroup = nullptr;  // a new symbol, not a regeneration of the last one
    BarcodeArtOptions o;
    o.textOn = textShown;
    o.perEntryCaps = moduleShape == 2 ? 1 : 0;
    const AIErr built = Build(o, d, kind);
    EXPECT_EQ(built, kNoErr);
    if (built != kNoErr) return nullptr;
    return NewGroup();
  }

 private:
  std::vector<std::uint8_t> raw_;
  std::vector<char> display_;
};

class QrSymbolTest : public QrFamilyArtTest {
 protected:

  // A Model 2 block: automatic version and mask, 1 mm modules (in points), quiet zone 4.
  static std::unique_ptr<QrParams> Block(std::int16_t level = 1, std::int16_t mode = 0, std::int16_t parts = 1) {
    auto p = std::make_unique<QrParams>();
    p->model = 1;
    p->level = level;
    p->model1Version = p->model2Version = kQrVersionAutomatic;
    p->chosenVersion = -1;
    p->effectiveMode = mode;
    p->modeChoice = mode;
    p->partsCount = parts;
    p->moduleSize = MmToPoints(1.0);
    p->quietZone = 4;
    p->columns = 17;
    p->mask = -2;
    p->lineEndCode = kLineEndCrLf;
    p->lineSpacing = 1.2;
    p->horizontalScale = 100;
    p->textStyle.fontSize = 10;
    return p;
  }

  // The preparation of the typed text: GS1 data through PrepareQrData, other data through
  // DecodeControlMnemonics. 1 when prepared.
  int Prepare(QrParams& p, const std::string& typed) {
    std::snprintf(p.data, sizeof p.data, "%s", typed.c_str());
    if (p.gs1 == 1) {
      char delimiter = 0;
      const int ok = PrepareQrData(p.data, p.lineEndCode, p.excluded, &delimiter);
      p.aiDelimiter = delimiter;
      return ok;
    }
    return DecodeControlMnemonics(p.data, p.lineEndCode);
  }

  // Prepares, chooses the version and builds the drawing (allocated for the version and parts).
  AIErr Draw(QrParams& p, const std::string& typed, BarcodeDrawing& d, AIRealMatrix placement = {1, 0, 0, 1, 100, 700},
             const SymbolGeometryContext& ctx = {}, const QrTextMetrics& metrics = {}) {
    if (!Prepare(p, typed)) return kCannotEncodeErr;
    if (!ChooseQrVersion(p, nullptr, nullptr)) return kCannotEncodeErr;
    d.pathCount = QrDrawingPathRoom(p.chosenVersion, globals().dataPartCount);
    d.textCount = p.textShown ? 1 : 0;
    if (const AIErr e = d.AllocPaths(); e != kNoErr) return e;
    if (d.textCount)
      if (const AIErr e = d.AllocTextInfo(HeapTextInfoAllocator::Instance()); e != kNoErr) return e;
    return BuildQrGeometry(p, d, placement, ctx, metrics);
  }

  // Draw, then the art: the new symbol group, or null.
  host::doc::Art* Make(QrParams& p, const std::string& typed, AIRealMatrix placement = {1, 0, 0, 1, 100, 700}) {
    BarcodeDrawing d;
    const AIErr e = Draw(p, typed, d, placement);
    EXPECT_EQ(e, kNoErr) << typed;
    if (e != kNoErr) return nullptr;
    return MakeArt(d, p.textShown, p.moduleShape, BarcodeKind::kQr);
  }

  std::vector<testing_support::Decoded> Read(const host::doc::Art* group, double dpi = 200) {
    return testing_support::RenderAndDecode(doc(), group, dpi);
  }
};

}  // namespace qr_symbol_test
