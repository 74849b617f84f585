// The host program killed in the middle of a write of the first start (the factory preset files
// copied, the general preferences, the text-width file, the host's preferences) or of a preset
// store, at each step of the write (the bytes, their flush, the rename, the folder's flush): the
// next start runs without a word, what the killed write left beside its file is gone, and no file
// or preset is lost. A leftover this system cannot tell as its own (a file system that keeps no
// mark) is named where it stands in the way, and never stops a start.
//
// The killed runs are judged by what they leave and their exit status alone: under the sanitizers
// they run the release build's program, and the next starts, which read what they left, run under
// the sanitizers, after a sample of the kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_store.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace interrupted_preset_writes {

namespace fs = std::filesystem;

constexpr int kKilled = 137;
constexpr const char* kOps[] = {"file.write", "file.fsync", "file.rename", "folder.fsync"};
constexpr const char* kJan13File = "QAVI5_PST_JAN13_EAN13.txt";
// The next start: first use, then the JAN-13 panel opened (its file read, "Last Setting" saved at
// the end). Nothing is answered: any alert fails the run.
constexpr const char* kNextStart = "document new\nmenu \"JAN13 (EAN13), アドオン\"\n";
// A preset added to the JAN-13 panel through its preset dialog: a rewrite of its file.
std::string PresetAdded(const std::string& name) {
  return "menu \"JAN13 (EAN13), アドオン\"\nflyout 3\ncontrol 1112 click\nanswer \"" + name + "\"\ncontrol 1708 click\n";
}

// Every file under the home folder, by its path there, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (e.is_regular_file()) files[fs::relative(e.path(), home).string()] = preset_test::ReadBytes(e.path());
  return files;
}

std::vector<std::string> LeftoversIn(const fs::path& home) {
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (e.path().filename().string().ends_with(".saving")) left.push_back(fs::relative(e.path(), home).string());
  return left;
}

class InterruptedPresetWrites : public testing::Test {
 protected:
  fs::path Home(const std::string& name) const { return dir_.path() / name; }
  std::string Run(const std::string& script, const fs::path& home, int* status) const {
    return testing_support::RunScript(dir_, script, home.string(), status);
  }
  // A start killed at call n of op; the leftovers it made. Status kKilled, or the run's own when
  // the fault never fired (call n is past the last write).
  std::vector<std::string> Killed(const std::string& before, const char* op, int n, const std::string& script,
                                  const fs::path& home, int* status) const {
    testing_support::RunScript(dir_, before + "fail \"" + op + "\" " + std::to_string(n) + " KILL\n" + script,
                               home.string(), status, QAVI_RELEASE_EXE);
    return LeftoversIn(home);
  }
  // The next start after a kill runs without a word and leaves nothing beside any file.
  void ExpectNextStartClean(const fs::path& home) const {
    int status = -1;
    const std::string report = Run(kNextStart, home, &status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_EQ(LeftoversIn(home), std::vector<std::string>{});
  }
  testing_support::TempDir dir_;
};

// Each write of the first start in turn (every factory file, the general preferences, the
// text-width file, the host's preferences written at its end), killed before its flush; at each
// kind of write, every step. After the next start the home holds what a first start that was never
// killed leaves, byte for byte.
TEST_F(InterruptedPresetWrites, AKillAtAnyWriteOfTheFirstStartCostsNothingAtTheNext) {
  const fs::path reference = Home("reference");
  int status = -1;
  ASSERT_NE(Run("document new\n", reference, &status).find("done"), std::string::npos);
  ASSERT_NE(Run(kNextStart, reference, &status).find("done"), std::string::npos);
  const std::map<std::string, std::string> expected = FilesIn(reference);

  std::vector<std::string> killedWrites;  // what each kill left, in write order
  for (int n = 1;; ++n) {
    const fs::path home = Home("fsync-" + std::to_string(n));
    const std::vector<std::string> left = Killed("", "file.fsync", n, "document new\n", home, &status);
    if (status != kKilled) break;
    SCOPED_TRACE(testing::Message() << "write " << n);
    ASSERT_EQ(left.size(), 1u);
    killedWrites.push_back(left[0]);
  }
  // The next start after each kill; under the sanitizers after every fourth.
  for (std::size_t i = 0; i < killedWrites.size(); ++i) {
    if (!testing_support::RunsRow(i, killedWrites.size(), 4)) continue;
    SCOPED_TRACE(testing::Message() << "write " << i + 1);
    const fs::path home = Home("fsync-" + std::to_string(i + 1));
    ExpectNextStartClean(home);
    EXPECT_EQ(FilesIn(home), expected);
  }
  // Every write was reached, the host's preferences last.
  ASSERT_GE(killedWrites.size(), 4u);
  EXPECT_EQ(killedWrites.back(), ".qavi-host/preferences.json.saving");
  const std::size_t count = killedWrites.size();
  for (const char* file : {kJan13File, "QAVI6_PST_Prefs.txt", "QAVI5_PST_TextAdjust.txt"})
    EXPECT_NE(std::find(killedWrites.begin(), killedWrites.end(), "QAVI7 User Settings/" + std::string(file) + ".saving"),
              killedWrites.end())
        << file;

  // Every step of the first factory file, the general preferences, the text-width file and the
  // host's preferences; under the sanitizers one step of each file, each step of one file.
  const std::string files[] = {kJan13File, "QAVI6_PST_Prefs.txt", "QAVI5_PST_TextAdjust.txt", "preferences.json"};
  for (std::size_t f = 0; f < std::size(files); ++f) {
    const std::string& file = files[f];
    const auto at = std::find_if(killedWrites.begin(), killedWrites.end(),
                                 [&](const std::string& l) { return l.ends_with("/" + file + ".saving"); });
    ASSERT_NE(at, killedWrites.end()) << file;
    const int n = static_cast<int>(at - killedWrites.begin()) + 1;
    for (std::size_t o = 0; o < std::size(kOps); ++o) {
      if (!testing_support::RunsOn(f, o, std::size(kOps))) continue;
      const char* op = kOps[o];
      SCOPED_TRACE(testing::Message() << file << " " << op);
      const fs::path home = Home(std::string(op) + "-" + std::to_string(n));
      const std::vector<std::string> left = Killed("", op, n, "document new\n", home, &status);
      ASSERT_EQ(status, kKilled);
      // Killed once the file is in place, nothing is beside it.
      EXPECT_EQ(left.size(), std::string(op) == "folder.fsync" ? 0u : 1u);
      ExpectNextStartClean(home);
      EXPECT_EQ(FilesIn(home), expected);
    }
  }
  EXPECT_EQ(killedWrites.size(), count);
}

// A preset added to a file that holds the user's preset, killed at each step of each write of the
// run that adds it (the addition's rewrite, then those of its shutdown): the next start opens the
// panel without a word and nothing is beside any file; the file holds the former presets until the
// addition's rename, and the new one with them from then on.
TEST_F(InterruptedPresetWrites, AKillInAPresetStoreKeepsTheFormerPresetsOrTheNewOne) {
  const fs::path base = Home("store");
  int status = -1;
  ASSERT_NE(Run("document new\n" + PresetAdded("mine"), base, &status).find("done"), std::string::npos);
  const std::vector<std::string> former = {"mine"}, added = {"mine", "second"};
  for (const char* op : kOps) {
    bool formerSeen = false, addedSeen = false;
    int kills = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << op << " " << n);
      const fs::path home = Home("store-" + std::string(op) + "-" + std::to_string(n));
      fs::copy(base, home, fs::copy_options::recursive);
      const std::vector<std::string> left =
          Killed("", op, n, "document new\n" + PresetAdded("second"), home, &status);
      if (status != kKilled) break;
      EXPECT_EQ(left.size(), std::string(op) == "folder.fsync" ? 0u : 1u);
      kills = n;
    }
    // The next start after each kill; under the sanitizers after every second, the first and the
    // last among them.
    for (int n = 1; n <= kills; ++n) {
      if (!testing_support::RunsRow(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(kills), 2)) continue;
      SCOPED_TRACE(testing::Message() << op << " " << n);
      const fs::path home = Home("store-" + std::string(op) + "-" + std::to_string(n));
      ExpectNextStartClean(home);
      std::vector<std::string> names;
      ASSERT_EQ(ListPresetNames((home / "QAVI7 User Settings" / kJan13File).string(), &names), kNoErr);
      if (names == added) {
        addedSeen = true;
      } else {
        EXPECT_EQ(names, former);
        EXPECT_FALSE(addedSeen) << "the added preset lost by a later kill";
        formerSeen = true;
      }
    }
    EXPECT_TRUE(addedSeen);
    // Killed before its rename, the addition's own write leaves the former file.
    if (std::string(op) != "folder.fsync") {
      EXPECT_TRUE(formerSeen);
    }
  }
}

