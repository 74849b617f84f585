// Operations on the template document as a whole (a write, a save, a close and reopen, a print)
// and what goes around them: the bracket with the host's additional application context, the
// host's "undo" command with the closed undo step that takes a filled document back, and the one
// bounded wait for a document-write notification.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/art_types.h"

// A name beside path (in its folder) taken for this write: prefix, the first number n that
// os::ReserveFileName takes for this process (nothing stands under the name nor beside it, and no
// other running copy of the program can take it meanwhile). Where a file is made whole before it is
// moved over the one it replaces; it is the process's until moved (os::ReplaceFile) or deleted
// (os::DeleteFile). A name another running write holds is passed by; a file passed by otherwise is
// one the leftover cleaning did not remove (a stopped write's on a file system that cannot mark it
// as ours, or a file of someone else's): the run's end message names it (NoteLeftoverKept).
std::string UnusedPathBeside(std::string_view path, std::string_view prefix);

// Closes the current document without saving (its modified flag cleared) and opens the file at
// templatePath again (no conversion, no dialog, not as a copy); between the two, beforeOpen (when
// given) may change the file, and its failure leaves the document closed and is returned. 0 or the
// first error.
AIErr CloseAndReopenTemplate(const std::string& templatePath, const std::function<AIErr()>& beforeOpen = {});

// The bounded wait for a document-write notification ran out: the host never told that the
// write was done. Shown as a file that could not be written.
inline constexpr AIErr kWriteWaitExpiredErr = FourCC("fWrt");

// A step of a document operation; 0 or the step's error.
using DocumentStep = std::function<AIErr()>;

struct DocumentOperation {
  DocumentStep operation;  // the write, save, reopen or print; may be empty
  DocumentStep followUp;   // what runs afterwards in any case (the undo steps of a writer); may be empty
  // The operation is all the calling routine does (a restore or a saved copy of the template): a
  // refused context handle is then the routine's result. Otherwise the refusal only skips the
  // operation and the routine goes on with its follow-up steps.
  bool wholeWork = false;
};

// What happened inside the bracket, step by step.
struct DocumentOperationOutcome {
  AIErr handleRequest = kNoErr;  // the host's refusal of the additional context (the operation skipped)
  AIErr operation = kNoErr;      // the operation's result (0 when skipped)
  AIErr followUp = kNoErr;
  AIErr context = kNoErr;        // pushing or popping the plug-in's context, handing the handle back
  bool operationRan = false;
  // The first failure of the operation's own part: its refused handle, its push, its result.
  AIErr OperationError() const;
};

// Runs one document operation in the bracket:
//   1. asks the host for an additional application-context handle; a refusal skips the operation;
//   2. pushes the plug-in's application context, runs the operation, pops the context;
//   3. runs the follow-up steps (also after a refusal or a failed operation);
//   4. hands an obtained handle back to the host together with the then current document.
// Returns the first failure: with wholeWork a refused handle, then the operation's error, the
// follow-up's, a context error. Without wholeWork a refused handle is not a failure of the call;
// callers for whom a skipped operation matters (a writer whose file must exist) read *outcome.
// Raises nothing: a host error raised inside a step is that step's result.
AIErr RunDocumentOperation(const DocumentOperation& op, DocumentOperationOutcome* outcome = nullptr);

// Carries out the host command name ("undo", "saveacopy") through the command manager and menu
// suites. 0 or the host's error.
AIErr RunHostCommand(const char* name);
// The host's "undo" command (command manager and menu suites): takes back the current document's
// last step. 0 or the host's error.
AIErr RunUndoCommand();
// The "undo" command, then the document's undo step closed (undo suite), so that the next undo
// returns to the state the document has now: how a filled output document is taken back to the
// template. The first error of the two; the second runs even when the first failed.
AIErr UndoDocumentFill();

// Bounds of the wait for a write flag: the host is let process its events until the flag is set,
// at most maxRounds times and for at most timeLimit (whichever ends first).
struct WriteFlagWait {
  std::chrono::milliseconds timeLimit{60'000};
  std::int32_t maxRounds = 1'000'000;
  std::chrono::microseconds pause{200};  // between rounds, so that a wait costs no whole core
};

// Lets the host process pending events until *flag is non-zero, then clears it: 0. When the bound
// runs out first, kWriteWaitExpiredErr; an error of the host's event processing ends the wait with
// that error. The flag is one of the document-write flags of the work record that the
// notification handler sets.
AIErr WaitForWriteFlag(std::int32_t* flag, const WriteFlagWait& bound);
// The same with the module's bound (WriteFlagWaitBound).
AIErr WaitForWriteFlag(std::int32_t* flag);

// The bound the run's writers wait with; a test may shorten it (and set it back).
const WriteFlagWait& WriteFlagWaitBound();
void SetWriteFlagWaitBound(const WriteFlagWait& bound);
