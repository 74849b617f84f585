// The selection: the one selected symbol of a panel's kind over mixed selections, the bounds of the
// selected art and the list of the document's art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/selection.h"
#include "platform/suites/path.h"
#include "tests/barcode/barcode_host.h"

namespace {

using barcode_test::BarcodeHostTest;

// Fixture that builds symbol groups and plain rectangle paths in the host's art tree; its Find
// helper expects FindSelectedSymbol to return kNoErr, so each test only checks the fields of the
// returned SelectedSymbol.
class SelectionTest : public BarcodeHostTest {
 protected:
  // A symbol group of the marker key with one locator path inside; selected when asked.
  AIArtHandle Symbol(const char* marker, bool selected = true, AIArtHandle parent = nullptr,
                     const char* groupTag = "Parent") {
    // The group goes under parent, or at the top level when parent is null. A null groupTag leaves
    // out the kBarcodeTagKey tag, so tests can build groups that must not count as symbols. Only
    // the locator path is selected, not the group, so the lookup has to reach the group from its
    // selected child.
    AIArtHandle g = NewArt(kGroupArt, parent);
    if (groupTag) Tag(g, kBarcodeTagKey, groupTag);
    Tag(g, marker, "QAVI4");
    AIArtHandle loc = NewArt(kPathArt, g);
    Tag(loc, kBarcodeTagKey, "Loc");
    if (selected) Select(loc);
    return g;
  }
  // A rectangle path from (left, bottom) to (right, top).
  AIArtHandle Rect(double left, double bottom, double right, double top, AIArtHandle parent = nullptr) {
    AIArtHandle p = NewArt(kPathArt, parent);
    // Each segment's anchor and both handles sit on the same corner, which gives straight edges.
    // The corners run bottom-left, bottom-right, top-right, top-left, so Rect(10, 20, 30, 40) has
    // bounds {left 10, top 40, right 30, bottom 20}.
    const AIPathSegment s[4] = {{{left, bottom}, {left, bottom}, {left, bottom}},
                                {{right, bottom}, {right, bottom}, {right, bottom}},
                                {{right, top}, {right, top}, {right, top}},
                                {{left, top}, {left, top}, {left, top}}};
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegmentCount(p, 4), kNoErr);
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegments(p, 0, 4, s), kNoErr);
    return p;
  }
  SelectedSymbol Find(BarcodeKind kind) {
    SelectedSymbol s;
    EXPECT_EQ(FindSelectedSymbol(kind, &s), kNoErr);
    return s;
  }
};

// The QR symbol is built unselected, so asking for kQr finds nothing even though a QR group
// exists. The selected JAN group is the only candidate for kJan13.
TEST_F(SelectionTest, OneSymbolOfThePanelsKindIsTheCandidate) {
  AIArtHandle jan = Symbol("VKT_pvdla_JAN13__");
  Symbol("VKT_pvdla_QR_2__", false);
  const SelectedSymbol s = Find(BarcodeKind::kJan13);
  EXPECT_TRUE(s.anySelected);
  EXPECT_EQ(s.candidate, jan);
  EXPECT_EQ(s.kind, BarcodeKind::kJan13);
  EXPECT_EQ(Find(BarcodeKind::kQr).candidate, nullptr) << "a symbol of another kind";
}

// Two selected symbols of the same kind still count as a selection, but neither one becomes the
// candidate.
TEST_F(SelectionTest, TwoSymbolsGiveNoCandidate) {
  Symbol("VKT_pvdla_JAN13__");
  Symbol("VKT_pvdla_JAN13__");
  const SelectedSymbol s = Find(BarcodeKind::kJan13);
  EXPECT_TRUE(s.anySelected);
  EXPECT_EQ(s.candidate, nullptr);
}

TEST_F(SelectionTest, JanAndQrWhileTheQrPanelIsShownGiveNoCandidateInEitherOrder) {
  // Both groups are disposed at the end of each pass, so the second order starts with no symbols
  // left over from the first.
  for (bool qrFirst : {true, false}) {
    std::vector<AIArtHandle> made;
    if (qrFirst) made.push_back(Symbol("VKT_pvdla_QR_2__"));
    made.push_back(Symbol("VKT_pvdla_JAN13__"));
    if (!qrFirst) made.push_back(Symbol("VKT_pvdla_QR_2__"));
    EXPECT_EQ(Find(BarcodeKind::kQr).candidate, nullptr) << qrFirst;
    for (AIArtHandle g : made) ASSERT_EQ(HostSuite<AIArtSuite>()->DisposeArt(g), kNoErr);
  }
}

