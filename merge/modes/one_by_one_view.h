// `OneByOneViewController`: the OneByOne mode's panel dialog (template 151) in the data-merge
// panel. Beside the shared data-file, number, list, encoding and text-width controls it has the
// fourth separator choice "改行" (the line view), the number label that follows the view, the lines
// per page, and the list's double-click that applies an item.
#pragma once
#include <cstdint>

#include "merge/panel/kumihan_view.h"

class KumihanCtrlr;

namespace one_by_one_ids {
inline constexpr int kNumberLabel = 2348;
inline constexpr int kLinesLabel = 2202, kLines = 2200, kLinesSpin = 2201;
inline constexpr int kList = 2198;
}  // namespace one_by_one_ids

inline constexpr const char* kOneByOneSeparatorChoices[] = {"自動判別", "タブ", "コンマ", "改行"};
inline constexpr const char* kPageNumberLabel = "ページ番号:";
inline constexpr const char* kRecordNumberLabel = "レコード番号:";

// The shared controls of dialog 151.
KumihanPanelIds OneByOnePanelIds();

class OneByOneViewController : public KumihanViewController {
 public:
  explicit OneByOneViewController(KumihanCtrlr* ctrlr);

  // The base initialisation (the prompt in the path), the separator list with the mode's choice,
  // both up-downs given the full 32-bit range, number 1 with the record buttons disabled, the lines
  // per page and their controls by the view and the number label.
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void RunHandler(const std::function<void()>& handler) override;
  void ResizeControls(std::int32_t dx, std::int32_t dy) override;
  void FillCombos() override;

  // The lines-per-page label, edit and up-down together.
  void EnableLineCountControls(bool on);

 private:
  void OnSeparatorChanged();
  void OnLinesEdited();
  void OnListDoubleClick();
  void ShowNumberLabel(bool lineView);
};
