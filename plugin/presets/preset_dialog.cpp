/*
 * Runs the modal preset dialog for a panel controller and hands each user action to PresetManager.
 * PresetDialog points the manager at the dialog and controller while DoModal runs, keeps the panel
 * window disabled meanwhile, and clears the dialog pointer afterwards. PresetDialogController owns
 * the four picture buttons, a tooltip and the drag list, and shows one of its two lists at a time,
 * tracked by currentList_. Manager calls that succeed are followed by ReloadList, and the command
 * handler turns any exception into the error alert.
 */
#include "plugin/presets/preset_dialog.h"

#include <algorithm>

#include "plugin/ai_error.h"
#include "plugin/controller_base.h"
#include "plugin/errors.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"
#include "platform/suites/panel.h"
#include "platform/win/os.h"

namespace {

struct PictureButtonRow {
  int id;
  std::int32_t bitmap;
  std::int32_t disabledBitmap;  // below 1: none
  const char* tooltip;
};
// Row order matters: OnInitDialog pairs row i with buttons_[i], so the static_assert below ties
// the row count to the four bitmap buttons.
constexpr PictureButtonRow kPictureButtons[] = {
    {kPresetExportButton, 121, 162, "選択プリセットをエクスポート"},
    {kPresetImportButton, 122, 0, "外部プリセットからインポート"},
    {kPresetAddButton, 123, 0, "新規プリセットを追加"},
    {kPresetDeleteButton, 124, 164, "選択プリセットを削除"},
};
static_assert(std::size(kPictureButtons) == 4);

constexpr int kTooltipId = 0;
constexpr const char* kCaptionSuffix = " プリセット";
// Counted in UTF-16 units after the suffix is appended, so a long panel title can lose part or all
// of the suffix.
constexpr std::size_t kCaptionMaxChars = 128;
// Alt+click cuts an item's UTF-8 name to this many bytes before UpdatePreset.
constexpr std::size_t kItemNameMaxBytes = 1023;

// Controls that move down with the dialog's bottom edge; the lists grow instead.
constexpr int kMovedDown[] = {kPresetHint, kPresetDragCheck, kPresetExportButton,
                              kPresetImportButton, kPresetAddButton, kPresetDeleteButton};
constexpr int kGrown[] = {kPresetDragList, kPresetList};

// Null unless the controller is a QAVI4PanelCtrlr with a panel and the host panel suite is
// available.
ui::WindowRef PanelWindow(QAVI4Ctrlr* controller) {
  auto* panelCtrlr = dynamic_cast<QAVI4PanelCtrlr*>(controller);
  const auto* panels = HostSuite<AIPanelSuite>();
  ui::WindowRef window = nullptr;
  if (panelCtrlr && panelCtrlr->panel && panels) panels->GetPlatformWindow(panelCtrlr->panel, &window);
  return window;
}

// Clamps into the int16 index range the manager takes, keeping -1 for no item: 40000 gives 32767,
// -5 gives -1.
std::int16_t ToIndex(int i) { return static_cast<std::int16_t>(std::clamp(i, -1, 32767)); }

}  // namespace

// The base handles the drag first, then indices[0] records the item selected when it began, the
// drop's source.
bool CVKTDragListBox::BeginDrag(int index) {
  const bool begun = ui::DragList::BeginDrag(index);
  indices[0] = ui::GetCurSel(Hwnd());
  return begun;
}

// DrawInsert(-1) removes the insertion mark left by a cancelled drag.
void CVKTDragListBox::CancelDrag(int) { DrawInsert(-1); }

int CVKTDragListBox::Dragging(int insertion) { return ui::DragList::Dragging(insertion); }

// After the base has handled the drop, the current selection is taken as the target and the
// (source, target) pair is sent to the dialog, whose OnMessage reads it.
void CVKTDragListBox::Dropped(int source, int insertion) {
  ui::DragList::Dropped(source, insertion);
  indices[1] = ui::GetCurSel(Hwnd());
  ui::SendMessageTo(ui::GetParent(Hwnd()), kPresetDroppedMessage, 0, reinterpret_cast<std::intptr_t>(indices.data()));
}

PresetDialogController::PresetDialogController(PresetManager* manager, QAVI4Ctrlr* controller)
    : ui::Dialog(kPresetDialogTemplate), manager_(manager), controller_(controller) {}

// Removes the owner-draw handler from each picture button whose control still exists.
PresetDialogController::~PresetDialogController() {
  for (const PictureButtonRow& row : kPictureButtons)
    if (ui::WindowRef b = Item(row.id)) ui::SetOwnerDraw(b, nullptr);
}

