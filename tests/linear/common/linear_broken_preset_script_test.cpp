// A user preset whose data is not UTF-8 (a preset file edited or copied from elsewhere), applied
// from the flyout of the Code 39, ITF, Code 128 and Japan Post panels through `qavi run`: the
// broken-preset alert shows, the panel keeps its values, and the program ends normally (the
// conversion for the panel once raised out of the flyout and aborted it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct BrokenPresetPanel {
  const char* menu;
  const char* presetFile;
  const char* dataKey;
  int dataEdit;
  const char* factoryData;
};

constexpr BrokenPresetPanel kBrokenPresetPanels[] = {
    {"CODE39 標準, フルASCII", "QAVI5_PST_CODE39.txt", "a", 1380, "0123-CODE39"},
    {"ITF, GS1 ITF-14", "QAVI5_PST_ITF_J.txt", "b", 0, nullptr},
    {"CODE128", "QAVI5_PST_CODE128.txt", "W", 0, nullptr},
    {"郵便カスタマ", "QAVI5_PST_Post_J.txt", "L", 0, nullptr},
};

TEST(LinearBrokenPresetScript, APresetThatIsNotUtf8ShowsTheBrokenPresetAlert) {
  for (const BrokenPresetPanel& panel : kBrokenPresetPanels) {
    SCOPED_TRACE(panel.menu);
    testing_support::TempDir dir;
    const std::string open = std::string("document new\nmenu \"") + panel.menu + "\"\n";
    // The first session makes the panel's preset file.
    const std::string first = testing_support::RunScript(dir, open);
    ASSERT_NE(first.find("done"), std::string::npos) << first;
    const fs::path file = dir.path() / "out" / "home" / "QAVI7 User Settings" / panel.presetFile;
    ASSERT_TRUE(fs::exists(file)) << file;
    std::ofstream(file, std::ios::app | std::ios::binary)
        << "$\tBroken\r\n" << panel.dataKey << "\t123\xFF\r\n";

    std::string second = open + "answer ok\nflyout 7\n";
    if (panel.dataEdit) second += "expect " + std::to_string(panel.dataEdit) + " text \"" + panel.factoryData + "\"\n";
    const std::string report = testing_support::RunScript(dir, second);
    EXPECT_NE(report.find("flyout 7: ok"), std::string::npos) << report;
    EXPECT_NE(report.find("done"), std::string::npos) << report;
  }
}

}  // namespace
