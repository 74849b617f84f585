// `OneByOneCtrlr`: the controller of data-merge mode 3, "任意取り込み". The panel's list shows one
// record's fields (record view) or a page of the file's lines (line view); a double-click applies
// the item's text at the text insertion point, to the selected texts, images and symbols, or into a
// new point text. Its panel is `OneByOneViewController` (dialog 151).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "merge/data/data_file.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/mode_records.h"

inline constexpr std::int16_t kOneByOneMode = 3;
inline constexpr const char* kOneByOneHistoryPrefix = "BCQDialog_OneByOne";
inline constexpr int kOneByOneDialogId = 151;
// The separator choice of the line view.
inline constexpr std::int16_t kLineViewChoice = kLinesChoice;
// The item double-clicked is no longer what the list showed (the data file was saved again with
// other lines or fields there): nothing is applied, the list is shown anew.
inline constexpr const char* kChosenItemChangedMessage =
    "データファイルが保存し直され、選んだ項目は一覧に表示していた内容と違うものになりました。何も取り込まずに一覧を読み直しましたので、もう一度選んでください。\n［組版QAVI7］";

class OneByOneCtrlr : public KumihanCtrlr {
 public:
  // The history of "BCQDialog_OneByOne", the lines per page from "ListLineNum_OneByOne" (32 when 0
  // or missing), the state reset (record view, number 1, no data file), the panel dialog 151 shown
  // (resizable, no presets), the history listed and its newest file reopened.
  OneByOneCtrlr();
  // Deletes the dialog with its window.
  ~OneByOneCtrlr() override;

  // Applies the chosen item (the kind is ignored): the serial-run markers cleared, the mode's
  // text width for the run. A data file that cannot be opened or read is shown and changes nothing.
  // With the item's text as the list showed it (SetChosenItemText), an item that reads otherwise
  // now is told and nothing applied ('STOP').
  AIErr Run(std::int16_t kind) override;
  // The chosen item's line as the panel's list shows it ("N: text"), for the next Run only.
  void SetChosenItemText(std::u16string text) { chosenItemText_ = std::move(text); }
  bool HasDataFile() override;
  // 0-3 (3: the line view); other values change nothing.
  AIErr SetSeparator(std::int16_t choice) override;
  AIErr SetAutoTextWidth(bool on) override;
  // The record (record view) or page (line view) *number, as the Layout mode shows records.
  AIErr ShowRecord(std::int32_t* number, bool* isLast) override;
  // As the Layout mode, without the selection notification; the chosen item is -1 after a read.
  bool OpenDataFile(std::int16_t index, std::string* path, bool copyPath, bool locate) override;
  // Clamped to 1-32767, written back and kept as oneByOneListLines.
  AIErr SetListLineCount(std::int32_t* lines) override;
  void ReopenLastDataFile() override;

 private:
  ModeRecordSource Source();
  std::optional<std::u16string> chosenItemText_;
};

// Registers the OneByOne mode's constructor with the controller factory (mode 3).
void RegisterOneByOneMode();
