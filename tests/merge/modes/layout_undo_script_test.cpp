// Data-merge runs undone through the host program: a Layout run of one record and of one page on the
// current artboard, and a serial page of copies, each followed by the host's undo, give back a
// document that saves byte for byte as it did before the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class MergeUndoScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_ / "images");
    fs::create_directories(dir_.path() / "home");
    for (int i = 1; i <= 7; ++i)
      testing_support::WritePng(out_ / "images" / ("img" + std::to_string(i) + ".png"), 20 + i, 10, 72, 0.5);
    testing_support::DataTable table;
    const char* names[] = {"田中一郎", "鈴木花子", "ｻﾄｳｼﾞﾛｳ", "高橋美咲", "伊藤三郎", "渡辺由美", "山本四郎"};
    for (int i = 0; i < 7; ++i)
      table.push_back({names[i], "49000000000" + std::to_string(i), "img" + std::to_string(i + 1) + ".png"});
    data_ = testing_support::WriteBytes(out_, "records.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(table)).string();
  }
  std::string Run(const std::string& script) {
    return testing_support::RunScript(dir_, script, (dir_.path() / "home").string());
  }
  // The script's document saved before the run and after its undo, byte for byte the same.
  void ExpectSameSavedFiles(const char* name) {
    const std::string before = layout_test::FileBytes(out_ / (std::string(name) + "-before.svg"));
    const std::string after = layout_test::FileBytes(out_ / (std::string(name) + "-after.svg"));
    ASSERT_FALSE(before.empty()) << name;
    EXPECT_EQ(layout_test::FirstDifference(before, after), "") << name;
  }
  // The lines around a run: the document saved with nothing selected, the objects selected, the run,
  // the host's undo and the document saved again.
  static std::string UndoneRun(const char* name, const std::string& select, const std::string& run) {
    return std::string("select none\ndocument save ") + name + "-before.svg\n" + select + run +
           "undo\nselect none\ndocument save " + name + "-after.svg\n";
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string data_;
};

TEST_F(MergeUndoScriptTest, LayoutRunsOfOneRecordAndOnePageAreUndoneToTheSameSavedFile) {
  std::uint32_t name = 0, jan = 0, image = 0, page = 0;
  {
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host);
    name = host.Art(t.name)->id;
    jan = host.Art(t.jan13)->id;
    image = host.Art(t.image)->id;
    page = host.Art(t.pageNumber)->id;
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  const auto id = [](std::uint32_t n) { return std::to_string(n); };
  const std::string select = "select id " + id(name) + " " + id(jan) + " " + id(image) + " " + id(page) + "\n";
  const std::string report =
      Run("document open template.svg\n"
          "menu \"レコード順次取り込み配列\"\n"
          "answer \"" + data_ + "\"\n"
          "control 2145 click\n"
          "select id " + id(name) + "\ncontrol 2153 choose 0\ncontrol 2157 click\n"
          "select id " + id(jan) + "\ncontrol 2153 choose 1\ncontrol 2157 click\n"
          "select id " + id(image) + "\ncontrol 2153 choose 2\ncontrol 2157 click\n"
          "select id " + id(page) + "\ncontrol 2154 choose 3\ncontrol 2157 click\nanswer ok\n" + select +
          "control 2126 click\n"
          "control 2131 text \"2\"\n"
          "control 2133 text \"2\"\n" +
          // Kind 0: the template filled in place with one record.
          UndoneRun("record", select, "control 2162 click\nexpect 2148 text \"2\"\ndump record.json\n") +
          // Kind 1: a page of 2 x 2 filled copies on the current artboard, and the run's end told.
          UndoneRun("page", select, "control 2148 text \"1\"\ncontrol 2160 click\nanswer ok\ndump page.json\n"));
  ASSERT_NE(report.find("\ndone"), std::string::npos) << report;
  // The runs did change the document before their undo.
  EXPECT_NE(layout_test::FileBytes(out_ / "record.json").find("田中一郎"), std::string::npos);
  const std::string pageDump = layout_test::FileBytes(out_ / "page.json");
  for (const char* n : {"田中一郎", "鈴木花子", "ｻﾄｳｼﾞﾛｳ", "高橋美咲"}) EXPECT_NE(pageDump.find(n), std::string::npos) << n;
  ExpectSameSavedFiles("record");
  ExpectSameSavedFiles("page");
}

TEST_F(MergeUndoScriptTest, ASerialPageOfCopiesIsUndoneToTheSameSavedFile) {
  std::uint32_t text = 0;
  {
    testing_support::TemplateHost host;
    text = host.Art(testing_support::AddTemplatePointText({300, 700}, "No.0099"))->id;
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  const std::string select = "select id " + std::to_string(text) + "\n";
  const std::string report = Run("document open template.svg\n"
                                 "menu \"連番／複製オブジェクト配列\"\n" + select +
                                 "control 2086 choose 0\ncontrol 2085 text \"1\"\ncontrol 2089 click\n"
                                 "control 2093 text \"6\"\n"
                                 "control 2131 text \"2\"\n"
                                 "control 2133 text \"3\"\n"
                                 "control 2122 text \"180 pt\"\n"
                                 "control 2124 text \"150 pt\"\n" +
                                 UndoneRun("serial", select, "answer ok\ncontrol 2095 click\ndump serial.json\n"));
  ASSERT_NE(report.find("\ndone"), std::string::npos) << report;
  EXPECT_NE(layout_test::FileBytes(out_ / "serial.json").find("No.0104"), std::string::npos);
  ExpectSameSavedFiles("serial");
}

}  // namespace
