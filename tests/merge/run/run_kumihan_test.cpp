// The data-merge run in a started module, over a test mode: kinds 0 and 1 drive the real driver
// of the current artboard; kinds 2 and 3 fill the template as the drivers of added artboards and of
// output documents do (an artboard added, one document written directly or saved through the save
// action and taken back). Each row checks the messages and the host "undo" commands, that the
// template document and its file are as before, and that every flag, the panels, the context and
// the cursor are put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/doc/persist.h"
#include "host/driver.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/document_ops.h"
#include "merge/run/document_pages.h"
#include "merge/run/imposition.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_dialogs.h"
#include "merge/run/run_kumihan.h"
#include "merge/run/template_keep.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/notifier.h"
#include "platform/suites/panel.h"
#include "platform/suites/undo.h"
#include "tests/merge/run/run_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using host::Answer;

constexpr const char* kLayoutKey = "VKT_pvdla_Assign_L";

// The test mode: PrepareRun's result, the data-file answer and the run body are the row's.
class RunTestMode final : public KumihanCtrlr {
 public:
  RunTestMode() {
    SetDefaultPageSettings(&settings);
    settings.columns = 2;
    settings.rows = 2;
    settings.unitWidth = 100;
    settings.unitHeight = 50;
    settings.arrayWidth = 200;
    settings.arrayHeight = 100;
    settings.artboardsPerDocument = 4;
    pageSettings = &settings;
  }
  AIErr PrepareRun(bool) override {
    ++prepared;
    return prepareResult;
  }
  void FinishRun() override { ++finished; }
  bool HasDataFile() override { return hasData; }
  AIErr Run(std::int16_t kind) override {
    ranKind = kind;
    if (body) return body(kind);
    if (kind == kRunArtboardPages) return ImportPagesOnArtboards(settings, &runPlan, false);
    if (kind == kRunDocumentPages) return WriteDocuments();
    // The current-artboard driver; a stop is undone by the mode, as the Layout mode does.
    const AIErr e = ImportRecordsOnArtboard(settings, kind == kRunOneRecord);
    if (e == kRunAbortedErr || e == FourCC("STOP")) HostSuite<AIUndoSuite>()->UndoChanges();
    return e;
  }
  // Two output documents, each a filled template written by the document run's writers (directly,
  // or through the save action) and taken back by them.
  AIErr WriteDocuments() {
    for (std::int64_t serial = 1; serial <= 2; ++serial) {
      testing_support::AddTemplateRectangle(300, 300, 50, 50, false);
      writes.push_back(gQaviGlobals->directWriteCopies ? "direct" : runPlan.directWriteFallback ? "fallback" : "save");
      const AIErr e = gQaviGlobals->directWriteCopies ? WriteDocumentCopy(&runPlan, serial, nullptr)
                                                      : SaveDocumentAndCopyFile(&runPlan, serial, nullptr);
      if (e != kNoErr) return e;
    }
    return kNoErr;
  }
  std::vector<std::string> writes;
  PageSettings settings{};
  AIErr prepareResult = kNoErr;
  bool hasData = true;
  int prepared = 0, finished = 0;
  int ranKind = -1;
  std::function<AIErr(std::int16_t)> body;
};

// Six records of one field.
const testing_support::DataTable kRunRecords = {{"One"}, {"Two"}, {"Three"}, {"Four"}, {"Five"}, {"Six"}};

