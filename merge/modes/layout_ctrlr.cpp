// The Layout mode's controller: construction, the record and data-file operations and the runs.
#include "merge/modes/layout_ctrlr.h"

#include <cstring>

#include "merge/data/data_file.h"
#include "merge/data/data_paths.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/modes/layout_view.h"
#include "merge/modes/mode_records.h"
#include "merge/modes/record_field_lines.h"
#include "merge/panel/mode_classes.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/document_pages.h"
#include "merge/run/imposition.h"
#include "merge/run/output_names.h"
#include "merge/run/run_plan.h"
#include "merge/run/run_kumihan.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/prefs_data.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "platform/suites/notifier.h"
#include "platform/suites/panel.h"
#include "platform/suites/preference.h"
#include "platform/suites/undo.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

void LayoutMessage(std::string_view text) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

// A failure told with a message of its own: the run's end does not tell it again.
AIErr ToldFailure(const char* text, AIErr code) {
  LayoutMessage(text);
  NoteErrorTold(code);
  return code;
}

bool IsStoppedRun(AIErr result) { return result == FourCC("STOP") || result == kRunAbortedErr; }

// A stopped run's changes are taken back in one step.
void UndoStoppedRun(AIErr result) {
  if (IsStoppedRun(result)) HostSuite<AIUndoSuite>()->UndoChanges();
}

constexpr LayoutRunDrivers kDefaultLayoutDrivers = {
    ImportRecordsOnArtboard, CountRecords, PrecountPages, ImportPagesOnArtboards, ImportPagesIntoDocuments,
};

LayoutRunDrivers gLayoutDrivers = kDefaultLayoutDrivers;

// The data file is new to the mode: its first record, its encoding. kNoErr, or why it is not read.
AIErr StartDataFile(QaviGlobals& g) {
  g.dataEnded = 0;
  g.currentRecord = 1;
  const AIErr e = DetectTextEncoding(g.dataFilePath, g.separatorChoice, &g.dataFileEncoding, &g.dataFileBom);
  return EncodingDecided(e) ? kNoErr : e;
}

KumihanCtrlr* NewLayoutCtrlr() { return new LayoutCtrlr(); }

}  // namespace

LayoutRunDrivers& LayoutDrivers() { return gLayoutDrivers; }
void ResetLayoutDrivers() { gLayoutDrivers = kDefaultLayoutDrivers; }

void RegisterLayoutMode() { RegisterKumihanCtrlrClass(kLayoutMode, NewLayoutCtrlr); }

// ---- construction

LayoutCtrlr::LayoutCtrlr() {
  if (!gQaviGlobals || !gPlugin || PanelError() != kNoErr) return;
  QaviGlobals& g = *gQaviGlobals;
  LoadFileHistory(kLayoutHistoryPrefix);

  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(PageSettings), kLayoutBlockName, &block));
  block_ = static_cast<PageSettings*>(block);
  SetDefaultPageSettings(block_);  // the preset file names with the defaults
  params = block_;
  pageSettings = block_;
  g.pageSettings = block_;
  // "Last Setting" over the defaults; a missing or broken file is made from them, a file that
  // exists but cannot be read is kept (the user's presets stay) and the defaults are used.
  if (InitialisePresetBlock(&block_->header) == kNoErr) {
    g.emptyFieldOutput = 0;
    g.runParams = nullptr;
    g.separatorChoice = 0;
    g.dataFilePath[0] = '\0';
    g.currentRecord = 1;
    g.stopRecordEnabled = 0;
    g.stopRecord = 1;
    g.dataEnded = 0;
  }

  try {
    ShowModePanelDialog(*this, new LayoutViewController(this), true);
  } catch (...) {
    // A constructor that throws runs no destructor: the block is given back here (the dialog was).
    FreeBlock();
    throw;
  }
  RestoreFixedStartRecord();
}

void LayoutCtrlr::RestoreFixedStartRecord() {
  if (!pageSettings || !pageSettings->keepStartRecord || !gQaviGlobals) return;
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  std::int32_t record = 0;
  std::string file;
  const bool kept = prefs &&
                    prefs->GetIntegerPreference(kLayoutHistoryPrefix, kFixedStartRecordKey, &record) == kNoErr &&
                    prefs->GetStringPreference(kLayoutHistoryPrefix, kFixedStartRecordFileKey, &file) == kNoErr &&
                    record >= 1 && !file.empty();
  if (kept && GoToFixedStartRecord(file, record)) return;
  // The tick never shows without its number.
  pageSettings->keepStartRecord = 0;
  RefreshPageSettings(false);
}

