// `PageCtrlr`: the controller of data-merge mode 2, "レコードちらし取り込み". Each object of a page
// is assigned its own record and field (the tag VKT_pvdla_Assign_P, "R-F" with options), and
// "一括取込" fills every selected object from its own record and field. Its panel is
// `PageViewController` (dialog 150).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "merge/kumihan_ctrlr.h"
#include "merge/modes/mode_records.h"
#include "platform/art_types.h"

struct AssignmentInfo;

inline constexpr std::int16_t kPageMode = 2;
inline constexpr const char* kPageHistoryPrefix = "BCQDialog_Page";
inline constexpr int kPageDialogId = 150;
inline constexpr AIErr kImportCancelledErr = FourCC("STOP");
// The bulk import asks before it fills objects whose assignment names a record the data file does
// not hold (such objects are deleted, or emptied with "*"): head, the file's record count, middle,
// the records named ("7, 8", the first kMissingRecordsNamed, then "…"), tail.
inline constexpr const char* kMissingRecordsHead = "データファイルにないレコードを割り当てたオブジェクトがあります（データファイルのレコードは ";
inline constexpr const char* kMissingRecordsMiddle = " 件）: レコード ";
inline constexpr const char* kMissingRecordsTail =
    "\n取り込むと、これらのオブジェクトは削除されます（空文字出力の割り当てのものは空になります）。取り込みますか？\n［組版QAVI7］";
inline constexpr std::size_t kMissingRecordsNamed = 10;
// The panel's caption: after that of an assignment whose record the data file does not hold, and
// before a value that names no record and field ("12x", "5-2.7"), which the import leaves alone.
inline constexpr const char* kRecordPastDataNote = "（データファイルにないレコード）";
inline constexpr const char* kUnreadableAssignmentHead = "読めない割り当て: ";

// Reads a Page assignment value: "R-F", "*" (empty text instead of deletion), the text-width option
// from its first letter on, ":" and the image folder. recordNumber and fieldNumber stay -1 without
// "-", or when the part before the options is longer than 63 bytes (outside the format); a number
// outside its type's range, or followed by anything but "*" ("2.7", "2-3"), is -1 too.
void ParsePageAssignValue(std::string_view value, AssignmentInfo* info);
// Reads object's Page tag into *info: without it nothing changes; with it target becomes targetCode
// when both numbers are at least 1, else -1. 0 or the host's error.
AIErr ReadPageAssignTag(AIArtHandle object, AssignmentInfo* info, std::int16_t targetCode);

class PageCtrlr : public KumihanCtrlr {
 public:
  // The history of "BCQDialog_Page", the state reset (record 1, no data file), the panel dialog
  // 150 shown (resizable, no presets), the history listed and its newest file reopened.
  PageCtrlr();
  // Deletes the dialog with its window.
  ~PageCtrlr() override;

  // The bulk import (the kind is ignored). A cancel undoes it without a message.
  AIErr Run(std::int16_t kind) override;
  bool HasDataFile() override;
  // 0-2; other values change nothing.
  AIErr SetSeparator(std::int16_t choice) override;
  AIErr SetAutoTextWidth(bool on) override;
  AIErr ShowRecord(std::int32_t* number, bool* isLast) override;
  bool OpenDataFile(std::int16_t index, std::string* path, bool copyPath, bool locate) override;
  // Action 1: field line `field` of the shown record to the selection; 2: the selection's
  // assignments renumbered to the shown record; 0 or -1: the selection's Page assignments removed.
  void SetAssignment(std::int16_t field, std::int16_t action, bool textWidth, bool emptyField) override;
  // The selection's assignment into the panel; a single assignment's record is shown. '!rDB'
  // without a data file.
  AIErr ShowSelectionAssignment() override;
  void ReopenLastDataFile() override;

  // Tags objects with "r-f" and their options; 0 or the first error ('ccFg' for a cancelled folder
  // choice is not one: that value has no folder).
  AIErr WritePageAssignments(std::span<const AIArtHandle> objects, std::int32_t record, std::int32_t field);
  void RenumberPageAssignments(std::int32_t record);
  // Removes the Page tags of the selection, asking first when more than one object is selected.
  void ResetPageAssignments();
  // Fills every selected object from its own record and field. 0, '!nNo', '!GsL', 'STOP' or the
  // first error.
  AIErr ImportPageObjects();

 private:
  ModeRecordSource Source();
  bool sendingSelectionChange_ = false;
};

// Registers the Page mode's constructor with the controller factory (mode 2).
void RegisterPageMode();
