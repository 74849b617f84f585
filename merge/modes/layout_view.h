// `LayoutViewController`: the Layout mode's panel dialog (template 157) in the data-merge panel.
// Beside the shared data-file, record, field-list and page-settings controls it has the stop
// record, the two keep options, the five run buttons, the role list with "セット", the three "!"
// information buttons and the cut-and-stack question.
#pragma once
#include <cstdint>
#include <string_view>

#include "merge/panel/kumihan_view.h"

struct AssignmentInfo;
class KumihanCtrlr;

namespace layout_ids {
inline constexpr int kRoles = 2154;
inline constexpr int kCaption = 2155;
inline constexpr int kSet = 2157;
inline constexpr int kStopRecordEnabled = 2170, kStopRecord = 2166, kStopRecordSpin = 2171;
inline constexpr int kKeepStartRecord = 23974, kKeepAssignment = 23981;
inline constexpr int kRunRecord = 2162, kRunPage = 2160, kRunArtboards = 2163, kRunDocuments = 2161, kRunPrint = 2167;
inline constexpr int kArtboardNamesInfo = 24056, kDocumentNamesInfo = 24058;
}  // namespace layout_ids

inline constexpr const char* kCheckRecordNumbersMessage = "開始または停止レコード番号を確認してください。\n［組版QAVI7］";
inline constexpr const char* kLayoutCutAndStackQuestion =
    "「串刺し面付け」では配列要素へのレコードの取り込み順序が通常の面付けの場合とは異なります。\nよろしいですか？\n［組版QAVI7］";
inline constexpr const char* kOutputNamesMessage =
    "出力アートボード名に取り込みデータを含める方法：\n取り込みレコードの N 番目のフィールドデータを含めるには、ひな型のアートボード名に "
    "'[=N]' を挿入しておきます。\n例：'001_[=2]_[=5]'（ '001' は通し番号を付ける場合の例。いずれも位置は任意）\n"
    "挿入されるデータは各アートボードに最初に取り込まれるレコードのものです。\n［組版QAVI7］";
inline constexpr const char* kSeparatorChoices[] = {"自動判別", "タブ", "コンマ"};
inline constexpr const char* kLevelChoices[] = {"配列", "配列の配列"};

// The shared controls of dialog 157.
KumihanPanelIds LayoutPanelIds();

class LayoutViewController : public KumihanViewController {
 public:
  explicit LayoutViewController(KumihanCtrlr* ctrlr);

  // The base initialisation (the prompt in the path), the lists filled, every up-down given the
  // full 32-bit range, the stop record shown, the record controls disabled, the first level shown
  // and the controller's page settings shown.
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void RunHandler(const std::function<void()>& handler) override;

  // The base's page settings, then the two keep options; "１ページ取込" only without cut and stack.
  void ShowPageSettings(bool redrawGuides) override;
  void ResizeControls(std::int32_t dx, std::int32_t dy) override;
  void FillCombos() override;

  // The selection's assignment: its role in the role list, its field line selected (when
  // fieldLine is a line of the list), the caption, the assignment buttons enabled when anything
  // was examined; a page-number role disables the field list and the empty-field box; the
  // text-width and empty-field boxes follow the assignment.
  void ShowAssignment(std::int32_t fieldLine, std::string_view caption, bool examined, const AssignmentInfo& assignment);

 private:
  void OnRun(std::int16_t kind, bool print);
  void OnStopRecordEdited();
  void OnCutAndStack();
  void OnRoleChanged();
  void OnSet();
  void EnableFieldChoice(bool enabled);
};
