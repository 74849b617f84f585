// The text-width adjustment panel's dialog (148): the tracking minimum and maximum, the hidden
// spare tracking, the start of the line-direction ratio, shrink-only, and the buttons that fit the
// selected texts and read a selected text's assignment.
#pragma once
#include <cstdint>

#include "platform/ui/dialog.h"

class TextAdjustCtrlr;
struct AssignmentInfo;

inline constexpr int kTextAdjustDialogId = 148;
inline constexpr int kTextAdjustReadAssignment = 2372;
inline constexpr int kTextAdjustMinEdit = 2108, kTextAdjustMinSpin = 2109;
inline constexpr int kTextAdjustMaxEdit = 2110, kTextAdjustMaxSpin = 2111;
inline constexpr int kTextAdjustSpareEdit = 2368, kTextAdjustSpareSpin = 2369;  // hidden
inline constexpr int kTextAdjustRatioEdit = 2370, kTextAdjustRatioSpin = 2371;
inline constexpr int kTextAdjustShrinkOnly = 2373;
inline constexpr int kTextAdjustFitSelected = 2120;
inline constexpr int kTextAdjustHelp = 2267;

class TextAdjustViewController : public ui::Dialog {
 public:
  explicit TextAdjustViewController(TextAdjustCtrlr* owner) : ui::Dialog(kTextAdjustDialogId), ctrlr(owner) {}

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // The block's values into the controls: the tracking values as integers, the ratio in per cent.
  virtual void ShowParams();
  // apply: the tracking minimum, maximum and spare value, the start ratio and shrink-only of info
  // into the block, and the spare flag cleared; then, in any case, ShowParams.
  virtual void SetParamsFromAssignment(bool apply, const AssignmentInfo& info);

  TextAdjustCtrlr* ctrlr;

 private:
  // The value typed into an edit, clamped as the panel keeps it, stored and written back.
  void OnEditDone(int id);
};
