// Layout runs through the host program as a user starts them: the template assigned through the
// panel, then one page on the current artboard, pages on added artboards saved as a copy, and the
// runs that must leave the template as it was (a failed save, a cancel, no data file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host_app.h"
#include "merge/run/page_settings.h"
#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DataTable;

// Seven records (up to twelve): name, JAN-13 data without its check digit, image file.
DataTable RunRecords(int count = 7) {
  const char* names[] = {"田中一郎", "鈴木花子", "ｻﾄｳｼﾞﾛｳ", "高橋美咲", "伊藤三郎", "渡辺由美", "山本四郎",
                         "中村五郎", "小林六子", "加藤七海", "吉田八郎", "山田九美"};
  DataTable table;
  for (int i = 0; i < count; ++i)
    table.push_back({names[i], (i < 10 ? "49000000000" : "4900000000") + std::to_string(i),
                     "img" + std::to_string(i + 1) + ".png"});
  return table;
}

// The output files a document run wrote beside the template.
std::vector<fs::path> OutputDocuments(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == extension && e.path().filename().string().ends_with("_template" + extension))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

using layout_test::DecodedSymbols;
using layout_test::Ean13;
using layout_test::FileBytes;
using layout_test::ReadDocument;

class LayoutRunScriptTest : public layout_test::LayoutRunEnv {
 protected:
  void SetUp() override {
    LayoutRunEnv::SetUp();
    SaveLayoutTemplate();
    WriteImages(12);
  }
  // A user who starts afresh: the initial page settings (no "Last Setting" of an earlier run) and
  // no output documents.
  void StartAfresh() {
    for (const fs::path& file : OutputDocuments(out_, ".svg")) fs::remove(file);
    fs::remove_all(home());
    fs::create_directories(home());
  }
  std::string Tsv(int count = 7) {
    return testing_support::WriteBytes(out_, "records.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(RunRecords(count)))
        .string();
  }
  std::string Csv() {
    return testing_support::WriteBytes(out_, "records.csv", testing_support::SpreadsheetCp932Csv(RunRecords())).string();
  }
  // The records first to last of the table, as found in text.
  void ExpectRecords(const std::string& text, int first, int last) {
    const DataTable table = RunRecords(12);
    for (int r = first; r <= last; ++r)
      EXPECT_NE(text.find(table[static_cast<std::size_t>(r - 1)][0]), std::string::npos) << "record " << r;
  }
  // The symbols of the records first to last: each record's JAN-13 code and its QR Code of the name.
  std::multiset<std::string> Codes(int first, int last) {
    const DataTable table = RunRecords(12);
    std::multiset<std::string> codes;
    for (int r = first; r <= last; ++r) {
      codes.insert(Ean13(table[static_cast<std::size_t>(r - 1)][1]));
      codes.insert(table[static_cast<std::size_t>(r - 1)][0]);
    }
    return codes;
  }
};

TEST_F(LayoutRunScriptTest, OnePageOnTheCurrentArtboard) {
  for (bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CP932 CSV" : "UTF-8 TSV");
    const std::string report = Run(Assigned(csv ? Csv() : Tsv()) +
                                   "control 2160 click\n"
                                   "answer ok\n"
                                   "expect 2148 text \"5\"\n"
                                   "journal journal.txt\n"
                                   "document save page.svg\n"
                                   "export page.pdf\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    ExpectRecords(layout_test::PdfText(out_ / "page.pdf"), 1, 4);
    const auto doc = ReadDocument(out_ / "page.svg");
    ASSERT_TRUE(doc);
    EXPECT_EQ(DecodedSymbols(*doc), Codes(1, 4));
    const std::string journal = FileBytes(out_ / "journal.txt");
    EXPECT_NE(journal.find("処理中... ［組版QAVI7］"), std::string::npos);
    EXPECT_EQ(journal.rfind("cursor "), journal.rfind("cursor arrow")) << "the arrow cursor last";
  }
}

TEST_F(LayoutRunScriptTest, PagesOnAddedArtboardsAreSavedAsACopyAndTheTemplateStays) {
  if (!fs::exists(fs::path(QAVI_RESOURCE_DIR) / "dialogs" / "155.json")) GTEST_SKIP() << "no add-artboard dialog yet";
  ASSERT_NE(Run(Assigned(Tsv()) + "document save template.svg\n").find("done"), std::string::npos);
  const std::string before = FileBytes(out_ / "template.svg");
  const std::string copy = (out_ / "result.svg").string();
  const std::string report = Run(Reopened() + ContentDump("before.json") +
                                 "control 2163 click\n"
                                 "control 1 click\n"
                                 "answer ok\n"
                                 "answer \"" + copy + "\"\n" + ContentDump("after.json"));
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(layout_test::FirstDifference(before, FileBytes(out_ / "template.svg")), "");
  EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
  const auto result = ReadDocument(copy);
  ASSERT_TRUE(result);
  EXPECT_EQ(DecodedSymbols(*result), Codes(1, 7));
}

TEST_F(LayoutRunScriptTest, PagesIntoOutputDocumentsAndPrintedLeaveTheTemplateAsItWas) {
  for (bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CP932 CSV" : "UTF-8 TSV");
    ASSERT_NE(Run(Assigned(csv ? Csv() : Tsv()) + "document save template.svg\n").find("done"), std::string::npos);
    const std::string before = FileBytes(out_ / "template.svg");
    const std::string report = Run(Reopened() + ContentDump("before.json") +
                                   "control 2161 click\n"
                                   "control 1 click\n"
                                   "answer ok\n" + ContentDump("after.json") +
                                   "control 2146 click\n"  // back to the first record
                                   "control 2167 click\n"
                                   "control 1 click\n"
                                   "answer ok\n" + ContentDump("printed.json") + "journal journal.txt\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_EQ(layout_test::FirstDifference(before, FileBytes(out_ / "template.svg")), "");
    EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
    EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "printed.json")), "");
    // Seven records, four a document: two documents, every record's name and symbol in them.
    const std::vector<fs::path> outputs = OutputDocuments(out_, ".svg");
    ASSERT_EQ(outputs.size(), 2u);
    // Named as the output names have it: the serial number before the template's name.
    EXPECT_EQ(outputs[0].filename(), "1_template.svg");
    EXPECT_EQ(outputs[1].filename(), "2_template.svg");
    std::string texts;
    std::multiset<std::string> codes;
    for (const fs::path& file : outputs) {
      texts += FileBytes(file);
      const auto doc = ReadDocument(file);
      ASSERT_TRUE(doc);
      for (const std::string& code : DecodedSymbols(*doc)) codes.insert(code);
      fs::remove(file);
    }
    ExpectRecords(texts, 1, 7);
    EXPECT_EQ(codes, Codes(1, 7));
    // The print jobs: one PDF a document.
    const std::string journal = FileBytes(out_ / "journal.txt");
    std::string printJobs;
    for (std::size_t at = journal.find("print "); at != std::string::npos; at = journal.find("print ", at + 1))
      printJobs += journal.substr(at, journal.find('\n', at) - at) + "\n";
    EXPECT_NE(printJobs, "");
    std::string printed;
    for (const auto& e : fs::directory_iterator(out_ / "print"))
      if (e.path().extension() == ".pdf") printed += layout_test::PdfText(e.path());
    ExpectRecords(printed, 1, 7);
    fs::remove_all(out_ / "print");
  }
}

