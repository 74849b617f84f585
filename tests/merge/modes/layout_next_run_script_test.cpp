// What a Layout run leaves for the next one, through the host program as a user meets it: records
// "R001" ... read back from the outputs. After a complete run the panel stands past the last record
// for data files with LF, with CR LF and without a final line end, and the same button again says
// that no record is left and writes nothing; records appended then are placed exactly once. A
// stacked run on a canvas that holds fewer pages than its stack, and a cancel between the pages of
// a document, leave the panel at the first record no output holds, and the next run goes on there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/doc/geometry.h"
#include "host/host_app.h"
#include "platform/suites/artboard.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/merge/run/stack_sheets.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::FileBytes;

enum class Ending { kLf, kCrLf, kNone };
const char* EndingName(Ending e) { return e == Ending::kLf ? "LF" : e == Ending::kCrLf ? "CR LF" : "no final line end"; }

std::string RecordName(int i) {
  std::string n = std::to_string(i);
  return "R" + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
}

// Records R001 to Rn, one field each, every line end as ending has it (none after the last).
std::string RecordLines(int n, Ending ending) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    s += RecordName(i);
    if (i < n || ending != Ending::kNone) s += ending == Ending::kCrLf ? "\r\n" : "\n";
  }
  return s;
}

std::multiset<std::string> Range(int first, int last) {
  std::multiset<std::string> names;
  for (int i = first; i <= last; ++i) names.insert(RecordName(i));
  return names;
}

// The record names in a text.
std::multiset<std::string> RecordNames(const std::string& text) {
  std::multiset<std::string> names;
  const std::regex record("R[0-9]{3}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), record); it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

// The records a saved document holds: the stories of its text frames.
std::multiset<std::string> RecordsIn(const fs::path& file) {
  std::multiset<std::string> names;
  const auto doc = layout_test::ReadDocument(file);
  if (!doc) return names;
  for (const host::doc::Art* a : doc->AllArt())
    if (a->type == kTextFrameArt) {
      const std::string text = host::ToUtf8(a->Detail().text.story.Text());
      if (text.starts_with("R")) names.insert(text);
    }
  return names;
}

// Each page (artboard) of a saved document with the records of its cells, left to right.
std::vector<stack_sheets::Sheet<int>> PagesOf(const fs::path& file) {
  std::vector<stack_sheets::Sheet<int>> pages;
  const auto doc = layout_test::ReadDocument(file);
  if (!doc) return pages;
  const auto& boards = doc->content().artboards;
  std::vector<std::vector<std::pair<double, int>>> cells(boards.size());
  for (const host::doc::Art* a : doc->AllArt()) {
    if (a->type != kTextFrameArt) continue;
    const std::string text = host::ToUtf8(a->Detail().text.story.Text());
    const auto bounds = host::doc::Bounds(*a);
    if (!text.starts_with("R") || !bounds) continue;
    const double x = (bounds->left + bounds->right) / 2, y = (bounds->top + bounds->bottom) / 2;
    bool on = false;
    for (std::size_t b = 0; b < boards.size() && !on; ++b) {
      const AIRealRect& r = boards[b].rect;
      if (x >= r.left && x <= r.right && y <= r.top && y >= r.bottom) {
        cells[b].push_back({x, std::stoi(text.substr(1))});
        on = true;
      }
    }
    EXPECT_TRUE(on) << text << " lies on no artboard";
  }
  for (auto& page : cells) {
    std::sort(page.begin(), page.end());
    stack_sheets::Sheet<int> sheet;
    for (const auto& [x, record] : page) sheet.push_back(record);
    pages.push_back(sheet);
  }
  return pages;
}

// The files below a folder with their bytes (journals and dumps aside: the script writes them).
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name.ends_with(".txt") || name.ends_with(".json") || name.ends_with(".log")) continue;
    files[e.path()] = FileBytes(e.path());
  }
  return files;
}

