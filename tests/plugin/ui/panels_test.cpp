// Panel creation inside the running module: the flyout items, icons, the cascade of default
// places, a stored "Location", the UI scale and origin, failures, and the preset items of the
// flyout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/panels.h"
#include "plugin/controller_base.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "tests/plugin/module_fixture.h"

namespace {

using host::panels::Panel;

// Tests panel creation and teardown through the plugin's panel functions against the host's
// recorded panels, flyouts and preferences. The fixture clears ThePanelPlacement before the module
// starts and again after it stops, so each test begins with cascade and origin reset. Make passes
// the fields of a new made_ entry to CreatePanel to be filled in, and returns the host record for
// that panel. TearDown gives every entry back to DestroyPanel under its own prefix. Items writes a
// flyout as "id text" lines, with "-" for a separator, so that whole menus can be compared as
// lists.
class Panels : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // Clearing before Start means the first panel of a test takes the cascade's zero offset.
    ThePanelPlacement() = {};
    Start();
  }
  void TearDown() override {
    // Panels the tests make without Make are destroyed by those tests themselves; only made_
    // entries are handled here.
    for (auto& [panel, flyout, prefix] : made_) DestroyPanel(&panel, &flyout, prefix.c_str());
    ModuleTest::TearDown();
    ThePanelPlacement() = {};
  }
  // Creates a panel kept until the end of the test; returns its host record.
  Panel* Make(const std::string& prefix, bool presets = true, bool resizable = false) {
    // The entry is added before CreatePanel runs, so it stays in made_ even when creation fails.
    made_.push_back({nullptr, nullptr, prefix});
    auto& m = made_.back();
    EXPECT_EQ(CreatePanel(&m.panel, &m.flyout, presets, resizable, prefix.c_str()), kNoErr);
    return host::panels::Find(app(), m.panel);
  }
  std::vector<std::string> Items(AIPanelFlyoutMenuRef flyout) {
    std::vector<std::string> out;
    for (const auto& item : host::panels::Find(app(), flyout)->items) {
      std::string line = std::to_string(item.id);
      line.append(" ");
      // A separator shows as "-" rather than its text, so "2 -" means item 2 is a separator.
      line.append(item.separator ? std::string("-") : host::ToUtf8(item.text));
      out.push_back(std::move(line));
    }
    return out;
  }
  struct Made {
    AIPanelRef panel;
    AIPanelFlyoutMenuRef flyout;
    std::string prefix;
  };
  std::vector<Made> made_;
};

TEST_F(Panels, NewPanelIsHiddenWithItsFlyoutIconsTitleAndMinimumSize) {
  Panel* barcode = Make(kBarcodePanelPrefix, true, false);
  Panel* help = Make(kKumihanHelpPanelPrefix, false, true);
  ASSERT_TRUE(barcode && help);
  EXPECT_FALSE(barcode->shown);
  EXPECT_FALSE(ui::IsVisible(barcode->window));
  EXPECT_EQ(host::ToUtf8(barcode->title), "QAVI7");
  EXPECT_EQ(host::ToUtf8(barcode->id), kBarcodePanelPrefix);
  EXPECT_EQ(barcode->minimum, (AISize{100, 2}));
  EXPECT_FALSE(barcode->resizable);
  EXPECT_TRUE(help->resizable);
  EXPECT_EQ(std::pair(barcode->iconLight, barcode->iconDark), std::pair(19000, 19100));
  EXPECT_EQ(std::pair(help->iconLight, help->iconDark), std::pair(19001, 19101));
  EXPECT_EQ(Items(barcode->flyout), (std::vector<std::string>{"1 初期設定", "2 -", "3 プリセットを編集...", "4 -", "5 -",
                                                              "6 このプラグインについて..."}));
  EXPECT_EQ(Items(help->flyout), (std::vector<std::string>{"6 このプラグインについて..."}));
}

