// The stand-in host's panels and flyout menus: sizes within minimum and maximum, the panel window
// that follows the panel, flyout items by id, and the user's flyout choice and resizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_app.h"
#include "host/panels.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"
#include "platform/suites/panel.h"
#include "platform/ui/dialog.h"
#include "tests/support/temp_dir.h"

namespace {

// The procs take plain function pointers, so these globals record the calls. SetUp resets them for
// each test.
std::vector<std::uint32_t> chosen;
int resized = 0;
void OnFlyout(AIPanelRef, std::uint32_t id) { chosen.push_back(id); }
void OnSize(AIPanelRef) { ++resized; }

class HostPanels : public ::testing::Test {
 protected:
  // Both suites are acquired for every test, and TearDown releases them so the host's suite counts
  // balance.
  void SetUp() override {
    host::HostOptions o;
    o.home = home_.path();
    o.pluginFile = home_.path() / "plugin" / "QAVI7.aip";
    app_ = std::make_unique<host::HostApp>(o);
    ASSERT_EQ(AcquireSuite(app_->suiteObjects().Basic(), &panels_), kNoErr);
    ASSERT_EQ(AcquireSuite(app_->suiteObjects().Basic(), &menus_), kNoErr);
    chosen.clear();
    resized = 0;
  }
  void TearDown() override {
    app_->suiteObjects().Basic()->ReleaseSuite(AIPanelSuite::kName, AIPanelSuite::kVersion);
    app_->suiteObjects().Basic()->ReleaseSuite(AIPanelFlyoutMenuSuite::kName, AIPanelFlyoutMenuSuite::kVersion);
  }
  // Every panel here has the name "__panel__", minimum size {100, 2} and user data 7. Only its
  // flyout menu and whether the user may resize it vary.
  AIPanelRef NewPanel(AIPanelFlyoutMenuRef flyout, bool resizable) {
    AIPanelRef p = nullptr;
    EXPECT_EQ(panels_->Create(nullptr, u"__panel__", u"QAVI7", 1, {100, 2}, resizable, flyout, 7, &p), kNoErr);
    return p;
  }
  // The host's end-of-run problems about panels and flyout menus.
  std::vector<std::string> PanelProblems() {
    // Keeps only the end-of-run problems that begin with "panel".
    std::vector<std::string> out;
    for (const auto& p : app_->Problems())
      if (p.starts_with("panel")) out.push_back(p);
    return out;
  }
  // Lists the flyout items in menu order, with each separator shown as "-".
  std::vector<std::u16string> Texts(AIPanelFlyoutMenuRef f) {
    std::vector<std::u16string> out;
    for (const auto& item : host::panels::Find(*app_, f)->items)
      out.push_back(item.separator ? u"-" : item.text);
    return out;
  }

  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
  const AIPanelSuite* panels_ = nullptr;
  const AIPanelFlyoutMenuSuite* menus_ = nullptr;
};

TEST_F(HostPanels, PanelWindowFollowsPositionSizeAndShownState) {
  AIPanelRef p = NewPanel(nullptr, true);
  ui::WindowRef w = nullptr;
  ASSERT_EQ(panels_->GetPlatformWindow(p, &w), kNoErr);
  AIBoolean shown = true;
  ASSERT_EQ(panels_->IsShown(p, &shown), kNoErr);
  EXPECT_FALSE(shown) << "a new panel is hidden";
  EXPECT_FALSE(ui::IsVisible(w));

  // With uiScale 2, the asked-for 250 x 500 is first capped at the maximum 300 x 400, giving 250 x
  // 400. The window then spans 500 x 800 pixels from (640, 360) to (1140, 1160), and the position
  // itself is not scaled.
  host::panels::Panels(*app_).uiScale = 2;
  ASSERT_EQ(panels_->SetMaximumSize(p, {300, 400}), kNoErr);
  ASSERT_EQ(panels_->SetSize(p, {250, 500}), kNoErr);
  ASSERT_EQ(panels_->Move(p, {640, 360}), kNoErr);
  ASSERT_EQ(panels_->Show(p, true), kNoErr);
  AISize size;
  ASSERT_EQ(panels_->GetSize(p, &size), kNoErr);
  EXPECT_EQ(size, (AISize{250, 400})) << "kept within the maximum";
  EXPECT_EQ(ui::GetWindowRect(w), (ui::Rect{640, 360, 1140, 1160})) << "panel units times the UI scale";
  EXPECT_TRUE(ui::IsVisible(w));
  // Both sides fall below the minimum {100, 2}, so both are raised to it.
  ASSERT_EQ(panels_->SetSize(p, {10, 1}), kNoErr);
  ASSERT_EQ(panels_->GetSize(p, &size), kNoErr);
  EXPECT_EQ(size, (AISize{100, 2})) << "kept within the minimum";

  ASSERT_EQ(panels_->SetSVGIconResourceIds(p, 19000, 19100), kNoErr);
  std::int32_t light = 0, dark = 0;
  ASSERT_EQ(panels_->GetSVGIconResourceIds(p, &light, &dark), kNoErr);
  EXPECT_EQ(std::pair(light, dark), std::pair(19000, 19100));
  AIPanelUserData data = 0;
  ASSERT_EQ(panels_->GetUserData(p, &data), kNoErr);
  EXPECT_EQ(data, 7);
  ASSERT_EQ(panels_->SetTitle(p, u"Title"), kNoErr);
  EXPECT_EQ(ui::GetText(w), u"Title");

  ASSERT_EQ(panels_->Destroy(p), kNoErr);
  // Destroying the panel also destroys its platform window, and the stale handle is refused
  // afterwards.
  EXPECT_FALSE(host::toolkit::IsWindow(w));
  EXPECT_EQ(panels_->Show(p, true), kNotFoundErr) << "a destroyed panel is refused";
  EXPECT_TRUE(PanelProblems().empty());
}

TEST_F(HostPanels, FlyoutItemsAreAppendedInsertedAndRemovedById) {
  AIPanelFlyoutMenuRef f = nullptr;
  ASSERT_EQ(menus_->Create(&f), kNoErr);
  ASSERT_EQ(menus_->AppendItem(f, 1, u"A"), kNoErr);
  ASSERT_EQ(menus_->AppendSeparator(f, 5), kNoErr);
  ASSERT_EQ(menus_->AppendItem(f, 6, u"B"), kNoErr);
  // InsertItem places the new item before the item with id 5, the separator. P0 and then P1 both
  // land between A and the separator.
  ASSERT_EQ(menus_->InsertItem(f, 5, 7, u"P0"), kNoErr);
  ASSERT_EQ(menus_->InsertItem(f, 5, 8, u"P1"), kNoErr);
  EXPECT_EQ(Texts(f), (std::vector<std::u16string>{u"A", u"P0", u"P1", u"-", u"B"}));
  // Inserting before an unknown id, or removing one, fails without changing the menu.
  EXPECT_EQ(menus_->InsertItem(f, 99, 9, u"X"), kNotFoundErr);
  EXPECT_EQ(menus_->RemoveItem(f, 99), kNotFoundErr);
  ASSERT_EQ(menus_->RemoveItem(f, 7), kNoErr);
  std::int32_t count = 0;
  ASSERT_EQ(menus_->GetItemCount(f, &count), kNoErr);
  // Five items minus the removed P0 leaves four; the separator counts as an item.
  EXPECT_EQ(count, 4);
  std::u16string text;
  ASSERT_EQ(menus_->GetItemText(f, 8, &text), kNoErr);
  EXPECT_EQ(text, u"P1");
  ASSERT_EQ(menus_->Destroy(f), kNoErr);
  // A destroyed menu handle is refused.
  EXPECT_EQ(menus_->GetItemCount(f, &count), kNotFoundErr);
}

TEST_F(HostPanels, UserChoosesFlyoutItemsOfTheShownPanelOnly) {
  AIPanelFlyoutMenuRef f = nullptr;
  ASSERT_EQ(menus_->Create(&f), kNoErr);
  ASSERT_EQ(menus_->AppendSeparator(f, 5), kNoErr);
  ASSERT_EQ(menus_->AppendItem(f, 6, u"About"), kNoErr);
  AIPanelRef p = NewPanel(f, false);
  ASSERT_EQ(panels_->SetFlyoutMenuProc(p, OnFlyout), kNoErr);
  std::string error;
  // Choosing needs a shown panel. Each failure explains itself through the error text and does not
  // call the flyout proc.
  EXPECT_FALSE(host::panels::ChooseFlyoutItem(*app_, 6, &error));
  EXPECT_EQ(error, "no panel is shown");
  ASSERT_EQ(panels_->Show(p, true), kNoErr);
  EXPECT_FALSE(host::panels::ChooseFlyoutItem(*app_, 5, &error));
  EXPECT_EQ(error, "flyout item 5 is a separator");
  EXPECT_FALSE(host::panels::ChooseFlyoutItem(*app_, 9, &error));
  EXPECT_EQ(error, "the flyout menu has no item 9");
  ASSERT_TRUE(host::panels::ChooseFlyoutItem(*app_, 6, &error)) << error;
  // Only the one successful choice reached OnFlyout.
  EXPECT_EQ(chosen, (std::vector<std::uint32_t>{6}));

  // The panel shown last is the one the user works in.
  AIPanelRef other = NewPanel(nullptr, false);
  // The panel shown last becomes the target, and it has no flyout menu. Hiding it again makes p
  // the target once more.
  ASSERT_EQ(panels_->Show(other, true), kNoErr);
  EXPECT_FALSE(host::panels::ChooseFlyoutItem(*app_, 6, &error));
  EXPECT_EQ(error, "the shown panel has no flyout menu");
  ASSERT_EQ(panels_->Show(other, false), kNoErr);
  EXPECT_TRUE(host::panels::ChooseFlyoutItem(*app_, 6, &error));

  // Read before the destroys below: both panels, each named __panel__, and the one flyout menu are
  // still open.
  EXPECT_EQ(PanelProblems(), (std::vector<std::string>{"panel not destroyed: __panel__", "panel not destroyed: __panel__",
                                                       "panel flyout menus not destroyed: 1"}));
  ASSERT_EQ(panels_->Destroy(p), kNoErr);
  ASSERT_EQ(panels_->Destroy(other), kNoErr);
  ASSERT_EQ(menus_->Destroy(f), kNoErr);
}

TEST_F(HostPanels, ControlActionsReachTheDialogOfTheShownPanel) {
  AIPanelRef p = NewPanel(nullptr, false);
  host::toolkit::RegisterTemplate(9300, R"({"id": 9300, "caption": "", "size": [100, 40], "controls": [
    {"id": 1001, "kind": "edit", "style": ["tabstop"], "rect": [5, 5, 90, 12]}]})");
  ui::WindowRef window = nullptr;
  ASSERT_EQ(panels_->GetPlatformWindow(p, &window), kNoErr);
  ui::Dialog dialog(9300);
  ASSERT_TRUE(dialog.Create(window));
  // While the panel is hidden no dialog receives control actions. Showing it makes the dialog
  // inside its window the target.
  EXPECT_EQ(host::toolkit::ControlTarget(), nullptr) << "a hidden panel takes no actions";
  ASSERT_EQ(panels_->Show(p, true), kNoErr);
  ASSERT_EQ(host::toolkit::ControlTarget(), dialog.Hwnd());
  std::string error;
  // The kText action puts "12" into the edit control with id 1001.
  ASSERT_TRUE(host::toolkit::Act(host::toolkit::ControlTarget(), {1001, host::toolkit::Verb::kText, "12", -1}, &error))
      << error;
  EXPECT_EQ(ui::GetText(dialog.Item(1001)), u"12");
  dialog.DestroyWindow();
  ASSERT_EQ(panels_->Destroy(p), kNoErr);
  // Destroying the panel clears the control target.
  EXPECT_EQ(host::toolkit::ControlTarget(), nullptr);
}

