// The help panels in the running module: a topic shown in the panel's web view, the missing-page
// alert, the buttons, the browser warning, each panel's own sizes, and the About box from the
// help panels' flyout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_app.h"
#include "host/panels.h"
#include "host/ui/toolkit.h"
#include "plugin/globals.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/ui/panel_placement.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "tests/plugin/module_fixture.h"

namespace {

namespace fs = std::filesystem;

class HelpPanels : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ThePanelPlacement() = {};
    helpDir_ = app().Options().pluginFile.parent_path() / "QAVI7_Help";
    fs::create_directories(helpDir_);
    fs::copy(fs::path(QAVI_RESOURCE_DIR) / "help", helpDir_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Start();
    state_ = host::toolkit::State();
  }
  void TearDown() override {
    EXPECT_TRUE(app().user.Failures().empty()) << app().user.Failures().front();
    ModuleTest::TearDown();
    ThePanelPlacement() = {};
  }
  HelpCtrlr* Barcode() const { return gPlugin->barcodeHelpCtrlr; }
  HelpCtrlr* Kumihan() const { return gPlugin->kumihanHelpCtrlr; }
  static std::vector<std::u16string>& Navigations(HelpCtrlr* c) { return c->helpView->HtmlView()->Hwnd()->navigations; }
  // The page file name the web view was last asked to show.
  static std::string LastPage(HelpCtrlr* c) {
    const auto& n = Navigations(c);
    if (n.empty()) return "";
    const std::string url = host::ToUtf8(n.back());
    return url.substr(url.rfind('/') + 1);
  }
  void Answer(host::Answer::Kind kind) {
    host::Answer a;
    a.kind = kind;
    app().user.Queue(a);
  }
  void Ok() { Answer(host::Answer::Kind::kOk); }
  void Cancel() { Answer(host::Answer::Kind::kCancel); }
  // The user clicks a button of a help dialog.
  static void Press(ui::WindowRef dialog, int id) {
    host::toolkit::ControlAction action;
    action.id = id;
    action.verb = host::toolkit::Verb::kClick;
    std::string error;
    EXPECT_TRUE(host::toolkit::Act(dialog, action, &error)) << error;
  }
  void Click(int id) {
    host::Answer a;
    a.kind = host::Answer::Kind::kControl;
    a.controlId = id;
    app().user.Queue(a);
  }
  static ui::Rect SizeOf(ui::WindowRef w) { return ui::GetClientRect(w); }

  fs::path helpDir_;
  host::toolkit::ToolkitState* state_ = nullptr;
};

TEST_F(HelpPanels, FirstRequestMakesThePanelAndShowsTheTopic) {
  ASSERT_EQ(ShowBarcodeHelp(10 + 1), kNoErr);  // CODE11, barcode type 10
  HelpCtrlr* c = Barcode();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->panel, gPlugin->barcodeHelpPanel);
  host::panels::Panel* panel = host::panels::Find(app(), c->panel);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->shown);
  EXPECT_TRUE(panel->resizable);
  EXPECT_EQ(host::ToUtf8(panel->title), "バーコードQAVI7: ヘルプ");
  EXPECT_EQ(panel->maximum.width, panel->minimum.width * 5);
  EXPECT_EQ(panel->maximum.height, panel->minimum.height * 4);
  ASSERT_EQ(Navigations(c).size(), 1u);
  const std::string url = host::ToUtf8(Navigations(c)[0]);
  EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
  EXPECT_EQ(LastPage(c), "barcode_CODE11.html");
  // The requested topic lives in "HelpParams", which the global record points to.
  EXPECT_EQ(gQaviGlobals->barcodeHelpTopic, static_cast<void*>(c->topic));
  EXPECT_EQ(*c->topic, 11);
  // The web view took the placeholder's place.
  EXPECT_FALSE(ui::IsVisible(c->helpView->Item(kHelpViewPlaceholder)));
  EXPECT_EQ(ui::GetWindowRect(c->helpView->HtmlView()->Hwnd()),
            ui::GetWindowRect(c->helpView->Item(kHelpViewPlaceholder)));

  // A later request only shows the panel and navigates.
  ASSERT_EQ(ShowBarcodeHelp(30), kNoErr);
  EXPECT_EQ(Barcode(), c);
  EXPECT_EQ(LastPage(c), "qavi7_license_agreement.html");
  ASSERT_EQ(ShowBarcodeHelp(kHelpIndexTopic), kNoErr);
  EXPECT_EQ(LastPage(c), "barcode_index.html");
  ASSERT_EQ(ShowBarcodeHelp(32), kNoErr);  // beyond the table: nothing shown
  EXPECT_EQ(Navigations(c).size(), 3u);
}

