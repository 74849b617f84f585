// A preset chosen from a list is acted on only while the file still holds it where it was listed:
// two running copies of the program on one home, one deleting a preset while the other's panel and
// preset dialog show the list from before. The other copy applies or deletes the preset the user
// chose (by its name and record as listed), or tells and reads the list again; never the preset
// that moved into its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/presets/preset_file_format.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace listed_preset {

namespace fs = std::filesystem;
using testing_support::PipedScript;

constexpr const char* kChangedAlert = "ほかのプログラムがプリセットファイルを変更したため、選んだプリセット「p2」は一覧の位置にありません";

// The user presets of the Code 128 file: name and data ("W"), in file order.
std::vector<std::pair<std::string, std::string>> Presets(const fs::path& home) {
  const std::string bytes = preset_test::ReadBytes(home / "QAVI7 User Settings" / "QAVI5_PST_CODE128.txt");
  std::vector<std::pair<std::string, std::string>> presets;
  std::vector<std::size_t> starts;
  for (std::size_t at = bytes.find(kPresetRecordStart); at != std::string::npos; at = bytes.find(kPresetRecordStart, at + 2))
    starts.push_back(at);
  for (std::size_t i = 2; i < starts.size(); ++i) {
    const std::string record = bytes.substr(starts[i], i + 1 < starts.size() ? starts[i + 1] - starts[i] : std::string::npos);
    std::string data;
    FindPresetValue(record, "W", &data);
    presets.emplace_back(std::string(PresetRecordName(record)), data);
  }
  return presets;
}

// Runs lines in the copy and waits for the report of its line `last` (counted over the session).
void Do(PipedScript& copy, const std::string& lines, int last) {
  copy.Write(lines);
  ASSERT_TRUE(copy.WaitFor("line " + std::to_string(last) + ":")) << copy.Finish();
}

TEST(ListedPresetScript, APresetMovedByAnotherCopyIsNeverTakenForTheOneChosen) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  // p0 to p3 on the Code 128 panel, each with its own data.
  std::string setup = "document new\nmenu \"CODE128\"\n";
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    setup += "control 1461 text \"DATA-p" + n + "\"\nflyout 3\ncontrol 1112 click\nanswer \"p" + n +
             "\"\ncontrol 1708 click\n";
  }
  ASSERT_NE(testing_support::RunScript(dir, setup + "control 1461 text \"TYPED\"\n", home.string()).find("\ndone"),
            std::string::npos);
  ASSERT_EQ(Presets(home).size(), 4u);

  // A's panel lists p0 p1 p2 p3; B deletes p0.
  PipedScript a(dir, home.string());
  Do(a, "document new\nmenu \"CODE128\"\n", 2);
  {
    PipedScript b(dir, home.string());
    Do(b, "document new\nmenu \"CODE128\"\nflyout 3\ncontrol 1114 choose 0\ncontrol 1113 click\nanswer ok\ncontrol 1708 click\n", 7);
    EXPECT_TRUE(b.Finish().ends_with("done\n"));
  }
  ASSERT_EQ(Presets(home).front().first, "p1");
  // A chooses "p2" from its flyout (third item): where it was listed the file now holds p3. Told,
  // nothing applied; the flyout lists again, and "p2" (now second) applies p2's data.
  Do(a, "answer ok\nflyout 9\nexpect 1461 text \"TYPED\"\nflyout 8\nexpect 1461 text \"DATA-p2\"\n", 7);
  // A's preset dialog lists p1 p2 p3; B deletes p1; A deletes "p2" (second as listed, where p3 now
  // is): told, nothing deleted, the list read again; "p2" chosen again is deleted.
  // (A line inside the modal dialog is told at once; the line that opened it once it closes.)
  Do(a, "flyout 3\nexpect 1708 enabled\n", 9);
  {
    PipedScript b(dir, home.string());
    Do(b, "document new\nmenu \"CODE128\"\nflyout 3\ncontrol 1114 choose 0\ncontrol 1113 click\nanswer ok\ncontrol 1708 click\n", 7);
    EXPECT_TRUE(b.Finish().ends_with("done\n"));
  }
  Do(a, "control 1114 choose 1\ncontrol 1113 click\nanswer ok\nanswer ok\n", 13);
  EXPECT_EQ(Presets(home), (std::vector<std::pair<std::string, std::string>>{{"p2", "DATA-p2"}, {"p3", "DATA-p3"}}));
  Do(a, "control 1114 choose 0\ncontrol 1113 click\nanswer ok\ncontrol 1708 click\njournal told.txt\n", 18);
  const std::string report = a.Finish();
  EXPECT_TRUE(report.ends_with("done\n")) << report;
  EXPECT_EQ(Presets(home), (std::vector<std::pair<std::string, std::string>>{{"p3", "DATA-p3"}}));
  const std::string told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
  std::size_t alerts = 0;
  for (std::size_t at = told.find(kChangedAlert); at != std::string::npos; at = told.find(kChangedAlert, at + 1)) ++alerts;
  EXPECT_EQ(alerts, 2u) << told;
}

}  // namespace listed_preset
