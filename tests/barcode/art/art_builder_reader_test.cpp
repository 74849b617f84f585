// Symbols built into a document, rendered as the document is exported, and judged by zxing-cpp:
// a JAN-13 drawing of the JAN-13 engine and a QR Code module matrix (zint's "HELLO"), upright,
// rotated, mirrored and inverted. Then regeneration in place: a rotated and mirrored symbol made
// larger keeps the anchor point of every anchor code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "barcode/placement.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/support/render_decode.h"

namespace {

using art_builder_test::Apply;
using art_builder_test::ArtBuilderTest;
using art_builder_test::Mirror;
using art_builder_test::Rotation;
using art_builder_test::Then;

EanGeometryContext Anchored(std::int16_t anchor, bool regenerating) {
  EanGeometryContext ctx;
  ctx.originAnchor = anchor;
  ctx.regenerating = regenerating;
  return ctx;
}

enum class Symbol { kJan13, kQr };

struct ReadRow {
  Symbol symbol;
  double degrees;
  bool mirrored;
  bool inverted;
};

std::string Describe(const ReadRow& r) {
  return std::string(r.symbol == Symbol::kJan13 ? "JAN-13" : "QR") + " at " + std::to_string(r.degrees) + " degrees" +
         (r.mirrored ? " mirrored" : "") + (r.inverted ? " inverted" : "");
}

std::string Decoded(const std::vector<testing_support::Decoded>& found) {
  return found.empty() ? "(nothing)" : found.front().format + ": " + found.front().text;
}

TEST_F(ArtBuilderTest, BuiltSymbolsAreReadUprightRotatedMirroredAndInverted) {
  const ReadRow rows[] = {
      {Symbol::kJan13, 0, false, false}, {Symbol::kJan13, 90, false, false}, {Symbol::kJan13, 30, false, false},
      {Symbol::kJan13, 0, false, true},  {Symbol::kQr, 0, false, false},     {Symbol::kQr, 90, false, false},
      {Symbol::kQr, 30, false, false},   {Symbol::kQr, 0, true, false},      {Symbol::kQr, 0, false, true},
  };
  for (const ReadRow& r : rows) {
    SCOPED_TRACE(Describe(r));
    DeleteAll();
    globals().replacedGroup = nullptr;
    AIRealMatrix placement = Rotation(r.degrees, {200, 500});
    if (r.mirrored) placement = Then(Mirror(), placement);
    std::string expected;
    if (r.symbol == Symbol::kJan13) {
      EanUpcParams p = Jan13Params();
      p.inverted = r.inverted;
      const auto built = Jan13(p, {}, placement);
      ASSERT_EQ(built.err, kNoErr);
      ASSERT_EQ(Build(Options(&p), *built.drawing, BarcodeKind::kJan13), kNoErr);
      expected = "EAN-13: 4901234567894";
    } else {
      art_builder_test::ModuleDrawing qr;
      art_builder_test::DrawQrHello(qr, 4, placement);
      ASSERT_TRUE(qr.reference.error.empty()) << qr.reference.error;
      BarcodeArtOptions o = Options();
      o.inverted = r.inverted;
      ASSERT_EQ(Build(o, qr.drawing, BarcodeKind::kQr), kNoErr);
      expected = "QRCode: HELLO";
    }
    auto image = testing_support::RenderForReading(doc(), NewGroup(), 300);
    // A light-on-dark symbol is read as its negative.
    if (r.inverted)
      for (auto& px : image.pixels) px = static_cast<std::uint8_t>(255 - px);
    // The reader (zxing-cpp 1.4) does not try mirror images; reading the picture mirrored back
    // shows that every module landed at its mirror place.
    if (r.mirrored)
      for (int y = 0; y < image.height; ++y) {
        auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        std::reverse(row, row + image.width);
      }
    EXPECT_EQ(Decoded(testing_support::Decode(image)), expected);
  }
}

// The anchor point of a box path in the symbol's own frame: p0 its left-top corner, p1 its
// right-top, p3 its left-bottom, whatever rotation or mirroring the document gave it.
AIRealPoint BoxAnchor(const host::doc::Art& box, int anchor) {
  const AIRealPoint p0 = box.segments[0].p, p1 = box.segments[1].p, p3 = box.segments[3].p;
  const double across = (anchor % 3) / 2.0;
  const double down = (anchor / 3) / 2.0;
  return {p0.h + across * (p1.h - p0.h) + down * (p3.h - p0.h), p0.v + across * (p1.v - p0.v) + down * (p3.v - p0.v)};
}

double Angle(const host::doc::Art& box) {
  const AIRealPoint p0 = box.segments[0].p, p1 = box.segments[1].p;
  return std::atan2(p1.v - p0.v, p1.h - p0.h);
}

// Positive for a box drawn counter-clockwise (mirrored), negative as drawn.
double Turn(const host::doc::Art& box) {
  const AIRealPoint p0 = box.segments[0].p, p1 = box.segments[1].p, p3 = box.segments[3].p;
  return (p1.h - p0.h) * (p3.v - p0.v) - (p1.v - p0.v) * (p3.h - p0.h);
}

double Width(const host::doc::Art& box) {
  const AIRealPoint p0 = box.segments[0].p, p1 = box.segments[1].p;
  return std::hypot(p1.h - p0.h, p1.v - p0.v);
}

TEST_F(ArtBuilderTest, RegeneratingARotatedMirroredSymbolLargerKeepsItsAnchorPoint) {
  // Mirrored, then turned by 30 degrees and moved, by the user in the document.
  const AIRealMatrix userMove = Then(Then(AIRealMatrix{1, 0, 0, -1, 0, 0}, Rotation(30)), AIRealMatrix{1, 0, 0, 1, 150, 420});
  for (std::int16_t anchor = 0; anchor < kAnchorCodeCount; ++anchor) {
    SCOPED_TRACE(testing::Message() << "anchor " << anchor);
    DeleteAll();
    globals().replacedGroup = nullptr;
    EanUpcParams p = Jan13Params();
    auto first = Jan13(p, Anchored(anchor, false), AIRealMatrix{1, 0, 0, 1, 100, 300});
    ASSERT_EQ(Build(Options(&p), *first.drawing, BarcodeKind::kJan13), kNoErr);
    const AIArtHandle old = static_cast<AIArtHandle>(globals().selectedGroup);
    ASSERT_EQ(HostSuite<AIArtSuite>()->TransformArt(old, userMove, 1, kTransformObjects | kTransformChildren), kNoErr);
    const host::doc::Art& oldBox = *Tagged("Loc").front();
    const AIRealPoint kept = BoxAnchor(oldBox, anchor);
    const double angle = Angle(oldBox);
    const double width = Width(oldBox);
    ASSERT_GT(Turn(oldBox), 0) << "the user's move mirrors the symbol";

    AIRealMatrix placement;
    ASSERT_EQ(GetSymbolTransform(HandleOf(&oldBox), anchor, &placement), kNoErr);
    p.scale = 1.5;
    auto second = Jan13(p, Anchored(anchor, true), placement);
    ASSERT_EQ(Build(Options(&p), *second.drawing, BarcodeKind::kJan13), kNoErr);

    EXPECT_FALSE(HostSuite<AIArtSuite>()->ValidArt(old));
    const auto boxes = Tagged("Loc");
    ASSERT_EQ(boxes.size(), 1u);
    const host::doc::Art& box = *boxes.front();
    const AIRealPoint now = BoxAnchor(box, anchor);
    EXPECT_NEAR(now.h, kept.h, 1e-6);
    EXPECT_NEAR(now.v, kept.v, 1e-6);
    EXPECT_NEAR(Angle(box), angle, 1e-9);
    EXPECT_GT(Turn(box), 0) << "still mirrored";
    EXPECT_NEAR(Width(box), 1.5 * width, 1e-6);
  }
}

TEST_F(ArtBuilderTest, RegeneratingAnUprightSymbolKeepsTheAnchorOfItsBounds) {
  EanUpcParams p = Jan13Params();
  const std::int16_t anchor = 8;  // right-bottom
  auto first = Jan13(p, Anchored(anchor, false), AIRealMatrix{1, 0, 0, 1, 100, 300});
  ASSERT_EQ(Build(Options(&p), *first.drawing, BarcodeKind::kJan13), kNoErr);
  const host::doc::Art& oldBox = *Tagged("Loc").front();
  const AIRealPoint kept = BoxAnchor(oldBox, anchor);
  AIRealMatrix placement;
  ASSERT_EQ(GetSymbolTransform(HandleOf(&oldBox), anchor, &placement), kNoErr);
  EXPECT_EQ(placement, (AIRealMatrix{1, 0, 0, 1, kept.h, kept.v})) << "a plain translation";
}

}  // namespace
