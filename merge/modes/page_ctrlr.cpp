// The Page mode's controller: construction, the record and data-file operations and the bulk
// import's result handling.
#include "merge/modes/page_ctrlr.h"

#include "merge/data/data_file.h"
#include "merge/data/data_paths.h"
#include "merge/data/record_tokenizer.h"
#include "merge/fill/record_copy.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/modes/page_view.h"
#include "merge/modes/record_field_lines.h"
#include "merge/modes/serial_run.h"
#include "merge/panel/mode_classes.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/notifier.h"
#include "platform/suites/panel.h"
#include "platform/suites/undo.h"

namespace {

KumihanCtrlr* NewPageCtrlr() { return new PageCtrlr(); }

AIErr ReadPageList(std::vector<std::string>* lines, bool* clamp) {
  QaviGlobals& g = *gQaviGlobals;
  const AIErr err = ReadRecordFieldLines(lines, clamp, &g.pageRecord, g.pageSeparatorChoice);
  if (err == kDataOpenErr) g.dataEnded = 0;
  return err;
}

// The data file is new to the mode: its first record, its encoding. kNoErr, or why it is not read.
AIErr StartPageDataFile(QaviGlobals& g) {
  g.dataEnded = 0;
  g.pageRecord = 1;
  const AIErr e = DetectTextEncoding(g.dataFilePath, g.pageSeparatorChoice, &g.dataFileEncoding, &g.dataFileBom);
  return EncodingDecided(e) ? kNoErr : e;
}

}  // namespace

void RegisterPageMode() { RegisterKumihanCtrlrClass(kPageMode, NewPageCtrlr); }

PageCtrlr::PageCtrlr() {
  if (!gQaviGlobals || !gPlugin || PanelError() != kNoErr) return;
  QaviGlobals& g = *gQaviGlobals;
  LoadFileHistory(kPageHistoryPrefix);
  g.pageSettings = nullptr;
  g.runParams = nullptr;
  g.pageSeparatorChoice = 0;
  g.dataFilePath[0] = '\0';
  g.pageRecord = 1;

  ShowModePanelDialog(*this, new PageViewController(this), false);
}

PageCtrlr::~PageCtrlr() { DestroyModePanelDialog(*this); }

ModeRecordSource PageCtrlr::Source() {
  QaviGlobals& g = *gQaviGlobals;
  ModeRecordSource source;
  source.number = &g.pageRecord;
  source.read = ReadPageList;
  source.beforeShow = [&g] { g.dataEnded = 0; };
  source.startFile = [&g] { return StartPageDataFile(g); };
  source.notifying = &sendingSelectionChange_;
  return source;
}

bool PageCtrlr::HasDataFile() { return gQaviGlobals && gQaviGlobals->dataFilePath[0] != '\0'; }

AIErr PageCtrlr::SetSeparator(std::int16_t choice) {
  if (gQaviGlobals && choice >= 0 && choice <= 2) gQaviGlobals->pageSeparatorChoice = choice;
  return kNoErr;
}

AIErr PageCtrlr::SetAutoTextWidth(bool on) { return SwitchAutoTextWidth(on, &QaviGlobals::pageAutoTextWidth); }

AIErr PageCtrlr::ShowRecord(std::int32_t* number, bool* isLast) {
  if (!gQaviGlobals) return kNoErr;
  return ShowModeRecord(*this, Source(), number, isLast);
}

bool PageCtrlr::OpenDataFile(std::int16_t index, std::string* path, bool copyPath, bool locate) {
  if (!gQaviGlobals) return false;
  return OpenModeDataFile(*this, Source(), index, path, copyPath, locate);
}

void PageCtrlr::ReopenLastDataFile() {
  if (KumihanViewController* panelView = KumihanView()) panelView->ReopenLastDataFile();
}

AIErr PageCtrlr::Run(std::int16_t) {
  if (!gQaviGlobals) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  ClearSerialRunMarkers();
  g.runAutoTextWidth = g.pageAutoTextWidth;
  AIErr result = kNoErr;
  if (g.dataFilePath[0] == '\0') {
    result = LocateDataFile(-1);
    // A file that is not read (told, or the user stopped at its encoding) is no data file.
    if (const AIErr e = result == kNoErr ? StartPageDataFile(g) : kNoErr; e != kNoErr) {
      ShowDataFileError(e);
      g.dataFilePath[0] = '\0';
      result = kStopErr;
    }
  } else if (const AIErr e = RedecideChangedDataFile(g.pageSeparatorChoice); e != kNoErr) {
    // The file as it is now is read, or nothing.
    ShowDataFileError(e);
    result = e;
  }
  if (result == kNoErr) {
    result = ImportPageObjects();
    if (result == kLocatorMissingErr) {
      ShowErrorAlert(result);
      g.suppressSelectionUpdate = 0;
      return result;
    }
    if (result != kNoErr && result != kDataReadErr && result != kImportCancelledErr) ShowDataFileError(result);
  }
  g.suppressSelectionUpdate = 0;
  if (result == kImportCancelledErr) {
    // Taken back here; the stop goes on to the run, which then shows no completion message.
    HostSuite<AIUndoSuite>()->UndoChanges();
  }
  return result;
}
