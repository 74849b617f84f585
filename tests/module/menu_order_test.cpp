// The order of the 28 symbology items: the stored order and its validation, moving an item to the
// top, and the order written back at shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/panel/panel_names.h"
#include "module/menus.h"
#include "plugin/globals.h"
#include "tests/plugin/module_fixture.h"

namespace {

using module_test::ModuleTest;

// "%02d," per type, from a list of positions.
std::string Stored(const std::vector<int>& positions) {
  // Buffer f holds two digits, a comma and the terminator; a value of -1 gives "-1,".
  std::string s;
  for (int p : positions) {
    char f[8];
    std::snprintf(f, sizeof f, "%02d,", p);
    s += f;
  }
  return s;
}

std::vector<int> Identity() {
  std::vector<int> v;
  for (int t = 0; t < 28; ++t) v.push_back(t);
  return v;
}

struct MenuOrderCase {
  const char* what;
  std::string stored;
  bool accepted;
};

std::vector<MenuOrderCase> OrderCases() {
  std::vector<int> swapped = Identity();
  std::swap(swapped[0], swapped[27]);
  std::vector<int> duplicates = Identity();
  // These duplicates keep the sum of 0 to 27, which is 378, so a check that only added up the
  // fields would accept them.
  duplicates[1] = 2;  // 1 + 3 -> 2 + 2: still adds up to 378
  duplicates[3] = 2;
  const std::vector<int> identity = Identity();
  // 1 to 27 also adds up to 378, and a parser that filled a missing 28th field with 0 would see a
  // full permutation.
  const std::vector<int> shortList(identity.begin() + 1, identity.end());  // 1..27 (type 27 would read 0)
  std::vector<int> negative = Identity();
  // Putting -1 and 2 in place of 0 and 1 keeps the sum, but gives a negative value and a duplicate
  // 2.
  negative[0] = -1;
  negative[1] = 2;
  // 28 fields of 3 characters make 84, so substr(0, 83) drops only the trailing comma, and that
  // form is still accepted.
  return {
      {"the default order", Stored(Identity()), true},
      {"a permutation", Stored(swapped), true},
      {"without the last comma", Stored(swapped).substr(0, 83), true},
      {"duplicates that add up to 378", Stored(duplicates), false},
      {"27 fields that a missing 0 would complete", Stored(shortList), false},
      {"29 fields", Stored(Identity()) + "00,", false},
      {"a negative position", Stored(negative), false},
      {"garbage", "this is not an order", false},
      {"a field of 8 characters", "00000000," + Stored(Identity()).substr(3), false},
      {"an empty field", "00,," + Stored(Identity()).substr(3), false},
      {"empty", "", false},
  };
}

TEST(MenuOrder, StoredOrderIsAcceptedOnlyAsAPermutation) {
  for (const auto& c : OrderCases()) {
    MenuOrder order = DefaultMenuOrder();
    // 99 is a marker: a rejected string must leave the output untouched, so order[0] still reads
    // 99 afterwards.
    order[0] = 99;  // untouched unless accepted
    EXPECT_EQ(ParseMenuOrder(c.stored, &order), c.accepted) << c.what;
    if (!c.accepted) {
      EXPECT_EQ(order[0], 99) << c.what;
    }
  }
  // FormatMenuOrder writes the trailing comma as well, matching Stored.
  EXPECT_EQ(FormatMenuOrder(DefaultMenuOrder()), Stored(Identity()));
}

TEST_F(ModuleTest, StoredOrderArrangesTheItems) {
  std::vector<int> order = Identity();
  // menuOrder maps type to position, so swapping entries 0 and 23 puts type 23 at position 0 and
  // type 0 at position 23.
  std::swap(order[0], order[23]);  // QR Code at the top, JAN-13 at position 23
  // The preferences are written before Start so that start-up reads them; Shutdown must then write
  // the same string and flag back.
  app().preferences.Put("BarcodeQAVI7_GenPrefs_VKT", "MenuOrder2", Stored(order));
  app().preferences.Put("BarcodeQAVI7_GenPrefs_VKT", "MenuOrderFixed2", true);
  Start();
  EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[0]), "QRコード, GS1QRコード");
  EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[23]), "JAN13 (EAN13), アドオン");
  EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[1]), PanelName(1));
  EXPECT_EQ(MenuText(gQaviGlobals->menuOrderItem), "バーコード種のメニュー項目を使用順にする...");
  EXPECT_EQ(gQaviGlobals->menuOrderFixed, 1);
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  std::string written;
  app().preferences.Get("BarcodeQAVI7_GenPrefs_VKT", "MenuOrder2", &written);
  EXPECT_EQ(written, Stored(order));
  bool fixed = false;
  app().preferences.Get("BarcodeQAVI7_GenPrefs_VKT", "MenuOrderFixed2", &fixed);
  EXPECT_TRUE(fixed);
}

