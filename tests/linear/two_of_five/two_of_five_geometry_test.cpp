// Interleaved 2 of 5 geometry through the linear frame: the bars against zint's module pattern, and
// the frame's invariants over bearers, origins, anchors and scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/linear/two_of_five/two_of_five_test_support.h"
#include "tests/support/drawing_checks.h"

namespace {

using tof_test::Build;
using tof_test::Params;
using testing_support::BoxOf;
using testing_support::Covered;
using testing_support::ExpectSameDrawing;
using testing_support::Inside;

// zint 2.11, BARCODE_C25INTER ("zint -b 3 -d 01490123456789"), row 0 of its encoded data: start
// pattern, seven digit pairs, stop pattern, narrow = 1 module, wide = 3. Recorded once.
constexpr const char* kZintItf01490123456789 =
    "1010"                // start
    "100010111011101000"  // 01
    "101000111010001110"  // 49
    "100010111011101000"  // 01
    "100011100010101110"  // 23
    "100010111000101110"  // 45
    "101110111010001000"  // 67
    "111010001011100010"  // 89
    "11101";              // stop

// The modules the bars of a drawing (scale 1, no bearers, identity placement) show from the left
// edge of the first bar: '1' where a bar covers the module, bars classified by width.
std::string ModulesOf(const BarcodeDrawing& d, double module) {
  // The left edge of the first bar, the path at lastStyledPath; every module index is counted from
  // it, so the row begins with the start pattern's first bar and the paths before it (box and
  // bearers) are skipped.
  const double x0 = d.paths[d.lastStyledPath].points[0].h - d.paths[d.lastStyledPath].lineWidth / 2;
  std::string modules;
  for (std::int32_t i = d.lastStyledPath; i < d.pathCount; ++i) {
    const BarPath& bar = d.paths[i];
    // Offsets and widths are rounded to whole modules so that floating-point drift in point
    // coordinates cannot shift a bar by one module.
    const auto first = static_cast<long>(std::lround((bar.points[0].h - bar.lineWidth / 2 - x0) / module));
    const auto count = static_cast<long>(std::lround(bar.lineWidth / module));
    // The row only grows up to the end of the current bar, so the gaps between bars stay '0' and
    // the row ends at the last bar, as zint's row ends on the stop pattern's final bar.
    if (modules.size() < static_cast<std::size_t>(first + count)) modules.resize(static_cast<std::size_t>(first + count), '0');
    for (long m = first; m < first + count; ++m) modules[static_cast<std::size_t>(m)] = '1';
  }
  return modules;
}

// At ratio 3 a wide bar spans exactly three modules, so the drawn pattern can be compared module
// for module with zint's row.
TEST(TwoOf5Geometry, BarsEqualZintsModulesAtRatio3) {
  TofParams p = Params("1490123456789");
  p.wideRatio = 3;
  const auto built = Build(p);
  ASSERT_EQ(built.err, kNoErr);
  ASSERT_EQ(built.encoding.digits, "01490123456789");
  // The module is the narrow width in points because these drawings are built at scale 1.
  EXPECT_EQ(ModulesOf(*built.drawing, MmToPoints(p.narrowWidth)), kZintItf01490123456789);
  // 135 modules are 4 for the start pattern, plus 7 digit pairs of 18 modules each, plus 5 for the
  // stop pattern.
  EXPECT_EQ(std::string(kZintItf01490123456789).size(), 135u);
}

// The anchor point of the box path in document coordinates (y up; code 0 left-top ... 8 right-bottom).
AIRealPoint AnchorOf(const BarcodeDrawing& d, int anchor) {
  const AIRealRect b = BoxOf(d);
  // anchor % 3 picks the column (left, centre, right) and anchor / 3 the row (top, middle,
  // bottom); with y up the row is subtracted from the top. For example, anchor 5 is the right edge
  // at mid-height.
  return {b.left + (b.right - b.left) * (anchor % 3) / 2.0, b.top - (b.top - b.bottom) * (anchor / 3) / 2.0};
}

// The nested loops cover 3 × 2 × 2 × 9 × 3 × 2 = 648 combinations, all placed by the same
// translation.
TEST(TwoOf5Geometry, FrameInvariants) {
  const AIRealMatrix placement{1, 0, 0, 1, 120, 640};
  for (std::int16_t kind : {0, 1, 2})
    for (double width : {0.0, 0.6})
      for (bool legacy : {false, true})
        for (std::int16_t anchor = 0; anchor < 9; ++anchor)
          for (double scale : {0.5, 1.0, 2.5})
            for (bool regenerating : {false, true}) {
              SCOPED_TRACE(testing::Message() << "bearer " << kind << '/' << width << (legacy ? " legacy" : "")
                                              << " anchor " << anchor << " scale " << scale
                                              << (regenerating ? " regenerating" : ""));
              TofParams p = Params("1490123456789");
              p.bearerKind = kind;
              p.bearerWidth = width;
              p.scale = scale;
              // Alternating the top margin by anchor parity covers both the case where the bars
              // reach the bearer's centre line and the case where they do not, without adding a
              // further loop.
              p.topMargin = anchor % 2 == 0 ? 0 : 0.254;  // bars into the bearer's centre line, or not
              SymbolGeometryContext ctx;
              ctx.originAnchor = anchor;
              ctx.legacyBearerOrigin = legacy;
              ctx.regenerating = regenerating;
              const auto built = Build(p, ctx, placement);
              ASSERT_EQ(built.err, kNoErr);
              const BarcodeDrawing& d = *built.drawing;
              // Kind 0 adds one path and kind 1 adds two, but only when the width is positive;
              // kind 2 or a zero width adds none.
              const int bearers = width > 0 && kind < 2 ? (kind == 0 ? 1 : 2) : 0;
              // One box path, the bearers, five bars for each of the seven digit pairs, and two
              // bars each for the start and stop patterns.
              ASSERT_EQ(d.pathCount, 1 + bearers + 5 * 7 + 4);
              EXPECT_EQ(d.lastStyledPath, 1 + bearers);
              const AIRealRect box = BoxOf(d);

              // The box is the measured width (both frame bearers inside it, unless the legacy origin).
              TofParams whole = p;
              // Size basis 0 measures the whole symbol, margins and frame included. A legacy frame
              // is centred on the box edges, so half its width lies outside on each side, and the
              // box is narrower by one frame width.
              whole.sizeBasis = 0;
              const double frame = bearers == 1 ? MmToPoints(width) : 0;
              const double expected = MmToPoints(MeasureTwoOf5Size(whole, built.encoding.digits)) - (legacy ? frame : 0);
              // Dividing by the scale compares the box against the unscaled measurement.
              EXPECT_NEAR((box.right - box.left) / scale, expected, 1e-9);

              for (std::int32_t i = 1 + bearers; i < d.pathCount; ++i) EXPECT_TRUE(Inside(Covered(d.paths[i]), box)) << "bar " << i;
              for (std::int32_t i = 1; i <= bearers; ++i) {
                if (!legacy) {
                  EXPECT_TRUE(Inside(Covered(d.paths[i]), box)) << "bearer " << i;
                } else {
                  // Centred on the box's edges.
                  const AIRealRect line = testing_support::PointBounds(d.paths[i]);
                  EXPECT_NEAR(line.left, box.left, 1e-9);
                  EXPECT_NEAR(line.right, box.right, 1e-9);
                  // A legacy bearer lies on either the box's top edge or its bottom edge.
                  EXPECT_TRUE(std::abs(line.top - box.top) < 1e-9 || std::abs(line.bottom - box.bottom) < 1e-9);
                }
              }

              // A regenerated symbol keeps its anchor point at the placement; a new one its top-left corner.
              const int effective = legacy ? 0 : anchor;
              const AIRealPoint at = AnchorOf(d, regenerating ? effective : 0);
              EXPECT_NEAR(at.h, placement.tx, 1e-9);
              EXPECT_NEAR(at.v, placement.ty, 1e-9);
            }
}

// A bearer of zero width must add no path and leave every other path unchanged.
TEST(TwoOf5Geometry, ZeroWidthBearerDrawsLikeNone) {
  TofParams none = Params("123456");
  none.bearerKind = 2;
  const auto plain = Build(none);
  for (std::int16_t kind : {0, 1}) {
    TofParams p = none;
    p.bearerKind = kind;
    p.bearerWidth = 0;
    const auto built = Build(p);
    ASSERT_EQ(built.err, kNoErr);
    ExpectSameDrawing(*built.drawing, *plain.drawing);
    p.bearerWidth = 0.5;
    // At 0.5 mm the bearers appear: one path for kind 0, two for kind 1.
    EXPECT_EQ(Build(p).drawing->pathCount, plain.drawing->pathCount + (kind == 0 ? 1 : 2));
  }
}

TEST(TwoOf5Geometry, RoundEndsWithACorrectionReachTheSquareEnds) {
  for (double scale : {0.5, 2.0})
    for (double correction : {-20.0, 30.0}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " correction " << correction);
      TofParams p = Params("123456");
      p.scale = scale;
      p.barWidthCorrection = correction;
      const auto square = Build(p);
      p.roundBarEnds = 1;
      const auto round = Build(p);
      for (std::int32_t i = round.drawing->lastStyledPath; i < round.drawing->pathCount; ++i) {
        const BarPath& r = round.drawing->paths[i];
        const BarPath& s = square.drawing->paths[i];
        EXPECT_EQ(r.lineCap, 1);
        EXPECT_EQ(s.lineCap, 0);
        // Each round end is pulled half a line width inside the square end, so the cap reaches
        // exactly where the square end was. Because the correction and the scale change the line
        // width, this checks that the inset uses the corrected, scaled width.
        EXPECT_NEAR(r.points[0].v + r.lineWidth / 2, s.points[0].v, 1e-9);
        EXPECT_NEAR(r.points[1].v - r.lineWidth / 2, s.points[1].v, 1e-9);
      }
    }
  // A bar shorter than its width: both ends meet in its middle, never crossing.
  TofParams p = Params("123456");
  p.barHeight = 0.1;
  p.roundBarEnds = 1;
  p.scale = 2;
  const auto built = Build(p);
  for (std::int32_t i = built.drawing->lastStyledPath; i < built.drawing->pathCount; ++i)
    EXPECT_GE(built.drawing->paths[i].points[0].v, built.drawing->paths[i].points[1].v - 1e-12);
}

