// The host program's control actions: grammar and where they act.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunScript;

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
       "line 1: control 1002 check maybe: FAILED: control takes an id and text \"TEXT\", click, check on|off, "
       "choose N|\"TEXT\" or spin N"},
      {"control x click", "FAILED: control takes an id"},
      {"control 5 text 10", "FAILED: control takes an id"},  // the text must be quoted
      {"control 5 choose -1", "FAILED: control takes an id"},
      {"control 5 spin 0", "FAILED: control takes an id"},  // a spin moves
      {"control 5 spin \"1\"", "FAILED: control takes an id"},
      {"control 5 spin 1", "line 1: control 5 spin 1: FAILED: no modal dialog runs and no panel is shown"},
  };
  for (const auto& r : rows) {
    const std::string out = RunScript(dir, std::string(r.line) + "\n");
    EXPECT_NE(out.find(r.report), std::string::npos) << r.line << "\n" << out;
  }
}

}  // namespace
