// Data files as spreadsheets and other programs write them, run through the host program as a user
// runs them with the Layout mode: the output names made from their fields, the encodings they come
// in, and what the panel shows of them against what the copies print.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "host/host_app.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace layout_data_file_script_test {

namespace fs = std::filesystem;
using layout_test::FileBytes;
using testing_support::DataTable;

// A saved Layout template (a name frame, a page-number text, a JAN-13 and a Code 128 symbol, and a
// story threaded through three frames) and the home the runs share.
class DataFileScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host, false);
    const auto id = [&](AIArtHandle a) { return std::to_string(host.Art(a)->id); };
    name_ = id(t.name);
    jan_ = id(t.jan13);
    text_ = id(t.pageNumber);
    code128_ = id(testing_support::AddTemplateCode128(host));
    for (AIArtHandle frame : testing_support::AddTemplateThread(3, 600, "Story")) thread_.push_back(id(frame));
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  std::string Home() const { return (dir_.path() / "home").string(); }
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, Home()); }
  // The template opened and the data file opened with "開く...".
  static std::string Opened(const fs::path& data) {
    return "document open template.svg\n"
           "menu \"レコード順次取り込み配列\"\n"
           "answer \"" + data.string() + "\"\n"
           "control 2145 click\n";
  }
  // The object assigned the field line (from 0) through the panel.
  static std::string Assign(const std::string& id, int line) {
    return "select id " + id + "\ncontrol 2153 choose " + std::to_string(line) + "\ncontrol 2157 click\n";
  }
  // The objects selected as the template, the cell their size, columns x rows cells a page.
  static std::string Cells(const std::vector<std::string>& ids, int columns, int rows) {
    std::string script = "select id";
    for (const std::string& id : ids) script += " " + id;
    return script + "\ncontrol 2126 click\ncontrol 2131 text \"" + std::to_string(columns) +
           "\"\ncontrol 2133 text \"" + std::to_string(rows) + "\"\n";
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
  // The files of the output folder other than the template.
  std::set<std::string> OutputDocuments() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(out_)) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && e.path().extension() == ".svg" && name != "template.svg") names.insert(name);
    }
    return names;
  }
  // The story texts of the saved document's text frames, each story once.
  std::multiset<std::string> Stories(const fs::path& file) const {
    std::multiset<std::string> stories;
    const auto doc = layout_test::ReadDocument(file);
    if (!doc) return stories;
    for (const host::doc::Art* a : doc->AllArt())
      if (a->type == kTextFrameArt && !a->Detail().text.story.Frames().empty() && a->Detail().text.threadHead == 0)
        stories.insert(host::ToUtf8(a->Detail().text.story.Text()));
    return stories;
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string name_, jan_, text_, code128_;
  std::vector<std::string> thread_;
};

