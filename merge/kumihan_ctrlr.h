// `KumihanCtrlr`: the base of the four data-merge mode controllers (0 serial/duplicate, 1 Layout,
// 2 Page, 3 OneByOne). It gives each mode the shared data-merge panel with its flyout, keeps the
// mode's panel dialog, the page settings and the data-file history, follows the selection and the
// presets, draws the imposition guides, and holds what the file-based modes share: the history
// list, locating a data file, the template check, the artboard-name preview and the caption of an
// assignment.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "merge/run/run_plan.h"
#include "plugin/controller_base.h"

struct QaviGlobals;

struct AssignmentInfo;
struct PageSettings;
class KumihanViewController;

inline constexpr std::size_t kFileHistoryCount = 32;
// A stored history entry longer than this does not fit the work record's data-file path.
inline constexpr std::size_t kFileHistoryEntryMaxBytes = 299;
// The history list handed to the panel: one 601-byte entry per path.
inline constexpr std::size_t kFileHistoryListEntryBytes = 601;

inline constexpr AIErr kNoDataFileErr = FourCC("!rDB");          // the mode has no data file open
inline constexpr AIErr kNoTemplateSelectedErr = FourCC("!nNo");  // nothing selected
inline constexpr AIErr kFileChoiceCancelledErr = FourCC("ccFg");  // a file choice was cancelled (never shown)

inline constexpr const char* kSelectTemplateMessage = "ページに配列するひな型のオブジェクトを選択してください。\n［組版QAVI7］";
inline constexpr const char* kLocateDataFilePrompt = "指定のファイルはどこにありますか。［組版QAVI7］";
inline constexpr const char* kRemoveAllHistoryQuestion =
    "全ての履歴項目（最新を除く）をリストから削除してもよろしいですか？\n［組版QAVI7］";
inline constexpr const char* kRemoveHistoryQuestion = "次のエントリをリストから削除してもよろしいですか？\n［組版QAVI7］\n";
inline constexpr const char* kNoDataFileMessage = "データファイルが読み込まれていません。\n［組版QAVI7］";
inline constexpr const char* kStartArtboardNameHeading = "出力開始アートボード名：［組版QAVI7］\n\n";

class KumihanCtrlr : public QAVI4PanelCtrlr {
 public:
  // Builds the base parts and takes the shared data-merge panel and its flyout, creating them
  // (with preset items, resizable) on the first construction in the module.
  KumihanCtrlr();
  // Releases the keyboard hook it installed, destroys the view's window and forgets the view; the
  // flyout forgets this controller.
  ~KumihanCtrlr() override;

  AIErr PanelError() const { return panelError_; }

  // ---- the virtual operations, in the order every mode relies on

