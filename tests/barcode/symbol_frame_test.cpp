// The finish of one bar written in one step (SymbolPathFinish::Bar, the runs of bars of the linear
// frame and the finish's loop, the bars finished before the box is known) gives exactly what writing
// the bar's centre line and finishing it as a general path gives, for every combination of bearer
// shift, anchor, scale, width correction, round ends and bar shape.
#include <gtest/gtest.h>

#include <cstring>

#include "barcode/symbol_frame.h"

namespace {

struct FinishCase {
  const char* name;
  std::int32_t bearerPaths;  // 0, 1 (frame) or 2 (top and bottom)
  bool legacyOrigin;
  std::int16_t anchor;
  double scale;
  double correctionMicrons;
  bool roundEnds;
};

struct BarCase {
  double centre, top, bottom, width;
};

TEST(SymbolPathFinish, BarEqualsTheGeneralPathFinish) {
  const FinishCase finishes[] = {
      {"plain", 0, false, 0, 1, 0, false},
      {"frame shift, scaled, corrected", 1, false, 0, 1.7, 25, false},
      {"top and bottom, round ends", 2, false, 5, 0.8, -40, true},
      {"legacy origin, round ends", 1, true, 3, 2.5, 10, true},
      {"correction eats the bar", 0, false, 8, 1, -100000, true},
      {"scale 0, round ends", 2, false, 0, 0, 0, true},
  };
  const BarCase bars[] = {
      {3.25, -1, -41, 0.99},    // an ordinary bar
      {10, -2, -2.2, 5},        // shorter than its round cap
      {7, -30, -4, 1.5},        // drawn bottom to top
      {12.5, -1, -41, 0},       // no width
      {1e5, -1e-3, -1e5, 1e-9}, // extreme lengths
  };
  for (const FinishCase& f : finishes) {
    SymbolBox box;
    box.bearerPaths = f.bearerPaths;
    box.b = f.bearerPaths > 0 ? 4.5 : 0;
    box.width = 120;
    box.innerHeight = 50;
    SymbolFinish finish;
    finish.scale = f.scale;
    finish.barWidthCorrection = f.correctionMicrons;
    finish.roundBarEnds = f.roundEnds;
    SymbolGeometryContext ctx;
    ctx.legacyBearerOrigin = f.legacyOrigin;
    ctx.originAnchor = f.anchor;
    AIRealMatrix placement{1, 0, 0, 1, 100, 500};
    const SymbolPathFinish finisher(box, finish, ctx, placement);
    for (const BarCase& b : bars) {
      AIRealPoint generalPoints[2];
      BarPath general;
      general.points = generalPoints;
      general.pointCount = 2;
      general.points[0] = {b.centre, b.top};
      general.points[1] = {b.centre, b.bottom};
      general.lineWidth = b.width;
      finisher.Path(general, box.bearerPaths + 1);

      AIRealPoint onePoints[2];
      BarPath one;
      one.points = onePoints;
      finisher.Bar(one, b.centre, b.top, b.bottom, b.width);

      // the same through a run of bars with these ends, and through one with any ends
      AIRealPoint runPoints[2];
      BarPath run;
      run.points = runPoints;
      finisher.Bars(b.top, b.bottom).Bar(run, b.centre, b.width);
      AIRealPoint anyPoints[2];
      BarPath any;
      any.points = anyPoints;
      finisher.Bars().Bar(any, b.centre, b.top, b.bottom, b.width);

      SCOPED_TRACE(testing::Message() << f.name << ", bar at " << b.centre);
      for (const BarPath* other : {&run, &any}) {
        EXPECT_EQ(other->lineCap, general.lineCap);
        EXPECT_EQ(std::memcmp(&other->lineWidth, &general.lineWidth, sizeof(AIReal)), 0);
        EXPECT_EQ(std::memcmp(other->points, generalPoints, sizeof generalPoints), 0)
            << (other == &run ? "run" : "any ends");
      }
      EXPECT_EQ(one.pointCount, 2);
      EXPECT_EQ(one.closed, 0);
      EXPECT_EQ(one.lineCap, general.lineCap);
      // Bit for bit: the art of a regenerated symbol must not move.
      EXPECT_EQ(std::memcmp(&one.lineWidth, &general.lineWidth, sizeof(AIReal)), 0)
          << one.lineWidth << " / " << general.lineWidth;
      EXPECT_EQ(std::memcmp(onePoints, generalPoints, sizeof onePoints), 0)
          << onePoints[0].h << "," << onePoints[0].v << " " << onePoints[1].h << "," << onePoints[1].v << " / "
          << generalPoints[0].h << "," << generalPoints[0].v << " " << generalPoints[1].h << ","
          << generalPoints[1].v;
    }
  }
}

TEST(SymbolPathFinish, EarlyFinishedBarsEqualTheWholeDrawingsFinish) {
  // symbols without bearers (DataBar): every anchor, new and regenerated, scaled and turned
  const BarCase bars[] = {{3.25, -1, -41, 0.99}, {10, -2, -2.2, 5}, {12.5, -1, -41, 0}, {0, -0.0, -7, 2}};
  const AIRealMatrix placements[] = {{1, 0, 0, 1, 100, 500}, {0, 1, -1, 0, -20.5, 7.25}, {1, 0, 0, 1, 0, -0.0}};
  for (std::int16_t anchor = 0; anchor <= 9; ++anchor)
    for (bool regenerating : {false, true})
      for (bool round : {false, true})
        for (const AIRealMatrix& at : placements) {
          SymbolBox box;
          box.width = 120;
          box.innerHeight = 50;
          const SymbolFinish finish{.scale = 1.7, .barWidthCorrection = -25, .roundBarEnds = round};
          SymbolGeometryContext ctx;
          ctx.originAnchor = anchor;
          ctx.regenerating = regenerating;
          SCOPED_TRACE(testing::Message() << "anchor " << anchor << (regenerating ? ", regenerated" : "")
                                          << (round ? ", round ends" : "") << ", placement " << at.a << " "
                                          << at.tx);

          // the background and the bars written as they are drawn, then finished whole
          constexpr std::int32_t kCount = 1 + std::size(bars);
          BarcodeDrawing whole;
          whole.pathCount = kCount;
          ASSERT_EQ(whole.AllocPaths(), kNoErr);
          const auto background = [&](BarPath& p) {
            p.pointCount = 4;
            p.closed = 1;
            p.points[0] = {0, 0};
            p.points[1] = {box.width, 0};
            p.points[2] = {box.width, -box.innerHeight};
            p.points[3] = {0, -box.innerHeight};
          };
          background(whole.paths[0]);
          for (std::size_t i = 0; i < std::size(bars); ++i) {
            BarPath& p = whole.paths[1 + i];
            p.pointCount = 2;
            p.points[0] = {bars[i].centre, bars[i].top};
            p.points[1] = {bars[i].centre, bars[i].bottom};
            p.lineWidth = bars[i].width;
          }
          AIRealMatrix wholeAt = at;
          FinishSymbolDrawing(whole, box, finish, ctx, wholeAt);

          // the bars finished as they are written, the box known after them
          BarcodeDrawing early;
          early.pathCount = kCount;
          ASSERT_EQ(early.AllocPaths(), kNoErr);
          AIRealMatrix earlyAt = at;
          const EarlyFinishedBars writer(finish, ctx, earlyAt);
          for (std::size_t i = 0; i < std::size(bars); ++i)
            writer.Bar(early.paths[1 + i], bars[i].centre, bars[i].top, bars[i].bottom, bars[i].width);
          background(early.paths[0]);
          FinishSymbolDrawing(early, box, finish, ctx, earlyAt, 1, writer);

          EXPECT_EQ(std::memcmp(&earlyAt, &wholeAt, sizeof wholeAt), 0) << "the placement moves alike";
          for (std::int32_t i = 0; i < kCount; ++i) {
            const BarPath& a = whole.paths[i];
            const BarPath& b = early.paths[i];
            EXPECT_EQ(b.lineCap, a.lineCap) << "entry " << i;
            EXPECT_EQ(std::memcmp(&b.lineWidth, &a.lineWidth, sizeof(AIReal)), 0) << "entry " << i;
            ASSERT_EQ(b.pointCount, a.pointCount) << "entry " << i;
            EXPECT_EQ(std::memcmp(b.points, a.points, sizeof(AIRealPoint) * static_cast<std::size_t>(a.pointCount)), 0)
                << "entry " << i << ": " << b.points[0].h << "," << b.points[0].v << " / " << a.points[0].h << ","
                << a.points[0].v;
          }
        }
}

}  // namespace