// On a file system that keeps no mark, a killed write's file beside a preset file or the general
// preferences cannot be told from a user's file of that name: it stays, and the write it stands in
// the way of is refused naming it. The start goes on; the other factory files are copied.
TEST_F(InterruptedPresetWrites, AnUnmarkedLeftoverIsNamedWhereItStandsInTheWayAndNeverStopsAStart) {
  for (const std::string& file : {std::string(kJan13File), std::string("QAVI6_PST_Prefs.txt")}) {
    SCOPED_TRACE(file);
    const fs::path home = Home("unmarked-" + file);
    int status = -1;
    std::vector<std::string> left;
    for (int n = 1; left.empty() || !left[0].ends_with("/" + file + ".saving"); ++n) {
      fs::remove_all(home);
      left = Killed("fail \"file.mark\"\n", "file.fsync", n, "document new\n", home, &status);
      ASSERT_EQ(status, kKilled);
    }
    const fs::path standing = home / left[0];
    const fs::path target = home / "QAVI7 User Settings" / file;
    const std::string report = Run("answer ok\ndocument new\njournal j.txt\n", home, &status);
    EXPECT_NE(report.find("done"), std::string::npos) << report;
    const std::string journal = preset_test::ReadBytes(dir_.path() / "out" / "j.txt");
    EXPECT_NE(journal.find(std::string("alert.message ") + kPresetWriteFailedMessage + "\n" + target.string() +
                           "\n原因：「" + standing.string() + "」が書き込みを妨げています。"),
              std::string::npos)
        << journal;
    EXPECT_TRUE(fs::exists(standing));
    // Every other factory file is there.
    EXPECT_GE(std::distance(fs::directory_iterator(home / "QAVI7 User Settings"), fs::directory_iterator{}), 31);
    // First use went on: a panel opens at the first command, told of the file in the way again.
    const std::string panel = Run("answer ok\ndocument new\nmenu \"文字幅自動調整\"\nexpect 2120 shown\n", home, &status);
    EXPECT_NE(panel.find("done"), std::string::npos) << panel;
  }
}

}  // namespace interrupted_preset_writes
