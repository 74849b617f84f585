// The preset dialog: lists the user presets of the shown panel's preset file, applies one on double
// click, updates one on Alt+click, adds, deletes, exports and imports presets with four picture
// buttons and, in its drag mode, reorders presets by dragging. It drives `PresetManager`.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plugin/ui/custom_controls.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "plugin/errors.h"

class PresetManager;
class QAVI4Ctrlr;

inline constexpr int kPresetDialogTemplate = 154;
inline constexpr int kPresetDragList = 1109;
inline constexpr int kPresetList = 1114;
inline constexpr int kPresetHint = 1108;
inline constexpr int kPresetDragCheck = 1124;
inline constexpr int kPresetExportButton = 1110;
inline constexpr int kPresetImportButton = 1111;
inline constexpr int kPresetAddButton = 1112;
inline constexpr int kPresetDeleteButton = 1113;
inline constexpr int kPresetCloseButton = 1708;
// The message the drag list sends its parent after a drop; lParam points to (source, target).
inline constexpr std::uint32_t kPresetDroppedMessage = ui::kMsgUser + 100;
static_assert(kPresetDroppedMessage == 0x464);
// The most preset indices a selection hands to the manager.
inline constexpr std::size_t kMaxSelectedPresets = 1032;

// The drag list of the drag mode: remembers where a drag began and where the item ended, and tells
// the dialog after each drop.
class CVKTDragListBox : public ui::DragList {
 public:
  bool BeginDrag(int index) override;
  void CancelDrag(int index) override;
  int Dragging(int insertion) override;
  void Dropped(int source, int insertion) override;

  std::array<std::int32_t, 2> indices{-1, -1};  // source, target
};

class PresetDialogController : public ui::Dialog {
 public:
  // Nothing a handler raises leaves the module: the error alert shows it.
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  PresetDialogController(PresetManager* manager, QAVI4Ctrlr* controller);
  ~PresetDialogController() override;

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  void OnSize(std::int32_t width, std::int32_t height) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool PreTranslateMessage(ui::Message& message) override;

  // Refills the current list with the names; afterwards nothing is selected and export and delete
  // are disabled.
  void FillList(std::span<const std::string> names);
  // The selected preset indices in ascending order (the current item in the drag mode).
  std::vector<std::int16_t> SelectedPresets() const;
  ui::WindowRef CurrentList() const { return Item(currentList_); }
  ui::WindowRef Tooltip() const { return tooltip_; }
  // The smallest client size the dialog may be given: its initial one.
  ui::Rect MinimumSize() const { return minimum_; }

 private:
  void SwitchMode(bool drag);
  void UpdateButtons();
  void AltClickUpdate();
  void ApplyCurrent();
  void RunButton(int id);
  void DisableOwners() const;

  PresetManager* manager_;
  QAVI4Ctrlr* controller_;
  int currentList_ = kPresetList;
  std::array<VKTBitmapButton, 4> buttons_;
  CVKTDragListBox dragList_;
  ui::WindowRef tooltip_ = nullptr;
  ui::Rect last_;
  ui::Rect minimum_;
};

// Runs the preset dialog modally for the controller; returns when it is closed.
class PresetDialog {
 public:
  PresetDialog(PresetManager* manager, QAVI4Ctrlr* controller);
  int Result() const { return result_; }

 private:
  int result_ = ui::kDialogFailed;
};

// Flyout item "プリセットを編集..." of a panel: the preset dialog for the controller.
void OpenPresetDialog(QAVI4Ctrlr* controller);
