// What a panel holds when it is left is what "Last Setting" keeps and the next start shows, through
// `qavi run` on a fresh home: a text-width tracking range that does not hold 0 (its hidden spare
// tracking no reason to refuse it), stored as a preset and from a file of the previous build; a
// scale that leaves a bar code's narrowest element below 0.1 mm, and the separator of the Data
// Matrix encodation list, shown refused on the fault line with every other value as left; a length
// past its field's limit at the scale left, as the panel holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/presets/preset_file_format.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace held_values {

namespace fs = std::filesystem;

// The run ended with "done" (under the sanitizers the leak checker's summary may follow it).
bool ScriptDone(const std::string& report) { return report.find("\ndone\n") != std::string::npos; }

// Runs `left` on a fresh home, then `again` at the next start: both done, and nothing alerted at
// the next start.
void LeaveAndStartAgain(const std::string& left, const std::string& again) {
  testing_support::TempDir dir;
  const std::string home = (dir.path() / "home").string();
  std::string report = testing_support::RunScript(dir, left, home);
  ASSERT_TRUE(ScriptDone(report)) << report;
  report = testing_support::RunScript(dir, again + "journal told.txt\n", home);
  EXPECT_TRUE(ScriptDone(report)) << report;
  EXPECT_EQ(preset_test::ReadBytes(dir.path() / "out" / "told.txt").find("alert."), std::string::npos);
}

constexpr const char* kOpenTextAdjust = "document new\nmenu \"文字幅自動調整\"\n";

// -100 to -20 ("always tighten") and 10 to 100 hold no 0, where the spare tracking the panel keeps
// hidden stood: each is stored by "add preset", kept as "Last Setting" and shown at the next start
// without a word, and the preset applies.
TEST(HeldValuesScript, ATrackingRangeWithoutZeroIsKeptAndShown) {
  const struct {
    const char* min;
    const char* max;
    const char* typed;  // the fields in the order a user can type them
  } ranges[] = {
      {"-100", "-20", "control 2108 text \"-100\"\ncontrol 2110 text \"-20\"\n"},
      {"10", "100", "control 2110 text \"100\"\ncontrol 2108 text \"10\"\n"},
  };
  for (const auto& r : ranges) {
    SCOPED_TRACE(std::string(r.min) + ".." + r.max);
    testing_support::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    std::string report = testing_support::RunScript(
        dir,
        std::string(kOpenTextAdjust) + r.typed +
            "flyout 3\ncontrol 1112 click\nanswer \"range\"\ncontrol 1708 click\njournal told.txt\n",
        home);
    ASSERT_TRUE(ScriptDone(report)) << report;
    EXPECT_EQ(preset_test::ReadBytes(dir.path() / "out" / "told.txt").find("alert."), std::string::npos);
    const std::string shown = std::string("expect 2108 text \"") + r.min + "\"\nexpect 2110 text \"" + r.max + "\"\n";
    report = testing_support::RunScript(
        dir, std::string(kOpenTextAdjust) + shown + "control 2108 text \"-50\"\ncontrol 2110 text \"0\"\nflyout 7\n" + shown,
        home);
    EXPECT_TRUE(ScriptDone(report)) << report;
  }
}

// A file the previous build wrote (its records in the earlier form, the spare tracking 0 whatever
// the range): its "Last Setting" and its preset are read as they were left, and kept.
TEST(HeldValuesScript, ARangeWithoutZeroOfThePreviousBuildIsRead) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path file = home / "QAVI7 User Settings" / "QAVI5_PST_TextAdjust.txt";
  fs::create_directories(file.parent_path());
  const auto record = [](const char* name, const char* min, const char* max, const char* shrinkOnly) {
    return std::string("$\t") + name + "\r\nA\t" + min + "\r\nB\t" + max + "\r\nH\t0\r\nI\t0\r\nJ\t1.000000\r\nK\t" +
           shrinkOnly + "\r\n";
  };
  const std::string earlier = std::string(kPresetHeaderUtf8) + "\tQAVI5_PST_TextAdjust.txt\r\n" +
                              record("Default Setting", "-50", "0", "1") + record("Last Setting", "-100", "-20", "1") +
                              record("loosen", "10", "100", "0");
  preset_test::WriteBytes(file, earlier);
  const std::string report = testing_support::RunScript(
      dir,
      std::string(kOpenTextAdjust) +
          "expect 2108 text \"-100\"\nexpect 2110 text \"-20\"\nexpect 2373 checked\nflyout 7\nexpect 2108 text \"10\"\n"
          "expect 2110 text \"100\"\nexpect 2373 unchecked\njournal told.txt\n",
      home.string());
  EXPECT_TRUE(ScriptDone(report)) << report;
  EXPECT_EQ(preset_test::ReadBytes(dir.path() / "out" / "told.txt").find("alert."), std::string::npos);
  // The preset stays as the previous build wrote it.
  EXPECT_NE(preset_test::ReadBytes(file).find(record("loosen", "10", "100", "0")), std::string::npos);
}

