// The linear frame on its own: a symbology's standard layout puts one text record under each
// character's span; the frame never writes beyond what the drawing allocated, and writes every
// entry whole (the art builders allocate the paths uninitialised).
#include <gtest/gtest.h>

#include <cstring>

#include "symbologies/linear/common/linear_frame.h"

namespace {

// Four bars over 10 points, 7 points from the left, 20 high.
const LinearBar kBars[] = {{0, 1}, {2, 1}, {5, 3}, {9, 1}};
LinearSymbol FourBars() {
  LinearSymbol s;
  s.bars = kBars;
  s.runWidth = 10;
  s.leftMargin = 7;
  s.barHeight = 20;
  return s;
}

TEST(LinearFrame, StandardPlacementCentresEachCharacterUnderItsSpan) {
  // The spans [0,4) and [4,10) centre at 2 and 7; the left margin of 7 moves them to x 9 and 14,
  // which the checks below expect.
  const LinearCharacter characters[] = {{0, 4, "A"}, {4, 10, "B"}};
  LinearSymbol s = FourBars();
  s.textShown = true;
  s.text = "AB";
  s.characters = characters;
  s.textOffset = 3;
  s.fontIndex = 2;
  s.fontSize = 8;

  BarcodeDrawing d;
  // The path count comes from the symbol's own bearer kind and width and its four bars, so this
  // allocation is exactly what the frame needs.
  d.pathCount = LinearPathCount(s.bearerKind, s.bearerWidth, std::size(kBars));
  d.textCount = 2;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  ASSERT_EQ(d.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  AIRealMatrix placement;
  ASSERT_EQ(BuildLinearFrame(s, {}, {}, d, placement), kNoErr);
  ASSERT_EQ(d.textCount, 2);
  EXPECT_EQ(TextInfoText(d.textInfo[0]), "A");
  EXPECT_DOUBLE_EQ(d.textInfo[0].x, 7 + 2);
  EXPECT_EQ(TextInfoText(d.textInfo[1]), "B");
  EXPECT_DOUBLE_EQ(d.textInfo[1].x, 7 + 7);
  // The text baseline sits below the bars: minus the bar height, then minus the text offset, so
  // -20 - 3 = -23.
  EXPECT_DOUBLE_EQ(d.textInfo[1].y, -20 - 3);
  EXPECT_EQ(d.textInfo[0].groupLevel, 0);
  EXPECT_EQ(d.textInfo[1].groupLevel, 2);
  EXPECT_EQ(d.textInfo[1].justification, kJustifyCentre);

  // One text record allocated: the second character is not written.
  BarcodeDrawing small;
  // The paths are as many as the full drawing's, so only the single text record limits this build,
  // and textCount must stay at 1 rather than grow to 2.
  small.pathCount = d.pathCapacity();
  small.textCount = 1;
  ASSERT_EQ(small.AllocPaths(), kNoErr);
  ASSERT_EQ(small.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  ASSERT_EQ(BuildLinearFrame(s, {}, {}, small, placement), kNoErr);
  EXPECT_EQ(small.textCount, 1);

  // Too few paths allocated: nothing is drawn.
  BarcodeDrawing tooFew;
  // With one path short of the capacity the frame refuses with kBadParameterErr instead of writing
  // a partial drawing.
  tooFew.pathCount = d.pathCapacity() - 1;
  ASSERT_EQ(tooFew.AllocPaths(), kNoErr);
  EXPECT_EQ(BuildLinearFrame(s, {}, {}, tooFew, placement), kBadParameterErr);
}

TEST(LinearFrame, EveryEntryIsWrittenWhole) {
  // Three bearer kinds, round or square ends, and legacy origin on or off make 12 cases, each
  // built once into cleared entries and once into stale ones.
  for (std::int16_t bearerKind : {0, 1, 2})
    for (bool round : {false, true})
      for (bool legacy : {false, true}) {
        LinearSymbol s = FourBars();
        s.bearerKind = bearerKind;
        s.bearerWidth = 2;
        // A scale of 1.5 and a width correction of -20 give widths and points that are neither
        // whole nor zero.
        const SymbolFinish finish{.scale = 1.5, .barWidthCorrection = -20, .roundBarEnds = round};
        SymbolGeometryContext ctx;
        ctx.legacyBearerOrigin = legacy;
        ctx.originAnchor = 4;
        const std::int32_t count = LinearPathCount(s.bearerKind, s.bearerWidth, std::size(kBars));
        SCOPED_TRACE(testing::Message() << "bearer kind " << bearerKind << ", round " << round << ", legacy " << legacy);

        BarcodeDrawing cleared;
        cleared.pathCount = count;
        ASSERT_EQ(cleared.AllocPaths(), kNoErr);
        // The second build gets its own identical matrix, so both builds start from the same
        // placement.
        AIRealMatrix at{2, 0, 0, 2, 50, 60};
        ASSERT_EQ(BuildLinearFrame(s, finish, ctx, cleared, at), kNoErr);

        // the same into entries left as an earlier drawing left them
        BarcodeDrawing stale;
        stale.pathCount = count;
        ASSERT_EQ(stale.AllocPaths(PathInit::kPointsOnly), kNoErr);
        for (std::int32_t i = 0; i < count; ++i) {
          AIRealPoint* points = stale.paths[i].points;
          // Each entry is filled with the byte 0xA5, so any field the frame leaves unwritten
          // differs from the cleared build; the points pointer is saved first and put back so the
          // point storage stays usable.
          std::memset(static_cast<void*>(&stale.paths[i]), 0xA5, sizeof(BarPath));
          stale.paths[i].points = points;
        }
        AIRealMatrix again{2, 0, 0, 2, 50, 60};
        ASSERT_EQ(BuildLinearFrame(s, finish, ctx, stale, again), kNoErr);

        ASSERT_EQ(stale.pathCount, cleared.pathCount);
        for (std::int32_t i = 0; i < cleared.pathCount; ++i) {
          const BarPath& a = cleared.paths[i];
          const BarPath& b = stale.paths[i];
          EXPECT_EQ(b.pointCount, a.pointCount) << "entry " << i;
          EXPECT_EQ(b.closed, a.closed) << "entry " << i;
          EXPECT_EQ(b.lineWidth, a.lineWidth) << "entry " << i;
          EXPECT_EQ(b.lineCap, a.lineCap) << "entry " << i;
          EXPECT_EQ(b.groupLevel, a.groupLevel) << "entry " << i;
          EXPECT_EQ(b.colorSlot, a.colorSlot) << "entry " << i;
          // Only the points both entries hold are compared; a difference in pointCount is already
          // reported above.
          for (std::int32_t k = 0; k < a.pointCount && k < b.pointCount; ++k) {
            EXPECT_EQ(b.points[k].h, a.points[k].h) << "entry " << i << " point " << k;
            EXPECT_EQ(b.points[k].v, a.points[k].v) << "entry " << i << " point " << k;
          }
        }
      }
}

}  // namespace