// The files that are new or changed since before.
std::vector<fs::path> Changed(const std::map<fs::path, std::string>& before, const std::map<fs::path, std::string>& after) {
  std::vector<fs::path> changed;
  for (const auto& [path, bytes] : after) {
    const auto it = before.find(path);
    if (it == before.end() || it->second != bytes) changed.push_back(path);
  }
  return changed;
}

// The records the files hold: saved documents, and PDFs (read all at once).
std::multiset<std::string> RecordsInFiles(const std::vector<fs::path>& files) {
  std::vector<fs::path> pdfs;
  std::multiset<std::string> names;
  for (const fs::path& f : files) {
    if (f.extension() == ".pdf") pdfs.push_back(f);
    else names.merge(RecordsIn(f));
  }
  names.merge(RecordNames(layout_test::PdfText(pdfs)));
  return names;
}

class LayoutNextRunTest : public ::testing::Test {
 protected:
  void SetUp() override { out_ = dir_.path() / "out"; }

  // A template of one point text "R000" (as wide as the records' names its copies take) assigned
  // field 1, on an artboard of width x height points
  // (y up from 0), saved at out_/template.svg; with a canvas, the host's canvas made that small.
  void SaveTemplate(double width, double height, const AIRealRect* canvas = nullptr) {
    testing_support::TemplateHost host;
    EXPECT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, {0, height, width, 0}), kNoErr);
    const AIArtHandle text = testing_support::AddAssignedPointText({5, height / 2}, "R000", "VKT_pvdla_Assign_L", "1");
    name_ = host.Art(text)->id;
    if (canvas) host.doc.content().canvas = *canvas;
    fs::create_directories(out_);
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  std::string Data(const std::string& bytes, const std::string& name = "records.txt") {
    return testing_support::WriteBytes(out_, name, bytes).string();
  }
  std::string Home(const std::string& name) const { return (dir_.path() / ("home-" + name)).string(); }
  std::string Select() const { return "select id " + std::to_string(name_) + "\n"; }
  // The template opened in the Layout panel with the data file (a user's first run: a new home),
  // selected, its cells the selection's size, columns x rows of them, K pages a document, and cut
  // and stack when asked.
  std::string Opened(const std::string& data, int columns, int rows, int k, bool cutAndStack) const {
    return "document open template.svg\nmenu \"レコード順次取り込み配列\"\n" + Chosen(data, columns, rows, k) +
           (cutAndStack ? "control 24044 click\nanswer yes\n" : "");
  }
  // In the open panel: the data file chosen, the selection's cells, columns x rows of them, K pages
  // a document.
  std::string Chosen(const std::string& data, int columns, int rows, int k) const {
    return "answer \"" + data + "\"\ncontrol 2145 click\n" + Select() +
           "control 2126 click\n"
           "control 2131 text \"" + std::to_string(columns) + "\"\n"
           "control 2133 text \"" + std::to_string(rows) + "\"\n"
           "control 2269 text \"" + std::to_string(k) + "\"\n";
  }
  std::string Dump(const char* name) const { return "select none\ndump " + std::string(name) + "\n" + Select(); }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::uint32_t name_ = 0;
};

