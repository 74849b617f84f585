// The data-merge panel's flyout with stand-in mode controllers: the preset items of a mode with
// presets, the initial settings and a preset applied, the preset dialog, the About box, and a
// mode without presets whose preset items are disabled.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/panels.h"
#include "host/ui/toolkit.h"
#include "merge/panel/mode_classes.h"
#include "merge/run/page_settings.h"
#include "merge/kumihan_ctrlr.h"
#include "plugin/errors.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_store.h"
#include "plugin/suites.h"
#include "platform/suites/notifier.h"
#include "platform/suites/panel.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"
#include "tests/merge/kumihan_mode_env.h"

namespace {

using host::Answer;

// Id of the dialog template that SetUp registers and that each StandInMode creates in the panel
// window.
constexpr int kTemplate = 9150;
// File that SetUp writes into the preset folder with the two records "First" and "Second";
// removing it makes every preset choice fail.
constexpr const char* kLayoutFile = "QAVI5_PST_RecordMtrx.txt";
constexpr const char* kLayoutTitle = "組版QAVI7: レコード順次取り込み配列";

std::vector<std::string> events;

// A mode controller with the layout mode's page-settings block.
class StandInMode final : public KumihanCtrlr {
 public:
  // Only a mode built with presets points params and pageSettings at its own block; the other
  // leaves them unset, which is what disables its flyout's preset items. ShowStandInView takes
  // over the dialog and deletes it if it cannot be created.
  explicit StandInMode(bool presets) {
    SetDefaultPageSettings(&block_);
    if (presets) {
      params = &block_;
      pageSettings = &block_;
    }
    kumihan_test::ShowStandInView(*this, new ui::Dialog(kTemplate), presets);
  }
  // The view deleted here is the dialog handed over in the constructor.
  ~StandInMode() override { kumihan_test::DeleteStandInView(*this); }
  void RefreshPageSettings(bool redraw) override { events.push_back(redraw ? "refresh, redraw" : "refresh"); }
  // Returning kNoDataFileErr stands for an assignment without a data file; the tests expect no
  // message from it.
  AIErr ShowSelectionAssignment() override {
    events.push_back("assignment");
    return kNoDataFileErr;
  }

 private:
  PageSettings block_{};
};

// Factories for modes 1 and 2; SetUp registers them after Start so they replace the real modes.
KumihanCtrlr* NewLayout() { return new StandInMode(true); }
KumihanCtrlr* NewPage() { return new StandInMode(false); }

// Seen appends "guides" from the journal after the logged events, so "guides" is last here
// whatever the real order of the calls.
const std::vector<std::string> kAfterPreset = {"refresh, redraw", "assignment", "guides"};

class KumihanPanelTest : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // The template must exist before Start and before any mode builds its dialog.
    host::toolkit::RegisterTemplate(kTemplate, R"({"id": 9150, "caption": "", "size": [200, 100], "controls": []})");
    Clear();
    first_use_test::InstallDefaultSettings(app().Options().pluginFile);
    Start();
    // Start-up registered the real modes; the stand-ins take their place afterwards.
    RegisterKumihanCtrlrClass(1, NewLayout);
    RegisterKumihanCtrlrClass(2, NewPage);
    host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
    ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
    first_use_test::WriteStandInPresetFile(gQaviGlobals->presetFolder, kLayoutFile,
                                           "$\tFirst\r\nA\t1\r\n$\tSecond\r\nA\t2\r\n");
  }
  void TearDown() override {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
    RegisterKumihanCtrlrClass(1, nullptr);
    RegisterKumihanCtrlrClass(2, nullptr);
  }
  // The events since the last Clear; a guide update (with guides off the group is removed and the
  // undo text names the mode) is seen in the host's journal.
  std::vector<std::string> Seen() {
    const auto& entries = app().journal.Entries();
    // journalSeen_ moves forward so each journal entry is counted once; rfind with position 0
    // tests for the prefix.
    for (; journalSeen_ < entries.size(); ++journalSeen_)
      if (entries[journalSeen_].rfind("undo.text 組版QAVI7: ", 0) == 0) events.push_back("guides");
    return events;
  }
  void Clear() {
    events.clear();
    // Starting from the journal's current size skips every guide update made before this call.
    journalSeen_ = app().journal.Entries().size();
  }
  std::size_t journalSeen_ = 0;
  void ChooseMode(int mode) {
    // The mode number indexes the menu items directly: 1 picks the layout mode with presets, 2 the
    // one without.
    ASSERT_EQ(driver().MenuGo(gQaviGlobals->modeItems[static_cast<std::size_t>(mode)]), kNoErr);
    ASSERT_NE(gPlugin->kumihanCtrlr, nullptr);
    ASSERT_TRUE(IsPanelShown(gPlugin->kumihanPanel));
  }
  std::vector<std::string> PresetItems() {
    std::vector<std::string> names;
    // Only ids from kFlyoutFirstPreset up are preset names; the fixed items before them are left
    // out.
    for (const auto& item : host::panels::Find(app(), gPlugin->kumihanFlyout)->items)
      if (item.id >= kFlyoutFirstPreset) names.push_back(host::ToUtf8(item.text));
    return names;
  }
  // Chooses a flyout item; the reason when it cannot be chosen.
  std::string Choose(std::uint32_t item) {
    std::string error;
    // An empty string means the item was chosen.
    return host::panels::ChooseFlyoutItem(app(), item, &error) ? "" : error;
  }
  void Click(int id) {
    // Queues a click on control id for the next dialog the host shows.
    Answer a;
    a.kind = Answer::Kind::kControl;
    a.controlId = id;
    app().user.Queue(a);
  }
};

