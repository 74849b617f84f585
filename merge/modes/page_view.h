// `PageViewController`: the Page mode's panel dialog (template 150) in the data-merge panel.
// Beside the shared data-file, record, field-list, check-box, reset and help controls it has the
// assignment box, "セット", "レコード番号付け替え" and "一括取込".
#pragma once
#include <cstdint>
#include <string_view>

#include "merge/panel/kumihan_view.h"

struct AssignmentInfo;
class KumihanCtrlr;

namespace page_mode_ids {
inline constexpr int kCaption = 2180;
inline constexpr int kSet = 2182;
inline constexpr int kRenumber = 2186;
inline constexpr int kImport = 2185;
}  // namespace page_mode_ids

inline constexpr const char* kPageSeparatorChoices[] = {"自動判別", "タブ", "コンマ"};

// The shared controls of dialog 150.
KumihanPanelIds PagePanelIds();

class PageViewController : public KumihanViewController {
 public:
  explicit PageViewController(KumihanCtrlr* ctrlr);

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  void RunHandler(const std::function<void()>& handler) override;
  void ResizeControls(std::int32_t dx, std::int32_t dy) override;
  void FillCombos() override;

  // The selection's assignment: its field line selected (when fieldLine is a line of the list), the
  // caption, "セット" and "リセット" enabled when anything was examined, the two boxes following
  // the assignment's options.
  void ShowAssignment(std::int32_t fieldLine, std::string_view caption, bool examined, const AssignmentInfo& assignment);

 private:
  void OnSet();
};
