// The serial/duplicate mode's controller: construction, the sequence data around each run, the
// runs and the operations the panel calls.
#include "merge/modes/serial_ctrlr.h"

#include <cstring>

#include "merge/assign/assign_values.h"
#include "merge/data/data_file.h"
#include "merge/fill/serial_choice.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/modes/mode_records.h"
#include "merge/modes/serial_assign.h"
#include "merge/modes/serial_presets.h"
#include "merge/modes/serial_run.h"
#include "merge/modes/serial_sequence.h"
#include "merge/modes/serial_view.h"
#include "merge/panel/mode_classes.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/document_pages.h"
#include "merge/run/imposition.h"
#include "merge/run/run_plan.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_folder.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/undo_text.h"
#include "platform/suites/blocks.h"
#include "platform/suites/folders.h"
#include "platform/suites/panel.h"
#include "platform/suites/undo.h"
#include "platform/suites/user.h"
#include "platform/win/services.h"

namespace {

SPPluginRef SerialSelf() { return gPlugin ? gPlugin->PluginRef() : nullptr; }

KumihanCtrlr* NewSerialBCCtrlr() { return new SerialBCCtrlr(); }

// The driver of each run kind.
AIErr SerialDriver(std::int16_t kind, const PageSettings& settings, KumihanRunPlan* plan) {
  if (kind == 1) return ImportRecordsOnArtboard(settings, false);
  if (kind == 2) return ImportPagesOnArtboards(settings, plan, false);
  return ImportPagesIntoDocuments(settings, plan);
}

}  // namespace

void RegisterSerialMode() { RegisterKumihanCtrlrClass(kSerialMode, NewSerialBCCtrlr); }

std::string SequenceDataPath(bool preferPresetFolder) {
  std::string path;
  if (!preferPresetFolder) {
    std::string folder;
    if (HostSuite<AIFoldersSuite>()->FindFolder(AIFolderType::kUserSupport, false, &folder) == kNoErr &&
        !folder.empty()) {
      path = WithPathSeparator(folder) + kSequenceDataFileName;
      if (path.size() < kDataFilePathBytes) return path;
    }
  }
  if (MakePresetFilePath(kSequenceDataFileName, &path) && path.size() < kDataFilePathBytes) return path;
  return {};
}

// ---- construction

SerialBCCtrlr::SerialBCCtrlr() {
  if (!gQaviGlobals || !gPlugin || PanelError() != kNoErr) return;
  QaviGlobals& g = *gQaviGlobals;

  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(PageSettings), kSerialBlockName, &block));
  block_ = static_cast<PageSettings*>(block);
  SetSerialStartValues(block_);
  params = block_;
  pageSettings = block_;
  g.pageSettings = block_;
  // "Last Setting" over the start-up values; a missing or broken file is made from them.
  if (InitialisePresetBlock(&block_->header) == kNoErr) {
    g.stopRecordEnabled = 0;
    g.stopRecord = 1;
    g.emptyFieldOutput = 0;
    g.runParams = nullptr;
  }
  block_->keepStartRecord = 0;

  CopyUtf8Bounded(g.dataFilePath, SequenceDataPath(false));
  CopyUtf8Bounded(g.assignTagKey, kAssignTagLayout);

  try {
    AttachModePanelDialog(*this, new SerialBCViewController(this));
    ShowKumihanPanel(false, true);
    RefreshPageSettings(false);
    ShowSelectionAssignment();
  } catch (...) {
    // A constructor that throws runs no destructor: the dialog and the block are given back here.
    ReleaseBuild();
    throw;
  }
}

SerialBCCtrlr::~SerialBCCtrlr() {
  LetGoSequenceFile();
  ReleaseBuild();
}

void SerialBCCtrlr::ReleaseBuild() {
  DestroyModePanelDialog(*this);
  // The factory saves and frees the block on a normal destruction; a failed build leaves it here.
  if (block_ && params == block_) {
    if (gQaviGlobals && gQaviGlobals->pageSettings == block_) gQaviGlobals->pageSettings = nullptr;
    HostSuite<SPBlocksSuite>()->FreeBlock(block_);
    params = nullptr;
    pageSettings = nullptr;
  }
}

SerialBCViewController* SerialBCCtrlr::SerialView() const { return dynamic_cast<SerialBCViewController*>(view); }

// ---- the run

AIErr SerialBCCtrlr::PrepareRun(bool oneLine) {
  if (!gQaviGlobals || !pageSettings) return kCantHappenErr;
  QaviGlobals& g = *gQaviGlobals;
  SwitchToSequenceData(true);
  // A page number of several runs of digits counts the one its user chose, or nothing is written.
  if (!oneLine)
    if (AIErr err = CheckPageNumberChoices(); err != kNoErr) return err;
  auto dataPath = [&g] { return std::string(g.dataFilePath, strnlen(g.dataFilePath, sizeof g.dataFilePath)); };
  AIErr err = GuardSequenceFile(dataPath());
  if (err == kNoErr) err = BuildSequenceData(*pageSettings, g.dataFilePath, oneLine);
  if (err == kDataOpenErr) {
    // The per-user folder cannot take the file: the preset folder's copy, once more.
    CopyUtf8Bounded(g.dataFilePath, SequenceDataPath(true));
    err = GuardSequenceFile(dataPath());
    if (err == kNoErr) err = BuildSequenceData(*pageSettings, g.dataFilePath, oneLine);
  }
  if (err == kDataOpenErr || err == kFileWriteErr) {
    // Told with the file that could not be written (the last folder tried); the run's end does
    // not tell it again.
    ShowErrorAlertAbout(err, dataPath());
    return err;
  }
  if (err != kNoErr) return err;
  // The sequence file starts with the UTF-8 mark: no question.
  err = DetectTextEncoding(g.dataFilePath, g.separatorChoice, &g.dataFileEncoding, &g.dataFileBom);
  return EncodingDecided(err) ? kNoErr : err;
}

