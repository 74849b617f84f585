// Two running copies of the program on one folder and one home, writing the output documents of one
// template at the same time, as two operators would: each with a data file of its own of 240 records
// ("A0001" ..., "B0001" ...), or one file split between them (records 1 to 120 and 121 to 240), both
// naming their documents from 1, ten records a document. A copy that meets a document of the other
// under a name, at its check before the write or at the move into place after it, asks, naming the
// records it holds; the operator's "No" stops it there, and the stop says where its next run goes
// on. So every record of both files ends up in exactly one document or is named as not written by
// its copy, and a copy that ends "処理を完了しました。" has every record of its own in a document: read
// from the documents' texts and, by zxing-cpp, from their symbols. Under the sanitizers 60 records
// each.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/merge/run/document_run_env.h"
#include "tests/support/data_files.h"
#include "tests/support/run_script.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using document_run_test::Held;
using document_run_test::Outputs;
using document_run_test::Range;
using document_run_test::RecordLines;
using document_run_test::RecordsIn;
using testing_support::PipedScript;

// 240 records each; under the sanitizers 60.
constexpr int kRecords = static_cast<int>(testing_support::TableSize(240, 60));
constexpr int kColumns = 2, kRows = 5;  // ten records a document of one page

// What one copy runs: its data file (in the output folder), the prefix of its records there, its
// first and last record.
struct Share {
  std::string file, prefix;
  int first = 1, last = kRecords;
};
// Each with a file of its own, or one file split between them.
constexpr int kOwnFiles = 0, kSplitFile = 1;
const Share kShares[2][2] = {{{"a.txt", "A", 1, kRecords}, {"b.txt", "B", 1, kRecords}},
                             {{"r.txt", "R", 1, kRecords / 2}, {"r.txt", "R", kRecords / 2 + 1, kRecords}}};

// A prompt the program showed, from its report.
struct Prompt {
  std::string kind, text;
};

// Reads the copy's report from *at to its next prompt, whole; false when the program ended first.
bool NextPrompt(PipedScript& copy, std::size_t* at, Prompt* prompt) {
  static const char* const kKinds[] = {"yes-no", "message", "error", "held"};
  for (;;) {
    const std::string& report = copy.Report();
    std::size_t first = std::string::npos;
    std::string kind;
    for (const char* k : kKinds)
      if (const std::size_t p = report.find(std::string("\n  ") + k + ": ", *at); p < first) {
        first = p;
        kind = k;
      }
    if (first != std::string::npos) {
      const std::size_t text = first + 3 + kind.size() + 2;
      const std::string end = kind == "held" ? "\n" : "［組版QAVI7］\n";
      if (const std::size_t e = report.find(end, text); e != std::string::npos) {
        prompt->kind = kind;
        prompt->text = report.substr(text, e + end.size() - text);
        for (std::size_t p; (p = prompt->text.find("\n    ")) != std::string::npos;) prompt->text.erase(p + 1, 4);
        *at = e + end.size();
        return true;
      }
    }
    if (!copy.ReadMore()) return false;
  }
}

// Reads the copy's report until text stands after *at, and moves *at past it; false when the
// program ended first.
bool WaitPast(PipedScript& copy, std::size_t* at, const std::string& text) {
  for (;;) {
    if (const std::size_t p = copy.Report().find(text, *at); p != std::string::npos) {
      *at = p + text.size();
      return true;
    }
    if (!copy.ReadMore()) return false;
  }
}

// How a copy's run went, from its prompts.
struct Ending {
  bool held = false;        // held at a move into place ("fail ... HOLD"), the run not over
  bool ended = false;       // its end message (or failure) shown
  bool completed = false;   // "処理を完了しました。"
  int nextRecord = 0;       // the stop's next run line: "（次の実行はレコード N から" (0: none)
  std::vector<std::string> questions;
  std::string end;          // the end message
};

// Serves the copy's prompts until its run is held or ends, as its operator would: a question that
// names records of a document under the output's name is answered "No" (nothing of the other
// copy's is replaced), one about a file from before the run "Yes" (the rounds that put one there
// mean it to go), the end message OK.
Ending ServeRun(PipedScript& copy, std::size_t* at) {
  Ending ending;
  Prompt prompt;
  while (NextPrompt(copy, at, &prompt)) {
    if (prompt.kind == "held") {
      ending.held = true;
      return ending;
    }
    if (prompt.kind == "yes-no") {
      ending.questions.push_back(prompt.text);
      copy.Write(prompt.text.find("この実行では配置しないレコード") != std::string::npos ? "answer no\n" : "answer yes\n");
      continue;
    }
    copy.Write("answer ok\n");
    ending.ended = true;
    ending.end = prompt.text;
    ending.completed = prompt.kind == "message" && prompt.text.starts_with("処理を完了しました。");
    const std::string next = "（次の実行はレコード ";
    if (const std::size_t p = prompt.text.find(next); p != std::string::npos)
      ending.nextRecord = std::stoi(prompt.text.substr(p + next.size()));
    return ending;
  }
  return ending;
}

class TwoCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    home_ = (dir_.path() / "home").string();
    fs::create_directories(out_);
    fs::create_directories(home_);
    ids_ = document_run_test::SaveLabelTemplate(out_ / "template.svg");
    testing_support::WriteBytes(out_, "a.txt", RecordLines(1, kRecords, "A"));
    testing_support::WriteBytes(out_, "b.txt", RecordLines(1, kRecords, "B"));
    testing_support::WriteBytes(out_, "r.txt", RecordLines(1, kRecords, "R"));
  }

  // The lines that open template t and its share's data file, set ten cells a page, one page a
  // document, the share's first and last record, and open the batch dialog with the start number 1:
  // the dialog then waits for its OK.
  std::string RunUpToOk(const std::string& t, const Share& share, bool openPanel, const std::string& fault = {}) {
    std::string s =
        document_run_test::LabelRunSetup(t, out_ / share.file, ids_, openPanel, kColumns, kRows, 1, share.first);
    s += share.last < kRecords ? "control 2170 check on\ncontrol 2166 text \"" + std::to_string(share.last) + "\"\n"
                               : "control 2170 check off\n";
    return s + fault + "control 2161 click\ncontrol 2281 text \"1\"\n";
  }

  // Every record of both shares is in exactly one document of template t or named as not written by
  // its copy (from the record its stop's next run line gives); a copy that completed named none.
  void ExpectEveryRecordOnceOrNamed(const std::string& t, const Share (&shares)[2], const Ending (&endings)[2],
                                    bool decode) {
    std::multiset<std::string> expected;
    for (int c = 0; c < 2; ++c) {
      SCOPED_TRACE("copy " + std::to_string(c) + ": " + endings[c].end);
      ASSERT_TRUE(endings[c].ended);
      if (endings[c].completed) {
        EXPECT_EQ(endings[c].nextRecord, 0);
        expected.merge(Range(shares[c].first, shares[c].last, shares[c].prefix));
      } else {
        ASSERT_GE(endings[c].nextRecord, shares[c].first) << "a stop names the first record it did not write";
        ASSERT_LE(endings[c].nextRecord, shares[c].last);
        expected.merge(Range(shares[c].first, endings[c].nextRecord - 1, shares[c].prefix));
      }
    }
    Held held;
    for (const auto& [name, bytes] : Outputs(out_, t)) {
      Held one = RecordsIn(out_ / name, decode);
      if (decode) {
        EXPECT_EQ(one.symbols, one.texts) << name << ": read by zxing-cpp";
      }
      held.texts.merge(one.texts);
      held.symbols.merge(one.symbols);
    }
    EXPECT_EQ(held.texts, expected);
    if (decode) {
      EXPECT_EQ(held.symbols, expected) << "read by zxing-cpp";
    }
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string home_;
  document_run_test::LabelIds ids_;
};

// The two at once, ten rounds each way of sharing the records, each round its own template: both
// copies get their OK at the same moment, and whatever the order their writes take, no record of
// either is lost. Under the sanitizers two rounds each way.
TEST_F(TwoCopiesTest, RunningAtOnceEveryRecordEndsUpInOneDocumentOrIsNamed) {
  const std::size_t rounds = testing_support::TableSize(10, 2);
  PipedScript copies[2] = {PipedScript(dir_, home_), PipedScript(dir_, home_)};
  std::size_t at[2] = {0, 0};
  int stops = 0;
  for (const int sharing : {kOwnFiles, kSplitFile})
    for (std::size_t round = 0; round < rounds; ++round) {
      const std::string t = "t" + std::to_string(sharing) + "_" + std::to_string(round);
      SCOPED_TRACE(t);
      fs::copy_file(out_ / "template.svg", out_ / (t + ".svg"));
      const bool first = sharing == kOwnFiles && round == 0;
      for (int c = 0; c < 2; ++c) {
        copies[c].Write(RunUpToOk(t, kShares[sharing][c], first));
        ASSERT_TRUE(WaitPast(copies[c], &at[c], "control 2281 text \"1\": ok")) << copies[c].Finish();
      }
      copies[0].Write("control 1 click\n");
      copies[1].Write("control 1 click\n");
      Ending endings[2];
      for (int c = 0; c < 2; ++c) {
        endings[c] = ServeRun(copies[c], &at[c]);
        copies[c].Write("document close\n");
        for (const std::string& q : endings[c].questions)
          EXPECT_NE(q.find("この実行では配置しないレコード"), std::string::npos) << "asked naming the records: " << q;
        if (!endings[c].completed) ++stops;
      }
      // Every round's symbols under the sanitizers, the first and the last of each way in release.
      ExpectEveryRecordOnceOrNamed(t, kShares[sharing], endings,
                                   testing_support::kSampledTables || round == 0 || round + 1 == rounds);
    }
  for (PipedScript& copy : copies) {
    const std::string report = copy.Finish();
    EXPECT_NE(report.find("done"), std::string::npos) << report;
  }
  RecordProperty("copies stopped by their operator's No", stops);
}

