#include "merge/run/document_pages.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "merge/fill/fill_guard.h"
#include "merge/run/artboard_layout.h"
#include "merge/run/artboard_names.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/document_ops.h"
#include "merge/run/imposition.h"
#include "merge/run/imposition_guides.h"
#include "merge/run/output_ledger.h"
#include "merge/run/run_report.h"
#include "merge/run/stack_order.h"
#include "merge/run/template_keep.h"
#include "plugin/globals.h"
#include "plugin/path_helpers.h"
#include "plugin/plugin_object.h"
#include "plugin/prefs_data.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/file_format.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"
#include "platform/win/services.h"

namespace document_pages_detail {
namespace {

// Where an output is made before it is moved into place.
std::string OutputPathBeside(const std::string& path) { return UnusedPathBeside(path, "~qavi-output-"); }

bool AskYesNo(const std::string& question) {
  AIBoolean yes = false;
  return HostSuite<AIUserSuite>()->YesNoAlert(ToHostText(question).c_str(), &yes) == kNoErr && yes;
}

// The records of a document an earlier run wrote that this run does not place again: all of them
// unless the document is of this template and data file, else those outside the run's records.
std::vector<RecordRange> RecordsLostByReplacing(const LedgerDocument& earlier, const KumihanRunPlan& plan) {
  const QaviGlobals& g = *gQaviGlobals;
  if (!SameFilePath(earlier.templatePath, plan.templatePath) || !SameFilePath(earlier.dataPath, g.dataFilePath))
    return earlier.records;
  return RecordsOutside(earlier.records, plan.firstRecord, plan.lastRecord);
}

// One output document on its way to its name: what stood under the name when it was judged, and
// whether the document may replace it; the records the ledger notes for it; the file as it was made.
struct OutputPlacement {
  std::string output;
  os::FileStanding seen;
  bool replaces = false;  // a file the run did not write goes, as the user agreed
  const std::vector<std::int64_t>* records = nullptr;  // null: not kept in the ledger
  os::FileStanding made;
};

// A file of the output's name that this run did not write is replaced only when the user agrees; "No"
// stops the run before this document is written. A document an earlier run wrote whose records
// this run does not place again is asked about on its own, naming those records; any other file (an
// earlier document this run remakes, a file of the user's) is asked about once a run, at the first
// such file. What stood there is kept in *placement: the document is moved only while it stands
// there still.
AIErr AskBeforeReplacingEarlierFile(const KumihanRunPlan& plan, OutputPlacement* placement) {
  const std::string& output = placement->output;
  placement->seen = os::LookAtFile(output, false);
  placement->replaces = false;
  if (!placement->seen.exists || WrittenByThisRun(output)) return kNoErr;
  const OutputPathParts parts = SplitOutputPath(output);
  const std::string name = parts.base + parts.extension;
  std::vector<RecordRange> lost;
  if (const std::optional<LedgerDocument> earlier = LedgerDocumentAt(output))
    lost = RecordsLostByReplacing(*earlier, plan);
  if (!lost.empty()) {
    if (!AskYesNo(kReplaceEarlierQuestionHead + name + kReplaceRecordsQuestionMiddle + RecordRangesText(lost) +
                  kReplaceRecordsQuestionTail))
      return kStopErr;
  } else if (!EarlierOutputsMayBeReplaced()) {
    if (!AskYesNo(kReplaceEarlierQuestionHead + name + kReplaceEarlierQuestionTail)) return kStopErr;
    AllowEarlierOutputsReplaced();
  }
  placement->replaces = true;
  return kNoErr;
}

// The output's name and the template's format; a name that is the template's own file, or the copy
// of it that a run through the save action keeps, is refused, and a file the run did not write is
// replaced only as AskBeforeReplacingEarlierFile has it.
AIErr PrepareOutput(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list, AIFileFormatHandle* format,
                    OutputPlacement* placement) {
  *format = nullptr;
  if (AIErr err = HostSuite<AIDocumentSuite>()->GetDocumentFileFormat(format); err != kNoErr) return err;
  if (!*format) return kTemplateNeverSavedErr;
  std::string formatName;
  if (AIErr err = HostSuite<AIFileFormatSuite>()->GetFileFormatName(*format, &formatName); err != kNoErr) return err;
  if (AIErr err = MakeOutputFileName(plan, serial, list); err != kNoErr) return err;
  if (SameFilePath(plan->outputPath, plan->templatePath) ||
      SameFilePath(plan->outputPath, KeptTemplateCopyPath(plan->templatePath)))
    return kOutputFileErr;
  placement->output = plan->outputPath;
  return AskBeforeReplacingEarlierFile(*plan, placement);
}

// Whether the bracket's operation ran and succeeded (the file written, the job printed).
bool OperationDone(const DocumentOperationOutcome& outcome) { return outcome.operationRan && outcome.operation == kNoErr; }

// A writer's end: the output noted as written (an earlier output of the same name counts as
// overwritten, a file the run did not write as replaced when the placement replaced one) or as the
// one the failure concerns; *written tells the driver which.
AIErr EndOfWrite(const std::string& output, AIErr result, bool wrote, bool* written,
                 const OutputPlacement* placement = nullptr) {
  if (wrote && placement && placement->replaces) NoteEarlierOutputReplaced(output);
  if (wrote) NoteOutputWritten(output, placement ? &placement->made : nullptr);
  if (result != kNoErr) NoteFailedOutput(output);
  if (written) *written = wrote;
  return result;
}

// The output a writer that could not make its name concerns: the name when it was made, else the
// name the document was to be named from.
std::string OutputOfFailure(const KumihanRunPlan& plan, const std::string& before) {
  return plan.outputPath != before && !plan.outputPath.empty() ? plan.outputPath : plan.namingPath;
}

// Moves a finished file under the output's name, only while the name holds what was judged there
// (nothing, or the file the run may replace): a file another program put there since (another copy
// of the program writing the same names) is judged then as the check judges, and asked about
// naming its records; "No" stops the run with that file as it is. The ledger notes the document's
// records for the file before its move, so that whoever finds it under the name knows them. On a
// failure the file is removed and the output stays; the failure says why where the host could tell
// (a full disk, a read-only file), else kOutputFileErr. The output's name is one the run makes: a
// link standing under it is refused, never followed.
AIErr MoveIntoPlace(const KumihanRunPlan& plan, const std::string& made, OutputPlacement* placement) {
  // A name that changes under every look (a program writing it without end) is given up.
  constexpr int kJudgementsMax = 8;
  if (placement->records)
    NoteLedgerDocument(placement->output, plan.templatePath, gQaviGlobals->dataFilePath, *placement->records, made);
  placement->made = os::LookAtFile(made, false);
  for (int judged = 0;; ++judged) {
    AIErr why = kFileErr;
    if (os::ReplaceFile(made, placement->output, os::TargetLink::kRefused, &why, nullptr, &placement->seen))
      return kNoErr;
    AIErr result = why == kFileErr || why == kFileChangedErr ? kOutputFileErr : why;
    if (why == kFileChangedErr && judged < kJudgementsMax) {
      result = AskBeforeReplacingEarlierFile(plan, placement);
      if (result == kNoErr) continue;
    }
    os::DeleteFile(made);
    return result;
  }
}

// The direct write: the document in the template's format beside the output, then moved under it.
AIErr WriteReplacing(const KumihanRunPlan& plan, AIFileFormatHandle format, OutputPlacement* placement) {
  const std::string made = OutputPathBeside(placement->output);
  if (AIErr err = HostSuite<AIDocumentSuite>()->WriteCopy(made.c_str(), format, kOutputWriteOptions, false);
      err != kNoErr) {
    os::DeleteFile(made);
    return err;
  }
  return MoveIntoPlace(plan, made, placement);
}

// The template's file (just saved with the filled state) copied beside the output, then moved under it.
AIErr CopyReplacing(const KumihanRunPlan& plan, OutputPlacement* placement) {
  const std::string made = OutputPathBeside(placement->output);
  if (CopyFileBetweenPaths(plan.templatePath, made) == 0) {
    os::DeleteFile(made);
    return kOutputFileErr;
  }
  return MoveIntoPlace(plan, made, placement);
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

bool DuplicateNamesWanted(const KumihanRunPlan& plan) {
  return plan.namingSource == 1 && plan.fieldSerialMode == 1 && gPlugin && gPlugin->prefsData &&
         gPlugin->prefsData->documentRunOption != 0;
}

// The naming path of a document from its first record (the stream is left there). A name that
// cannot be made never keeps the previous document's: it is "________" with the serial number.
void NameDocument(KumihanRunPlan* plan, std::FILE* stream, bool firstDocument) {
  plan->namingFailed = 0;
  const AIErr err = plan->namingSource == 0 ? BuildTemplateBasedName(firstDocument, plan, stream)
                                            : NameFromField(stream, plan, false);
  if (err != kNoErr) NameAfterFailure(plan);
}

std::int32_t ClampedNumber(std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 1, INT32_MAX)); }

// What a run in cut-and-stack order kept: its documents written or printed hold records from all
// over its stack, so a run that ends before the stack is complete cannot go on from one record.
struct StackOutputs {
  bool stacked = false;    // the run went in cut-and-stack order
  bool kept = false;       // a document of it was written or printed
  bool allPlaced = false;  // the documents kept hold the whole stack
  std::int64_t documents = 0;  // the documents written or printed
};

// Whether the run's documents go into the ledger: the Layout mode's written documents (a serial
// run's records are its own sequence, printed pages are no files).
bool KeptInLedger(const PageSettings& settings, const KumihanRunPlan& plan) {
  return !plan.printMode && !IsSerialPageSettings(settings);
}

// The run, with the stream, the feedback and the work storage released by their owners.
AIErr ImportDocuments(const PageSettings& settings, KumihanRunPlan* plan, bool* stopped, StackOutputs* stacked) {
  QaviGlobals& g = *gQaviGlobals;
  const auto* artboards = HostSuite<AIArtboardSuite>();
  const auto* user = HostSuite<AIUserSuite>();
  const auto* documents = HostSuite<AIDocumentSuite>();
  if (AIErr err = RemoveGuideGroup(); err != kNoErr && err != kTagNotFoundErr) return err;
  RunFeedback feedback;

  // The layout of one document's pages, once for the run.
  std::int32_t boards = 0;
  if (AIErr err = artboards->CountArtboards(&boards); err != kNoErr) return err;
  const std::int32_t wanted = PagesPerOutputDocument(settings, *plan, boards);
  ArtboardLayout layout;
  if (AIErr err = MeasureArtboardLayout(wanted, kDocumentLayoutGapPitches, &layout); err != kNoErr) return err;
  if (CanvasFitStopsRun(layout, wanted)) {
    *stopped = true;
    return kRunAbortedErr;
  }
  std::unique_ptr<DuplicateNameList> names;
  if (DuplicateNamesWanted(*plan))
    names = std::make_unique<DuplicateNameList>(static_cast<std::size_t>(std::max(plan->pageCount, 0)));

  RunTemplate t;
  if (AIErr err = PrepareRunTemplate(settings, &t); err != kNoErr) return err;
  const ImpositionGrid grid = GridOf(settings, false);
  const std::int64_t cells = grid.CellsPerPage();
  std::unique_ptr<StackOrder> stack;
  if (AIErr err = MakeStackOrder(settings, *plan, grid, false, t.file.get(), &stack); err != kNoErr) return err;
  stacked->stacked = stack != nullptr;
  g.imageWarningShown = 0;
  PageContext page;
  page.pageCount = layout.pages;
  ImpositionPage run = ImpositionOf(t, &page);
  run.stack = stack.get();
  run.progressTotal = cells * std::max<std::int64_t>(plan->pageCount, 1);
  std::int64_t pagesDone = 0;

  for (std::int64_t document = 0;; ++document) {
    if (!settings.keepAssignment)
      if (AIErr err = RemoveTemplateAssignTags(t); err != kNoErr) return err;
    user->SetCursor(kAIWaitCursorId, g.resourceManager);
    NameDocument(plan, t.file.get(), document == 0);
    page.pageNumber = ClampedNumber(document * layout.pages + 1);
    const std::int64_t serial = document + plan->startNumber;
    user->SetProgressText(ToHostText(kRunProgressText).c_str());

    const std::int64_t documentFirst = run.record;
    std::vector<std::int64_t> documentRecords;
    run.placedRecords = &documentRecords;
    // Until this document is written (or printed) the next run starts with its first record.
    g.currentRecord = NextUnplacedRecord(run, plan->firstRecord);
    bool cancelled = false;
    std::int32_t board = 0;  // the artboard of the page being filled
    for (std::int32_t index = 0; index < layout.pages; ++index) {
      // The undo of the previous document brought the guides back.
      if (AIErr err = RemoveGuideGroup(); err != kNoErr && err != kTagNotFoundErr) return err;
      std::string name;
      if (AIErr err = StartArtboardPage(layout, index, board, document == 0 && index == 0, t.file.get(), &page, &name);
          err != kNoErr)
        return err;
      if (StopAskedWithShiftAlt()) {
        *stopped = true;
        return kRunAbortedErr;
      }
      run.progressDone = pagesDone * cells;
      bool documentEnds = false;
      if (AIErr err = FillArtboardPage(grid, &run, index + 1 >= layout.pages, &documentEnds); err != kNoErr) {
        if (err == kRunAbortedErr || err == kStopErr) *stopped = true;
        return err;
      }
      ++pagesDone;
      if (documentEnds) break;
      user->UpdateProgress(static_cast<std::int32_t>(std::min<std::int64_t>(pagesDone * cells, INT32_MAX)),
                           static_cast<std::int32_t>(std::min<std::int64_t>(run.progressTotal, INT32_MAX)));
      if (user->Cancelled()) {
        // The document ends with the pages filled so far (no artboard is added for a page that will
        // not come) and is written; then the run stops.
        cancelled = true;
        break;
      }
      const AIErr added = artboards->AddArtboard(layout.PageRect(index + 1), name.c_str(), &board);
      // The document's pages are not written: the next run starts with its first record.
      if (added == kArtboardLimitErr) return kTooManyArtboardsErr;
      if (added != kNoErr) return added;
      ++page.pageNumber;
      documents->RedrawDocument();
      os::DispatchPendingMessages();
    }

    // A data file that changed since the run opened it (written again in place, shortened, grown,
    // replaced) may have given this document records of the file as it is now: it is neither
    // written nor printed, and the run stops at its first record, which the next run goes on from.
    if (DataFileChangedUnder(t)) {
      if (AIErr err = UndoDocumentFill(); err != kNoErr) return err;
      NoteDataFileChangedStop(g.currentRecord, plan->dataRecords);
      *stopped = true;
      return kStopErr;
    }
    // A document that found no record is neither written nor printed: its pages are taken back and
    // the run ends where the data did.
    if (run.record == documentFirst) {
      if (AIErr err = UndoDocumentFill(); err != kNoErr) return err;
      g.dataEnded = 1;
      return document == 0 ? kNoRecordsLeftErr : kDataEndOfFileErr;
    }
    // The document is complete: only the filled copies stay, and it is printed or written.
    if (AIErr err = DeleteFilledTemplateObjects(t.objects, t.entries); err != kNoErr) return err;
    documents->RedrawDocument();
    const std::int32_t next = NextUnplacedRecord(run, plan->firstRecord);
    HostSuite<AIMatchingArtSuite>()->DeselectAll();
    documents->RedrawDocument();
    bool done = false;
    // The ledger notes the document's records as the writer moves it under its name.
    const std::vector<std::int64_t>* ledgerRecords = KeptInLedger(settings, *plan) ? &documentRecords : nullptr;
    const AIErr written = plan->printMode ? PrintDocumentPages(*plan, &done)
                          : g.directWriteCopies
                              ? WriteDocumentCopy(plan, serial, names.get(), &done, ledgerRecords)
                              : SaveDocumentAndCopyFile(plan, serial, names.get(), &done, ledgerRecords);
    if (done) {
      g.currentRecord = next;
      stacked->kept = true;
      stacked->allPlaced = stack && run.runPlaced >= stack->Records();
      ++stacked->documents;
    }
    if (written != kNoErr) return written;
    if (cancelled) {
      *stopped = true;
      return kRunAbortedErr;
    }
    if (AIErr err = LookAheadForDataEnd(t.file.get(), run.endOfData); err != kNoErr) {
      // The end of a file that changed since the last document's records were read may be no end
      // of the records the run counted: the run stops where it is.
      if (err == kDataEndOfFileErr && DataFileChangedUnder(t)) {
        NoteDataFileChangedStop(g.currentRecord, plan->dataRecords);
        *stopped = true;
        return kStopErr;
      }
      return err;
    }
    if (run.stopRecord) return kNoErr;
  }
}

// A run that wrote documents (or a stack that is made again) leaves its trail for the next run of
// the template and data file. One that wrote none leaves the trail it went on from in force (the
// next run goes on from it as this one did); without one, the next run is a run anew.
void NoteWhereTheNextRunGoesOn(const KumihanRunPlan& plan, std::int64_t documents, bool remakesStack, bool endedEarly) {
  const QaviGlobals& g = *gQaviGlobals;
  std::optional<DocumentRunTrail> trail;
  if (documents > 0 || remakesStack) {
    trail.emplace();
    trail->templatePath = plan.templatePath;
    trail->dataPath = g.dataFilePath;
    trail->nextRecord = g.currentRecord;
    trail->nextSerial = std::int64_t{plan.startNumber} + (remakesStack ? 0 : documents);
    trail->serialDigits = SerialWidthOf(plan);
    trail->remakesStack = remakesStack;
    NoteDocumentRunTrail(*trail);
  } else {
    trail = DocumentRunTrailOf(plan.templatePath, g.dataFilePath);
    if (trail && trail->nextRecord != g.currentRecord) trail.reset();
  }
  if (!endedEarly) return;
  // The stop tells the record and the first name of the run that goes on from here; the record
  // alone when the data file holds no such record now to name a document from (it changed under
  // the run).
  KumihanRunPlan next = plan;
  next.firstRecord = g.currentRecord;
  std::string firstName;
  const bool named = PreviewOutputName(&next, true) == kNoErr;
  if (named && trail) {
    firstName = ProposeContinuedNames(next, *trail).firstName;
  } else if (named && MakeOutputFileName(&next, next.startNumber, nullptr) == kNoErr) {
    const OutputPathParts parts = SplitOutputPath(next.outputPath);
    firstName = parts.base + parts.extension;
  }
  NoteNextRun(g.currentRecord, firstName);
}

}  // namespace
}  // namespace document_pages_detail

