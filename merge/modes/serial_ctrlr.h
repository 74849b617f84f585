// `SerialBCCtrlr`: the controller of data-merge mode 0, "連番／複製オブジェクト配列". It lays copies of
// the selected objects out in the grid of its page settings ("Params_SBC"), either as serial
// numbers (each copy takes the next value of a sequence that starts at the object's own data and
// advances by its step: the mode writes the sequence into a generated data file before each run and
// lets the ordinary run fill copies from it, under the key "VKT_pvdla_Assign_S") or as plain
// duplicates (CreateDuplicatePage).
#pragma once
#include <cstdint>
#include <string>

#include "merge/kumihan_ctrlr.h"

class SerialBCViewController;

inline constexpr std::int16_t kSerialMode = 0;
inline constexpr const char* kSerialBlockName = "Params_SBC";
inline constexpr const char* kSerialModeName = "連番／複製オブジェクト配列";
// The copy count ("連番発生数") the panel takes: a whole number from 1 to the 32-bit limit; any other
// typed value is refused with the message and the count held stays.
inline constexpr std::int32_t kCopyCountMin = 1;
inline constexpr std::int32_t kCopyCountMax = 2147483647;
inline constexpr AIErr kCopyCountRangeErr = FourCC("!cCt");
inline constexpr const char* kCopyCountField = "連番発生数";
inline constexpr const char* kCopyCountRangeMessage =
    "「連番発生数」は 1～2147483647 の整数で入力してください。\n［組版QAVI7］";
// How long a run waits for another running copy of the program to let go of the sequence file
// before it is refused, and what the user is told then (the file's path put in after the first
// line).
inline constexpr std::uint32_t kSequenceFileWaitMs = 3000;
inline constexpr const char* kSequenceFileBusyMessage =
    "ほかに起動している組版QAVI7 が連番の実行にこの連番データのファイルを使っているため、実行しませんでした。何も作成していません。";
inline constexpr const char* kSequenceFileBusyAdvice = "そちらの実行が終わってから、もう一度実行してください。\n［組版QAVI7］";
inline constexpr const char* kArtboardMaximumMessage = "Illustrator の最大アートボード数に達しました。\n［組版QAVI7］";

class SerialBCCtrlr final : public KumihanCtrlr {
 public:
  // The block "Params_SBC" with "Last Setting" over the start-up values (a missing or broken preset
  // file is made from them), the sequence file's path in dataFilePath, the key "VKT_pvdla_Assign_L",
  // dialog 158 in the data-merge panel, shown at a fixed size with presets.
  SerialBCCtrlr();
  ~SerialBCCtrlr() override;

  // Switches the run to the sequence data and writes it (one line for the artboard-name preview):
  // in the per-user folder, or in the preset folder when that one cannot be written; then its
  // encoding. 0 or the failure of the build. The file is held (os::TakeFileGuard) from before it is
  // written until FinishRun, after the run read its last line, so that another running copy of
  // the program never writes its own numbers into it meanwhile; held by another copy for longer
  // than kSequenceFileWaitMs, the run is refused, nothing written, and the user told
  // (kFileBusyErr).
  AIErr PrepareRun(bool oneLine) override;
  void FinishRun() override;
  // Kinds 1 to 3 run RunImposition; kind 0 does nothing.
  AIErr Run(std::int16_t kind) override;
  // A count from kCopyCountMin is stored; a smaller one is refused (kCopyCountRangeErr), the count
  // held written back.
  AIErr SetCopyCount(std::int32_t* count) override;
  // On shows the text-width adjustment panel at this panel; the setting is the mode's and the run's.
  AIErr SetAutoTextWidth(bool on) override;
  // In an application context: a valid role with a step assigns it (AssignSerialRole), anything
  // else clears the serial tags; the selection is shown again and the undo text names the mode.
  void SetSerialAssignment(const std::string* step, std::int16_t roleIndex, bool textWidth) override;
  void RefreshPageSettings(bool redraw) override;
  // The selection's serial data into the panel (once skipped after a run's own selection change).
  AIErr ShowSelectionAssignment() override;
  AIErr RefreshAssignmentView() override;
  // Role list items 0, 1, 2 are role codes 0, 2, 3.
  std::int16_t RoleIndexToCode(std::int16_t index) override;
  std::int16_t RoleCodeToIndex(std::int16_t code) override;
  void SetSerialMode(std::int16_t mode) override;

  // The driver of the run kind with the mode's text-width setting: 1 one page on the current
  // artboard, 2 pages on added artboards, 3 pages into documents. The end of the sequence data is
  // success; a stopped page of kind 1 ('STOP', 'AbrT') is taken back here, other failures go back
  // to the run (which undoes them once, and takes kinds 2 and 3 back from the template's file); the
  // artboard limit ('oVMa') is told.
  AIErr RunImposition(std::int16_t kind);

  PageSettings* Settings() const { return pageSettings; }
  SerialBCViewController* SerialView() const;

 private:
  // Gives back the panel dialog and a block the factory did not take over.
  void ReleaseBuild();
  // Holds the sequence file at path for this run (one held before let go); kFileBusyErr, told,
  // when another running copy holds it.
  AIErr GuardSequenceFile(const std::string& path);
  void LetGoSequenceFile();

  PageSettings* block_ = nullptr;
  std::string guardedSequenceFile_;  // the sequence file this run holds; empty when none
};

// The sequence file's path: "KumihanQAVI_SequenceData.txt" in the host's per-user folder, or in the
// preset folder (preferPresetFolder, or when the host names no folder). Empty when neither fits.
std::string SequenceDataPath(bool preferPresetFolder);

// Makes mode 0 buildable by the controller factory.
void RegisterSerialMode();