class RunKumihanTest : public run_test::StartedModuleTest {
 protected:
  void SetUp() override {
    StartedModuleTest::SetUp();
    if (HasFatalFailure()) return;
    QaviGlobals& g = *gQaviGlobals;
    std::strcpy(g.assignTagKey, kLayoutKey);
    const auto data = testing_support::WriteBytes(dir_.path(), "data.csv", testing_support::SpreadsheetUtf8Csv(kRunRecords));
    std::strcpy(g.dataFilePath, data.string().c_str());
    g.dataFileBom = 1;
    g.separatorInUse = 2;
    g.currentRecord = 1;
    testing_support::AddAssignedPointText({100, 700}, "Name", kLayoutKey, "1");
    templatePath_ = (dir_.path() / "template.svg").string();
    std::string error;
    ASSERT_EQ(docs().Save(*docs().Current(), templatePath_, &error), kNoErr) << error;
    docs().CloseSteps();
    mode_ = std::make_unique<RunTestMode>();
    // The data-merge panel is shown: the runs of many pages hide it meanwhile.
    ASSERT_EQ(HostSuite<AIPanelSuite>()->Show(gPlugin->kumihanPanel, true), kNoErr);
    Remember();
  }
  void TearDown() override {
    mode_.reset();
    ShutDown();
    ModuleTest::TearDown();
  }
  host::doc::DocumentList& docs() { return host::doc::Documents(app()); }
  std::string Json() { return docs().Current() ? host::doc::CanonicalJson(*docs().Current()) : ""; }
  std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // What a run must leave as it was.
  void Remember() {
    json_ = Json();
    file_ = FileBytes(templatePath_);
    journalFrom_ = app().journal.Entries().size();
    shownFrom_ = app().user.Shown().size();
  }
  int UndoCommands() {
    int n = 0;
    const auto& entries = app().journal.Entries();
    for (std::size_t i = journalFrom_; i < entries.size(); ++i) n += entries[i] == "command undo";
    return n;
  }
  std::vector<std::string> Shown() {
    const auto& shown = app().user.Shown();
    return {shown.begin() + static_cast<long>(shownFrom_), shown.end()};
  }
  void Queue(Answer::Kind kind, std::string text = {}) {
    Answer a;
    a.kind = kind;
    a.text = std::move(text);
    app().user.Queue(a);
  }
  void QueueControl(int id, Answer::ControlVerb verb, int index = -1) {
    Answer a;
    a.kind = Answer::Kind::kControl;
    a.controlId = id;
    a.verb = verb;
    a.index = index;
    app().user.Queue(a);
  }
  AIErr Run(std::int16_t kind, bool keepStart = false) {
    std::int16_t* limit = kind >= kRunArtboardPages ? &mode_->settings.artboardsPerDocument : nullptr;
    return RunKumihan(*mode_, kind, false, limit, keepStart);
  }
  // Everything a run puts back, and the template as it was.
  void ExpectRestored(const std::string& row, bool templateSame = true) {
    SCOPED_TRACE(row);
    const QaviGlobals& g = *gQaviGlobals;
    EXPECT_EQ(g.runInProgress, 0);
    EXPECT_EQ(g.directWriteCopies, 1);
    EXPECT_EQ(g.stopRecordEnabled, 0);
    EXPECT_EQ(mode_->settings.artboardsPerDocument, 4);
    EXPECT_EQ(mode_->prepared, mode_->finished);
    EXPECT_EQ(app().contextDepth, 0);
    EXPECT_TRUE(app().additionalContexts.empty());
    EXPECT_TRUE(IsPanelShown(gPlugin->kumihanPanel));
    EXPECT_EQ(app().events.cursor, "arrow");
    if (templateSame) {
      EXPECT_EQ(Json(), json_);
      EXPECT_EQ(FileBytes(templatePath_), file_);
    }
    EXPECT_EQ(app().user.Pending(), 0u);
    EXPECT_TRUE(app().user.Failures().empty()) << app().user.Failures().front();
  }
  // A stand-in of the drivers of many pages: a rectangle and an artboard added to the template.
  static void FillTemplate() {
    testing_support::AddTemplateRectangle(300, 300, 50, 50, false);
    std::int32_t index = 0;
    HostSuite<AIArtboardSuite>()->AddArtboard({700, 841, 1295, 0}, "2", &index);
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::string templatePath_;
  std::unique_ptr<RunTestMode> mode_;
  std::string json_, file_;
  std::size_t journalFrom_ = 0, shownFrom_ = 0;
};

std::string Alert(const char* text) { return std::string("message: ") + text; }

// ---- the checks before the run: nothing changed, nothing undone

TEST_F(RunKumihanTest, ChecksBeforeTheRunChangeAndUndoNothing) {
  // No data file: the message, and the run never began.
  mode_->hasData = false;
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunOnePage), kNoDataFileErr);
  EXPECT_EQ(Shown(), std::vector<std::string>{Alert(kRunNeedsDataFileMessage)});
  EXPECT_EQ(mode_->prepared, 0);
  EXPECT_EQ(mode_->ranKind, -1);
  EXPECT_EQ(UndoCommands(), 0);
  ExpectRestored("no data file");

  // A cloud document on host 24.2 (and not on 24.1).
  mode_->hasData = true;
  Remember();
  docs().Current()->cloud = true;
  gQaviGlobals->hostMajorVersion = 24;
  gQaviGlobals->hostMinorVersion = 1;
  mode_->prepareResult = FourCC("!nNo");  // so that a run past the check stops at once
  Queue(Answer::Kind::kOk);  // the error alert of '!nNo'
  EXPECT_EQ(Run(kRunOnePage), FourCC("!nNo"));
  gQaviGlobals->hostMinorVersion = 2;
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunOnePage), kCanceledErr);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1], Alert(kCloudTemplateMessage));
  EXPECT_EQ(UndoCommands(), 0);
  docs().Current()->cloud = false;
  gQaviGlobals->hostMajorVersion = 31;
  ExpectRestored("cloud");

  // '!nNo' from the mode's preparation: shown, and not undone (the user's last action stays).
  Remember();
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunArtboardPages), FourCC("!nNo"));
  EXPECT_EQ(mode_->ranKind, -1);
  EXPECT_EQ(UndoCommands(), 0);
  mode_->prepareResult = kNoErr;
  ExpectRestored("'!nNo'");

  // Two open documents before pages on added artboards.
  Remember();
  host::doc::Document* first = docs().Current();
  docs().New(200, 200, kDocCMYKColorModel);
  docs().Activate(*first);
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunArtboardPages), kCanceledErr);
  EXPECT_EQ(Shown(), std::vector<std::string>{Alert(kCloseOtherDocumentsMessage)});
  EXPECT_EQ(UndoCommands(), 0);
  ExpectRestored("two documents");
  docs().Close(*docs().Nth(1));

  // No document at all.
  docs().Close(*docs().Current());
  Remember();
  EXPECT_NE(Run(kRunOnePage), kNoErr);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(UndoCommands(), 0);
  ExpectRestored("no document", false);
}

