// Geometry of JAN-13 and UPC-A: invariants over a grid of parameters, bearer reach, widths, round
// ends and path counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/eanupc/ean_upc/ean_upc_test_support.h"
#include "tests/support/drawing_checks.h"

namespace {

using eanupc_test::Build;
using eanupc_test::Built;
using eanupc_test::Engine;
using eanupc_test::Params;
using testing_support::BoxOf;
using testing_support::Covered;
using testing_support::ExpectSameDrawing;
using testing_support::Inside;

constexpr double kEps = 1e-9;

struct GridPoint {
  Engine engine;
  const char* addOn;
  double scale;
  EanBearerKind bearer;
  double bearerWidth;
  bool tightMargins;
  double correction;
  std::int16_t anchor;
};

std::string Describe(const GridPoint& g) {
  return testing::PrintToString(std::vector<std::string>{
      eanupc_test::EngineName(g.engine), std::string("addOn=") + g.addOn, "scale=" + std::to_string(g.scale),
      "bearer=" + std::to_string(static_cast<int>(g.bearer)) + "/" + std::to_string(g.bearerWidth),
      g.tightMargins ? "tight margins" : "default margins", "correction=" + std::to_string(g.correction),
      "anchor=" + std::to_string(g.anchor)});
}

EanUpcParams ParamsAt(const GridPoint& g, bool round) {
  EanUpcParams p = Params(g.engine, eanupc_test::OpsOf(g.engine).sampleData, g.addOn);
  p.scale = g.scale;
  p.bearerKind = static_cast<std::int16_t>(g.bearer);
  p.bearerWidth = g.bearerWidth;
  if (g.tightMargins) {
    // The least room that holds the bars: guard bars run guardBarHeight - barHeight below the
    // character bars, into the bottom margin.
    p.leftMargin = p.rightMargin = 0.33;
    p.topMargin = 0;
    p.bottomMargin = p.guardBarHeight - p.barHeight;
  }
  p.barWidthCorrection = g.correction;
  p.roundBarEnds = round;
  return p;
}

std::vector<GridPoint> Grid() {
  std::vector<GridPoint> grid;
  const std::pair<EanBearerKind, double> bearers[] = {{EanBearerKind::None, 0},
                                                      {EanBearerKind::Frame, 0.5},
                                                      {EanBearerKind::TopAndBottom, 0.8},
                                                      {EanBearerKind::Frame, 0},
                                                      {EanBearerKind::TopAndBottom, 0}};
  for (Engine engine : eanupc_test::kEngines)
    for (const char* addOn : {"", "12", "12345"})
      for (double scale : {0.5, 1.0, 3.0})
        for (const auto& [bearer, width] : bearers)
          for (bool tight : {false, true})
            for (double correction : {-30.0, 0.0, 25.0})
              for (std::int16_t anchor : {0, 4, 8}) grid.push_back({engine, addOn, scale, bearer, width, tight, correction, anchor});
  return grid;
}

// Over the grid: the placement point is the symbol's top-left corner, the box is as wide as the
// measured size, every bar and bearer lies inside the box, round ends keep every bar's drawn
// length, and a bearer of width 0 draws exactly like no bearer.
TEST(EanUpcGeometry, InvariantsOverAGridOfParameters) {
  const AIRealMatrix placement{1, 0, 0, 1, 120, 700};
  for (const GridPoint& g : Grid()) {
    SCOPED_TRACE(Describe(g));
    EanGeometryContext ctx;
    ctx.originAnchor = g.anchor;
    const EanUpcParams p = ParamsAt(g, false);
    const Built square = Build(g.engine, p, ctx, placement);
    const Built round = Build(g.engine, ParamsAt(g, true), ctx, placement);
    ASSERT_EQ(square.err, kNoErr);
    ASSERT_EQ(round.err, kNoErr);
    const BarcodeDrawing& d = *square.drawing;

    const AIRealRect box = BoxOf(d);
    EXPECT_NEAR(box.left, placement.tx, kEps);
    EXPECT_NEAR(box.top, placement.ty, kEps);
    EXPECT_NEAR(box.right - box.left, MmToPoints(eanupc_test::OpsOf(g.engine).measure(p)) * p.scale, 1e-9);
    for (std::int32_t i = 1; i < d.pathCount; ++i) {
      EXPECT_TRUE(Inside(Covered(d.paths[i]), box)) << "square path " << i;
      EXPECT_TRUE(Inside(Covered(round.drawing->paths[i]), box)) << "round path " << i;
    }
    for (std::int32_t i = d.lastStyledPath; i < d.pathCount; ++i) {
      const AIRealRect a = Covered(d.paths[i]);
      const AIRealRect b = Covered(round.drawing->paths[i]);
      EXPECT_NEAR(a.top, b.top, 1e-9) << "bar " << i;
      EXPECT_NEAR(a.bottom, b.bottom, 1e-9) << "bar " << i;
      EXPECT_EQ(round.drawing->paths[i].lineCap, 1);
    }
    if ((g.bearer == EanBearerKind::Frame || g.bearer == EanBearerKind::TopAndBottom) && g.bearerWidth == 0) {
      GridPoint none = g;
      none.bearer = EanBearerKind::None;
      ExpectSameDrawing(d, *Build(g.engine, ParamsAt(none, false), ctx, placement).drawing);
    }
  }
}

// The widths of the worked examples: JAN-8 with its factory margins of 2.31 mm on each side, UPC-E
// with 2.97 and 2.31 mm; the add-on adds its gap and width, and bars only drops the margins.
TEST(EanUpcGeometry, Jan8AndUpceWidths) {
  EanUpcParams p = Params(Engine::Jan8, "4912349");
  p.leftMargin = p.rightMargin = 2.31;
  EXPECT_NEAR(MeasureJan8Size(p), 26.73, 1e-9);
  p.addOnKind = static_cast<std::int16_t>(EanAddOnKind::FiveDigits);
  EXPECT_NEAR(MeasureJan8Size(p), 26.73 + 2.31 + 15.51, 1e-9);
  p.sizeBasis = static_cast<std::int16_t>(EanSizeBasis::BarsOnly);
  EXPECT_NEAR(MeasureJan8Size(p), 22.11 + 2.31 + 15.51, 1e-9);

  EanUpcParams e = Params(Engine::Upce, "078349");
  e.leftMargin = 2.97;
  e.rightMargin = 2.31;
  EXPECT_NEAR(MeasureUpceSize(e), 22.11, 1e-9);
}

// When the symbol is regenerated in place, the anchor point of the new symbol lands on the
// placement point the old symbol gave.
TEST(EanUpcGeometry, RegeneratedSymbolKeepsItsAnchorPoint) {
  EanUpcParams p = Params(Engine::Jan13, "491234567890", "12345");
  p.scale = 1.5;
  p.bearerKind = static_cast<std::int16_t>(EanBearerKind::Frame);
  p.bearerWidth = 0.66;
  const AIRealMatrix placement{1, 0, 0, 1, 200, 300};
  struct Row {
    std::int16_t anchor;
    double fx, fy;  // anchor as fractions of width (rightwards) and height (downwards)
  };
  for (const Row& r : {Row{0, 0, 0}, Row{2, 1, 0}, Row{4, 0.5, 0.5}, Row{6, 0, 1}, Row{8, 1, 1}}) {
    EanGeometryContext ctx;
    ctx.originAnchor = r.anchor;
    ctx.regenerating = true;
    const Built b = Build(Engine::Jan13, p, ctx, placement);
    const AIRealRect box = BoxOf(*b.drawing);
    EXPECT_NEAR(box.left + r.fx * (box.right - box.left), 200, 1e-9) << "anchor " << r.anchor;
    EXPECT_NEAR(box.top - r.fy * (box.top - box.bottom), 300, 1e-9) << "anchor " << r.anchor;
    EXPECT_EQ(b.placement, placement) << "a regenerated symbol's placement is used as it is";
  }
}

// The older bearer origin: no bearer shift (the frame straddles the box's edge), the origin anchor
// taken as top-left.
TEST(EanUpcGeometry, LegacyBearerOriginKeepsTheOlderLayout) {
  EanUpcParams p = Params(Engine::Jan13, "491234567890");
  p.bearerKind = static_cast<std::int16_t>(EanBearerKind::Frame);
  p.bearerWidth = 0.5;
  EanGeometryContext ctx;
  ctx.originAnchor = 4;
  ctx.legacyBearerOrigin = true;
  const AIRealMatrix placement{1, 0, 0, 1, 50, 60};
  const Built b = Build(Engine::Jan13, p, ctx, placement);
  const BarcodeDrawing& d = *b.drawing;
  EXPECT_EQ(b.placement, placement);
  const AIRealRect box = BoxOf(d);
  EXPECT_NEAR(box.left, 50, 1e-9);
  EXPECT_NEAR(box.top, 60, 1e-9);
  EXPECT_NEAR(box.right - box.left, MmToPoints(MeasureJan13Size(p) - p.bearerWidth), 1e-9);
  EXPECT_NEAR(d.paths[1].points[0].h, 50, 1e-9) << "the frame's centre line on the box edge";
  const double firstBarLeft = d.paths[2].points[0].h - d.paths[2].lineWidth / 2;
  EXPECT_NEAR(firstBarLeft - 50, MmToPoints(p.bearerWidth / 2 + p.leftMargin), 1e-9);
}

// A path list too small for the symbol, or data that did not encode, draws nothing.
TEST(EanUpcGeometry, RefusesWhatItCannotDraw) {
  const EanUpcParams p = Params(Engine::Jan13, "491234567890", "12345");
  BarcodeDrawing d;
  d.pathCount = 31;  // the count without add-on
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  AIRealMatrix placement;
  EXPECT_EQ(BuildJan13Geometry(p, EncodeJan13("491234567890", "12345"), {}, d, placement), kBadParameterErr);
  EXPECT_EQ(d.pathCount, 0);
  EXPECT_EQ(BuildJan13Geometry(p, EncodeJan13("4912345", ""), {}, d, placement), kBadParameterErr);
  EXPECT_EQ(BuildJan13Geometry(p, EncodeUpca("01234567890", ""), {}, d, placement), kBadParameterErr)
      << "a UPC-A encoding is not JAN-13's";
  EXPECT_EQ(Jan13DrawingCounts(p, EncodeJan13("4912345", "")).pathCount, 0);
}

TEST(EanUpcGeometry, PathCountsFollowAddOnAndBearers) {
  struct Row {
    const char* addOn;
    EanBearerKind bearer;
    double width;
    std::int32_t morePaths;  // than the engine's symbol alone: 31 JAN-13 and UPC-A, 23 JAN-8, 18 UPC-E
  };
  const Row rows[] = {{"", EanBearerKind::None, 0, 0},      {"12", EanBearerKind::None, 0, 7},
                      {"12345", EanBearerKind::None, 0, 16}, {"", EanBearerKind::Frame, 0.5, 1},
                      {"12", EanBearerKind::TopAndBottom, 0.5, 9}, {"12345", EanBearerKind::TopAndBottom, 0, 16}};
  for (Engine engine : eanupc_test::kEngines)
    for (const Row& r : rows) {
      const auto& ops = eanupc_test::OpsOf(engine);
      EanUpcParams p = Params(engine, ops.sampleData, r.addOn);
      p.bearerKind = static_cast<std::int16_t>(r.bearer);
      p.bearerWidth = r.width;
      const Built b = Build(engine, p);
      EXPECT_EQ(b.drawing->pathCount, ops.paths + r.morePaths) << eanupc_test::EngineName(engine) << " " << r.addOn;
      EXPECT_EQ(b.drawing->lastStyledPath,
                ops.paths + r.morePaths - (ops.paths - 1) - EanAddOnPathCount(std::string_view(r.addOn).size()));
    }
}

// With no margin between them, bars reach the middle of a bearer bar: at the top all bars, at the
// bottom the character bars, and the guard bars only when they are as long as the character bars.
TEST(EanUpcGeometry, BarsReachIntoBearersWithoutMargin) {
  for (double guardHeight : {24.5, 22.85}) {
    EanUpcParams p = Params(Engine::Jan13, "491234567890");
    p.bearerKind = static_cast<std::int16_t>(EanBearerKind::TopAndBottom);
    p.bearerWidth = 1.0;
    p.topMargin = 0;
    p.bottomMargin = 0;
    p.guardBarHeight = guardHeight;
    const Built b = Build(Engine::Jan13, p);
    const BarcodeDrawing& d = *b.drawing;
    const double topBearer = d.paths[1].points[0].v;
    const double bottomBearer = d.paths[2].points[0].v;
    const BarPath& guard = d.paths[3];      // first bar of the left guard
    const BarPath& character = d.paths[5];  // first bar of the first left character
    EXPECT_DOUBLE_EQ(guard.points[0].v, topBearer);
    EXPECT_DOUBLE_EQ(character.points[0].v, topBearer);
    EXPECT_DOUBLE_EQ(character.points[1].v, bottomBearer);
    if (guardHeight == p.barHeight) {
      EXPECT_DOUBLE_EQ(guard.points[1].v, bottomBearer);
    } else {
      // Longer guard bars take no reach: they end guardBarHeight below the bars' top.
      const double barsTop = topBearer - MmToPoints(p.bearerWidth) / 2;
      EXPECT_NEAR(guard.points[1].v, barsTop - MmToPoints(guardHeight), 1e-9);
    }
  }
}

// UPC-A's outer characters are as long as the guard bars; its inner characters are not.
TEST(EanUpcGeometry, UpcaOuterCharactersRunToTheGuardBottom) {
  const Built b = Build(Engine::Upca, Params(Engine::Upca, "01234567890"));
  const BarcodeDrawing& d = *b.drawing;
  const double guardBottom = d.paths[1].points[1].v;
  const double characterBottom = d.paths[6].points[1].v;
  ASSERT_LT(guardBottom, characterBottom);
  for (std::int32_t i : {3, 4, 27, 28}) EXPECT_DOUBLE_EQ(d.paths[i].points[1].v, guardBottom) << "outer bar " << i;
}

TEST(EanUpcGeometry, WidthCorrectionAppliesToBarsOnlyAndStopsAtZero) {
  EanUpcParams p = Params(Engine::Jan13, "491234567890");
  p.bearerKind = static_cast<std::int16_t>(EanBearerKind::Frame);
  p.bearerWidth = 0.5;
  p.scale = 2;
  p.barWidthCorrection = -400;  // 0.4 mm narrower
  const Built b = Build(Engine::Jan13, p);
  const BarcodeDrawing& d = *b.drawing;
  EXPECT_DOUBLE_EQ(d.paths[1].lineWidth, MmToPoints(0.5) * 2) << "the bearer takes the scale only";
  EXPECT_DOUBLE_EQ(d.paths[2].lineWidth, MmToPoints(0.33 * 2 - 0.4)) << "guard bar: scaled, then corrected";

  // The largest correction, -1 mm at scale 1, is more than the bars of one to three modules.
  p.scale = 1;
  p.barWidthCorrection = 0;
  const Built nominal = Build(Engine::Jan13, p);
  p.barWidthCorrection = -1000;
  const Built narrow = Build(Engine::Jan13, p);
  int vanished = 0;
  for (std::int32_t i = narrow.drawing->lastStyledPath; i < narrow.drawing->pathCount; ++i) {
    const double expected = std::max(0.0, nominal.drawing->paths[i].lineWidth - MmToPoints(1.0));
    EXPECT_NEAR(narrow.drawing->paths[i].lineWidth, expected, 1e-12) << "bar " << i;
    vanished += expected == 0;
  }
  EXPECT_GT(vanished, 0);
}

}  // namespace
