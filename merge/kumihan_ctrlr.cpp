// The data-merge controller base: construction, the default bodies of the mode operations, the
// guides and the page settings, the data-file history and what the file-based modes share.
#include "merge/kumihan_ctrlr.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "barcode/art/art_tags.h"
#include "barcode/panel/panel_names.h"
#include "barcode/selection.h"
#include "merge/assign/assign_values.h"
#include "merge/data/data_paths.h"
#include "merge/fill/serial_choice.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/page_grid.h"
#include "merge/panel/kumihan_view.h"
#include "merge/run/artboard_names.h"
#include "merge/run/imposition_guides.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_dialogs.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "plugin/undo_text.h"
#include "platform/suites/document.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

// Null when the plugin object is absent; AppContext then receives a null plugin reference.
SPPluginRef KumihanSelf() { return gPlugin ? gPlugin->PluginRef() : nullptr; }

// -1 without globals, which KumihanModeName turns into an empty name.
std::int16_t CurrentKumihanMode() { return gQaviGlobals ? gQaviGlobals->currentKumihanMode : -1; }

void KumihanMessage(const std::string& text) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

bool KumihanQuestion(const std::string& text) {
  AIBoolean yes = false;
  const auto* user = HostSuite<AIUserSuite>();
  // False when the user suite is missing, the alert fails or the answer is No; only a successful
  // Yes counts.
  return user && user->YesNoAlert(ToHostText(text).c_str(), &yes) == kNoErr && yes;
}

// Gives keys "filePath_0" to "filePath_31" for indices 0 to kFileHistoryCount - 1.
std::string HistoryKey(std::size_t i) { return "filePath_" + std::to_string(i); }


}  // namespace

KumihanCtrlr::KumihanCtrlr() {
  // Set on every construction, before the plugin check.
  gAddBeyondLimitChoice = 1;
  if (!gPlugin) return;
  // The panel is created once per module and then shared. Only the construction that creates it
  // records panelError_; later controllers report kNoErr.
  if (!gPlugin->kumihanPanel)
    panelError_ = CreatePanel(&gPlugin->kumihanPanel, &gPlugin->kumihanFlyout, true, true, kKumihanPanelPrefix);
  panel = gPlugin->kumihanPanel;
  flyout = gPlugin->kumihanFlyout;
}

std::string KumihanModeName(std::int16_t mode) {
  // Modes 0 to 3 index the panel names from kFirstKumihanPanelName; for example, mode 2 reads name
  // kFirstKumihanPanelName + 2. Any other value, including the -1 of CurrentKumihanMode, gives "".
  return mode >= 0 && mode < kKumihanModeCount ? std::string(PanelName(kFirstKumihanPanelName + mode)) : "";
}

KumihanViewController* KumihanCtrlr::KumihanView() const { return dynamic_cast<KumihanViewController*>(view); }

// ---- the default bodies

// A page number of several runs of digits counts the one its user chose, or the run is refused (the
// modes with page settings lay out pages and their page numbers).
AIErr KumihanCtrlr::PrepareRun(bool oneLine) { return oneLine || !pageSettings ? kNoErr : CheckPageNumberChoices(); }
void KumihanCtrlr::FinishRun() {}
AIErr KumihanCtrlr::Run(std::int16_t) { return kNoErr; }
bool KumihanCtrlr::HasDataFile() { return true; }
AIErr KumihanCtrlr::SetStopRecordEnabled(bool) { return kNoErr; }
AIErr KumihanCtrlr::SetStopRecord(std::int32_t*) { return kNoErr; }
AIErr KumihanCtrlr::SetCopyCount(std::int32_t*) { return kNoErr; }
AIErr KumihanCtrlr::SetKeepStartRecord(bool) { return kNoErr; }
AIErr KumihanCtrlr::SetKeepAssignInfo(bool on) {
  if (pageSettings) pageSettings->keepAssignment = on ? 1 : 0;
  return kNoErr;
}
AIErr KumihanCtrlr::SetSeparator(std::int16_t) { return kNoErr; }
AIErr KumihanCtrlr::SetAutoTextWidth(bool) { return kNoErr; }

AIErr KumihanCtrlr::SwitchAutoTextWidth(bool on, std::int32_t QaviGlobals::*modeFlag) {
  AIErr err = kNoErr;
  if (on && gPlugin) {
    // The text-width controller is created the first time the box is turned on. Turning it off
    // does not hide its panel.
    if (!gPlugin->textAdjustCtrlr) ai::Check(CreateTextAdjustCtrlr(&gPlugin->textAdjustCtrlr));
    err = gPlugin->textAdjustCtrlr->ShowPanel(true, this);
  }
  // The flags follow on even when ShowPanel failed, so a returned error does not undo the switch.
  if (gQaviGlobals) {
    gQaviGlobals->*modeFlag = on ? 1 : 0;
    gQaviGlobals->runAutoTextWidth = on ? 1 : 0;
  }
  return err;
}
AIErr KumihanCtrlr::ShowRecord(std::int32_t*, bool*) { return kNoErr; }
bool KumihanCtrlr::ReservedOperation() { return true; }
bool KumihanCtrlr::OpenDataFile(std::int16_t, std::string*, bool, bool) { return true; }