// ---- the real driver of the current artboard

TEST_F(RunKumihanTest, OnePageRunsTheDriverAndTellsTheEnd) {
  gQaviGlobals->stopRecordEnabled = 0;
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunOnePage, true), kNoErr);
  EXPECT_EQ(Shown(), std::vector<std::string>{Alert(kRunDoneMessage)});
  EXPECT_EQ(gQaviGlobals->currentRecord, 1) << "kept with keep-start-record";
  EXPECT_EQ(UndoCommands(), 0);
  EXPECT_NE(Json(), json_) << "four copies placed";
  EXPECT_NE(app().journal.Find("undo.text 組版QAVI7: "), -1);
  ExpectRestored("one page", false);
}

TEST_F(RunKumihanTest, ACancelledOnePageIsUndoneOnceByTheModeAlone) {
  app().events.cancelAfter = 3;
  Queue(Answer::Kind::kOk);  // the stop message
  EXPECT_EQ(Run(kRunOnePage), kRunAbortedErr);
  EXPECT_EQ(Shown(), std::vector<std::string>{Alert(kRunStoppedMessage)});
  EXPECT_EQ(UndoCommands(), 0);
  ExpectRestored("cancel after 3");
}

TEST_F(RunKumihanTest, AFailureAfterTheRunBeganIsToldAndUndoneOnce) {
  // The driver fails after it changed the document (its cells are filled, then the failure): told
  // before it is taken back, and the next run starts where this one did.
  mode_->body = [](std::int16_t) {
    testing_support::AddTemplateRectangle(10, 10, 5, 5, false);
    gQaviGlobals->currentRecord = 5;
    return FourCC("fLxx");
  };
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunOnePage), FourCC("fLxx"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"error: その他のエラーです。\nfLxx"});
  EXPECT_EQ(UndoCommands(), 1);
  EXPECT_EQ(gQaviGlobals->currentRecord, 1);
  ExpectRestored("a failing driver");

  // A failure of a run that changed nothing undoes nothing: the user's last step stays.
  Remember();
  mode_->body = [](std::int16_t) { return FourCC("fLxx"); };
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunOnePage), FourCC("fLxx"));
  EXPECT_EQ(UndoCommands(), 0);
  ExpectRestored("a failure without a change");

  // A failure the mode told already is not told twice; one without a text shows its code.
  Remember();
  mode_->body = [](std::int16_t) {
    ShowErrorAlert(FourCC("!nNo"));
    return FourCC("!nNo");
  };
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunOneRecord), FourCC("!nNo"));
  EXPECT_EQ(Shown().size(), 1u);
  Remember();
  mode_->body = [](std::int16_t) { return -1; };
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunOneRecord), -1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"error: その他のエラーです。\n-1"});
  ExpectRestored("told once");
}