bool PresetDialogController::OnInitDialog() {
  // The opening client size becomes both the floor for OnSize and the size it measures changes
  // from.
  last_ = minimum_ = ui::GetClientRect(Hwnd());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const PictureButtonRow& row = kPictureButtons[i];
    buttons_[i].bitmapId = row.bitmap;
    buttons_[i].disabledBitmapId = row.disabledBitmap;
    buttons_[i].aspectRatio = 0;
    buttons_[i].Attach(Item(row.id));
    ui::Redraw(Item(row.id));
  }
  // The tooltip must exist before AddTool registers the buttons; PreTranslateMessage relays mouse
  // moves to it.
  tooltip_ = ui::CreateControl(Hwnd(), ui::ControlKind::kTooltip, kTooltipId, {}, 0);
  for (const PictureButtonRow& row : kPictureButtons) ui::AddTool(tooltip_, Item(row.id), ToHostText(row.tooltip));
  ui::ActivateTooltip(tooltip_, true);
  dragList_.Attach(Item(kPresetDragList));
  // Every run starts in the plain list with drag mode unchecked.
  ui::SetCheck(Item(kPresetDragCheck), ui::Check::kUnchecked);
  ui::Show(Item(kPresetDragList), false);
  ui::Show(Item(kPresetList), true);
  currentList_ = kPresetList;
  if (auto* panelCtrlr = dynamic_cast<QAVI4PanelCtrlr*>(controller_); panelCtrlr && panelCtrlr->panel) {
    std::u16string title;
    if (const auto* panels = HostSuite<AIPanelSuite>(); panels && panels->GetTitle(panelCtrlr->panel, &title) == kNoErr) {
      title += ToHostText(kCaptionSuffix);
      if (title.size() > kCaptionMaxChars) title.resize(kCaptionMaxChars);
      ui::SetText(Hwnd(), title);
    }
  }
  if (manager_) manager_->ReloadList(false, true);
  // Export and delete stay disabled until a preset is selected.
  UpdateButtons();
  return ui::Dialog::OnInitDialog();
}

void PresetDialogController::FillList(std::span<const std::string> names) {
  ui::WindowRef list = CurrentList();
  // Deletes from the last item down so the indices of items not yet deleted do not shift.
  for (int i = ui::GetCount(list) - 1; i >= 0; --i) ui::DeleteItem(list, i);
  for (const std::string& name : names) ui::AddItem(list, ToHostText(name));
  // A multi-select list clears all selections through SetItemSelected(-1); a single-select list
  // clears with SetCurSel(-1).
  if (ui::GetStyle(list) & ui::style::kExtendedSel) ui::SetItemSelected(list, -1, false);
  else ui::SetCurSel(list, -1);
  ui::Enable(Item(kPresetExportButton), false);
  ui::Enable(Item(kPresetDeleteButton), false);
}

std::vector<std::int16_t> PresetDialogController::SelectedPresets() const {
  std::vector<std::int16_t> selected;
  // The drag list gives at most one index, its current item.
  if (currentList_ == kPresetDragList) {
    if (const int current = ui::GetCurSel(CurrentList()); current >= 0) selected.push_back(ToIndex(current));
    return selected;
  }
  for (int i : ui::GetSelectedItems(CurrentList())) {
    // Selections beyond kMaxSelectedPresets are dropped silently.
    if (selected.size() == kMaxSelectedPresets) break;
    selected.push_back(ToIndex(i));
  }
  return selected;
}

void PresetDialogController::UpdateButtons() {
  const bool any = !SelectedPresets().empty();
  ui::Enable(Item(kPresetExportButton), any);
  ui::Enable(Item(kPresetDeleteButton), any);
}

void PresetDialogController::SwitchMode(bool drag) {
  // The list being left is hidden and emptied before the other is shown, then the manager reloads.
  const int hidden = drag ? kPresetList : kPresetDragList;
  ui::Show(Item(hidden), false);
  ui::ResetContent(Item(hidden));
  currentList_ = drag ? kPresetDragList : kPresetList;
  ui::Show(CurrentList(), true);
  if (manager_) manager_->ReloadList(true, true);
}

void PresetDialogController::AltClickUpdate() {
  ui::WindowRef list = CurrentList();
  const int current = ui::GetCurSel(list);
  if (!manager_ || current < 0) return;
  // The item's host text is converted to UTF-8 and cut to kItemNameMaxBytes; the list reloads only
  // if UpdatePreset returns kNoErr.
  std::string name(Utf8Prefix(FromHostText(ui::GetItemText(list, current)), kItemNameMaxBytes));
  if (manager_->UpdatePreset(&name, ToIndex(current)) == kNoErr) manager_->ReloadList(true, true);
}

void PresetDialogController::ApplyCurrent() {
  const int current = ui::GetCurSel(CurrentList());
  // Needs manager_->controller, which PresetDialog sets before the dialog runs.
  if (current < 0 || !manager_ || !manager_->controller) return;
  // The AppContext spans ApplyPreset; the document is then redrawn.
  const AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  manager_->controller->ApplyPreset(ToIndex(current));
  if (const auto* documents = HostSuite<AIDocumentSuite>()) documents->RedrawDocument();
}

void PresetDialogController::DisableOwners() const {
  if (ui::WindowRef panel = PanelWindow(controller_)) ui::Enable(panel, false);
}

