// Placement of new and regenerated symbols: the anchor points, the place of a new symbol in the
// view, and locators that tell too little about a symbol to keep its rotation.
#include <gtest/gtest.h>

#include "barcode/placement.h"
#include "host/doc/documents.h"
#include "platform/suites/path.h"
#include "tests/barcode/barcode_host.h"

namespace {

using barcode_test::BarcodeHostTest;

struct AnchorRow {
  std::int16_t code;
  AIRealPoint point;
};

TEST(AnchorPoint, NineCodesAndAnythingElseAsLeftTop) {
  const AIRealRect r{10, 50, 30, 20};  // left, top, right, bottom
  const AnchorRow rows[] = {
      {0, {10, 50}}, {1, {20, 50}}, {2, {30, 50}}, {3, {10, 35}}, {4, {20, 35}},
      {5, {30, 35}}, {6, {10, 20}}, {7, {20, 20}}, {8, {30, 20}}, {9, {10, 50}}, {-1, {10, 50}},
  };
  for (const AnchorRow& row : rows) EXPECT_EQ(AnchorPoint(r, row.code), row.point) << row.code;
}

class PlacementTest : public BarcodeHostTest {
 protected:
  host::doc::DocumentList& docs() { return host::doc::Documents(app()); }
  AIArtHandle PathThrough(std::initializer_list<AIRealPoint> points) {
    const AIArtHandle path = NewArt(kPathArt);
    std::vector<AIPathSegment> segments;
    for (AIRealPoint p : points) segments.push_back({p, p, p, 1});
    const auto n = static_cast<std::int16_t>(segments.size());
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegmentCount(path, n), kNoErr);
    if (n > 0) {
      EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegments(path, 0, n, segments.data()), kNoErr);
    }
    return path;
  }
};

TEST_F(PlacementTest, NewSymbolGoesFortyPercentAcrossAndFifteenDownTheView) {
  docs().Current()->content().viewBounds = AIRealRect{100, 900, 600, 100};
  AIRealMatrix m;
  ASSERT_EQ(GetNewSymbolOrigin(&m), kNoErr);
  EXPECT_EQ(m, (AIRealMatrix{1, 0, 0, 1, 300, 780}));
  docs().Close(*docs().Current());
  EXPECT_EQ(GetNewSymbolOrigin(&m), kNoDocumentErr);
}

TEST_F(PlacementTest, LocatorOfFewerThanTwoPointsIsRefusedSoTheSymbolIsPlacedAsNew) {
  AIRealMatrix m{2, 0, 0, 2, 7, 7};
  EXPECT_EQ(GetSymbolTransform(PathThrough({{5, 5}}), 0, &m), kBadParameterErr);
  EXPECT_EQ(GetSymbolTransform(PathThrough({}), 0, &m), kBadParameterErr);
  EXPECT_EQ(m, (AIRealMatrix{2, 0, 0, 2, 7, 7})) << "unchanged";
  // Two points tell the rotation; the symbol counts as not mirrored.
  ASSERT_EQ(GetSymbolTransform(PathThrough({{10, 10}, {10, 30}}), 0, &m), kNoErr);
  EXPECT_NEAR(m.a, 0, 1e-12);
  EXPECT_NEAR(m.b, 1, 1e-12);
  EXPECT_NEAR(m.c, -1, 1e-12);
  EXPECT_NEAR(m.tx, 10, 1e-12);
  EXPECT_NEAR(m.ty, 10, 1e-12);
}

}  // namespace
