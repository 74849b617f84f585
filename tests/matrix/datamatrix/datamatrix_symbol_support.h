// Data Matrix symbol tests: a work record with the module's Data Matrix buffers made current, a
// parameter block ready to draw, and the two independent readers (zxing-cpp, and libdmtx, which
// also hands back the codewords it read) applied to a rendered image.
#pragma once
#include <dmtx.h>

#include <cstdio>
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
#include "symbologies/matrix/datamatrix/datamatrix_tables.h"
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

// A block with the data, the factory module, a quiet zone of 2 and no text, on the heap (it is large).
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

// The pixels a module is read at: what zxing-cpp needs of a clean render, whatever the module's size.
inline constexpr double kDmPixelsPerModule = 3;

// A symbol drawn from the last encoding and read by zxing-cpp: what was drawn (the symbol's modules
// and their size, the resolution they were read at) and what was read.
struct DmDrawn {
  int rows = 0, columns = 0;
  double modulePt = 0;
  double pixelsPerModule = 0;
  std::string failure;  // why nothing was drawn ("" when drawn)
  std::vector<testing_support::Decoded> read;
  // "22 x 22 modules of 1 pt read at 3 px a module", or why nothing was drawn.
  std::string Described() const {
    if (!failure.empty()) return failure;
    char text[96];
    std::snprintf(text, sizeof text, "%d x %d modules of %g pt read at %g px a module", rows, columns, modulePt,
                  pixelsPerModule);
    return text;
  }
};

// Draws the symbol of p's last encoding (chosenSizeIndex) as the panel draws it, rasterised at
// kDmPixelsPerModule pixels a module of p's size with two modules of light margin, and reads it.
inline DmDrawn DrawAndReadDataMatrix(DataMatrixParams& p) {
  DmDrawn out;
  if (p.chosenSizeIndex < 0 || p.chosenSizeIndex >= static_cast<int>(DataMatrixSymbolAttributes.size())) {
    out.failure = "no size chosen: nothing drawn";
    return out;
  }
  const auto& row = DataMatrixSymbolAttributes[static_cast<std::size_t>(p.chosenSizeIndex)];
  out.rows = row[kDmSymbolRows];
  out.columns = row[kDmSymbolColumns];
  out.modulePt = p.moduleSize;
  out.pixelsPerModule = kDmPixelsPerModule;
  BarcodeDrawing d;
  d.pathCount = DataMatrixPathRoom(p.chosenSizeIndex);
  if (d.AllocPaths() != kNoErr || !(p.moduleSize > 0)) {
    out.failure = "nothing drawn";
    return out;
  }
  SymbolGeometryContext ctx;
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  if (const AIErr err = BuildDataMatrixGeometry(p, d, ctx, placement); err != kNoErr) {
    out.failure = "the geometry failed with " + std::to_string(err);
    return out;
  }
  out.read = testing_support::DecodeFormat(
      testing_support::RasterizeDrawing(d, {.pixelsPerPoint = kDmPixelsPerModule / p.moduleSize,
                                            .marginPoints = 2 * p.moduleSize}),
      "DataMatrix", true);
  return out;
}

// GS1 data typed into a GS1 Data Matrix (the module's preparation, encodation and geometry, as the
// panel runs them), and the symbol read by zxing-cpp when it was made. Needs a DmWorkRecord.
struct Gs1Made {
  bool taken = false;
  std::vector<testing_support::Decoded> read;
  std::string drawn;  // what was drawn, for a failure's message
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
  DmDrawn drawn = DrawAndReadDataMatrix(*p);
  out.drawn = drawn.Described();
  out.read = std::move(drawn.read);
  return out;
}

}  // namespace dm_symbol_test