namespace dpd = document_pages_detail;

std::int32_t PagesPerOutputDocument(const PageSettings& settings, const KumihanRunPlan& plan, std::int32_t artboards) {
  if (artboards > 1) return 1;
  if (plan.printMode) return plan.duplexMode ? 2 : 1;
  return std::max<std::int32_t>(settings.artboardsPerDocument, 1);
}

AIErr WriteDocumentCopy(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list, bool* written,
                        const std::vector<std::int64_t>* ledgerRecords) {
  AIFileFormatHandle format = nullptr;
  const std::string before = plan->outputPath;
  dpd::OutputPlacement placement;
  placement.records = ledgerRecords;
  if (AIErr err = dpd::PrepareOutput(plan, serial, list, &format, &placement); err != kNoErr)
    return dpd::EndOfWrite(dpd::OutputOfFailure(*plan, before), dpd::UndoAfter(err), false, written);
  DocumentOperationOutcome outcome;
  const AIErr bracket = RunDocumentOperation(
      {[&] { return dpd::WriteReplacing(*plan, format, &placement); }, UndoDocumentFill}, &outcome);
  return dpd::EndOfWrite(placement.output, dpd::WriterResult(outcome, bracket), dpd::OperationDone(outcome), written,
                         &placement);
}

AIErr SaveDocumentAndCopyFile(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list, bool* written,
                              const std::vector<std::int64_t>* ledgerRecords) {
  AIFileFormatHandle format = nullptr;
  const std::string before = plan->outputPath;
  dpd::OutputPlacement placement;
  placement.records = ledgerRecords;
  if (AIErr err = dpd::PrepareOutput(plan, serial, list, &format, &placement); err != kNoErr) {
    plan->directWriteFallback = 0;
    return dpd::EndOfWrite(dpd::OutputOfFailure(*plan, before), dpd::UndoAfter(err), false, written);
  }
  auto save = [&]() -> AIErr {
    if (plan->directWriteFallback) return dpd::WriteReplacing(*plan, format, &placement);
    QaviGlobals& g = *gQaviGlobals;
    g.docWriteOnDiskComplete = 0;
    if (HostSuite<AIActionManagerSuite>()->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr) != kNoErr) {
      plan->directWriteFallback = 1;
      return dpd::WriteReplacing(*plan, format, &placement);
    }
    if (AIErr err = WaitForWriteFlag(&g.docWriteOnDiskComplete); err != kNoErr) return err;
    return dpd::CopyReplacing(*plan, &placement);
  };
  DocumentOperationOutcome outcome;
  const AIErr bracket = RunDocumentOperation({save, UndoDocumentFill}, &outcome);
  plan->directWriteFallback = 0;
  return dpd::EndOfWrite(placement.output, dpd::WriterResult(outcome, bracket), dpd::OperationDone(outcome), written,
                         &placement);
}

