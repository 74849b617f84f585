// Layout runs into output documents that end early and go on, through the host program as a user
// meets them: 7, 13 and 60 records "R0001" ... into 1 x 1, 3 x 4 and 2 x 7 cells, two pages a
// document, stopped by a cancel in the progress bar or by a failed write at several points, then the
// same button with the user's natural answers (the batch dialog as it comes). The stop tells where
// the next run goes on and under which name; the next run names its documents after the stopped
// run's, asks nothing and replaces nothing, and in the end every record stands in the folder exactly
// once, each read back from its symbol by zxing-cpp. A complete run followed by three appended
// records goes on the same way. What a run wrote is known to another running copy of the program and
// to the next start (one home folder): they go on under the next names too, and a name that meets a
// document of the earlier run is asked about, naming its records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/host_app.h"
#include "platform/suites/artboard.h"
#include "platform/suites/tag.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string RecordName(int i) {
  std::string n = std::to_string(i);
  return "R" + std::string(4 - n.size(), '0') + n;
}

std::string RecordLines(int first, int last) {
  std::string s;
  for (int i = first; i <= last; ++i) s += RecordName(i) + "\n";
  return s;
}

std::multiset<std::string> Range(int first, int last) {
  std::multiset<std::string> names;
  for (int i = first; i <= last; ++i) names.insert(RecordName(i));
  return names;
}

// The records a saved document holds, read from its text frames (quick) and from its symbols (each
// rendered and read by zxing-cpp).
struct Held {
  std::multiset<std::string> texts, symbols;
};
Held RecordsIn(const fs::path& file, bool decode) {
  Held held;
  const auto doc = layout_test::ReadDocument(file);
  if (!doc) return held;
  // The point text of field 1 (the symbol's own text lies inside its group).
  for (const host::doc::Art* a : doc->AllArt())
    if (a->type == kTextFrameArt && a->parent && !a->parent->parent) {
      const std::string text = host::ToUtf8(a->Detail().text.story.Text());
      if (text.starts_with("R")) held.texts.insert(text);
    }
  if (decode) held.symbols = layout_test::DecodedSymbols(*doc, 300);
  return held;
}

// The output documents of template t in the folder, by name, with their bytes.
std::map<std::string, std::string> Outputs(const fs::path& folder, const std::string& t) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with("_" + t + ".svg")) files[name] = layout_test::FileBytes(e.path());
  }
  return files;
}

// The earlier documents (kept) are as they were, and the folder's documents of template t hold
// records 1 to total, each once, read from the symbols and from the texts.
void ExpectKeptAndEveryRecordOnce(const fs::path& folder, const std::string& t,
                                  const std::map<std::string, std::string>& kept, int total) {
  const std::map<std::string, std::string> all = Outputs(folder, t);
  for (const auto& [name, bytes] : kept) EXPECT_EQ(all.count(name) ? all.at(name) : std::string(), bytes) << name;
  Held held;
  for (const auto& [name, bytes] : all) {
    Held one = RecordsIn(folder / name, true);
    held.symbols.merge(one.symbols);
    held.texts.merge(one.texts);
  }
  EXPECT_EQ(held.symbols, Range(1, total)) << "read by zxing-cpp";
  EXPECT_EQ(held.texts, Range(1, total));
}

int Digits(int n) { return static_cast<int>(std::to_string(n).size()); }

std::string Padded(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(s.size() < static_cast<std::size_t>(width) ? width - s.size() : 0, '0') + s;
}

struct Event {
  enum Kind { kCancel, kFailedWrite, kAppended } kind;
  int at;  // the cancel query, or the document whose write fails
  std::string Name() const {
    return kind == kCancel ? "a cancel after " + std::to_string(at)
           : kind == kFailedWrite ? "a failed write of document " + std::to_string(at)
                                  : "a complete run and three appended records";
  }
};

class LayoutContinuedRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    // A Code 128 symbol (where a new symbol goes, its top 741 pt up) and a point text at (5, 5), both
    // of field 1, on an artboard that holds the largest grid of their cells (2 x 7 cells of about
    // 297 x 741 pt): every copy on its page.
    testing_support::TemplateHost host;
    ASSERT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, {0, 760, 920, -4460}), kNoErr);
    const AIArtHandle symbol = testing_support::AddTemplateCode128(host);
    ASSERT_NE(symbol, nullptr);
    ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(symbol, "VKT_pvdla_Assign_L", kTagString, "1"), kNoErr);
    const AIArtHandle text = testing_support::AddAssignedPointText({5, 5}, "R0000", "VKT_pvdla_Assign_L", "1");
    symbol_ = host.Art(symbol)->id;
    text_ = host.Art(text)->id;
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::uint32_t symbol_ = 0, text_ = 0;
};

TEST_F(LayoutContinuedRunsTest, ARunThatEndedEarlyGoesOnUnderTheNextNamesAndEveryRecordEndsUpOnce) {
  struct Cells {
    int columns, rows;
  };
  const int recordCounts[] = {7, 13, 60};
  const Cells cellLayouts[] = {{1, 1}, {3, 4}, {2, 7}};
  constexpr int kPagesPerDocument = 2;
  struct Row {
    int records;
    Cells cells;
    Event event;
  };
  std::vector<Row> rows;
  for (const int n : recordCounts)
    for (const Cells& c : cellLayouts) {
      const int cells = c.columns * c.rows;
      const int pages = (n + cells - 1) / cells;
      const int documents = (pages + kPagesPerDocument - 1) / kPagesPerDocument;
      // The progress bar is asked after every record placed and between the pages of a document.
      const int queries = n + (pages - documents);
      std::set<int> cancels, failures;
      for (const int q : {1, 2, cells + 1, n / 2})
        if (q <= queries) cancels.insert(q);
      for (const int d : {1, 2, documents})
        if (d <= documents) failures.insert(d);
      for (const int q : cancels) rows.push_back({n, c, {Event::kCancel, q}});
      for (const int d : failures) rows.push_back({n, c, {Event::kFailedWrite, d}});
      rows.push_back({n, c, {Event::kAppended, 0}});
    }

  const std::string home = (dir_.path() / "home").string();
  fs::create_directories(home);
  testing_support::PipedScript script(dir_, home);
  int writes = 0;  // the host's document.writeCopy calls so far
  auto countWrites = [&](const std::string& journal) {
    int calls = 0;
    for (std::size_t at = 0; (at = journal.find("\ndocument.writeCopy.options ", at)) != std::string::npos; ++at) ++calls;
    return calls;
  };
  int stoppedRows = 0;
  bool panelOpen = false;
  // Under the sanitizers every eighth row and the last: nine of the 58, each record count, cell
  // layout and kind of stop among them.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!testing_support::RunsRow(i, rows.size(), 8)) continue;
    const Row& row = rows[i];
    const int cells = row.cells.columns * row.cells.rows;
    const int pages = (row.records + cells - 1) / cells;
    const int documents = (pages + kPagesPerDocument - 1) / kPagesPerDocument;
    const int width = Digits(documents);
    const std::string r = std::to_string(i), t = "t" + r;
    SCOPED_TRACE(std::to_string(row.records) + " records, " + std::to_string(row.cells.columns) + " x " +
                 std::to_string(row.cells.rows) + " cells, " + row.event.Name());
    fs::copy_file(out_ / "template.svg", out_ / (t + ".svg"));
    const fs::path data = testing_support::WriteBytes(out_, "records" + r + ".txt", RecordLines(1, row.records));

    // The template opened with its data file as a user sets it up, then the documents button.
    std::string setup = "document open " + t + ".svg\n";
    if (!panelOpen) setup += "menu \"レコード順次取り込み配列\"\n";
    panelOpen = true;
    setup += "answer \"" + data.string() + "\"\ncontrol 2145 click\nselect id " + std::to_string(symbol_) + " " +
             std::to_string(text_) + "\ncontrol 2126 click\ncontrol 2131 text \"" + std::to_string(row.cells.columns) +
             "\"\ncontrol 2133 text \"" + std::to_string(row.cells.rows) + "\"\ncontrol 2269 text \"" +
             std::to_string(kPagesPerDocument) + "\"\ncontrol 2148 text \"1\"\n";
    std::string event;
    if (row.event.kind == Event::kCancel) event = "cancel after " + std::to_string(row.event.at) + "\n";
    if (row.event.kind == Event::kFailedWrite)
      event = "fail \"document.writeCopy\" " + std::to_string(writes + row.event.at) + "\n";
    script.Write(setup + "journal a" + r + ".txt\n" + event +
                 "control 2161 click\ncontrol 1 click\nanswer ok\njournal b" + r + ".txt\n");
    ASSERT_TRUE(script.WaitFor("journal b" + r + ".txt: ok")) << script.Finish();
    const std::string first = layout_test::FileBytes(out_ / ("b" + r + ".txt")).substr(layout_test::FileBytes(out_ / ("a" + r + ".txt")).size());
    writes = countWrites(layout_test::FileBytes(out_ / ("b" + r + ".txt")));
    const std::map<std::string, std::string> kept = Outputs(out_, t);

    // What the first run kept: whole documents from the first, in order, each record once.
    std::multiset<std::string> keptRecords;
    for (const auto& [name, bytes] : kept) keptRecords.merge(RecordsIn(out_ / name, false).texts);
    const int placed = static_cast<int>(keptRecords.size());
    EXPECT_EQ(keptRecords, Range(1, placed));
    EXPECT_EQ(static_cast<int>(kept.size()), (placed + 2 * cells - 1) / (2 * cells)) << "documents kept";
    const bool stopped = row.event.kind != Event::kAppended;
    if (stopped) {
      ++stoppedRows;
      // The stop (or the failure's alert) tells the next run's first record and first name.
      const std::string next = "（次の実行はレコード " + std::to_string(placed + 1) + " から続け、出力ドキュメントには「" +
                               Padded(static_cast<int>(kept.size()) + 1, width) + "_" + t + ".svg」から名前を付けます）";
      EXPECT_NE(first.find(next), std::string::npos) << first;
      EXPECT_NE(first.find(row.event.kind == Event::kCancel ? "alert.message 処理を中止しました。" : "alert.error "),
                std::string::npos)
          << first;
      ASSERT_LT(placed, row.records) << "the run stopped before its end";
    } else {
      EXPECT_EQ(placed, row.records);
      testing_support::WriteBytes(out_, "records" + r + ".txt", RecordLines(1, row.records + 3));
    }
    const int total = row.records + (stopped ? 0 : 3);

    // The same button, the dialog as it comes: its start number the next free one.
    const int nextSerial = static_cast<int>(kept.size()) + 1;
    script.Write("expect 2148 text \"" + std::to_string(placed + 1) + "\"\njournal c" + r +
                 ".txt\ncontrol 2161 click\nexpect 2281 text \"" + std::to_string(nextSerial) +
                 "\"\ncontrol 1 click\nanswer ok\njournal d" + r + ".txt\nexpect 2148 text \"" +
                 std::to_string(total + 1) + "\"\ndocument close\n");
    ASSERT_TRUE(script.WaitFor("journal d" + r + ".txt: ok")) << script.Finish();
    const std::string second = layout_test::FileBytes(out_ / ("d" + r + ".txt")).substr(layout_test::FileBytes(out_ / ("c" + r + ".txt")).size());
    writes = countWrites(layout_test::FileBytes(out_ / ("d" + r + ".txt")));
    EXPECT_EQ(second.find("question."), std::string::npos) << second;
    EXPECT_NE(second.find("alert.message 処理を完了しました。"), std::string::npos) << second;
    EXPECT_EQ(second.find("置き換えました"), std::string::npos) << second;

    // Every document the first run wrote is as it was; every record is in the folder once, read
    // from the symbols.
    ExpectKeptAndEveryRecordOnce(out_, t, kept, total);
  }
  const std::string report = script.Finish();
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_GT(stoppedRows, 0);
}

