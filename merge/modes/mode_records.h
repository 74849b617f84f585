// The record and data-file operations the file-based modes share (show a record or page in the
// panel's list, open a data file from the history or a new one), run on each mode's own number,
// separator choice and list reader.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host_types.h"

class KumihanCtrlr;
class KumihanViewController;

struct ModeRecordSource {
  // The mode's shown number (a record, or a page of the line view).
  std::int32_t* number = nullptr;
  // Reads the list for *number; *clamp as ReadRecordFieldLines takes and gives it.
  std::function<AIErr(std::vector<std::string>* lines, bool* clamp)> read;
  // Before a record is shown (for example clearing the end-of-data flags).
  std::function<void()> beforeShow;
  // A data file is new to the mode: its first record, its encoding. kNoErr, or why the file is not
  // to be read: kDataOpenErr (it cannot be opened, or is no regular file), kDataReadErr, kStopErr
  // (the user stopped at the encoding question; already told).
  std::function<AIErr()> startFile;
  // After every read that succeeded while opening a file.
  std::function<void()> afterOpen;
  // Set: a number past the data (but -1, the last) is shown as the first record past the data, with
  // the list of an empty record, and never clamped to the last record: the number is where the
  // mode's next run starts, and a run that placed the last record leaves it past the data.
  bool pastEndShown = false;
  // A history file that cannot be read: its list is emptied (true) or the panel's list stays.
  bool listUnreadFile = true;
  // Set: once a file is opened, the host is told the selection changed so that the selection's
  // assignment is shown again; *notifying guards a notification that comes back while it is sent.
  bool* notifying = nullptr;
};

// Record 1, the previous record (nothing before record 1), the last (-1), or any other number,
// clamped to the last unless the source shows a number past the data as such (pastEndShown), shown
// in the panel's list; *number and *isLast report it. A read error is shown and leaves them.
// Nothing without a panel; an empty list without a data file.
AIErr ShowModeRecord(KumihanCtrlr& ctrlr, const ModeRecordSource& source, std::int32_t* number, bool* isLast);

// index with bit 15 set: a new file asked for; else history entry index (with locate, a moved file
// is asked for). The list of number 1 shown and the path given back (as the host normalises it
// unless copyPath). False without a panel or when a new file could not be opened or read. A file
// that is not read (its failure told with its name, or the user stopped at the encoding question)
// is not the data file any more.
bool OpenModeDataFile(KumihanCtrlr& ctrlr, const ModeRecordSource& source, std::int16_t index, std::string* path,
                      bool copyPath, bool locate);

// Makes dialog (taken over) the controller's panel dialog inside the data-merge panel. Throws when
// the dialog cannot be made (the dialog deleted).
void AttachModePanelDialog(KumihanCtrlr& ctrlr, KumihanViewController* dialog);
// AttachModePanelDialog, then shows the panel (resizable; the preset items with presets), lists the
// history and reopens its newest file. Throws when the dialog cannot be made or shown (the dialog
// destroyed).
void ShowModePanelDialog(KumihanCtrlr& ctrlr, KumihanViewController* dialog, bool presets);
// Destroys the controller's dialog window and deletes the dialog (the post-destroy step of a
// modeless dialog); nothing without one.
void DestroyModePanelDialog(KumihanCtrlr& ctrlr);