TEST_F(ModuleTest, BrokenStoredOrderFallsBackToTheDefault) {
  for (const auto& c : OrderCases()) {
    if (c.accepted) continue;
    SCOPED_TRACE(c.what);
    // Each case needs a fresh module, so the fixture is torn down and set up again before Start.
    TearDown();
    SetUp();
    app().preferences.Put("BarcodeQAVI7_GenPrefs_VKT", "MenuOrder2", c.stored);
    app().preferences.Put("BarcodeQAVI7_GenPrefs_VKT", "MenuOrderFixed2", false);
    Start();
    for (int p = 0; p < 28; ++p) EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[p]), PanelName(p));
    EXPECT_EQ(FormatMenuOrder(gQaviGlobals->menuOrder), Stored(Identity()));
  }
}

TEST_F(ModuleTest, MovingAnItemToTheTopShiftsOnlyTheItemsAboveIt) {
  Start();
  std::vector<AIMenuItemHandle> handles(gQaviGlobals->symbologyItems.begin(), gQaviGlobals->symbologyItems.end());
  // Type 5 moves to position 0, types 0 to 4 each shift down one, and types 6 to 27 keep their
  // positions. FormatMenuOrder below lists each type's position in type order, so type 5 reads 00.
  ASSERT_EQ(MoveMenuItemToTop(5), kNoErr);
  EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[0]), PanelName(5));
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[p]), PanelName(p - 1)) << p;
  for (int p = 6; p < 28; ++p) EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[p]), PanelName(p)) << p;
  // Only the texts move between items; the handle at each position stays the same.
  EXPECT_EQ(std::vector<AIMenuItemHandle>(gQaviGlobals->symbologyItems.begin(), gQaviGlobals->symbologyItems.end()),
            handles)
      << "handles stay with their positions";
  EXPECT_EQ(FormatMenuOrder(gQaviGlobals->menuOrder),
            "01,02,03,04,05,00,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,");

  // The item already at the top, and types outside 0 to 27, change nothing.
  ASSERT_EQ(MoveMenuItemToTop(5), kNoErr);
  // Types outside the range return kNoErr without touching the menu.
  ASSERT_EQ(MoveMenuItemToTop(28), kNoErr);
  ASSERT_EQ(MoveMenuItemToTop(-1), kNoErr);
  EXPECT_EQ(MenuText(gQaviGlobals->symbologyItems[0]), PanelName(5));

  // A failing menu call ends the move before the order changes.
  const std::string before = FormatMenuOrder(gQaviGlobals->menuOrder);
  // The fault is armed at a call count three past the current menu.setText count. Moving type 27
  // shifts all 28 texts, so the failure comes partway through the move.
  app().faults.Fail("menu.setText", kOutOfMemoryErr, app().faults.Calls("menu.setText") + 3);
  EXPECT_EQ(MoveMenuItemToTop(27), kOutOfMemoryErr);
  EXPECT_EQ(FormatMenuOrder(gQaviGlobals->menuOrder), before);
}

}  // namespace