TEST_F(HelpPanels, DataMergeTopics) {
  ASSERT_EQ(ShowKumihanHelp(2 + 1), kNoErr);  // mode 2
  HelpCtrlr* c = Kumihan();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->panel, gPlugin->kumihanHelpPanel);
  EXPECT_EQ(host::ToUtf8(host::panels::Find(app(), c->panel)->title), "組版QAVI7: ヘルプ");
  EXPECT_EQ(LastPage(c), "kumihan_Random.html");
  ASSERT_EQ(ShowKumihanHelp(kKumihanTextAdjustTopic), kNoErr);
  EXPECT_EQ(LastPage(c), "kumihan_Adjust.html");
  ASSERT_EQ(ShowKumihanHelp(kKumihanLicenseTopic), kNoErr);
  EXPECT_EQ(LastPage(c), "qavi7_license_agreement.html");
  EXPECT_EQ(gQaviGlobals->kumihanHelpTopic, static_cast<void*>(c->topic));
  EXPECT_EQ(Barcode(), nullptr);
}

TEST_F(HelpPanels, AMissingPageGivesItsAlertAndNothingElse) {
  fs::remove(helpDir_ / "barcode_QR.html");
  Ok();
  ASSERT_EQ(ShowBarcodeHelp(24), kNoErr);
  const auto& shown = app().user.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::string("error: ") + kHelpFileMissingMessage);
  EXPECT_TRUE(Navigations(Barcode()).empty());
  EXPECT_TRUE(state_->shellCalls.empty());
}

TEST_F(HelpPanels, ButtonsOfTheHelpDialog) {
  ASSERT_EQ(ShowBarcodeHelp(3), kNoErr);
  HelpCtrlr* c = Barcode();
  ui::WindowRef dialog = c->helpView->Hwnd();
  for (int id : {kHelpIndexButton, kHelpBackButton, kHelpForwardButton, kHelpPrintButton})
    Press(dialog, id);
  EXPECT_EQ(LastPage(c), "barcode_index.html");
  EXPECT_EQ(c->helpView->HtmlView()->Hwnd()->htmlCommands,
            (std::vector<ui::HtmlCommand>{ui::HtmlCommand::kBack, ui::HtmlCommand::kForward,
                                           ui::HtmlCommand::kPrintPreview}));
  EXPECT_TRUE(state_->shellCalls.empty());
}

TEST_F(HelpPanels, BrowserButtonAsksFirstUnlessTheWarningIsOff) {
  ASSERT_EQ(ShowKumihanHelp(1), kNoErr);
  ui::WindowRef dialog = Kumihan()->helpView->Hwnd();

  Cancel();  // the warning is cancelled: nothing opens
  Press(dialog, kHelpBrowserButton);
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_EQ(app().user.Shown()[0], std::string("ok-cancel: ") + kBrowserWarningMessage);
  EXPECT_TRUE(state_->shellCalls.empty());

  Ok();
  Press(dialog, kHelpBrowserButton);
  ASSERT_EQ(state_->shellCalls.size(), 1u);
  const auto& call = state_->shellCalls[0];
  EXPECT_EQ(call.verb, "open");
  EXPECT_EQ(call.file, "MicrosoftEdge.exe");  // no default browser registered
  const std::string page = (helpDir_ / "kumihan_batchview.html").string();
  EXPECT_EQ(call.parameters, std::string(1, '"').append(page).append(1, '"'));

  // With the don't-show-again flag set the page opens without a question.
  app().preferences.Put(kWarningFlagsPrefix, kBrowserWarningKey, true);
  Press(dialog, kHelpBrowserButton);
  EXPECT_EQ(app().user.Shown().size(), 2u);
  EXPECT_EQ(state_->shellCalls.size(), 2u);
  // The panel's web view is left where it was.
  EXPECT_EQ(LastPage(Kumihan()), "kumihan_Serial.html");
}

