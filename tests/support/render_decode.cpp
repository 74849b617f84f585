/*
 * Turns gray images into zxing-cpp readings or module patterns for the tests. Each decoding entry
 * wraps the image bytes as a luminance view, sets its own reader hints, keeps only valid results
 * and copies them into Decoded through DecodedOf. DecodeEan13Rows and RenderAndDecode build on
 * Decode. RenderForReading and the module readers render through host::render::RenderGray over an
 * area in document points, where top lies above bottom. The module readers use no reader: they
 * threshold pixel centres at 128.
 */
#include "tests/support/render_decode.h"

// Texts as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

#include <cairo.h>

#include <algorithm>

#include "host/doc/geometry.h"

namespace testing_support {

namespace {

// Copies the result into plain strings and numbers so tests compare values without the library's
// types; format becomes the library's printable name such as "EAN-13", which DecodeEan13Rows
// matches on.
Decoded DecodedOf(const ZXing::Result& r) {
  Decoded d;
  d.format = ZXing::ToString(r.format());
  d.text = r.text();
  d.symbologyIdentifier = r.symbologyIdentifier();
  d.sequenceIndex = r.sequenceIndex();
  d.sequenceSize = r.sequenceSize();
  d.sequenceId = r.sequenceId();
  d.bytes.assign(r.bytes().begin(), r.bytes().end());
  d.hasEci = r.hasECI();
  d.ecLevel = r.ecLevel();
  // The library marks its raw codewords as on their way out; version 1.4 has no other way to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  d.codewords.assign(r.rawBytes().begin(), r.rawBytes().end());
#pragma GCC diagnostic pop
  return d;
}

}  // namespace

// The pixels must hold width times height gray bytes, row after row with no padding. Invalid
// results are dropped, so an image with nothing readable gives an empty vector rather than an
// error.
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
    if (r.isValid()) out.push_back(DecodedOf(r));
  return out;
}

// Only the named format is looked for and rotations are off, so a symbol drawn turned is not
// found.
std::vector<Decoded> DecodeFormat(const GrayImage& image, const std::string& format, bool pure, bool tryHarder) {
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormatFromString(format));
  hints.setIsPure(pure);
  hints.setTryHarder(tryHarder);
  hints.setTryRotate(false);
  hints.setMaxNumberOfSymbols(1);
  std::vector<Decoded> out;
  for (auto& r : ZXing::ReadBarcodes(view, hints))
    if (r.isValid()) out.push_back(DecodedOf(r));
  return out;
}

std::vector<Decoded> DecodeAs(const host::render::GrayImage& image, const std::string& format, bool eanAddOn,
                              bool code39FullAscii) {
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  // An empty format leaves the reader's formats unset, so every symbology is looked for.
  if (!format.empty()) hints.setFormats(ZXing::BarcodeFormatFromString(format));
  hints.setTryHarder(true);
  hints.setTryRotate(false);
  hints.setEanAddOnSymbol(eanAddOn ? ZXing::EanAddOnSymbol::Read : ZXing::EanAddOnSymbol::Ignore);
  hints.setTryCode39ExtendedMode(code39FullAscii);
  hints.setMaxNumberOfSymbols(1);
  std::vector<Decoded> out;
  for (auto& r : ZXing::ReadBarcodes(view, hints))
    if (r.isValid()) out.push_back(DecodedOf(r));
  return out;
}

std::vector<std::string> DecodeEan13Rows(const host::render::GrayImage& page) {
  std::vector<bool> barRow(static_cast<std::size_t>(page.height));
  for (int y = 0; y < page.height; ++y) {
    const std::uint8_t* row = page.pixels.data() + static_cast<std::ptrdiff_t>(y) * page.width;
    int edges = 0;
    // An edge is a pair of neighbouring pixels on opposite sides of 128.
    for (int x = 1; x < page.width; ++x) edges += (row[x] < 128) != (row[x - 1] < 128);
    barRow[static_cast<std::size_t>(y)] = edges >= 60;
  }
  std::vector<std::string> texts;
  for (int y = 0; y < page.height;) {
    if (!barRow[static_cast<std::size_t>(y)]) {
      ++y;
      continue;
    }
    int end = y;
    while (end < page.height && barRow[static_cast<std::size_t>(end)]) ++end;
    constexpr int kMargin = 40;
    host::render::GrayImage band;
    band.width = page.width;
    // The copied rows get 40 white rows above and below: a run of 100 bar rows gives a 180-row
    // band with the bars in rows 40 to 139.
    band.height = end - y + 2 * kMargin;
    band.pixels.assign(static_cast<std::size_t>(band.width) * band.height, 255);
    for (int r = y; r < end; ++r)
      std::copy_n(page.pixels.begin() + static_cast<std::ptrdiff_t>(r) * page.width, page.width,
                  band.pixels.begin() + static_cast<std::ptrdiff_t>(r - y + kMargin) * band.width);
    // Decode may return another symbology found in the band; only EAN-13 texts are kept, in band
    // order from the top.
    for (const auto& d : Decode(band))
      if (d.format == "EAN-13") texts.push_back(d.text);
    // end is a non-bar row or the height, so no band is read twice.
    y = end;
  }
  return texts;
}

