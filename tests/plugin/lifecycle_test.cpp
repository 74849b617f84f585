// The module's life through its real entry point: start-up, application started, shutdown, the
// blocks, menus and notifiers it leaves with the host, and a start-up that fails half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "platform/suite_catalog.h"
#include "platform/suites/notifier.h"
#include "tests/plugin/module_fixture.h"

namespace {

using module_test::ModuleTest;

// One menu item as the host is expected to record it: its name, the group it sits in, its UTF-8
// text and its option flags, all compared exactly.
struct ExpectedItem {
  std::string name;
  std::string group;
  std::string text;
  std::uint32_t options;
};

// The two submenus as the host shows them, parent items first.
std::vector<ExpectedItem> ExpectedMenus() {
  // The maker group holds both submenus; bc and kh each name a submenu group and also the parent
  // item that opens it.
  const char* maker = "YurinSoftwareDev_Plugins_Gr_Name";
  const char* bc = "QAVI7_Barcode_Gr";
  const char* kh = "QAVI7_Kumihan_Gr";
  const char* typeNames[28] = {
      "JAN13 (EAN13), アドオン", "JAN8 (EAN8), アドオン", "UPC A, アドオン", "UPC E, アドオン",
      "書籍JANコード, 日本図書コード", "定期刊行物JANコード, 雑誌コード", "コーダバー (NW-7)",
      "CODE39 標準, フルASCII", "CODE128", "GS1-128 (EAN128), 標準料金代理収納用 GS1-128", "CODE11", "CODE93",
      "ITF, GS1 ITF-14", "Interleaved 2 of 5", "Code 2 of 5 (Industrial 2 of 5)", "Matrix 2 of 5",
      "NEC 2 of 5 (COOP 2 of 5)", "MSI (Plessey)", "郵便カスタマ", "PostNet", "GS1 データバー タイプ１, CC-A/B",
      "GS1 データバー タイプ２, CC-A/B", "GS1 データバー タイプ３, CC-A/B", "QRコード, GS1QRコード", "マイクロQRコード",
      "rMQRコード, GS1 rMQRコード", "Data Matrix (ECC 200), GS1 Data Matrix", "PDF417, コンパクトPDF417"};
  // Separators are expected with options 4, the per-type items with 1, and every other item with
  // 0.
  std::vector<ExpectedItem> items = {
      {bc, maker, "バーコードQAVI7", 0},
      {"BCQAVI7_Menu_ShowPanel", bc, "選択バーコードの編集", 0},
      {"QAVI7_Separator", bc, "-", 4},
  };
  // Each of the 28 types gets an item named by its two-digit index, e.g. p = 5 gives
  // "BCQAVI7_Menu_05", in the same 00 to 27 order that shutdown writes as MenuOrder2.
  for (int p = 0; p < 28; ++p) {
    char name[32];
    std::snprintf(name, sizeof name, "BCQAVI7_Menu_%02d", p);
    items.push_back({name, bc, typeNames[p], 1});
  }
  const std::vector<ExpectedItem> tail = {
      {"QAVI7_Separator", bc, "-", 4},
      {"BCQAVI7_Menu_ResetOrder", bc, "バーコード種のメニュー項目順を固定または初期化する...", 0},
      {"QAVI7_Separator", bc, "-", 4},
      {"BCQAVI7_Menu_Prefs", bc, "環境設定...", 0},
      {"BCQAVI7_Menu_Help", bc, "ヘルプ", 0},
      {"QAVI7_Separator", bc, "-", 4},
      {"BCQAVI7_Menu_LicenceAgree", bc, "ソフトウェアライセンス規約", 0},
      {kh, maker, "組版QAVI7", 0},
      {"KHQAVI7_Menu_00", kh, "連番／複製オブジェクト配列", 1},
      {"KHQAVI7_Menu_01", kh, "レコード順次取り込み配列", 1},
      {"KHQAVI7_Menu_02", kh, "レコードちらし取り込み", 1},
      {"KHQAVI7_Menu_03", kh, "任意取り込み", 1},
      {"KHQAVI7_Menu_04", kh, "文字幅自動調整", 1},
      {"QAVI7_Separator", kh, "-", 4},
      {"KHQAVI7_Menu_Prefs", kh, "環境設定...", 0},
      {"KHQAVI7_Menu_Help", kh, "ヘルプ", 0},
      {"QAVI7_Separator", kh, "-", 4},
      {"KHQAVI7_Menu_LicenceAgree", kh, "ソフトウェアライセンス規約", 0},
  };
  // The tail adds 18 items after the 3 leading items and the 28 types, so the host should hold 49
  // items in all.
  items.insert(items.end(), tail.begin(), tail.end());
  return items;
}

// Keys under "DontShowWarningAgain": the lifecycle test sets each to true before start-up and
// expects each to read false after shutdown.
constexpr const char* kWarnings[] = {
    "_VqKT_BCQAVI7_PixelPerfectStatusWarning_",   "_VqKT_BCQAVI7_BeforeBatchProcessWarning_",
    "_VqKT_BCQAVI7_TextAdjustNotAssignedWarning_", "_VqKT_BCQAVI7_UsedUninstalledFontsWarning_",
    "_VqKT_BCQAVI7_QRLogoGuideWarning_",
};

// Each live block becomes "name:size", sorted so the comparison does not depend on the order the
// blocks were allocated.
std::vector<std::string> LiveBlockNames(host::HostApp& app) {
  std::vector<std::string> names;
  for (auto& b : app.blocks.LiveBlocks()) names.push_back(b.name + ":" + std::to_string(b.size));
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ModuleTest, StartUpRegistersEverythingAndShutdownGivesEverythingBack) {
  // Setting the flags beforehand makes their reset to false at shutdown observable.
  for (const char* key : kWarnings) app().preferences.Put("DontShowWarningAgain", key, true);
  Start();

  // Every suite of both tables, once.
  EXPECT_EQ(app().suites.TotalAcquired(), 151);
  // Counting per name catches a suite acquired twice while another is skipped, which the total
  // alone would not show.
  for (const auto& s : kBasicSuiteTable) EXPECT_EQ(app().suites.Count(s.name), 1) << s.name;
  for (const auto& s : kRequiredSuiteTable) EXPECT_EQ(app().suites.Count(s.name), 1) << s.name;
  EXPECT_EQ(app().pluginAccessCount, 1);
  EXPECT_EQ(app().pluginNames[driver().Self()], "QAVI4");

  // The maker's group first with option 2, the submenus, then the group again with option 4.
  const auto& journal = app().journal;
  // Find gives a journal position, negative when the entry is missing, so the checks below fix the
  // order: group with 2, every item, then group with 4.
  const long group2 = journal.Find("menu.addGroup YurinSoftwareDev_Plugins_Gr_Name 2");
  const long group4 = journal.Find("menu.addGroup YurinSoftwareDev_Plugins_Gr_Name 4");
  ASSERT_GE(group2, 0);
  ASSERT_GT(group4, group2);
  EXPECT_GT(journal.Find("menu.addItem"), group2);
  EXPECT_LT(journal.Find("menu.addItem KHQAVI7_Menu_LicenceAgree"), group4);
  EXPECT_EQ(app().menuGroups.at(app().FindMenuGroup("YurinSoftwareDev_Plugins_Gr_Name")).nearGroup, "Window Utilities");

  const auto expected = ExpectedMenus();
  // The size is asserted first so the indexed loop below cannot read past either vector.
  ASSERT_EQ(app().menuItems.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& item = app().menuItems[i];
    // std::tie compares name, group and options as one tuple; the text is checked separately
    // because the host stores it in its own form and it must be converted first.
    EXPECT_EQ(std::tie(item.name, item.group, item.options),
              std::tie(expected[i].name, expected[i].group, expected[i].options))
        << "item " << i;
    EXPECT_EQ(host::ToUtf8(item.text), expected[i].text) << "item " << i;
  }
  // Each submenu group's parentItem is an index into menuItems and must land on the item carrying
  // the submenu's own name.
  for (const char* sub : {"QAVI7_Barcode_Gr", "QAVI7_Kumihan_Gr"}) {
    const int g = app().FindMenuGroup(sub);
    ASSERT_GE(g, 0) << sub;
    EXPECT_EQ(app().menuItems.at(static_cast<std::size_t>(app().menuGroups[g].parentItem)).name, sub);
  }

  // Eleven registrations of ten types under the module's owner name, and the base's two.
  std::vector<std::string> types;
  // Types are kept in registration order; the write post-process type appears twice, so eleven
  // entries give ten distinct types.
  for (const auto& n : app().notifiers)
    if (n.owner == "VqKT_QAVI4_Plugin") types.push_back(n.type);
  EXPECT_EQ(types, (std::vector<std::string>{
                       kAIApplicationShutdownNotifier, kAIArtSelectionChangedNotifier, kAIDocumentOpenedNotifier,
                       kAIDocumentChangedNotifier, kAIDocumentWritePreprocessNotifier,
                       kAIDocumentWritePostprocessNotifier, kAIDocumentWriteOnDiskCompleteNotifier,
                       kAIDocumentWritePostprocessNotifier, kAIDocumentRulerUnitChangedNotifier,
                       kAIDocumentColorModelChangedNotifier, kAIFontListChangedNotifier}));
  EXPECT_EQ(std::set<std::string>(types.begin(), types.end()).size(), 10u);
  std::vector<std::string> base;
  for (const auto& n : app().notifiers)
    if (n.owner != "VqKT_QAVI4_Plugin") base.push_back(n.owner + " / " + n.type);
  EXPECT_EQ(base, (std::vector<std::string>{"QAVI4 App Started Notifier / " + std::string(kAIApplicationStartedNotifier),
                                            "QAVI4 Application Shutdown Notifier / " +
                                                std::string(kAIApplicationShutdownNotifier)}));
  // The later of the two write post-process registrations is the one kept.
  ASSERT_NE(gPlugin, nullptr);
  // The handle is compared by its integer value.
  EXPECT_EQ(reinterpret_cast<std::size_t>(gPlugin->docWritePostprocessNotifier), 2 + 8u);

  // The record and its text buffers, the preferences block; first use has not run.
  EXPECT_EQ(LiveBlockNames(app()),
            (std::vector<std::string>{"QAVIPrefsData:" + std::to_string(sizeof(QAVIPrefsData)),
                                      "QaviGlobals:" + std::to_string(sizeof(QaviGlobals)), "TextBuffer2:262145",
                                      "TextBuffer3:132096", "TextBuffer3:262146", "TextBuffer:262145"}));
  // Asserted before the fields below are dereferenced.
  ASSERT_NE(gQaviGlobals, nullptr);
  EXPECT_EQ(gPlugin->globals, gQaviGlobals);
  EXPECT_EQ(gQaviGlobals->firstUseDone, 0);
  EXPECT_EQ(gQaviGlobals->currentBarcodeType, -1);
  EXPECT_EQ(gQaviGlobals->currentKumihanMode, -1);
  EXPECT_EQ(gQaviGlobals->fallbackEncoding, 256);
  EXPECT_EQ(gQaviGlobals->rulerUnits, 3);
  EXPECT_EQ(gQaviGlobals->hostMajorVersion, 31);
  EXPECT_NE(gQaviGlobals->resourceManager, nullptr) << "made when the application started";
  EXPECT_EQ(gPlugin->prefsData->jisX0213, 1);
  EXPECT_STREQ(gPlugin->prefsData->header.presetFile, "QAVI6_PST_Prefs.txt");

  // A reload keeps the object and its suites.
  EXPECT_EQ(driver().Reload(), kNoErr);
  // An unchanged total shows the reload neither acquired suites again nor released any.
  EXPECT_EQ(app().suites.TotalAcquired(), 151);

  // The shutdown notification goes first and Shutdown second, the order a host uses.
  driver().Notify(kAIApplicationShutdownNotifier);
  ASSERT_EQ(driver().Shutdown(), kNoErr);
  std::string order;
  ASSERT_EQ(app().preferences.Get("BarcodeQAVI7_GenPrefs_VKT", "MenuOrder2", &order), kNoErr);
  EXPECT_EQ(order, "00,01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,");
  // Starting at true means a Get that leaves the value untouched still fails the check below; the
  // same holds for dontShow.
  bool fixed = true;
  ASSERT_EQ(app().preferences.Get("BarcodeQAVI7_GenPrefs_VKT", "MenuOrderFixed2", &fixed), kNoErr);
  EXPECT_FALSE(fixed);
  for (const char* key : kWarnings) {
    bool dontShow = true;
    ASSERT_EQ(app().preferences.Get("DontShowWarningAgain", key, &dontShow), kNoErr);
    EXPECT_FALSE(dontShow) << key;
  }
  // MenuOrderFixed2 must be written after MenuOrder2.
  EXPECT_GT(journal.Find("pref.put BarcodeQAVI7_GenPrefs_VKT/MenuOrderFixed2"),
            journal.Find("pref.put BarcodeQAVI7_GenPrefs_VKT/MenuOrder2"));
  // After shutdown both globals are cleared, no context is left pushed and the host reports
  // nothing left behind.
  EXPECT_EQ(gPlugin, nullptr);
  EXPECT_EQ(gQaviGlobals, nullptr);
  EXPECT_EQ(app().contextDepth, 0);
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
}

TEST_F(ModuleTest, NotificationsRunInsidePushedContext) {
  Start();
  // The first push in the journal is the one the application-started notification made inside
  // Start; the matching pop is searched for from that position on.
  const long push = app().journal.Find("context.push");
  ASSERT_GE(push, 0) << "the application-started notification";
  EXPECT_GT(app().journal.Find("context.pop", static_cast<std::size_t>(push)), push);
  // A later notification must also pop what it pushes, leaving the depth at 0.
  EXPECT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);
  EXPECT_EQ(app().contextDepth, 0);
}