// One home folder, three runs of the program: copy A stops a run; copy B, started while A runs,
// types the record A's stop told. Naming its documents from 1 again meets A's first document: the
// question names the record it holds, "No" writes nothing. The dialog as it comes goes on under the
// next names. After both have ended, three records appended, a third start goes on the same way.
// Every record in the folder once, no document of an earlier run changed.
TEST_F(LayoutContinuedRunsTest, AnotherRunningCopyAndTheNextStartKnowWhatTheRunsBeforeWrote) {
  const std::string home = (dir_.path() / "home").string();
  fs::create_directories(home);
  fs::copy_file(out_ / "template.svg", out_ / "t.svg");
  const fs::path data = testing_support::WriteBytes(out_, "records.txt", RecordLines(1, 5));
  const std::string setup = "select id " + std::to_string(symbol_) + " " + std::to_string(text_) +
                            "\ncontrol 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"1\"\n"
                            "control 2269 text \"1\"\n";
  const std::string opened = "document open t.svg\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data.string() +
                             "\"\ncontrol 2145 click\n" + setup;
  auto journal = [&](const std::string& from, const std::string& to) {
    return layout_test::FileBytes(out_ / to).substr(layout_test::FileBytes(out_ / from).size());
  };

  testing_support::PipedScript a(dir_, home), b(dir_, home);
  a.Write(opened + "control 2148 text \"1\"\njournal a1.txt\ncancel after 3\ncontrol 2161 click\ncontrol 1 click\n"
          "answer ok\njournal a2.txt\n");
  ASSERT_TRUE(a.WaitFor("journal a2.txt: ok")) << a.Finish();
  const std::map<std::string, std::string> stopped = Outputs(out_, "t");
  const int kept = static_cast<int>(stopped.size());
  ASSERT_GT(kept, 0);
  ASSERT_LT(kept, 5);
  const std::string next = std::to_string(kept + 1);
  EXPECT_NE(journal("a1.txt", "a2.txt").find("（次の実行はレコード " + next + " から続け、出力ドキュメントには「" + next +
                                             "_t.svg」から名前を付けます）"),
            std::string::npos);

  b.Write(opened + "control 2148 text \"" + next + "\"\njournal b1.txt\ncontrol 2161 click\nexpect 2281 text \"" + next +
          "\"\ncontrol 2281 text \"1\"\ncontrol 1 click\nanswer no\nanswer ok\njournal b2.txt\n");
  ASSERT_TRUE(b.WaitFor("journal b2.txt: ok")) << b.Finish();
  EXPECT_NE(journal("b1.txt", "b2.txt").find("出力ドキュメントと同じ名前のファイルがすでにあります:「1_t.svg」\n"
                                             "このファイルは以前の実行で書き込んだ出力ドキュメントで、この実行では配置しないレコード 1 "
                                             "があります。\n「はい」で置き換えると、"),
            std::string::npos)
      << journal("b1.txt", "b2.txt");
  EXPECT_EQ(Outputs(out_, "t"), stopped) << "nothing written after No";
  b.Write("journal b3.txt\ncontrol 2161 click\nexpect 2281 text \"" + next +
          "\"\ncontrol 1 click\nanswer ok\njournal b4.txt\nexpect 2148 text \"6\"\n");
  const std::string reportB = b.Finish(), reportA = a.Finish();
  ASSERT_NE(reportB.find("done"), std::string::npos) << reportB;
  ASSERT_NE(reportA.find("done"), std::string::npos) << reportA;
  EXPECT_EQ(journal("b3.txt", "b4.txt").find("question."), std::string::npos) << journal("b3.txt", "b4.txt");

  // The next start: three records appended, the template opened (its data file comes back from the
  // history), the record after the last typed.
  const std::map<std::string, std::string> before = Outputs(out_, "t");
  testing_support::WriteBytes(out_, "records.txt", RecordLines(1, 8));
  const std::string report = testing_support::RunScript(
      dir_,
      "document open t.svg\nmenu \"レコード順次取り込み配列\"\n" + setup +
          "control 2148 text \"6\"\njournal c1.txt\ncontrol 2161 click\nexpect 2281 text \"6\"\ncontrol 1 click\n"
          "answer ok\njournal c2.txt\nexpect 2148 text \"9\"\n",
      home);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(journal("c1.txt", "c2.txt").find("question."), std::string::npos) << journal("c1.txt", "c2.txt");

  ExpectKeptAndEveryRecordOnce(out_, "t", before, 8);
}

}  // namespace
