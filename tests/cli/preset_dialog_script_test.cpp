// The preset dialog through `qavi run`, from the flyout of a real barcode panel: a preset added
// under a typed name lands at the end of the panel's preset file in the user's folder, with the
// panel's values, and the flyout lists it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Opens the JAN-13 panel, types data, adds it as a preset from the preset dialog under a typed
// name, closes the dialog and applies the new preset from its flyout item.
constexpr const char* kSession = R"(document new
menu "JAN13 (EAN13), アドオン"
control 1020 text "491234567890"
flyout 3
control 1112 click
answer "Sample 見本"
control 1708 click
flyout 7
)";

TEST(PresetDialogScript, APresetAddedFromTheFlyoutIsAppendedToThePanelsFile) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, kSession);
  EXPECT_NE(report.find("line 8: flyout 7: ok"), std::string::npos) << report;
  EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;

  const fs::path file = dir.path() / "out" / "home" / "QAVI7 User Settings" / "QAVI5_PST_JAN13_EAN13.txt";
  const std::string bytes = preset_test::ReadBytes(file);
  // The fixed records, then the new one: its name line and the values of the panel, the data typed.
  const std::size_t last = bytes.find("$\tLast Setting\r\n");
  const std::size_t added = bytes.find("$\tSample 見本\r\n~\t1\r\n");
  ASSERT_NE(last, std::string::npos) << bytes;
  ASSERT_NE(added, std::string::npos) << bytes;
  EXPECT_LT(last, added);
  const std::string record = bytes.substr(added);
  EXPECT_EQ(record.find("$\t", 2), std::string::npos) << "the last record of the file";
  EXPECT_NE(record.find("\t491234567890\r\n"), std::string::npos) << record;
  EXPECT_EQ(record.substr(record.size() - 5), "\r\n$\r\n") << "ended by its end line";
  // The new record holds the same keys as "Last Setting", which shutdown wrote with the same values.
  std::string lastRecord = bytes.substr(last, added - last);
  lastRecord.replace(0, std::string("$\tLast Setting").size(), "$\tSample 見本");
  EXPECT_EQ(record, lastRecord);
}

}  // namespace