// Cut and stack: the pages are cut into their cells and the cells of one place stacked, page on
// page; the stacks taken in the cells' order give the records in order. 8 and 12 records, every
// line ended by a line end as exports write them, on 2 x 2 cells: 2 and 3 pages, where one record
// more would make 3 and 4. On added artboards and into output documents, each dialog showing the
// pages (and documents) the run then makes.
TEST_F(LayoutRunScriptTest, CutAndStackPagesGiveTheRecordsInOrderWhenCutAndStacked) {
  for (const int records : {8, 12}) {
    SCOPED_TRACE(testing::Message() << records << " records");
    StartAfresh();
    const int pages = (records + 3) / 4;
    const std::string counted = " text \"" + std::to_string(pages) + "\"\n";
    const std::string copy = (out_ / "stacked.svg").string();
    fs::remove(copy);  // each round's copy is new: one standing there would be asked about first
    const std::string report = Run(Assigned(Tsv(records)) +
                                   "control 24044 check on\n"
                                   "answer yes\n"
                                   "expect 2160 disabled\n"
                                   "control 2163 click\n"
                                   "expect 2274" + counted +  // 総ページ数
                                   "control 1 click\n"
                                   "answer ok\n"
                                   "answer \"" + copy + "\"\n"
                                   "expect 2148 text \"" + std::to_string(records + 1) + "\"\n" +
                                   Selection() +
                                   "control 2146 click\n"  // back to the first record
                                   "control 2161 click\n"
                                   "expect 2274" + counted +
                                   "expect 2350" + counted +  // 総ドキュメントファイル数, one page a document
                                   "control 1 click\n"
                                   "answer ok\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto doc = ReadDocument(copy);
    ASSERT_TRUE(doc);
    const auto& boards = doc->content().artboards;
    ASSERT_EQ(boards.size(), static_cast<std::size_t>(pages));
    EXPECT_EQ(DecodedSymbols(*doc), Codes(1, records));
    // Each filled name frame: its artboard and its cell (row-major, the cell order 0).
    const std::vector<std::vector<std::string>> table = RunRecords(records);
    struct Placed {
      std::size_t cell, board;
      std::string name;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<double, double>> origins;
    for (const host::doc::Art* a : doc->AllArt()) {
      if (a->type != kTextFrameArt || a->Detail().text.story.Frames().empty()) continue;
      const host::text::Frame& f = a->Detail().text.story.Frames().front();
      if (f.kind != host::text::FrameKind::kArea) continue;
      const std::string name = host::ToUtf8(a->Detail().text.story.Text());
      const double x = f.area.left + f.matrix.tx, y = f.area.top + f.matrix.ty;
      for (std::size_t b = 0; b < boards.size(); ++b) {
        const AIRealRect& r = boards[b].rect;
        if (x < r.left || x > r.right || y > r.top || y < r.bottom) continue;
        placed.push_back({0, b, name});
        origins.push_back({x - r.left, r.top - y});
      }
    }
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(records));
    // The cells' places on a page, in reading order (rows top to bottom, left to right).
    std::vector<std::pair<double, double>> places = origins;
    std::sort(places.begin(), places.end(), [](const auto& p, const auto& q) {
      return std::abs(p.second - q.second) > 1 ? p.second < q.second : p.first < q.first;
    });
    places.erase(std::unique(places.begin(), places.end(),
                             [](const auto& p, const auto& q) {
                               return std::abs(p.first - q.first) < 1 && std::abs(p.second - q.second) < 1;
                             }),
                 places.end());
    ASSERT_EQ(places.size(), 4u);
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t c = 0; c < places.size(); ++c)
        if (std::abs(places[c].first - origins[i].first) < 1 && std::abs(places[c].second - origins[i].second) < 1)
          placed[i].cell = c;
    std::sort(placed.begin(), placed.end(),
              [](const Placed& p, const Placed& q) { return p.cell != q.cell ? p.cell < q.cell : p.board < q.board; });
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i].name, table[i][0]) << "stack position " << i;

    // One document a page, each holding the records of its page of the stack: cell c of page p
    // holds record p + c x pages.
    const std::vector<fs::path> outputs = OutputDocuments(out_, ".svg");
    ASSERT_EQ(outputs.size(), static_cast<std::size_t>(pages));
    for (int p = 1; p <= pages; ++p) {
      const std::string text = FileBytes(outputs[static_cast<std::size_t>(p - 1)]);
      for (int r = 1; r <= records; ++r) {
        const bool onPage = (r - 1) % pages == p - 1;
        EXPECT_EQ(text.find(table[static_cast<std::size_t>(r - 1)][0]) != std::string::npos, onPage)
            << "record " << r << " in document " << p;
      }
    }
  }
}

