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
       "choose N|\"TEXT\", dblclick N|\"TEXT\", spin N or select FROM TO"},
      {"control 3 dblclick -1", "FAILED: control takes an id"},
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

namespace {

// expect lines right after the action that opened a modal dialog check that dialog, between the
// answers that drive it: here the About box opened from the panel's flyout.
TEST(ControlScript, ExpectChecksTheRunningModalDialog) {
  testing_support::TempDir dir;
  const std::string opened = "document new\nmenu \"JAN13 (EAN13), アドオン\"\nflyout 6\n";
  const std::string report = RunScript(dir, opened + "expect 1116 text \"バージョン 7.1.0\"\nexpect 1115 enabled\nanswer ok\n");
  EXPECT_NE(report.find("line 4: expect 1116 text \"バージョン 7.1.0\": ok"), std::string::npos) << report;
  EXPECT_NE(report.find("line 5: expect 1115 enabled: ok"), std::string::npos) << report;
  EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;

  const std::string wrong = RunScript(dir, opened + "expect 1116 text \"7.0\"\nanswer ok\n");
  EXPECT_NE(wrong.find("line 4: expect 1116 text \"7.0\": FAILED: control 1116 is enabled, text \"バージョン 7.1.0\""),
            std::string::npos)
      << wrong;
}

}  // namespace