void KumihanCtrlr::ShowFileHistory(bool goToRecord1) {
  KumihanViewController* panelView = KumihanView();
  if (!panelView) return;
  const std::vector<std::string> list = BuildHistoryList();
  if (!list.empty()) panelView->ShowHistoryList(list, goToRecord1);
}

AIErr KumihanCtrlr::SetListLineCount(std::int32_t*) { return kNoErr; }
void KumihanCtrlr::SetAssignment(std::int16_t, std::int16_t, bool, bool) {}
void KumihanCtrlr::SetSerialAssignment(const std::string*, std::int16_t, bool) {}
void KumihanCtrlr::RefreshPageSettings(bool) {
  AppContext context(KumihanSelf());
  // The base ignores redraw and only removes the guide group; any error from the removal is
  // dropped.
  RemoveGuideGroup();
}
AIErr KumihanCtrlr::ShowSelectionAssignment() { return kNoErr; }
AIErr KumihanCtrlr::RefreshAssignmentView() { return kNoErr; }
std::int16_t KumihanCtrlr::RoleIndexToCode(std::int16_t) { return 0; }
std::int16_t KumihanCtrlr::RoleCodeToIndex(std::int16_t) { return 0; }
void KumihanCtrlr::SetSerialMode(std::int16_t) {}
void KumihanCtrlr::ReopenLastDataFile() {}
void KumihanCtrlr::SaveModeState(const char*) {}

void KumihanCtrlr::ShowChangedDataFile() {
  if (KumihanViewController* panelView = KumihanView()) panelView->ShowChangedDataFile();
}

// ---- guides and page settings

AIErr KumihanCtrlr::UpdateGuides(bool askIfNothingSelected) {
  // Modes without page settings have no guides and succeed without doing anything.
  if (!pageSettings) return kNoErr;
  AppContext context(KumihanSelf());
  if (pageSettings->showGuides) {
    const auto* views = HostSuite<AIDocumentViewSuite>();
    AIDocumentViewHandle docView = nullptr;
    AIBoolean shown = true;
    // Only the first document view is checked. Its guide visibility is switched on only when it is
    // readable and currently off.
    if (views && views->GetNthDocumentView(0, &docView) == kNoErr && views->GetShowGuides(docView, &shown) == kNoErr &&
        !shown)
      views->SetShowGuides(docView, true);
  }
  AIErr err = pageSettings->showGuides ? DrawImpositionGuides(*pageSettings) : RemoveGuideGroup();
  // Having no guide group to remove or read counts as success.
  if (err == kTagNotFoundErr) err = kNoErr;
  if (err == kNoErr) {
    // The undo text is set only on success.
    SetUndoText(KumihanModeName(CurrentKumihanMode()), false);
    return kNoErr;
  }
  // The select-a-template message is shown only when the caller asked for it and guides are
  // wanted; the error is returned either way.
  if (err == kNoTemplateSelectedErr && askIfNothingSelected && pageSettings->showGuides)
    KumihanMessage(kSelectTemplateMessage);
  return err;
}

AIErr KumihanCtrlr::ReadPageSettingsFromGuides() {
  const std::int16_t mode = CurrentKumihanMode();
  // Only modes 0 and 1 keep guides in the document.
  if ((mode != 0 && mode != 1) || !pageSettings) return kNoErr;
  AIArtHandle group = nullptr;
  std::int32_t examined = 0;
  AIErr err = FindGuideGroup(&group, &examined);
  if (err == kNoErr && !group) {
    // No guide group: the guides are off; a document without any group is left alone.
    pageSettings->showGuides = 0;
    if (examined == 0) return kNoErr;
    // Redraw, then return kTagNotFoundErr so the caller knows the guides were turned off, not
    // read.
    RefreshPageSettings(true);
    return kTagNotFoundErr;
  }
  if (err == kNoErr) err = ReadGuideTags(group, pageSettings);
  if (err != kNoErr) {
    pageSettings->showGuides = 0;
    RefreshPageSettings(true);
    return err;
  }
  // The guides already exist in the document, so the panel is refreshed without a redraw.
  RefreshPageSettings(false);
  return kNoErr;
}