bool LayoutCtrlr::GoToFixedStartRecord(const std::string& dataPath, std::int32_t record) {
  QaviGlobals& g = *gQaviGlobals;
  KumihanViewController* panelView = KumihanView();
  if (!panelView || !pageSettings || !pageSettings->keepStartRecord || g.dataFilePath[0] == '\0' ||
      !SameFilePath(dataPath, g.dataFilePath))
    return false;
  std::int64_t records = 0;
  if (CountDataFileRecords(&records) != kNoErr) return false;
  if (record > records) {
    LayoutMessage(kFixedStartPastDataHead + std::to_string(record) + kFixedStartPastDataMiddle +
                  std::to_string(records) + kFixedStartPastDataTail);
    record = 1;
  }
  panelView->GoToRecord(record);
  return true;
}

void LayoutCtrlr::SaveModeState(const char* prefix) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  if (!prefs || !gQaviGlobals) return;
  const QaviGlobals& g = *gQaviGlobals;
  if (pageSettings && pageSettings->keepStartRecord && g.dataFilePath[0] != '\0') {
    prefs->PutIntegerPreference(prefix, kFixedStartRecordKey, g.currentRecord);
    prefs->PutStringPreference(prefix, kFixedStartRecordFileKey, g.dataFilePath);
  } else {
    prefs->RemovePreference(prefix, kFixedStartRecordKey);
    prefs->RemovePreference(prefix, kFixedStartRecordFileKey);
  }
}

void LayoutCtrlr::FreeBlock() {
  if (!block_ || params != block_) return;
  if (gQaviGlobals && gQaviGlobals->pageSettings == block_) gQaviGlobals->pageSettings = nullptr;
  HostSuite<SPBlocksSuite>()->FreeBlock(block_);
  params = nullptr;
  pageSettings = nullptr;
  block_ = nullptr;
}

LayoutCtrlr::~LayoutCtrlr() {
  DestroyModePanelDialog(*this);
  // The factory saves and frees the block on a normal destruction; a failed build leaves it here.
  FreeBlock();
}

// ---- the simple settings

bool LayoutCtrlr::HasDataFile() { return gQaviGlobals && gQaviGlobals->dataFilePath[0] != '\0'; }

AIErr LayoutCtrlr::SetStopRecordEnabled(bool on) {
  if (gQaviGlobals) gQaviGlobals->stopRecordEnabled = on ? 1 : 0;
  return kNoErr;
}

AIErr LayoutCtrlr::SetStopRecord(std::int32_t* recordNumber) {
  if (*recordNumber < 1) *recordNumber = 1;
  if (gQaviGlobals) gQaviGlobals->stopRecord = *recordNumber;
  return kNoErr;
}

AIErr LayoutCtrlr::SetKeepStartRecord(bool on) {
  if (pageSettings) pageSettings->keepStartRecord = on ? 1 : 0;
  return kNoErr;
}

AIErr LayoutCtrlr::SetSeparator(std::int16_t choice) {
  if (gQaviGlobals && choice >= 0 && choice <= 2) gQaviGlobals->separatorChoice = choice;
  return kNoErr;
}

AIErr LayoutCtrlr::SetAutoTextWidth(bool on) { return SwitchAutoTextWidth(on, &QaviGlobals::layoutAutoTextWidth); }

void LayoutCtrlr::RefreshPageSettings(bool redraw) {
  if (KumihanViewController* panelView = KumihanView()) panelView->ShowPageSettings(redraw);
}

void LayoutCtrlr::ReopenLastDataFile() {
  KumihanViewController* panelView = KumihanView();
  if (!panelView || !gQaviGlobals) return;
  const std::string file = gQaviGlobals->dataFilePath;
  const std::int32_t record = gQaviGlobals->currentRecord;
  panelView->ReopenLastDataFile();
  GoToFixedStartRecord(file, record);
}

std::int16_t LayoutCtrlr::RoleIndexToCode(std::int16_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kLayoutRoles.size()) return -1;
  return kLayoutRoles[static_cast<std::size_t>(index)].code;
}

std::int16_t LayoutCtrlr::RoleCodeToIndex(std::int16_t code) {
  for (std::size_t i = 0; i < kLayoutRoles.size(); ++i)
    if (kLayoutRoles[i].code == code) return static_cast<std::int16_t>(i);
  return 0;
}

// ---- records and the data file

ModeRecordSource LayoutCtrlr::Source() {
  QaviGlobals& g = *gQaviGlobals;
  ModeRecordSource source;
  source.number = &g.currentRecord;
  source.read = [](std::vector<std::string>* lines, bool* clamp) { return ReadRecordFieldLines(lines, clamp); };
  source.beforeShow = [&g] { g.dataEnded = 0; };
  source.startFile = [&g] { return StartDataFile(g); };
  // The record is the run's: where a run left it, past the data too, it stays.
  source.pastEndShown = true;
  // A history file that cannot be read leaves the field list as it was.
  source.listUnreadFile = false;
  source.notifying = &sendingSelectionChange_;
  return source;
}