// The move into place checks what the name holds: copy A is held right before moving its first
// document under its name, whose check found the name free (or found the file from before the run
// that A's operator agreed to replace); meanwhile B writes all its documents under the same names
// and completes. A's move then finds B's document there, asks naming B's records, and stops at the
// operator's "No" with B's document as B wrote it: A's records named from its first, B's each in
// its document.
TEST_F(TwoCopiesTest, ADocumentPutUnderTheNameWhileACopyWroteItsOwnIsAskedAboutAtTheMove) {
  struct Row {
    int sharing;
    bool olderFile;  // the first document's name stood there before the round, a file of the user's
    std::string records;  // the records of B's first document, as A's question names them
  };
  const std::string splitFirst = std::to_string(kRecords / 2 + 1) + "～" + std::to_string(kRecords / 2 + 10);
  const Row rows[] = {{kOwnFiles, false, "1～10"},
                      {kSplitFile, false, splitFirst},
                      {kOwnFiles, true, "1～10"},
                      {kSplitFile, true, splitFirst}};
  // Under the sanitizers the first and the last row: each way of sharing, each thing the check saw.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    if (!testing_support::RunsRow(i, std::size(rows), 3)) continue;
    const Row& row = rows[i];
    const std::string t = "h" + std::to_string(i);
    // The first document's name: the serial number as wide as the copy's documents count.
    const std::string first = std::string(kRecords / 20 >= 10 ? "01_" : "1_") + t + ".svg";
    SCOPED_TRACE(t + (row.sharing == kSplitFile ? ": one file split" : ": files of their own") +
                 (row.olderFile ? ", a file from before the run under the first name" : ""));
    fs::copy_file(out_ / "template.svg", out_ / (t + ".svg"));
    if (row.olderFile) testing_support::WriteBytes(out_, first, "an older output");
    PipedScript a(dir_, home_), b(dir_, home_);
    std::size_t atA = 0, atB = 0;
    a.Write(RunUpToOk(t, kShares[row.sharing][0], true, "fail \"file.replace\" 1 HOLD\n") + "control 1 click\n");
    const Ending held = ServeRun(a, &atA);
    ASSERT_TRUE(held.held) << a.Finish();
    b.Write(RunUpToOk(t, kShares[row.sharing][1], true) + "control 1 click\n");
    Ending endings[2];
    endings[1] = ServeRun(b, &atB);
    EXPECT_TRUE(endings[1].completed) << endings[1].end;
    const std::string bFirst = layout_test::FileBytes(out_ / first);
    a.Write("go on\n");
    endings[0] = ServeRun(a, &atA);
    ASSERT_EQ(endings[0].questions.size(), 1u);
    EXPECT_NE(endings[0].questions[0].find("出力ドキュメントと同じ名前のファイルがすでにあります:「" + first +
                                           "」\nこのファイルは以前の実行で書き込んだ出力ドキュメントで、この実行では配置しないレコード " +
                                           row.records + " があります。"),
              std::string::npos)
        << endings[0].questions[0];
    EXPECT_TRUE(endings[0].end.starts_with("処理を中止しました。")) << endings[0].end;
    EXPECT_EQ(endings[0].nextRecord, kShares[row.sharing][0].first);
    EXPECT_EQ(layout_test::FileBytes(out_ / first), bFirst) << "B's document as B wrote it";
    ExpectEveryRecordOnceOrNamed(t, kShares[row.sharing], endings, true);
    a.Write("document close\n");
    b.Write("document close\n");
    for (PipedScript* copy : {&a, &b}) {
      const std::string report = copy->Finish();
      EXPECT_NE(report.find("done"), std::string::npos) << report;
    }
  }
}

}  // namespace
