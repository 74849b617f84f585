// The host program's failures injected from scripts (fail "OP" [N] [CODE]) and menu items chosen
// inside a named submenu (menu "PARENT" "TEXT").
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_script.h"
#include "tests/support/script_host.h"
#include "tests/support/temp_dir.h"

namespace host_faults_script_test {

namespace fs = std::filesystem;

// The script runner of the host program, line by line.
struct LineHost : testing_support::ScriptHost {
  int line = 0;
  bool Run(const std::string& text) { return runner.RunLine(text, ++line); }
};

TEST(HostFaultsScript, FailOnTheNthCallMakesExactlyThatCallFail) {
  LineHost h;
  ASSERT_TRUE(h.Run("fail \"document.write\" 2"));
  ASSERT_TRUE(h.Run("document new"));
  EXPECT_TRUE(h.Run("document save a.svg"));
  EXPECT_FALSE(h.Run("document save b.svg"));
  EXPECT_TRUE(h.Run("document save c.svg"));
  EXPECT_TRUE(fs::exists(h.dir.path() / "a.svg"));
  EXPECT_FALSE(fs::exists(h.dir.path() / "b.svg"));
  EXPECT_TRUE(fs::exists(h.dir.path() / "c.svg"));
  EXPECT_NE(h.report.str().find("line 4: document save b.svg: FAILED"), std::string::npos) << h.report.str();
}

TEST(HostFaultsScript, CodesAndMistakes) {
  struct Row {
    const char* line;
    bool ok;
    AIErr code;  // the code the next call of "op" fails with (ok rows)
  };
  const Row rows[] = {
      {"fail \"op\"", true, kFileErr},
      {"fail \"op\" -108", true, kOutOfMemoryErr},
      {"fail \"op\" 1 \"CANT\"", true, kCantHappenErr},
      {"fail \"op\" CANT", true, kCantHappenErr},
      {"fail \"op\" 0", false, 0},
      {"fail \"op\" 1 CANTX", false, 0},
      {"fail \"op\" 1 2 3", false, 0},
      {"fail \"\"", false, 0},
  };
  for (const Row& r : rows) {
    LineHost h;
    EXPECT_EQ(h.Run(r.line), r.ok) << r.line;
    if (r.ok) {
      EXPECT_EQ(h.app.faults.Check("op"), r.code) << r.line;
    }
  }
}

TEST(HostFaultsScript, AFaultThatNeverFiredFailsTheRun) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, "fail \"print\"\ndocument new\n");
  EXPECT_NE(report.find("host: fault never fired: print\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nFAILED"), std::string::npos) << report;
}

// Both product menus have an item "環境設定...": the bare text takes the first (the barcode
// preferences, whose dialog then waits for an answer); the submenu's name picks the data merge's
// (whose dialog waits as well).
TEST(HostFaultsScript, AMenuItemIsChosenInsideItsSubmenu) {
  testing_support::TempDir merge, barcode;
  const std::string chosen = testing_support::RunScript(merge, "document new\nmenu \"組版QAVI7\" \"環境設定...\"\n");
  EXPECT_NE(chosen.find("FAILED: unanswered dialog: 組版QAVI7: 環境設定"), std::string::npos) << chosen;
  const std::string first = testing_support::RunScript(barcode, "document new\nmenu \"環境設定...\"\n");
  EXPECT_NE(first.find("FAILED: unanswered dialog: バーコードQAVI7: 環境設定"), std::string::npos) << first;
}

}  // namespace host_faults_script_test
