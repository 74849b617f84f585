// First use filling "QAVI7 User Settings": the offer to take over an older generation's presets
// (answered yes, no or cancel), the default presets added afterwards, and nothing of the user's
// folders lost or overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/globals.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace first_use_test;
using host::Answer;

constexpr const char* kAsk6 = "yes-no: 前バージョン QAVI6 のプリセット（ユーザ設定）を継続使用しますか？。\n［QAVI7］";
constexpr const char* kDone6 =
    "message: 前バージョンのプリセットフォルダ「QAVI6 User Settings」のファイルを、ホームディレクトリの QAVI7 "
    "のプリセットフォルダ「QAVI7 User Settings」へ複製しました。\n"
    "前バージョンのものは残っていますがこのバージョンでは使用されません。\n［QAVI7］";
constexpr const char* kAsk5 = "yes-no: 旧バージョン QAVI5 のプリセット（ユーザ設定）を継続使用しますか？。\n［QAVI7］";
constexpr const char* kDone5 =
    "message: 旧バージョンのプリセットフォルダ「QAVI5 User Settings」のファイルを、ホームディレクトリの QAVI7 "
    "のプリセットフォルダ「QAVI7 User Settings」へ複製しました。\n"
    "旧バージョンのものは残っていますがこのバージョンでは使用されません。\n［QAVI7］";

enum class Older { kNone, kQavi6, kQavi5Home, kQavi5Support, kBoth };