// A complete run through each run button, then the same button again, then again after three
// records were appended to the data file, in record order and in cut-and-stack order. One program
// run walks every case: each opens the template anew with a data file of its own from record 1,
// checks or clears cut and stack as a user would, and closes the document at its end.
TEST_F(LayoutNextRunTest, AfterACompleteRunTheSameButtonFindsNoRecordUntilRecordsAreAppended) {
  SaveTemplate(200, 100);
  struct Kind {
    const char* name;
    std::string button;    // the button and its dialog
    std::string afterRun;  // the outputs kept (with n for the run's number)
    int columns, rows;
    bool stackable;
  };
  const Kind kinds[] = {
      {"added artboards",
       "control 2163 click\ncontrol 1 click\nanswer ok\nanswer \"" + (out_ / "copy{n}.svg").string() + "\"\n", "", 2, 1,
       true},
      {"documents", "control 2161 click\ncontrol 1 click\nanswer ok\n", "", 2, 1, true},
      {"printing", "control 2167 click\ncontrol 1 click\nanswer ok\n", "", 2, 1, true},
      // One page takes the current artboard: the page is saved and the template opened again.
      {"one page", "control 2160 click\nanswer ok\n",
       "document save page{n}.svg\ndocument close\ndocument open template.svg\n", 4, 2, false},
  };
  auto numbered = [](std::string text, int n) {
    for (std::size_t at; (at = text.find("{n}")) != std::string::npos;) text.replace(at, 3, std::to_string(n));
    return text;
  };
  const std::string home = Home("complete");
  fs::create_directories(home);
  testing_support::PipedScript script(dir_, home);
  bool panelOpen = false, stackedOn = false;
  int number = 0;
  for (const Ending ending : {Ending::kLf, Ending::kCrLf, Ending::kNone})
    for (const Kind& kind : kinds)
      for (const bool stacked : {false, true}) {
        if (stacked && !kind.stackable) continue;
        SCOPED_TRACE(std::string(EndingName(ending)) + ", " + kind.name + (stacked ? ", cut and stack" : ", record order"));
        for (const auto& e : fs::directory_iterator(out_))
          if (e.path().filename() != "template.svg") fs::remove_all(e.path());
        // The case's own names: its data file, and its journals and dumps (the report holds every case's).
        const std::string c = std::to_string(++number);
        const std::string records = "records" + c + ".txt";
        const std::string data = Data(RecordLines(7, ending), records);
        const auto start = Snapshot(out_);

        std::string opened = "document open template.svg\n";
        if (!panelOpen) opened += "menu \"レコード順次取り込み配列\"\n";
        opened += Chosen(data, kind.columns, kind.rows, 2) + "control 2148 text \"1\"\n";
        if (stacked != stackedOn) opened += stacked ? "control 24044 click\nanswer yes\n" : "control 24044 click\n";
        panelOpen = true;
        stackedOn = stacked;
        script.Write(opened + "expect 24044 " + (stacked ? "checked" : "unchecked") + "\n" + numbered(kind.button, 1) +
                     "expect 2148 text \"8\"\n" + numbered(kind.afterRun, 1) + Select() +
                     Dump(("before2_" + c + ".json").c_str()) + "journal before2_" + c + ".txt\n");
        ASSERT_TRUE(script.WaitFor("journal before2_" + c + ".txt: ok")) << script.Finish();
        const auto first = Snapshot(out_);
        EXPECT_EQ(RecordsInFiles(Changed(start, first)), Range(1, 7)) << "every record once";

        // The same button again: the message, no dialog, nothing placed and no file written.
        script.Write("control " + kind.button.substr(8, 4) + " click\nanswer ok\nexpect 2148 text \"8\"\n" +
                     Dump(("after2_" + c + ".json").c_str()) + "journal after2_" + c + ".txt\n");
        ASSERT_TRUE(script.WaitFor("journal after2_" + c + ".txt: ok")) << script.Finish();
        EXPECT_EQ(layout_test::RunAlerts(out_, "2_" + c), std::vector<std::string>{"alert.message 残りのレコードがありません。"});
        EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / ("before2_" + c + ".json")),
                                               FileBytes(out_ / ("after2_" + c + ".json"))),
                  "");
        const auto second = Snapshot(out_);
        EXPECT_EQ(Changed(first, second), std::vector<fs::path>{}) << "written by the second press";
        EXPECT_EQ(second.size(), first.size());

        // Three records appended, as a user adds them to the file: exactly those are placed. Documents
        // go on from the first run's names (its two documents were 1 and 2), so none is replaced.
        Data(RecordLines(10, ending), records);
        const auto appended = Snapshot(out_);
        std::string button3 = numbered(kind.button, 3);
        const bool documents = kind.button.starts_with("control 2161");
        if (documents) button3.insert(button3.find("control 1 click"), "expect 2281 text \"3\"\n");
        script.Write(button3 + "expect 2148 text \"11\"\n" + numbered(kind.afterRun, 3) + "journal after3_" + c + ".txt\n");
        ASSERT_TRUE(script.WaitFor("journal after3_" + c + ".txt: ok")) << script.Finish();
        const auto third = Snapshot(out_);
        const std::vector<fs::path> changed = Changed(appended, third);
        EXPECT_EQ(RecordsInFiles(changed), Range(8, 10));
        if (documents) {
          EXPECT_EQ(changed, std::vector<fs::path>{out_ / "3_template.svg"});
        }
        // Every file of the first run is still there as it was, and nothing was asked.
        for (const auto& [path, bytes] : first) EXPECT_EQ(third.at(path), bytes) << path;
        const std::string after3 =
            FileBytes(out_ / ("after3_" + c + ".txt")).substr(FileBytes(out_ / ("after2_" + c + ".txt")).size());
        EXPECT_EQ(after3.find("question."), std::string::npos) << after3;
        EXPECT_EQ(after3.find("置き換えました"), std::string::npos) << after3;
        script.Write("document close\n");
      }
  const std::string report = script.Finish();
  ASSERT_NE(report.find("done"), std::string::npos) << report;
}

