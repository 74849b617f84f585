#include "merge/modes/mode_records.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "merge/data/data_file.h"
#include "merge/data/data_paths.h"
#include "merge/data/record_tokenizer.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/kumihan_view.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/notifier.h"
#include "platform/suites/panel.h"

AIErr ShowModeRecord(KumihanCtrlr& ctrlr, const ModeRecordSource& source, std::int32_t* number, bool* isLast) {
  KumihanViewController* panelView = ctrlr.KumihanView();
  if (!panelView || !gQaviGlobals) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  if (g.dataFilePath[0] == '\0') {
    panelView->ShowFieldList({});
    return kNoErr;
  }
  if (source.beforeShow) source.beforeShow();
  std::int32_t& shown = *source.number;
  bool clamp = true;
  if (*number == 1) {
    shown = 1;
    clamp = false;
  } else if (*number == shown - 1) {
    if (shown < 2) {
      panelView->ShowFieldList({});
      return kNoErr;
    }
    shown = *number;
    clamp = false;
  } else {
    shown = *number;
    clamp = *number == -1 || !source.pastEndShown;
  }
  std::vector<std::string> lines;
  const AIErr err = source.read(&lines, &clamp);
  if (err != kNoErr && err != kDataEndOfFileErr) {
    ShowDataFileError(err);
  } else {
    *number = shown;
    *isLast = clamp;
  }
  // Past the data the list is that of an empty record, as the line after a file's final line end
  // shows it, so that the record buttons lead back.
  if (err == kDataEndOfFileErr && source.pastEndShown) lines.assign(1, "1: ");
  panelView->ShowFieldList(lines);
  return err == kDataEndOfFileErr ? kNoErr : err;
}

bool OpenModeDataFile(KumihanCtrlr& ctrlr, const ModeRecordSource& source, std::int16_t index, std::string* path,
                      bool copyPath, bool locate) {
  KumihanViewController* panelView = ctrlr.KumihanView();
  if (!panelView || !gQaviGlobals) return false;
  QaviGlobals& g = *gQaviGlobals;
  std::vector<std::string> lines;
  bool listed = false;
  bool clamp = false;
  // The file started (its encoding decided) and its first list read.
  const auto readFirst = [&]() {
    if (const AIErr err = source.startFile(); err != kNoErr) return err;
    clamp = false;
    const AIErr err = source.read(&lines, &clamp);
    if (err == kNoErr && source.afterOpen) source.afterOpen();
    return err;
  };
  if (static_cast<std::uint16_t>(index) & 0x8000u) {
    if (ctrlr.LocateDataFile(-1) != kNoErr) return false;
    if (const AIErr err = readFirst(); err != kNoErr) {
      ShowDataFileError(err);
      g.dataFilePath[0] = '\0';
      return false;
    }
    listed = true;
  } else if (!ctrlr.fileHistory.empty() && static_cast<std::size_t>(index) < ctrlr.fileHistory.size()) {
    const std::string entry = ctrlr.fileHistory[static_cast<std::size_t>(index)];
    CopyUtf8Bounded(g.dataFilePath, entry);
    // Something in the file's place that is no file to read (a folder, a device, a pipe) is told
    // with its name; a file that is gone is asked for (with locate) or passed over.
    const auto somethingThere = [&g] {
      std::error_code ec;
      return std::filesystem::exists(std::filesystem::path(std::string(g.dataFilePath)), ec);
    };
    AIErr err = readFirst();
    if (err == kNoErr) {
      ctrlr.RemoveFileHistory(index);
      ctrlr.AddFileHistory(entry, false);
    } else if (locate) {
      // A file that moved is asked for; once found it is the newest entry, so a second try of a
      // file that still cannot be opened asks again for that entry, not for another one.
      std::int32_t at = index;
      while (err == kDataOpenErr && !somethingThere() && ctrlr.LocateDataFile(at) == kNoErr) {
        at = 0;
        err = readFirst();
      }
    }
    if (err != kNoErr) {
      // Any other failure to show it is told.
      if (err != kDataOpenErr || somethingThere()) ShowDataFileError(err);
      g.dataFilePath[0] = '\0';
      lines.clear();
    }
    listed = err == kNoErr || source.listUnreadFile;
  }
  if (listed) panelView->ShowFieldList(lines);

  if (copyPath) {
    *path = g.dataFilePath;
  } else {
    std::array<char, kDataFilePathBytes> shown{};
    *path = g.dataFilePath[0] && NormalizePathUtf8(g.dataFilePath, shown) == kNoErr ? shown.data() : g.dataFilePath;
  }
  if (source.notifying && !*source.notifying) {
    *source.notifying = true;
    HostSuite<AINotifierSuite>()->Notify(kAIArtSelectionChangedNotifier, nullptr);
    *source.notifying = false;
  }
  return true;
}

void AttachModePanelDialog(KumihanCtrlr& ctrlr, KumihanViewController* dialog) {
  ui::WindowRef window = nullptr;
  const AIErr err = HostSuite<AIPanelSuite>()->GetPlatformWindow(ctrlr.panel, &window);
  if (err != kNoErr || !dialog->Create(window)) {
    delete dialog;
    throw ai::Error(err != kNoErr ? err : kCantHappenErr);
  }
  ctrlr.view = dialog;
}

void ShowModePanelDialog(KumihanCtrlr& ctrlr, KumihanViewController* dialog, bool presets) {
  AttachModePanelDialog(ctrlr, dialog);
  try {
    ctrlr.ShowKumihanPanel(true, presets);
    if (KumihanViewController* panelView = ctrlr.KumihanView()) {
      const std::vector<std::string> list = ctrlr.BuildHistoryList();
      panelView->ShowHistoryList(list, false);
      panelView->ReopenLastDataFile();
    }
  } catch (...) {
    // A constructor that throws runs no destructor: the dialog is given back here.
    DestroyModePanelDialog(ctrlr);
    throw;
  }
}

void DestroyModePanelDialog(KumihanCtrlr& ctrlr) {
  if (!ctrlr.view) return;
  ctrlr.view->DestroyWindow();
  delete ctrlr.view;
  ctrlr.view = nullptr;
}
