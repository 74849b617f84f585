// First use through the module's entry point: from the first menu command (which is not carried
// out) or a document opening, the host-version check on every command, retries after failures,
// and a store without its default settings.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "merge/fit/text_adjust_ctrlr.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/prefs_data.h"
#include "platform/suites/notifier.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

namespace fs = std::filesystem;
using first_use_test::InstallDefaultSettings;
using module_test::ModuleTest;

// The "message: " prefix records the kind of dialog the host showed.
constexpr const char* kWrongVersionShown =
    "message: 「バーコードQAVI7」または「組版QAVI7」は、ご利用の Illustrator "
    "バージョン用のものではありません。ご確認の上、インストールしなおしてください。";
// The question that the menu-order command asks before fixing the order.
constexpr const char* kFixOrderShown =
    "yes-no-cancel: バーコード種のメニュー項目の順序を固定します。現在の順序を維持しますか？〈いいえ〉を選ぶと初期化されます。";

class FirstUseTest : public ModuleTest {
 protected:
  // The preset folder lives under the host's home option, not beside the plug-in.
  fs::path home() { return app().Options().home; }
  fs::path presetFolder() { return home() / "QAVI7 User Settings"; }
  int Live(const std::string& name) {
    int n = 0;
    // The bool comparison adds 0 or 1, so this counts the live blocks with that name.
    for (const auto& b : app().blocks.LiveBlocks()) n += b.name == name;
    return n;
  }
  // Opening a document is the second route into first use, besides the first menu command.
  AIErr OpenDocument() { return driver().Notify(kAIDocumentOpenedNotifier); }
  void ExpectNothingLeftAfterShutdown() {
    ASSERT_EQ(driver().Shutdown(), kNoErr);
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
  }
};

// The first command only runs first use and shows nothing. The second command, given the same
// item, asks its question.
TEST_F(FirstUseTest, FirstMenuCommandOnlyInitialisesTheSecondActs) {
  InstallDefaultSettings(app().Options().pluginFile);
  Start();
  const AIMenuItemHandle orderItem = gQaviGlobals->menuOrderItem;
  EXPECT_EQ(driver().MenuGo(orderItem), kNoErr);
  EXPECT_TRUE(app().user.Shown().empty()) << "the command itself is not carried out";
  EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
  EXPECT_EQ(gQaviGlobals->presetStoreUsable, 1);
  // The stored preset folder ends in '/'.
  EXPECT_EQ(std::string(gQaviGlobals->presetFolder), presetFolder().string() + "/");
  // Preset files were copied from the installed default settings into the user folder.
  EXPECT_TRUE(fs::exists(presetFolder() / "QAVI5_PST_JAN13_EAN13.txt"));
  EXPECT_TRUE(fs::exists(presetFolder() / "QAVI6_PST_Prefs.txt"));
  ASSERT_NE(gPlugin->presetManager, nullptr);
  ASSERT_NE(gPlugin->textAdjustCtrlr, nullptr);
  EXPECT_EQ(Live("Params_TextAdjust"), 1);
  EXPECT_EQ(Live("StoreArray"), 1);
  EXPECT_EQ(gQaviGlobals->fallbackEncoding, 256);

  // Answering No still leaves the order fixed; Cancel, in the next test, leaves it unchanged.
  app().user.Queue({host::Answer::Kind::kNo, ""});
  EXPECT_EQ(driver().MenuGo(orderItem), kNoErr);
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{kFixOrderShown});
  EXPECT_EQ(gQaviGlobals->menuOrderFixed, 1);
  ExpectNothingLeftAfterShutdown();
}

TEST_F(FirstUseTest, DocumentOpeningInitialisesOnceThenMenuCommandsAct) {
  InstallDefaultSettings(app().Options().pluginFile);
  Start();
  EXPECT_EQ(OpenDocument(), kNoErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
  // Records that first use came from an opening rather than a command.
  EXPECT_TRUE(gFirstUseFromDocumentOpening);
  // No document is open when the notifier arrives, so the ruler units keep the value 3.
  EXPECT_EQ(gQaviGlobals->rulerUnits, 3) << "no document: units unreadable";
  const int managers = gPlugin->presetManager != nullptr;
  EXPECT_EQ(managers, 1);
  // Initialised: the next command acts at once.
  app().user.Queue({host::Answer::Kind::kCancel, ""});
  EXPECT_EQ(driver().MenuGo(gQaviGlobals->menuOrderItem), kNoErr);
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>{kFixOrderShown});
  EXPECT_EQ(gQaviGlobals->menuOrderFixed, 0) << "Cancel changes nothing";
  ExpectNothingLeftAfterShutdown();
}

