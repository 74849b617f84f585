// The data-merge preferences through `qavi run`, from the "組版QAVI7" menu's "環境設定...": the
// working copy kept only with OK (read back from the preferences file of the user's folder), the
// reset asked first and taken into the copy only, and the JIS X0213 box with its note never shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

// The value of key in the "Last Setting" record of the preferences file the run left.
std::string LastSettingValue(const testing_support::TempDir& dir, const std::string& key) {
  const auto file = dir.path() / "out" / "home" / "QAVI7 User Settings" / "QAVI6_PST_Prefs.txt";
  const std::string bytes = preset_test::ReadBytes(file);
  const std::size_t record = bytes.find("$\tLast Setting\r\n");
  if (record == std::string::npos) return "no Last Setting in: " + bytes;
  const std::size_t at = bytes.find("\r\n" + key + "\t", record);
  if (at == std::string::npos) return "no key " + key;
  const std::size_t value = at + 3 + key.size();
  return bytes.substr(value, bytes.find("\r\n", value) - value);
}

constexpr const char* kOpen = "document new\nmenu \"組版QAVI7\" \"環境設定...\"\nexpect 24038 hidden\nexpect 24039 hidden\n";

TEST(KHPrefsDialogScript, CancelKeepsTheRecordAndOkWritesIt) {
  testing_support::TempDir cancelled, confirmed;
  const std::string cancel = testing_support::RunScript(cancelled, std::string(kOpen) + "control 23996 check on\ncontrol 2 click\n");
  EXPECT_EQ(cancel.find("FAILED"), std::string::npos) << cancel;
  EXPECT_EQ(LastSettingValue(cancelled, "a"), "0");

  const std::string ok = testing_support::RunScript(confirmed, std::string(kOpen) + "control 23996 check on\ncontrol 1 click\n");
  EXPECT_EQ(ok.find("FAILED"), std::string::npos) << ok;
  EXPECT_EQ(LastSettingValue(confirmed, "a"), "1");
  EXPECT_EQ(LastSettingValue(confirmed, "b"), "1");
}

// The key is set first with OK; the reset answered Cancel keeps the box, answered OK clears it in
// the dialog, and a Cancel of the dialog then leaves the record (and the file) as they were.
TEST(KHPrefsDialogScript, TheResetAsksAndChangesOnlyTheWorkingCopy) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const std::string script = std::string(kOpen) +
                             "control 23996 check on\ncontrol 1 click\n"
                             "menu \"組版QAVI7\" \"環境設定...\"\n"
                             "expect 23996 checked\n"
                             "control 23997 click\nanswer cancel\nexpect 23996 checked\n"
                             "control 23997 click\nanswer ok\nexpect 23996 unchecked\n"
                             "expect 24038 hidden\nexpect 24039 hidden\n"
                             "control 2 click\n";
  const std::string report = testing_support::RunScript(dir, script);
  EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;
  EXPECT_EQ(LastSettingValue(dir, "a"), "1");
}

}  // namespace
