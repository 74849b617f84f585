// The data-merge run (RunKumihan), the preparation of runs of many pages, and what becomes of the
// template document afterwards.
#include "merge/run/run_kumihan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "merge/assign/image_folder.h"
#include "merge/data/data_file.h"
#include "merge/data/data_paths.h"
#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/cell_landing.h"
#include "merge/run/document_ops.h"
#include "merge/run/document_pages.h"
#include "merge/run/imposition.h"
#include "merge/run/output_ledger.h"
#include "merge/run/output_names.h"
#include "merge/run/run_dialogs.h"
#include "merge/run/run_plan.h"
#include "merge/run/run_report.h"
#include "merge/run/template_keep.h"
#include "plugin/ai_error.h"
#include "plugin/document_check.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "plugin/undo_text.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/artboard.h"
#include "platform/suites/context.h"
#include "platform/suites/document.h"
#include "platform/suites/menu.h"
#include "platform/suites/panel.h"
#include "platform/suites/undo.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"
#include "platform/win/services.h"

std::int32_t gAddBeyondLimitChoice = 1;

bool HostHasCloudDocuments(std::int32_t major, std::int32_t minor) { return major > 24 || (major == 24 && minor >= 2); }

namespace {

constexpr const char* kSerialAssignKey = "VKT_pvdla_Assign_S";
constexpr const char* kLayoutAssignKey = "VKT_pvdla_Assign_L";

SPPluginRef RunSelf() { return gPlugin ? gPlugin->PluginRef() : nullptr; }

void RunMessage(const char* text) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

// ShowErrorAlert without letting a failure of the alert itself leave the run.
void RunErrorAlert(AIErr code) {
  try {
    ShowErrorAlert(code);
  } catch (...) {
  }
}

// The same about the file the failure concerns (its message, the file, the code).
void RunErrorAlertAbout(AIErr code, const std::string& file) {
  try {
    ShowErrorAlertAbout(code, file);
  } catch (...) {
  }
}

std::int32_t OpenDocumentCount() {
  std::int32_t count = 0;
  if (HostSuite<AIDocumentListSuite>()->Count(&count) != kNoErr) return 0;
  return count;
}

std::int32_t ArtboardCount() {
  std::int32_t count = 1;
  if (HostSuite<AIArtboardSuite>()->CountArtboards(&count) != kNoErr) count = 1;
  return count;
}

// "組版QAVI7: " and the mode's name by the assignment key: the serial mode by its key, any other
// mode the Layout mode, whose key becomes the one in force.
std::string RunDialogCaption() {
  QaviGlobals& g = *gQaviGlobals;
  const bool serial = std::strncmp(g.assignTagKey, kSerialAssignKey, sizeof g.assignTagKey) == 0;
  if (!serial) std::snprintf(g.assignTagKey, sizeof g.assignTagKey, "%s", kLayoutAssignKey);
  return std::string(kKumihanPanelTitle) + KumihanModeName(serial ? 0 : 1);
}

// Tells a run that has nothing it can do: no record left to place, or page settings it cannot use
// (the code then counts as told). False for any other result.
bool TellRunWithoutWork(AIErr e) {
  if (e == kNoRecordsLeftErr) {
    RunMessage(kNoRecordsLeftMessage);
  } else if (e == kPageSettingsRangeErr) {
    RunMessage(kPageSettingsRangeMessage);
  } else {
    return false;
  }
  NoteErrorTold(e);
  return true;
}

// Shows the message of a counting failure; the result of the preparation. 'oVMa' is returned as it
// is (the artboard preparation decides about it).
AIErr ShowCountFailure(AIErr e) {
  if (TellRunWithoutWork(e)) return e;
  if (e == kTemplateNeverSavedErr) {
    RunMessage(kTemplateNeverSavedMessage);
  } else if (e == kTooManyArtboardsErr) {
    RunMessage(kArtboardLimitMessage);
  } else {
    // The count reads the data file: a file gone or swapped is named.
    try {
      ShowDataFileError(e);
    } catch (...) {
    }
  }
  return e;
}

// The artboard question of a document with several artboards: true to go on (the plan notes the
// count), false for Cancel. Without several artboards the plan notes 1.
bool AcceptSeveralArtboards(KumihanRunPlan& plan, bool* several) {
  const std::int32_t count = ArtboardCount();
  *several = count > 1;
  if (!*several) {
    plan.documentArtboards = 1;
    return true;
  }
  AIBoolean ok = false;
  if (HostSuite<AIUserSuite>()->OKCancelAlert(ToHostText(kSeveralArtboardsQuestion).c_str(), &ok) != kNoErr || !ok)
    return false;
  plan.documentArtboards = count;
  return true;
}

// What both preparations begin with: the artboard question, the other-documents check (with its
// message) and the dialog's caption.
AIErr BeginPreparation(KumihanCtrlr& ctrlr, const char* otherDocumentsMessage, bool* several, std::string* caption) {
  if (!ctrlr.pageSettings) return kBadParameterErr;
  if (!AcceptSeveralArtboards(ctrlr.runPlan, several)) return kCanceledErr;
  if (OpenDocumentCount() > 1) {
    RunMessage(otherDocumentsMessage);
    return kCanceledErr;
  }
  *caption = RunDialogCaption();
  return kNoErr;
}

// ---- what a run changes, put back on every path (the last step of every run)

class RunRestorer {
 public:
  RunRestorer(KumihanCtrlr& ctrlr, std::int16_t* artboardLimit, bool keepStartRecord, bool print)
      : ctrlr_(ctrlr), g_(*gQaviGlobals), artboardLimit_(artboardLimit), print_(print) {
    if (artboardLimit_) savedLimit_ = *artboardLimit_;
    savedStopEnabled_ = g_.stopRecordEnabled;
    savedDirectWrite_ = g_.directWriteCopies;
    if (keepStartRecord) savedRecord_ = g_.currentRecord;
  }
  ~RunRestorer() {
    const auto* user = HostSuite<AIUserSuite>();
    g_.runInProgress = 0;
    user->SetCursor(kAIArrowCursorId, g_.resourceManager);
    if (artboardLimit_) *artboardLimit_ = savedLimit_;
    for (AIPanelRef panel : hiddenPanels_) HostSuite<AIPanelSuite>()->Show(panel, true);
    preparation_.reset();  // KumihanCtrlr::FinishRun
    if (documentObtained_ && !print_) {
      try {
        SetUndoText(KumihanModeName(g_.currentKumihanMode), false);
      } catch (...) {
      }
    }
    if (gridSwitchedOff_) {
      AIBoolean on = false;
      const auto* documents = HostSuite<AIDocumentSuite>();
      if (documents->GetAlignToPixelGrid(&on) == kNoErr && !on) documents->SetAlignToPixelGrid(true);
    }
    if (savedRecord_) g_.currentRecord = *savedRecord_;
    g_.stopRecordEnabled = savedStopEnabled_;
    g_.directWriteCopies = savedDirectWrite_;
    context_.reset();
  }
  RunRestorer(const RunRestorer&) = delete;
  RunRestorer& operator=(const RunRestorer&) = delete;