TEST_F(ModuleTest, UnhandledMessageWritesDebugLineAndAnswersZero) {
  Start();
  // The message is built from the driver's header, so only the caller and selector strings are
  // unknown to the module.
  SPInterfaceMessage m{driver().MessageHead()};
  // An unknown caller and selector still answer kNoErr; the only trace is the debug line checked
  // below.
  EXPECT_EQ(driver().Send("AI Fancy Caller", "Do Something", &m), kNoErr);
  ASSERT_FALSE(app().debugOutput.empty());
  EXPECT_EQ(app().debugOutput.back(),
            "Warning: Unhandled plugin message: caller \"AI Fancy Caller\" selector \"Do Something\"\n");
}

// The same code reported twice in a row yields one debug line and a different code yields another,
// so exactly two lines are added.
TEST_F(ModuleTest, ErrorReportRecordsARepeatedCodeOnce) {
  Start();
  ASSERT_NE(gPlugin, nullptr);
  const std::size_t before = app().debugOutput.size();
  gPlugin->ReportError(FourCC("fOpn"), kCallerAIMenu, kSelectorAIGoMenuItem, nullptr);
  gPlugin->ReportError(FourCC("fOpn"), kCallerAIMenu, kSelectorAIGoMenuItem, nullptr);
  gPlugin->ReportError(-108, kCallerAIMenu, kSelectorAIGoMenuItem, nullptr);
  ASSERT_EQ(app().debugOutput.size(), before + 2) << "the repeat within the time-out is not reported";
  EXPECT_NE(app().debugOutput[before].find("fOpn"), std::string::npos);
  EXPECT_NE(app().debugOutput[before + 1].find("-108"), std::string::npos);
  EXPECT_TRUE(app().user.Shown().empty()) << "the report shows nothing to the user";
}