AIErr LayoutCtrlr::ShowRecord(std::int32_t* recordNumber, bool* isLast) {
  if (!gQaviGlobals) return kNoErr;
  return ShowModeRecord(*this, Source(), recordNumber, isLast);
}

bool LayoutCtrlr::OpenDataFile(std::int16_t index, std::string* path, bool copyPath, bool locate) {
  if (!gQaviGlobals) return false;
  return OpenModeDataFile(*this, Source(), index, path, copyPath, locate);
}

// ---- runs

AIErr LayoutCtrlr::Run(std::int16_t kind) {
  if (!gQaviGlobals || !pageSettings) return kNoErr;
  if (kind >= 0 && kind <= 2) return RunOnArtboard(kind);
  if (kind != 3) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  g.runAutoTextWidth = g.layoutAutoTextWidth;
  if (const AIErr err = RedecideChangedDataFile(g.separatorChoice); err != kNoErr) {
    ShowDataFileError(err);
    return err;
  }
  CopyUtf8Bounded(g.assignTagKey, kAssignTagLayout);
  const AIErr result = gLayoutDrivers.importPagesIntoDocuments(*pageSettings, &runPlan);
  if (result == kDataEndOfFileErr) {
    g.dataEnded = 0;
  } else if (result == kNoTemplateSelectedErr || result == kDataOpenErr) {
    ShowDataFileError(result);
  } else if (result == kTooManyArtboardsErr) {
    // The document being filled was not written: the run did not complete.
    ToldFailure(kArtboardLimitReachedMessage, result);
  } else {
    UndoStoppedRun(result);
  }
  g.suppressSelectionUpdate = 0;
  return result;
}

AIErr LayoutCtrlr::RunOnArtboard(std::int16_t kind) {
  if (!gQaviGlobals || !pageSettings) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  g.runAutoTextWidth = g.layoutAutoTextWidth;
  if (g.dataFilePath[0] == '\0') {
    if (const AIErr err = LocateDataFile(-1); err != kNoErr) {
      UndoStoppedRun(err);
      return err;
    }
    // A file that is not read (told, or the user stopped at its encoding) is no data file.
    if (const AIErr err = StartDataFile(g); err != kNoErr) {
      ShowDataFileError(err);
      g.dataFilePath[0] = '\0';
      return kStopErr;
    }
  } else if (const AIErr err = RedecideChangedDataFile(g.separatorChoice); err != kNoErr) {
    // The file as it is now is read, or nothing.
    ShowDataFileError(err);
    return err;
  }
  CopyUtf8Bounded(g.assignTagKey, kAssignTagLayout);

  AIErr result = kNoErr;
  if (kind == 0) {
    result = gLayoutDrivers.importRecordsOnArtboard(*pageSettings, true);
  } else if (kind == 1 && os::IsKeyDown(os::Key::kAlt)) {
    // One page of the current artboard as it comes, the stop values as they were afterwards.
    const std::int32_t stopEnabled = g.stopRecordEnabled;
    const std::int32_t stop = g.stopRecord;
    if (gPlugin && gPlugin->prefsData && gPlugin->prefsData->ignoreTrailingLineBreaks) {
      // Trailing line ends become a stop record; a count that fails leaves the run to find out.
      std::int32_t last = 0;
      gLayoutDrivers.countRecords(&last, true);
    }
    result = gLayoutDrivers.importRecordsOnArtboard(*pageSettings, false);
    g.stopRecordEnabled = stopEnabled;
    g.stopRecord = stop;
  } else if (kind == 1) {
    // One page is counted: the data file is read no further than that page.
    const AIErr counted = gLayoutDrivers.precountPages(*pageSettings, &runPlan, false, false, PlanScope::kOnePage);
    // Nothing left to place and settings the run cannot use are told by the run entry.
    if (counted == kNoRecordsLeftErr || counted == kPageSettingsRangeErr) return counted;
    if (counted != kNoErr) {
      ShowDataFileError(counted);
      UndoStoppedRun(counted);
      return counted;
    }
    result = gLayoutDrivers.importPagesOnArtboards(*pageSettings, &runPlan, true);
  } else {
    result = gLayoutDrivers.importPagesOnArtboards(*pageSettings, &runPlan, false);
  }

  if (result == kTooManyArtboardsErr) {
    ToldFailure(kArtboardLimitReachedMessage, result);
  } else if (result == kDataOpenErr || result == kNoTemplateSelectedErr) {
    ShowDataFileError(result);
  } else if (result == kDataEndOfFileErr) {
    g.dataEnded = 0;
  } else {
    UndoStoppedRun(result);
  }
  return result;
}