AIErr SerialBCCtrlr::GuardSequenceFile(const std::string& path) {
  LetGoSequenceFile();
  AIErr failure = kNoErr;
  if (os::TakeFileGuard(path, kSequenceFileWaitMs, &failure)) {
    guardedSequenceFile_ = path;
    return kNoErr;
  }
  // Another running copy of the program writes this file or still reads its run from it: refused
  // before anything is written, and told here (the run's end does not tell it again).
  const std::string text = std::string(kSequenceFileBusyMessage) + "\n" + path + "\n" + kSequenceFileBusyAdvice;
  if (const auto* user = HostSuite<AIUserSuite>()) user->ErrorAlert(ToHostText(text).c_str());
  NoteErrorTold(kFileBusyErr);
  return kFileBusyErr;
}

void SerialBCCtrlr::LetGoSequenceFile() {
  if (guardedSequenceFile_.empty()) return;
  os::LetGoFileGuard(guardedSequenceFile_);
  guardedSequenceFile_.clear();
}

void SerialBCCtrlr::FinishRun() {
  SwitchToSequenceData(false);
  LetGoSequenceFile();
}

AIErr SerialBCCtrlr::Run(std::int16_t kind) {
  if (kind < 1 || kind > 3) return kNoErr;
  return RunImposition(kind);
}

AIErr SerialBCCtrlr::RunImposition(std::int16_t kind) {
  if (!gQaviGlobals || !pageSettings) return kCantHappenErr;
  QaviGlobals& g = *gQaviGlobals;
  g.runAutoTextWidth = g.serialAutoTextWidth;
  const AIErr result = SerialDriver(kind, *pageSettings, &runPlan);
  g.suppressSelectionUpdate = 0;
  if (result == kDataEndOfFileErr) return kNoErr;
  if (result == kTooManyArtboardsErr) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kArtboardMaximumMessage).c_str());
    NoteErrorTold(result);  // the run's end does not tell it again
  } else if (kind == 1 && (result == kStopErr || result == kRunAbortedErr)) {
    // A stopped page is taken back here; a failure is the run's to undo, once, and the pages of
    // kinds 2 and 3 go back with the template's file.
    HostSuite<AIUndoSuite>()->UndoChanges();
  }
  return result;
}

// ---- the settings

AIErr SerialBCCtrlr::SetCopyCount(std::int32_t* count) {
  if (*count < kCopyCountMin) {
    if (pageSettings) *count = pageSettings->copyCount;
    return kCopyCountRangeErr;
  }
  if (pageSettings) pageSettings->copyCount = *count;
  return kNoErr;
}

AIErr SerialBCCtrlr::SetAutoTextWidth(bool on) { return SwitchAutoTextWidth(on, &QaviGlobals::serialAutoTextWidth); }

void SerialBCCtrlr::SetSerialMode(std::int16_t mode) {
  if (!pageSettings) return;
  pageSettings->serialMode = mode == kSerialModeNumbers || mode == kSerialModeDuplicates ? mode : kSerialModeNumbers;
}

std::int16_t SerialBCCtrlr::RoleIndexToCode(std::int16_t index) {
  switch (index) {
    case 0: return kRoleNone;
    case 1: return kRolePageNumber;
    case 2: return kRolePageNumberLR;
    default: return kRoleInvalid;
  }
}

std::int16_t SerialBCCtrlr::RoleCodeToIndex(std::int16_t code) {
  return code == kRolePageNumber ? 1 : code == kRolePageNumberLR ? 2 : 0;
}

void SerialBCCtrlr::RefreshPageSettings(bool redraw) {
  if (KumihanViewController* panelView = KumihanView()) panelView->ShowPageSettings(redraw);
}

// ---- the selection's assignment

void SerialBCCtrlr::SetSerialAssignment(const std::string* step, std::int16_t roleIndex, bool textWidth) {
  AppContext context(SerialSelf());
  const std::int16_t role = RoleIndexToCode(roleIndex);
  if (role >= 0 && step) {
    if (gQaviGlobals) gQaviGlobals->serialAutoTextWidth = textWidth ? 1 : 0;
    AssignSerialRole(role, *step);
  } else if (AIErr err = ClearSerialTags(); err != kNoErr) {
    ShowErrorAlert(err);
  }
  ShowSelectionAssignment();
  SetUndoText(kSerialModeName, false);
}

AIErr SerialBCCtrlr::ShowSelectionAssignment() {
  if (gQaviGlobals && gQaviGlobals->suppressSelectionUpdate) {
    gQaviGlobals->suppressSelectionUpdate = 0;
    return kNoErr;
  }
  SerialSelectionView shown;
  // A selection that cannot be read (an image whose file is gone) shows nothing, never the data of
  // the objects selected before it.
  const AIErr err = ReadSerialSelectionView(&shown);
  if (SerialBCViewController* panelView = SerialView())
    panelView->ShowSerialSelection(shown.value, shown.step, shown.assignmentText, shown.oneSource, shown.assignment);
  return err;
}

AIErr SerialBCCtrlr::RefreshAssignmentView() {
  AppContext context(SerialSelf());
  return ShowSelectionAssignment();
}
