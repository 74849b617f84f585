// The writers of a document run: the direct write and the save action with its copy, each
// followed by the undo that takes the fill back; the print path; and what a failing write, copy,
// move, print or an on-disk notification that never comes leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/doc/persist.h"
#include "merge/run/document_ops.h"
#include "merge/run/document_pages.h"
#include "merge/run/output_ledger.h"
#include "merge/run/run_report.h"
#include "platform/suites/notifier.h"
#include "plugin/errors.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The canonical JSON of the document a file holds.
std::string FileJson(const fs::path& p) {
  std::unique_ptr<host::doc::Document> doc;
  std::string error;
  EXPECT_TRUE(host::doc::ReadDocumentFile(p.string(), &doc, &error)) << p << ": " << error;
  return doc ? host::doc::CanonicalJson(*doc) : std::string();
}

class DocumentWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    // The module's notification handler, as the plug-in object has it.
    host_->app.deliverNotification = [this](const std::string& type, void*) {
      if (type == kAIDocumentWriteOnDiskCompleteNotifier) host_->globals().docWriteOnDiskComplete = 1;
      return kNoErr;
    };
    templatePath_ = testing_support::SaveTemplate(*host_, dir_.path() / "label.svg");
    templateJson_ = host::doc::CanonicalJson(host_->doc);
    plan_.templatePath = templatePath_.string();
    plan_.namingPath = plan_.templatePath;
    plan_.pageCount = 2;
    plan_.pagesPerDocument = 1;
    // A run whose user agreed to replace the files from before it (asked at the first).
    StartRunReport();
    AllowEarlierOutputsReplaced();
  }
  void TearDown() override {
    SetWriteFlagWaitBound({});
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(host_->app.additionalContexts.empty());
  }
  // A filled document: a new object in the open undo step.
  void Fill() {
    host_->docs.CloseStep(host_->doc);
    testing_support::AddTemplateRectangle(10, 700, 80, 40, false);
    filledJson_ = host::doc::CanonicalJson(host_->doc);
    ASSERT_NE(filledJson_, templateJson_);
  }
  // Only the expected files in the folder: nothing made beside an output stays.
  void ExpectNoLeftovers() {
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      EXPECT_EQ(entry.path().filename().string().find("~qavi"), std::string::npos) << entry.path();
  }
  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
  fs::path templatePath_;
  std::string templateJson_, filledJson_;
  KumihanRunPlan plan_;
};

TEST_F(DocumentWriterTest, DirectWriteReplacesAnOlderOutputAndTakesTheFillBack) {
  std::ofstream(dir_.path() / "1_label.svg") << "an older output";
  Fill();
  ASSERT_EQ(WriteDocumentCopy(&plan_, 1, nullptr), kNoErr);
  EXPECT_EQ(plan_.outputPath, (dir_.path() / "1_label.svg").string());
  EXPECT_EQ(FileJson(dir_.path() / "1_label.svg"), filledJson_);
  EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
  EXPECT_EQ(FileJson(templatePath_), templateJson_);
  EXPECT_GE(host_->app.journal.Find("document.writeCopy.options qavi-svg 0x400200"), 0);
  // The write ran inside the bracket, the undo after it.
  const auto& j = host_->app.journal;
  EXPECT_LT(j.Find("context.additional 1"), j.Find("document.writeCopy.options"));
  EXPECT_LT(j.Find("document.writeCopy.options"), j.Find("command undo"));
  ExpectNoLeftovers();
}

// A file of the output's name from before the run is replaced only once the user agrees: asked once
// a run; "No" stops with the file as it was and the fill taken back; the files replaced are counted,
// an output the run itself wrote again is not asked about.
TEST_F(DocumentWriterTest, AFileFromBeforeTheRunIsReplacedOnlyWhenTheUserAgrees) {
  StartRunReport();
  std::ofstream(dir_.path() / "1_label.svg") << "an older output";
  std::ofstream(dir_.path() / "2_label.svg") << "another older output";
  host::Answer no, yes;
  no.kind = host::Answer::Kind::kNo;
  yes.kind = host::Answer::Kind::kYes;
  Fill();
  host_->app.user.Queue(no);
  EXPECT_EQ(WriteDocumentCopy(&plan_, 1, nullptr), kStopErr);
  EXPECT_EQ(FileBytes(dir_.path() / "1_label.svg"), "an older output");
  EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);

  StartRunReport();
  Fill();
  host_->app.user.Queue(yes);
  ASSERT_EQ(WriteDocumentCopy(&plan_, 1, nullptr), kNoErr);
  EXPECT_EQ(FileJson(dir_.path() / "1_label.svg"), filledJson_);
  Fill();
  ASSERT_EQ(SaveDocumentAndCopyFile(&plan_, 2, nullptr), kNoErr);  // asked no more
  Fill();
  ASSERT_EQ(WriteDocumentCopy(&plan_, 1, nullptr), kNoErr);  // the run's own output
  EXPECT_EQ(host_->app.user.Shown().size(), 2u);
  EXPECT_EQ(EarlierOutputsReplaced(), 2);
  EXPECT_EQ(OverwrittenOutputs(), 1);
  EXPECT_NE(RunReportLines().find("（2 件の実行前からあった出力ドキュメントを置き換えました: 最初は「1_label.svg」）"),
            std::string::npos);
}

