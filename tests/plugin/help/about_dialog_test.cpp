// The About box: its lines, its two page buttons through the host's URL service, and the page
// addresses as settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_app.h"
#include "host/ui/toolkit.h"
#include "plugin/help/about_dialog.h"
#include "plugin/ui/keyboard_hook.h"
#include "tests/plugin/module_fixture.h"

namespace {

using host::Answer;

// SetUp starts the module and takes the toolkit state. Tests use it to read the opened URLs or to
// turn off the browser.
class About : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    Start();
    state_ = host::toolkit::State();
  }
  void TearDown() override {
    // gtest evaluates the streamed message only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(app().user.Failures().empty()) << app().user.Failures().front();
    ModuleTest::TearDown();
  }
  // Queues a click on a control. The modal run consumes clicks in the order they were queued.
  void Click(int id) {
    Answer a;
    a.kind = Answer::Kind::kControl;
    a.controlId = id;
    app().user.Queue(a);
  }
  host::toolkit::ToolkitState* state_ = nullptr;
};

// Reads the lines while the modal run is on: the support button is the first action.
class LineReader final : public AboutDialogController {
 public:
  // The texts are read after the base class has filled the dialog, while the modal run is still
  // on, which is also when the flag is sampled.
  bool OnInitDialog() override {
    const bool r = AboutDialogController::OnInitDialog();
    for (int id : {kAboutProductLine, kAboutVersionLine, kAboutProductPageButton, kAboutSupportPageButton})
      lines.push_back(host::ToUtf8(ui::GetText(Item(id))));
    modalFlag = IsModalDialogRunning();
    return r;
  }
  std::vector<std::string> lines;
  bool modalFlag = false;
};

TEST_F(About, LinesAndButtonsOpenThePagesThroughTheUrlService) {
  // Both page buttons are clicked before OK, whose click ends the run with kIdOk.
  Click(kAboutProductPageButton);
  Click(kAboutSupportPageButton);
  Click(ui::kIdOk);
  LineReader dialog;
  {
    // The scope marks a modal dialog as running for the DoModal call, which is what modalFlag
    // observes.
    const ModalDialogScope modal;
    EXPECT_EQ(dialog.DoModal(nullptr), ui::kIdOk);
  }
  // The page buttons carry the addresses themselves as their text.
  EXPECT_EQ(dialog.lines, (std::vector<std::string>{kAboutProductName, "バージョン 7.1.0", kDefaultProductPage,
                                                     kDefaultSupportPage}));
  EXPECT_TRUE(dialog.modalFlag);
  EXPECT_EQ(state_->openedUrls, (std::vector<std::string>{kDefaultProductPage, kDefaultSupportPage}));
}

TEST_F(About, ShowAboutDialogRunsModallyAndClearsTheFlag) {
  Click(ui::kIdOk);
  ShowAboutDialog(nullptr);
  EXPECT_FALSE(IsModalDialogRunning());
  // Pending 0 shows the single OK click was consumed, so the dialog ran.
  EXPECT_EQ(app().user.Pending(), 0u);
  EXPECT_TRUE(state_->openedUrls.empty());
}

TEST_F(About, NoBrowserNothingOpens) {
  // The clicks are still consumed, but with no browser nothing is opened.
  state_->browserAvailable = false;
  Click(kAboutProductPageButton);
  Click(kAboutSupportPageButton);
  Click(ui::kIdOk);
  ShowAboutDialog(nullptr);
  EXPECT_TRUE(state_->openedUrls.empty());
}

TEST_F(About, PageAddressesAreSettings) {
  // Stored preferences replace the default addresses; both http and https are taken.
  app().preferences.Put(kAboutPrefsPrefix, kProductPageKey, std::string("https://qavi.example.org/"));
  app().preferences.Put(kAboutPrefsPrefix, kSupportPageKey, std::string("http://qavi.example.org/help"));
  Click(kAboutProductPageButton);
  Click(kAboutSupportPageButton);
  Click(ui::kIdOk);
  ShowAboutDialog(nullptr);
  EXPECT_EQ(state_->openedUrls,
            (std::vector<std::string>{"https://qavi.example.org/", "http://qavi.example.org/help"}));
}

TEST_F(About, AStoredAddressThatIsNotAPlainWebAddressGivesThePlaceholder) {
  const std::string rows[] = {
      "javascript:alert(1)", "file:///etc/passwd", "https://a b/", "https://x/\n", "",
      "https://" + std::string(kMaxPageAddressBytes, 'a'),
  };
  for (const std::string& stored : rows) {
    app().preferences.Put(kAboutPrefsPrefix, kProductPageKey, stored);
    EXPECT_EQ(AboutPageAddress(kProductPageKey, kDefaultProductPage), kDefaultProductPage) << stored;
  }
  // A value stored with another type also falls back to the default.
  app().preferences.Put(kAboutPrefsPrefix, kProductPageKey, std::int32_t{3});  // wrong type
  EXPECT_EQ(AboutPageAddress(kProductPageKey, kDefaultProductPage), kDefaultProductPage);
}

}  // namespace
