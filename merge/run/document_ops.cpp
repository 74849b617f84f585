/*
 * Runs whole-document operations inside the host's additional application-context bracket, and
 * holds the helpers around them: a reserved temporary name beside an output, closing and reopening
 * the template, host commands and the undo that takes a fill back, and a bounded event-pumping
 * wait for a write flag. RunDocumentOperation keeps a fixed order: request the handle, push the
 * context, run the operation, pop, run the follow-up, release the handle. The wait's bound lives
 * in one function-local static that the getter and setter share.
 */
#include "merge/run/document_ops.h"

#include <filesystem>
#include <thread>

#include "merge/run/output_names.h"
#include "merge/run/run_report.h"

#include "merge/fill/fill_guard.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/context.h"
#include "platform/suites/document.h"
#include "platform/suites/menu.h"
#include "platform/suites/undo.h"
#include "platform/suites/user.h"
#include "platform/win/services.h"

namespace document_ops_detail {

// A step's result; whatever it raises becomes its result, so that the bracket always closes.
AIErr RunStep(const DocumentStep& step) { return step ? RunFillStep(step) : kNoErr; }

// Built on first use with WriteFlagWait's defaults; SetWriteFlagWaitBound overwrites this same
// object, so a changed bound holds for every later wait.
WriteFlagWait& ModuleWriteFlagWait() {
  static WriteFlagWait bound;
  return bound;
}

// The list's order is its priority: {0, X, Y} gives X even when Y is also an error.
AIErr FirstOf(std::initializer_list<AIErr> results) {
  for (AIErr e : results)
    if (e != kNoErr) return e;
  return kNoErr;
}

}  // namespace document_ops_detail

AIErr DocumentOperationOutcome::OperationError() const {
  return document_ops_detail::FirstOf({handleRequest, operation});
}

AIErr RunDocumentOperation(const DocumentOperation& op, DocumentOperationOutcome* outcome) {
  using document_ops_detail::FirstOf;
  using document_ops_detail::RunStep;
  DocumentOperationOutcome local;
  // A null outcome still gets a full record, so the steps below write to one place; it is reset so
  // a reused outcome holds nothing from an earlier call.
  DocumentOperationOutcome& out = outcome ? *outcome : local;
  out = {};
  const auto* contexts = HostSuite<AIContextSuite>();
  if (!contexts) return kCantHappenErr;

  AIAppContextHandle handle = nullptr;
  out.handleRequest = contexts->GetAdditionalContext(&handle);
  if (out.handleRequest == kNoErr) {
    AIAppContextHandle pushed = nullptr;
    out.context = contexts->PushAppContext(gPlugin ? gPlugin->PluginRef() : nullptr, &pushed);
    if (out.context == kNoErr) {
      out.operationRan = true;
      out.operation = RunStep(op.operation);
      // Popped only after a successful push; the pop's result replaces the push's, so a pop
      // failure is what context holds.
      out.context = contexts->PopAppContext(pushed);
    }
  }
  // Runs whether the handle was refused or the operation failed, so a writer's undo always
  // happens.
  out.followUp = RunStep(op.followUp);
  if (out.handleRequest == kNoErr) {
    AIDocumentHandle document = nullptr;
    // A document that cannot be fetched (the operation may have closed it) is handed back as null.
    if (HostSuite<AIDocumentSuite>()->GetDocument(&document) != kNoErr) document = nullptr;
    const AIErr back = contexts->ReleaseAdditionalContext(handle, document);
    // Keeps the first context failure: a failed pop is not hidden by a successful release.
    if (out.context == kNoErr) out.context = back;
  }
  // Example: without wholeWork, a refused handle with a successful follow-up returns 0; the caller
  // learns of the skip from the outcome.
  return FirstOf({op.wholeWork ? out.handleRequest : kNoErr, out.operation, out.followUp, out.context});
}

std::string UnusedPathBeside(std::string_view path, std::string_view prefix) {
  const std::string folder = SplitOutputPath(path).folder;
  // Unbounded: the loop ends only when a name is reserved, trying prefix1.tmp, prefix2.tmp and on.
  for (std::uint32_t n = 1;; ++n) {
    std::string candidate = folder + std::string(prefix) + std::to_string(n) + ".tmp";
    std::string standing;
    switch (os::ReserveFileName(candidate, &standing)) {
      case os::NameReservation::kReserved: return candidate;
      case os::NameReservation::kInUse: break;  // another running copy's write: passed by untold
      case os::NameReservation::kTaken: NoteLeftoverKept(standing); break;
    }
  }
}

AIErr CloseAndReopenTemplate(const std::string& templatePath, const std::function<AIErr()>& beforeOpen) {
  const auto* documents = HostSuite<AIDocumentSuite>();
  const auto* list = HostSuite<AIDocumentListSuite>();
  AIDocumentHandle document = nullptr;
  if (AIErr e = documents->GetDocument(&document); e != kNoErr) return e;
  if (AIErr e = documents->SetDocumentModified(false); e != kNoErr) return e;
  if (AIErr e = list->Close(document); e != kNoErr) return e;
  if (beforeOpen)
    if (AIErr e = beforeOpen(); e != kNoErr) return e;
  AIDocumentHandle reopened = nullptr;
  return list->Open(templatePath.c_str(), -1, kActionDialogOff, false, &reopened);
}

AIErr RunHostCommand(const char* name) {
  AICommandID command = 0;
  if (AIErr err = HostSuite<AICommandManagerSuite>()->GetCommandIDFromName(name, &command); err != kNoErr)
    return err;
  return HostSuite<AIMenuSuite>()->InvokeCommand(command);
}

AIErr RunUndoCommand() { return RunHostCommand(kUndoCommand); }

AIErr UndoDocumentFill() {
  const AIErr undone = RunUndoCommand();
  AIDocumentHandle document = nullptr;
  // Closing the undo step is tried even when the undo failed; the undo's error comes first.
  AIErr closed = HostSuite<AIDocumentSuite>()->GetDocument(&document);
  if (closed == kNoErr) closed = HostSuite<AIUndoSuite>()->CloseUndoStep(document);
  return undone != kNoErr ? undone : closed;
}

AIErr WaitForWriteFlag(std::int32_t* flag, const WriteFlagWait& bound) {
  if (!flag) return kBadParameterErr;
  const auto* user = HostSuite<AIUserSuite>();
  const auto deadline = std::chrono::steady_clock::now() + bound.timeLimit;
  // The flag is checked before each round, so a flag already set returns at once; the first round
  // processes events without pausing.
  for (std::int32_t round = 0; !*flag; ++round) {
    // With maxRounds 0 a wait on an unset flag expires before any event is processed.
    if (round >= bound.maxRounds || std::chrono::steady_clock::now() >= deadline) return kWriteWaitExpiredErr;
    if (round > 0 && bound.pause.count() > 0) std::this_thread::sleep_for(bound.pause);
    if (AIErr err = user->ProcessPendingEvents(); err != kNoErr) return err;
  }
  *flag = 0;
  return kNoErr;
}

AIErr WaitForWriteFlag(std::int32_t* flag) { return WaitForWriteFlag(flag, WriteFlagWaitBound()); }

const WriteFlagWait& WriteFlagWaitBound() { return document_ops_detail::ModuleWriteFlagWait(); }

void SetWriteFlagWaitBound(const WriteFlagWait& bound) { document_ops_detail::ModuleWriteFlagWait() = bound; }
