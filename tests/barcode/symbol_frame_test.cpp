// The finish of one bar written in one step (SymbolPathFinish::Bar, the linear frame's loop) gives
// exactly what writing the bar's centre line and finishing it as a general path gives, for every
// combination of bearer shift, anchor, scale, width correction, round ends and bar shape.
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

      SCOPED_TRACE(testing::Message() << f.name << ", bar at " << b.centre);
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

}  // namespace