AIErr KumihanCtrlr::OnSelectionChanged() {
  // Skipped while a run is in progress and in mode 3, so a run's own selection changes do not
  // refresh the panel.
  if (!gQaviGlobals || gQaviGlobals->runInProgress || gQaviGlobals->currentKumihanMode == 3) return kNoErr;
  AppContext context(KumihanSelf());
  const AIErr err = ShowSelectionAssignment();
  // A mode with no data file open is not an error here.
  return err == kNoDataFileErr ? kNoErr : err;
}

AIErr KumihanCtrlr::GetUnitSizeFromSelection() {
  if (!pageSettings) return kNoErr;
  AppContext context(KumihanSelf());
  AIRealRect bounds{};
  // When the bounds cannot be read, the message is shown and the bounds' error is returned.
  if (AIErr err = GetSelectionBounds(&bounds); err != kNoErr) {
    KumihanMessage(kSelectTemplateMessage);
    return err;
  }
  // An out-of-range size gets only a message; the function still returns 0.
  if (!SetUnitSizeFromBoundsInRange(pageSettings, bounds.right - bounds.left, bounds.top - bounds.bottom))
    KumihanMessage(kPageSettingsRangeMessage);
  return kNoErr;
}

// ---- history

void KumihanCtrlr::LoadFileHistory(const char* prefix) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  if (!prefs) return;
  // The list is cleared before reading, so a missing first key leaves it empty. A missing
  // preference suite leaves the old list in place.
  fileHistory.clear();
  for (std::size_t i = 0; i < kFileHistoryCount; ++i) {
    std::string path;
    // Reading stops at the first missing or empty key, so any entries after a gap are never
    // loaded.
    if (prefs->GetStringPreference(prefix, HistoryKey(i).c_str(), &path) != kNoErr || path.empty()) break;
    // The preferences can be edited by hand: a path that cannot be the data file is left out.
    if (path.size() > kFileHistoryEntryMaxBytes || path.find('\0') != std::string::npos) continue;
    // The first occurrence wins. Because index 0 is the newest, an older duplicate is dropped.
    if (std::find(fileHistory.begin(), fileHistory.end(), path) == fileHistory.end()) fileHistory.push_back(path);
  }
}

void SaveFileHistory(const KumihanCtrlr& ctrlr, const char* prefix) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  if (!prefs) return;
  for (std::size_t i = 0; i < kFileHistoryCount; ++i) {
    // All 32 keys are written, empty past the list's end. This overwrites entries left from a
    // longer list and makes LoadFileHistory stop there.
    const char* path = i < ctrlr.fileHistory.size() ? ctrlr.fileHistory[i].c_str() : "";
    prefs->PutStringPreference(prefix, HistoryKey(i).c_str(), path);
  }
}

void KumihanCtrlr::AddFileHistory(std::string_view path, bool dropDuplicate) {
  if (dropDuplicate) {
    const auto same = std::find(fileHistory.begin(), fileHistory.end(), path);
    if (same != fileHistory.end()) fileHistory.erase(same);
  }
  // A full list is cut to 31 before the insert; for example, 32 entries lose the oldest and the
  // insert brings the count back to 32.
  if (fileHistory.size() >= kFileHistoryCount) fileHistory.resize(kFileHistoryCount - 1);
  fileHistory.insert(fileHistory.begin(), std::string(path));
}

void KumihanCtrlr::RemoveFileHistory(std::int32_t index) {
  if (fileHistory.empty()) return;
  if (index == -1) {
    // Index -1 keeps only entry 0, the newest.
    fileHistory.resize(1);
  } else if (index >= 0 && static_cast<std::size_t>(index) < fileHistory.size()) {
    fileHistory.erase(fileHistory.begin() + index);
  }
}

void KumihanCtrlr::ConfirmRemoveFileHistory(std::int32_t index) {
  // With Shift held the index is ignored and the question is about clearing everything but the
  // newest entry.
  if (os::IsKeyDown(os::Key::kShift)) {
    if (KumihanQuestion(kRemoveAllHistoryQuestion)) RemoveFileHistory(-1);
    return;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= fileHistory.size()) return;
  // The question ends with the stored path of the entry being removed.
  if (KumihanQuestion(kRemoveHistoryQuestion + fileHistory[static_cast<std::size_t>(index)])) RemoveFileHistory(index);
}

std::vector<std::string> KumihanCtrlr::BuildHistoryList() const {
  std::vector<std::string> list;
  list.reserve(fileHistory.size());
  for (const std::string& path : fileHistory) {
    // The buffer starts zero-filled, so data() is a terminated string. The fallback Utf8Prefix
    // keeps at most 600 bytes, leaving room for the terminator.
    std::array<char, kFileHistoryListEntryBytes> shown{};
    if (NormalizePathUtf8(path, shown) == kNoErr)
      list.emplace_back(shown.data());
    else
      list.emplace_back(Utf8Prefix(path, kFileHistoryListEntryBytes - 1));
  }
  return list;
}