TEST_F(Panels, DefaultPlacesCascadeFromTheThirdPointsOfTheScreenAndStartAgainAfter320) {
  // The screen is 1920 x 1080: the third-points are (640, 360).
  const std::int32_t offsets[] = {0, 64, 128, 192, 256, 320, 0};
  // Each panel is placed 64 units beyond the one before it; the seventh (i = 6) goes back to
  // offset 0. For example, panel 3 lands at (640 + 192, 360 + 192) = (832, 552).
  for (int i = 0; i < 7; ++i) {
    Panel* p = Make("panel" + std::to_string(i));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->position, (AIPanelPosition{640 + offsets[i], 360 + offsets[i]})) << "panel " << i;
    EXPECT_FALSE(p->shown);
  }
}

TEST_F(Panels, StoredLocationOverridesTheDefaultAndIsScaledToPixels) {
  // A host that draws panels at two pixels per panel unit.
  host::panels::Panels(app()).uiScale = 2;
  // The stored point is in panel units; at UI scale 2, (100, 50) becomes (200, 100) in pixels.
  app().preferences.Put(kKumihanPanelPrefix, "Location", AIPoint{100, 50});
  Panel* p = Make(kKumihanPanelPrefix);
  ASSERT_TRUE(p);
  EXPECT_EQ(ThePanelPlacement().uiScale, 2);
  EXPECT_EQ(p->position, (AIPanelPosition{200, 100})) << "host version 31: the location times the UI scale";
  // The stored location replaces the cascade place, yet the cascade still moves on by one 64 step.
  EXPECT_EQ(ThePanelPlacement().cascade, 64) << "the default place was taken all the same";
  EXPECT_FALSE(p->shown);
  // The origin is where the host put the window when the panel was made.
  const AIPanelPosition first = host::panels::Panels(app()).newPanelPosition;
  EXPECT_EQ(std::pair(ThePanelPlacement().originX, ThePanelPlacement().originY), std::pair(first.h, first.v));
}

TEST_F(Panels, DestroyingAPanelStoresItsLocationRelativeToTheOrigin) {
  AIPanelRef panel = nullptr;
  AIPanelFlyoutMenuRef flyout = nullptr;
  ASSERT_EQ(CreatePanel(&panel, &flyout, true, false, kBarcodePanelPrefix), kNoErr);
  Panel* p = host::panels::Find(app(), panel);
  ASSERT_TRUE(p);
  // After the panel is moved and shown, destroying it stores its position minus the origin. With
  // origin (h, v), that is (300 - h, 200 - v).
  SetPanelLocation(panel, {300, 200});
  HostSuite<AIPanelSuite>()->Show(panel, true);
  ASSERT_EQ(DestroyPanel(&panel, &flyout, kBarcodePanelPrefix), kNoErr);
  EXPECT_EQ(panel, nullptr);
  EXPECT_EQ(flyout, nullptr);
  AIPoint stored;
  ASSERT_EQ(app().preferences.Get(kBarcodePanelPrefix, "Location", &stored), kNoErr);
  const AIPanelPosition origin = host::panels::Panels(app()).newPanelPosition;
  EXPECT_EQ(stored, (AIPoint{300 - origin.h, 200 - origin.v}));
  EXPECT_TRUE(host::panels::Panels(app()).panels.empty());
  EXPECT_TRUE(host::panels::Panels(app()).flyouts.empty());
}

TEST_F(Panels, FailedCreationLeavesNothingAndALaterOneSucceeds) {
  for (const char* op : {"PanelFlyout.Create", "PanelFlyout.AddItem", "Panel.Create"}) {
    // Each host call in turn fails with out-of-memory. Whatever step failed, both refs must come
    // back null and the host must hold no panel or flyout.
    app().faults.Fail(op, kOutOfMemoryErr, 1);
    AIPanelRef panel = nullptr;
    AIPanelFlyoutMenuRef flyout = nullptr;
    EXPECT_EQ(CreatePanel(&panel, &flyout, true, false, kBarcodePanelPrefix), kOutOfMemoryErr) << op;
    EXPECT_EQ(panel, nullptr) << op;
    EXPECT_EQ(flyout, nullptr) << op;
    EXPECT_TRUE(host::panels::Panels(app()).panels.empty()) << op;
    EXPECT_TRUE(host::panels::Panels(app()).flyouts.empty()) << op;
    app().faults.Clear();
  }
  EXPECT_TRUE(Make(kBarcodePanelPrefix));
}