// Without Start there is no plugin object, and the messages are answered with kNoErr without
// writing any debug output.
TEST_F(ModuleTest, MessagesWithoutAnObjectAreAnsweredWithZero) {
  SPInterfaceMessage m{driver().MessageHead()};
  EXPECT_EQ(driver().Send(kCallerAIMenu, kSelectorAIGoMenuItem, &m), kNoErr);
  EXPECT_EQ(driver().Send(kSPInterfaceCaller, kSPShutdownSelector, &m), kNoErr);
  EXPECT_TRUE(app().debugOutput.empty());
}

struct StartUpFault {
  const char* op;
  AIErr code;
  int onCall;
};

// A fault's name: the operation that fails (letters and digits, '_' for the rest) and the call.
std::string StartUpFaultName(const StartUpFault& f) {
  std::string name;
  // The cast to unsigned char keeps isalnum defined for bytes above 127; e.g. "menu.addItem" with
  // onCall 20 becomes "menu_addItem_call20".
  for (const char* p = f.op; *p; ++p) name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  return name + "_call" + std::to_string(f.onCall);
}

// gtest uses this to print a parameter by its name rather than its raw bytes.
void PrintTo(const StartUpFault& f, std::ostream* os) { *os << StartUpFaultName(f); }

class FailingStartUp : public ModuleTest, public ::testing::WithParamInterface<StartUpFault> {};