// ---- runs of many pages

TEST_F(RunKumihanTest, AFailedTemplateWriteEndsTheRunBeforeAnyChange) {
  // The template holds an edit that is not saved yet.
  testing_support::AddTemplateRectangle(400, 400, 20, 20, false);
  docs().CloseSteps();
  Remember();
  mode_->body = [](std::int16_t) {
    FillTemplate();
    return kNoErr;
  };
  app().faults.Fail("document.writeCopy", FourCC("wrtF"), 1);
  Queue(Answer::Kind::kOk);  // the error alert; no dialog follows
  EXPECT_EQ(Run(kRunArtboardPages), FourCC("wrtF"));
  EXPECT_EQ(mode_->ranKind, -1);
  EXPECT_EQ(UndoCommands(), 0);
  ExpectRestored("template write");
}

TEST_F(RunKumihanTest, ArtboardPagesAreKeptAsACopyAndTheTemplateReopens) {
  // Six records at four a page: two pages, the second on an added artboard.
  const std::string copy = (dir_.path() / "result.svg").string();
  QueueControl(1, Answer::ControlVerb::kClick);  // the add-artboard dialog
  Queue(Answer::Kind::kOk);                      // done
  Queue(Answer::Kind::kText, copy);              // "saveacopy"
  EXPECT_EQ(Run(kRunArtboardPages), kNoErr);
  EXPECT_EQ(mode_->ranKind, kRunArtboardPages);
  ASSERT_TRUE(fs::exists(copy));
  std::unique_ptr<host::doc::Document> result;
  std::string error;
  ASSERT_TRUE(host::doc::ReadDocumentFile(copy, &result, &error)) << error;
  EXPECT_EQ(result->content().artboards.size(), 2u);
  EXPECT_EQ(docs().Current()->filePath, templatePath_);
  EXPECT_EQ(UndoCommands(), 0);
  EXPECT_EQ(gQaviGlobals->currentRecord, 7) << "six records: the line end after the last starts no record";
  ExpectRestored("saved copy");

  // A cancelled save asks; No asks the save again, Yes drops the result.
  gQaviGlobals->currentRecord = 1;
  Remember();
  QueueControl(1, Answer::ControlVerb::kClick);
  Queue(Answer::Kind::kOk);
  Queue(Answer::Kind::kCancel);  // "saveacopy"
  Queue(Answer::Kind::kNo);
  Queue(Answer::Kind::kCancel);
  Queue(Answer::Kind::kYes);
  EXPECT_EQ(Run(kRunArtboardPages), kNoErr);
  const auto shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("yes-no: ") + kDropResultQuestion), 2)
      << ::testing::PrintToString(shown);
  ExpectRestored("result dropped");
}

// Shift+Alt held between pages and the question answered Yes: the driver's stop message, and the
// template taken back from its file without an undo.
TEST_F(RunKumihanTest, AStopBetweenArtboardPagesRevertsTheTemplate) {
  app().events.keys = {{0, 1}, {1, 1}};  // shift and alt go down at the first event processing
  app().events.pendingEventsCalls = 0;
  QueueControl(1, Answer::ControlVerb::kClick);
  Queue(Answer::Kind::kYes);  // stop?
  Queue(Answer::Kind::kOk);   // the stop message
  EXPECT_EQ(Run(kRunArtboardPages), kRunAbortedErr);
  app().keysDown.clear();
  EXPECT_EQ(UndoCommands(), 0);
  EXPECT_EQ(docs().Current()->filePath, templatePath_);
  ExpectRestored("Shift+Alt, Yes");
}

TEST_F(RunKumihanTest, SeveralArtboardsAskAndFillOnePageFromAFreshPlan) {
  std::int32_t index = 0;
  ASSERT_EQ(HostSuite<AIArtboardSuite>()->AddArtboard({700, 841, 1295, 0}, "B", &index), kNoErr);
  std::string error;
  ASSERT_EQ(docs().Save(*docs().Current(), templatePath_, &error), kNoErr) << error;
  docs().CloseSteps();
  Remember();
  mode_->runPlan.pageCount = 99;  // a stale plan of an earlier run
  Queue(Answer::Kind::kOk);                                  // the artboard question
  Queue(Answer::Kind::kOk);                                  // done
  Queue(Answer::Kind::kText, (dir_.path() / "r.svg").string());  // "saveacopy"
  EXPECT_EQ(Run(kRunArtboardPages), kNoErr);
  EXPECT_EQ(mode_->runPlan.documentArtboards, 2);
  EXPECT_EQ(mode_->runPlan.pageCount, 2) << "six records at four a page, counted for this run";
  const auto shown = Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], std::string("ok-cancel: ") + kSeveralArtboardsQuestion);
  ExpectRestored("several artboards");
}