  void PushContext() { context_.emplace(RunSelf()); }
  void DocumentObtained() { documentObtained_ = true; }
  // Switches the pixel grid off for the run when it is on.
  void SwitchPixelGridOff() {
    const auto* documents = HostSuite<AIDocumentSuite>();
    AIBoolean on = false;
    if (documents->GetAlignToPixelGrid(&on) == kNoErr && on && documents->SetAlignToPixelGrid(false) == kNoErr)
      gridSwitchedOff_ = true;
  }
  AIErr Prepare() {
    preparation_.emplace(ctrlr_, false);
    return preparation_->Result();
  }
  // Hides the barcode, data-merge and text-width panels that are shown.
  void HidePanels() {
    if (!gPlugin) return;
    for (AIPanelRef panel : {gPlugin->barcodePanel, gPlugin->kumihanPanel, gPlugin->textAdjustPanel}) {
      if (panel && IsPanelShown(panel) && HostSuite<AIPanelSuite>()->Show(panel, false) == kNoErr)
        hiddenPanels_.push_back(panel);
    }
  }

 private:
  KumihanCtrlr& ctrlr_;
  QaviGlobals& g_;
  std::int16_t* artboardLimit_;
  bool print_;
  std::int16_t savedLimit_ = 0;
  std::int32_t savedStopEnabled_ = 0;
  std::int32_t savedDirectWrite_ = 1;
  std::optional<std::int32_t> savedRecord_;
  bool documentObtained_ = false;
  bool gridSwitchedOff_ = false;
  std::vector<AIPanelRef> hiddenPanels_;
  std::optional<RunPreparation> preparation_;
  std::optional<AppContext> context_;
};

// The template as the user left it (with edits not saved yet), written beside its file before the
// run's preparation changes the document, and moved over the file once the user confirmed the run
// in its dialog: a Cancel leaves the file as it was. The file beside goes in any case.
class PendingTemplateWrite {
 public:
  PendingTemplateWrite() = default;
  PendingTemplateWrite(const PendingTemplateWrite&) = delete;
  PendingTemplateWrite& operator=(const PendingTemplateWrite&) = delete;
  ~PendingTemplateWrite() {
    if (!made_.empty()) os::DeleteFile(made_);
  }
  // Writes the document beside templatePath in its own format. 0 or the write's failure.
  AIErr Write(const std::string& templatePath) {
    AIFileFormatHandle format = nullptr;
    if (AIErr e = HostSuite<AIDocumentSuite>()->GetDocumentFileFormat(&format); e != kNoErr) return e;
    if (!format) return kTemplateNeverSavedErr;
    const std::string made = UnusedPathBeside(templatePath, "~qavi-template-");
    DocumentOperation write;
    write.wholeWork = true;  // a refused context handle writes nothing: the run must not go on
    write.operation = [&] {
      return HostSuite<AIDocumentSuite>()->WriteCopy(made.c_str(), format, kTemplateWriteOptions, false);
    };
    if (AIErr e = RunDocumentOperation(write); e != kNoErr) {
      os::DeleteFile(made);
      return e;
    }
    made_ = made;
    template_ = templatePath;
    return kNoErr;
  }
  // The written state moved over the template's file (nothing when nothing was written), through a
  // link when the template is one. 0, or why it failed (kOutputFileErr where the host could not
  // tell) with the file as it was; *inTheWay the file that stood in the way of the move, if one did.
  AIErr MoveOverTemplate(std::string* inTheWay) {
    if (made_.empty()) return kNoErr;
    AIErr why = kFileErr;
    if (!os::ReplaceFile(made_, template_, os::TargetLink::kWrittenThrough, &why, inTheWay))
      return why == kFileErr ? kOutputFileErr : why;
    made_.clear();
    return kNoErr;
  }

