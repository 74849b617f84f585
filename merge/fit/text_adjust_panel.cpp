// The text-width adjustment controller's panel operations and its dialog's handlers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "barcode/art/art_tags.h"
#include "merge/assign/assign_values.h"
#include "merge/assign/template_scan.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/fit/text_adjust_view.h"
#include "merge/fit/text_fit.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/typed_number.h"
#include "plugin/ai_error.h"
#include "plugin/document_check.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/help/help_pages.h"
#include "plugin/help/about_dialog.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/ui/panel_placement.h"
#include "plugin/ui/panels.h"
#include "plugin/undo_text.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/preference.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"
#include "platform/ui/controls.h"

namespace text_adjust_panel {

// The module-wide links the flyout reaches the controller through.
TextAdjustCtrlr* gTextAdjustCtrlr = nullptr;
// Set together with gTextAdjustCtrlr once the panel view exists, and cleared with it only by
// ForgetTextAdjustCtrlr for the same controller.
PresetManager* gTextAdjustPresetManager = nullptr;

// Panel title, undo text and progress text, each turned into host text with ToHostText where used.
constexpr const char* kTextAdjustTitle = "組版QAVI7: 文字幅自動調整";
constexpr const char* kTextAdjustUndo = "文字幅自動調整";
constexpr const char* kTextAdjustProgress = "処理中... ［組版QAVI7］";
// Boolean preference under kWarningFlagsPrefix; when it reads true, ReadSelectionAssignment shows
// no warning. A failed read counts as false.
constexpr const char* kTextAdjustWarningKey = "_VqKT_BCQAVI7_TextAdjustNotAssignedWarning_";
constexpr const char* kTextAdjustNotAssigned =
    "読み込み対象は「レコード順次取り込み配列」などで「文字幅自動調整」オプション付きで割り当てられた単一のテキストです。\n"
    "［組版QAVI7］";

// Null once gPlugin is gone; every AppContext in this file is built from it.
SPPluginRef Self() { return gPlugin ? gPlugin->PluginRef() : nullptr; }

// The selected text frames of the current document, released on every path.
class SelectedTextFrames {
 public:
  // One spec: text-frame art whose selected attribute is set. If the call fails, list_ may stay
  // null, and Count then gives 0.
  AIErr Read() {
    AIMatchingArtSpec spec;
    spec.type = kTextFrameArt;
    spec.whichAttr = kArtSelected;
    spec.attr = kArtSelected;
    return HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&spec, 1, &list_, &count_);
  }
  // The host-allocated list is disposed here, so an early return or a throw between Read and the
  // end of the scope frees it too.
  ~SelectedTextFrames() {
    if (list_) HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list_);
  }
  std::int32_t Count() const { return list_ ? count_ : 0; }
  // No bounds check: callers keep i below Count().
  AIArtHandle At(std::int32_t i) const { return (*list_)[i]; }

 private:
  AIArtHandleList list_ = nullptr;
  std::int32_t count_ = 0;
};

// Truncates toward zero, then clamps before narrowing to int16, so no typed value can overflow the
// cast. For example, 12.9 becomes 12 and -7.5 becomes -7.
std::int16_t ClampTracking(double typed) {
  const double t = std::trunc(typed);
  return static_cast<std::int16_t>(std::clamp(t, double{kFitTrackingLowest}, double{kFitTrackingHighest}));
}

