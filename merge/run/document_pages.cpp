#include "merge/run/document_pages.h"

#include <filesystem>
#include <string>

#include "merge/run/document_ops.h"
#include "plugin/globals.h"
#include "plugin/path_helpers.h"
#include "plugin/suites.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/document.h"
#include "platform/suites/file_format.h"
#include "platform/win/services.h"

namespace document_pages_detail {
namespace {

// A name beside path that no file has: where an output is made before it is moved into place.
std::string UnusedPathBeside(const std::string& path) {
  const std::string folder = SplitOutputPath(path).folder;
  std::error_code ec;
  for (std::uint32_t n = 1;; ++n) {
    std::string candidate = folder + "~qavi-output-" + std::to_string(n) + ".tmp";
    if (!std::filesystem::exists(std::filesystem::path(candidate), ec)) return candidate;
  }
}

// The output's name and the template's format; a name that is the template's own file is refused.
AIErr PrepareOutput(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list, AIFileFormatHandle* format) {
  *format = nullptr;
  if (AIErr err = HostSuite<AIDocumentSuite>()->GetDocumentFileFormat(format); err != kNoErr) return err;
  if (!*format) return kTemplateNeverSavedErr;
  std::string formatName;
  if (AIErr err = HostSuite<AIFileFormatSuite>()->GetFileFormatName(*format, &formatName); err != kNoErr) return err;
  if (AIErr err = MakeOutputFileName(plan, serial, list); err != kNoErr) return err;
  if (SameFilePath(plan->outputPath, plan->templatePath)) return kOutputFileErr;
  return kNoErr;
}

// Moves a finished file over the output; on a failure the file is removed and the output stays.
AIErr MoveIntoPlace(const std::string& made, const std::string& output) {
  if (os::ReplaceFile(made, output)) return kNoErr;
  os::DeleteFile(made);
  return kOutputFileErr;
}

// The direct write: the document in the template's format beside the output, then moved over it.
AIErr WriteReplacing(const std::string& output, AIFileFormatHandle format) {
  const std::string made = UnusedPathBeside(output);
  if (AIErr err = HostSuite<AIDocumentSuite>()->WriteCopy(made.c_str(), format, kOutputWriteOptions, false);
      err != kNoErr) {
    os::DeleteFile(made);
    return err;
  }
  return MoveIntoPlace(made, output);
}

// The template's file (just saved with the filled state) copied beside the output, then moved over it.
AIErr CopyReplacing(const std::string& source, const std::string& output) {
  const std::string made = UnusedPathBeside(output);
  if (CopyFileBetweenPaths(source, made) == 0) {
    os::DeleteFile(made);
    return kOutputFileErr;
  }
  return MoveIntoPlace(made, output);
}

// The result of a writer: the bracket's own failure first (a refused handle means nothing was
// written), then the undo's.
AIErr WriterResult(const DocumentOperationOutcome& outcome, AIErr bracket) {
  const AIErr own = outcome.OperationError();
  return own != kNoErr ? own : bracket;
}

// A writer that could not start: the fill is taken back all the same.
AIErr UndoAfter(AIErr failure) {
  UndoDocumentFill();
  return failure;
}

}  // namespace
}  // namespace document_pages_detail

namespace dpd = document_pages_detail;

std::int32_t PagesPerOutputDocument(const PageSettings& settings, const KumihanRunPlan& plan) {
  if (plan.documentArtboards > 1) return 1;
  if (plan.printMode) return plan.duplexMode ? 2 : 1;
  return std::max<std::int32_t>(settings.artboardsPerDocument, 1);
}

AIErr WriteDocumentCopy(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list) {
  AIFileFormatHandle format = nullptr;
  if (AIErr err = dpd::PrepareOutput(plan, serial, list, &format); err != kNoErr) return dpd::UndoAfter(err);
  const std::string output = plan->outputPath;
  DocumentOperationOutcome outcome;
  const AIErr bracket =
      RunDocumentOperation({[&] { return dpd::WriteReplacing(output, format); }, UndoDocumentFill}, &outcome);
  return dpd::WriterResult(outcome, bracket);
}

AIErr SaveDocumentAndCopyFile(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list) {
  AIFileFormatHandle format = nullptr;
  if (AIErr err = dpd::PrepareOutput(plan, serial, list, &format); err != kNoErr) {
    plan->directWriteFallback = 0;
    return dpd::UndoAfter(err);
  }
  const std::string output = plan->outputPath;
  auto save = [&]() -> AIErr {
    if (plan->directWriteFallback) return dpd::WriteReplacing(output, format);
    QaviGlobals& g = *gQaviGlobals;
    g.docWriteOnDiskComplete = 0;
    if (HostSuite<AIActionManagerSuite>()->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr) != kNoErr) {
      plan->directWriteFallback = 1;
      return dpd::WriteReplacing(output, format);
    }
    if (AIErr err = WaitForWriteFlag(&g.docWriteOnDiskComplete); err != kNoErr) return err;
    return dpd::CopyReplacing(plan->templatePath, output);
  };
  DocumentOperationOutcome outcome;
  const AIErr bracket = RunDocumentOperation({save, UndoDocumentFill}, &outcome);
  plan->directWriteFallback = 0;
  return dpd::WriterResult(outcome, bracket);
}

AIErr PrintDocumentPages(const KumihanRunPlan& plan) {
  AIDocumentHandle document = nullptr;
  if (AIErr err = HostSuite<AIDocumentSuite>()->GetDocument(&document); err != kNoErr) return dpd::UndoAfter(err);
  auto print = [&]() -> AIErr {
    if (AIErr err = HostSuite<AIDocumentSuite>()->SetDocumentModified(false); err != kNoErr) return err;
    return HostSuite<AIDocumentListSuite>()->Print(document, kActionDialogOff, plan.duplexMode != 0);
  };
  DocumentOperationOutcome outcome;
  const AIErr bracket = RunDocumentOperation({print, UndoDocumentFill}, &outcome);
  return dpd::WriterResult(outcome, bracket);
}
