// A preset chosen from a list is acted on only while the file still holds it where it was listed:
// two running copies of the program on one home, one deleting a preset while the other's panel and
// preset dialog show the list from before. The other copy applies or deletes the preset the user
// chose (by its name and record as listed), or tells and reads the list again; never the preset
// that moved into its place. Import does the same with the presets of its source file.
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

// The records of a preset file's bytes, in file order (the two fixed records first).
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::size_t> starts;
  for (std::size_t at = bytes.find(kPresetRecordStart); at != std::string::npos; at = bytes.find(kPresetRecordStart, at + 2))
    starts.push_back(at);
  std::vector<std::string> records;
  for (std::size_t i = 0; i < starts.size(); ++i)
    records.push_back(bytes.substr(starts[i], i + 1 < starts.size() ? starts[i + 1] - starts[i] : std::string::npos));
  return records;
}

// The user presets of the Code 128 file of a preset folder: name and data ("W"), in file order.
std::vector<std::pair<std::string, std::string>> PresetsIn(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> presets;
  const std::vector<std::string> records = Records(preset_test::ReadBytes(folder / "QAVI5_PST_CODE128.txt"));
  for (std::size_t i = 2; i < records.size(); ++i) {
    std::string data;
    FindPresetValue(records[i], "W", &data);
    presets.emplace_back(std::string(PresetRecordName(records[i])), data);
  }
  return presets;
}

std::vector<std::pair<std::string, std::string>> Presets(const fs::path& home) {
  return PresetsIn(home / "QAVI7 User Settings");
}

// p0 to p3 on the Code 128 panel of home, each with its own data.
void MakeFourPresets(const testing_support::TempDir& dir, const fs::path& home) {
  std::string setup = "document new\nmenu \"CODE128\"\n";
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    setup += "control 1461 text \"DATA-p" + n + "\"\nflyout 3\ncontrol 1112 click\nanswer \"p" + n +
             "\"\ncontrol 1708 click\n";
  }
  ASSERT_NE(testing_support::RunScript(dir, setup + "control 1461 text \"TYPED\"\n", home.string()).find("\ndone"),
            std::string::npos);
  ASSERT_EQ(Presets(home).size(), 4u);
}

// Runs lines in the copy and waits for the report of its line `last` (counted over the session).
void Do(PipedScript& copy, const std::string& lines, int last) {
  copy.Write(lines);
  ASSERT_TRUE(copy.WaitFor("line " + std::to_string(last) + ":")) << copy.Finish();
}

TEST(ListedPresetScript, APresetMovedByAnotherCopyIsNeverTakenForTheOneChosen) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  MakeFourPresets(dir, home);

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

// The import dialog lists p0 to p3 of a source file; another program deletes p0 from that file
// while the dialog is open. Importing "p2" (third as listed, where p3 now is) imports nothing: told,
// the list read again; "p2" chosen again is imported, its name and data as listed.
TEST(ListedPresetScript, ImportTakesThePresetChosenNeverTheOneMovedIntoItsPlace) {
  testing_support::TempDir dir;
  const fs::path source = dir.path() / "out" / "src";
  MakeFourPresets(dir, dir.path() / "source-home");
  fs::create_directories(source);
  fs::copy_file(dir.path() / "source-home" / "QAVI7 User Settings" / "QAVI5_PST_CODE128.txt",
                source / "QAVI5_PST_CODE128.txt");
  const fs::path home = dir.path() / "home";
  PipedScript a(dir, home.string());
  Do(a, "document new\nmenu \"CODE128\"\nflyout 3\ncontrol 1111 click\nanswer \"src\"\nexpect 1203 enabled\n", 6);
  // Another program deletes p0 from the source.
  std::string bytes = preset_test::ReadBytes(source / "QAVI5_PST_CODE128.txt");
  const std::vector<std::string> records = Records(bytes);
  ASSERT_EQ(records.size(), 6u);
  preset_test::WriteBytes(source / "QAVI5_PST_CODE128.txt", bytes.erase(bytes.find(records[2]), records[2].size()));
  ASSERT_EQ(PresetsIn(source).front().first, "p1");
  Do(a, "control 1203 choose 2\ncontrol 1 click\nanswer ok\nexpect 1203 enabled\n", 10);
  EXPECT_TRUE(Presets(home).empty()) << "nothing imported";
  Do(a, "control 1203 choose 1\ncontrol 1 click\ncontrol 1708 click\njournal told.txt\n", 14);
  const std::string report = a.Finish();
  EXPECT_TRUE(report.ends_with("done\n")) << report;
  EXPECT_EQ(Presets(home), (std::vector<std::pair<std::string, std::string>>{{"p2", "DATA-p2"}}));
  const std::string told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
  EXPECT_NE(told.find(kChangedAlert), std::string::npos) << told;
}

}  // namespace listed_preset
