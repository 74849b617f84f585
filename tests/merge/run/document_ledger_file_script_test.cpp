// The output ledger ("QAVI7 User Settings/QAVI7_OutputDocuments.txt") as a user's settings folder may
// hold it, through the host program: a last line that a stopped write or an editor left without its
// line end, a pipe, or a link under its name. Six records "R0001" ... into one document each.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/merge/run/document_run_env.h"
#include "tests/support/data_files.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using document_run_test::Outputs;
using document_run_test::Range;
using document_run_test::RecordLines;
using document_run_test::RecordsIn;

constexpr char kHeader[] = "QAVI7 output documents\t1\n";

class LedgerFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    home_ = dir_.path() / "home";
    fs::create_directories(out_);
    ids_ = document_run_test::SaveLabelTemplate(out_ / "t.svg");
    data_ = testing_support::WriteBytes(out_, "records.txt", RecordLines(1, 6));
    // The first start makes the settings folder (and its factory presets).
    const std::string report = testing_support::RunScript(dir_, "document new\n", home_.string());
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    ledger_ = home_ / "QAVI7 User Settings" / "QAVI7_OutputDocuments.txt";
    ASSERT_TRUE(fs::is_directory(ledger_.parent_path()));
  }

  // A run of records start to stop (0: to the end) into documents named from serial, and the journal
  // of what it showed; the program must end well within the hang guard.
  std::string Run(const fs::path& data, int start, int stop, int serial, const std::string& answers) {
    std::string script = document_run_test::LabelRunSetup("t", data, ids_, true, 1, 1, 1, start);
    script += stop > 0 ? "control 2170 check on\ncontrol 2166 text \"" + std::to_string(stop) + "\"\n" : "";
    script += "journal before.txt\ncontrol 2161 click\ncontrol 2281 text \"" + std::to_string(serial) +
              "\"\ncontrol 1 click\n" + answers + "journal after.txt\ndocument close\n";
    const fs::path file = dir_.path() / "script.qavi";
    testing_support::WriteBytes(dir_.path(), "script.qavi", script);
    // A guard against a run that hangs (a pipe waited on): the test fails instead of the suite.
    int status = -1;
    const std::string report = testing_support::CommandOutput(
        "timeout 300 " + std::string(QAVI_EXE) + " run '" + file.string() + "' --out '" + out_.string() + "' --home '" +
            home_.string() + "'",
        &status);
    EXPECT_EQ(status, 0) << report;
    return layout_test::FileBytes(out_ / "after.txt").substr(layout_test::FileBytes(out_ / "before.txt").size());
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_, home_, data_, ledger_;
  document_run_test::LabelIds ids_;
};

// After a last line without its line end the run's notes are lines of their own and read: the run
// that goes on asks nothing, and another data file's run that meets the first document names the
// record it holds.
TEST_F(LedgerFileTest, NotesAfterALastLineWithoutItsLineEndAreRead) {
  const std::string cut = "T\t5\t3\t1\t0\t/elsewhere/x.svg\t/elsewhere/x";
  testing_support::WriteBytes(ledger_.parent_path(), ledger_.filename().string(), kHeader + cut);
  std::string journal = Run(data_, 1, 3, 1, "answer ok\n");
  EXPECT_NE(journal.find("alert.message 処理を完了しました。"), std::string::npos) << journal;
  const std::string ledger = testing_support::ReadBytes(ledger_);
  EXPECT_TRUE(ledger.starts_with(kHeader + cut + "\nD\t")) << ledger;

  // The run that goes on: the next name proposed, nothing asked.
  journal = Run(data_, 4, 0, 4, "answer ok\n");
  EXPECT_EQ(journal.find("question."), std::string::npos) << journal;
  EXPECT_NE(journal.find("alert.message 処理を完了しました。"), std::string::npos) << journal;

  // Another data file from record 1, its documents named from 1 too: the question names record 1.
  const fs::path other = testing_support::WriteBytes(out_, "other.txt", RecordLines(1, 6, "X"));
  journal = Run(other, 1, 0, 1, "answer no\nanswer ok\n");
  EXPECT_NE(journal.find("「1_t.svg」\nこのファイルは以前の実行で書き込んだ出力ドキュメントで、この実行では配置しないレコード 1 があります。"),
            std::string::npos)
      << journal;
  std::multiset<std::string> texts;
  for (const auto& [name, bytes] : Outputs(out_, "t")) texts.merge(RecordsIn(out_ / name, false).texts);
  EXPECT_EQ(texts, Range(1, 6));
}

// A pipe or a link under the ledger's name takes no note and holds nothing up: the run writes its
// documents, and its end message tells that the ledger could not be written, naming it; the file the
// link leads to stays as it was.
TEST_F(LedgerFileTest, APipeOrALinkUnderItsNameIsRefusedAndTold) {
  const fs::path linked = home_ / "linked.txt";
  testing_support::WriteBytes(home_, "linked.txt", "the user's file\n");
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a link");
    for (const auto& [name, bytes] : Outputs(out_, "t")) fs::remove(out_ / name);
    fs::remove(ledger_);
    if (pipe) {
      ASSERT_EQ(::mkfifo(ledger_.c_str(), 0600), 0);
    } else {
      fs::create_symlink(linked, ledger_);
    }
    const std::string journal = Run(data_, 1, 0, 1, "answer ok\n");
    EXPECT_NE(journal.find("alert.message 処理を完了しました。"), std::string::npos) << journal;
    EXPECT_NE(journal.find("（出力ドキュメントの記録「" + ledger_.string() +
                           "」に書き込めませんでした（その名前にあるのはリンクか、通常のファイルではないものです）"),
              std::string::npos)
        << journal;
    std::multiset<std::string> texts;
    for (const auto& [name, bytes] : Outputs(out_, "t")) texts.merge(RecordsIn(out_ / name, false).texts);
    EXPECT_EQ(texts, Range(1, 6));
    EXPECT_EQ(pipe ? fs::is_fifo(fs::symlink_status(ledger_)) : fs::is_symlink(fs::symlink_status(ledger_)), true);
    EXPECT_EQ(testing_support::ReadBytes(linked), "the user's file\n");
  }
}

}  // namespace