 private:
  std::string made_, template_;
};

std::int32_t PastUndoSteps() {
  std::int32_t past = 0;
  if (HostSuite<AIUndoSuite>()->CountTransactions(&past) != kNoErr) return -1;
  return past;
}

bool IsStop(AIErr e) { return e == kRunAbortedErr || e == kCanceledErr || e == kStopErr; }

// Results a run ends with that are never shown: the user stopped it, or cancelled a file choice.
bool IsUntold(AIErr e) { return IsStop(e) || e == kFolderChoiceCanceledErr; }

// Tells the failure a run ended with, about the output it concerns when the run noted one.
void TellRunFailure(AIErr e) {
  try {
    // A stack cut short says that the next run starts it again, a document run where the next one
    // goes on and how it names its documents.
    const std::string restart = StackRestartLine() + NextRunLine();
    if (FailedOutput().empty() && restart.empty()) {
      // A data file that cannot be opened (gone, or swapped for a folder) is named.
      if (e == kDataOpenErr) ShowDataFileError(e);
      else ShowErrorAlert(e);
    } else {
      ShowErrorAlertAbout(e, FailedOutput().empty() ? restart.substr(1) : FailedOutput() + restart);
    }
  } catch (...) {
  }
}

// The template's file put back after a run that kept it (saves through the save action): a file
// that stays as the run left it is told with the copy that holds its bytes, another failure (the
// template opened again) with its code.
AIErr RestoreKeptTemplate(const std::string& templatePath) {
  const AIErr e = RestoreTemplateFile(templatePath);
  if (e == kNoErr) return e;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(KeptTemplateCopyPath(templatePath)), ec)) {
    try {
      TellKeptTemplateCopy(templatePath);
    } catch (...) {
    }
  } else {
    RunErrorAlert(e);
  }
  return e;
}

