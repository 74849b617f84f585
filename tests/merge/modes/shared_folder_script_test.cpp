// Two or more running copies of the host program writing into one folder, as two operators of a
// print shop share an output folder: no copy takes another's write in progress for a leftover, no
// two take the same name for a file they make before moving it, and every file comes out whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/table_size.h"

namespace {

namespace fs = std::filesystem;
using layout_test::FileBytes;
using testing_support::DataTable;

class SharedFolderTest : public layout_test::LayoutRunEnv {
 protected:
  static constexpr int kCopies = 4;
  // Files each copy exports: under the sanitizers, five (the copies still write at once).
  static constexpr int kExports = static_cast<int>(testing_support::TableSize(20, 5));

  std::string HomeOf(int copy) const { return (dir_.path() / ("home" + std::to_string(copy))).string(); }
  static std::string TemplateOf(int copy) { return "t" + std::to_string(copy) + ".svg"; }

  // Per copy, its own home and its own Layout template in the shared folder, assigned to four
  // records, two pages a document: a document run writes "1_tN.svg" and "2_tN.svg".
  void SetUp() override {
    LayoutRunEnv::SetUp();
    WriteImages(4);
    DataTable table;
    for (int i = 1; i <= 4; ++i)
      table.push_back({"山田 " + std::to_string(i), "490000000000" + std::to_string(i), "img" + std::to_string(i) + ".png"});
    const std::string data = Data(table);
    for (int copy = 1; copy <= kCopies; ++copy) {
      SaveLayoutTemplate(TemplateOf(copy), false);
      const std::string report = testing_support::RunScript(
          dir_, Assigned(data, 1, 1, TemplateOf(copy)) + "control 2269 text \"2\"\ndocument save \"" + TemplateOf(copy) + "\"\n",
          HomeOf(copy));
      ASSERT_NE(report.find("done"), std::string::npos) << report;
    }
  }
};

// Four copies started at once, each exporting files and running a Layout merge into documents
// in the one folder: every file is there and whole, none failed, and nothing is left beside them.
TEST_F(SharedFolderTest, FourCopiesWritingIntoOneFolderAtOnceAllSucceed) {
  std::string command;
  for (int copy = 1; copy <= kCopies; ++copy) {
    std::string script = Reopened(TemplateOf(copy));
    for (int i = 1; i <= kExports; ++i)
      script += "export \"p" + std::to_string(copy) + "-" + std::to_string(i) + ".png\"\n";
    script += "control 2161 click\ncontrol 1 click\nanswer ok\njournal j" + std::to_string(copy) + ".txt\n";
    const fs::path file = dir_.path() / ("copy" + std::to_string(copy) + ".qavi");
    std::ofstream(file) << script;
    const std::string report = (dir_.path() / ("report" + std::to_string(copy) + ".txt")).string();
    command += "( '" + std::string(QAVI_EXE) + "' run '" + file.string() + "' --out '" + out_.string() + "' --home '" +
               HomeOf(copy) + "' >'" + report + "' 2>&1; echo $? >'" + report + ".status' ) &\n";
  }
  ASSERT_EQ(std::system((command + "wait\n").c_str()), 0);

  for (int copy = 1; copy <= kCopies; ++copy) {
    SCOPED_TRACE(copy);
    const fs::path report = dir_.path() / ("report" + std::to_string(copy) + ".txt");
    EXPECT_EQ(FileBytes(report.string() + ".status"), "0\n") << FileBytes(report);
    const std::string journal = FileBytes(out_ / ("j" + std::to_string(copy) + ".txt"));
    EXPECT_EQ(journal.find("alert.error"), std::string::npos) << journal;
    EXPECT_NE(journal.find("alert.message 処理を完了しました。"), std::string::npos) << journal;
    // Whole: a PNG from its signature to its closing chunk.
    for (int i = 1; i <= kExports; ++i) {
      const std::string png = FileBytes(out_ / ("p" + std::to_string(copy) + "-" + std::to_string(i) + ".png"));
      EXPECT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n") && png.ends_with(std::string("IEND\xae\x42\x60\x82", 8)))
          << "p" << copy << "-" << i << ".png";
    }
    for (const char* page : {"1_", "2_"}) EXPECT_TRUE(layout_test::ReadDocument(out_ / (page + TemplateOf(copy))));
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(out_)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".saving") || name.starts_with("~qavi-")) left.push_back(name);
  }
  EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
