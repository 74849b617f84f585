// The linear frame on its own: a symbology's standard layout puts one text record under each
// character's span; the frame never writes beyond what the drawing allocated.
#include <gtest/gtest.h>

#include "symbologies/linear/common/linear_frame.h"

namespace {

TEST(LinearFrame, StandardPlacementCentresEachCharacterUnderItsSpan) {
  const LinearBar bars[] = {{0, 1}, {2, 1}, {5, 3}, {9, 1}};
  const LinearCharacter characters[] = {{0, 4, "A"}, {4, 10, "B"}};
  LinearSymbol s;
  s.bars = bars;
  s.runWidth = 10;
  s.leftMargin = 7;
  s.barHeight = 20;
  s.textShown = true;
  s.text = "AB";
  s.characters = characters;
  s.textOffset = 3;
  s.fontIndex = 2;
  s.fontSize = 8;

  BarcodeDrawing d;
  d.pathCount = LinearPathCount(s.bearerKind, s.bearerWidth, std::size(bars));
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
  EXPECT_DOUBLE_EQ(d.textInfo[1].y, -20 - 3);
  EXPECT_EQ(d.textInfo[0].groupLevel, 0);
  EXPECT_EQ(d.textInfo[1].groupLevel, 2);
  EXPECT_EQ(d.textInfo[1].justification, kJustifyCentre);

  // One text record allocated: the second character is not written.
  BarcodeDrawing small;
  small.pathCount = d.pathCapacity();
  small.textCount = 1;
  ASSERT_EQ(small.AllocPaths(), kNoErr);
  ASSERT_EQ(small.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  ASSERT_EQ(BuildLinearFrame(s, {}, {}, small, placement), kNoErr);
  EXPECT_EQ(small.textCount, 1);

  // Too few paths allocated: nothing is drawn.
  BarcodeDrawing tooFew;
  tooFew.pathCount = d.pathCapacity() - 1;
  ASSERT_EQ(tooFew.AllocPaths(), kNoErr);
  EXPECT_EQ(BuildLinearFrame(s, {}, {}, tooFew, placement), kBadParameterErr);
}

}  // namespace