// Another copy of the program writing the same names: a file put under the output's name while the
// document was written (after the check found the name free, or found the older file the user agreed
// to replace) is never replaced unasked. The move finds it and it is judged then, as the check
// judges: a document another run noted is asked about naming its records, any other file as a file
// from before the run. "No" stops the run with that file as it is, nothing left beside it and the
// fill taken back; "Yes" puts the document in its place. Both writers.
TEST_F(DocumentWriterTest, AFilePutUnderTheNameWhileTheDocumentWasWrittenIsAskedAboutThen) {
  struct Row {
    const char* name;
    bool olderFile;  // a file from before the run stood there at the check (and the user agreed)
    bool noted;      // the file put there is a document another run noted, holding records 5 to 7
    bool save;       // through the save action
    bool yes;        // the answer to the question at the move
  };
  const Row rows[] = {
      {"the name free, another program's file put there, No", false, false, false, false},
      {"the name free, another copy's document put there, No", false, true, false, false},
      {"the name free, another copy's document put there, Yes, save action", false, true, true, true},
      {"an older file agreed to, another copy's document in its place, No, save action", true, true, true, false},
      {"an older file agreed to, another copy's document in its place, Yes", true, true, false, true},
  };
  host::Answer no, yes;
  no.kind = host::Answer::Kind::kNo;
  yes.kind = host::Answer::Kind::kYes;
  const fs::path output = dir_.path() / "1_label.svg";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartRunReport();
    fs::remove(output);
    if (row.olderFile) std::ofstream(output) << "an older output";
    Fill();
    // The first move into place is held while "another copy" puts its document under the name.
    bool put = false;
    host_->app.faults.SetOnHold([&](const std::string&, int) {
      if (put) return;
      put = true;
      fs::remove(output);
      std::ofstream(output) << "another copy's document";
      if (row.noted) NoteLedgerDocument(output.string(), "/other/label.svg", "/other/records.txt", {5, 6, 7});
    });
    host_->app.faults.Fail("file.replace", host::kHoldFault);
    if (row.olderFile) host_->app.user.Queue(yes);
    host_->app.user.Queue(row.yes ? yes : no);
    const std::size_t shownBefore = host_->app.user.Shown().size();
    const AIErr result = row.save ? SaveDocumentAndCopyFile(&plan_, 1, nullptr) : WriteDocumentCopy(&plan_, 1, nullptr);
    host_->app.faults.Clear();
    host_->app.faults.SetOnHold(nullptr);
    ASSERT_TRUE(put);
    EXPECT_EQ(host_->app.user.Pending(), 0u);
    ASSERT_EQ(host_->app.user.Shown().size(), shownBefore + (row.olderFile ? 2 : 1));
    const std::string question = host_->app.user.Shown().back();
    EXPECT_NE(question.find("出力ドキュメントと同じ名前のファイルがすでにあります:「1_label.svg」"), std::string::npos);
    EXPECT_EQ(question.find("この実行では配置しないレコード 5～7 があります。") != std::string::npos, row.noted) << question;
    EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
    if (row.yes) {
      EXPECT_EQ(result, kNoErr);
      EXPECT_EQ(FileJson(output), filledJson_);
      EXPECT_EQ(EarlierOutputsReplaced(), 1);
    } else {
      EXPECT_EQ(result, kStopErr);
      EXPECT_EQ(FileBytes(output), "another copy's document");
    }
    ExpectNoLeftovers();
  }
}

TEST_F(DocumentWriterTest, ASerialNumberThatRebuildsTheTemplatesNameNeverWritesOverIt) {
  // "A1B2.svg" with the serial number 12 in its digits is the template's own name.
  templatePath_ = testing_support::SaveTemplate(*host_, dir_.path() / "A1B2.svg");
  const std::string before = FileBytes(templatePath_);
  plan_.templatePath = plan_.namingPath = templatePath_.string();
  plan_.serialPosition = 2;
  plan_.pageCount = 12;
  Fill();
  ASSERT_EQ(WriteDocumentCopy(&plan_, 12, nullptr), kNoErr);
  EXPECT_EQ(fs::path(plan_.outputPath).filename(), "A1B2_1.svg");
  EXPECT_EQ(FileBytes(templatePath_), before);
  EXPECT_EQ(FileJson(plan_.outputPath), filledJson_);
}