// The single failure gives kPluginStartErr and resets both flags. That is what lets the next
// opening try again and succeed.
TEST_F(FirstUseTest, FailedOpeningIsRetriedByTheNextOpening) {
  InstallDefaultSettings(app().Options().pluginFile);
  Start();
  app().faults.Fail("block:g->rawData_QR", kOutOfMemoryErr, 1);
  EXPECT_EQ(OpenDocument(), kPluginStartErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 0);
  EXPECT_FALSE(gFirstUseFromDocumentOpening);
  EXPECT_EQ(OpenDocument(), kNoErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
  EXPECT_EQ(Live("g->rawData_QR"), 1);
  ExpectNothingLeftAfterShutdown();
}

TEST_F(FirstUseTest, WrongHostVersionShowsItsMessageOnEveryCommandAndStaysUninitialised) {
  InstallDefaultSettings(app().Options().pluginFile);
  // Version 30 fails the host check. The first opening shows the message and sets
  // gFirstUseFromDocumentOpening, and the second opening does not try again.
  app().SetMajorVersion(30);
  Start();
  app().user.Queue({});
  EXPECT_EQ(OpenDocument(), kNoErr);
  EXPECT_TRUE(gFirstUseFromDocumentOpening) << "an error-free attempt from an opening";
  EXPECT_EQ(OpenDocument(), kNoErr);
  EXPECT_EQ(app().user.Shown().size(), 1u) << "later openings do not try again";

  // These are kept to show that later attempts reuse the first attempt's objects.
  PresetManager* const manager = gPlugin->presetManager;
  TextAdjustCtrlr* const textAdjust = gPlugin->textAdjustCtrlr;
  for (int i = 0; i < 3; ++i) {
    app().user.Queue({});
    EXPECT_EQ(driver().MenuGo(gQaviGlobals->symbologyItems[0]), kNoErr);
  }
  // One message from the opening plus one from each of the three commands gives four, so every
  // command tries again.
  EXPECT_EQ(app().user.Shown(), std::vector<std::string>(4, kWrongVersionShown));
  EXPECT_EQ(gQaviGlobals->firstUseDone, 0);
  EXPECT_FALSE(app().blocks.IsLive("g->rawData_QR"));
  // Repeated attempts keep the objects of the first one instead of making new ones.
  EXPECT_EQ(gPlugin->presetManager, manager);
  EXPECT_EQ(gPlugin->textAdjustCtrlr, textAdjust);
  EXPECT_EQ(Live("Params_TextAdjust"), 1);
  EXPECT_EQ(Live("StoreArray"), 1);
  ExpectNothingLeftAfterShutdown();
}

TEST_F(FirstUseTest, MissingDefaultSettingsLeaveTheStoreUnusableAndEveryBlockWithFactoryValues) {
  // No default settings are installed, so the store turns out unusable. First use still completes,
  // and it shows nothing.
  Start();
  // What the host hands over is never taken for a value.
  std::memset(static_cast<void*>(gPlugin->prefsData), 0xA5, sizeof(QAVIPrefsData));
  EXPECT_EQ(driver().MenuGo(gQaviGlobals->menuOrderItem), kNoErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
  EXPECT_EQ(gQaviGlobals->presetStoreUsable, 0);
  EXPECT_TRUE(app().user.Shown().empty());
  EXPECT_FALSE(fs::exists(presetFolder() / "QAVI6_PST_Prefs.txt")) << "an unusable store creates nothing";

  QAVIPrefsData factory;
  SetDefaultPrefs(&factory);
  // Every byte must equal what SetDefaultPrefs produces, so nothing handed over by the host
  // survives.
  EXPECT_EQ(std::memcmp(gPlugin->prefsData, &factory, sizeof factory), 0);
  ASSERT_NE(gQaviGlobals->textAdjustParams, nullptr);
  TextAdjustParams expected;
  SetDefaultTextAdjustParams(&expected);
  EXPECT_EQ(std::memcmp(gQaviGlobals->textAdjustParams, &expected, sizeof expected), 0);
  // Spot checks of named fields, in addition to the byte-for-byte comparison.
  const auto* params = static_cast<const TextAdjustParams*>(gQaviGlobals->textAdjustParams);
  EXPECT_EQ(params->trackingMin, -50);
  EXPECT_EQ(params->ratioStart, 1.0);
  EXPECT_EQ(params->shrinkOnly, 1);
  EXPECT_EQ(params->spareFlag, 0);

  // Initialised: commands act although the store loads nothing.
  app().user.Queue({host::Answer::Kind::kYes, ""});
  EXPECT_EQ(driver().MenuGo(gQaviGlobals->menuOrderItem), kNoErr);
  EXPECT_EQ(gQaviGlobals->menuOrderFixed, 1);
  ExpectNothingLeftAfterShutdown();
}

TEST_F(FirstUseTest, ShiftAndAltKeepAStoreWithoutDefaultsUsableAndItsFilesAreCreated) {
  // With shift and alt held, the store without defaults is still used: its preset files are
  // written from factory values even though presetStoreUsable stays 0.
  app().keysDown = {0, 1};  // shift, alt
  Start();
  EXPECT_EQ(OpenDocument(), kNoErr);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
  EXPECT_EQ(gQaviGlobals->presetStoreUsable, 0);
  // Nothing could be loaded: factory values, written as new preset files.
  for (const char* file : {"QAVI6_PST_Prefs.txt", "QAVI5_PST_TextAdjust.txt"}) {
    const std::string text = first_use_test::ReadBytes(presetFolder() / file);
    EXPECT_NE(text.find("$\tLast Setting\r\n"), std::string::npos) << file;
  }
  EXPECT_NE(first_use_test::ReadBytes(presetFolder() / "QAVI5_PST_TextAdjust.txt").find("A\t-50\r\nB\t0\r\n"),
            std::string::npos);
  // jisX0213 has the factory value, since nothing was loaded.
  EXPECT_EQ(gPlugin->prefsData->jisX0213, 1);
  ExpectNothingLeftAfterShutdown();
}

TEST_F(FirstUseTest, SavedGeneralPreferencesAreLoadedAtFirstUse) {
  const fs::path defaults = InstallDefaultSettings(app().Options().pluginFile);
  fs::create_directories(presetFolder());
  std::string prefs = first_use_test::ReadBytes(defaults / "QAVI6_PST_Prefs.txt");
  // "Last Setting" with the anchor 4 and round ends allowed.
  const std::size_t last = prefs.find("$\tLast Setting\r\n");
  ASSERT_NE(last, std::string::npos);
  // Keeps the file up to its "Last Setting" record and puts in its place one that sets C to 1 and
  // Ff to 4. The asserts below read these as roundEndsAllowed and anchor. The file is written
  // before Start, so first use finds it.
  prefs = prefs.substr(0, last) + "$\t\tLast Setting\r\nC\t1\r\nFf\t4\r\n$\r\n";
  first_use_test::WriteBytes(presetFolder() / "QAVI6_PST_Prefs.txt", prefs);
  Start();
  EXPECT_EQ(OpenDocument(), kNoErr);
  EXPECT_EQ(gPlugin->prefsData->anchor, 4);
  EXPECT_EQ(gPlugin->prefsData->roundEndsAllowed, 1);
  // The record leaves jisX0213 unset, so it keeps its default.
  EXPECT_EQ(gPlugin->prefsData->jisX0213, 1);
  // Loading does not rewrite the user's file.
  EXPECT_EQ(first_use_test::ReadBytes(presetFolder() / "QAVI6_PST_Prefs.txt"), prefs) << "the user's file is kept";
  ExpectNothingLeftAfterShutdown();
}

}  // namespace
