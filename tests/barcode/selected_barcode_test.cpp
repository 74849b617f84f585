// The type of the one selected symbol: none, one and two tagged groups, groups that are no
// symbols, and kinds of another panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/selected_barcode.h"
#include "tests/barcode/barcode_host.h"

namespace {

class SelectedBarcodeTest : public barcode_test::BarcodeHostTest {
 protected:
  // A selected symbol group with the marker key (and the group tag value).
  AIArtHandle Symbol(const char* marker, const char* groupTag = "Parent") {
    AIArtHandle g = NewArt(kGroupArt);
    Tag(g, kBarcodeTagKey, groupTag);
    Tag(g, marker, "QAVI7");
    Select(NewArt(kPathArt, g));
    return g;
  }
  // The answer and whether the selection message was shown.
  std::uint16_t Find(bool expectMessage) {
    if (expectMessage) app().user.Queue({host::Answer::Kind::kOk, ""});
    const std::size_t before = app().user.Shown().size();
    const std::uint16_t type = FindSelectedBarcodeType();
    const std::vector<std::string>& shown = app().user.Shown();
    if (expectMessage) {
      EXPECT_EQ(shown.size(), before + 1);
      EXPECT_EQ(shown.back(), std::string("message: ") + kSelectOneBarcodeMessage);
    } else {
      EXPECT_EQ(shown.size(), before);
    }
    return type;
  }
};

TEST_F(SelectedBarcodeTest, NoTaggedGroupAsksToSelectOne) {
  Select(NewArt(kPathArt));
  EXPECT_EQ(Find(true), kNoBarcodeType);
  Symbol("VKT_pvdla_JAN13__", "Loc");  // a locator's tag on a group does not make a symbol
  EXPECT_EQ(Find(true), kNoBarcodeType);
}

TEST_F(SelectedBarcodeTest, OneTaggedGroupGivesItsPanelType) {
  Symbol("VKT_pvdla_QR_2__");
  Symbol("VKT_pvdla_UNKNOWN__");  // a symbol of no known kind is skipped
  EXPECT_EQ(Find(false), 23u);
}

TEST_F(SelectedBarcodeTest, PanelTypeFollowsTheFixedTableNotTheKindCode) {
  Symbol("VKT_pvdla_CODE11__");  // kind 22, panel type 10
  EXPECT_EQ(Find(false), 10u);
}

TEST_F(SelectedBarcodeTest, TwoTaggedGroupsAskToSelectOne) {
  Symbol("VKT_pvdla_JAN13__");
  Symbol("VKT_pvdla_JAN13__");
  EXPECT_EQ(Find(true), kNoBarcodeType);
}

TEST_F(SelectedBarcodeTest, UnreadableSelectionIsNoTypeWithoutAMessage) {
  Symbol("VKT_pvdla_JAN13__");
  app().faults.Fail("matching.get", kCantHappenErr);
  EXPECT_EQ(Find(false), kNoBarcodeType);
}

}  // namespace