TEST_P(FailingStartUp, AnswersEpnAndLeavesNothingRegistered) {
  const StartUpFault f = GetParam();
  // The fault is armed before Startup, so start-up runs until that call fails.
  app().faults.Fail(f.op, f.code, f.onCall);
  EXPECT_EQ(driver().Startup(), FourCC("EPN "));
  // A count above zero proves the armed call happened, so a pass cannot come from a start-up that
  // stopped earlier.
  EXPECT_GT(app().faults.Calls(f.op), 0) << "the fault was reached";
  EXPECT_EQ(app().suites.TotalAcquired(), 0);
  for (const auto& n : app().notifiers) EXPECT_FALSE(n.active) << n.type;
  // Items may stay in the host's list but each must be marked removed.
  for (const auto& item : app().menuItems) EXPECT_TRUE(item.removed) << item.name;
  EXPECT_EQ(app().FindMenuGroup("QAVI7_Barcode_Gr"), -1);
  EXPECT_EQ(app().FindMenuItemByText("JAN13 (EAN13), アドオン"), nullptr);
  EXPECT_EQ(gPlugin, nullptr);
  EXPECT_EQ(gQaviGlobals, nullptr);
  EXPECT_EQ(app().Problems(), std::vector<std::string>{}) << "no block, lock or suite left";
}

// The cases cover a suite acquisition, notifier registrations, block allocations and menu groups
// and items at several call counts; the generator names each case with StartUpFaultName.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStartUp,
    ::testing::Values(StartUpFault{"acquire:AI Expand Suite", kSuiteNotFoundErr, 0},
                      StartUpFault{"notifier:AI Application Started Notifier", kOutOfMemoryErr, 0},
                      StartUpFault{"block:QaviGlobals", kOutOfMemoryErr, 0},
                      StartUpFault{"block:TextBuffer2", kOutOfMemoryErr, 0},
                      StartUpFault{"menu.addGroup", kOutOfMemoryErr, 1},
                      StartUpFault{"menu.addItem", kOutOfMemoryErr, 20},
                      StartUpFault{"menu.addItem", kOutOfMemoryErr, 45},
                      StartUpFault{"menu.addGroup", kOutOfMemoryErr, 4},
                      StartUpFault{"notifier:AI Font List Changed Notifier", kOutOfMemoryErr, 0},
                      StartUpFault{"block:QAVIPrefsData", kOutOfMemoryErr, 0}),
    [](const ::testing::TestParamInfo<StartUpFault>& info) { return StartUpFaultName(info.param); });

}  // namespace
