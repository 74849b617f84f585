// Long QR Code data and the panel's presets, as a user meets them with `qavi run`: a 12-part set of
// 33,000 bytes at level L is made, added as a named preset (told that its data are too long for a
// preset), another panel is chosen and the QR panel again, and the program quits: no broken-preset
// alert anywhere, and the next start shows level L and the other settings, with the sample in
// place of the data. The symbol keeps its data: selected, it gives them back to the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/presets/preset_file_format.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(QrLongDataPresetScript, LongDataNeverBreakTheLastSetting) {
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
menu "マイクロQRコード"
menu "QRコード, GS1QRコード"
expect 1968 text "L (7%)"
expect 1974 text ")S" + data + R"S("
)S";
  std::string report = testing_support::RunScript(dir, first, home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report.substr(report.size() > 2000 ? report.size() - 2000 : 0);

  // The selected symbol gave the panel its data back; the named preset holds the sample.
  const std::string file = preset_test::ReadBytes(fs::path(home) / "QAVI7 User Settings" / "QAVI5_PST_QR.txt");
  const std::size_t named = file.find("$\t\tLong\r\n");
  ASSERT_NE(named, std::string::npos);
  std::string value;
  ASSERT_TRUE(FindPresetValue(std::string_view(file).substr(named), "H", &value));
  EXPECT_EQ(value, "https://www.example.com/");
  EXPECT_TRUE(PresetRecordWithinLimits(file.substr(named), kPresetRecordMaxBytes));

  // The next start: "Last Setting" was written at the switch and at quit, with the sample.
  testing_support::TempDir second;
  report = testing_support::RunScript(second, R"S(document new width=120 height=80
menu "QRコード, GS1QRコード"
expect 1968 text "L (7%)"
expect 1988 text "6"
expect 2003 text "ドット（全て）"
expect 1974 text "https://www.example.com/"
flyout 7
expect 1968 text "L (7%)"
expect 1988 text "6"
)S", home);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

}  // namespace