TEST_F(DocumentWriterTest, FailingWritesCopiesAndMovesLeaveTheOlderFileAndUndoTheFill) {
  struct Row {
    const char* op;
    bool save;  // through the save action
    AIErr expected;
  };
  const AIErr injected = FourCC("iNjt");
  for (const Row& row : {Row{"document.writeCopy", false, injected}, Row{"file.replace", false, kOutputFileErr},
                         Row{"file.copy", true, kOutputFileErr}, Row{"file.replace", true, kOutputFileErr},
                         Row{"context.additional", false, injected}, Row{"context.additional", true, injected}}) {
    std::ofstream(dir_.path() / "1_label.svg", std::ios::trunc) << "an older output";
    Fill();
    host_->app.faults.Fail(row.op, injected);
    const AIErr result = row.save ? SaveDocumentAndCopyFile(&plan_, 1, nullptr) : WriteDocumentCopy(&plan_, 1, nullptr);
    host_->app.faults.Clear();
    EXPECT_EQ(result, row.expected) << row.op;
    EXPECT_EQ(FileBytes(dir_.path() / "1_label.svg"), "an older output") << row.op;
    EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_) << row.op;
    ExpectNoLeftovers();
  }
}

TEST_F(DocumentWriterTest, SaveActionSavesTheTemplateAndCopiesItToTheOutput) {
  std::ofstream(dir_.path() / "2_label.svg") << "an older output";
  Fill();
  ASSERT_EQ(SaveDocumentAndCopyFile(&plan_, 2, nullptr), kNoErr);
  EXPECT_EQ(FileJson(dir_.path() / "2_label.svg"), filledJson_);
  // The template file holds the last filled state until the run restores it.
  EXPECT_EQ(FileJson(templatePath_), filledJson_);
  EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
  EXPECT_EQ(host_->globals().docWriteOnDiskComplete, 0);
  EXPECT_GE(host_->app.journal.Find("action.play host_saveDocument"), 0);
  EXPECT_LT(host_->app.journal.Find("document.writeCopy.options"), 0);
  ExpectNoLeftovers();
}

TEST_F(DocumentWriterTest, AnActionThatCannotBePlayedWritesDirectly) {
  Fill();
  host_->app.faults.Fail("action.play", FourCC("nOpe"), 1);
  plan_.directWriteFallback = 0;
  ASSERT_EQ(SaveDocumentAndCopyFile(&plan_, 1, nullptr), kNoErr);
  EXPECT_EQ(FileJson(dir_.path() / "1_label.svg"), filledJson_);
  EXPECT_EQ(FileJson(templatePath_), templateJson_);
  EXPECT_EQ(plan_.directWriteFallback, 0);
  EXPECT_GE(host_->app.journal.Find("document.writeCopy.options qavi-svg 0x400200"), 0);
}

TEST_F(DocumentWriterTest, AnOnDiskNotificationThatNeverComesEndsInTheBoundedWait) {
  std::ofstream(dir_.path() / "1_label.svg") << "an older output";
  Fill();
  SetWriteFlagWaitBound({.timeLimit = std::chrono::milliseconds(50), .maxRounds = 100});
  host_->app.faults.Fail("notify.onDisk", FourCC("late"));
  EXPECT_EQ(SaveDocumentAndCopyFile(&plan_, 1, nullptr), kWriteWaitExpiredErr);
  host_->app.faults.Clear();
  EXPECT_EQ(FileBytes(dir_.path() / "1_label.svg"), "an older output");
  EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
}

TEST_F(DocumentWriterTest, PrintingPrintsTheFilledStateAndChecksThePrint) {
  host_->app.journal.Clear();
  Fill();
  plan_.printMode = 1;
  plan_.duplexMode = 1;
  ASSERT_EQ(PrintDocumentPages(plan_), kNoErr);
  ASSERT_EQ(host_->app.printJobs.size(), 1u);
  EXPECT_TRUE(host_->app.printJobs[0].duplex);
  EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
  Fill();
  host_->app.faults.Fail("print", FourCC("jam!"));
  EXPECT_EQ(PrintDocumentPages(plan_), FourCC("jam!"));
  host_->app.faults.Clear();
  EXPECT_EQ(host_->app.printJobs.size(), 1u);
  EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
}

}  // namespace
