// The matrix-geometry kit on its own: module shapes with the dark-module correction, the quiet-zone
// square, the text placements and the anchor finish.
#include <gtest/gtest.h>

#include "symbologies/matrix/matrix_geometry.h"

namespace {

TEST(MatrixGeometry, ModuleShapesWithTheCorrection) {
  BarcodeDrawing d;
  d.pathCount = 4;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  // A line module 2 wide and 3 tall at (10, 20) with a correction of 0.5: the stroke is 2 + 0.5 =
  // 2.5 wide, centred at x = 11, and runs from 20.25 down to 16.75, half the correction past each
  // end; its cap is 0.
  const ModulePathStyle line{ModuleShape::kLine, 2, 3, 0.5};
  WriteModulePath(d.paths[0], line, {10, 20}, true);
  EXPECT_EQ(d.paths[0].pointCount, 2);
  EXPECT_EQ(d.paths[0].points[0], (AIRealPoint{11, 20.25}));
  EXPECT_EQ(d.paths[0].points[1], (AIRealPoint{11, 16.75}));
  EXPECT_EQ(d.paths[0].lineWidth, 2.5);
  EXPECT_EQ(d.paths[0].lineCap, 0);
  // With a correction of -0.5 a data module becomes a dot at its module's centre (11, 19), stroked
  // 2 - 0.5 = 1.5 wide with cap 1, while a function module (false) keeps two distinct ends.
  const ModulePathStyle dataDots{ModuleShape::kDataDots, 2, 2, -0.5};
  WriteModulePath(d.paths[1], dataDots, {10, 20}, false);  // a function module: a line
  EXPECT_NE(d.paths[1].points[0], d.paths[1].points[1]);
  WriteModulePath(d.paths[2], dataDots, {10, 20}, true);
  EXPECT_EQ(d.paths[2].points[0], (AIRealPoint{11, 19}));
  EXPECT_EQ(d.paths[2].lineWidth, 1.5);
  EXPECT_EQ(d.paths[2].lineCap, 1);
  // A 5 by 6 quiet zone from (0, 0): its third point is the far corner, with y running negative
  // downward; false leaves the group level at 0.
  WriteQuietZonePath(d.paths[3], {0, 0}, 5, 6, false);
  EXPECT_EQ(d.paths[3].groupLevel, 0);
  EXPECT_EQ(d.paths[3].points[2], (AIRealPoint{5, -6}));
}

TEST(MatrixGeometry, TextPlacementsTakeTheirOwnMargins) {
  const MatrixTextFrame f{100, 40, 6, 2, 8, 2, 10};  // W, H, Qh, Qv, A, D, z
  // Placements 0 and 2 sit inside the quiet zones: x at Qh = 6 or W - Qh = 94, and y at Qv = 2.
  EXPECT_EQ(MatrixTextPlacement(0, f).point, (AIRealPoint{6, 2}));
  EXPECT_EQ(MatrixTextPlacement(2, f).point, (AIRealPoint{94, 2}));
  EXPECT_EQ(MatrixTextPlacement(4, f).point, (AIRealPoint{50, -50}));
  EXPECT_EQ(MatrixTextPlacement(4, f).justification, kJustifyCentre);
  EXPECT_EQ(MatrixTextPlacement(6, f).point, (AIRealPoint{0, -10}));
  EXPECT_EQ(MatrixTextPlacement(8, f).point, (AIRealPoint{0, -36}));
  EXPECT_EQ(MatrixTextPlacement(10, f).point, (AIRealPoint{100, -(20 + 5 - 2)}));
  EXPECT_EQ(MatrixTextPlacement(10, f).justification, kJustifyLeft);
  EXPECT_EQ(MatrixTextPlacement(12, f).point, MatrixTextPlacement(4, f).point);  // outside 0-11
}

TEST(MatrixGeometry, FinishMovesEveryPointAndTheText) {
  BarcodeDrawing d;
  d.pathCount = 2;
  d.textCount = 1;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  ASSERT_EQ(d.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  WriteQuietZonePath(d.paths[0], {0, 0}, 10, 10, true);
  WriteQuietZonePath(d.paths[1], {4, -4}, 2, 2, false);  // a slot after the counted paths
  // The count drops to 1, yet the finish is told 2 slots, and slot 1 is still moved.
  d.pathCount = 1;
  d.textInfo[0].x = 5;
  d.textInfo[0].y = -12;
  SymbolGeometryContext ctx;
  ctx.originAnchor = 8;  // right-bottom
  ctx.regenerating = true;
  AIRealMatrix placement{0, 1, -1, 0, 100, 200};  // a quarter turn
  // Anchor 8 shifts every point by (-10, +10), so the right-bottom corner (10, -10) becomes the
  // origin, and then applies the quarter turn. The text at (5, -12) goes to (-5, -2), and the last
  // two arguments become the text's tracking and horizontal scale.
  FinishMatrixDrawing(d, 2, {0, 0, 10, -10}, ctx, placement, 50, 90);
  // the right-bottom corner (10, -10) lands on the placement point
  EXPECT_EQ(d.paths[0].points[2], (AIRealPoint{100, 200}));
  EXPECT_EQ(d.paths[1].points[0], TransformPoint(placement, {4 - 10, -4 + 10}));
  EXPECT_EQ(d.textInfo[0].x, TransformPoint(placement, {-5, -2}).h);
  EXPECT_EQ(d.textInfo[0].b, 1);
  EXPECT_EQ(d.textInfo[0].tracking, 50);
  EXPECT_EQ(d.textInfo[0].horizontalScale, 90);
}

}  // namespace