// Each help panel keeps its own last and minimum size and its own view: resizing one never moves
// the other's dialog.
TEST_F(HelpPanels, ResizingOneHelpPanelLeavesTheOtherUntouched) {
  ASSERT_EQ(ShowBarcodeHelp(1), kNoErr);
  ASSERT_EQ(ShowKumihanHelp(1), kNoErr);
  HelpCtrlr* b = Barcode();
  HelpCtrlr* k = Kumihan();
  const ui::Rect bDialog = SizeOf(b->helpView->Hwnd());
  const ui::Rect kDialog = SizeOf(k->helpView->Hwnd());
  const ui::Rect kView = SizeOf(k->helpView->HtmlView()->Hwnd());
  const ui::Rect bView = SizeOf(b->helpView->HtmlView()->Hwnd());

  AISize size = host::panels::Find(app(), b->panel)->size;
  ASSERT_TRUE(host::panels::ResizeByUser(app(), b->panel, {size.width + 100, size.height + 40}));
  const std::int32_t dx = SizeOf(PanelWindow(b->panel)).Width() - bDialog.Width();
  const std::int32_t dy = SizeOf(PanelWindow(b->panel)).Height() - bDialog.Height();
  EXPECT_GT(dx, 0);
  EXPECT_GT(dy, 0);
  EXPECT_EQ(SizeOf(b->helpView->Hwnd()).Width(), bDialog.Width() + dx);
  EXPECT_EQ(SizeOf(b->helpView->HtmlView()->Hwnd()).Height(), bView.Height() + dy);
  EXPECT_EQ(SizeOf(k->helpView->Hwnd()), kDialog);
  EXPECT_EQ(SizeOf(k->helpView->HtmlView()->Hwnd()), kView);

  // The data-merge panel grows from its own last size, not from the barcode panel's.
  size = host::panels::Find(app(), k->panel)->size;
  ASSERT_TRUE(host::panels::ResizeByUser(app(), k->panel, {size.width + 20, size.height}));
  const std::int32_t kdx = SizeOf(PanelWindow(k->panel)).Width() - kDialog.Width();
  EXPECT_EQ(SizeOf(k->helpView->Hwnd()).Width(), kDialog.Width() + kdx);
  EXPECT_EQ(SizeOf(k->helpView->Hwnd()).Height(), kDialog.Height());
  EXPECT_EQ(SizeOf(k->helpView->HtmlView()->Hwnd()).Width(), kView.Width() + kdx);
  EXPECT_EQ(SizeOf(b->helpView->Hwnd()).Width(), bDialog.Width() + dx);

  // Shrinking back to the made size follows; below it nothing moves.
  ASSERT_TRUE(host::panels::ResizeByUser(app(), b->panel, host::panels::Find(app(), b->panel)->minimum));
  EXPECT_EQ(SizeOf(b->helpView->Hwnd()), bDialog);
  EXPECT_EQ(SizeOf(b->helpView->HtmlView()->Hwnd()), bView);
}

TEST_F(HelpPanels, FlyoutItemSixShowsTheAboutBox) {
  ASSERT_EQ(ShowBarcodeHelp(0), kNoErr);
  Click(1122);  // product page
  Click(1);     // OK
  std::string error;
  ASSERT_TRUE(host::panels::ChooseFlyoutItem(app(), 6, &error)) << error;
  EXPECT_EQ(state_->openedUrls, (std::vector<std::string>{"https://www.example.com/qavi7/"}));
  EXPECT_EQ(app().user.Pending(), 0u);
}

TEST_F(HelpPanels, ShutdownFreesBothControllersAndTheHook) {
  ASSERT_EQ(ShowBarcodeHelp(1), kNoErr);
  ASSERT_EQ(ShowKumihanHelp(1), kNoErr);
  driver().Shutdown();
  EXPECT_TRUE(state_->hooks.empty());
  EXPECT_TRUE(app().Problems().empty()) << app().Problems().front();
}

}  // namespace