// A spreadsheet's plain CSV (CP932) whose name field holds a TAB in a quoted cell, "con " and
// names that differ only in case, run into one document per record named by the field without a
// serial number: every document is written under a distinct name that Windows takes.
TEST_F(DataFileScriptTest, FieldNamesFromAShiftJisCsvAreDistinctValidFileNames) {
  KeepRepeatedFieldNamesApart();
  const DataTable records = {{"a\tb,c", "490000000001"}, {"con ", "490000000002"}, {"DUP", "490000000003"},
                             {"dup", "490000000004"},    {"nul.txt", "490000000005"}, {"名前", "490000000006"}};
  const fs::path data = testing_support::WriteBytes(out_, "names.csv", testing_support::SpreadsheetCp932Csv(records));
  const std::string report = Run(Opened(data) + Assign(name_, 0) + Assign(jan_, 1) + Cells({name_, jan_}, 1, 1) +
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

// A spreadsheet's "Unicode text" export (UTF-16 with its mark, tab-separated, CR LF) of a sheet of
// kanji names, half-width kana and JAN-13 codes fills a page: the panel names the encoding, every
// frame holds its cell and every symbol reads as its cell.
TEST_F(DataFileScriptTest, AUtf16ExportFillsAPage) {
  DataTable records;
  const char* names[] = {"山田太郎", "鈴木花子", "高橋一郎", "渡辺美咲"};
  const char* kana[] = {"ﾔﾏﾀﾞﾀﾛｳ", "ｽｽﾞｷﾊﾅｺ", "ﾀｶﾊｼｲﾁﾛｳ", "ﾜﾀﾅﾍﾞﾐｻｷ"};
  for (int i = 0; i < 4; ++i)
    records.push_back({names[i], kana[i], layout_test::Ean13("49012345678" + std::to_string(i))});
  const fs::path data =
      testing_support::WriteBytes(out_, "sheet.txt", testing_support::SpreadsheetUtf16Text(records, false));
  const std::string report = Run(Opened(data) + "expect 24034 text \"文字コード: UTF-16\"\n" + Assign(name_, 0) +
                                 Assign(text_, 1) + Assign(jan_, 2) + Cells({name_, text_, jan_}, 2, 2) +
                                 "control 2160 click\n"
                                 "answer ok\n"
                                 "document save page.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::multiset<std::string> stories = Stories(out_ / "page.svg");
  const auto doc = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(doc);
  const std::multiset<std::string> codes = layout_test::DecodedSymbols(*doc);
  for (const auto& record : records) {
    EXPECT_EQ(stories.count(record[0]), 1u) << record[0];
    EXPECT_EQ(stories.count(record[1]), 1u) << record[1];
    EXPECT_EQ(codes.count(record[2]), 1u) << record[2];
  }
}

// A story threaded through three frames whose second frame carries the assignment: every copy's
// story holds its record (the filled page takes the template's place).
TEST_F(DataFileScriptTest, AThreadAssignedOnItsSecondFrameFillsEveryCopy) {
  const DataTable records = {{"一件目"}, {"二件目"}, {"三件目"}, {"四件目"}};
  const fs::path data = testing_support::WriteBytes(out_, "story.txt", testing_support::Utf8Tsv(records));
  const std::string report = Run(Opened(data) + Assign(thread_[1], 0) + Cells(thread_, 2, 2) +
                                 "control 2160 click\n"
                                 "answer ok\n"
                                 "document save page.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::multiset<std::string> stories = Stories(out_ / "page.svg");
  for (const auto& record : records) EXPECT_EQ(stories.count(record[0]), 1u) << record[0];
  EXPECT_EQ(stories.count("Story"), 0u) << "no copy keeps the template's text";
}

// "AB\CD" in a Code 128 field builds a symbol that reads "AB\CD", from a CP932 CSV (where the
// conversion shows "\" as the yen sign) as from a UTF-8 file.
TEST_F(DataFileScriptTest, ABackslashInACode128FieldReadsAsABackslash) {
  for (bool cp932 : {true, false}) {
    SCOPED_TRACE(cp932 ? "CP932 CSV" : "UTF-8 TSV");
    const DataTable records = {{"山田", "AB\\CD"}};
    const fs::path data =
        cp932 ? testing_support::WriteBytes(out_, "code.csv", testing_support::SpreadsheetCp932Csv(records))
              : testing_support::WriteBytes(out_, "code.txt", testing_support::Utf8Tsv(records));
    const std::string report = Run(Opened(data) + Assign(name_, 0) + Assign(code128_, 1) +
                                   Cells({name_, code128_}, 1, 1) +
                                   "control 2162 click\n"
                                   "document save record.svg\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto doc = layout_test::ReadDocument(out_ / "record.svg");
    ASSERT_TRUE(doc);
    EXPECT_EQ(layout_test::DecodedSymbols(*doc).count("AB\\CD"), 1u);
  }
}

// A data file whose path is 306 bytes long is refused as too long, not as a missing file.
TEST_F(DataFileScriptTest, ADataFilePathOf306BytesIsTooLong) {
  fs::path folder = out_;
  while (folder.string().size() + 1 + 100 < 306 - 9) folder /= std::string(100, 'd');
  folder /= std::string(306 - 9 - folder.string().size() - 1, 'e');
  fs::create_directories(folder);
  const fs::path data = testing_support::WriteBytes(folder, "data.txt", "a\tb\n");
  ASSERT_EQ(data.string().size(), 306u);
  const std::string report = Run(Opened(data) + "answer ok\njournal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string journal = FileBytes(out_ / "journal.txt");
  EXPECT_NE(journal.find("ファイルパスが長過ぎます。"), std::string::npos) << journal;
  EXPECT_EQ(journal.find("ファイルが存在しないかオープンできません。"), std::string::npos);
}

// What a file the user chose, or the data file of a run, cannot be read as is told with its name: a
// device that never ends (/dev/zero), a pipe no one writes to and a folder are refused at once when
// chosen with "開く...", and so is a file that is not there, the panel then showing no file; a data
// file removed after it was opened, or swapped for a folder, is named when a run needs it.
TEST_F(DataFileScriptTest, ADataFileThatIsNoRegularFileIsRefusedAtOnceWithItsName) {
  const fs::path pipe = out_ / "pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(out_ / "folder.txt");
  const std::string message = "alert.error ファイルが存在しないかオープンできません。\n";
  testing_support::PipedScript script(dir_, Home());
  std::string chosen = "document open template.svg\nmenu \"レコード順次取り込み配列\"\n";
  const std::vector<std::string> refused = {"/dev/zero", pipe.string(), (out_ / "folder.txt").string(),
                                            (out_ / "missing.txt").string()};
  for (const std::string& path : refused)
    chosen += "answer \"" + path + "\"\nanswer ok\ncontrol 2145 click\nexpect 24034 text \"文字コード: \"\n";
  script.Write(chosen + "journal chosen.txt\n");
  ASSERT_TRUE(script.WaitFor("journal chosen.txt: ok")) << script.Finish();
  const std::string journal = FileBytes(out_ / "chosen.txt");
  for (const std::string& path : refused) EXPECT_NE(journal.find(message + path + "\n"), std::string::npos) << path;
  EXPECT_EQ(layout_test::JournalAlerts(journal).size(), refused.size()) << journal;

  // A file that reads, then gone, then a folder in its place: each run after it names it.
  const fs::path data = testing_support::WriteBytes(out_, "records.txt", "山田\t1\n鈴木\t2\n");
  script.Write("answer \"" + data.string() + "\"\ncontrol 2145 click\n" + Assign(name_, 0) + Cells({name_}, 1, 1) +
               "control 2162 click\njournal read.txt\n");
  ASSERT_TRUE(script.WaitFor("journal read.txt: ok")) << script.Finish();
  const std::size_t told = layout_test::JournalAlerts(FileBytes(out_ / "read.txt")).size();
  int n = 0;
  for (const bool folder : {false, true}) {
    fs::remove_all(data);
    if (folder) fs::create_directories(data);
    const std::string name = "gone" + std::to_string(++n) + ".txt";
    script.Write("control 2162 click\nanswer ok\njournal " + name + "\n");
    ASSERT_TRUE(script.WaitFor("journal " + name + ": ok")) << script.Finish();
    const std::string after = FileBytes(out_ / name);
    EXPECT_NE(after.find(message + data.string() + "\n"), std::string::npos) << after;
    EXPECT_EQ(layout_test::JournalAlerts(after).size(), told + static_cast<std::size_t>(n)) << after;
  }
  const std::string report = script.Finish();
  EXPECT_NE(report.find("done"), std::string::npos) << report;
}

}  // namespace layout_data_file_script_test
