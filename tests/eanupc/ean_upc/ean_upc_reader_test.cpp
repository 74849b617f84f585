// Symbols judged by an independent reader: each drawing is rendered with cairo (the background box
// and stroked bars, as the art builder paints them) and decoded by zxing-cpp.
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1  // Result::text() as UTF-8
#include <ZXing/ReadBarcode.h>

#include <string>

#include "tests/eanupc/ean_upc/ean_upc_test_support.h"
#include "tests/support/drawing_raster.h"

namespace {

using eanupc_test::Build;
using eanupc_test::Engine;
using eanupc_test::Params;

std::string Decode(const testing_support::GrayImage& image, Engine engine) {
  ZXing::DecodeHints hints;
  const ZXing::BarcodeFormat formats[] = {ZXing::BarcodeFormat::EAN13, ZXing::BarcodeFormat::UPCA,
                                          ZXing::BarcodeFormat::EAN8, ZXing::BarcodeFormat::UPCE};
  hints.setFormats(formats[static_cast<int>(engine)]);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? result.text() : "(no symbol: " + ZXing::ToString(result.error()) + ")";
}

// What the reader reports: the symbol's digits, a blank, then the add-on digits.
std::string Expected(const EanUpcEncoding& e) {
  return e.addOnDigits().empty() ? std::string(e.symbol()) : std::string(e.symbol()) + " " + std::string(e.addOnDigits());
}

struct Symbol {
  Engine engine;
  const char* data;
  const char* addOn;
};

const Symbol kSymbols[] = {
    {Engine::Jan13, "4901234567894", ""},
    {Engine::Jan13, "491234567890", "12"},
    {Engine::Jan13, "4912345678904", "12345"},
    {Engine::Upca, "01234567890", ""},
    {Engine::Upca, "036000291452", "12"},
    {Engine::Upca, "0-12345-67890", "54321"},
    {Engine::Jan8, "4912349", ""},
    {Engine::Jan8, "491-2349", "12"},
    {Engine::Jan8, "49123494", "12345"},
    {Engine::Upce, "078349", ""},
    {Engine::Upce, "0783491", "12"},
    {Engine::Upce, "123453", "54321"},
};

struct Bearer {
  EanBearerKind kind;
  double width;
};

const Bearer kBearers[] = {
    {EanBearerKind::None, 0},
    {EanBearerKind::Frame, 0.66},
    {EanBearerKind::TopAndBottom, 0.99},
    {EanBearerKind::Frame, 0},  // no width: no bearer
};

TEST(EanUpcReader, DecodesEveryBearerKindUprightAndInverted) {
  for (const Symbol& s : kSymbols)
    for (const Bearer& bearer : kBearers)
      for (bool inverted : {false, true}) {
        SCOPED_TRACE(testing::Message() << eanupc_test::EngineName(s.engine) << ' ' << s.data << " + \"" << s.addOn
                                        << "\" bearer " << static_cast<int>(bearer.kind) << '/' << bearer.width
                                        << (inverted ? " inverted" : ""));
        EanUpcParams p = Params(s.engine, s.data, s.addOn);
        p.bearerKind = static_cast<std::int16_t>(bearer.kind);
        p.bearerWidth = bearer.width;
        p.inverted = inverted;
        const auto built = Build(s.engine, p);
        ASSERT_EQ(built.err, kNoErr);
        testing_support::GrayImage image = testing_support::RasterizeDrawing(*built.drawing, {.inverted = inverted});
        // An inverted symbol is read as a reader reads a negative.
        if (inverted) image.Negate();
        EXPECT_EQ(Decode(image, s.engine), Expected(built.encoding));
      }
}

// Scale, bar-width correction, round ends and origin anchor change where and how thick bars are
// drawn; the symbol must stay readable.
TEST(EanUpcReader, DecodesScaledCorrectedAndRoundEndedSymbols) {
  struct Variant {
    double scale;
    double correction;
    bool round;
    std::int16_t anchor;
  };
  const Variant variants[] = {{0.8, -20, false, 0}, {2.0, 0, true, 4}, {1.0, 30, true, 8}, {0.5, -10, true, 0}};
  for (const Symbol& s : kSymbols)
    for (const Variant& v : variants) {
      SCOPED_TRACE(testing::Message() << s.data << " scale " << v.scale << " correction " << v.correction
                                      << (v.round ? " round" : "") << " anchor " << v.anchor);
      EanUpcParams p = Params(s.engine, s.data, s.addOn);
      p.scale = v.scale;
      p.barWidthCorrection = v.correction;
      p.roundBarEnds = v.round;
      EanGeometryContext ctx;
      ctx.originAnchor = v.anchor;
      const auto built = Build(s.engine, p, ctx, {1, 0, 0, 1, 300, 500});
      ASSERT_EQ(built.err, kNoErr);
      EXPECT_EQ(Decode(testing_support::RasterizeDrawing(*built.drawing, {.pixelsPerPoint = 4 / v.scale}), s.engine),
                Expected(built.encoding));
    }
}

}  // namespace