// Maps a flyout item to a preset index. Initial settings gives kDefaultSettingIndex, and an item
// at or past kFlyoutFirstPreset gives its offset, so kFlyoutFirstPreset + 2 loads preset 2. The
// edit and about items open their dialogs and return; any other item is ignored.
void RunFlyoutChoice(std::uint32_t item) {
  TextAdjustCtrlr* ctrlr = gTextAdjustCtrlr;
  if (!ctrlr || !ctrlr->adjustParams) return;
  std::int16_t preset = 0;
  if (item == kFlyoutInitialSettings) {
    preset = kDefaultSettingIndex;
  } else if (item == kFlyoutEditPresets) {
    OpenPresetDialog(ctrlr);
    return;
  } else if (item == kFlyoutAbout) {
    ShowAboutDialog(nullptr);
    return;
  } else if (item >= kFlyoutFirstPreset) {
    preset = static_cast<std::int16_t>(item - kFlyoutFirstPreset);
  } else {
    return;
  }
  AppContext context(Self());
  // A failed load has shown its message and left the block as it was.
  ctrlr->LoadChosenPreset(&ctrlr->adjustParams->header, preset);
  // The view is redrawn even when the load failed, so it shows the block as it still is.
  if (ctrlr->adjustView) ctrlr->adjustView->ShowParams();
}

// The host calls this with the panel, which goes unused; the controller is reached only through
// gTextAdjustCtrlr, so a choice made before CreatePanelView has run does nothing.
void TextAdjustFlyout(AIPanelRef, std::uint32_t item) {
  GuardHostHandler([&] { RunFlyoutChoice(item); });
}

}  // namespace text_adjust_panel

using namespace text_adjust_panel;

// The check keeps the links when a controller other than the registered one is deleted.
void ForgetTextAdjustCtrlr(const TextAdjustCtrlr* ctrlr) {
  if (gTextAdjustCtrlr != ctrlr) return;
  gTextAdjustCtrlr = nullptr;
  gTextAdjustPresetManager = nullptr;
}

// ---- the controller

void TextAdjustCtrlr::ApplyPreset(std::int16_t n) {
  // Unlike the flyout path, a failed load returns before the view is redrawn.
  if (!adjustParams || !IsPanelShown(panel)) return;
  AppContext context(Self());
  if (LoadChosenPreset(&adjustParams->header, n) != kNoErr) return;
  if (adjustView) adjustView->ShowParams();
}

AIErr TextAdjustCtrlr::CreatePanelView() {
  // Idempotent: once a view exists, later calls return 0 at once. The host panel is kept in
  // gPlugin and made only once.
  if (view || !gPlugin) return kNoErr;
  if (!gPlugin->textAdjustPanel)
    if (AIErr e = CreatePanel(&gPlugin->textAdjustPanel, &gPlugin->textAdjustFlyout, true, false,
                              kTextAdjustPanelPrefix))
      return e;
  panel = gPlugin->textAdjustPanel;
  flyout = gPlugin->textAdjustFlyout;
  // Owned through view from here and deleted by DeleteTextAdjustCtrlr. If Create fails, it is
  // deleted at once and the panel itself is kept.
  auto* dialog = new TextAdjustViewController(this);
  if (!dialog->Create(PanelWindow(panel))) {
    delete dialog;
    return kCantHappenErr;
  }
  view = dialog;
  adjustView = dialog;
  const auto* panels = HostSuite<AIPanelSuite>();
  ai::Check(panels->SetTitle(panel, ToHostText(kTextAdjustTitle).c_str()));
  if (presetManager) {
    presetManager->controller = this;
    presetManager->ReloadList(true, false);
  }
  // Registered only after the view exists, so the flyout always finds adjustView set.
  gTextAdjustCtrlr = this;
  gTextAdjustPresetManager = presetManager;
  ai::Check(panels->SetFlyoutMenuProc(panel, TextAdjustFlyout));
  const PanelPoint points = GetPanelSizeInPoints(dialog->Hwnd());
  const AISize size{static_cast<AIReal>(points.x), static_cast<AIReal>(points.y)};
  // Minimum and maximum are both the dialog's size, so the panel cannot be resized.
  panels->SetMinimumSize(panel, size);
  panels->SetMaximumSize(panel, size);
  panels->SetSize(panel, size);
  dialog->ShowParams();
  // hookInstalled turns true only on a positive result, and DeleteTextAdjustCtrlr releases the
  // hook only when it is true.
  if (!hookInstalled) hookInstalled = InstallKeyboardHook() > 0;
  return kNoErr;
}