// Only the exact value "Parent" makes a symbol: case and a trailing space both matter. These
// groups still set anySelected. Once a real symbol is added it is found alone, so the ignored
// groups do not count as a second symbol.
TEST_F(SelectionTest, GroupsNotTaggedParentAreIgnored) {
  Symbol("VKT_pvdla_JAN13__", true, nullptr, nullptr);   // no group tag
  Symbol("VKT_pvdla_JAN13__", true, nullptr, "parent");  // not exactly "Parent"
  Symbol("VKT_pvdla_JAN13__", true, nullptr, "Parent ");
  SelectedSymbol s = Find(BarcodeKind::kJan13);
  EXPECT_TRUE(s.anySelected);
  EXPECT_EQ(s.candidate, nullptr);
  AIArtHandle real = Symbol("VKT_pvdla_JAN13__");
  EXPECT_EQ(Find(BarcodeKind::kJan13).candidate, real);
}

// Two levels of untagged groups around the symbol do not hide it.
TEST_F(SelectionTest, ASymbolInsideOrdinaryGroupsIsFound) {
  AIArtHandle outer = NewArt(kGroupArt);
  AIArtHandle middle = NewArt(kGroupArt, outer);
  AIArtHandle symbol = Symbol("VKT_pvdla_CODE39__", true, middle);
  EXPECT_EQ(Find(BarcodeKind::kCode39).candidate, symbol);
}

// A selection holding only a loose path, with no group, leaves anySelected false.
TEST_F(SelectionTest, NoSelectedGroupIsNoSelection) {
  Select(NewArt(kPathArt));
  const SelectedSymbol s = Find(BarcodeKind::kJan13);
  EXPECT_FALSE(s.anySelected);
  EXPECT_EQ(s.candidate, nullptr);
}

// The rectangle inside group g is selected, not g itself. Worked union: {10, 40, 30, 20} with
// Rect(-5, 35, 0, 60), whose bounds are {-5, 60, 0, 35}, gives left -5, top 60, right 30, bottom
// 20.
TEST_F(SelectionTest, BoundsUniteEverySelectedObjectThatIsNotAContainer) {
  AIRealRect r{1, 2, 3, 4};
  EXPECT_EQ(GetSelectionBounds(&r), kNothingSelectedErr);
  AIArtHandle one = Rect(10, 20, 30, 40);
  Select(one);
  ASSERT_EQ(GetSelectionBounds(&r), kNoErr);
  EXPECT_EQ(r, (AIRealRect{10, 40, 30, 20})) << "one selected object gives its own bounds";
  AIArtHandle g = NewArt(kGroupArt);
  Select(Rect(-5, 35, 0, 60, g));
  ASSERT_EQ(GetSelectionBounds(&r), kNoErr);
  EXPECT_EQ(r, (AIRealRect{-5, 60, 30, 20}));
}

TEST_F(SelectionTest, ArtListHoldsAllArtAndSelectsTheContentsOfSelectedGroups) {
  AIArtHandleList list = nullptr;
  std::int32_t count = -1;
  // With nothing selected, the call fails and leaves list null.
  EXPECT_EQ(GetSelectedArtList(&list, &count, false), kNothingSelectedErr);
  EXPECT_EQ(list, nullptr);
  AIArtHandle g = NewArt(kGroupArt);
  AIArtHandle inside = NewArt(kPathArt, g);
  AIArtHandle other = NewArt(kPathArt, g);
  AIArtHandle loose = NewArt(kPathArt);
  Select(inside);
  // The count of 4 is every piece of art made (g, inside, other, loose), although only inside is
  // selected. The caller owns the returned handle and frees it with MdMemoryDisposeHandle after
  // each successful call.
  ASSERT_EQ(GetSelectedArtList(&list, &count, true), kNoErr);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list), kNoErr);
  std::int32_t attr = 0;
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtUserAttr(other, kArtSelected, &attr), kNoErr);
  EXPECT_EQ(attr, 0) << "skipped";
  // Passing false selects the other contents of a group that holds a selected object, so other
  // becomes selected while the loose path stays unselected.
  ASSERT_EQ(GetSelectedArtList(&list, &count, false), kNoErr);
  ASSERT_EQ(HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list), kNoErr);
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtUserAttr(other, kArtSelected, &attr), kNoErr);
  EXPECT_EQ(attr, kArtSelected) << "the selected group's contents are selected";
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtUserAttr(loose, kArtSelected, &attr), kNoErr);
  EXPECT_EQ(attr, 0);
  // A failure while matching the art is returned unchanged, and list is set to null.
  app().faults.Fail("matching.get", FourCC("EXPT"));
  EXPECT_EQ(GetSelectedArtList(&list, &count, false), FourCC("EXPT"));
  EXPECT_EQ(list, nullptr);
}

}  // namespace