// A data file that changed between the count the run's dialog showed and the run: its records now
// go into the end message.
void TellChangedDataFile(const KumihanRunPlan& plan) {
  std::int64_t records = 0;
  if (CountDataFileRecords(&records) == kNoErr && DataFileChangedSince(plan, records)) NoteDataFileChanged(records);
}

// The message of what the run left out or overwrote, without the completion (a run that ended at the
// host's artboard limit and keeps its pages); empty when there is nothing to tell.
std::string ReportOnlyMessage() {
  const std::string lines = RunReportLines();
  return lines.empty() ? lines : lines.substr(1) + kRunMessageFooter;
}

}  // namespace

AIErr RunKumihan(KumihanCtrlr& ctrlr, std::int16_t kind, bool print, std::int16_t* artboardLimit,
                 bool keepStartRecord) {
  if (!gQaviGlobals || kind < kRunOneRecord || kind > kRunDocumentPages) return kBadParameterErr;
  QaviGlobals& g = *gQaviGlobals;
  const auto* documents = HostSuite<AIDocumentSuite>();
  const auto* user = HostSuite<AIUserSuite>();
  RunRestorer restorer(ctrlr, artboardLimit, keepStartRecord, print);

  // Ctrl, Alt and Shift held: document runs save through the save action for this run.
  const bool alt = os::IsKeyDown(os::Key::kAlt);
  if (alt && os::IsKeyDown(os::Key::kCtrl) && os::IsKeyDown(os::Key::kShift))
    g.directWriteCopies = g.directWriteCopies ? 0 : 1;
  ctrlr.runPlan.printMode = print ? 1 : 0;
  restorer.PushContext();

  // The checks: none of them has changed anything, so none is undone.
  AIDocumentHandle document = nullptr;
  if (AIErr e = documents->GetDocument(&document); e != kNoErr) return e;
  restorer.DocumentObtained();
  g.ignoreAutoTextWidth = alt ? 1 : 0;
  if (AIErr e = CheckCurrentDocument(); e != kNoErr) return e;
  if (HostHasCloudDocuments(g.hostMajorVersion, g.hostMinorVersion)) {
    AIBoolean cloud = false;
    if (documents->IsCloudDocument(&cloud) == kNoErr && cloud) {
      RunMessage(kCloudTemplateMessage);
      return kCanceledErr;
    }
  }
  if (!ctrlr.HasDataFile()) {
    RunMessage(kRunNeedsDataFileMessage);
    return kNoDataFileErr;
  }
  // The user's last action ends here: the run's preparation (the pixel grid switched off, the
  // selection's tags numbered for the sequence data) and the run itself make one step after it, so
  // that one undo takes the whole run back, and a stop or a failure takes back all of it and no more.
  HostSuite<AIUndoSuite>()->CloseUndoStep(document);
  const std::int32_t stepsBefore = PastUndoSteps();
  // Takes back the steps the run (with its preparation) left, and only those: the user's own last
  // action stays.
  auto undoRunSteps = [&] {
    HostSuite<AIUndoSuite>()->CloseUndoStep(document);
    if (stepsBefore >= 0 && PastUndoSteps() > stepsBefore) RunUndoCommand();
  };
  StartRunReport();
  ctrlr.runPlan.dataRecords = -1;
  const std::uint64_t toldBefore = ErrorsToldMark();

  // A grid that puts cells off the template's page would place records where no page prints them:
  // refused, naming the cells, before anything is written or asked.
  if (ctrlr.pageSettings && kind != kRunOneRecord)
    if (AIErr e = RefuseCellsOffPage(*ctrlr.pageSettings); e != kNoErr) {
      if (e != kCellsOffPageErr) RunErrorAlert(e);
      return e;
    }

  // A run of many pages ends by taking the template back from its file. A template never saved has
  // none: that is told before anything else. Edits not saved yet are written beside the file now,
  // as the user left them (before the preparation switches the pixel grid or selects the contents
  // of selected groups), and become the file only once the run's dialog was answered with OK; a
  // failed write ends the run before anything changed.
  const bool manyPages = kind == kRunDocumentPages || kind == kRunArtboardPages;
  const bool keepsTemplateFile = kind == kRunDocumentPages && !g.directWriteCopies && !print;
  std::string templatePath;
  PendingTemplateWrite pendingWrite;
  if (manyPages) {
    AIFileFormatHandle format = nullptr;
    if (documents->GetDocumentFileFormat(&format) == kNoErr && !format) {
      RunMessage(kTemplateNeverSavedMessage);
      return kTemplateNeverSavedErr;
    }
    if (AIErr e = documents->GetDocumentFilePath(&templatePath); e != kNoErr) {
      RunErrorAlert(e);
      return e;
    }
    // No record left at the current record: said before anything is written or asked (the serial
    // mode makes its data in its preparation).
    if (ctrlr.pageSettings && !IsSerialPageSettings(*ctrlr.pageSettings) && CheckRecordLeft() == kNoRecordsLeftErr) {
      TellRunWithoutWork(kNoRecordsLeftErr);
      return kNoRecordsLeftErr;
    }
    // A run that writes the template's file (its edits not saved yet, or saves through the save
    // action) does not start on a file nobody may write: told at once, before anything is asked.
    AIBoolean modified = false;
    if (documents->GetDocumentModified(&modified) != kNoErr) modified = false;
    if (modified || keepsTemplateFile)
      if (AIErr e = os::FileWriteRefusal(templatePath); e != kNoErr) {
        RunErrorAlertAbout(e, templatePath);
        return e;
      }
    // A copy kept by an earlier run that never ended is offered back first; a second would replace it.
    if (keepsTemplateFile && !OfferKeptTemplateCopy(templatePath)) return kCanceledErr;
    // The run writes beside the template (its edits, its kept copy, the output documents): what
    // writes stopped by a crash or a power cut left there goes first.
    os::RemoveLeftoverFiles(SplitOutputPath(templatePath).folder);
    if (modified)
      if (AIErr e = pendingWrite.Write(templatePath); e != kNoErr) {
        RunErrorAlertAbout(e, templatePath);
        return e;
      }
  }
  restorer.SwitchPixelGridOff();
  if (AIErr e = restorer.Prepare(); e != kNoErr) {
    // Stopped while the mode prepared its data (the serial mode's long sequence): nothing was made.
    if (IsStop(e)) {
      ShowRunStopped(e);
    } else if (!ErrorToldSince(toldBefore, e)) {
      RunErrorAlert(e);  // unless the mode told it (naming its file)
    }
    return e;
  }
  if (manyPages) {
    const AIErr e = kind == kRunDocumentPages ? PrepareDocumentPages(ctrlr, print)
                                              : PrepareArtboardPages(ctrlr, artboardLimit);
    if (e != kNoErr) return e;
    // The run will start: the template's file takes the user's edits. A file in the way of that
    // write is named rather than the template.
    std::string inTheWay;
    if (AIErr moved = pendingWrite.MoveOverTemplate(&inTheWay); moved != kNoErr) {
      RunErrorAlertAbout(moved, inTheWay.empty() ? templatePath : inTheWay);
      undoRunSteps();
      return moved;
    }
    restorer.HidePanels();
  }
  user->SetCursor(kAIWaitCursorId, g.resourceManager);
  g.runInProgress = 1;

  // Saves through the save action overwrite the template's file document by document: its bytes
  // are kept in a copy beside it until they are back.
  if (keepsTemplateFile) {
    if (AIErr e = KeepTemplateCopy(templatePath); e != kNoErr) {
      RunErrorAlertAbout(e, KeptTemplateCopyPath(templatePath));
      undoRunSteps();
      return e;
    }
  }
  const std::int32_t runFirstRecord = g.currentRecord;
  AIErr result = ctrlr.Run(kind);
  // A run that found no record to place, or settings it cannot use, placed nothing: it is told
  // here for every mode and kind, and taken back as a failure.
  TellRunWithoutWork(result);

  // The end of a run that completed, or of an artboard run that reached the host's artboard limit
  // (told by the mode): the pages made are kept as after a normal end.
  const bool completed = result == kNoErr || result == kDataEndOfFileErr;
  const bool limitReached = kind == kRunArtboardPages && result == kTooManyArtboardsErr;
  if (completed || limitReached) {
    if (completed) result = kNoErr;
    if (completed && manyPages) TellChangedDataFile(ctrlr.runPlan);
    // one record applied in front of its user is told only when something was left out or
    // overwritten; its completions are then named with the rest
    if (completed && (kind != kRunOneRecord || !RunReportLines(false).empty())) RunMessage(RunDoneMessage().c_str());
    if (limitReached)
      if (const std::string report = ReportOnlyMessage(); !report.empty()) RunMessage(report.c_str());
    if (kind == kRunOneRecord || kind == kRunOnePage) return kNoErr;
    if (templatePath.empty())
      if (AIErr e = documents->GetDocumentFilePath(&templatePath); e != kNoErr) result = e;
    if (templatePath.empty()) {
      // handled as a failure below
    } else if (kind == kRunArtboardPages) {
      bool dropped = false;
      const AIErr saved = SaveResultCopy(templatePath, &dropped);
      if (dropped) g.currentRecord = runFirstRecord;
      if (saved == kNoErr) return result;
      result = saved;
    } else if (!keepsTemplateFile) {
      RevertTemplateDocument(templatePath);
      return kNoErr;
    } else {
      // The template's file holds the last filled page until its bytes are back: not putting them
      // back is a failure the user must hear of.
      return RestoreKeptTemplate(templatePath);
    }
  }

  // A stop or a failure. A failure is told once (unless a step told it already) before anything is
  // taken back; a stop was told by the step that stopped.
  if (!IsUntold(result) && !ErrorToldSince(toldBefore, result)) TellRunFailure(result);
  // Nothing of a run of one page or of added artboards stays, so the next run starts where this one
  // did; a document run leaves the current record at the first record of the first document it did
  // not write.
  if (kind != kRunDocumentPages) g.currentRecord = runFirstRecord;
  if (manyPages) {
    // The template taken back from its file, which holds it as the user left it (written before the
    // run), so that nothing of the run stays, whatever step it had reached.
    if (templatePath.empty() && documents->GetDocumentFilePath(&templatePath) != kNoErr) return result;
    if (keepsTemplateFile) {
      RestoreKeptTemplate(templatePath);
    } else {
      RevertTemplateDocument(templatePath);
    }
    return result;
  }
  // A stop of kinds 0 and 1 was undone by the mode already.
  if (IsStop(result)) return result;
  undoRunSteps();
  return result;
}

