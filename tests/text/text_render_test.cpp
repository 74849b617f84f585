// Text drawn through pango-cairo sits where the layout says: OCR-B digits under an EAN-13 symbol
// (bars from zint's module pattern, read back by zxing-cpp), and Japanese text in the Gothic face.
// The images are also written to the temporary folder for a look by eye.
#include <cairo.h>
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <memory>

#include "host/text/fonts.h"
#include "host/text/layout.h"
#include "host/text/render.h"
#include "host/text/story.h"
#include "tests/support/render_decode.h"

namespace {

using namespace host::text;

constexpr double kPixelsPerPoint = 4;

// A white page of w x h points whose cairo matrix maps document points (y upwards) to pixels.
struct Page {
  Page(double w, double h)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(w * kPixelsPerPoint), int(h * kPixelsPerPoint))),
        cr(cairo_create(surface)),
        height(h) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, 0, h * kPixelsPerPoint);
    cairo_scale(cr, kPixelsPerPoint, -kPixelsPerPoint);
  }
  ~Page() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  bool Dark(int x, int y) const {
    cairo_surface_flush(surface);
    const unsigned char* p = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4;
    return p[0] + p[1] + p[2] < 3 * 128;
  }
  // The box (document points) of the dark pixels inside a document rectangle.
  AIRealRect Ink(const AIRealRect& within) const {
    AIRealRect ink{1e9, -1e9, -1e9, 1e9};
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
        double h = (x + 0.5) / kPixelsPerPoint, v = height - (y + 0.5) / kPixelsPerPoint;
        if (h < within.left || h > within.right || v > within.top || v < within.bottom || !Dark(x, y)) continue;
        ink.left = std::min(ink.left, h);
        ink.right = std::max(ink.right, h);
        ink.top = std::max(ink.top, v);
        ink.bottom = std::min(ink.bottom, v);
      }
    return ink;
  }
  void Save(const char* name) const {
    cairo_surface_write_to_png(surface, (std::filesystem::temp_directory_path() / name).c_str());
  }
  // What zxing-cpp reads in the page (the shared reader of the tests).
  std::string Decode() const {
    cairo_surface_flush(surface);
    host::render::GrayImage gray;
    gray.width = cairo_image_surface_get_width(surface);
    gray.height = cairo_image_surface_get_height(surface);
    const unsigned char* d = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < gray.height; ++y)
      for (int x = 0; x < gray.width; ++x) gray.pixels.push_back(d[y * stride + x * 4 + 1]);  // green of xRGB
    for (auto& found : testing_support::Decode(gray))
      if (found.format == "EAN-13") return found.text;
    return {};
  }
  cairo_surface_t* surface;
  cairo_t* cr;
  double height;
};

TEST(TextRender, OcrBDigitsUnderAnEan13SitWhereTheFrameSays) {
  // Bars: zint's EAN-13 module pattern, one point per module, 11 modules of quiet zone.
  std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  symbol->symbology = BARCODE_EANX;
  const unsigned char data[] = "590123412345";
  ASSERT_EQ(ZBarcode_Encode(symbol.get(), data, 12), 0);
  ASSERT_EQ(symbol->width, 95);
  const double quiet = 11, barBottom = 12, barTop = 70;
  Page page(95 + 2 * quiet, 80);
  cairo_set_source_rgb(page.cr, 0, 0, 0);
  for (int x = 0; x < symbol->width; ++x)
    if ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1) cairo_rectangle(page.cr, quiet + x, barBottom, 1, barTop - barBottom);
  cairo_fill(page.cr);

  // The digits: a centred point-text frame whose matrix puts its anchor under the symbol's middle.
  Story story;
  CharFeatures f;
  f.font = "OCRB-Regular";
  f.size = 8;
  f.tracking = 100;
  story.SetCharFeatures(0, 0, f);
  story.Insert(0, u"5901234123457");
  story.SetParaFeatures(0, 0, {Justification::kCenter});
  Frame frame;
  frame.matrix = {1, 0, 0, 1, quiet + 95 / 2.0, 2};
  story.Frames().push_back(frame);
  DrawFrame(page.cr, story, 0);
  page.Save("qavi_text_ean13.png");

  EXPECT_EQ(page.Decode(), "5901234123457");
  const AIRealRect frameBox = DocumentBounds(story.Frames()[0], story.Layout().frames[0]);
  EXPECT_NEAR((frameBox.left + frameBox.right) / 2, quiet + 95 / 2.0, 1.0) << "centred on the anchor";
  EXPECT_GT(frameBox.left, quiet);
  EXPECT_LT(frameBox.right, quiet + 95) << "as wide as the symbol at most";
  const AIRealRect ink = page.Ink({0, barBottom - 0.5, 200, 0});
  double digit = 0;
  ASSERT_EQ(FontList::Get().GlyphHeight(f.font, U'0', &digit), kNoErr);
  const double px = 1 / kPixelsPerPoint;
  EXPECT_NEAR(ink.bottom, 2, 2 * px) << "digits stand on the baseline";
  EXPECT_NEAR(ink.top, 2 + digit * f.size, 2 * px);
  EXPECT_GE(ink.left, frameBox.left - px);
  EXPECT_LE(ink.right, frameBox.right + px);
  EXPECT_GT(ink.right - ink.left, 0.8 * (frameBox.right - frameBox.left)) << "the frame's box is the text's";
}

TEST(TextRender, JapaneseTextRendersWithTheGothicFace) {
  Story story;
  CharFeatures f;
  f.font = "IPAGothic";
  f.size = 20;
  f.fill.model = TextColor::Model::kCmyk;
  f.fill.values = {0, 1, 1, 0};
  story.SetCharFeatures(0, 0, f);
  story.Insert(0, u"組版QAVI7");
  Frame frame;
  frame.kind = FrameKind::kArea;
  frame.area = {10, 40, 200, 10};
  story.Frames().push_back(frame);
  const auto& line = story.Layout().frames[0].lines.at(0);
  for (auto& c : line.clusters) EXPECT_EQ(c.faceName, "IPAGothic");
  Page page(210, 50);
  DrawFrame(page.cr, story, 0);
  page.Save("qavi_text_japanese.png");
  // Ink of the two ideographs fills their em boxes nearly edge to edge, starting at the frame's left.
  const AIRealRect ink = page.Ink({0, 50, 10 + 2 * f.size, 0});
  EXPECT_NEAR(ink.left, 10, 2.0);
  EXPECT_GT(ink.right - ink.left, 1.6 * f.size);
  const AIRealRect all = page.Ink({0, 50, 210, 0});
  EXPECT_NEAR(all.right, 10 + line.width, 2.0);
}

}  // namespace
