// A number the panel refuses is never stored as a preset nor read back as another value, through
// `qavi run` on the five 2-D panels: a module below 0.1 mm is refused at its field (the panel keeps
// the module it held); a correction that leaves nothing to draw ("作成" greyed) refuses "add
// preset" naming the field and comes back as typed from "Last Setting" at the next start (still
// refused); a preset whose record holds a module below 0.1 mm is refused by name with the panel
// left as it was. A hand-edited number of a Code 39 preset is taken whole or the preset is refused
// and told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace refused_number_preset {

namespace fs = std::filesystem;

constexpr const char* kRefusedCorrection = "「補正値」の値はパネルで使えないため、プリセットに保存できません。";

struct Panel {
  const char* what;
  const char* file;
  const char* menu;
  int moduleField;
  int correctionField;
  int create;
  // The record's module lines: millimetres ("" when the record has none), and points.
  const char* moduleMmKey;
  const char* modulePtKey;
};

const Panel kPanels[] = {
    {"QR Code", "QAVI5_PST_QR.txt", "QRコード, GS1QRコード", 1981, 1991, 2001, "G", "n"},
    {"Micro QR", "QAVI5_PST_MicroQR.txt", "マイクロQRコード", 2018, 2032, 2026, "G", "n"},
    {"rMQR", "QAVI7_PST_rMQR.txt", "rMQRコード, GS1 rMQRコード", 1981, 1991, 2001, "G", "n"},
    {"Data Matrix", "QAVI5_PST_DataMatrix.txt", "Data Matrix (ECC 200), GS1 Data Matrix", 2224, 2230, 2232, "L", "a"},
    {"PDF417", "QAVI5_PST_PDF417.txt", "PDF417, コンパクトPDF417", 23904, 23926, 23924, "", "K"},
};

// The record text from `from` on with the value of key replaced (the key's line must be there).
std::string WithValue(std::string bytes, std::size_t from, const std::string& key, const std::string& value) {
  const std::size_t at = bytes.find("\r\n" + key + "\t", from);
  EXPECT_NE(at, std::string::npos) << key;
  if (at == std::string::npos) return bytes;
  const std::size_t start = at + 2 + key.size() + 1;
  return bytes.replace(start, bytes.find("\r\n", start) - start, value);
}

TEST(RefusedNumberPresetScript, AModuleThePanelRefusesIsNeverStoredNorReadBackAsAnother) {
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.what);
    testing_support::TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path file = home / "QAVI7 User Settings" / p.file;
    const std::string open = std::string("document new\nmenu \"") + p.menu + "\"\n";
    const std::string field = std::to_string(p.moduleField);
    const std::string create = std::to_string(p.create);
    const std::string correction = std::to_string(p.correctionField);
    // 0.05 typed (a typo for 0.5) is refused at the field, which keeps the module it held, so no
    // preset and no "Last Setting" can hold it. A correction of -0.4 mm, which leaves the 0.3528 mm
    // module nothing to draw, the panel holds ("作成" greys): "add preset" is refused naming the field.
    std::string report = testing_support::RunScript(
        dir,
        open + "control " + field + " text \"0.05\"\nexpect " + field + " text \"0.3528 mm\"\nexpect " + create +
            " enabled\ncontrol " + correction + " text \"-400\"\nexpect " + create +
            " disabled\nflyout 3\ncontrol 1112 click\nanswer ok\ncontrol 1708 click\njournal told.txt\n",
        home.string());
    ASSERT_TRUE(report.ends_with("done\n")) << report;
    std::string told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
    EXPECT_NE(told.find(kRefusedCorrection), std::string::npos) << told;
    EXPECT_EQ(preset_test::ReadBytes(file).find("Preset #1"), std::string::npos);

    // The next start shows the correction as it was left, still refused; with no correction and a
    // module of 3 mm a preset is stored.
    report = testing_support::RunScript(
        dir,
        open + "expect " + correction + " text \"-400\"\nexpect " + create + " disabled\ncontrol " + correction +
            " text \"0\"\ncontrol " + field + " text \"3\"\nexpect " + create +
            " enabled\nflyout 3\ncontrol 1112 click\nanswer \"tiny\"\ncontrol 1708 click\n",
        home.string());
    ASSERT_TRUE(report.ends_with("done\n")) << report;

    // The preset's module made 0.000106 mm by hand: applying it to the panel at 3 mm is refused by
    // name, and the panel stays at 3 mm, "作成" enabled.
    std::string bytes = preset_test::ReadBytes(file);
    const std::size_t tiny = bytes.find("\ttiny\r\n");
    ASSERT_NE(tiny, std::string::npos) << bytes;
    if (*p.moduleMmKey) bytes = WithValue(bytes, tiny, p.moduleMmKey, "0.000106");
    bytes = WithValue(bytes, tiny, p.modulePtKey, "0.000300");
    preset_test::WriteBytes(file, bytes);
    report = testing_support::RunScript(
        dir,
        open + "control " + field + " text \"3\"\nanswer ok\nflyout 7\nexpect " + field + " text \"3 mm\"\nexpect " +
            create + " enabled\njournal told.txt\n",
        home.string());
    EXPECT_TRUE(report.ends_with("done\n")) << report;
    told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
    EXPECT_NE(told.find("プリセット「tiny」の「モジュールのサイズ」の値はパネルで使えないため、適用できません。"),
              std::string::npos)
        << told;
    // The preset stays as it was ("Last Setting", written at the quit, is the one record changed).
    EXPECT_NE(preset_test::ReadBytes(file).find(bytes.substr(tiny - 1)), std::string::npos);
  }
}