// ---- preparing runs of many pages

AIErr PrepareArtboardPages(KumihanCtrlr& ctrlr, std::int16_t* artboardLimit) {
  KumihanRunPlan& plan = ctrlr.runPlan;
  bool several = false;
  std::string caption;
  if (AIErr e = BeginPreparation(ctrlr, kCloseOtherDocumentsMessage, &several, &caption); e != kNoErr) return e;
  // With several artboards no artboard is added, so the host's limit does not apply; the pages are
  // counted all the same, so the run starts from a plan of its own records.
  if (AIErr e = PrecountPages(*ctrlr.pageSettings, &plan, true, !several); e != kNoErr) {
    ShowCountFailure(e);
    if (e != kTooManyArtboardsErr || ctrlr.pageSettings->cutAndStack) return e;
  }
  if (several) return kNoErr;
  plan.addBeyondLimit = gAddBeyondLimitChoice;
  std::int32_t choice = -1;
  AddArtboardDialog dialog(ctrlr, caption, &choice);
  if (choice != 0) return kCanceledErr;
  if (plan.addBeyondLimit && artboardLimit)
    *artboardLimit = static_cast<std::int16_t>(std::clamp<std::int32_t>(plan.pageCount, kPageCountMin, kPageCountMax));
  gAddBeyondLimitChoice = plan.addBeyondLimit;
  return kNoErr;
}