TEST(TwoOf5Geometry, TextPlacementAndSizeBases) {
  TofParams p = Params("123456");
  p.leftMargin = 2;
  p.rightMargin = 3;
  const auto built = Build(p);
  ASSERT_EQ(built.drawing->textCount, 1);
  const TextInfo& t = built.drawing->textInfo[0];
  EXPECT_EQ(TextInfoText(t), "123456");
  EXPECT_EQ(t.justification, kJustifyCentre) << "the standard placement is centred";
  const BarcodeDrawing& d = *built.drawing;
  // The centred text sits midway between path 1's left edge and the last path's right edge.
  const double firstLeft = d.paths[1].points[0].h - d.paths[1].lineWidth / 2;
  const double lastRight = d.paths[d.pathCount - 1].points[0].h + d.paths[d.pathCount - 1].lineWidth / 2;
  EXPECT_NEAR(t.x, (firstLeft + lastRight) / 2, 1e-9);
  // The baseline lies below the top margin, the bar height and the text offset; it is negative
  // because y is up.
  EXPECT_NEAR(t.y, -MmToPoints(p.topMargin + p.barHeight + p.textOffset), 1e-9);
  EXPECT_EQ(d.paths[0].groupLevel, 1);

  p.textPlacement = 3;
  EXPECT_NEAR(Build(p).drawing->textInfo[0].x, lastRight, 1e-9);
  // Placement 7 draws no text, and the box path's group level then drops from 1 to 0.
  p.textPlacement = 7;
  EXPECT_EQ(Build(p).drawing->textCount, 0);
  EXPECT_EQ(Build(p).drawing->paths[0].groupLevel, 0);

  // Bars only, with margins, and with both frame bearers.
  const std::string digits = built.encoding.digits;
  const double bars = (lastRight - firstLeft) / kPointsPerMm;
  p.bearerKind = 0;
  p.bearerWidth = 0.5;
  // Basis 2 measures the bars only.
  p.sizeBasis = 2;
  EXPECT_NEAR(MeasureTwoOf5Size(p, digits), bars, 1e-9);
  p.sizeBasis = 1;
  // Basis 1 adds the margins: 2 + 3 = 5 mm.
  EXPECT_NEAR(MeasureTwoOf5Size(p, digits), bars + 5, 1e-9);
  p.sizeBasis = 0;
  // Basis 0 also adds the frame bearer on each side: 5 + 2 × 0.5 = 6 mm.
  EXPECT_NEAR(MeasureTwoOf5Size(p, digits), bars + 6, 1e-9);
  p.bearerKind = 1;
  // Kind 1 bearers are top and bottom lines, so they add no width over basis 0's margins.
  EXPECT_NEAR(MeasureTwoOf5Size(p, digits), bars + 5, 1e-9);
}

TEST(TwoOf5Geometry, RefusesDigitsItCannotDraw) {
  TofParams p = Params("123456");
  BarcodeDrawing d;
  // Paths are counted for six digits, so eight digits need more bars than were allocated and are
  // refused rather than written past the end.
  d.pathCount = TwoOf5PathCount(p, "123456");
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  AIRealMatrix m;
  // An odd digit count cannot be interleaved into pairs; a letter and empty digits are refused in
  // the same way.
  EXPECT_EQ(BuildTwoOf5Geometry(p, "", "12345", {}, d, m), kBadParameterErr);
  EXPECT_EQ(BuildTwoOf5Geometry(p, "", "12a4", {}, d, m), kBadParameterErr);
  EXPECT_EQ(BuildTwoOf5Geometry(p, "", "", {}, d, m), kBadParameterErr);
  EXPECT_EQ(BuildTwoOf5Geometry(p, "", "12345678", {}, d, m), kBadParameterErr) << "more bars than allocated";
  EXPECT_EQ(BuildTwoOf5Geometry(p, "", "123456", {}, d, m), kNoErr);
}

}  // namespace
