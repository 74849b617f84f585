// The book code's drawing: path and text counts, positions of the parts, the price text, and both
// rows judged by zxing-cpp.
#include <gtest/gtest.h>

// Defined before the zxing include so that Result::text() returns a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_geometry.h"
#include "tests/support/drawing_raster.h"

namespace {

BookParams GeometryFactory() {
  BookParams p;
  SetBookFactoryNumbers(p);
  return p;
}

// The drawing owns the path and text arrays. err records the first step that failed. placement is
// handed to BuildBookGeometry by reference.
struct BuiltBook {
  std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
  AIErr err = kNoErr;
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
};

// The path and text arrays are sized from the counts before building. An allocation failure
// returns early with err set and the geometry left unbuilt.
BuiltBook Build(const BookParams& p, const BookGeometryContext& ctx = {}, AIRealMatrix placement = {1, 0, 0, 1, 0, 0}) {
  BuiltBook b;
  b.placement = placement;
  const BookData data = CheckBookData(p);
  const BookDrawingCounts counts = BookDrawingCountsOf(p);
  b.drawing->pathCount = counts.pathCount;
  b.drawing->textCount = counts.textCount;
  if ((b.err = b.drawing->AllocPaths()) != kNoErr) return b;
  if ((b.err = b.drawing->AllocTextInfo(HeapTextInfoAllocator::Instance())) != kNoErr) return b;
  b.err = BuildBookGeometry(p, data.encodedDigits(), data.textLine, ctx, *b.drawing, b.placement);
  return b;
}

// Only valid EAN-13 reads are kept, and they are sorted so the result does not depend on the order
// the reader finds them. "1922…" sorts before "9784…".
std::vector<std::string> DecodeAll(const testing_support::GrayImage& image) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN13);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  std::vector<std::string> texts;
  for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints))
    if (r.isValid()) texts.push_back(r.text());
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The text is length-prefixed: text[0] is the byte count and the bytes follow, so a single "9" has
// text[0] == 1.
std::string TextOf(const TextInfo& t) { return {reinterpret_cast<const char*>(t.text + 1), t.text[0]}; }

