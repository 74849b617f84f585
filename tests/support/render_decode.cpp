#include "tests/support/render_decode.h"

// Texts as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>

#include "host/doc/geometry.h"

namespace testing_support {

std::vector<Decoded> Decode(const host::render::GrayImage& image) {
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  // The library checks an internal invariant while merging several linear symbols found on
  // different rows and aborts on rotated ones; one symbol per image is what the tests need.
  hints.setMaxNumberOfSymbols(1);
  std::vector<Decoded> out;
  for (auto& r : ZXing::ReadBarcodes(view, hints))
    if (r.isValid()) out.push_back({ZXing::ToString(r.format()), r.text()});
  return out;
}

host::render::GrayImage RenderForReading(const host::doc::Document& doc, const host::doc::Art* art, double dpi,
                                         double marginPt) {
  AIRealRect area = host::render::PageArea(doc);
  if (art) {
    if (auto b = host::doc::Bounds(*art, nullptr, true)) area = *b;
    area = {area.left - marginPt, area.top + marginPt, area.right + marginPt, area.bottom - marginPt};
  }
  return host::render::RenderGray(doc, art, area, dpi);
}

std::vector<Decoded> RenderAndDecode(const host::doc::Document& doc, const host::doc::Art* art, double dpi,
                                     double marginPt) {
  return Decode(RenderForReading(doc, art, dpi, marginPt));
}

std::string ReadModules(const host::doc::Document& doc, const host::doc::Art* art, AIRealPoint start,
                        double moduleWidthPt, int count) {
  // Eight pixels a module, over a band one module high around the line.
  const double dpi = 8 * 72 / moduleWidthPt;
  const AIRealRect band{start.h, start.v + moduleWidthPt / 2, start.h + count * moduleWidthPt,
                        start.v - moduleWidthPt / 2};
  const auto image = host::render::RenderGray(doc, art, band, dpi);
  std::string modules;
  for (int i = 0; i < count && image.height > 0; ++i)
    modules += image.At(std::min(image.width - 1, i * 8 + 4), image.height / 2) < 128 ? '1' : '0';
  return modules;
}

}  // namespace testing_support