// Kind 3 with Ctrl+Alt+Shift: the document run's writers save through the save action, the first
// document directly because Ctrl is still held at the dialog's OK; the template's file is put back
// byte for byte, and the next run writes directly again.
TEST_F(RunKumihanTest, SavesThroughTheSaveActionLeaveTheTemplateFileAsItWas) {
  for (auto key : {0, 1, 2}) app().keysDown.insert(key);  // shift, alt, ctrl
  QueueControl(1, Answer::ControlVerb::kClick);  // the batch dialog
  Queue(Answer::Kind::kOk);                      // done
  EXPECT_EQ(Run(kRunDocumentPages), kNoErr);
  app().keysDown.clear();
  EXPECT_EQ(mode_->writes, (std::vector<std::string>{"fallback", "save"}));
  EXPECT_NE(app().journal.Find("action.play"), -1);
  // Each output holds its filled page: the template's objects and the rectangle of the fill.
  for (const char* name : {"1_template.svg", "2_template.svg"}) {
    std::unique_ptr<host::doc::Document> output;
    std::string error;
    ASSERT_TRUE(host::doc::ReadDocumentFile((dir_.path() / name).string(), &output, &error)) << name << error;
    EXPECT_NE(host::doc::CanonicalJson(*output), json_) << name;
  }
  ExpectRestored("save action");

  Remember();
  mode_->writes.clear();
  QueueControl(1, Answer::ControlVerb::kClick);
  Queue(Answer::Kind::kYes);  // the first run's outputs replaced
  Queue(Answer::Kind::kOk);
  EXPECT_EQ(Run(kRunDocumentPages), kNoErr);
  EXPECT_EQ(mode_->writes, (std::vector<std::string>{"direct", "direct"}));
  ExpectRestored("direct again");
}

// A write failing in the driver: told with the output it concerns, never as completed; the writer
// took its fill back already, so the run undoes nothing more (the step closed before the run stays).
TEST_F(RunKumihanTest, AWriteFailingInTheDriverIsToldAndNotUndoneTwice) {
  app().faults.Fail("document.writeCopy", FourCC("wrtF"), 1);
  QueueControl(1, Answer::ControlVerb::kClick);
  Queue(Answer::Kind::kOk);  // the error alert
  EXPECT_EQ(Run(kRunDocumentPages), FourCC("wrtF"));
  EXPECT_EQ(UndoCommands(), 1) << "the writer's own";
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "error: その他のエラーです。\n" + (dir_.path() / "1_template.svg").string() + "\nwrtF");
  ExpectRestored("write failure");
}

// The add-artboard dialog's "指定上限を超えて追加する" is offered again as the last run left it, and K
// (raised to the page count while the box is on) is put back after every run; a new data-merge
// controller switches the choice on again.
TEST_F(RunKumihanTest, TheAddBeyondLimitChoiceIsRememberedBetweenRuns) {
  mode_->settings.artboardsPerDocument = 1;
  std::vector<std::int16_t> limits;
  mode_->body = [&](std::int16_t) {
    limits.push_back(mode_->settings.artboardsPerDocument);
    return kNoErr;
  };
  auto run = [&](bool uncheck) {
    QueueControl(kAddBeyondLimitBox, Answer::ControlVerb::kCheck, uncheck ? 0 : 1);
    QueueControl(1, Answer::ControlVerb::kClick);
    Queue(Answer::Kind::kOk);                                      // done
    Queue(Answer::Kind::kText, (dir_.path() / "r.svg").string());  // "saveacopy"
    std::filesystem::remove(dir_.path() / "r.svg");  // a copy standing there would be asked about first
    EXPECT_EQ(Run(kRunArtboardPages), kNoErr);
    EXPECT_EQ(mode_->settings.artboardsPerDocument, 1);
  };
  run(true);
  EXPECT_EQ(gAddBeyondLimitChoice, 0);
  QueueControl(1, Answer::ControlVerb::kClick);
  Queue(Answer::Kind::kOk);
  Queue(Answer::Kind::kText, (dir_.path() / "r.svg").string());
  std::filesystem::remove(dir_.path() / "r.svg");
  EXPECT_EQ(Run(kRunArtboardPages), kNoErr);
  EXPECT_EQ(mode_->runPlan.addBeyondLimit, 0) << "offered unchecked";
  run(false);
  EXPECT_EQ(limits, (std::vector<std::int16_t>{1, 1, 2})) << "K is the page count while the box is on";
  RunTestMode another;
  EXPECT_EQ(gAddBeyondLimitChoice, 1);
  mode_->settings.artboardsPerDocument = 4;
  ExpectRestored("remembered choice", false);
}

