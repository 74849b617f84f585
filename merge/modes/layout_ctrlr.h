// `LayoutCtrlr`: the controller of data-merge mode 1, "レコード順次取り込み配列". The records of a
// data file are placed one after another into copies of the selected template, N x M per page (or
// as a grid of grids), on the current artboard, on added artboards or in new documents. Its panel
// is `LayoutViewController` (dialog 157); runs reach it through `RunKumihan`, which calls Run.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "merge/kumihan_ctrlr.h"
#include "merge/modes/mode_records.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_plan.h"
#include "platform/art_types.h"

inline constexpr std::int16_t kLayoutMode = 1;
inline constexpr const char* kLayoutBlockName = "Params_Lay";
inline constexpr const char* kLayoutHistoryPrefix = "BCQDialog_Lay";
inline constexpr int kLayoutDialogId = 157;

// The start record fixed with "開始レコード番号を固定", kept under the mode's history prefix with the
// data file it belongs to.
inline constexpr const char* kFixedStartRecordKey = "startRecord";
inline constexpr const char* kFixedStartRecordFileKey = "startRecordFile";
// The fixed start record lies past the data file's records now: head, the record, middle, the
// records, tail.
inline constexpr const char* kFixedStartPastDataHead = "固定した開始レコード番号 ";
inline constexpr const char* kFixedStartPastDataMiddle = " は、データファイルのレコード数（";
inline constexpr const char* kFixedStartPastDataTail =
    " 件）を超えているため、開始レコード番号を 1 にしました。\n［組版QAVI7］";

inline constexpr const char* kArtboardLimitReachedMessage = "Illustrator の最大アートボード数に達しました。\n［組版QAVI7］";
inline constexpr const char* kResetAssignmentsQuestion = "選択されているオブジェクトへの割り当てをすべて解除しますが、よろしいですか？";

// The role list of the panel, in list order, with the role code each item assigns.
struct LayoutRole {
  std::int16_t code;
  const char* text;
};
inline constexpr std::array<LayoutRole, 5> kLayoutRoles = {{
    {0, "繰り返し"},
    {1, "見出し（変化により強制改ページ）"},
    {4, "見出し"},
    {2, "ノンブル（対象位置不動）"},
    {3, "ノンブル（ページごとに対象位置を左右切替）"},
}};

// The run drivers the mode calls, one place so that a test can count what a run does.
struct LayoutRunDrivers {
  AIErr (*importRecordsOnArtboard)(const PageSettings& settings, bool oneRecord);
  AIErr (*countRecords)(std::int32_t* lastRecord, bool ignoreTrailingLineBreaks);
  AIErr (*precountPages)(const PageSettings& settings, KumihanRunPlan* plan, bool checkFormat, bool checkLimit,
                         PlanScope scope);
  // Pages on added artboards (onePage: only the current artboard's page).
  AIErr (*importPagesOnArtboards)(const PageSettings& settings, KumihanRunPlan* plan, bool onePage);
  AIErr (*importPagesIntoDocuments)(const PageSettings& settings, KumihanRunPlan* plan);
};
// The drivers in use (the run pieces of merge/run by default); a test may replace entries.
LayoutRunDrivers& LayoutDrivers();
// Sets the default drivers again.
void ResetLayoutDrivers();

class LayoutCtrlr : public KumihanCtrlr {
 public:
  // Builds the mode: the history of "BCQDialog_Lay", the page settings "Params_Lay" from "Last
  // Setting" (or the defaults, the preset file then made), the record state reset, the panel
  // dialog 157 shown (resizable, with presets), the history listed and its newest file reopened.
  LayoutCtrlr();
  // Deletes the dialog, and frees the page-settings block when the factory has not taken it.
  ~LayoutCtrlr() override;