  // Loads preset n into the block when the panel is shown; after a successful load the page
  // settings and the selection's assignment are shown again. Then the guides follow (also when the
  // panel is hidden), but not after a failed load.
  void ApplyPreset(std::int16_t n) override;
  // Makes the mode ready for a run (the serial mode switches to its sequence data; oneLine: the
  // one-line preview). Always paired with FinishRun (RunPreparation). Here: a mode with page settings
  // refuses a run with a page number whose run of digits nobody chose (CheckPageNumberChoices).
  virtual AIErr PrepareRun(bool oneLine = false);
  // Undoes what PrepareRun switched. Nothing here.
  virtual void FinishRun();
  // Runs kind 0 one record, 1 one page, 2 pages on added artboards, 3 pages into documents. 0 here.
  virtual AIErr Run(std::int16_t kind);
  // True here; the file-based modes: a data-file path is set.
  virtual bool HasDataFile();
  virtual AIErr SetStopRecordEnabled(bool on);
  virtual AIErr SetStopRecord(std::int32_t* recordNumber);
  // The serial mode's copy count; the count as stored is written back. 0 here.
  virtual AIErr SetCopyCount(std::int32_t* count);
  virtual AIErr SetKeepStartRecord(bool on);
  // Sets the page settings' keepAssignment (0 and nothing else without page settings).
  virtual AIErr SetKeepAssignInfo(bool on);
  // The separator choice: 0 automatic, 1 tab, 2 comma. 0 here.
  virtual AIErr SetSeparator(std::int16_t choice);
  virtual AIErr SetAutoTextWidth(bool on);
  // Shows record *recordNumber in the field list (clamped to the last record, *isLast set). 0 here.
  virtual AIErr ShowRecord(std::int32_t* recordNumber, bool* isLast);
  // An operation without a role in the data merge. True.
  virtual bool ReservedOperation();
  // Opens history entry index (-1: asks for a new file), the path in *path. True here.
  virtual bool OpenDataFile(std::int16_t index, std::string* path, bool copyPath, bool locate);
  // The history into the panel's list (and record 1 shown with the flag); nothing without a view.
  virtual void ShowFileHistory(bool goToRecord1);
  // The line view's lines per page; the count as stored is written back. 0 here.
  virtual AIErr SetListLineCount(std::int32_t* lines);
  virtual void SetAssignment(std::int16_t field, std::int16_t role, bool textWidth, bool emptyField);
  // The serial mode's assignment of the selection: step (null: reset), role index, text-width flag.
  virtual void SetSerialAssignment(const std::string* step, std::int16_t roleIndex, bool textWidth);
  // The panel shows the page settings, the imposition guides redrawn when redraw is set. Here the
  // guide group is removed.
  virtual void RefreshPageSettings(bool redraw);
  // Shows the assignment of the selected art. 0 here.
  virtual AIErr ShowSelectionAssignment();
  virtual AIErr RefreshAssignmentView();
  virtual std::int16_t RoleIndexToCode(std::int16_t index);
  virtual std::int16_t RoleCodeToIndex(std::int16_t code);
  // The serial mode's kind: 0 serial numbers, 1 duplicates.
  virtual void SetSerialMode(std::int16_t mode);
  // Opens the newest history file again (the file-based modes forward to their panel). Nothing here.
  virtual void ReopenLastDataFile();
  // Keeps what the mode holds beyond its preset in the host's preferences under prefix, before the
  // controller goes (its page settings are still there). Nothing here.
  virtual void SaveModeState(const char* prefix);
  // The panel's data file as it is now when it changed since it was decided (a document opened):
  // KumihanViewController::ShowChangedDataFile. Nothing is asked.
  void ShowChangedDataFile();

  // ---- shared operations

  // Draws or removes the imposition guides by the page settings (the view's guides switched on
  // first when they are wanted). 0, with the undo text set to the mode's name; else the failure,
  // '!nNo' with kSelectTemplateMessage shown first when ask is set and the guides are still on.
  AIErr UpdateGuides(bool askIfNothingSelected);
  // Modes 0 and 1: the page settings of the document's guide group (selected or not) into the
  // panel without a redraw. No group, or one that cannot be read, turns the guides off and
  // refreshes with a redraw (nothing at all for a document without groups).
  AIErr ReadPageSettingsFromGuides();
  // After a selection change, a flyout preset or ApplyPreset: nothing during a data-merge run or
  // in the mode that picks records one by one; else ShowSelectionAssignment, with "no data file"
  // counted as success.
  AIErr OnSelectionChanged();
  // The unit size from the selection's bounds ("選択対象から取得"); the alert kSelectTemplateMessage
  // and the bounds' code when nothing is selected.
  AIErr GetUnitSizeFromSelection();

  // Shows the data-merge panel for this controller's mode: its title, the preset items (items 1
  // and 3 enabled only with presets, the preset names listed or none), this controller as the
  // flyout's, the panel sized to the view (up to 10 times as wide and 3 times as high when
  // resizable, the view's size as the minimum), resizing followed, and the keyboard hook
  // installed. Nothing without a view.
  void ShowKumihanPanel(bool resizable, bool presets);

  // ---- the data-file history, newest first, no two equal, at most 32