// The dialog is disabled for the duration of the manager call. Export never reloads; import, add
// and delete reload only on kNoErr.
void PresetDialogController::RunButton(int id) {
  if (!manager_) return;
  ui::Enable(Hwnd(), false);
  AIErr e = kNoErr;
  bool reload = false;
  if (id == kPresetExportButton) {
    if (const auto selected = SelectedPresets(); !selected.empty()) manager_->ExportPresets(selected);
  } else if (id == kPresetImportButton) {
    reload = (e = manager_->ImportPresets()) == kNoErr;
  } else if (id == kPresetAddButton) {
    std::string name;
    // The item count is the new preset's index: with five items, AddPreset gets index 5, the end
    // of the list.
    reload = (e = manager_->AddPreset(&name, ToIndex(ui::GetCount(CurrentList())))) == kNoErr;
  } else if (const auto selected = SelectedPresets(); !selected.empty()) {
    reload = (e = manager_->DeletePreset(selected)) == kNoErr;
  }
  // Disables the panel window again before the dialog is re-enabled.
  DisableOwners();
  ui::Enable(Hwnd(), true);
  if (reload) manager_->ReloadList(true, true);
}

// Clicks, selection changes and double clicks on the known controls return once handled; anything
// else falls through to the base. A caught exception shows the alert and skips the base.
void PresetDialogController::OnCommand(int id, ui::Notification code) {
  try {
    if (code == ui::Notification::kClicked) {
      switch (id) {
        case kPresetDragCheck: SwitchMode(ui::GetCheck(Item(kPresetDragCheck)) == ui::Check::kChecked); return;
        case kPresetExportButton:
        case kPresetImportButton:
        case kPresetAddButton:
        case kPresetDeleteButton: RunButton(id); return;
        case kPresetCloseButton: EndDialog(ui::kIdOk); return;
        default: break;
      }
    }
    if ((id == kPresetList || id == kPresetDragList) && code == ui::Notification::kSelChange) {
      if (os::IsKeyDown(os::Key::kAlt)) AltClickUpdate();
      UpdateButtons();
      return;
    }
    if ((id == kPresetList || id == kPresetDragList) && code == ui::Notification::kDoubleClick) {
      ApplyCurrent();
      return;
    }
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
    return;
  }
  ui::Dialog::OnCommand(id, code);
}

std::intptr_t PresetDialogController::OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t lParam) {
  // Only the drag list's drop message is handled, and always answered 0.
  if (message != kPresetDroppedMessage || !lParam || !manager_) return 0;
  const auto* pair = reinterpret_cast<const std::int32_t*>(lParam);
  // Moves only when both indices are valid and differ; a drop back onto the source does nothing.
  if (pair[0] >= 0 && pair[1] >= 0 && pair[0] != pair[1] &&
      manager_->MovePreset(ToIndex(pair[0]), ToIndex(pair[1])) == kNoErr)
    manager_->ReloadList(true, true);
  return 0;
}

bool PresetDialogController::PreTranslateMessage(ui::Message& message) {
  if (message.message == ui::kMsgMouseMove && tooltip_) ui::RelayTooltipEvent(tooltip_);
  return ui::Dialog::PreTranslateMessage(message);
}

// A hidden dialog is ignored and last_ kept, so the next change is measured from the last size
// applied.
void PresetDialogController::OnSize(std::int32_t width, std::int32_t height) {
  if (!Hwnd() || !ui::IsVisible(Hwnd())) return;
  // The window is never made smaller than it opened.
  width = std::max(width, minimum_.Width());
  height = std::max(height, minimum_.Height());
  // For example, opening at 300x200 and resizing to 350x260 gives dx 50 and dy 60: both lists grow
  // 50 wider and 60 taller, and the bottom controls move down 60 without moving sideways. A later
  // size of 250x150 is raised to 300x200, giving -50 and -60 and restoring the layout.
  const std::int32_t dx = width - last_.Width();
  const std::int32_t dy = height - last_.Height();
  for (int id : kGrown) {
    const ui::Rect r = ui::GetWindowRect(Item(id));
    ui::SetWindowPos(Item(id), 0, 0, r.Width() + dx, r.Height() + dy, ui::kNoMove | ui::kNoZOrder);
  }
  for (int id : kMovedDown) {
    const ui::Rect r = ui::ScreenToClient(Hwnd(), ui::GetWindowRect(Item(id)));
    ui::SetWindowPos(Item(id), r.left, r.top + dy, 0, 0, ui::kNoSize | ui::kNoZOrder);
  }
  last_ = {0, 0, width, height};
}

PresetDialog::PresetDialog(PresetManager* manager, QAVI4Ctrlr* controller) {
  // The modal scope spans the whole run; the dialog is a local, so manager->dialog is cleared
  // before it is destroyed.
  const ModalDialogScope modal;
  ui::WindowRef parent = PanelWindow(controller);
  PresetDialogController dialog(manager, controller);
  if (manager) {
    manager->dialog = &dialog;
    manager->controller = controller;
  }
  if (parent) ui::Enable(parent, false);
  result_ = dialog.DoModal(parent);
  if (parent) ui::Enable(parent, true);
  if (manager) manager->dialog = nullptr;
}

void OpenPresetDialog(QAVI4Ctrlr* controller) {
  // Does nothing without a controller and its preset manager; any exception from the run shows the
  // error alert.
  if (!controller || !controller->presetManager) return;
  try {
    PresetDialog run(controller->presetManager, controller);
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
}