AIErr TextAdjustCtrlr::ShowPanel(bool show, QAVI4PanelCtrlr* caller) {
  const auto* panels = HostSuite<AIPanelSuite>();
  if (show) {
    if (AIErr e = CreatePanelView(); e != kNoErr) return e;
    if (!panel || !view) return kNoErr;
    if (caller && caller->panel) {
      AIPanelPosition at;
      // The panel follows the calling panel's position when that can be read; if it cannot, it
      // stays where it was.
      if (panels->GetPosition(caller->panel, &at) == kNoErr) panels->Move(panel, at);
    }
    return panels->Show(panel, true);
  }
  if (!panel || !view) return kNoErr;
  // Without show, the call toggles the current visibility instead of hiding.
  return panels->Show(panel, !IsPanelShown(panel));
}

AIErr TextAdjustCtrlr::OnSelectionChanged(bool warn) {
  // A null work record is treated like a run in progress: nothing is read.
  if (!gQaviGlobals || gQaviGlobals->runInProgress) return kNoErr;
  AppContext context(Self());
  const AIErr e = ReadSelectionAssignment(warn);
  return e == kNoDataFileErr ? kNoErr : e;
}

AIErr TextAdjustCtrlr::ReadSelectionAssignment(bool warn) {
  bool found = false;
  AIErr result = kNoErr;
  {
    SelectedTextFrames selected;
    result = selected.Read();
    // Only a single selected frame of in-path or on-path type is read; point text is never read.
    if (result == kNoErr && selected.Count() == 1) {
      AIArtHandle art = selected.At(0);
      AITextFrameType type = kPointTextType;
      if (HostSuite<AITextFrameSuite>()->GetType(art, &type) == kNoErr &&
          (type == kInPathTextType || type == kOnPathTextType)) {
        std::string value;
        AIErr tag = kTagNotFoundErr;
        // Keys are tried in this order. The first read that is not "not found" decides, even when
        // it failed, and only a successful read gets parsed.
        for (const char* key : {kAssignTagLayout, kAssignTagSerial, kAssignTagPage}) {
          tag = ReadAssignTagValue(art, key, &value);
          if (tag != kTagNotFoundErr) break;
        }
        if (tag == kNoErr) {
          AssignmentInfo info;
          info.textFrameType = type;
          ParseAssignValue(value, &info, false);
          // fitMode -1 means the assignment carries no text-width option, so the panel is left
          // untouched and a warning may follow.
          if (info.fitMode != -1) {
            if (adjustView) adjustView->SetParamsFromAssignment(true, info);
            found = true;
          }
        }
      }
    }
  }
  // Warns both when nothing was found and when reading the selection failed, unless the preference
  // silences it.
  if (warn && (!found || result != kNoErr)) {
    const auto* prefs = HostSuite<AIPreferenceSuite>();
    AIBoolean silenced = false;
    if (prefs->GetBooleanPreference(kWarningFlagsPrefix, kTextAdjustWarningKey, &silenced) != kNoErr) silenced = false;
    if (!silenced) HostSuite<AIUserSuite>()->WarningAlert(ToHostText(kTextAdjustNotAssigned).c_str());
  }
  return result;
}

AIErr AdjustSelectedTexts() {
  AppContext context(Self());
  if (AIErr e = CheckCurrentDocument(); e != kNoErr) return e;
  AIErr result = kNoErr;
  {
    SelectedTextFrames selected;
    result = selected.Read();
    // An empty selection becomes an error before any progress bar opens.
    if (result == kNoErr && selected.Count() == 0) result = kNothingSelectedErr;
    if (result == kNoErr) {
      const auto* user = HostSuite<AIUserSuite>();
      user->SetProgressText(ToHostText(kTextAdjustProgress).c_str());
      const std::int32_t total = selected.Count();
      for (std::int32_t i = 0; i < total; ++i) {
        // The first failure abandons the remaining frames; frames already fitted stay fitted.
        if (result = FitTextByTracking(selected.At(i)); result != kNoErr) break;
        user->UpdateProgress(i + 1, total);
        if (user->Cancelled()) {
          result = kStopErr;
          break;
        }
      }
      // Reached after a completed, failed or cancelled loop alike.
      user->CloseProgress();
    }
  }
  if (result != kNoErr) ShowErrorAlert(result);  // nothing for 'STOP'
  else SetUndoText(kTextAdjustUndo, false);
  return result;
}