// A start record typed past the data (7 records without a final line end) is shown past the end,
// never as the last record: the record after the last, nothing further, and every run button says
// that no record is left. The first and previous buttons lead back.
TEST_F(LayoutNextRunTest, AStartRecordTypedPastTheDataIsShownPastTheEnd) {
  SaveTemplate(200, 100);
  const std::string data = Data(RecordLines(7, Ending::kNone));
  const std::string home = Home("typed");
  fs::create_directories(home);
  std::string script = Opened(data, 2, 1, 2, false) + "control 2148 text \"8\"\nexpect 2148 text \"8\"\n"
                       "expect 2151 disabled\nexpect 2152 disabled\n"
                       "control 2148 text \"100\"\nexpect 2148 text \"8\"\n" + Dump("before.json") + "journal before.txt\n";
  for (const char* button : {"2162", "2160", "2163", "2161", "2167"})
    script += "control " + std::string(button) + " click\nanswer ok\nexpect 2148 text \"8\"\n";
  script += "journal after.txt\n" + Dump("after.json") +
            "control 2150 click\nexpect 2148 text \"7\"\n"
            "control 2146 click\nexpect 2148 text \"1\"\n";
  const std::string report = testing_support::RunScript(dir_, script, home);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(layout_test::RunAlerts(out_), std::vector<std::string>(5, "alert.message 残りのレコードがありません。"));
  EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "before.json"), FileBytes(out_ / "after.json")), "");
}