AIErr PrepareDocumentPages(KumihanCtrlr& ctrlr, bool print) {
  KumihanRunPlan& plan = ctrlr.runPlan;
  bool several = false;
  std::string caption;
  if (AIErr e = BeginPreparation(ctrlr, kCloseOtherDocumentsForPagesMessage, &several, &caption); e != kNoErr) return e;
  if (AIErr e = PrecountPages(*ctrlr.pageSettings, &plan, true, false); e != kNoErr) return ShowCountFailure(e);
  // A run that goes on where the last one left off names its documents after that run's.
  if (!print && !IsSerialPageSettings(*ctrlr.pageSettings)) ProposeNamesForRun(&plan, gQaviGlobals->dataFilePath);
  std::int32_t choice = -1;
  if (print) {
    BatchPrintDialog dialog(ctrlr, caption, &choice);
  } else {
    if (plan.namingSource == 1) PreviewOutputName(&plan, true);
    BatchDialog dialog(ctrlr, caption, &choice);
  }
  return choice == 0 ? kNoErr : kCanceledErr;
}

// ---- the template after the run

AIErr RevertTemplateDocument(const std::string& templatePath) {
  AppContext context(RunSelf());
  return CloseAndReopenTemplate(templatePath);
}

AIErr RestoreTemplateFile(const std::string& templatePath) {
  AIDocumentHandle document = nullptr;
  if (AIErr e = HostSuite<AIDocumentSuite>()->GetDocument(&document); e != kNoErr) return e;
  DocumentOperation restore;
  restore.wholeWork = true;
  // The file first: the document is closed and opened again only once the template's bytes are back,
  // so that a file that cannot be put back leaves the document open.
  restore.operation = [&]() -> AIErr {
    if (AIErr e = PutKeptTemplateCopyBack(templatePath); e != kNoErr) return e;
    return CloseAndReopenTemplate(templatePath);
  };
  return RunDocumentOperation(restore);
}