// The template reopened after saves through the save action fails: the file has its bytes back
// all the same, and the failure is told, not reported as success.
TEST_F(RunKumihanTest, AFailedReopenAfterSavesIsToldAndTheFileIsBack) {
  gQaviGlobals->directWriteCopies = 0;
  app().faults.Fail("document.open", FourCC("opnF"), 1);
  QueueControl(1, Answer::ControlVerb::kClick);  // the batch dialog
  Queue(Answer::Kind::kOk);                      // done
  Queue(Answer::Kind::kOk);                      // the error alert
  EXPECT_EQ(Run(kRunDocumentPages), FourCC("opnF"));
  EXPECT_EQ(mode_->writes, (std::vector<std::string>{"save", "save"}));
  EXPECT_EQ(FileBytes(templatePath_), file_);
  const auto shown = Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().rfind("error: ", 0), 0u) << shown.back();
  gQaviGlobals->directWriteCopies = 1;
  ExpectRestored("reopen failed", false);
}

// The pixel grid is off while a run fills the template and on again afterwards; a modified template
// is written before a run of many pages with the grid as the user had it.
TEST_F(RunKumihanTest, ThePixelGridIsOffForTheRunOnlyAndStaysInTheTemplateFile) {
  docs().Current()->content().alignToPixelGrid = true;
  std::string error;
  ASSERT_EQ(docs().Save(*docs().Current(), templatePath_, &error), kNoErr) << error;
  testing_support::AddTemplateRectangle(400, 400, 20, 20, false);  // an edit not saved yet
  docs().CloseSteps();
  bool gridDuringRun = true;
  mode_->body = [&](std::int16_t) {
    gridDuringRun = docs().Current()->content().alignToPixelGrid;
    return kCanceledErr;  // a cancel inside the run: the template comes back from its file
  };
  QueueControl(1, Answer::ControlVerb::kClick);
  EXPECT_EQ(Run(kRunArtboardPages), kCanceledErr);
  EXPECT_FALSE(gridDuringRun);
  EXPECT_TRUE(docs().Current()->content().alignToPixelGrid);
  std::unique_ptr<host::doc::Document> written;
  ASSERT_TRUE(host::doc::ReadDocumentFile(templatePath_, &written, &error)) << error;
  EXPECT_TRUE(written->content().alignToPixelGrid) << "the template file keeps the user's grid";
  EXPECT_EQ(host::doc::CanonicalJson(*written), Json()) << "the edit was written and is back";
  ExpectRestored("pixel grid", false);
}

}  // namespace

