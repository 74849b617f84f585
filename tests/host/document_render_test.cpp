// Rendering documents: stand-in bars from zint's reference pattern, exported and read back by
// zxing-cpp; colours, strokes and caps on the page; text with its fonts in the PDF.
#include <gtest/gtest.h>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/doc/geometry.h"
#include "host/render/render.h"
#include "host/text/doc_text.h"
#include "host/text/fonts.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/zint_bars.h"

namespace {

using host::doc::Art;
using host::doc::Color;
using host::render::GrayImage;
using testing_support::Decoded;
using testing_support::DocumentHost;

constexpr double kMm = 72 / 25.4;

// EAN-13 4901234567894 as zint encodes it, drawn at 0.33 mm modules, 22.85 mm high.
Art* DrawEan13(host::doc::Document& doc) {
  auto ref = testing_support::ZintSymbol(BARCODE_EANX, "4901234567894");
  EXPECT_TRUE(ref.error.empty()) << ref.error;
  EXPECT_EQ(ref.width, 95) << "3 + 42 + 5 + 42 + 3 modules";
  return testing_support::DrawStandInBars(doc, ref.rows.empty() ? "" : ref.rows[0], 0.33 * kMm, 22.85 * kMm,
                                          {40 * kMm, 200 * kMm});
}

bool Has(const std::vector<Decoded>& found, const std::string& format, const std::string& text) {
  for (auto& d : found)
    if (d.format == format && d.text == text) return true;
  return false;
}

TEST(DocumentRender, Ean13StandInBarsExportToAPngThatZxingReads) {
  DocumentHost h;
  DrawEan13(h.doc);
  const auto png = h.home.path() / "ean13.png";
  std::string why;
  ASSERT_TRUE(host::render::Export(h.doc, png.string(), 300, &why)) << why;
  GrayImage page = testing_support::ReadPng(png.string());
  // A4 at 300 dpi: 210 mm and 297 mm in pixels, rounded up.
  EXPECT_EQ(page.width, 2481);
  EXPECT_EQ(page.height, 3508);
  EXPECT_EQ(page.At(5, 5), 255) << "a white page";
  auto found = testing_support::Decode(page);
  EXPECT_TRUE(Has(found, "EAN-13", "4901234567894")) << found.size() << " symbols found";
}

TEST(DocumentRender, Ean13StandInBarsReadRotatedBy30Degrees) {
  DocumentHost h;
  Art* group = DrawEan13(h.doc);
  auto b = host::doc::Bounds(*group).value();
  const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  host::doc::Transform(*group,
                       host::doc::Concat(host::doc::Concat(host::doc::Translation(-cx, -cy), host::doc::Rotation(30)),
                                         host::doc::Translation(cx, cy)),
                       1, kTransformObjects);
  auto found = testing_support::RenderAndDecode(h.doc, group, 300);
  EXPECT_TRUE(Has(found, "EAN-13", "4901234567894"));
}

// The PDF is drawn by the same code as the PNG; where a PDF rasteriser (pdftoppm) is installed,
// its rendering of the PDF is read back as well.
TEST(DocumentRender, Ean13StandInBarsInThePdfReadBack) {
  DocumentHost h;
  DrawEan13(h.doc);
  h.doc.content().artboards.push_back({{700, 842, 1295, 0}, "Page 2"});
  const auto pdf = h.home.path() / "ean13.pdf";
  std::string why;
  ASSERT_TRUE(host::render::Export(h.doc, pdf.string(), 300, &why)) << why;
  std::ifstream in(pdf, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  EXPECT_EQ(s.rfind("%PDF-", 0), 0u);
  std::size_t pages = 0;
  const std::string page = "/Type /Page";
  for (auto at = s.find(page); at != std::string::npos; at = s.find(page, at + 1))
    if (s.compare(at, page.size() + 1, page + "s") != 0) ++pages;  // not the page tree
  EXPECT_EQ(pages, 2u) << "one page per artboard";

  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  const auto base = h.home.path() / "page";
  const std::string cmd = "pdftoppm -png -r 300 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + base.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto found = testing_support::Decode(testing_support::ReadPng(base.string() + ".png"));
  EXPECT_TRUE(Has(found, "EAN-13", "4901234567894"));
}

// Dark pixels of a page image (dpi) inside a document rectangle of the A4 page.
int InkIn(const GrayImage& page, const AIRealRect& r, double dpi) {
  const double k = dpi / 72;
  int ink = 0;
  for (int y = static_cast<int>((842 - r.top) * k); y < static_cast<int>((842 - r.bottom) * k); ++y)
    for (int x = static_cast<int>(r.left * k); x < static_cast<int>(r.right * k); ++x) ink += page.At(x, y) < 128;
  return ink;
}

// Text in a CFF face (OCR-B) and in a TrueType face (the Japanese Gothic) keeps its fonts and its
// characters in the PDF, and the PDF's rasterised page shows the text as the PNG export does.
TEST(DocumentRender, PointTextInThePdfHasItsFontsAndShows) {
  DocumentHost h;
  struct Line {
    const char* font;
    std::u16string text;
    AIRealPoint at;
  };
  const Line lines[] = {{"OCRB-Regular", u"5901234123457", {60, 700}}, {"IPAGothic", u"組版の見本", {60, 600}}};
  std::vector<Art*> frames;
  for (const Line& line : lines) {
    ASSERT_TRUE(host::text::FontList::Get().Find(line.font)) << line.font << " is not installed";
    Art* text = h.doc.NewArt(kTextFrameArt);
    text->EditDetail().matrix = {1, 0, 0, 1, line.at.h, line.at.v};
    host::text::InitTextArt(*text, host::text::FrameKind::kPoint, host::text::Orientation::kHorizontal);
    host::text::CharFeatures f;
    f.font = line.font;
    f.size = 24;
    text->EditDetail().text.story.SetCharFeatures(0, 0, f);
    text->EditDetail().text.story.Insert(0, line.text);
    frames.push_back(text);
  }
  const auto pdf = h.home.path() / "text.pdf";
  const auto png = h.home.path() / "text.png";
  std::string why;
  ASSERT_TRUE(host::render::Export(h.doc, pdf.string(), 144, &why)) << why;
  ASSERT_TRUE(host::render::Export(h.doc, png.string(), 144, &why)) << why;

  if (std::system("command -v pdffonts > /dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string fonts = testing_support::CommandOutput("pdffonts '" + pdf.string() + "'");
  EXPECT_EQ(fonts.find("Error"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("IPAGothic"), std::string::npos) << fonts;
  // After the two heading lines, one line per font; its fifth-last column tells whether it is embedded.
  std::istringstream rows(fonts);
  std::string row;
  int listed = 0;
  for (int n = 0; std::getline(rows, row); ++n) {
    if (n < 2) continue;
    std::vector<std::string> cols;
    std::istringstream words(row);
    for (std::string w; words >> w;) cols.push_back(w);
    ASSERT_GE(cols.size(), 5u) << row;
    EXPECT_EQ(cols[cols.size() - 5], "yes") << "embedded: " << row;
    ++listed;
  }
  EXPECT_GE(listed, 2) << fonts;
  const std::string words = testing_support::CommandOutput("pdftotext '" + pdf.string() + "' -");
  EXPECT_NE(words.find("5901234123457"), std::string::npos) << words;
  EXPECT_NE(words.find("組版の見本"), std::string::npos) << words;

  const auto base = h.home.path() / "page";
  const std::string cmd = "pdftoppm -png -r 144 -singlefile '" + pdf.string() + "' '" + base.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const GrayImage fromPdf = testing_support::ReadPng(base.string() + ".png");
  const GrayImage fromPng = testing_support::ReadPng(png.string());
  ASSERT_EQ(fromPdf.width, fromPng.width);
  for (const Art* text : frames) {
    const AIRealRect box = host::text::TextArtBounds(*text).value();
    const int expected = InkIn(fromPng, box, 144), got = InkIn(fromPdf, box, 144);
    EXPECT_GT(expected, 200);
    EXPECT_NEAR(got, expected, 0.1 * expected) << "the text's ink in the PDF's page";
  }
}

// Where no reader decodes a symbology, drawn bars are compared module by module with zint's.
TEST(DocumentRender, DrawnBarsReadBackAsZintsModules) {
  DocumentHost h;
  for (const char* data : {"49012347", "9638507"}) {  // EAN-8 with and without its check digit
    auto ref = testing_support::ZintSymbol(BARCODE_EANX, data);
    ASSERT_EQ(ref.rows.size(), 1u) << ref.error;
    const double module = 0.33 * kMm;
    Art* bars = testing_support::DrawStandInBars(h.doc, ref.rows[0], module, 20 * kMm, {50, 300});
    EXPECT_EQ(testing_support::ReadModules(h.doc, bars, {50, 310}, module, ref.width), ref.rows[0]) << data;
    h.doc.Dispose(*bars);
  }
}

// One object alone on white, 72 dpi (a pixel per point): the gray of the pixel at (x, y) points
// from the top-left of the area.
int PixelAt(const host::doc::Document& doc, const Art* art, const AIRealRect& area, int x, int y) {
  return host::render::RenderGray(doc, art, area, 72).At(x, y);
}

Art* Square(host::doc::Document& doc, const Color& fill) {
  Art* a = doc.NewArt(kPathArt);
  auto corner = [](double x, double y) {
    AIPathSegment s;
    s.p = s.in = s.out = {x, y};
    return s;
  };
  a->segments = {corner(0, 0), corner(20, 0), corner(20, 20), corner(0, 20)};
  a->closed = true;
  a->style.Edit().fill = true;
  a->style.Edit().fillColor = fill;
  return a;
}

TEST(DocumentRender, GraySpotTintsAndOpacityShowAtTheirLightness) {
  DocumentHost h;
  h.doc.content().spots.push_back({"Black spot", {kCustomFourColor, {0, 0, 0, 1}, {}, 0, 0, 0}});
  const AIRealRect area{0, 20, 20, 0};
  struct Case {
    const char* name;
    Color color;
    int gray;  // expected 8-bit level at the centre
    double opacity = 1;
  };
  const std::vector<Case> cases = {
      {"gray 1.0 is black ink", Color::Gray(1), 0},
      {"gray 0.25 is light", Color::Gray(0.25), 191},
      {"gray 0 is white", Color::Gray(0), 255},
      {"CMYK K 50 %", Color::Cmyk(0, 0, 0, 0.5), 128},
      {"spot at full colour", Color::Spot("Black spot", 0), 0},
      {"spot at tint 0.75 (25 % ink)", Color::Spot("Black spot", 0.75), 191},
      {"RGB white", Color::Rgb(1, 1, 1), 255},
      {"black at opacity 0.5", Color::Gray(1), 128, 0.5},
  };
  for (auto& c : cases) {
    Art* a = Square(h.doc, c.color);
    a->opacity = c.opacity;
    EXPECT_NEAR(PixelAt(h.doc, a, area, 10, 10), c.gray, 1) << c.name;
    h.doc.Dispose(*a);
  }
}

// Solid areas of one colour one after another (a symbol's bars, filled shapes) are painted
// together, and the page is the one drawn object by object: seeded lines at any angle and widths,
// bars side by side, rectangles either way round and stars filled by either rule, in two colours,
// many overlapping, against the same objects each in a group of its own, every line dashed longer
// than itself so that it is stroked as a line.
TEST(DocumentRender, SolidAreasOneAfterAnotherPaintAsDrawnOneByOne) {
  const AIRealRect area{0, 200, 200, 0};
  auto page = [&](bool apart) {
    DocumentHost h;
    std::srand(80);
    auto uniform = [](double from, double to) { return from + (to - from) * std::rand() / RAND_MAX; };
    auto point = [](double x, double y) {
      AIPathSegment s;
      s.p = s.in = s.out = {x, y};
      return s;
    };
    for (int i = 0; i < 120; ++i) {
      Art* group = apart ? h.doc.NewArt(kGroupArt) : nullptr;
      Art* a = h.doc.NewArt(kPathArt, kPlaceInsideOnTop, group);
      auto& st = a->style.Edit();
      const Color color = Color::Gray(i % 7 < 4 ? 1 : 0.6);
      const int kind = i < 30 ? 0 : std::rand() % 4;
      const double x = uniform(10, 190), y = uniform(10, 190);
      if (kind <= 1) {  // a bar (30 side by side, then anywhere) or a line at any angle
        const double angle = kind == 0 ? 1.5707963 : uniform(0, 3.1415926), length = uniform(3, 60);
        const double x0 = kind == 0 ? 12 + 6 * i : x;
        a->segments = {point(x0, y), point(x0 + length * std::cos(angle), y + length * std::sin(angle))};
        st.fill = false;
        st.stroke = true;
        st.strokeColor = color;
        st.width = uniform(0.4, 5);
        if (apart) st.dash = {1000};
      } else if (kind == 2) {
        const double w = uniform(2, 30), v = uniform(2, 30);
        if (std::rand() % 2) a->segments = {point(x, y), point(x + w, y), point(x + w, y + v), point(x, y + v)};
        else a->segments = {point(x, y), point(x, y + v), point(x + w, y + v), point(x + w, y)};
      } else {  // a five-pointed star: its middle is filled by one rule, not by the other
        const double r = uniform(5, 25);
        for (int k = 0; k < 5; ++k)
          a->segments.push_back(point(x + r * std::cos(k * 4 * 3.1415926 / 5), y + r * std::sin(k * 4 * 3.1415926 / 5)));
        st.evenOdd = std::rand() % 2;
      }
      a->closed = kind >= 2;
      if (kind >= 2) {
        st.fill = true;
        st.fillColor = color;
      }
    }
    return host::render::RenderGray(h.doc, nullptr, area, 144);
  };
  const GrayImage together = page(false), apart = page(true);
  ASSERT_EQ(together.pixels.size(), apart.pixels.size());
  // Where two areas share a pixel without overlapping, painted together they cover it by the sum of
  // their parts, one after another a little less: a few levels, at a few edges.
  int worst = 0, inked = 0, differing = 0;
  for (std::size_t i = 0; i < apart.pixels.size(); ++i) {
    const int d = std::abs(together.pixels[i] - apart.pixels[i]);
    worst = std::max(worst, d);
    differing += d > 1;
    inked += apart.pixels[i] < 128;
  }
  EXPECT_GT(inked, 10000) << "the page holds the shapes";
  EXPECT_LE(worst, 16);
  EXPECT_LT(differing, inked / 50);
}

TEST(DocumentRender, ZeroWidthStrokesDrawNothingAndRoundCapsOnAPointDrawADot) {
  DocumentHost h;
  Art* a = h.doc.NewArt(kPathArt);
  AIPathSegment p;
  p.p = p.in = p.out = {10, 10};
  a->segments = {p, p};
  a->style.Edit().fill = false;
  a->style.Edit().stroke = true;
  a->style.Edit().width = 6;
  const AIRealRect area{0, 20, 20, 0};
  struct Case {
    const char* name;
    AILineCap cap;
    double width;
    bool ink;
  };
  for (Case c : {Case{"round cap dot", kAIRoundCap, 6, true}, Case{"butt cap: nothing", kAIButtCap, 6, false},
                 Case{"zero width: nothing", kAIRoundCap, 0, false}}) {
    a->style.Edit().cap = c.cap;
    a->style.Edit().width = c.width;
    EXPECT_EQ(PixelAt(h.doc, a, area, 10, 10) < 128, c.ink) << c.name;
  }
}

TEST(DocumentRender, HiddenObjectsHiddenLayersAndGuidesAreNotDrawn) {
  DocumentHost h;
  const AIRealRect area{0, 20, 20, 0};
  Art* a = Square(h.doc, Color::Gray(1));
  EXPECT_EQ(PixelAt(h.doc, nullptr, area, 10, 10), 0);
  a->attr = kArtHidden;
  EXPECT_EQ(PixelAt(h.doc, nullptr, area, 10, 10), 255);
  a->attr = 0;
  a->guide = true;
  EXPECT_EQ(PixelAt(h.doc, nullptr, area, 10, 10), 255);
  a->guide = false;
  h.doc.content().layers[0]->visible = false;
  EXPECT_EQ(PixelAt(h.doc, nullptr, area, 10, 10), 255);
}

}  // namespace