// ---- the file-based modes

AIErr KumihanCtrlr::LocateDataFile(std::int32_t index) {
  if (!gQaviGlobals) return kNoDataFileErr;
  const bool fromHistory = index >= 0;
  // The chosen path is read back from gQaviGlobals->dataFilePath once the choice succeeds.
  AIErr err = ChooseDataFile(fromHistory ? kLocateDataFilePrompt : kDataFilePrompt, gQaviGlobals->dataFilePath);
  // The host's cancel code is mapped to 'ccFg', so callers check a single cancel code and no alert
  // is shown for it.
  if (err == kCanceledErr) err = kFileChoiceCancelledErr;
  if (err != kNoErr) {
    if (err != kFileChoiceCancelledErr) ShowErrorAlert(err);
    // When a history entry is being located, any failure, including cancel, drops that entry.
    if (fromHistory) RemoveFileHistory(index);
    return err;
  }
  const std::string chosen(gQaviGlobals->dataFilePath);
  if (fromHistory) {
    // The entry for the moved file is replaced by the chosen path at the front, without a
    // duplicate search.
    RemoveFileHistory(index);
    AddFileHistory(chosen, false);
  } else {
    AddFileHistory(chosen, true);
  }
  return kNoErr;
}

AIErr KumihanCtrlr::CheckTemplateSelected() {
  AppContext context(KumihanSelf());
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  const AIErr err = HostSuite<AIMatchingArtSuite>()->GetSelectedArt(&list, &count);
  // The selection list is released whatever GetSelectedArt returned.
  if (list) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
  if (err != kNoErr && err != kNoTemplateSelectedErr) {
    ShowErrorAlert(err);
    return err;
  }
  // A successful call that finds no art is treated like the nothing-selected error.
  if (err == kNoTemplateSelectedErr || count == 0) {
    KumihanMessage(kSelectTemplateMessage);
    return kNoTemplateSelectedErr;
  }
  return kNoErr;
}

AIErr KumihanCtrlr::ShowStartArtboardName(std::int32_t currentRecord) {
  AppContext context(KumihanSelf());
  // The mode may switch to other data for the preview; it is set back on every way out. A failure
  // the mode told itself (naming its file or object) is not told again.
  const std::uint64_t toldBefore = ErrorsToldMark();
  // The destructor calls FinishRun, so the mode is set back on every return below.
  RunPreparation preparation(*this, true);
  if (preparation.Result() != kNoErr) {
    if (!ErrorToldSince(toldBefore, preparation.Result())) ShowErrorAlert(preparation.Result());
    // A preparation failure is shown unless it was already reported, and then 0 is returned.
    return kNoErr;
  }
  // One byte beyond the preview limit is kept for the terminator.
  std::array<char, kArtboardNamePreviewBytes + 1> name{};
  const AIErr err = PreviewArtboardName(currentRecord, name);
  // Any preview error shows the no-data-file message and the error itself is returned.
  KumihanMessage(err != kNoErr ? std::string(kNoDataFileMessage) : kStartArtboardNameHeading + std::string(name.data()));
  return err;
}

// ---- the caption of an assignment

std::string FormatFieldCaption(const AssignmentInfo& a) {
  char line[256];
  std::string text;
  // A record number of 1 or more gives "record-field", for example 2-5. Otherwise a field number
  // below 1 marks a serial-number assignment, shown as 連番.
  if (a.recordNumber >= 1) {
    std::snprintf(line, sizeof line, "フィールド番号: %d-%hd", a.recordNumber, a.fieldNumber);
    text = line;
  } else if (a.fieldNumber < 1) {
    text = "連番";
  } else {
    std::snprintf(line, sizeof line, "フィールド番号: %hd", a.fieldNumber);
    text = line;
  }
  if (a.emptyAllowed) text += "（空文字出力）";
  // fitMode -1 means no text-width fitting, so neither tracking nor ratio is shown.
  if (a.fitMode != -1) {
    std::snprintf(line, sizeof line, ", トラッキング: %hd から %hd", a.trackingMin, a.trackingMax);
    text += line;
    // The ratio part is added only for frame types 1 and 2 with fitMode 1. ratioStart 1.0 prints
    // as "100 %", because %% prints a literal percent sign.
    if ((a.textFrameType == 1 || a.textFrameType == 2) && a.fitMode == 1) {
      std::snprintf(line, sizeof line,
                    a.shrinkOnly ? ", 行方向比率: 縮小のみ（開始: %.0f %% ）" : ", 行方向比率: 拡大縮小（開始: %.0f %% ）",
                    a.ratioStart * 100);
      text += line;
    }
  }
  // The folder part is added only when imageFolder is set.
  if (a.imageFolder) text += ", フォルダ: " + *a.imageFolder;
  return text;
}
