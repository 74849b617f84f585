// Preset files that another tool or an older version left in the user's folder, through `qavi run`
// with the JAN-13 panel: a text that is not UTF-8 in any kind of text, or a record over the store's
// limit, costs that record only. The panel opens, the other presets load, "Last Setting" is saved
// and read back next session, every other record stays byte for byte, and an import source with
// such a text is reported broken with nothing imported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kJan13File = "QAVI5_PST_JAN13_EAN13.txt";
constexpr const char* kFactoryData = "491234567890";
constexpr const char* kGoodData = "490123456789";
constexpr const char* kTypedData = "491111111111";

// The shipped JAN-13 file: its header line and the value lines of its "Default Setting" (without
// the line after its name line and the record's end line: the cases build records in the form of an
// earlier file, one TAB before the name, whose end is the next record).
struct ShippedFile {
  std::string head;
  std::string values;
  ShippedFile() {
    const std::string bytes =
        preset_test::ReadBytes(fs::path(QAVI_PLUGIN_DIR) / "QAVI7_Default_Settings" / kJan13File);
    const std::size_t first = bytes.find("$\t");
    const std::size_t second = bytes.find("$\t", first + 2);
    head = bytes.substr(0, first);
    const std::size_t body = bytes.find("\r\n", first) + 2;
    values = bytes.substr(body, second - body);
    if (values.ends_with("\r\n$\r\n")) values.resize(values.size() - 3);
    if (values.starts_with("~\t1\r\n")) values.erase(0, 5);
  }
};

const ShippedFile& Shipped() {
  static const ShippedFile file;
  return file;
}

// A record of the panel with its data and add-on replaced, and extra lines at its end.
std::string Record(const std::string& name, const std::string& data, const std::string& addOn = "",
                   const std::string& extra = "") {
  std::string values = Shipped().values;
  const std::string dataLine = std::string("b\t") + kFactoryData + "\r\n";
  values.replace(values.find(dataLine), dataLine.size(), "b\t" + data + "\r\n");
  values.replace(values.find("c\t\r\n"), 4, "c\t" + addOn + "\r\n");
  return "$\t" + name + "\r\n" + values + extra;
}

// 200 lines of 205 bytes: a record of about 41 KB, over the store's record limit.
std::string Oversized() {
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "Zz\t" + std::string(200, 'x') + "\r\n";
  return lines;
}

struct OutsideInputCase {
  const char* what;
  std::vector<std::string> records;  // from "Default Setting" on
  int goodPreset;                    // the user preset "Good" among the user presets
  bool alertOnOpening;               // "Last Setting" itself is broken
};

std::vector<OutsideInputCase> Cases() {
  const std::string defaults = Record("Default Setting", kFactoryData);
  const std::string last = Record("Last Setting", kFactoryData);
  const std::string good = Record("Good", kGoodData);
  return {
      {"Last Setting data", {defaults, Record("Last Setting", "4912\xFF" "34567890"), good}, 0, true},
      {"Last Setting add-on", {defaults, Record("Last Setting", kFactoryData, "12\xFF"), good}, 0, true},
      {"a preset's name", {defaults, last, Record("Bad \xFF name", kGoodData), good}, 1, false},
      {"a preset's data", {defaults, last, Record("Other", "4912\xFF" "34567890"), good}, 1, false},
      {"a preset's label", {defaults, last, Record("Other", kGoodData, "", "ZZ\tlabel \xE3\x81\r\n"), good}, 1, false},
      {"oversized before Last Setting", {Record("Default Setting", kFactoryData, "", Oversized()), last, good}, 0, false},
      {"oversized after Last Setting", {defaults, last, Record("Big", kGoodData, "", Oversized()), good}, 1, false},
  };
}

std::string Joined(const std::vector<std::string>& records) {
  std::string file = Shipped().head;
  for (const std::string& r : records) file += r;
  return file;
}

