// Walks below a symbol group: the locator, counting, the n-th object and selecting the contents,
// also through groups nested deeper than a recursive walk could go.
#include <gtest/gtest.h>

#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/art/art_walk.h"
#include "tests/barcode/barcode_host.h"

namespace {

using barcode_test::BarcodeHostTest;

class ArtWalkTest : public BarcodeHostTest {
 protected:
  // group { a, sub { b, c }, d } in paint order (NewArt puts each new object on top, so they are
  // made from the last to the first).
  void SetUp() override {
    BarcodeHostTest::SetUp();
    group = NewArt(kGroupArt);
    d = NewArt(kPathArt, group);
    sub = NewArt(kGroupArt, group);
    c = NewArt(kPathArt, sub);
    b = NewArt(kPathArt, sub);
    a = NewArt(kPathArt, group);
  }
  AIArtHandle group, a, sub, b, c, d;
};

TEST_F(ArtWalkTest, CountsAndFindsTheNthObjectInPreOrder) {
  std::int32_t count = 10;
  ASSERT_EQ(CountArtDescendants(group, &count), kNoErr);
  EXPECT_EQ(count, 15) << "adds to the caller's count";
  const std::vector<AIArtHandle> order{a, sub, b, c, d};
  for (std::int32_t i = 1; i <= 5; ++i) {
    AIArtHandle art = group;
    std::int32_t n = i;
    ASSERT_EQ(FindNthDescendant(&art, &n), kNoErr);
    EXPECT_EQ(art, order[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(n, 0);
  }
  AIArtHandle art = group;
  std::int32_t n = 7;
  ASSERT_EQ(FindNthDescendant(&art, &n), kNoErr);
  EXPECT_EQ(art, nullptr);
  EXPECT_EQ(n, 2) << "what was left";
}

TEST_F(ArtWalkTest, LocatorIsFoundInsideSubGroupsAndLeftAloneWhenMissing) {
  AIArtHandle locator = a;
  ASSERT_EQ(FindLocatorArt(group, &locator), kNoErr);
  EXPECT_EQ(locator, a) << "no locator: unchanged";
  Tag(a, kBarcodeTagKey, "");
  Tag(c, kBarcodeTagKey, "Loc");
  Tag(d, kBarcodeTagKey, "Loc");
  Tag(sub, kBarcodeTagKey, "Loc");
  ASSERT_EQ(FindLocatorArt(group, &locator), kNoErr);
  EXPECT_EQ(locator, c) << "the objects below a sub-group before the sub-group itself";
}

TEST_F(ArtWalkTest, SelectsUnlocksAndShowsTheContents) {
  const AIArtSuite* art = HostSuite<AIArtSuite>();
  ASSERT_EQ(art->SetArtUserAttr(c, kArtLocked | kArtHidden, kArtLocked | kArtHidden), kNoErr);
  ASSERT_EQ(SelectGroupContents(group), kNoErr);
  for (AIArtHandle h : {a, sub, b, c, d}) {
    std::int32_t attr = 0;
    ASSERT_EQ(art->GetArtUserAttr(h, kArtSelected | kArtLocked | kArtHidden, &attr), kNoErr);
    EXPECT_EQ(attr, kArtSelected);
  }
}

TEST_F(ArtWalkTest, DeeplyNestedGroupsAreWalkedWithoutRecursion) {
  // Far deeper than any symbol (the stand-in host itself copies and frees its tree recursively, which
  // bounds the depth a test can build).
  constexpr int kDepth = 5000;
  AIArtHandle inner = group;
  for (int i = 0; i < kDepth; ++i) inner = NewArt(kGroupArt, inner);
  AIArtHandle bottom = NewArt(kPathArt, inner);
  Tag(bottom, kBarcodeTagKey, "Loc");
  AIArtHandle locator = nullptr;
  ASSERT_EQ(FindLocatorArt(group, &locator), kNoErr);
  EXPECT_EQ(locator, bottom);
  std::int32_t count = 0;
  ASSERT_EQ(CountArtDescendants(group, &count), kNoErr);
  EXPECT_EQ(count, 5 + kDepth + 1);
  ASSERT_EQ(SelectGroupContents(group), kNoErr);
  std::int32_t attr = 0;
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtUserAttr(bottom, kArtSelected, &attr), kNoErr);
  EXPECT_EQ(attr, kArtSelected);
}

}  // namespace