TEST(BookReader, DecodesBothRows) {
  struct Variant {
    const char* name;
    void (*apply)(BookParams&);
  };
  const Variant variants[] = {
      {"factory", [](BookParams&) {}},
      {"JAN style", [](BookParams& p) { p.symbolStyle = 1; }},
      {"scaled, corrected, round ends", [](BookParams& p) {
         p.scale = 0.8;
         p.barWidthCorrection = -20;
         p.roundBarEnds = 1;
       }},
      {"digits hidden", [](BookParams& p) { p.textPlacement = 5; }},
      {"10-digit form", [](BookParams& p) { p.isbnForm = kIsbnForm10; }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    BookParams p = GeometryFactory();
    v.apply(p);
    const BuiltBook b = Build(p);
    ASSERT_EQ(b.err, kNoErr);
    EXPECT_EQ(b.drawing->pathCount, 61);
    const std::vector<std::string> expected{"1922000017507", "9784777771233"};
    // Dividing by the scale raises the resolution as the symbol shrinks; at scale 0.8 the raster
    // uses 5 pixels per point.
    EXPECT_EQ(DecodeAll(testing_support::RasterizeDrawing(*b.drawing, {.pixelsPerPoint = 4 / p.scale})), expected);
  }
}

// Both rows give 61 paths and 28 texts. Turning the price symbol off removes 30 paths and 13
// texts. With neither symbol on, only a 5 mm wide, zero-height box path and 2 texts remain.
TEST(BookGeometry, CountsBySymbolsShown) {
  BookParams p = GeometryFactory();
  EXPECT_EQ(Build(p).drawing->pathCount, 61);
  EXPECT_EQ(Build(p).drawing->textCount, 28);
  p.priceSymbolOn = 0;
  EXPECT_EQ(Build(p).drawing->pathCount, 31);
  EXPECT_EQ(Build(p).drawing->textCount, 15);
  p.textPlacement = 3;
  EXPECT_EQ(Build(p).drawing->textCount, 3);
  p.isbnSymbolOn = 0;
  const BuiltBook none = Build(p);
  ASSERT_EQ(none.drawing->pathCount, 1);
  const BarPath& box = none.drawing->paths[0];
  EXPECT_NEAR(box.points[2].h - box.points[0].h, MmToPoints(5), 1e-9);
  EXPECT_NEAR(box.points[2].v - box.points[0].v, 0, 1e-9);
  ASSERT_EQ(none.drawing->textCount, 2);
  EXPECT_EQ(none.drawing->textInfo[0].x, 0);  // the ISBN line at the origin
  EXPECT_EQ(none.drawing->textInfo[0].y, 0);
  // The lower symbol without the upper one draws nothing.
  p.priceSymbolOn = 1;
  // Counts of 0 mean that Build would allocate no paths at all.
  EXPECT_EQ(BookDrawingCountsOf(p).pathCount, 0);
}

// Only two 13-digit rows are accepted. A single row, a row containing a non-digit, and an empty
// string are all refused with kBadParameterErr.
TEST(BookGeometry, RefusesDigitsThatAreNotTwoRows) {
  const BookParams p = GeometryFactory();
  for (const char* digits : {"9784777771233", "978477777123319220000175X7", ""}) {
    BarcodeDrawing d;
    d.pathCount = 61;
    ASSERT_EQ(d.AllocPaths(), kNoErr);
    AIRealMatrix at{1, 0, 0, 1, 0, 0};
    EXPECT_EQ(BuildBookGeometry(p, digits, "ISBN", {}, d, at), kBadParameterErr) << digits;
  }
}

TEST(BookGeometry, JanStyleLengthensGuardsAndPlacesTheFirstDigit) {
  BookParams p = GeometryFactory();
  p.symbolStyle = 1;
  p.textPlacement = 3;  // ignored in JAN style
  const BuiltBook b = Build(p);
  const BarcodeDrawing& d = *b.drawing;
  const auto length = [&](int i) { return d.paths[i].points[0].v - d.paths[i].points[1].v; };
  // The left guard, path 1, is 1.65 mm longer than path 3.
  EXPECT_NEAR(length(1) - length(3), MmToPoints(1.65), 1e-9);  // left guard against a character bar
  ASSERT_EQ(d.textCount, 28);
  EXPECT_EQ(TextOf(d.textInfo[0]), "9");
  EXPECT_NEAR(d.textInfo[0].x, MmToPoints(5 - 3.63), 1e-9);
  EXPECT_EQ(d.textInfo[0].justification, kJustifyLeft);
  // Each row contributes 13 digit texts, so index 13 is the first digit of the price row.
  EXPECT_EQ(TextOf(d.textInfo[13]), "1");  // the price row's first digit
}

TEST(BookGeometry, TextLinesAndPriceText) {
  BookParams p = GeometryFactory();
  const BuiltBook b = Build(p);
  const BarcodeDrawing& d = *b.drawing;
  ASSERT_EQ(d.textCount, 28);
  // Indices 26 and 27 follow the 26 digit texts.
  const TextInfo& isbn = d.textInfo[26];
  EXPECT_EQ(TextOf(isbn), "ISBN978-4-77777-123-3\rC2000 ¥1750E");
  EXPECT_EQ(isbn.colorSlot, 2);
  // The leading is twice 13, the size the expectation uses for this line.
  EXPECT_NEAR(isbn.leading, 13.0 * 2, 1e-9);
  const TextInfo& price = d.textInfo[27];
  EXPECT_EQ(TextOf(price), "定価：1925円（本体1750円＋税10%）");
  EXPECT_EQ(price.colorSlot, 3);
  EXPECT_NEAR(price.x, MmToPoints(5) + p.priceTextX, 1e-9);
  EXPECT_NEAR(price.y, -MmToPoints(5) + p.priceTextY, 1e-9);

  // An empty base label drops the "（本体…円" part of the composed text.
  SetBookText(p.baseLabel, "");
  EXPECT_EQ(ComposeBookPriceText(p), "定価：1750円＋税10%）");
  p.taxIncludedForm = 0;
  // "<CR>" becomes a carriage return, while the incomplete "<TA" is kept literally.
  SetBookText(p.priceLabel, "定価<CR>本体<TA");
  EXPECT_EQ(ComposeBookPriceText(p), "定価\r本体<TA1750円＋税");
  // TAB, LF, VT and FF become control characters; an unknown tag such as "<X>" is kept as typed.
  SetBookText(p.priceSuffix, "<TAB><LF><VT><FF><X>");
  EXPECT_EQ(ComposeBookPriceText(p), "定価\r本体<TA1750\t\n\v\f<X>");
  SetBookText(p.priceSuffix, "<");
  EXPECT_EQ(ComposeBookPriceText(p), "定価\r本体<TA1750<");
  // A 200-character label and a 200-character suffix together compose an empty text.
  std::string big(200, 'x');
  SetBookText(p.priceLabel, big);
  SetBookText(p.priceSuffix, big);
  EXPECT_EQ(ComposeBookPriceText(p), "");
}

// The tax-included text prints the rate its price was computed with: 1750 at 8.5 % is 1898.75,
// rounded down 1898, printed with "8.5%", not "8%".
TEST(BookGeometry, PriceTextPrintsTheRateItsPriceUses) {
  struct Row {
    double rate;
    const char* text;
  } rows[] = {
      {10, "定価：1925円（本体1750円＋税10%）"},
      {8, "定価：1890円（本体1750円＋税8%）"},
      {8.5, "定価：1898円（本体1750円＋税8.5%）"},
      {8.25, "定価：1894円（本体1750円＋税8.25%）"},   // 1894.375
      {8.333, "定価：1895円（本体1750円＋税8.33%）"},  // taken in hundredths: 1895.775
      {150, "定価：3500円（本体1750円＋税100%）"},     // held to 100 %, and so printed
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rate);
    BookParams p = GeometryFactory();
    p.thousandsSeparator = 0;
    p.taxRate = r.rate;
    // The rates give 1750 × 1.08 = 1890 and 1750 × 1.10 = 1925, each rounded down. A rate of 150
    // is held to 100, giving 3500.
    RecomputeBookPrices(p);
    EXPECT_EQ(ComposeBookPriceText(p), r.text);
  }
}

// With anchor 4, a regenerated symbol's box is centred on the placement point (100, 100). A fresh
// symbol instead puts the box's first point at that point.
TEST(BookGeometry, AnchorFourCentresARegeneratedSymbol) {
  BookParams p = GeometryFactory();
  BookGeometryContext ctx;
  ctx.symbol.originAnchor = 4;
  ctx.symbol.regenerating = true;
  const BuiltBook regen = Build(p, ctx, {1, 0, 0, 1, 100, 100});
  const BarPath& box = regen.drawing->paths[0];
  EXPECT_NEAR((box.points[0].h + box.points[2].h) / 2, 100, 1e-9);
  EXPECT_NEAR((box.points[0].v + box.points[2].v) / 2, 100, 1e-9);
  ctx.symbol.regenerating = false;
  const BuiltBook fresh = Build(p, ctx, {1, 0, 0, 1, 100, 100});
  EXPECT_NEAR(fresh.drawing->paths[0].points[0].h, 100, 1e-9);
  EXPECT_NEAR(fresh.drawing->paths[0].points[0].v, 100, 1e-9);
}

}  // namespace
