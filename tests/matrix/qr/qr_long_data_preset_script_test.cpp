// Long QR Code data and the panel's presets, as a user meets them with `qavi run`: a 12-part set of
// 33,000 bytes at level L is made and added as a named preset, another panel is chosen and the QR
// panel again, and the program quits. A record cannot hold the data whole, so every store is
// refused at that moment with an alert naming the data field (the preset, "Last Setting" at the
// switch and at quit), the preset file stays as it was, and no other data ever take their place.
// The symbol keeps its data: selected, it gives them back to the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/presets/preset_file_format.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(QrLongDataPresetScript, LongDataAreRefusedByEveryStoreAndNamed) {
  testing_support::TempDir dir;
  const std::string home = (dir.path() / "home").string();
  std::string data;
  while (data.size() < 33000) data += "QAVI7 long data " + std::to_string(data.size()) + "; ";
  data.resize(33000);
  const std::string first = std::string(R"S(document new width=120 height=80
menu "QRコード, GS1QRコード"
control 1968 choose "L (7%)"
control 1988 text "6"
control 2003 choose "ドット（全て）"
control 1974 text ")S") + data + R"S("
expect 1142 text " 2750 / 2805 （型番: 39  連結数: 12）"
control 2001 click
flyout 3
control 1112 click
answer "Long"
answer ok
control 1708 click
answer ok
menu "マイクロQRコード"
menu "QRコード, GS1QRコード"
expect 1968 text "L (7%)"
expect 1974 text ")S" + data + R"S("
journal told.txt
answer ok
)S";
  std::string report = testing_support::RunScript(dir, first, home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report.substr(report.size() > 2000 ? report.size() - 2000 : 0);
  const std::string told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
  for (const char* name : {"「Long」", "「Last Setting」"})
    EXPECT_NE(told.find(std::string("データが長すぎるため、プリセット") + name + "を保存できません"), std::string::npos)
        << told;
  // The quit refused "Last Setting" too, told by the alert the last answer took.
  EXPECT_EQ(report.find("unanswered"), std::string::npos) << report;

  // No record of other data: the file is the one first use made, byte for byte.
  const fs::path file = fs::path(home) / "QAVI7 User Settings" / "QAVI5_PST_QR.txt";
  EXPECT_EQ(preset_test::ReadBytes(file),
            preset_test::ReadBytes(fs::path(QAVI_PLUGIN_DIR) / "QAVI7_Default_Settings" / "QAVI5_PST_QR.txt"));

  // The next start shows "Last Setting" as it was last stored, without an alert.
  testing_support::TempDir second;
  report = testing_support::RunScript(second, R"S(document new width=120 height=80
menu "QRコード, GS1QRコード"
expect 1968 text "M (15%) - 標準"
journal told.txt
)S", home);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  EXPECT_EQ(preset_test::ReadBytes(second.path() / "out" / "told.txt").find("alert"), std::string::npos);
}

}  // namespace