  // Reads "filePath_0" ... under prefix up to the first empty one; an entry longer than 299 bytes
  // is skipped.
  void LoadFileHistory(const char* prefix);
  // Puts path at the front; with dropDuplicate an equal entry goes first; a full list loses its
  // oldest.
  void AddFileHistory(std::string_view path, bool dropDuplicate);
  // Removes entry index; -1 keeps only the newest. Nothing on an empty list or a bad index.
  void RemoveFileHistory(std::int32_t index);
  // Asks before removing entry index; with Shift held, before keeping only the newest.
  void ConfirmRemoveFileHistory(std::int32_t index);
  // The list the panel shows: one entry per path as the host gives the path back (the stored path
  // when the host refuses it), each cut to 600 bytes at a character boundary.
  std::vector<std::string> BuildHistoryList() const;

  // ---- what the file-based modes share

  // Asks for a data file into the work record's dataFilePath: a new one (index < 0) or the moved
  // file of history entry index. 0 with the history updated; a failure is shown unless cancelled
  // ('ccFg', also returned for the host's cancel) and removes the history entry.
  AIErr LocateDataFile(std::int32_t index);
  // 0 when art is selected; else kSelectTemplateMessage and '!nNo' (another error is shown).
  AIErr CheckTemplateSelected();
  // The name the first added artboard gets for the current record, shown as a message. The mode
  // is made ready for it and always set back.
  AIErr ShowStartArtboardName(std::int32_t currentRecord);

  KumihanViewController* KumihanView() const;

  // A mode's text-width box turned on or off: the mode's flag (a field of the globals) and the
  // run's follow it; turning it on shows the text-width panel, whose error is returned.
  AIErr SwitchAutoTextWidth(bool on, std::int32_t QaviGlobals::*modeFlag);

  PageSettings* pageSettings = nullptr;  // modes 0 and 1; null in the others
  KumihanRunPlan runPlan;                // the prepared run, kept between runs
  std::vector<std::string> fileHistory;  // UTF-8 paths

 private:
  AIErr panelError_ = kNoErr;
  bool hookInstalled_ = false;
};

// Pairs PrepareRun with FinishRun on every path out of a scope, also when PrepareRun itself raises
// (what it took, such as the serial mode's hold on its sequence file, is let go before it leaves).
class RunPreparation {
 public:
  RunPreparation(KumihanCtrlr& ctrlr, bool oneLine) : ctrlr_(ctrlr), result_(Prepare(ctrlr, oneLine)) {}
  ~RunPreparation() { ctrlr_.FinishRun(); }
  RunPreparation(const RunPreparation&) = delete;
  RunPreparation& operator=(const RunPreparation&) = delete;
  AIErr Result() const { return result_; }

 private:
  static AIErr Prepare(KumihanCtrlr& ctrlr, bool oneLine) {
    try {
      return ctrlr.PrepareRun(oneLine);
    } catch (...) {
      ctrlr.FinishRun();
      throw;
    }
  }

  KumihanCtrlr& ctrlr_;
  AIErr result_;
};

// The data-merge panel's title prefix.
inline constexpr const char* kKumihanPanelTitle = "組版QAVI7: ";
// The name of data-merge mode (its menu text); empty for another number.
std::string KumihanModeName(std::int16_t mode);

// The data-merge panel's flyout callback (registered by ShowKumihanPanel): item 1 the initial
// settings, 3 the preset dialog, 6 the About box, 7 + n the user's preset n. After a preset load
// the page settings are refreshed, the selection's assignment shown and the guides updated.
void OnKumihanFlyoutItem(AIPanelRef panel, std::uint32_t item);
// The panel's size-changed callback: a size below the view's initial size is ignored; else the
// view's controls follow the change since the last accepted size.
void OnKumihanPanelResized(AIPanelRef panel);
// The controller the flyout works on (set by ShowKumihanPanel, cleared when it is destroyed).
KumihanCtrlr* FlyoutKumihanCtrlr();

// Writes the data-file history as the string preferences "filePath_0" to "filePath_31" under the
// prefix (an empty text past the end of the list).
void SaveFileHistory(const KumihanCtrlr& ctrlr, const char* prefix);

// The one-line caption of an assignment for the panels' assignment box.
std::string FormatFieldCaption(const AssignmentInfo& assignment);
