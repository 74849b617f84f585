// The host program's flyout action: its grammar and its refusal without a shown panel.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PanelScript, FlyoutNeedsAShownPanelAndAnItemNumber) {
  testing_support::TempDir dir;
  struct Row {
    const char* line;
    const char* report;
  };
  const Row rows[] = {
      {"flyout 6", "line 1: flyout 6: FAILED: no panel is shown"},
      {"flyout x", "line 1: flyout x: FAILED: flyout takes an item number"},
      {"flyout -1", "FAILED: flyout takes an item number"},
      {"flyout 99999999999", "FAILED: flyout takes an item number"},
      {"flyout", "FAILED: unknown action or wrong number of words"},
  };
  for (const auto& r : rows) {
    // Each run is this single line with no menu line before it, which is why no panel is shown for
    // "flyout 6".
    const std::string out = testing_support::RunScript(dir, std::string(r.line) + "\n");
    // A substring match, so the report may hold more around the expected line.
    EXPECT_NE(out.find(r.report), std::string::npos) << r.line << "\n" << out;
  }
}

}  // namespace
