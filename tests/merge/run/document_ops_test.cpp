// The document-operation bracket (the additional context handle, the pushed context around the
// operation, the follow-up steps, the handle given back with the document), the undo of a filled
// document, and the bounded wait for a write flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "merge/run/document_ops.h"
#include "plugin/ai_error.h"
#include "tests/support/merge_templates.h"

namespace {

class DocumentOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = std::make_unique<testing_support::TemplateHost>(); }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(host_->app.additionalContexts.empty());
    EXPECT_TRUE(host_->app.contextErrors.empty());
    host_.reset();
  }
  // The journal's bracket entries and the steps' marks, in order.
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    for (const auto& e : host_->app.journal.Entries())
      if (e.rfind("context.", 0) == 0 || e.rfind("step ", 0) == 0) out.push_back(e);
    return out;
  }
  DocumentStep Mark(std::string name, AIErr result = kNoErr) {
    return [this, name, result] {
      host_->app.journal.Record("step " + name + " depth " + std::to_string(host_->app.contextDepth));
      return result;
    };
  }
  std::unique_ptr<testing_support::TemplateHost> host_;
};

TEST_F(DocumentOpsTest, OperationInsidePushedContextFollowUpAfterHandleBackLast) {
  DocumentOperationOutcome outcome;
  EXPECT_EQ(RunDocumentOperation({Mark("write"), Mark("undo")}, &outcome), kNoErr);
  EXPECT_TRUE(outcome.operationRan);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"context.additional 1", "context.push", "step write depth 1",
                                               "context.pop", "step undo depth 0",
                                               "context.additional.back 1 untitled"}));
}

TEST_F(DocumentOpsTest, RefusedHandleSkipsTheOperationButNotTheFollowUp) {
  const AIErr refused = FourCC("nCtx");
  for (bool whole : {false, true}) {
    host_->app.journal.Clear();
    host_->app.faults.Fail("context.additional", refused, 0);
    DocumentOperationOutcome outcome;
    const AIErr result = RunDocumentOperation({Mark("write"), Mark("undo"), whole}, &outcome);
    host_->app.faults.Clear();
    // Only a routine whose whole work is the operation fails with the refusal; a writer sees it
    // in the outcome.
    EXPECT_EQ(result, whole ? refused : kNoErr) << whole;
    EXPECT_EQ(outcome.handleRequest, refused);
    EXPECT_EQ(outcome.OperationError(), refused);
    EXPECT_FALSE(outcome.operationRan);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"context.additional refused", "step undo depth 0"})) << whole;
  }
}

TEST_F(DocumentOpsTest, TheFirstFailureIsTheResultAndTheBracketCloses) {
  const AIErr writeErr = FourCC("wrIt"), undoErr = FourCC("unDo");
  struct Row {
    AIErr operation, followUp, expected;
  };
  for (const Row& row : {Row{writeErr, kNoErr, writeErr}, Row{kNoErr, undoErr, undoErr},
                         Row{writeErr, undoErr, writeErr}}) {
    host_->app.journal.Clear();
    DocumentOperationOutcome outcome;
    EXPECT_EQ(RunDocumentOperation({Mark("write", row.operation), Mark("undo", row.followUp)}, &outcome),
              row.expected);
    EXPECT_EQ(outcome.operation, row.operation);
    EXPECT_EQ(outcome.followUp, row.followUp);
    // The follow-up runs after a failed operation, and the handle always comes back.
    EXPECT_EQ(Trace().size(), 6u);
  }
  // A step that raises a host error ends with that error; the bracket still closes.
  host_->app.journal.Clear();
  EXPECT_EQ(RunDocumentOperation({[]() -> AIErr { throw ai::Error(writeErr); }, Mark("undo")}), writeErr);
  EXPECT_EQ(Trace().back().rfind("context.additional.back", 0), 0u);
}

TEST_F(DocumentOpsTest, UndoDocumentFillTakesBackTheLastStepAndClosesIt) {
  auto& docs = host_->docs;
  auto& doc = host_->doc;
  docs.CloseStep(doc);
  const AIArtHandle box = testing_support::AddTemplateRectangle(10, 100, 50, 50, false);
  ASSERT_NE(host_->Art(box), nullptr);
  EXPECT_EQ(UndoDocumentFill(), kNoErr);
  EXPECT_EQ(host_->Art(box), nullptr);
  EXPECT_GE(host_->app.journal.Find("command undo"), 0);
}

TEST_F(DocumentOpsTest, WaitForWriteFlagClearsASetFlagAndIsBoundedOtherwise) {
  std::int32_t flag = 1;
  EXPECT_EQ(WaitForWriteFlag(&flag), kNoErr);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(host_->app.events.pendingEventsTotal, 0);

  // Bounded on rounds: the host processes its events that often, then the wait gives up.
  EXPECT_EQ(WaitForWriteFlag(&flag, {.timeLimit = std::chrono::milliseconds(60'000), .maxRounds = 5}),
            kWriteWaitExpiredErr);
  EXPECT_EQ(host_->app.events.pendingEventsTotal, 5);
  // Bounded on time: many rounds allowed, a short time.
  EXPECT_EQ(WaitForWriteFlag(&flag, {.timeLimit = std::chrono::milliseconds(20), .maxRounds = 1'000'000'000}),
            kWriteWaitExpiredErr);
  EXPECT_GT(host_->app.events.pendingEventsTotal, 5);
  EXPECT_EQ(WaitForWriteFlag(nullptr), kBadParameterErr);
}

}  // namespace
