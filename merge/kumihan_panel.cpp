// The data-merge panel as every mode shows it: its title, flyout and size, presets applied from
// the flyout or the preset dialog, and the selection followed.
#include <cstdint>
#include <span>
#include <string>

#include "barcode/panel/panel_names.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/kumihan_view.h"
#include "plugin/help/about_dialog.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/ui/panel_placement.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/errors.h"

namespace {

KumihanCtrlr* gFlyoutCtrlr = nullptr;

// The view's size when the panel was shown (the smallest accepted) and the last accepted size.
ui::Rect gInitialViewSize;
ui::Rect gLastViewSize;

SPPluginRef Self() { return gPlugin ? gPlugin->PluginRef() : nullptr; }

}  // namespace

KumihanCtrlr* FlyoutKumihanCtrlr() { return gFlyoutCtrlr; }

KumihanCtrlr::~KumihanCtrlr() {
  if (gFlyoutCtrlr == this) gFlyoutCtrlr = nullptr;
  if (gPlugin && panel && HostSuite<AIPanelSuite>()) HostSuite<AIPanelSuite>()->SetSizeChangedProc(panel, nullptr);
  if (hookInstalled_) ReleaseKeyboardHook();
  if (view) view->DestroyWindow();
  view = nullptr;
}

void KumihanCtrlr::ApplyPreset(std::int16_t n) {
  if (params && IsPanelShown(panel)) {
    AppContext context(Self());
    // A failed load has shown its message and left the block as it was.
    if (LoadChosenPreset(static_cast<ParamsHeader*>(params), n) != kNoErr) return;
    RefreshPageSettings(true);
    OnSelectionChanged();
  }
  UpdateGuides(false);
}

void KumihanCtrlr::ShowKumihanPanel(bool resizable, bool presets) {
  if (!view || !panel) return;
  const auto* panels = HostSuite<AIPanelSuite>();
  const std::int16_t mode = gQaviGlobals ? gQaviGlobals->currentKumihanMode : -1;
  ai::Check(panels->SetTitle(panel, ToHostText(kKumihanPanelTitle + KumihanModeName(mode)).c_str()));

  if (flyout) {
    const auto* menus = HostSuite<AIPanelFlyoutMenuSuite>();
    for (std::uint32_t item : {kFlyoutInitialSettings, kFlyoutEditPresets}) menus->EnableItem(flyout, item, presets);
  }
  if (presets && presetManager) {
    presetManager->controller = this;
    presetManager->ReloadList(true, false);
  } else {
    RebuildPresetItems({});
  }
  gFlyoutCtrlr = this;
  panels->SetFlyoutMenuProc(panel, OnKumihanFlyoutItem);

  const PanelPoint size = GetPanelSizeInPoints(view->Hwnd());
  const AISize made{static_cast<double>(size.x), static_cast<double>(size.y)};
  panels->SetMinimumSize(panel, made);
  panels->SetMaximumSize(panel, resizable ? AISize{made.width * 10, made.height * 3} : made);
  panels->SetSize(panel, made);
  panels->Show(panel, true);
  gInitialViewSize = ui::GetClientRect(view->Hwnd());
  gLastViewSize = gInitialViewSize;
  // The platform reports no visibility change, so only the size is followed.
  panels->SetSizeChangedProc(panel, resizable ? OnKumihanPanelResized : nullptr);
  if (!hookInstalled_) hookInstalled_ = InstallKeyboardHook() > 0;
}

namespace {

void RunKumihanFlyoutChoice(AIPanelRef panel, std::uint32_t item) {
  KumihanCtrlr* ctrlr = gFlyoutCtrlr;
  if (!panel || !ctrlr) return;
  const FlyoutChoice choice = FlyoutChoiceOf(item);
  switch (choice.command) {
    case FlyoutCommand::kEditPresets: OpenPresetDialog(ctrlr); return;
    case FlyoutCommand::kAbout: ShowAboutDialog(nullptr); return;
    case FlyoutCommand::kApplyPreset: break;
    default: return;
  }
  auto* block = static_cast<ParamsHeader*>(ctrlr->params);
  if (!block) return;
  AppContext context(Self());
  // A failed load has shown its message and left the block as it was; the page settings shown
  // again are the ones in force.
  ctrlr->LoadChosenPreset(block, choice.preset);
  ctrlr->RefreshPageSettings(true);
  ctrlr->OnSelectionChanged();
  ctrlr->UpdateGuides(false);
}

}  // namespace

// The host calls it directly: nothing raised while a preset is applied leaves the module.
void OnKumihanFlyoutItem(AIPanelRef panel, std::uint32_t item) {
  GuardHostHandler([&] { RunKumihanFlyoutChoice(panel, item); });
}

void OnKumihanPanelResized(AIPanelRef panel) {
  GuardHostHandler([&] {
    KumihanCtrlr* ctrlr = gFlyoutCtrlr;
    KumihanViewController* panelView = ctrlr ? ctrlr->KumihanView() : nullptr;
    if (!panelView || panel != ctrlr->panel) return;
    ui::WindowRef window = nullptr;
    if (HostSuite<AIPanelSuite>()->GetPlatformWindow(panel, &window) != kNoErr || !window) return;
    const ui::Rect size = ui::GetClientRect(window);
    if (size.Width() < gInitialViewSize.Width() || size.Height() < gInitialViewSize.Height()) return;
    const std::int32_t dx = size.Width() - gLastViewSize.Width();
    const std::int32_t dy = size.Height() - gLastViewSize.Height();
    gLastViewSize = size;
    panelView->ResizeControls(dx, dy);
  });
}