TEST_F(KumihanPanelTest, AModeWithPresetsListsAndAppliesThem) {
  ChooseMode(1);
  EXPECT_EQ(host::ToUtf8(host::panels::Find(app(), gPlugin->kumihanPanel)->title), kLayoutTitle);
  EXPECT_EQ(PresetItems(), (std::vector<std::string>{"First", "Second"}));
  // kFlyoutFirstPreset + 1 applies "Second", the second record of the file.
  for (std::uint32_t item : {kFlyoutFirstPreset + 1, kFlyoutInitialSettings}) {
    Clear();
    EXPECT_EQ(Choose(item), "");
    EXPECT_EQ(Seen(), kAfterPreset) << item;
  }
  EXPECT_TRUE(app().user.Shown().empty()) << "the assignment without a data file is no failure";

  // A file that cannot be read: the message, and the settings in force are shown again.
  std::filesystem::remove(std::filesystem::path(gQaviGlobals->presetFolder) / kLayoutFile);
  Clear();
  // A default answer dismisses the message shown for the missing file.
  app().user.Queue({});
  EXPECT_EQ(Choose(kFlyoutFirstPreset), "");
  const std::string file = (std::filesystem::path(gQaviGlobals->presetFolder) / kLayoutFile).string();
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{std::string("message: ") + kBrokenPresetFileMessage + "\n" +
                                                         file + "\n原因：ファイルがありません"});
  EXPECT_EQ(Seen(), kAfterPreset);
}

TEST_F(KumihanPanelTest, EditPresetsOpensThePresetDialogOnTheModesFile) {
  ChooseMode(1);
  // The close click must be queued before the dialog opens; Pending being 0 afterwards shows that
  // the dialog consumed it.
  Click(kPresetCloseButton);
  EXPECT_EQ(Choose(kFlyoutEditPresets), "");
  ASSERT_FALSE(app().user.Shown().empty());
  EXPECT_EQ(app().user.Shown().front(), std::string("dialog: ") + kLayoutTitle + " プリセット");
  EXPECT_EQ(app().user.Pending(), 0u);
}

TEST_F(KumihanPanelTest, AModeWithoutPresetsDisablesThePresetItems) {
  ChooseMode(1);
  ASSERT_EQ(PresetItems().size(), 2u);
  ChooseMode(2);
  EXPECT_EQ(PresetItems(), std::vector<std::string>{}) << "the layout mode's presets are gone";
  // The disabled items are named by number: initial settings is item 1 and edit presets is item 3.
  EXPECT_EQ(Choose(kFlyoutInitialSettings), "flyout item 1 is disabled");
  EXPECT_EQ(Choose(kFlyoutEditPresets), "flyout item 3 is disabled");
  EXPECT_TRUE(Seen().empty());
  // Back in the layout mode they are enabled again.
  ChooseMode(1);
  EXPECT_EQ(Choose(kFlyoutInitialSettings), "");
  EXPECT_EQ(Seen(), kAfterPreset);
}

TEST_F(KumihanPanelTest, ApplyPresetStopsAfterAFailedLoadAndAHiddenPanelOnlyUpdatesTheGuides) {
  ChooseMode(1);
  gPlugin->kumihanCtrlr->ApplyPreset(0);
  EXPECT_EQ(Seen(), kAfterPreset);
  Clear();
  app().user.Queue({});
  // Index 5 is past the file's two records: the message is shown, and neither a refresh nor a
  // guide update follows.
  gPlugin->kumihanCtrlr->ApplyPreset(5);  // no such preset
  const std::string file = (std::filesystem::path(gQaviGlobals->presetFolder) / kLayoutFile).string();
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{std::string("message: ") + kBrokenPresetFileMessage + "\n" +
                                                         file + "\n原因：プリセットが見つかりません"});
  EXPECT_EQ(Seen(), std::vector<std::string>{});
  HidePanelIfShown(gPlugin->kumihanPanel);
  // With the panel hidden, applying a preset logs no refresh or assignment, only the guide update.
  gPlugin->kumihanCtrlr->ApplyPreset(0);
  EXPECT_EQ(Seen(), std::vector<std::string>{"guides"});
}

}  // namespace