  // Kinds 0-2 RunOnArtboard, 3 pages into documents; other kinds 0.
  AIErr Run(std::int16_t kind) override;
  bool HasDataFile() override;
  AIErr SetStopRecordEnabled(bool on) override;
  // *recordNumber below 1 becomes 1, then the stop record.
  AIErr SetStopRecord(std::int32_t* recordNumber) override;
  AIErr SetKeepStartRecord(bool on) override;
  // Only 0, 1 or 2 are taken.
  AIErr SetSeparator(std::int16_t choice) override;
  // On: the text-width panel is shown beside this one. Both text-width switches follow.
  AIErr SetAutoTextWidth(bool on) override;
  // Record 1, the previous record (nothing before record 1), or any other number clamped to the
  // last record (-1: the last), shown in the field list; *recordNumber and *isLast report it.
  AIErr ShowRecord(std::int32_t* recordNumber, bool* isLast) override;
  // index with bit 15 set: a new file asked for; else history entry index (with locate, a moved
  // file is asked for). The fields of record 1 are listed, the path given back (as the host
  // normalises it unless copyPath) and the selection's assignment shown again. False without a
  // panel or when a new file could not be opened.
  bool OpenDataFile(std::int16_t index, std::string* path, bool copyPath, bool locate) override;
  // Role index < 0 (or not in the list) resets the selection's assignments; else assigns field
  // line `field` (0-based) with the role to the selected objects.
  void SetAssignment(std::int16_t field, std::int16_t role, bool textWidth, bool emptyField) override;
  void RefreshPageSettings(bool redraw) override;
  // The selection's assignment into the panel: the field, one caption ("?" for differing values,
  // "..." for objects without a field) and the role. '!rDB' without a data file.
  AIErr ShowSelectionAssignment() override;
  std::int16_t RoleIndexToCode(std::int16_t index) override;
  std::int16_t RoleCodeToIndex(std::int16_t code) override;
  // The newest history file again; with the start record fixed and the same file reopened, the
  // panel stays at the start record (told and record 1 when the file holds fewer records now).
  void ReopenLastDataFile() override;
  // With the start record fixed: the start record and its data file into the preferences; else
  // neither.
  void SaveModeState(const char* prefix) override;

  // Kinds 0 (one record), 1 (one page) and 2 (pages on added artboards), with the mode's result
  // handling: alerts for '!nNo', '!oPn', 'oVMa' and '!bZr', '!eOF' clearing dataEnded, and a stopped
  // run ('STOP', 'AbrT') undone once.
  AIErr RunOnArtboard(std::int16_t kind);

  // Page-number roles (2, 3) tag the selected text frames "<N1>" or "<N2>"; other roles go to
  // SetFieldAssignment with field number field + 1. Errors but a cancel are shown.
  void SetPageNumberAssignment(std::int16_t role, std::int16_t field);
  // Tags objects with the field number and role (barcode groups, text frames that are no barcode
  // text, placed and raster images); other groups are left. 0 or the first error.
  AIErr SetFieldAssignment(std::span<const AIArtHandle> objects, std::int32_t fieldNumber, std::int16_t role);
  // Removes the mode's tag from the selected objects, asking first when more than one is selected.
  void ResetAssignments();

 private:
  // Gives the page-settings block back unless the factory took it.
  void FreeBlock();
  // The field list's record, reader and file start for the shared record and data-file steps.
  ModeRecordSource Source();
  // With the start record fixed and the data file in use the one it belongs to (dataPath), the panel
  // goes to record; a file that holds fewer records now is told and the panel shows record 1. False
  // (nothing done) when the start record is not fixed or the file is another one.
  bool GoToFixedStartRecord(const std::string& dataPath, std::int32_t record);
  // At construction: the start record kept with "開始レコード番号を固定" comes back with its data
  // file; a tick that comes without its number (no number kept, another file reopened) is cleared.
  void RestoreFixedStartRecord();

  PageSettings* block_ = nullptr;
  bool sendingSelectionChange_ = false;
};

// Registers the Layout mode's constructor with the controller factory (mode 1).
void RegisterLayoutMode();