// 40 records on 2 x 1 cells in cut-and-stack order: 20 pages planned, and a canvas that holds 12.
// Going on with the pages that fit, they hold records 1 to 24 cut and stacked; the end message tells
// the 16 left, the panel stands at record 25, and the next run places exactly those, stacked anew.
TEST_F(LayoutNextRunTest, AStackedRunCutShortByTheCanvasIsStackedAnewOnThePagesThatFit) {
  // Pages 90 x 60 pt apart (70 pt wide: both cells of a page on it): four columns and three rows to
  // the right of and below the template, no room above it or to its left.
  const AIRealRect canvas{-10, 50, 360, -140};
  SaveTemplate(70, 40, &canvas);
  const std::string data = Data(RecordLines(40, Ending::kNone));
  const std::string home = Home("canvas");
  fs::create_directories(home);
  const std::string report =
      testing_support::RunScript(dir_,
                                 Opened(data, 2, 1, 1, true) + "journal before.txt\n"
                                 "control 2163 click\ncontrol 1 click\n"
                                 "answer no\n"  // do not stop: the pages that fit
                                 "answer ok\n"  // done, with the records left
                                 "answer \"" + (out_ / "first.svg").string() + "\"\n"
                                 "journal after.txt\n"
                                 "expect 2148 text \"25\"\n" + Select() +
                                 "control 2163 click\ncontrol 1 click\nanswer ok\nanswer \"" + (out_ / "second.svg").string() + "\"\n"
                                 "expect 2148 text \"41\"\n",
                                 home);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(FileBytes(out_ / "after.txt").find("処理を完了しました。\n（16 件のレコードが残っています: レコード 25 から）"),
            std::string::npos)
      << FileBytes(out_ / "after.txt");

  const auto first = PagesOf(out_ / "first.svg");
  ASSERT_EQ(first.size(), 12u);
  for (int p = 1; p <= 12; ++p)
    EXPECT_EQ(first[static_cast<std::size_t>(p - 1)], (stack_sheets::Sheet<int>{p, p + 12})) << "page " << p;
  const auto second = PagesOf(out_ / "second.svg");
  ASSERT_EQ(second.size(), 8u);
  std::vector<int> read = stack_sheets::CutAndStack(second, 2, 1);
  std::vector<int> rest(16);
  for (int i = 0; i < 16; ++i) rest[static_cast<std::size_t>(i)] = 25 + i;
  EXPECT_EQ(read, rest) << "the rest, each once, cut and stacked";
}