std::vector<Decoded> DecodeQrSet(const host::render::GrayImage& image) {
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  // Up to 16 symbols are collected rather than one, so each member of a set comes back as its own
  // entry.
  hints.setMaxNumberOfSymbols(16);
  std::vector<Decoded> out;
  for (auto& r : ZXing::ReadBarcodes(view, hints))
    if (r.isValid()) out.push_back(DecodedOf(r));
  return out;
}

host::render::GrayImage RenderForReading(const host::doc::Document& doc, const host::doc::Art* art, double dpi,
                                         double marginPt) {
  AIRealRect area = host::render::PageArea(doc);
  if (art) {
    // Art without bounds keeps the page area, still widened by the margin. Document y grows
    // upward, so the margin is added to top and taken from bottom; without art the page area is
    // rendered with no margin.
    if (auto b = host::doc::Bounds(*art, nullptr, true)) area = *b;
    area = {area.left - marginPt, area.top + marginPt, area.right + marginPt, area.bottom - marginPt};
  }
  return host::render::RenderGray(doc, art, area, dpi);
}

std::vector<Decoded> RenderAndDecode(const host::doc::Document& doc, const host::doc::Art* art, double dpi,
                                     double marginPt) {
  return Decode(RenderForReading(doc, art, dpi, marginPt));
}

host::render::GrayImage ReadPng(const std::string& path) {
  host::render::GrayImage g;
  // Cairo gives an error surface rather than null when the file cannot be read, so the status is
  // checked and the surface destroyed in both cases; flush makes the pixel data current before it
  // is read.
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    g = host::render::GrayOfArgb(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                                 cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s));
  }
  cairo_surface_destroy(s);
  return g;
}

std::string ReadModules(const host::doc::Document& doc, const host::doc::Art* art, AIRealPoint start,
                        double moduleWidthPt, int count) {
  // Eight pixels a module, over a band one module high around the line.
  const double dpi = 8 * 72 / moduleWidthPt;
  // The dpi gives eight pixels a module at 72 points an inch: a 0.5-point module renders at 1152
  // dpi.
  const AIRealRect band{start.h, start.v + moduleWidthPt / 2, start.h + count * moduleWidthPt,
                        start.v - moduleWidthPt / 2};
  const auto image = host::render::RenderGray(doc, art, band, dpi);
  std::string modules;
  // Module i is read at pixel i*8+4, its centre, on the middle row, clamped to the last column if
  // the render rounds short; an empty render gives an empty string.
  for (int i = 0; i < count && image.height > 0; ++i)
    modules += image.At(std::min(image.width - 1, i * 8 + 4), image.height / 2) < 128 ? '1' : '0';
  return modules;
}

std::vector<std::string> ReadModuleGrid(const host::doc::Document& doc, const host::doc::Art* art,
                                        AIRealPoint topLeft, double moduleSizePt, int rows, int columns) {
  // Eight pixels a module; each module read at its centre.
  const double dpi = 8 * 72 / moduleSizePt;
  const AIRealRect area{topLeft.h, topLeft.v, topLeft.h + columns * moduleSizePt, topLeft.v - rows * moduleSizePt};
  const auto image = host::render::RenderGray(doc, art, area, dpi);
  // Unlike ReadModules, an empty render still gives rows strings, each empty.
  std::vector<std::string> grid(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows && image.height > 0; ++r)
    for (int c = 0; c < columns; ++c)
      grid[static_cast<std::size_t>(r)] +=
          image.At(std::min(image.width - 1, c * 8 + 4), std::min(image.height - 1, r * 8 + 4)) < 128 ? '1' : '0';
  return grid;
}

}  // namespace testing_support