struct Case {
  const char* name;
  Older older;
  Answer::Kind answer;
  std::vector<std::string> shown;
  const char* jan13From;  // the older folder whose JAN-13 file is taken over, or null for the default
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MigrationTest : public module_test::ModuleTest, public ::testing::WithParamInterface<Case> {
 protected:
  fs::path home() { return app().Options().home; }
  fs::path target() { return home() / "QAVI7 User Settings"; }
  fs::path supportFolder() { return home() / ".qavi-host" / "Support"; }
  // Runs first use from the first menu command.
  void FirstUse() {
    Start();
    ASSERT_EQ(std::string(gQaviGlobals->hostFolder), supportFolder().string());
    ASSERT_EQ(driver().MenuGo(gQaviGlobals->menuOrderItem), kNoErr);
    EXPECT_EQ(gQaviGlobals->firstUseDone, 1);
  }
  void TearDown() override {
    if (driver().Started()) {
      EXPECT_EQ(driver().Shutdown(), kNoErr);
    }
    EXPECT_EQ(app().Problems(), std::vector<std::string>{});
    ModuleTest::TearDown();
  }
};

TEST_P(MigrationTest, TakesOverOnlyWhatTheUserAccepts) {
  const Case& c = GetParam();
  const fs::path defaults = InstallDefaultSettings(app().Options().pluginFile);
  fs::path qavi6, qavi5;
  if (c.older == Older::kQavi6 || c.older == Older::kBoth) qavi6 = InstallOlderFolder("QAVI6 User Settings", home());
  if (c.older == Older::kQavi5Home || c.older == Older::kBoth) qavi5 = InstallOlderFolder("QAVI5 User Settings", home());
  if (c.older == Older::kQavi5Support) qavi5 = InstallOlderFolder("QAVI5 User Settings", supportFolder());
  if (!c.shown.empty()) app().user.Queue({c.answer, ""});
  if (c.shown.size() == 2) app().user.Queue({Answer::Kind::kOk, ""});

  FirstUse();
  EXPECT_EQ(app().user.Shown(), c.shown);
  EXPECT_EQ(gQaviGlobals->presetStoreUsable, 1);

  const std::string jan13 = ReadBytes(target() / "QAVI5_PST_JAN13_EAN13.txt");
  if (c.jan13From)
    EXPECT_EQ(jan13, ReadBytes(MigrationFixture(c.jan13From) / "QAVI5_PST_JAN13_EAN13.txt"));
  else
    EXPECT_EQ(jan13, ReadBytes(defaults / "QAVI5_PST_JAN13_EAN13.txt"));
  // Every default file the folder lacked is there, and nothing else of the installation.
  std::size_t defaultFiles = 0;
  for (const auto& entry : fs::directory_iterator(defaults)) {
    ++defaultFiles;
    EXPECT_TRUE(fs::exists(target() / entry.path().filename())) << entry.path();
  }
  EXPECT_GE(defaultFiles, 3u) << "at least the general preferences, text-width adjustment and JAN-13";
  // A broken older file is not taken over: the default takes its place.
  const std::string nw7 = "QAVI5_PST_NW7.txt";
  ASSERT_TRUE(fs::exists(defaults / nw7));
  EXPECT_EQ(ReadBytes(target() / nw7), ReadBytes(defaults / nw7));
  // A valid older file is taken over whether or not its panel has a factory file.
  if (c.jan13From && std::string(c.jan13From) == "QAVI6 User Settings") {
    EXPECT_EQ(ReadBytes(target() / "QAVI5_PST_QR.txt"), ReadBytes(MigrationFixture(c.jan13From) / "QAVI5_PST_QR.txt"));
  }
  // The older folders stay as they were.
  if (!qavi6.empty()) ExpectUnchanged("QAVI6 User Settings", qavi6);
  if (!qavi5.empty()) ExpectUnchanged("QAVI5 User Settings", qavi5);
}

INSTANTIATE_TEST_SUITE_P(
    OlderFolders, MigrationTest,
    ::testing::Values(
        Case{"NoOlderFolder", Older::kNone, Answer::Kind::kYes, {}, nullptr},
        Case{"Qavi6Yes", Older::kQavi6, Answer::Kind::kYes, {kAsk6, kDone6}, "QAVI6 User Settings"},
        Case{"Qavi6No", Older::kQavi6, Answer::Kind::kNo, {kAsk6}, nullptr},
        Case{"Qavi6Cancel", Older::kQavi6, Answer::Kind::kCancel, {kAsk6}, nullptr},
        Case{"Qavi5HomeYes", Older::kQavi5Home, Answer::Kind::kYes, {kAsk5, kDone5}, "QAVI5 User Settings"},
        Case{"Qavi5HomeNo", Older::kQavi5Home, Answer::Kind::kNo, {kAsk5}, nullptr},
        Case{"Qavi5SupportYes", Older::kQavi5Support, Answer::Kind::kYes, {kAsk5, kDone5}, "QAVI5 User Settings"},
        Case{"Qavi5SupportCancel", Older::kQavi5Support, Answer::Kind::kCancel, {kAsk5}, nullptr},
        // Only the newer generation is offered.
        Case{"BothNo", Older::kBoth, Answer::Kind::kNo, {kAsk6}, nullptr},
        Case{"BothYes", Older::kBoth, Answer::Kind::kYes, {kAsk6, kDone6}, "QAVI6 User Settings"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using FilledFolderTest = module_test::ModuleTest;

TEST_F(FilledFolderTest, FolderWithPresetsIsOnlyCompletedWithMissingDefaults) {
  const fs::path home = app().Options().home;
  const fs::path defaults = InstallDefaultSettings(app().Options().pluginFile);
  InstallOlderFolder("QAVI6 User Settings", home);
  // The user's own folder: a JAN-13 file of their own, a broken QR file, and a file of no panel.
  const fs::path target = home / "QAVI7 User Settings";
  fs::create_directories(target);
  const std::string mine = ReadBytes(MigrationFixture("QAVI5 User Settings") / "QAVI5_PST_JAN13_EAN13.txt");
  WriteBytes(target / "QAVI5_PST_JAN13_EAN13.txt", mine);
  WriteBytes(target / "QAVI5_PST_UPCE.txt", "broken");
  WriteBytes(target / "QAVI5_PST_QR.txt", "broken");
  WriteBytes(target / "notes.txt", "my notes");

  const bool qrDefault = fs::exists(defaults / "QAVI5_PST_QR.txt");
  // A broken file is kept aside under a name that says so (and the user told), and only then the
  // default takes its place.
  app().user.Queue({Answer::Kind::kOk, ""});
  if (qrDefault) app().user.Queue({Answer::Kind::kOk, ""});
  Start();
  ASSERT_EQ(driver().MenuGo(gQaviGlobals->menuOrderItem), kNoErr);
  const std::vector<std::string> shown = app().user.Shown();
  ASSERT_EQ(shown.size(), qrDefault ? 2u : 1u) << "a folder with presets is not offered older ones";
  for (const std::string& told : shown) EXPECT_NE(told.find(".unreadable.txt」"), std::string::npos) << told;
  EXPECT_EQ(ReadBytes(target / "QAVI5_PST_JAN13_EAN13.txt"), mine);
  EXPECT_EQ(ReadBytes(target / "notes.txt"), "my notes");
  EXPECT_EQ(ReadBytes(target / "QAVI5_PST_UPCE.txt"), ReadBytes(defaults / "QAVI5_PST_UPCE.txt"));
  EXPECT_EQ(ReadBytes(target / "QAVI5_PST_UPCE.unreadable.txt"), "broken");
  EXPECT_EQ(ReadBytes(target / "QAVI5_PST_QR.txt"), qrDefault ? ReadBytes(defaults / "QAVI5_PST_QR.txt") : "broken")
      << "while its panel has no factory file, the user's file is kept as it is";
  if (qrDefault) {
    EXPECT_EQ(ReadBytes(target / "QAVI5_PST_QR.unreadable.txt"), "broken");
  }
  EXPECT_EQ(ReadBytes(target / "QAVI5_PST_UPCA.txt"), ReadBytes(defaults / "QAVI5_PST_UPCA.txt"));
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
}

}  // namespace