// A cancel from the progress bar between two pages of a document (K 3, 2 x 1 cells, 12 records):
// the document is written with the pages filled, none empty, the stop tells where the next run goes
// on and how it names its documents, and the panel is at the first record not written. A next run
// under the stopped run's names is asked about, naming the records the stopped run's document holds
// ("No" writes nothing); the same button as it comes goes on under the next names, and every record
// ends up in one document exactly once.
TEST_F(LayoutNextRunTest, ACancelBetweenPagesWritesNoEmptyArtboardAndTheNextRunGoesOnUnderTheNextNames) {
  SaveTemplate(200, 100);
  const std::string data = Data(RecordLines(12, Ending::kLf));
  struct Row {
    int cancelAfter;  // the cancel queries: one a cell, one between pages
    std::vector<stack_sheets::Sheet<int>> pages;
    int panelRecord;
    const char* held;  // the records of 1_template.svg, as the question names them
  };
  const Row rows[] = {
      {3, {{1, 2}}, 3, "1～2"},
      {6, {{1, 2}, {3, 4}}, 5, "1～4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("cancel after " + std::to_string(row.cancelAfter));
    for (const auto& e : fs::directory_iterator(out_))
      if (e.path().filename().string().ends_with("_template.svg")) fs::remove(e.path());
    const std::string home = Home("cancel" + std::to_string(row.cancelAfter));
    fs::create_directories(home);
    const std::string record = std::to_string(row.panelRecord);
    testing_support::PipedScript script(dir_, home);
    script.Write(Opened(data, 2, 1, 3, false) + "journal before.txt\ncancel after " + std::to_string(row.cancelAfter) +
                 "\ncontrol 2161 click\ncontrol 1 click\nanswer ok\njournal after.txt\n"
                 "expect 2148 text \"" + record + "\"\n");
    ASSERT_TRUE(script.WaitFor("journal after.txt: ok")) << script.Finish();
    EXPECT_EQ(layout_test::RunAlerts(out_),
              std::vector<std::string>{"alert.message 処理を中止しました。"});
    EXPECT_NE(FileBytes(out_ / "after.txt")
                  .find("処理を中止しました。\n（次の実行はレコード " + record +
                        " から続け、出力ドキュメントには「2_template.svg」から名前を付けます）"),
              std::string::npos);
    EXPECT_EQ(PagesOf(out_ / "1_template.svg"), row.pages);
    EXPECT_FALSE(fs::exists(out_ / "2_template.svg"));
    const std::string stopped = FileBytes(out_ / "1_template.svg");

    // The user names the next run's documents from 1 again: the question names the records of the
    // document it would replace, and "No" stops with nothing written.
    script.Write("journal before2.txt\ncontrol 2161 click\nexpect 2281 text \"2\"\ncontrol 2281 text \"1\"\n"
                 "control 1 click\nanswer no\nanswer ok\njournal after2.txt\n"
                 "expect 2148 text \"" + record + "\"\n");
    ASSERT_TRUE(script.WaitFor("journal after2.txt: ok")) << script.Finish();
    const std::string asked = FileBytes(out_ / "after2.txt").substr(FileBytes(out_ / "before2.txt").size());
    EXPECT_NE(asked.find("出力ドキュメントと同じ名前のファイルがすでにあります:「1_template.svg」\n"
                         "このファイルは以前の実行で書き込んだ出力ドキュメントで、この実行では配置しないレコード " +
                         std::string(row.held) + " があります。\n「はい」で置き換えると、"),
              std::string::npos)
        << asked;
    EXPECT_EQ(layout_test::RunAlerts(out_, "2").size(), 1u);
    EXPECT_EQ(FileBytes(out_ / "1_template.svg"), stopped) << "the stopped run's document as it was";
    EXPECT_FALSE(fs::exists(out_ / "2_template.svg"));

    // The same button as it comes: the next names proposed, nothing asked, every record once.
    script.Write("journal before3.txt\ncontrol 2161 click\nexpect 2281 text \"2\"\ncontrol 1 click\nanswer ok\n"
                 "journal after3.txt\nexpect 2148 text \"13\"\n");
    const std::string report = script.Finish();
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_EQ(FileBytes(out_ / "1_template.svg"), stopped);
    std::multiset<std::string> placed = RecordsIn(out_ / "1_template.svg");
    placed.merge(RecordsIn(out_ / "2_template.svg"));
    placed.merge(RecordsIn(out_ / "3_template.svg"));
    EXPECT_EQ(placed, Range(1, 12));
    const std::string third = FileBytes(out_ / "after3.txt").substr(FileBytes(out_ / "before3.txt").size());
    EXPECT_EQ(third.find("question."), std::string::npos) << third;
    EXPECT_EQ(third.find("置き換えました"), std::string::npos) << third;
  }
}

// With "開始レコード番号を固定" on (start record 2), a cancel between pages:
// the stop tells no record to go on from, the panel stays at 2, and the same button makes the same
// documents again from record 2 (their names as before: the one question a run, "Yes"), every record
// from 2 once.
TEST_F(LayoutNextRunTest, WithTheStartRecordFixedAStopTellsNoRecordAndTheNextRunStartsAtTheFixedOne) {
  SaveTemplate(200, 100);
  const std::string data = Data(RecordLines(12, Ending::kLf));
  const std::string home = Home("fixed");
  fs::create_directories(home);
  testing_support::PipedScript script(dir_, home);
  script.Write(Opened(data, 2, 1, 3, false) + "control 2148 text \"2\"\ncontrol 23974 check on\njournal before.txt\n"
               "cancel after 3\ncontrol 2161 click\ncontrol 1 click\nanswer ok\njournal after.txt\n"
               "expect 2148 text \"2\"\n");
  ASSERT_TRUE(script.WaitFor("journal after.txt: ok")) << script.Finish();
  const std::string stop = FileBytes(out_ / "after.txt").substr(FileBytes(out_ / "before.txt").size());
  EXPECT_NE(stop.find("alert.message 処理を中止しました。\n［組版QAVI7］"), std::string::npos) << stop;
  EXPECT_EQ(stop.find("次の実行は"), std::string::npos) << stop;
  ASSERT_TRUE(fs::exists(out_ / "1_template.svg"));
  script.Write("journal before2.txt\ncontrol 2161 click\nexpect 2281 text \"1\"\ncontrol 1 click\nanswer yes\n"
               "answer ok\njournal after2.txt\nexpect 2148 text \"2\"\n");
  const std::string report = script.Finish();
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  std::multiset<std::string> placed;
  for (const char* name : {"1_template.svg", "2_template.svg"}) placed.merge(RecordsIn(out_ / name));
  EXPECT_EQ(placed, Range(2, 12));
}

// Cut and stack into documents and print, K 1 and 2, 2 and 3 cells, 10 to 20 records: a cancel
// after n for every n up to the run's end, and a failed write or print job at each output, each
// followed by the same button. The outputs a stopped stack kept hold records from all over it, so
// the stop (or the failure) says that the next run starts the stack again from its first record,
// the panel stands there, and the next run makes the whole stack once: its documents replace the
// earlier ones after one question, and every record is in the documents that remain exactly once.
// A run the cancel never reached leaves nothing to do. (Under the sanitizers every second n and
// every second output.)
TEST_F(LayoutNextRunTest, AStackCutShortStartsAgainFromItsFirstRecordAndEveryRecordEndsUpPlacedOnce) {
  SaveTemplate(200, 100);
  struct Kind {
    const char* name;
    bool print;
    int columns, k, records;
  };
  const Kind kinds[] = {
      {"documents, 2 cells, K 1", false, 2, 1, 10},
      {"documents, 3 cells, K 2", false, 3, 2, 13},
      {"print, 2 cells", true, 2, 1, 10},
      {"print, 3 cells", true, 3, 1, 11},
  };
  const std::string home = Home("stack");
  fs::create_directories(home);
  testing_support::PipedScript script(dir_, home);
  const std::string restartLine = "（串刺し面付けの途中で終わったため、次の実行は面付けの最初のレコード 1 から全ページを作り直します）";
  int row = 0, restarted = 0;
  // Every n and every output; under the sanitizers every second of each, from the first.
  const int step = static_cast<int>(testing_support::TableSize(1, 2));
  for (const Kind& kind : kinds) {
    const std::string data = testing_support::WriteBytes(out_, "records" + std::to_string(row) + ".txt",
                                                         RecordLines(kind.records, Ending::kLf)).string();
    const int pages = (kind.records + kind.columns - 1) / kind.columns;
    const int outputs = kind.print ? pages : (pages + kind.k - 1) / kind.k;
    const std::string button = kind.print ? "2167" : "2161";
    // The events: a cancel after n until a run ends before it, then a failure at each output.
    for (int n = 1, failAt = 0; failAt <= outputs; ++row) {
      const bool cancel = failAt == 0;
      // The host counts an operation's calls from the script's start: its journal tells them.
      const std::string op = kind.print ? "print" : "document.writeCopy";
      const std::string journal = row == 0 ? std::string() : FileBytes(out_ / ("d" + std::to_string(row - 1) + ".txt"));
      const std::string called = kind.print ? "\nprint " : "\ndocument.writeCopy.options ";
      int calls = 0;
      for (std::size_t at = 0; (at = journal.find(called, at)) != std::string::npos; ++at) ++calls;
      const std::string event = cancel ? "cancel after " + std::to_string(n) + "\n"
                                       : "fail \"" + op + "\" " + std::to_string(calls + failAt) + "\n";
      SCOPED_TRACE(std::string(kind.name) + ": " + event);
      const std::string t = "t" + std::to_string(row);
      fs::copy_file(out_ / "template.svg", out_ / (t + ".svg"));
      const fs::path print = out_ / "print";
      fs::remove_all(print);
      const std::string r = std::to_string(row);
      std::string setup = "document open " + t + ".svg\n";
      if (row == 0) setup += "menu \"レコード順次取り込み配列\"\ncontrol 24044 click\nanswer yes\n";
      setup += "answer \"" + data + "\"\ncontrol 2145 click\n" + Select() + "control 2126 click\n"
               "control 2131 text \"" + std::to_string(kind.columns) + "\"\ncontrol 2133 text \"1\"\n"
               "control 2269 text \"" + std::to_string(kind.k) + "\"\ncontrol 2148 text \"1\"\n";
      script.Write(setup + "journal b" + r + ".txt\n" + event + "control " + button +
                   " click\ncontrol 1 click\nanswer ok\njournal a" + r + ".txt\n");
      ASSERT_TRUE(script.WaitFor("journal a" + r + ".txt: ok")) << script.Finish();
      const std::string before = FileBytes(out_ / ("b" + r + ".txt"));
      const std::string first = FileBytes(out_ / ("a" + r + ".txt")).substr(before.size());
      const bool stopped = first.find("処理を完了しました。") == std::string::npos;
      if (cancel && !stopped) {
        failAt = 1;  // the cancel came after the run's end: the failures next
      } else if (cancel) {
        n += step;
      } else {
        failAt += step;
      }
      // The outputs the first run kept.
      std::vector<fs::path> kept;
      const fs::path folder = kind.print ? print : out_;
      if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder)) {
          const std::string name = e.path().filename().string();
          if (kind.print ? name.ends_with(".pdf") : name.ends_with("_" + t + ".svg")) kept.push_back(e.path());
        }
      const std::multiset<std::string> keptRecords = RecordsInFiles(kept);
      const bool restarts = stopped && !kept.empty() && keptRecords != Range(1, kind.records);
      EXPECT_EQ(first.find(restartLine) != std::string::npos, restarts) << first;
      restarted += restarts ? 1 : 0;
      EXPECT_EQ(first.find("処理を中止しました。") != std::string::npos, cancel && stopped) << first;

      // The same button again.
      const bool done = !stopped || keptRecords == Range(1, kind.records);
      std::string again = "journal c" + r + ".txt\ncontrol " + button + " click\n";
      if (done) {
        again += "answer ok\n";  // no record is left
      } else {
        again += "control 1 click\n";
        if (!kind.print && !kept.empty()) again += "answer yes\n";  // the earlier documents replaced
        again += "answer ok\n";
      }
      script.Write(again + "journal d" + r + ".txt\n" + "document close\n");
      ASSERT_TRUE(script.WaitFor("journal d" + r + ".txt: ok")) << script.Finish();
      const std::string second = FileBytes(out_ / ("d" + r + ".txt")).substr(FileBytes(out_ / ("c" + r + ".txt")).size());
      if (done) {
        EXPECT_NE(second.find("残りのレコードがありません。"), std::string::npos) << second;
        EXPECT_EQ(keptRecords, Range(1, kind.records));
        continue;
      }
      std::vector<fs::path> remaining, made;
      for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (!(kind.print ? name.ends_with(".pdf") : name.ends_with("_" + t + ".svg"))) continue;
        remaining.push_back(e.path());
        if (std::find(kept.begin(), kept.end(), e.path()) == kept.end() || !kind.print) made.push_back(e.path());
      }
      if (kind.print) {
        // Printed pages stay printed: the restarted stack is printed whole, else the rest once.
        EXPECT_EQ(RecordsInFiles(made), restarts ? Range(1, kind.records) : [&] {
          std::multiset<std::string> rest = Range(1, kind.records);
          for (const std::string& k : keptRecords) rest.erase(rest.find(k));
          return rest;
        }());
      } else {
        EXPECT_EQ(RecordsInFiles(remaining), Range(1, kind.records)) << "every record once in the documents that remain";
        if (!kept.empty()) {
          EXPECT_NE(second.find("件の実行前からあった出力ドキュメントを置き換えました: 最初は「1_" + t + ".svg」"),
                    std::string::npos)
              << second;
        }
      }
    }
  }
  const std::string report = script.Finish();
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_GT(restarted, static_cast<int>(testing_support::TableSize(30, 15))) << "stacks cut short by cancels and failures alike";
}

}  // namespace
