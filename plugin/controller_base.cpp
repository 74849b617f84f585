/*
 * Defines the two controller bases: the plain controller takes the plug-in object's preset manager
 * and answers the preset hooks with nothing, while the panel controller replaces its flyout's
 * preset items from a list of names.
 */
#include "plugin/controller_base.h"

#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"

QAVI4Ctrlr::QAVI4Ctrlr() : presetManager(gPlugin ? gPlugin->presetManager : nullptr) {}
QAVI4Ctrlr::~QAVI4Ctrlr() = default;
void QAVI4Ctrlr::RebuildPresetItems(std::span<const std::string>) {}
void QAVI4Ctrlr::ApplyPreset(std::int16_t) {}
std::string QAVI4Ctrlr::PresetRefusal() const { return {}; }

AIErr QAVI4Ctrlr::LoadChosenPreset(ParamsHeader* block, std::int16_t n) {
  const AIErr e = LoadPresetOrAlert(block, n);
  // A preset that is no longer where it was listed makes the manager read this controller's list
  // again, so the next choice sees the file as it is now.
  if (e == kPresetChangedErr && presetManager) presetManager->ReloadListFor(this);
  return e;
}

QAVI4PanelCtrlr::QAVI4PanelCtrlr() : textAdjustCtrlr(gPlugin ? gPlugin->textAdjustCtrlr : nullptr) {}
QAVI4PanelCtrlr::~QAVI4PanelCtrlr() = default;

void QAVI4PanelCtrlr::RebuildPresetItems(std::span<const std::string> names) {
  if (!flyout) return;
  const auto* menus = HostSuite<AIPanelFlyoutMenuSuite>();
  std::int32_t count = 0;
  // When the count cannot be read, the flyout is left untouched.
  if (menus->GetItemCount(flyout, &count) != kNoErr) return;
  // The fixed items are 1 to 6; every item past them is a preset item with id 7, 8, ...
  for (std::int32_t i = 0; i < count - 6; ++i) menus->RemoveItem(flyout, kFlyoutFirstPreset + static_cast<std::uint32_t>(i));
  for (std::size_t i = 0; i < names.size(); ++i)
    menus->InsertItem(flyout, kFlyoutSeparator5, kFlyoutFirstPreset + static_cast<std::uint32_t>(i),
                      ToHostText(names[i]).c_str());
}