AIErr PrintDocumentPages(const KumihanRunPlan& plan, bool* printed) {
  // A failed print is told with the template's name, the name of the printed document.
  const OutputPathParts parts = SplitOutputPath(plan.templatePath);
  const std::string name = parts.base + parts.extension;
  AIDocumentHandle document = nullptr;
  if (AIErr err = HostSuite<AIDocumentSuite>()->GetDocument(&document); err != kNoErr) {
    if (printed) *printed = false;
    NoteFailedOutput(name);
    return dpd::UndoAfter(err);
  }
  auto print = [&]() -> AIErr {
    if (AIErr err = HostSuite<AIDocumentSuite>()->SetDocumentModified(false); err != kNoErr) return err;
    return HostSuite<AIDocumentListSuite>()->Print(document, kActionDialogOff, plan.duplexMode != 0);
  };
  DocumentOperationOutcome outcome;
  const AIErr bracket = RunDocumentOperation({print, UndoDocumentFill}, &outcome);
  const AIErr result = dpd::WriterResult(outcome, bracket);
  if (printed) *printed = dpd::OperationDone(outcome);
  if (result != kNoErr) NoteFailedOutput(name);
  return result;
}

AIErr ImportPagesIntoDocuments(const PageSettings& settings, KumihanRunPlan* plan) {
  if (!gQaviGlobals || !plan) return kBadParameterErr;
  if (!PageSettingsInRange(settings)) return kPageSettingsRangeErr;
  bool stopped = false;
  dpd::StackOutputs stacked;
  const AIErr err = RunFillStep([&] { return dpd::ImportDocuments(settings, plan, &stopped, &stacked); });
  // A stack cut short with outputs kept starts again from its first record: every record once in
  // the next run's outputs, which replace these (asked before the first).
  const bool endedEarly = err != kNoErr && err != kDataEndOfFileErr;
  const bool remakesStack = endedEarly && stacked.stacked && stacked.kept && !stacked.allPlaced;
  if (remakesStack) {
    gQaviGlobals->currentRecord = ClampRecordNumber(plan->firstRecord);
    NoteStackRestart(gQaviGlobals->currentRecord);
  }
  // With the start record fixed the next run starts at it again, not where this one ended: the stop
  // tells no record to go on from.
  if (dpd::KeptInLedger(settings, *plan))
    dpd::NoteWhereTheNextRunGoesOn(*plan, stacked.documents, remakesStack, endedEarly && !settings.keepStartRecord);
  if (stopped || err == kStopErr) return ShowRunStopped(err);
  HostSuite<AIUserSuite>()->UpdateProgress(1, 1);
  return err;
}