// ---- the dialog

bool TextAdjustViewController::OnInitDialog() {
  // The spin ranges are left unbounded, so the clamps in OnEditDone alone decide the values.
  ui::Dialog::OnInitDialog();
  for (int spin : {kTextAdjustMinSpin, kTextAdjustMaxSpin, kTextAdjustSpareSpin, kTextAdjustRatioSpin}) {
    ui::SetSpinRange(Item(spin), INT32_MIN, INT32_MAX);
    ui::SetSpinAccel(Item(spin), {{0, 1}});
  }
  // The spare tracking stays hidden, but OnEditDone still keeps it inside the range.
  ui::Show(Item(kTextAdjustSpareEdit), false);
  ui::Show(Item(kTextAdjustSpareSpin), false);
  return true;
}

void TextAdjustViewController::ShowParams() {
  const TextAdjustParams* p = ctrlr ? ctrlr->adjustParams : nullptr;
  if (!p) return;
  SetWindowInteger(p->trackingMin, Item(kTextAdjustMinEdit));
  SetWindowInteger(p->trackingMax, Item(kTextAdjustMaxEdit));
  SetWindowReal(p->spareTracking, Item(kTextAdjustSpareEdit));
  // Stored as a ratio and shown as a percent: 1.0 is shown as 100.
  SetWindowReal(p->ratioStart * 100.0, Item(kTextAdjustRatioEdit));
  ui::SetCheck(Item(kTextAdjustShrinkOnly), p->shrinkOnly ? ui::Check::kChecked : ui::Check::kUnchecked);
}

// With apply false, the call only redisplays the block. Applying also clears spareFlag.
void TextAdjustViewController::SetParamsFromAssignment(bool apply, const AssignmentInfo& info) {
  TextAdjustParams* p = ctrlr ? ctrlr->adjustParams : nullptr;
  if (apply && p) {
    p->trackingMin = info.trackingMin;
    p->trackingMax = info.trackingMax;
    p->spareTracking = info.spareTracking;
    p->ratioStart = info.ratioStart;
    p->shrinkOnly = info.shrinkOnly;
    p->spareFlag = 0;
  }
  ShowParams();
}