TEST(PresetOutsideInputScript, ABrokenRecordCostsOnlyThatRecord) {
  for (const OutsideInputCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path folder = home / "QAVI7 User Settings";
    fs::create_directories(folder);
    const std::string before = Joined(c.records);
    preset_test::WriteBytes(folder / kJan13File, before);

    // Session 1: the panel opens (after the broken-file alert when "Last Setting" is the broken
    // record), the good preset applies, and new data is typed.
    std::string script = "document new\nmenu \"JAN13 (EAN13), アドオン\"\n";
    if (c.alertOnOpening) script += "answer ok\n";
    script += "flyout " + std::to_string(7 + c.goodPreset) + "\n";
    script += std::string("expect 1020 text \"") + kGoodData + "\"\n";
    script += std::string("control 1020 text \"") + kTypedData + "\"\n";
    const std::string first = testing_support::RunScript(dir, script, home.string());
    EXPECT_EQ(first.find("FAILED"), std::string::npos) << first;
    // An alert finds its answer queued; one without an answer, or an answer left over, fails the run.

    // "Last Setting" holds the typed data; every other record is as it was.
    const std::vector<std::string>& expected = c.records;
    const std::string after = preset_test::ReadBytes(folder / kJan13File);
    const std::size_t lastAt = after.find("$\tLast Setting\r\n");  // written again at quit
    ASSERT_NE(lastAt, std::string::npos) << after.size();
    EXPECT_NE(after.find(std::string("b\t") + kTypedData + "\r\n", lastAt), std::string::npos);
    std::string withoutLast = after;
    const std::size_t lastEnd = after.find("$\t", lastAt + 2);
    withoutLast.erase(lastAt, lastEnd - lastAt);
    std::string expectedWithoutLast = Joined(expected);
    const std::size_t expectedLast = expectedWithoutLast.find("$\tLast Setting\r\n");
    expectedWithoutLast.erase(expectedLast, expectedWithoutLast.find("$\t", expectedLast + 2) - expectedLast);
    EXPECT_EQ(withoutLast, expectedWithoutLast) << "no other record lost or changed";

    // Session 2: the panel opens without a word, with the data of session 1.
    const std::string second = testing_support::RunScript(
        dir, std::string("document new\nmenu \"JAN13 (EAN13), アドオン\"\nexpect 1020 text \"") + kTypedData + "\"\n",
        home.string());
    EXPECT_EQ(second.find("FAILED"), std::string::npos) << second;
  }
}

TEST(PresetOutsideInputScript, AnImportSourceWithATextThatIsNotUtf8IsReportedAndNothingIsImported) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path folder = home / "QAVI7 User Settings";
  const fs::path source = dir.path() / "source";
  fs::create_directories(folder);
  fs::create_directories(source);
  const std::string own = Joined({Record("Default Setting", kFactoryData), Record("Last Setting", kFactoryData)});
  preset_test::WriteBytes(folder / kJan13File, own);
  const std::string broken = Joined({Record("Default Setting", kFactoryData), Record("Last Setting", kFactoryData),
                                     Record("Good", kGoodData), Record("b\xFF", kGoodData)});
  preset_test::WriteBytes(source / kJan13File, broken);

  // The preset dialog's import: the folder, the broken-file alert, the import dialog with nothing
  // to choose, cancelled, and the preset dialog closed.
  const std::string script = "document new\nmenu \"JAN13 (EAN13), アドオン\"\nflyout 3\ncontrol 1111 click\nanswer \"" +
                             source.string() + "\"\nanswer ok\nexpect 1 disabled\nanswer cancel\ncontrol 1708 click\n";
  const std::string report = testing_support::RunScript(dir, script, home.string());
  EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;
  const std::string after = preset_test::ReadBytes(folder / kJan13File);
  EXPECT_EQ(after.find("$\tGood"), std::string::npos) << "nothing imported";
  EXPECT_EQ(after.find("$\t", after.find("Last Setting\r\n")), std::string::npos) << "nothing imported";
  EXPECT_EQ(preset_test::ReadBytes(source / kJan13File), broken);
}

