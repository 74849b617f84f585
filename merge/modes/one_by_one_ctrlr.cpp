// The OneByOne mode's controller.
#include "merge/modes/one_by_one_ctrlr.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "merge/data/data_file.h"
#include "merge/data/data_paths.h"
#include "merge/data/record_tokenizer.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/modes/item_readers.h"
#include "merge/modes/one_by_one_apply.h"
#include "merge/modes/one_by_one_view.h"
#include "merge/modes/record_field_lines.h"
#include "merge/modes/serial_run.h"
#include "merge/panel/mode_classes.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/panel.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"

namespace {

// Factory that RegisterOneByOneMode registers for mode 3; each call makes a fresh controller.
KumihanCtrlr* NewOneByOneCtrlr() { return new OneByOneCtrlr(); }

// Choice 3 (the line view) reads a page of the file's lines. Any other choice reads one record's
// fields, passing oneByOneNumber by address so the record reader may move it.
AIErr ReadOneByOneList(std::vector<std::string>* lines, bool* clamp) {
  QaviGlobals& g = *gQaviGlobals;
  if (g.oneByOneSeparatorChoice == kLineViewChoice) return ReadLinePage(lines, clamp);
  return ReadRecordFieldLines(lines, clamp, &g.oneByOneNumber, g.oneByOneSeparatorChoice);
}

// Whether item (1-based) of the list shown now for the panel's number reads as shown: the file as
// it is now, the number left as it was.
bool ItemReadsAsShown(std::int32_t item, const std::u16string& shown) {
  // The number is saved and put back after the read, because ReadOneByOneList may change
  // oneByOneNumber. Checking the chosen item must not move the panel to another record or page.
  QaviGlobals& g = *gQaviGlobals;
  const std::int32_t number = g.oneByOneNumber;
  std::vector<std::string> lines;
  bool clamp = false;
  const AIErr err = ReadOneByOneList(&lines, &clamp);
  g.oneByOneNumber = number;
  // The item is 1-based, so the chosen item -1 (after a file opens) or 0 never matches. An item
  // past the list's end also gives false, as does any read error.
  return err == kNoErr && item >= 1 && static_cast<std::size_t>(item) <= lines.size() &&
         ToHostText(lines[static_cast<std::size_t>(item) - 1]) == shown;
}

}  // namespace

void RegisterOneByOneMode() { RegisterKumihanCtrlrClass(kOneByOneMode, NewOneByOneCtrlr); }

OneByOneCtrlr::OneByOneCtrlr() {
  // Without globals or a plugin, or after a panel error, nothing is loaded and no dialog is shown.
  if (!gQaviGlobals || !gPlugin || PanelError() != kNoErr) return;
  QaviGlobals& g = *gQaviGlobals;
  LoadFileHistory(kOneByOneHistoryPrefix);
  std::int32_t lines = 0;
  // A missing preference or a stored 0 falls back to kListLinesDefault. The result is then
  // clamped, so a stored count above kListLinesMax becomes kListLinesMax.
  if (HostSuite<AIPreferenceSuite>()->GetIntegerPreference(kOneByOneHistoryPrefix, kListLineCountKey, &lines) !=
          kNoErr ||
      lines == 0)
    lines = kListLinesDefault;
  g.oneByOneListLines = std::clamp(lines, kListLinesMin, kListLinesMax);
  g.pageSettings = nullptr;
  g.runParams = nullptr;
  g.oneByOneSeparatorChoice = 0;
  g.dataFilePath[0] = '\0';
  g.oneByOneNumber = 1;

  // The dialog comes last, after the reset, so OnInitDialog reads separator choice 0 and number 1.
  ShowModePanelDialog(*this, new OneByOneViewController(this), false);
}

OneByOneCtrlr::~OneByOneCtrlr() { DestroyModePanelDialog(*this); }

ModeRecordSource OneByOneCtrlr::Source() {
  QaviGlobals& g = *gQaviGlobals;
  ModeRecordSource source;
  // The shared record code steps this mode's own number through this pointer.
  source.number = &g.oneByOneNumber;
  source.read = ReadOneByOneList;
  // A newly opened file starts at number 1 and has its encoding detected. A result EncodingDecided
  // accepts counts as success; any other error passes on.
  source.startFile = [&g] {
    g.oneByOneNumber = 1;
    const AIErr e = DetectTextEncoding(g.dataFilePath, g.oneByOneSeparatorChoice, &g.dataFileEncoding, &g.dataFileBom);
    return EncodingDecided(e) ? kNoErr : e;
  };
  // Clearing the chosen item means a list row chosen in the old file is never applied to the new
  // one.
  source.afterOpen = [&g] { g.oneByOneChosenItem = -1; };
  return source;
}

AIErr OneByOneCtrlr::Run(std::int16_t) {
  if (!gQaviGlobals) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  ClearSerialRunMarkers();
  g.runAutoTextWidth = g.oneByOneAutoTextWidth;
  // The file as it is now is read, or nothing.
  if (const AIErr e = RedecideChangedDataFile(g.oneByOneSeparatorChoice); e != kNoErr) {
    ShowDataFileError(e);
    return e;
  }
  // The item is the text the user chose in the list, never another one that took its place.
  if (const std::optional<std::u16string> shown = std::exchange(chosenItemText_, std::nullopt);
      shown && !ItemReadsAsShown(g.oneByOneChosenItem, *shown)) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kChosenItemChangedMessage).c_str());
    return kStopErr;
  }
  const AIErr err = ApplyOneByOneItem(g.oneByOneChosenItem);
  // A data file that is gone or unreadable, and a current layer that takes no new text, are told;
  // the run's undo takes nothing back because nothing was changed.
  if (err == kDataOpenErr || err == kDataReadErr || err == kLayerNotEditableErr) ShowDataFileError(err);
  return err;
}

bool OneByOneCtrlr::HasDataFile() { return gQaviGlobals && gQaviGlobals->dataFilePath[0] != '\0'; }

AIErr OneByOneCtrlr::SetSeparator(std::int16_t choice) {
  // A choice outside 0 to kLineViewChoice is ignored, yet still reports kNoErr.
  if (gQaviGlobals && choice >= 0 && choice <= kLineViewChoice) gQaviGlobals->oneByOneSeparatorChoice = choice;
  return kNoErr;
}

AIErr OneByOneCtrlr::SetAutoTextWidth(bool on) { return SwitchAutoTextWidth(on, &QaviGlobals::oneByOneAutoTextWidth); }

AIErr OneByOneCtrlr::ShowRecord(std::int32_t* number, bool* isLast) {
  if (!gQaviGlobals) return kNoErr;
  return ShowModeRecord(*this, Source(), number, isLast);
}

bool OneByOneCtrlr::OpenDataFile(std::int16_t index, std::string* path, bool copyPath, bool locate) {
  if (!gQaviGlobals) return false;
  return OpenModeDataFile(*this, Source(), index, path, copyPath, locate);
}

AIErr OneByOneCtrlr::SetListLineCount(std::int32_t* lines) {
  *lines = std::clamp(*lines, kListLinesMin, kListLinesMax);
  if (gQaviGlobals) gQaviGlobals->oneByOneListLines = *lines;
  return kNoErr;
}

void OneByOneCtrlr::ReopenLastDataFile() {
  // With no panel view there is nothing to reopen.
  if (KumihanViewController* panelView = KumihanView()) panelView->ReopenLastDataFile();
}
