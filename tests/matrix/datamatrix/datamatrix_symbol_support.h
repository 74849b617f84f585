// Data Matrix symbol tests: a work record with the module's Data Matrix buffers made current, a
// parameter block ready to draw, and the two independent readers (zxing-cpp, and libdmtx, which
// also hands back the codewords it read) applied to a rendered image.
#pragma once
#include <dmtx.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "barcode/fonts.h"
#include "host/render/render.h"
#include "plugin/globals.h"
#include "barcode/geometry_context.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "tests/support/drawing_raster.h"
#include "tests/support/render_decode.h"

namespace dm_symbol_test {

// The Data Matrix input and codeword buffers and the long display text of `use`, made current
// while the record lives (the previous work record is restored afterwards).
class DmWorkRecord {
 public:
  explicit DmWorkRecord(QaviGlobals* use = nullptr) : saved_(gQaviGlobals) {
    if (!use) {
      owned_ = std::make_unique<QaviGlobals>();
      use = owned_.get();
    }
    raw_.assign(kRawDataDataMatrixBytes, 0);
    codewords_.assign(kCodewordsDataMatrixBytes / 4, 0);
    longText_.assign(kLongOcrTextBytes, 0);
    use->rawData_DataMatrix = raw_.data();
    use->codewords_DataMatrix = reinterpret_cast<std::uint8_t*>(codewords_.data());
    use->longOCRText = longText_.data();
    record_ = use;
    gQaviGlobals = use;
  }
  ~DmWorkRecord() {
    record_->rawData_DataMatrix = nullptr;
    record_->codewords_DataMatrix = nullptr;
    record_->longOCRText = nullptr;
    gQaviGlobals = saved_;
  }
  DmWorkRecord(const DmWorkRecord&) = delete;
  DmWorkRecord& operator=(const DmWorkRecord&) = delete;
  std::string_view LongText() const { return longText_.data(); }

 private:
  QaviGlobals* saved_;
  std::unique_ptr<QaviGlobals> owned_;
  QaviGlobals* record_ = nullptr;
  std::vector<std::uint8_t> raw_;
  std::vector<std::uint32_t> codewords_;
  std::vector<char> longText_;
};

// A block with the data, 1-pt modules, a quiet zone of 2 and no text, on the heap (it is large).
inline std::unique_ptr<DataMatrixParams> DrawableParams(std::string_view data, bool gs1 = false) {
  auto p = std::make_unique<DataMatrixParams>();
  std::memset(p->data, 0, sizeof p->data);
  std::memcpy(p->data, data.data(), std::min(data.size(), sizeof p->data - 1));
  p->gs1Mode = gs1 ? 1 : 0;
  p->textShown = 0;
  p->moduleShape = 0;
  return p;
}

struct DmRead {
  bool found = false;
  std::string bytes;
  std::string identifier;           // zxing-cpp: "]d1", "]d2"
  std::vector<std::uint8_t> code;   // libdmtx: data and error-correction codewords
};

inline DmRead ReadWithZxing(const host::render::GrayImage& image) {
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  hints.setMaxNumberOfSymbols(1);
  hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
  DmRead out;
  for (auto& found : ZXing::ReadBarcodes(view, hints))
    if (found.isValid()) {
      out.found = true;
      out.bytes.assign(found.bytes().begin(), found.bytes().end());
      out.identifier = found.symbologyIdentifier();
    }
  return out;
}

// libdmtx on the image (top row first); mirrorX un-mirrors a mirrored symbol first. FNC1 reads
// as GS.
inline DmRead ReadWithDmtx(const host::render::GrayImage& image, bool mirrorX = false) {
  std::vector<unsigned char> pixels(image.pixels.begin(), image.pixels.end());
  if (mirrorX)
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        pixels[static_cast<std::size_t>(y) * image.width + x] = image.At(image.width - 1 - x, y);
  DmRead out;
  DmtxImage* img = dmtxImageCreate(pixels.data(), image.width, image.height, DmtxPack8bppK);
  if (!img) return out;
  dmtxImageSetProp(img, DmtxPropImageFlip, DmtxFlipNone);
  DmtxDecode* dec = dmtxDecodeCreate(img, 1);
  if (dec) {
    dmtxDecodeSetProp(dec, DmtxPropFnc1, 29);
    DmtxTime timeout = dmtxTimeAdd(dmtxTimeNow(), 5000);
    if (DmtxRegion* reg = dmtxRegionFindNext(dec, &timeout)) {
      if (DmtxMessage* msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined)) {
        out.found = true;
        out.bytes.assign(reinterpret_cast<const char*>(msg->output), static_cast<std::size_t>(msg->outputIdx));
        out.code.assign(msg->code, msg->code + msg->codeSize);
        dmtxMessageDestroy(&msg);
      }
      dmtxRegionDestroy(&reg);
    }
    dmtxDecodeDestroy(&dec);
  }
  dmtxImageDestroy(&img);
  return out;
}

// GS1 data typed into a GS1 Data Matrix (the module's preparation, encodation and geometry, as the
// panel runs them), and the symbol read by zxing-cpp when it was made. Needs a DmWorkRecord.
struct Gs1Made {
  bool taken = false;
  std::vector<testing_support::Decoded> read;
};
inline Gs1Made MakeGs1DataMatrix(const std::string& typed) {
  Gs1Made out;
  auto p = DrawableParams(typed, true);
  p->moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);
  DataMatrixWork& work = ModuleDataMatrixWork();
  char delimiter = 0;
  if (!PrepareDataMatrixData(true, p->data, p->excludedText(), work, delimiter)) return out;
  p->aiDelimiter = static_cast<unsigned char>(delimiter);
  if (!EncodeDataMatrix(*p, work, nullptr)) return out;
  out.taken = true;
  BarcodeDrawing d;
  d.pathCount = DataMatrixPathRoom(p->chosenSizeIndex);
  if (d.AllocPaths() != kNoErr) return out;
  SymbolGeometryContext ctx;
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  if (BuildDataMatrixGeometry(*p, d, ctx, placement) != kNoErr) return out;
  out.read = testing_support::DecodeFormat(testing_support::RasterizeDrawing(d, {.pixelsPerPoint = 3, .marginPoints = 2}),
                                           "DataMatrix", true);
  return out;
}

}  // namespace dm_symbol_test
