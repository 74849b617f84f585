// The Micro QR symbol tests' driver: what the Micro QR check and drawing steps will do, played on a
// stand-in document. The block's data go through the version choice (mnemonics decoded, data part 0
// filled), BuildMicroQrGeometry fills a drawing and BuildBarcodeArt makes the art.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "plugin/errors.h"
#include "symbologies/matrix/micro_qr/micro_qr_encoder.h"
#include "symbologies/matrix/micro_qr/micro_qr_symbol.h"
#include "symbologies/matrix/qr_family/qr_prepare.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/matrix/qr_family/qr_symbol_support.h"
#include "tests/support/render_decode.h"

namespace micro_qr_symbol_test {

class MicroQrSymbolTest : public qr_symbol_test::QrFamilyArtTest {
 protected:
  // A block with its data: automatic version and mask, 1 mm modules (in points), quiet zone 2.
  static std::unique_ptr<MicroQrParams> Block(const std::string& data, std::int16_t level = 0,
                                              std::int16_t engineMode = 0, std::int16_t requestedVersion = -2) {
    auto p = std::make_unique<MicroQrParams>();
    std::snprintf(p->data, sizeof p->data, "%s", data.c_str());
    p->level = level;
    p->requestedVersion = requestedVersion;
    p->version = -1;
    p->mode = -2;
    p->engineMode = engineMode;
    p->moduleSize = MmToPoints(1.0);
    p->quietZone = 2;
    p->lineEndCode = kLineEndCrLf;
    p->mask = kMicroQrAutomatic;
    p->horizontalScale = 100;
    p->textStyle.fontSize = 10;
    return p;
  }

  // The version choice, then the drawing allocated for the version.
  AIErr Draw(MicroQrParams& p, BarcodeDrawing& d, AIRealMatrix placement = {1, 0, 0, 1, 100, 700}) {
    const int fits = ChooseMicroQrVersion(p, nullptr, nullptr);
    if (fits != 1) return fits == 0 ? kCannotEncodeErr : fits;
    d.pathCount = MicroQrDrawingPathRoom(p.version);
    d.textCount = p.textShown ? 1 : 0;
    if (const AIErr e = d.AllocPaths(); e != kNoErr) return e;
    if (d.textCount)
      if (const AIErr e = d.AllocTextInfo(HeapTextInfoAllocator::Instance()); e != kNoErr) return e;
    return BuildMicroQrGeometry(p, d, placement, {}, {});
  }

  // Draw, then the art: the new symbol group, or null.
  host::doc::Art* Make(MicroQrParams& p, AIRealMatrix placement = {1, 0, 0, 1, 100, 700}) {
    BarcodeDrawing d;
    const AIErr e = Draw(p, d, placement);
    EXPECT_EQ(e, kNoErr) << p.data;
    if (e != kNoErr) return nullptr;
    return MakeArt(d, p.textShown, p.moduleShape, BarcodeKind::kMicroQr);
  }
};

}  // namespace micro_qr_symbol_test
