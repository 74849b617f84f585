// The stand-in host's services behind the help panels and the About box: controls made at run
// time, HTML view commands, typed registry values, scripted shell results and the URL service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host_app.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"
#include "platform/suites/url.h"
#include "platform/ui/dialog.h"
#include "platform/win/services.h"
#include "tests/support/temp_dir.h"

namespace {

class HelpServices : public ::testing::Test {
 protected:
  void SetUp() override {
    host::HostOptions o;
    o.home = home_.path();
    app_ = std::make_unique<host::HostApp>(o);
    state_ = host::toolkit::State();
  }
  testing_support::TempDir home_;
  std::unique_ptr<host::HostApp> app_;
  host::toolkit::ToolkitState* state_ = nullptr;
};

TEST_F(HelpServices, ControlMadeAtRunTimeAndHtmlCommands) {
  // Registers an empty 100 x 50 template, so the dialog starts with no items and item 7 can only
  // come from the CreateControl call below.
  host::toolkit::RegisterTemplate(9101, R"({"id": 9101, "caption": "", "size": [100, 50], "controls": []})");
  ui::WindowRef panel = host::toolkit::CreatePanelWindow(u"panel", {0, 0, 300, 200});
  ui::Dialog dialog(9101);
  ASSERT_TRUE(dialog.Create(panel));
  // A control asked for without a parent window is refused and comes back null.
  EXPECT_EQ(ui::CreateControl(nullptr, ui::ControlKind::kHtmlView, 7, {}, 0), nullptr);
  ui::WindowRef view = ui::CreateControl(dialog.Hwnd(), ui::ControlKind::kHtmlView, 7, {2, 3, 52, 33}, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(dialog.Item(7), view);
  EXPECT_TRUE(ui::IsVisible(view));
  // The rectangle given to CreateControl is in the dialog's client coordinates: converting the
  // view's screen rectangle back through the dialog gives the same {2, 3, 52, 33}.
  EXPECT_EQ(ui::ScreenToClient(dialog.Hwnd(), ui::GetWindowRect(view)), (ui::Rect{2, 3, 52, 33}));
  ui::ExecHtmlCommand(view, ui::HtmlCommand::kPrintPreview);
  ui::ExecHtmlCommand(dialog.Hwnd(), ui::HtmlCommand::kBack);  // not an HTML view: nothing
  // Only the command sent to the HTML view is recorded. The one sent to the dialog window leaves
  // no entry.
  EXPECT_EQ(view->htmlCommands, std::vector<ui::HtmlCommand>{ui::HtmlCommand::kPrintPreview});
  // With the kHidden style the new control starts invisible, while the HTML view above, made with
  // style 0, is visible.
  EXPECT_FALSE(ui::IsVisible(ui::CreateControl(dialog.Hwnd(), ui::ControlKind::kStatic, 8, {}, ui::style::kHidden)));
  dialog.DestroyWindow();
  host::toolkit::DestroyWindow(panel);
}

TEST_F(HelpServices, RegistryValuesHaveTypesAndShellResultsAreScripted) {
  // Registry entries are keyed by key path and value name joined with '|'. A value with no entry
  // in registryTypes reads back as kString.
  state_->registry["HKEY_CURRENT_USER\\K|a"] = u"text";
  state_->registry["HKEY_CURRENT_USER\\K|n"] = u"12";
  state_->registryTypes["HKEY_CURRENT_USER\\K|n"] = os::RegistryType::kDword;
  os::RegistryType type{};
  std::u16string value;
  ASSERT_TRUE(os::ReadRegistryValue("HKEY_CURRENT_USER\\K", "a", &type, &value));
  EXPECT_EQ(type, os::RegistryType::kString);
  EXPECT_EQ(value, u"text");
  ASSERT_TRUE(os::ReadRegistryValue("HKEY_CURRENT_USER\\K", "n", &type, &value));
  EXPECT_EQ(type, os::RegistryType::kDword);
  EXPECT_TRUE(value.empty());  // only string kinds give their text
  // A value name with no registry entry makes the read fail.
  EXPECT_FALSE(os::ReadRegistryValue("HKEY_CURRENT_USER\\K", "none", &type, &value));

  // Scripted results are handed out in order, 2 and then 31; once they run out every call gets
  // shellResult, 42. Each call is recorded in shellCalls whatever it returned.
  state_->shellResults = {2, 31};
  state_->shellResult = 42;
  EXPECT_EQ(os::ShellExecute(u"open", u"a", u""), 2);
  EXPECT_EQ(os::ShellExecute(u"open", u"b", u""), 31);
  EXPECT_EQ(os::ShellExecute(u"open", u"c", u""), 42);
  EXPECT_EQ(state_->shellCalls.size(), 3u);
}

TEST_F(HelpServices, UrlSuiteOpensAddressesWhenABrowserIsAvailable) {
  const void* raw = nullptr;
  ASSERT_EQ(app_->suites.Acquire(AIURLSuite::kName, AIURLSuite::kVersion, &raw), kNoErr);
  const auto* url = static_cast<const AIURLSuite*>(raw);
  AIBoolean opened = false;
  EXPECT_TRUE(url->IsBrowserAvailable());
  ASSERT_EQ(url->OpenURL("https://example.com/a", &opened), kNoErr);
  EXPECT_TRUE(opened);
  // With the browser marked unavailable, OpenURL still returns kNoErr but reports opened as false
  // and records no address.
  state_->browserAvailable = false;
  EXPECT_FALSE(url->IsBrowserAvailable());
  ASSERT_EQ(url->OpenURL("https://example.com/b", &opened), kNoErr);
  EXPECT_FALSE(opened);
  // A null address is a bad parameter, not an unopened page.
  EXPECT_EQ(url->OpenURL(nullptr, &opened), kBadParameterErr);
  EXPECT_EQ(state_->openedUrls, std::vector<std::string>{"https://example.com/a"});
  // Balances the Acquire above so the suite count returns to where it started.
  app_->suites.Release(AIURLSuite::kName, AIURLSuite::kVersion);
}

}  // namespace