TEST_F(HostPanels, UserResizingKeepsLimitsAndReportsChanges) {
  AIPanelRef fixed = NewPanel(nullptr, false);
  AIPanelRef p = NewPanel(nullptr, true);
  ASSERT_EQ(panels_->SetSizeChangedProc(p, OnSize), kNoErr);
  ASSERT_EQ(panels_->SetSizeChangedProc(fixed, OnSize), kNoErr);
  ASSERT_EQ(panels_->SetMaximumSize(p, {500, 500}), kNoErr);
  // The width 800 is capped at the maximum 500 while the height 300 is kept, and the size-changed
  // proc runs once.
  EXPECT_TRUE(host::panels::ResizeByUser(*app_, p, {800, 300}));
  AISize size;
  ASSERT_EQ(panels_->GetSize(p, &size), kNoErr);
  EXPECT_EQ(size, (AISize{500, 300}));
  EXPECT_EQ(resized, 1);
  // Resizing to the current size succeeds but does not call the proc.
  EXPECT_TRUE(host::panels::ResizeByUser(*app_, p, {500, 300}));
  EXPECT_EQ(resized, 1) << "no change, no call";
  // For a panel that is not resizable the call still returns true, but the size stays at {100, 2}
  // and the proc is not called.
  EXPECT_TRUE(host::panels::ResizeByUser(*app_, fixed, {300, 300}));
  ASSERT_EQ(panels_->GetSize(fixed, &size), kNoErr);
  EXPECT_EQ(size, (AISize{100, 2})) << "a panel that is not resizable keeps its size";
  EXPECT_EQ(resized, 1);
  ASSERT_EQ(panels_->Destroy(p), kNoErr);
  ASSERT_EQ(panels_->Destroy(fixed), kNoErr);
}

}  // namespace
