// The host program's control actions: grammar and where they act.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// Runs a script through the host program; returns its report.
std::string RunScript(const testing_support::TempDir& dir, const std::string& script) {
  const auto file = dir.path() / "script.qavi";
  std::ofstream(file) << script;
  const std::string command = std::string(QAVI_EXE) + " run '" + file.string() + "' --out '" +
                              (dir.path() / "out").string() + "' 2>&1";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
  pclose(p);
  return out;
}

TEST(ControlScript, ActionsNeedADialogAndAWellFormedLine) {
  testing_support::TempDir dir;
  struct Row {
    const char* line;
    const char* report;
  };
  const Row rows[] = {
      {"control 1001 text \"10\"", "line 1: control 1001 text \"10\": FAILED: no modal dialog runs and no panel is shown"},
      {"control 1 click", "line 1: control 1 click: FAILED: no modal dialog runs and no panel is shown"},
      {"control 3 choose \"beta\"", "line 1: control 3 choose \"beta\": FAILED: no modal dialog runs and no panel is shown"},
      {"control 1002 check maybe",
       "line 1: control 1002 check maybe: FAILED: control takes an id and text \"TEXT\", click, check on|off or "
       "choose N|\"TEXT\""},
      {"control x click", "FAILED: control takes an id"},
      {"control 5 text 10", "FAILED: control takes an id"},  // the text must be quoted
      {"control 5 choose -1", "FAILED: control takes an id"},
  };
  for (const auto& r : rows) {
    const std::string out = RunScript(dir, std::string(r.line) + "\n");
    EXPECT_NE(out.find(r.report), std::string::npos) << r.line << "\n" << out;
  }
}

}  // namespace
