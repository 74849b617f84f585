// Copies of the host program on one home quitting at the same time: each writes into the host's
// preferences only what it changed, into the file as the others left it, so what one copy stored
// (the data files each merge panel opened, the barcode menu's order) is there at the next start
// whichever copy quit last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/data_files.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace shared_preferences {

namespace fs = std::filesystem;

using testing_support::ReadBytes;

// Runs the scripts at once on one home, each into its own folder; each one's report.
std::vector<std::string> RunTogether(const fs::path& dir, const std::vector<std::string>& scripts, const fs::path& home) {
  std::string command;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    const fs::path out = dir / ("out" + std::to_string(i));
    fs::create_directories(out);
    std::ofstream(out / "records.txt") << "name\tcode\nA" << i << "\t" << i << "\n";
    std::ofstream(dir / ("copy" + std::to_string(i) + ".qavi")) << scripts[i];
    command += "( '" + std::string(QAVI_EXE) + "' run '" + (dir / ("copy" + std::to_string(i) + ".qavi")).string() +
               "' --out '" + out.string() + "' --home '" + home.string() + "' >'" + out.string() + ".txt' 2>&1 ) &\n";
  }
  EXPECT_EQ(std::system((command + "wait\n").c_str()), 0);
  std::vector<std::string> reports;
  for (std::size_t i = 0; i < scripts.size(); ++i) reports.push_back(ReadBytes(dir / ("out" + std::to_string(i) + ".txt")));
  return reports;
}

TEST(SharedPreferences, CopiesQuittingTogetherKeepWhatEachStored) {
  testing_support::TempDir dir;
  // Two copies each open their data file on another merge panel (its history); a third only opens
  // a barcode panel (the barcode menu's order and the panel's place).
  const std::vector<std::string> scripts = {
      "document new\nmenu \"レコード順次取り込み配列\"\nanswer \"records.txt\"\ncontrol 2145 click\n",
      "document new\nmenu \"任意取り込み\"\nanswer \"records.txt\"\ncontrol 2188 click\n",
      "document new\nmenu \"CODE128\"\n",
  };
  const std::size_t rounds = testing_support::TableSize(6, 2);
  for (std::size_t round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path home = dir.path() / ("home" + std::to_string(round));
    for (const std::string& report : RunTogether(dir.path() / std::to_string(round), scripts, home))
      EXPECT_TRUE(report.ends_with("done\n")) << report;
    const std::string prefs = ReadBytes(home / ".qavi-host" / "preferences.json");
    const fs::path folder = dir.path() / std::to_string(round);
    EXPECT_NE(prefs.find("\"" + (folder / "out0" / "records.txt").string() + "\""), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"" + (folder / "out1" / "records.txt").string() + "\""), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("MenuOrder2"), std::string::npos) << prefs;
  }
}

}  // namespace shared_preferences
