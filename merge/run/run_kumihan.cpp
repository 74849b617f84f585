// The data-merge run (RunKumihan), the preparation of runs of many pages, and what becomes of the
// template document afterwards.
#include "merge/run/run_kumihan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/document_ops.h"
#include "merge/run/imposition.h"
#include "merge/run/output_names.h"
#include "merge/run/run_dialogs.h"
#include "merge/run/run_plan.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/notifications.h"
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

// The file's bytes; nullopt when it cannot be read.
std::optional<std::vector<char>> ReadTemplateBytes(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFileUtf8Path(path, "rb"), std::fclose);
  if (!file) return std::nullopt;
  std::vector<char> bytes;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

AIErr WriteTemplateBytes(const std::string& path, const std::vector<char>& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFileUtf8Path(path, "wb"), std::fclose);
  if (!file) return kFileErr;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return kFileErr;
  if (std::fclose(file.release()) != 0) return kFileErr;
  return kNoErr;
}

// Closes the current document without saving and opens the template file again (no conversion, no
// dialog, not as a copy); between the two, beforeOpen (when given) may put the file back.
AIErr CloseAndReopen(const std::string& templatePath, const std::function<AIErr()>& beforeOpen = {}) {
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

// Tells a run that has nothing it can do: no record left to place, or page settings it cannot use.
// False for any other result.
bool TellRunWithoutWork(AIErr e) {
  if (e == kNoRecordsLeftErr) {
    RunMessage(kNoRecordsLeftMessage);
  } else if (e == kPageSettingsRangeErr) {
    RunMessage(kPageSettingsRangeMessage);
  } else {
    return false;
  }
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
    RunErrorAlert(e);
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

// The template written to its own file (inside the document-operation bracket).
AIErr WriteTemplate() {
  const auto* documents = HostSuite<AIDocumentSuite>();
  std::string path;
  if (AIErr e = documents->GetDocumentFilePath(&path); e != kNoErr) return e;
  // A refused context handle skips the write: the run must not go on then either.
  DocumentOperation write;
  write.wholeWork = true;
  write.operation = [&] { return documents->WriteDocument(path.c_str()); };
  return RunDocumentOperation(write);
}

std::int32_t PastUndoSteps() {
  std::int32_t past = 0;
  if (HostSuite<AIUndoSuite>()->CountTransactions(&past) != kNoErr) return -1;
  return past;
}

bool IsStop(AIErr e) { return e == kRunAbortedErr || e == kCanceledErr || e == kStopErr; }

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

  // Before a run of many pages the template is written to its own file when it has unsaved
  // changes: the run ends by taking the template back from that file. It is written as the user
  // left it, before the run's preparation switches the pixel grid or selects the contents of
  // selected groups; a failed write ends the run before anything changed.
  const bool manyPages = kind == kRunDocumentPages || kind == kRunArtboardPages;
  AIBoolean modified = false;
  if (manyPages && documents->GetDocumentModified(&modified) == kNoErr && modified) {
    if (AIErr e = WriteTemplate(); e != kNoErr) {
      RunErrorAlert(e);
      return e;
    }
  }
  restorer.SwitchPixelGridOff();
  if (AIErr e = restorer.Prepare(); e != kNoErr) {
    RunErrorAlert(e);
    return e;
  }
  if (manyPages) {
    const AIErr e = kind == kRunDocumentPages ? PrepareDocumentPages(ctrlr, print)
                                              : PrepareArtboardPages(ctrlr, artboardLimit);
    if (e != kNoErr) return e;
    restorer.HidePanels();
  }
  user->SetCursor(kAIWaitCursorId, g.resourceManager);
  g.runInProgress = 1;

  // Saves through the save action overwrite the template file page by page: its bytes are kept to
  // be put back.
  std::vector<char> templateBytes;
  bool templateKept = false;
  if (kind == kRunDocumentPages && !g.directWriteCopies && !print) {
    std::string path;
    std::optional<std::vector<char>> bytes;
    if (documents->GetDocumentFilePath(&path) == kNoErr) bytes = ReadTemplateBytes(path);
    if (!bytes) {
      RunErrorAlert(kDataOpenErr);
      return kDataOpenErr;
    }
    templateBytes = std::move(*bytes);
    templateKept = true;
  }
  AIErr result = ctrlr.Run(kind);
  // A run that found no record to place, or settings it cannot use, placed nothing: it is told
  // here for every mode and kind, and taken back as a failure.
  TellRunWithoutWork(result);

  std::string templatePath;
  if (result == kNoErr || result == kDataEndOfFileErr) {
    result = kNoErr;
    if (kind != kRunOneRecord) RunMessage(kRunDoneMessage);
    if (AIErr e = documents->GetDocumentFilePath(&templatePath); e != kNoErr) {
      result = e;
    } else if (kind == kRunArtboardPages) {
      result = SaveResultCopy(templatePath);
    } else if (kind == kRunDocumentPages) {
      if (!templateKept) {
        RevertTemplateDocument(templatePath);
        return kNoErr;
      }
      // The template file holds the last filled page until its bytes are back: not putting them
      // back is a failure the user must hear of.
      if (AIErr e = RestoreTemplateFile(templatePath, templateBytes); e != kNoErr) {
        RunErrorAlert(e);
        return e;
      }
      return kNoErr;
    }
    if (result == kNoErr) return kNoErr;
  }

  // A stop or a failure of a run of many pages: the template taken back from its file, which holds
  // it as the user left it (written before the preparation), so that nothing of the run stays,
  // whatever step it had reached.
  if (manyPages) {
    if (documents->GetDocumentFilePath(&templatePath) == kNoErr) {
      if (templateKept) {
        RestoreTemplateFile(templatePath, templateBytes);
      } else {
        RevertTemplateDocument(templatePath);
      }
    }
    return result;
  }
  // A stop of kinds 0 and 1 was undone by the mode already.
  if (IsStop(result)) return result;
  // A failure: one undo, and only of a step the run (with its preparation) left behind, so that
  // the user's own last action is not taken back.
  HostSuite<AIUndoSuite>()->CloseUndoStep(document);
  if (stepsBefore >= 0 && PastUndoSteps() > stepsBefore) RunUndoCommand();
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
  return CloseAndReopen(templatePath);
}

AIErr RestoreTemplateFile(const std::string& templatePath, const std::vector<char>& bytes) {
  AIDocumentHandle document = nullptr;
  if (AIErr e = HostSuite<AIDocumentSuite>()->GetDocument(&document); e != kNoErr) return e;
  DocumentOperation restore;
  restore.wholeWork = true;
  restore.operation = [&] {
    return CloseAndReopen(templatePath, [&] { return WriteTemplateBytes(templatePath, bytes); });
  };
  return RunDocumentOperation(restore);
}

AIErr SaveResultCopy(const std::string& templatePath) {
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
        RunErrorAlert(e);  // the result is undone: the user must hear why
        return e;
      }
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
      // The save dialog was cancelled: the result goes only when the user agrees.
      AIBoolean yes = false;
      if (AIErr e = HostSuite<AIUserSuite>()->YesNoAlert(ToHostText(kDropResultQuestion).c_str(), &yes); e != kNoErr)
        return e;
      if (yes) break;
    }
    return CloseAndReopen(templatePath);
  };
  return RunDocumentOperation(save);
}