void TextAdjustViewController::OnEditDone(int id) {
  TextAdjustParams* p = ctrlr ? ctrlr->adjustParams : nullptr;
  if (!p) return;
  ui::WindowRef edit = Item(id);
  // The trackings are whole numbers of 1/1000 em and the ratio a percent: a unit or a fraction the
  // field cannot take is refused naming the field; it and a text that is no number (letters, an
  // empty field) leave the held values, shown again, never 0.
  const bool ratio = id == kTextAdjustRatioEdit;
  const char* name = ratio ? "行方向比率の開始値" : id == kTextAdjustMaxEdit ? "トラッキングの最大値" : "トラッキングの最小値";
  const auto number = TakeEditNumber(edit, ratio ? FieldUnit::kPercent : FieldUnit::kWhole, name);
  if (!number) {
    ShowParams();
    return;
  }
  const double typed = *number;
  // A typed value is brought into -1000..10000 and then keeps its relation to the other bound,
  // whatever was typed: the minimum never ends above the maximum.
  const std::int16_t t = ClampTracking(typed);
  switch (id) {
    case kTextAdjustMinEdit:
    case kTextAdjustMaxEdit:
      // Example: with a maximum of 0, typing 30 into the minimum stores 0.
      if (id == kTextAdjustMinEdit) p->trackingMin = std::min(t, p->trackingMax);
      else p->trackingMax = std::max(t, p->trackingMin);
      SetWindowInteger(id == kTextAdjustMinEdit ? p->trackingMin : p->trackingMax, edit);
      // The hidden spare tracking follows the range (-100 to -20 holds no 0), so that what the panel
      // holds is what its presets and assignments keep.
      p->spareTracking = std::clamp(p->spareTracking, p->trackingMin, p->trackingMax);
      SetWindowReal(p->spareTracking, Item(kTextAdjustSpareEdit));
      break;
    case kTextAdjustSpareEdit:
      // The bounds are ordered with min and max, so the clamp's range stays valid even if the
      // block holds them inverted.
      p->spareTracking = std::clamp(t, std::min(p->trackingMin, p->trackingMax), std::max(p->trackingMin, p->trackingMax));
      SetWindowReal(p->spareTracking, edit);
      break;
    case kTextAdjustRatioEdit: {
      // Example: typing 95 stores 0.95, provided 95 lies within the lowest and highest percent.
      const double percent = std::clamp(typed, kFitRatioStartLowest * 100, kFitRatioStartHighest * 100);
      p->ratioStart = percent / 100.0;
      SetWindowReal(percent, edit);
      break;
    }
    default: break;
  }
}

void TextAdjustViewController::OnCommand(int id, ui::Notification code) {
  try {
    // Losing focus commits any of the four edits; other edits ignore it.
    if (code == ui::Notification::kKillFocus) {
      if (id == kTextAdjustMinEdit || id == kTextAdjustMaxEdit || id == kTextAdjustSpareEdit ||
          id == kTextAdjustRatioEdit)
        OnEditDone(id);
      return;
    }
    if (code != ui::Notification::kClicked || !ctrlr) return;
    switch (id) {
      case kTextAdjustShrinkOnly:
        if (ctrlr->adjustParams)
          ctrlr->adjustParams->shrinkOnly = ui::GetCheck(Item(id)) == ui::Check::kChecked ? 1 : 0;
        break;
      // The result is dropped because AdjustSelectedTexts shows its own alerts.
      case kTextAdjustFitSelected: AdjustSelectedTexts(); break;
      // The button passes warn true, so an unassigned selection gets the warning.
      case kTextAdjustReadAssignment: ctrlr->OnSelectionChanged(true); break;
      case kTextAdjustHelp: ShowKumihanHelp(kKumihanTextAdjustTopic); break;
      default: break;
    }
  } catch (...) {  // a host error or exhausted memory: the error alert
    ShowCaughtErrorAlert();
  }
}

std::intptr_t TextAdjustViewController::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // wParam is the spin's id and lParam the count of steps. Trackings move by 10 per step and the
  // ratio by 1, so a minimum of -50 spun down one step becomes -60.
  if (message != ui::kMsgSpinDelta) return 0;
  int edit = 0, step = 0;
  switch (static_cast<int>(wParam)) {
    case kTextAdjustMinSpin: edit = kTextAdjustMinEdit, step = 10; break;
    case kTextAdjustMaxSpin: edit = kTextAdjustMaxEdit, step = 10; break;
    case kTextAdjustSpareSpin: edit = kTextAdjustSpareEdit, step = 10; break;
    case kTextAdjustRatioSpin: edit = kTextAdjustRatioEdit, step = 1; break;
    default: return 0;
  }
  try {
    if (const auto typed = EditReal(Item(edit)))
      SetWindowReal(*typed + static_cast<double>(step) * static_cast<double>(lParam), Item(edit));
    // Runs even when the edit holds no number, so the held values are shown again.
    OnEditDone(edit);
  } catch (...) {
    ShowCaughtErrorAlert();
  }
  return 0;
}