// How often the journal holds an entry starting with prefix.
int JournalCount(const std::string& journal, const std::string& prefix) {
  int n = 0;
  for (std::size_t at = journal.find(prefix); at != std::string::npos; at = journal.find(prefix, at + 1))
    n += at == 0 || journal[at - 1] == '\n';
  return n;
}

// Started where the panel stands after a complete run of a file whose last line ends with a line
// end (the record after the last), every run button says that no record is left, before any
// dialog, and changes and writes nothing.
TEST_F(LayoutRunScriptTest, RunsStartedPastTheLastRecordSayNoRecordsAreLeft) {
  ASSERT_NE(Run(Assigned(Tsv()) + "document save template.svg\n").find("done"), std::string::npos);
  const std::string before = FileBytes(out_ / "template.svg");
  std::string script = Reopened() + "control 2148 text \"8\"\n" + ContentDump("before.json");
  for (const char* button : {"2162", "2160", "2163", "2161", "2167"})
    script += std::string("control ") + button + " click\nanswer ok\nexpect 2148 text \"8\"\n";
  const std::string report = Run(script + ContentDump("after.json") + "journal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string journal = FileBytes(out_ / "journal.txt");
  EXPECT_EQ(JournalCount(journal, "alert.message 残りのレコードがありません。"), 5) << report << journal;
  EXPECT_EQ(JournalCount(journal, "alert."), 5);
  for (const char* none : {"dialog.open", "document.writeCopy", "document.save", "print ", "command saveacopy"})
    EXPECT_EQ(JournalCount(journal, none), 0) << none << "\n" << journal;
  EXPECT_EQ(layout_test::FirstDifference(before, FileBytes(out_ / "template.svg")), "");
  EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
  EXPECT_TRUE(OutputDocuments(out_, ".svg").empty());
}

// Page settings a run could not use never reach a run: the panel holds such an edit (the values it
// had stay) and names the settings and their ranges. What it takes, a negative unit among them,
// every run button then runs, or, where the grid it makes puts a column wholly off the page (a unit
// of 300 mm taken, two columns of it on A4), every button that places a grid refuses before
// anything is made, naming the column. For each edit: the message or not, then every run
// ending as it should, never in silence.
TEST_F(LayoutRunScriptTest, PageSettingEditsGiveAWorkingRunOrAMessageNamingTheSettings) {
  struct Edit {
    const char* name;
    std::string lines;
    bool held;
    bool offPage = false;  // the grid's second column lies off the page
  };
  const Edit edits[] = {
      {"negative unit", "control 2122 text \"-10 mm\"\n", true},
      {"negative unit, fixed at unit size", "control 23893 check on\ncontrol 2122 text \"-10 mm\"\n", false},
      // 300 mm x 20 columns would be 6000 mm; the unit of 300 mm is taken, and two such columns
      // leave the page.
      {"total above 16383 pt", "control 2122 text \"300 mm\"\ncontrol 2131 text \"20\"\n", true, true},
      {"grids' total above 16383 pt",
       "control 2122 text \"300 mm\"\ncontrol 23980 check on\ncontrol 23961 text \"20\"\n", true, true},
  };
  const std::string copy = (out_ / "copy.svg").string();
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    StartAfresh();
    fs::remove(copy);  // each edit's copy is new: one standing there would be asked about first
    const std::string first = "control 2148 text \"1\"\n" + Selection();
    // One record, then one page: each undone, so that the template is there for the next. Pages on
    // added artboards, into documents and printed: each gives the template back. A grid off the page
    // is refused at each of those buttons before any dialog, and nothing is undone.
    const std::string grids =
        e.offPage ? first + "control 2160 click\nanswer ok\n" + first + "control 2163 click\nanswer ok\n" + first +
                        "control 2161 click\nanswer ok\n" + first + "control 2167 click\nanswer ok\n"
                  : first + "control 2160 click\nanswer ok\nundo\n" + first +
                        "control 2163 click\ncontrol 1 click\nanswer ok\nanswer \"" + copy + "\"\n" + first +
                        "control 2161 click\ncontrol 1 click\nanswer ok\n" + first +
                        "control 2167 click\ncontrol 1 click\nanswer ok\n";
    const std::string report = Run(Assigned(Tsv(2)) + e.lines + (e.held ? "answer ok\n" : "") +
                                   "expect 2131 text \"2\"\n" + first +
                                   "control 2162 click\nexpect 2148 text \"2\"\nundo\n" + grids +
                                   "journal journal.txt\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::string journal = FileBytes(out_ / "journal.txt");
    EXPECT_EQ(JournalCount(journal, std::string("alert.message ") + kPageSettingsRangeMessage), e.held ? 1 : 0);
    EXPECT_EQ(JournalCount(journal, "alert.message 処理を完了しました。"), e.offPage ? 0 : 4) << journal;
    EXPECT_EQ(JournalCount(journal, "alert.message ページに入りきらないセルがあります: ヨコ 2 列目（右に "),
              e.offPage ? 4 : 0)
        << journal;
    EXPECT_EQ(JournalCount(journal, "alert.error"), 0);
    EXPECT_EQ(JournalCount(journal, "alert.message 残りのレコードがありません。"), 0);
    EXPECT_EQ(fs::exists(copy), !e.offPage);
    EXPECT_EQ(OutputDocuments(out_, ".svg").size(), e.offPage ? 0u : 1u);
    EXPECT_EQ(JournalCount(journal, "print "), e.offPage ? 0 : 1);
  }
}

// A data file emptied (saved from another program) while the batch dialog shows the count: OK finds
// no record, says so and writes nothing. The script is written to the program through a pipe: the
// file is emptied once the dialog stands.
TEST_F(LayoutRunScriptTest, ADataFileEmptiedBeforeOkWritesNothing) {
  const std::string data = Tsv();
  ASSERT_NE(Run(Assigned(data) + "document save template.svg\n").find("done"), std::string::npos);
  const std::string before = FileBytes(out_ / "template.svg");
  testing_support::PipedScript script(dir_, home());
  script.Write(Reopened() + "control 2161 click\nexpect 2274 text \"2\"\n");
  ASSERT_TRUE(script.WaitFor("expect 2274 text \"2\": ok")) << script.Finish();
  std::ofstream(data, std::ios::binary | std::ios::trunc).close();
  script.Write("control 1 click\nanswer ok\njournal journal.txt\n");
  const std::string report = script.Finish();
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string journal = FileBytes(out_ / "journal.txt");
  EXPECT_EQ(JournalCount(journal, "alert.message 残りのレコードがありません。"), 1) << journal;
  EXPECT_EQ(JournalCount(journal, "alert.message 処理を完了しました。"), 0);
  EXPECT_EQ(JournalCount(journal, "document.writeCopy"), 0);
  EXPECT_TRUE(OutputDocuments(out_, ".svg").empty());
  EXPECT_EQ(layout_test::FirstDifference(before, FileBytes(out_ / "template.svg")), "");
}

// A data file shortened or grown (saved from another program) while the batch dialog shows the
// count of 7 records: the run ends as the data does, and its end message says how many records the
// file now holds, as the emptied file is told.
TEST_F(LayoutRunScriptTest, ADataFileChangedBeforeOkIsToldInTheEndMessage) {
  for (const int now : {3, 9}) {
    SCOPED_TRACE(std::to_string(now) + " records");
    StartAfresh();
    const std::string data = Tsv();
    ASSERT_NE(Run(Assigned(data) + "document save template.svg\n").find("done"), std::string::npos);
    testing_support::PipedScript script(dir_, home());
    script.Write(Reopened() + "control 2161 click\nexpect 2274 text \"2\"\n");
    ASSERT_TRUE(script.WaitFor("expect 2274 text \"2\": ok")) << script.Finish();
    Tsv(now);
    script.Write("control 1 click\nanswer ok\njournal journal.txt\n");
    const std::string report = script.Finish();
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::string journal = FileBytes(out_ / "journal.txt");
    EXPECT_EQ(JournalCount(journal, "alert.message 処理を完了しました。"), 1) << journal;
    EXPECT_NE(journal.find("（データファイルが実行の前と変わっています: 現在のレコード数は " + std::to_string(now) + " 件です）"),
              std::string::npos)
        << journal;
    std::string pages;
    for (const fs::path& file : OutputDocuments(out_, ".svg")) pages += FileBytes(file);
    ExpectRecords(pages, 1, std::min(now, 7));
  }
  // A file that did not change adds nothing to the message.
  StartAfresh();
  ASSERT_NE(Run(Assigned(Tsv()) + "document save template.svg\n").find("done"), std::string::npos);
  ASSERT_NE(Run(Reopened() + "control 2161 click\ncontrol 1 click\nanswer ok\njournal journal.txt\n").find("done"),
            std::string::npos);
  EXPECT_EQ(FileBytes(out_ / "journal.txt").find("データファイルが実行の前と変わっています"), std::string::npos);
}

// A run that stops leaves the template as it was: the dump after equals the dump before.
TEST_F(LayoutRunScriptTest, StoppedRunsAndARunWithoutDataLeaveTheTemplateAsItWas) {
  {
    const std::string report = Run(Assigned(Tsv()) + "dump before.json\n"
                                   "cancel after 3\n"
                                   "control 2160 click\n"
                                   "answer ok\n"  // the stop message
                                   "expect 2148 text \"1\"\n"
                                   "dump after.json\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
  }
  // Without a data file (a user without a history) nothing runs.
  const std::string report = testing_support::RunScript(dir_, "document open template.svg\n"
                                 "menu \"レコード順次取り込み配列\"\n"
                                 "select all\n"
                                 "dump before.json\n"
                                 "control 2162 click\n"
                                 "answer ok\n"
                                 "journal journal.txt\n"
                                 "dump after.json\n", (dir_.path() / "new-user").string());
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
  EXPECT_NE(FileBytes(out_ / "journal.txt").find("取り込むテキストファイルを指定してください。"), std::string::npos);
}

TEST_F(LayoutRunScriptTest, AKeptStartRecordStaysAndAStopBelowTheStartIsRefused) {
  const std::string report = Run(Assigned(Tsv()) +
                                 "control 23974 check on\n"
                                 "control 2162 click\n"
                                 "expect 2148 text \"1\"\n"
                                 "control 2148 text \"4\"\n"
                                 "control 2170 check on\n"
                                 "control 2166 text \"2\"\n"
                                 "control 2162 click\n"
                                 "answer ok\n"
                                 "journal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(FileBytes(out_ / "journal.txt").find("開始または停止レコード番号を確認してください。"), std::string::npos);
}

TEST_F(LayoutRunScriptTest, ShiftAndAltStopPagesOnAddedArtboardsAndTheTemplateStays) {
  if (!fs::exists(fs::path(QAVI_RESOURCE_DIR) / "dialogs" / "155.json")) GTEST_SKIP() << "no add-artboard dialog yet";
  ASSERT_NE(Run(Assigned(Tsv()) + "document save template.svg\n").find("done"), std::string::npos);
  const std::string report = Run(Reopened() + ContentDump("before.json") +
                                 "key shift down after 1\n"
                                 "key alt down after 1\n"
                                 "control 2163 click\n"
                                 "control 1 click\n"
                                 "answer yes\n"
                                 "answer ok\n"
                                 "key shift up\n"
                                 "key alt up\n" + ContentDump("after.json"));
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
}

// A copy that cannot be saved is told and then handled as a cancelled save: the user chooses
// again, or drops the result (and the template stays as it was).
TEST_F(LayoutRunScriptTest, AFailedCopySaveIsToldAndAskedAgain) {
  if (!fs::exists(fs::path(QAVI_RESOURCE_DIR) / "dialogs" / "155.json")) GTEST_SKIP() << "no add-artboard dialog yet";
  const std::string copy = (out_ / "result.svg").string();
  ASSERT_NE(Run(Assigned(Tsv()) + "document save template.svg\n").find("done"), std::string::npos);
  const std::string report = Run(Reopened() + ContentDump("before.json") +
                                 "fail \"document.writeCopy\" 1\n"
                                 "control 2163 click\n"
                                 "control 1 click\n"
                                 "answer ok\n"                        // done
                                 "answer \"" + copy + "\"\n"
                                 "answer ok\n"                        // the failed save is told
                                 "answer yes\n" +                     // drop the result
                                 ContentDump("after.json") + "expect 2148 text \"1\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
  EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