namespace {

// ---- the template's file before, during and after a run

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Cancel in the add-artboard, batch and print dialogs: the user's edits not saved yet are not
// written into the template's file, and the document keeps them.
TEST_F(RunKumihanTest, CancelInEachDialogLeavesTheTemplatesFileAsItWas) {
  testing_support::AddTemplateRectangle(400, 400, 20, 20, false);  // an edit not saved yet
  docs().CloseSteps();
  struct Row {
    const char* name;
    std::int16_t kind;
    bool print;
  };
  for (const Row& row : {Row{"add-artboard dialog", kRunArtboardPages, false}, Row{"batch dialog", kRunDocumentPages, false},
                         Row{"print dialog", kRunDocumentPages, true}}) {
    SCOPED_TRACE(row.name);
    Remember();
    const std::vector<std::string> files = FilesIn(dir_.path());
    Queue(Answer::Kind::kCancel);
    EXPECT_EQ(RunKumihan(*mode_, row.kind, row.print, &mode_->settings.artboardsPerDocument, false), kCanceledErr);
    EXPECT_EQ(mode_->ranKind, -1);
    EXPECT_TRUE(docs().Current()->modified) << "the edit stays the user's, not saved";
    EXPECT_EQ(FilesIn(dir_.path()), files) << "nothing written beside the template";
    ExpectRestored(row.name);
  }
}

// A template never saved has no format and no file to take the run back from: kinds 2 and 3 and
// printing end at once with the message, before anything is written or prepared.
TEST_F(RunKumihanTest, ANeverSavedTemplateIsToldBeforeAnythingIsWritten) {
  docs().Close(*docs().Current());
  docs().New(595.2756, 841.8898, kDocCMYKColorModel);
  testing_support::AddAssignedPointText({100, 700}, "Name", kLayoutKey, "1");
  for (bool print : {false, true}) {
    for (std::int16_t kind : {kRunArtboardPages, kRunDocumentPages}) {
      if (print && kind != kRunDocumentPages) continue;
      SCOPED_TRACE(std::to_string(kind) + (print ? " printed" : ""));
      Remember();
      Queue(Answer::Kind::kOk);
      EXPECT_EQ(RunKumihan(*mode_, kind, print, &mode_->settings.artboardsPerDocument, false), kTemplateNeverSavedErr);
      EXPECT_EQ(Shown(), std::vector<std::string>{Alert(kTemplateNeverSavedMessage)});
      EXPECT_EQ(mode_->prepared, 0);
      EXPECT_EQ(app().journal.Find("document.writeCopy", journalFrom_), -1);
      EXPECT_EQ(app().journal.Find("document.save", journalFrom_), -1);
      ExpectRestored("never saved", false);
    }
  }
}

// Saves through the save action: the template's bytes wait in a copy beside it from before the
// first save until the end of the run. A fault at each step leaves the template's file as it was,
// or, when the bytes cannot be moved back, the copy there, named in the alert, with the document
// open.
TEST_F(RunKumihanTest, AFaultAtEachStepOfSavesThroughTheSaveActionLeavesTheTemplateOrItsCopy) {
  const std::string kept = KeptTemplateCopyPath(templatePath_);
  struct Row {
    const char* name;
    const char* op;
    int call;
    std::vector<std::string> writes;  // what the mode's two documents went through
    bool told;                        // an alert
    bool copyStays;
  };
  const Row rows[] = {
      // The save action failing switches that document to the direct write.
      {"the first save", "document.write", 1, {"save", "save"}, false, false},
      {"a later save", "document.write", 2, {"save", "save"}, false, false},
      // The copy of the template's bytes cannot be made: nothing starts.
      {"the kept copy", "file.copy", 1, {}, true, false},
      {"a later output's copy", "file.copy", 3, {"save", "save"}, true, false},
      // Moves: the kept copy into place, the two outputs, the restore.
      {"the restore", "file.replace", 4, {"save", "save"}, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Remember();
    gQaviGlobals->directWriteCopies = 0;
    mode_->writes.clear();
    app().faults.Clear();
    app().faults.Fail(row.op, FourCC("fLtY"), row.call);
    QueueControl(1, Answer::ControlVerb::kClick);  // the batch dialog
    Queue(Answer::Kind::kOk);                      // done, or the alert
    if (row.copyStays) Queue(Answer::Kind::kOk);   // done, then the copy that stays
    const AIErr e = Run(kRunDocumentPages);
    EXPECT_EQ(mode_->writes, row.writes);
    EXPECT_EQ(e != kNoErr, row.told);
    const auto shown = Shown();
    ASSERT_FALSE(shown.empty());
    if (row.copyStays) {
      EXPECT_NE(shown.back().find(kept), std::string::npos) << shown.back();
      ASSERT_TRUE(fs::exists(kept));
      EXPECT_EQ(FileBytes(kept), file_) << "the copy holds the template's bytes";
      ASSERT_NE(docs().Current(), nullptr) << "the document stays open";
      EXPECT_EQ(docs().Current()->filePath, templatePath_);
      // What the user does with the copy the alert names: put it back.
      fs::rename(kept, templatePath_);
    } else {
      EXPECT_EQ(shown.back().rfind(row.told ? "error: " : "message: 処理を完了しました。", 0), 0u) << shown.back();
      EXPECT_FALSE(fs::exists(kept));
    }
    EXPECT_EQ(FileBytes(templatePath_), file_);
    gQaviGlobals->directWriteCopies = 1;
    ExpectRestored(row.name, !row.copyStays);
    for (const char* output : {"1_template.svg", "2_template.svg"}) fs::remove(dir_.path() / output);
  }
}

}  // namespace