// A number of a hand-edited preset is taken whole or the preset is refused and told, through the
// Code 39 panel: "5cm" in the bar height is a broken value (never applied as 5), a bar height below
// 0 is one the panel refuses, named by its label; either way the panel keeps its values.
TEST(RefusedNumberPresetScript, AHandEditedNumberIsTakenWholeOrThePresetIsRefusedAndTold) {
  constexpr const char* kBroken = "プリセット「tall」は途中で切れているか壊れているため、適用できません。";
  const struct {
    const char* value;  // the bar height line's value, edited
    const char* told;   // what the alert says ("" when the preset applies)
    const char* shown;  // the bar height field after applying it
  } rows[] = {
      {"5cm", kBroken, "15"},
      {"12.000000x", kBroken, "15"},
      {"1.2.3", kBroken, "15"},
      {"-5.000000", "プリセット「tall」の「バーの高さ」の値はパネルで使えないため、適用できません。", "15"},
      {" 13.000000 ", "", "13"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    testing_support::TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path file = home / "QAVI7 User Settings" / "QAVI5_PST_CODE39.txt";
    const std::string open = "document new\nmenu \"CODE39 標準, フルASCII\"\n";
    std::string report = testing_support::RunScript(
        dir, open + "control 1415 text \"12\"\nflyout 3\ncontrol 1112 click\nanswer \"tall\"\ncontrol 1708 click\n",
        home.string());
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    std::string bytes = preset_test::ReadBytes(file);
    const std::size_t tall = bytes.find("\ttall\r\n");
    ASSERT_NE(tall, std::string::npos) << bytes;
    bytes = WithValue(bytes, tall, "J", row.value);
    preset_test::WriteBytes(file, bytes);
    report = testing_support::RunScript(dir,
                                        open + "control 1415 text \"15\"\n" + (*row.told ? "answer ok\n" : "") +
                                            "flyout 7\nexpect 1415 text \"" + row.shown + "\"\n",
                                        home.string());
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
    if (*row.told) {
      EXPECT_NE(report.find(row.told), std::string::npos) << report;
    }
    // The preset stays as it was ("Last Setting", written at the quit, is the one record changed).
    EXPECT_NE(preset_test::ReadBytes(file).find(bytes.substr(tall - 1)), std::string::npos);
  }
}

}  // namespace refused_number_preset
