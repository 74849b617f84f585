// Data files as spreadsheets and other programs write them, run through the host program as a user
// runs them with the Layout mode: the output names made from their fields, the encodings they come
// in, and what the panel shows of them against what the copies print.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace layout_data_file_script_test {

namespace fs = std::filesystem;
using layout_test::FileBytes;
using testing_support::DataTable;

// A saved Layout template (a name frame and a JAN-13 symbol) and the home the runs share.
class DataFileScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host, false);
    name_ = std::to_string(host.Art(t.name)->id);
    jan_ = std::to_string(host.Art(t.jan13)->id);
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  std::string Home() const { return (dir_.path() / "home").string(); }
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, Home()); }
  // The template opened, the data file opened with "開く...", field 1 assigned to the name frame and
  // field 2 to the symbol, both selected as the template, one cell of the selection's size a page.
  std::string Assigned(const fs::path& data) const {
    return "document open template.svg\n"
           "menu \"レコード順次取り込み配列\"\n"
           "answer \"" + data.string() + "\"\n"
           "control 2145 click\n"
           "select id " + name_ + "\ncontrol 2153 choose 0\ncontrol 2157 click\n"
           "select id " + jan_ + "\ncontrol 2153 choose 1\ncontrol 2157 click\n"
           "select id " + name_ + " " + jan_ + "\n"
           "control 2126 click\n"
           "control 2131 text \"1\"\n"
           "control 2133 text \"1\"\n";
  }
  // Sets the general preference "c" (repeated field names are told apart) in the user's preset
  // file, as an earlier version or the user left it; the file is made by a first start.
  void KeepRepeatedFieldNamesApart() {
    ASSERT_NE(Run("document new\n").find("done"), std::string::npos);
    const fs::path prefs = fs::path(Home()) / "QAVI7 User Settings" / "QAVI6_PST_Prefs.txt";
    std::string text = FileBytes(prefs);
    for (std::size_t at = text.find("\nc\t0\r"); at != std::string::npos; at = text.find("\nc\t0\r", at + 1))
      text[at + 3] = '1';
    std::ofstream(prefs, std::ios::binary) << text;
  }
  // The files of the output folder other than the template and the data files.
  std::set<std::string> OutputDocuments() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(out_)) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && e.path().extension() == ".svg" && name != "template.svg") names.insert(name);
    }
    return names;
  }

  testing_support::TempDir dir_;
  fs::path out_;
  std::string name_, jan_;
};

// A spreadsheet's plain CSV (CP932) whose name field holds a TAB in a quoted cell, "con " and
// names that differ only in case, run into one document per record named by the field without a
// serial number: every document is written under a distinct name that Windows takes.
TEST_F(DataFileScriptTest, FieldNamesFromAShiftJisCsvAreDistinctValidFileNames) {
  KeepRepeatedFieldNamesApart();
  const DataTable records = {{"a\tb,c", "490000000001"}, {"con ", "490000000002"}, {"DUP", "490000000003"},
                             {"dup", "490000000004"},    {"nul.txt", "490000000005"}, {"名前", "490000000006"}};
  const fs::path data = testing_support::WriteBytes(out_, "names.csv", testing_support::SpreadsheetCp932Csv(records));
  const std::string report = Run(Assigned(data) +
                                 "control 2161 click\n"
                                 "control 24020 click\n"
                                 "control 2290 text \"1\"\n"
                                 "control 24042 click\n"
                                 "control 1 click\n"
                                 "answer ok\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(OutputDocuments(), (std::set<std::string>{"a-b,c.svg", "_con_.svg", "DUP.svg", "dup_2.svg",
                                                      "_nul.txt_.svg", "名前.svg"}));
}

}  // namespace layout_data_file_script_test