struct ScalePanel {
  const char* menu;
  int data;
  const char* typed;
  int scale;
  int create;
  int tracking;
  const char* element;  // the field the fault line names
};

const ScalePanel kScalePanels[] = {
    {"コーダバー (NW-7)", 1305, "12345", 1320, 1329, 1373, "細エレメント幅"},
    {"CODE39 標準, フルASCII", 1380, "ABC", 1398, 1406, 1450, "細エレメント幅"},
    {"CODE11", 1678, "123", 1690, 1699, 1730, "細エレメント幅"},
    {"CODE93", 1750, "ABC", 1759, 1765, 1794, "最小モジュール幅"},
    {"Interleaved 2 of 5", 1603, "1234", 1616, 1624, 1669, "細エレメント幅"},
    {"GS1 データバー タイプ１, CC-A/B", 1965, "(01)04901234567894", 1901, 1909, 1957, "モジュールの幅"},
};

// 30 % typed for 300 leaves the 0.254 mm narrow element 0.0762 mm: the panel holds the scale and
// refuses to draw, saying why; quit and start again, it shows the scale refused so, and the data
// and every other value as they were left. No "Last Setting" is refused.
TEST(HeldValuesScript, AScaleThePanelRefusesToDrawWithComesBackAsLeft) {
  for (const ScalePanel& p : kScalePanels) {
    SCOPED_TRACE(p.menu);
    const std::string open = std::string("document new\nmenu \"") + p.menu + "\"\n";
    const std::string fault = std::string("拡大縮小率 30 % では") + p.element + "が 0.0762 mm になるため描けません（0.1 mm 以上）";
    const std::string held = "expect " + std::to_string(p.scale) + " text \"30\"\nexpect " + std::to_string(p.data) +
                             " text \"" + p.typed + "\"\nexpect " + std::to_string(p.tracking) + " text \"50\"\nexpect " +
                             std::to_string(p.create) + " disabled\nexpect 24060 text \"" + fault + "\"\n";
    LeaveAndStartAgain(open + "control " + std::to_string(p.data) + " text \"" + p.typed + "\"\ncontrol " +
                           std::to_string(p.tracking) + " text \"50\"\ncontrol " + std::to_string(p.scale) +
                           " text \"30\"\n" + held,
                       open + held);
  }
}

// The separator line picked in the Data Matrix encodation list: the panel holds it, encodes nothing
// and says so; the next start shows it so, with the data as typed.
TEST(HeldValuesScript, TheDataMatrixEncodationSeparatorComesBackAsLeft) {
  const std::string open = "document new\nmenu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n";
  const std::string held =
      "expect 2211 text \"-\"\nexpect 2256 text \"LOT 42\"\nexpect 2232 disabled\n"
      "expect 24060 text \"符号化スキームを選んでください（区切り線が選ばれています）\"\n";
  LeaveAndStartAgain(open + "control 2256 text \"LOT 42\"\ncontrol 2211 choose 1\n" + held,
                     open + held + "control 2211 choose 2\nexpect 2232 enabled\n");
}

// A bar height of 5000 mm typed at 100 %, then the scale raised to 200 %: the panel holds 10000 mm,
// and so do its preset and the next start.
TEST(HeldValuesScript, ALengthPastTheFieldAtTheScaleLeftComesBackAsLeft) {
  const std::string open = "document new\nmenu \"コーダバー (NW-7)\"\n";
  const std::string held = "expect 1338 text \"10000\"\nexpect 1320 text \"200\"\n";
  LeaveAndStartAgain(open + "control 1338 text \"5000\"\ncontrol 1320 text \"200\"\n" + held +
                         "flyout 3\ncontrol 1112 click\nanswer \"tall\"\ncontrol 1708 click\n",
                     open + held + "control 1320 text \"100\"\nexpect 1338 text \"5000\"\nflyout 7\n" + held);
}

}  // namespace held_values
