// Two or more running copies of the program on one home, as a user with two windows of the host
// or a shared profile: each adds presets to the same panel while another only switches panels and
// quits (writing "Last Setting" each time). Every add told done is in the file; no copy's change
// is lost between another's read and write, and no copy is told to delete a file another copy is
// writing. Also where the file system keeps no mark of the program's files ("file.mark").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "plugin/presets/preset_file_format.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace concurrent_preset_writes {

namespace fs = std::filesystem;

constexpr int kAdds = 20;
constexpr const char* kQrMenu = "menu \"QRコード, GS1QRコード\"\n";

// A copy that adds kAdds presets named prefix1, prefix2, ... to the QR Code panel.
std::string Adder(const std::string& prefix, bool unmarked) {
  std::string script = unmarked ? "fail \"file.mark\"\n" : "";
  script += std::string("document new\n") + kQrMenu + "flyout 3\n";
  for (int i = 1; i <= kAdds; ++i) script += "control 1112 click\nanswer \"" + prefix + std::to_string(i) + "\"\n";
  return script + "control 1708 click\n";
}

// A copy that only switches between the QR Code and Code 128 panels, each switch storing the
// panel's "Last Setting", and quits.
std::string Switcher(bool unmarked) {
  std::string script = unmarked ? "fail \"file.mark\"\n" : "";
  script += "document new\n";
  for (int i = 0; i < 10; ++i) script += std::string(kQrMenu) + "menu \"CODE128\"\n";
  return script;
}

// The user presets of a preset file, by name.
std::vector<std::string> PresetNames(const std::string& bytes) {
  std::vector<std::string> names;
  for (std::size_t at = bytes.find(kPresetRecordStart); at != std::string::npos;
       at = bytes.find(kPresetRecordStart, at + 2)) {
    const std::string_view name = PresetRecordName(std::string_view(bytes).substr(at));
    names.emplace_back(name);
  }
  return names.size() > 2 ? std::vector<std::string>(names.begin() + 2, names.end()) : std::vector<std::string>{};
}

class ConcurrentPresetWrites : public testing::Test {
 protected:
  // Starts every script at once on one home and waits for all; each one's report.
  std::vector<std::string> RunTogether(const std::vector<std::string>& scripts, const fs::path& home) {
    std::string command;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      const fs::path file = dir_.path() / ("copy" + std::to_string(i) + ".qavi");
      std::ofstream(file) << scripts[i];
      const fs::path out = dir_.path() / ("out" + std::to_string(i));
      command += "( '" + std::string(QAVI_EXE) + "' run '" + file.string() + "' --out '" + out.string() + "' --home '" +
                 home.string() + "' >'" + out.string() + ".txt' 2>&1 ) &\n";
    }
    EXPECT_EQ(std::system((command + "wait\n").c_str()), 0);
    std::vector<std::string> reports;
    for (std::size_t i = 0; i < scripts.size(); ++i)
      reports.push_back(preset_test::ReadBytes(dir_.path() / ("out" + std::to_string(i) + ".txt")));
    return reports;
  }
  testing_support::TempDir dir_;
};

TEST_F(ConcurrentPresetWrites, EveryAddToldDoneIsInTheFileWhateverTheOtherCopiesDo) {
  const std::size_t rounds = testing_support::TableSize(4, 2);
  for (int adders : {2, 4}) {
    for (std::size_t round = 0; round < rounds; ++round) {
      const bool unmarked = round % 2 == 1;
      SCOPED_TRACE(std::to_string(adders) + " adders, round " + std::to_string(round) + (unmarked ? ", unmarked" : ""));
      const fs::path home = dir_.path() / ("home" + std::to_string(adders) + "-" + std::to_string(round));
      std::vector<std::string> scripts;
      for (int a = 0; a < adders; ++a) scripts.push_back(Adder(std::string(1, static_cast<char>('A' + a)), unmarked));
      scripts.push_back(Switcher(unmarked));
      const std::vector<std::string> reports = RunTogether(scripts, home);
      // No copy was refused or told of a file in its way: every add ran, and the file holds them all.
      for (const std::string& report : reports) {
        EXPECT_TRUE(report.ends_with("done\n")) << report;
        EXPECT_EQ(report.find(".saving"), std::string::npos) << report;
      }
      const std::vector<std::string> names =
          PresetNames(preset_test::ReadBytes(home / "QAVI7 User Settings" / "QAVI5_PST_QR.txt"));
      std::set<std::string> expected;
      for (int a = 0; a < adders; ++a)
        for (int i = 1; i <= kAdds; ++i) expected.insert(std::string(1, static_cast<char>('A' + a)) + std::to_string(i));
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
      EXPECT_EQ(names.size(), expected.size());
    }
  }
}

}  // namespace concurrent_preset_writes