TEST_F(Panels, PresetItemsStandBetweenTheSeparatorsInListOrder) {
  Panel* p = Make(kBarcodePanelPrefix);
  ASSERT_TRUE(p);
  QAVI4PanelCtrlr ctrlr;
  ctrlr.flyout = p->flyout;
  const std::vector<std::string> three{"A4 縦", "B5", "Letter"};
  // Presets go between separators 4 and 5, numbered from 7 in list order.
  ctrlr.RebuildPresetItems(three);
  EXPECT_EQ(Items(p->flyout), (std::vector<std::string>{"1 初期設定", "2 -", "3 プリセットを編集...", "4 -", "7 A4 縦",
                                                        "8 B5", "9 Letter", "5 -", "6 このプラグインについて..."}));
  ctrlr.RebuildPresetItems({});
  EXPECT_EQ(Items(p->flyout), (std::vector<std::string>{"1 初期設定", "2 -", "3 プリセットを編集...", "4 -", "5 -",
                                                        "6 このプラグインについて..."}));
  // Rebuilding from three presets down to one drops the old items: seven items remain, with "7 B5"
  // in fifth place.
  ctrlr.RebuildPresetItems(three);
  const std::vector<std::string> one{"B5"};
  ctrlr.RebuildPresetItems(one);
  EXPECT_EQ(Items(p->flyout).size(), 7u);
  EXPECT_EQ(Items(p->flyout)[4], "7 B5");
}

TEST(PanelFlyout, ItemsMeanTheSameInEveryPanel) {
  struct Row {
    std::uint32_t item;
    FlyoutChoice choice;
  };
  // Item 1 applies preset -2. Item 7 + n applies preset n for n up to 32767, and 7 + 32768 gives
  // an empty choice. Items 0, 2, 4, 5 and 0xFFFFFFFF give empty choices too.
  const Row rows[] = {
      {0, {}},
      {1, {FlyoutCommand::kApplyPreset, -2}},
      {2, {}},
      {3, {FlyoutCommand::kEditPresets, 0}},
      {4, {}},
      {5, {}},
      {6, {FlyoutCommand::kAbout, 0}},
      {7, {FlyoutCommand::kApplyPreset, 0}},
      {9, {FlyoutCommand::kApplyPreset, 2}},
      {7 + 32767, {FlyoutCommand::kApplyPreset, 32767}},
      {7 + 32768, {}},
      {0xFFFFFFFFu, {}},
  };
  for (const Row& r : rows) EXPECT_EQ(FlyoutChoiceOf(r.item), r.choice) << "item " << r.item;
}

TEST_F(Panels, HidingAsksTheHostFirst) {
  Panel* p = Make(kBarcodePanelPrefix);
  ASSERT_TRUE(p);
  AIPanelRef ref = made_.back().panel;
  // Hiding a panel that is already hidden leaves it hidden. Once the host shows it, the same call
  // hides it again.
  HidePanelIfShown(ref);
  EXPECT_FALSE(p->shown);
  HostSuite<AIPanelSuite>()->Show(ref, true);
  EXPECT_TRUE(IsPanelShown(ref));
  HidePanelIfShown(ref);
  EXPECT_FALSE(IsPanelShown(ref));
  // A null panel ref is accepted, and the call does nothing.
  HidePanelIfShown(nullptr);  // no panel: nothing
}

}  // namespace
