// First use through the host program: a new document (whose opening runs first use), then a
// symbology command (whose panel is not available yet: the user is told so), leaves the preset
// folder in the given home folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the script with `qavi run SCRIPT --out DIR/out --home HOME`; the exit status and the report.
int RunQavi(const fs::path& dir, const fs::path& home, const std::string& script, std::string* report) {
  const fs::path file = dir / "first_use.qavi";
  std::ofstream(file) << script;
  const std::string command = std::string(QAVI_EXE) + " run '" + file.string() + "' --out '" +
                              (dir / "out").string() + "' --home '" + home.string() + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) *report += buf.data();
  return pclose(p);
}

TEST(FirstUseScript, NewDocumentThenSymbologyCommandLeavesThePresetFolderInTheHome) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "user home";
  fs::create_directories(home);
  std::string report;
  EXPECT_EQ(RunQavi(dir.path(), home, "document new\nmenu \"QRコード, GS1QRコード\"\n", &report), 0) << report;
  EXPECT_TRUE(fs::is_directory(home / "QAVI7 User Settings")) << report;
}

// A document opening alone runs first use: the default presets are copied and the general
// preferences' file is created with its factory record, which shutdown leaves as it was.
TEST(FirstUseScript, NewDocumentCreatesTheGeneralPreferencesFile) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  std::string report;
  EXPECT_EQ(RunQavi(dir.path(), home, "document new\n", &report), 0) << report;
  const fs::path folder = home / "QAVI7 User Settings";
  EXPECT_EQ(preset_test::ReadBytes(folder / "QAVI6_PST_Prefs.txt"), preset_test::FixtureBytes("prefs_factory.txt"))
      << report;
  for (const char* file : {"QAVI5_PST_JAN13_EAN13.txt", "QAVI5_PST_TextAdjust.txt"}) {
    EXPECT_EQ(preset_test::ReadBytes(folder / file),
              preset_test::ReadBytes(fs::path(QAVI_PLUGIN_DIR) / "QAVI7_Default_Settings" / file))
        << file;
  }
}

// Files of the home the program cannot read (preferences another program wrote, a preset file an
// editor re-saved as UTF-16) are never written over: each is kept in its folder under a name that
// says so, the user is told which, and the start goes on with a fresh file in its place.
TEST(FirstUseScript, UnreadablePreferenceAndPresetFilesAreKeptAsideAndTold) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  std::string report;
  ASSERT_EQ(RunQavi(dir.path(), home, "document new\n", &report), 0) << report;
  const fs::path prefs = home / ".qavi-host" / "preferences.json";
  const fs::path folder = home / "QAVI7 User Settings";
  const std::string presets = preset_test::ReadBytes(folder / "QAVI6_PST_Prefs.txt");
  std::string utf16 = "\xFF\xFE";
  for (char c : presets) utf16 += std::string{c, '\0'};
  preset_test::WriteBytes(folder / "QAVI6_PST_Prefs.txt", utf16);
  preset_test::WriteBytes(prefs, "{ not json");
  report.clear();
  ASSERT_EQ(RunQavi(dir.path(), home, "answer ok\ndocument new\njournal told.txt\n", &report), 0) << report;
  const std::string told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
  EXPECT_EQ(preset_test::ReadBytes(prefs.parent_path() / "preferences.unreadable.json"), "{ not json");
  EXPECT_NE(report.find("kept as " + (prefs.parent_path() / "preferences.unreadable.json").string()), std::string::npos)
      << report;
  EXPECT_EQ(preset_test::ReadBytes(folder / "QAVI6_PST_Prefs.unreadable.txt"), utf16);
  EXPECT_NE(told.find("「QAVI6_PST_Prefs.unreadable.txt」"), std::string::npos) << told;
  EXPECT_EQ(preset_test::ReadBytes(folder / "QAVI6_PST_Prefs.txt"), presets) << report;
  // The next start finds both files readable and tells nothing.
  report.clear();
  ASSERT_EQ(RunQavi(dir.path(), home, "document new\n", &report), 0) << report;
  EXPECT_EQ(report.find("unreadable"), std::string::npos) << report;
}

// Unreadable preferences that cannot be moved aside (every name to keep them under taken) are
// never written over with the host's fresh preferences at the end: the program says so and fails.
TEST(FirstUseScript, UnreadablePreferencesThatCannotBeKeptAreNotWrittenOver) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path settings = home / ".qavi-host";
  fs::create_directories(settings);
  preset_test::WriteBytes(settings / "preferences.json", "{ not json");
  for (int n = 1; n <= 99; ++n)
    preset_test::WriteBytes(settings / ("preferences.unreadable" + (n > 1 ? "-" + std::to_string(n) : "") + ".json"), "kept");
  std::string report;
  EXPECT_NE(RunQavi(dir.path(), home, "document new\n", &report), 0) << report;
  EXPECT_NE(report.find((settings / "preferences.json").string() + " could not be read as preferences nor kept aside"),
            std::string::npos)
      << report;
  EXPECT_EQ(preset_test::ReadBytes(settings / "preferences.json"), "{ not json");
}

// A folder (or anything that is no plain file) under the preferences' name is told with its path
// and why; the start goes on from the factory preferences and nothing is moved, removed or written
// over, at the start or at the end.
TEST(FirstUseScript, AFolderAtThePreferencesIsToldAndTheStartGoesOn) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path prefs = home / ".qavi-host" / "preferences.json";
  fs::create_directories(prefs);
  preset_test::WriteBytes(prefs / "inside.txt", "mine");
  std::string report;
  EXPECT_EQ(RunQavi(dir.path(), home, "document new\nmenu \"QRコード, GS1QRコード\"\n", &report), 0) << report;
  EXPECT_NE(report.find(prefs.string() + " could not be read as preferences (it is a folder)"), std::string::npos)
      << report;
  EXPECT_TRUE(fs::is_directory(prefs));
  EXPECT_EQ(preset_test::ReadBytes(prefs / "inside.txt"), "mine");
  EXPECT_FALSE(fs::exists(prefs.parent_path() / "preferences.unreadable.json"));
}

// A preferences file that parses but holds an entry of another type or a number out of range is
// no preferences file of ours: kept aside and told like a damaged one, the start going on.
TEST(FirstUseScript, PreferencesOfAnotherTypeOrRangeAreKeptAsideAndTheStartGoesOn) {
  const std::vector<std::string> files = {
      R"({"x/y":{"type":1,"value":2}})",
      R"({"x/y":{"type":"point","value":["a",1]}})",
      R"({"x/y":{"type":"int","value":5000000000}})",
      R"({"x/y":{"type":"int","value":2.5}})",
      R"({"x/y":{"type":"point","value":[1,-3000000000]}})",
  };
  for (const std::string& bytes : files) {
    testing_support::TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path prefs = home / ".qavi-host" / "preferences.json";
    fs::create_directories(prefs.parent_path());
    preset_test::WriteBytes(prefs, bytes);
    std::string report;
    EXPECT_EQ(RunQavi(dir.path(), home, "document new\n", &report), 0) << bytes << "\n" << report;
    EXPECT_EQ(preset_test::ReadBytes(prefs.parent_path() / "preferences.unreadable.json"), bytes) << report;
    EXPECT_NE(report.find("kept as"), std::string::npos) << report;
  }
}

}  // namespace
