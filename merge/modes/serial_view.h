// `SerialBCViewController`: the panel dialog of the serial/duplicate mode (dialog 158). Its left
// half chooses serial numbers or duplicates and shows the start data, step, role and assignment of
// the selection; its right half holds the page settings and the run buttons.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "merge/assign/assign_values.h"
#include "merge/panel/kumihan_view.h"

class SerialBCCtrlr;

inline constexpr int kSerialDialogId = 158;

namespace serial_ids {
inline constexpr int kModeSerial = 23889, kModeDuplicate = 23890;
inline constexpr int kCountLabel = 23884, kCount = 2093, kCountSpin = 2094;
inline constexpr int kStartLabel = 23885, kStart = 2084;
inline constexpr int kStepLabel = 23886, kStepTemplate = 2083;
inline constexpr int kStepHolder = 2100, kStepSpin = 2098, kStep = 2085;
inline constexpr int kRoleLabel = 23900, kRole = 2086;
inline constexpr int kAutoTextWidth = 2088;
inline constexpr int kAssignmentLabel = 23887, kAssignment = 2087;
inline constexpr int kSet = 2089, kReset = 2090;
inline constexpr int kKeepAssignment = 23993;
inline constexpr int kOnePage = 2095;
inline constexpr int kArtboardsLabel = 23888, kArtboards = 2268, kArtboardsSpin = 1855;
inline constexpr int kArtboardPages = 23891, kArtboardNameInfo = 24054;
inline constexpr int kDocumentPages = 2096, kFileNameInfo = 24055;
inline constexpr int kPrintPages = 2097;
inline constexpr int kGuidesInfo = 24057;
}  // namespace serial_ids

inline constexpr const char* kSerialRoleItems[] = {"繰り返し", "ノンブル（対象位置不動）",
                                                   "ノンブル（ページごとに対象位置を左右切替）"};
inline constexpr const char* kSerialCutAndStackQuestion =
    "「串刺し面付け」では配列要素へのステップデータをもとにしたレコードの取り込み順序が通常の面付けの場合とは異なります。\nよろしいですか？\n［組版QAVI7］";
inline constexpr const char* kArtboardNameInfoText =
    "出力アートボード名にオブジェクトデータを含める方法：\n実行時の選択オブジェクト群の重ね順が N 番目（最前面が1）に当たるデータを含めるには、ひな型のアートボード名に '[=N]' を挿入しておきます。重ね順はデータを含むもののうちです。\n例：'001_[=2]_[=5]'（ '001' は通し番号を付ける場合の例。いずれも位置は任意）\n挿入されるデータは各アートボードの最初に配列されるオブジェクト群のものです。\n［組版QAVI7］";
inline constexpr const char* kFileNameInfoText =
    "出力ファイル名にオブジェクトデータを含める方法（※）：\n実行時の選択オブジェクト群の重ね順が N 番目（最前面が1）に当たるデータを含めるには、ひな型のファイル名に '[=N]' を挿入しておきます。重ね順はデータを含むもののうちです。\n例：'会員_[=2]_[=5].ai'（位置は任意）\n挿入されるデータは各ファイルの最初に配列されるオブジェクト群のものです。\n（※）実行時に「ひな型のファイル名を元に」を選択する場合\n［組版QAVI7］";

// The serial step text is at most this long when the spinner steps it.
inline constexpr std::size_t kSerialStepTextMaxBytes = 65536;

class SerialBCViewController : public KumihanViewController {
 public:
  explicit SerialBCViewController(SerialBCCtrlr* ctrlr);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // The base's page settings, then the mode radios, the controls enabled for the mode, the count,
  // the keep-assignment box and "１ページ作成" (off while cut-and-stack is on in serial mode).
  void ShowPageSettings(bool redrawGuides) override;
  // The role list and the level selector.
  void FillCombos() override;
  // The selection's serial data (nothing while "複製" is checked): start, step and assignment texts,
  // the role of the assignment; with exactly one source the step is editable and "セット" enabled.
  virtual void ShowSerialSelection(std::string_view start, std::string_view step, std::string_view assignmentText,
                                   bool oneSource, const std::optional<AssignmentInfo>& assignment);

  // Enables the serial controls in serial mode; in duplicate mode only the page settings and
  // "１ページ作成" stay usable.
  void EnableByMode(bool serial);

 private:
  SerialBCCtrlr* SerialCtrlr() const;
  void OnModeClicked(bool duplicate);
  void OnCountEdited();
  void OnStepSpin(std::intptr_t delta);
  void OnRoleChanged();
  void OnSet();
  void OnCutAndStack();
  void OnRun(std::int16_t kind, bool print);
  void ShowRoleControls(bool serialValue, bool editable);

  bool oneSource_ = false;       // the selection shown has exactly one source
  bool serialValueRole_ = true;  // its role is the serial value (not a page number)
};