AIErr SaveResultCopy(const std::string& templatePath, bool* dropped) {
  if (dropped) *dropped = false;
  AIDocumentHandle document = nullptr;
  if (AIErr e = HostSuite<AIDocumentSuite>()->GetDocument(&document); e != kNoErr) return e;
  QaviGlobals& g = *gQaviGlobals;
  DocumentOperation save;
  save.wholeWork = true;
  save.operation = [&]() -> AIErr {
    for (;;) {
      g.docWritePreprocess = 0;
      g.docWritePostprocess = 0;
      if (AIErr e = RunHostCommand(kSaveACopyCommand); e != kNoErr) {
        // The copy could not be written (a folder that takes no file, a full disk): told, then the
        // user chooses again or drops the result, as after a cancelled save.
        RunErrorAlert(e);
      } else {
        // The write's notifications come when the host processes its events; a cancelled save
        // dialog sends none.
        HostSuite<AIUserSuite>()->ProcessPendingEvents();
        if (g.docWritePreprocess) {
          if (AIErr e = WaitForWriteFlag(&g.docWritePostprocess); e != kNoErr) {
            RunErrorAlert(e);
            return e;
          }
          break;
        }
      }
      // No copy was saved: the result goes only when the user agrees.
      AIBoolean yes = false;
      if (AIErr e = HostSuite<AIUserSuite>()->YesNoAlert(ToHostText(kDropResultQuestion).c_str(), &yes); e != kNoErr)
        return e;
      if (yes) {
        if (dropped) *dropped = true;
        break;
      }
    }
    return CloseAndReopenTemplate(templatePath);
  };
  return RunDocumentOperation(save);
}