// The book's price code and the magazine's label in "Last Setting" of the shipped files: the
// panel opens after the broken-file alert, and what is typed then is there next session.
TEST(PresetOutsideInputScript, ABookPriceCodeOrMagazineLabelThatIsNotUtf8CostsOnlyLastSetting) {
  const struct {
    const char* file;
    const char* menu;
    const char* line;      // the value line of "Last Setting" that gets the bad byte
    const char* badLine;
    int control;
    const char* typed;
  } cases[] = {
      {"QAVI5_PST_Book_ISBN.txt", "書籍JANコード, 日本図書コード", "m\tC2000 ¥1750E\r\n", "m\tC2000 \xA5" "1750E\r\n",
       1132, "C3000 ¥980E"},
      {"QAVI5_PST_Magazine_J.txt", "定期刊行物JANコード, 雑誌コード", "e\t雑誌\r\n", "e\t\x8E\x47\x8E\x8F\r\n", 1228,
       "月刊"},
  };
  // Both files in one home: one session opens both panels (each after its alert) and types into
  // each, the next opens both again.
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path folder = home / "QAVI7 User Settings";
  fs::create_directories(folder);
  std::string first = "document new\n", second = "document new\n";
  std::vector<std::string> defaults;  // per case: the bytes before its "Last Setting"
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = preset_test::ReadBytes(fs::path(QAVI_PLUGIN_DIR) / "QAVI7_Default_Settings" / c.file);
    const std::size_t last = bytes.find("$\tLast Setting\r\n");
    ASSERT_NE(last, std::string::npos);
    const std::size_t at = bytes.find(c.line, last);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(c.line).size(), c.badLine);
    defaults.push_back(bytes.substr(0, last));
    preset_test::WriteBytes(folder / c.file, bytes);

    const std::string open = std::string("menu \"") + c.menu + "\"\n";
    first += open + "answer ok\ncontrol " + std::to_string(c.control) + " text \"" + c.typed + "\"\n";
    second += open + "expect " + std::to_string(c.control) + " text \"" + c.typed + "\"\n";
  }
  const std::string report = testing_support::RunScript(dir, first, home.string());
  EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string after = preset_test::ReadBytes(folder / cases[i].file);
    EXPECT_EQ(after.substr(0, defaults[i].size()), defaults[i])
        << cases[i].file << ": the header and \"Default Setting\" as they were";
  }
  const std::string next = testing_support::RunScript(dir, second, home.string());
  EXPECT_EQ(next.find("FAILED"), std::string::npos) << next;
}

// A colleague's Code 93 file whose last preset a stopped copy cut inside its data: through the
// preset dialog's import, the cut preset is refused with an alert naming it and the source file,
// nothing of it reaches the user's file, and the whole preset chosen next is imported and applies.
TEST(PresetOutsideInputScript, AnImportedRecordCutInsideItsDataIsRefusedNamedAndNeverCopied) {
  testing_support::TempDir dir;
  const fs::path source = dir.path() / "source";
  fs::create_directories(source);
  const std::string made = testing_support::RunScript(dir, R"S(document new
menu "CODE93"
control 1750 text "WHOLE-1"
flyout 3
control 1112 click
answer "whole"
control 1708 click
control 1750 text "LOT-2024-000123-XYZ"
flyout 3
control 1112 click
answer "mine"
control 1708 click
)S", (dir.path() / "colleague").string());
  ASSERT_NE(made.find("\ndone"), std::string::npos) << made;
  const std::string bytes = preset_test::ReadBytes(dir.path() / "colleague" / "QAVI7 User Settings" / "QAVI5_PST_CODE93.txt");
  const std::size_t mine = bytes.find("$\tmine\r\n");
  ASSERT_NE(mine, std::string::npos);
  const std::string cut = bytes.substr(0, bytes.find("LOT-2024-", mine) + 8);
  preset_test::WriteBytes(source / "QAVI5_PST_CODE93.txt", cut);

  const fs::path home = dir.path() / "home";
  const std::string report = testing_support::RunScript(dir, R"S(document new
menu "CODE93"
flyout 3
control 1111 click
answer ")S" + source.string() + R"S("
control 1203 choose 1
control 1 click
answer ok
control 1111 click
answer ")S" + source.string() + R"S("
control 1203 choose 0
control 1 click
control 1708 click
flyout 7
expect 1750 text "WHOLE-1"
journal told.txt
)S", home.string());
  ASSERT_NE(report.find("\ndone"), std::string::npos) << report;
  const std::string told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
  EXPECT_NE(told.find("プリセット「mine」は途中で切れているか壊れているため"), std::string::npos) << told;
  EXPECT_NE(told.find((source / "QAVI5_PST_CODE93.txt").string()), std::string::npos) << told;
  const std::string own = preset_test::ReadBytes(home / "QAVI7 User Settings" / "QAVI5_PST_CODE93.txt");
  EXPECT_NE(own.find("$\twhole\r\n"), std::string::npos);
  EXPECT_EQ(own.find("mine"), std::string::npos) << "nothing of the cut preset copied";
  EXPECT_EQ(own.find("LOT-2024"), std::string::npos);
  EXPECT_EQ(preset_test::ReadBytes(source / "QAVI5_PST_CODE93.txt"), cut);
}

}  // namespace
