// The module's host panels: creation with the flyout menu, icons and remembered location, their
// destruction, and hiding.
#pragma once
#include <cstdint>

#include "plugin/frame_services.h"
#include "plugin/ui/panel_placement.h"
#include "platform/suites/panel.h"

// Flyout item ids, the same in every panel. Items from kFlyoutFirstPreset on are the presets of
// the panel's preset file in list order, standing between the separators 4 and 5.
inline constexpr std::uint32_t kFlyoutInitialSettings = 1;  // "初期設定"
inline constexpr std::uint32_t kFlyoutSeparator2 = 2;
inline constexpr std::uint32_t kFlyoutEditPresets = 3;  // "プリセットを編集..."
inline constexpr std::uint32_t kFlyoutSeparator4 = 4;
inline constexpr std::uint32_t kFlyoutSeparator5 = 5;
inline constexpr std::uint32_t kFlyoutAbout = 6;  // "このプラグインについて..."
inline constexpr std::uint32_t kFlyoutFirstPreset = 7;

// What a flyout item means, the same in every panel: 1 applies the initial settings (preset -2),
// 3 opens the preset dialog, 6 shows the About box, 7 + n applies the user's preset n; the
// separators and unknown ids do nothing.
enum class FlyoutCommand : std::uint8_t { kNothing, kApplyPreset, kEditPresets, kAbout };
struct FlyoutChoice {
  FlyoutCommand command = FlyoutCommand::kNothing;
  std::int16_t preset = 0;  // kApplyPreset: the preset index
  friend bool operator==(const FlyoutChoice&, const FlyoutChoice&) = default;
};
FlyoutChoice FlyoutChoiceOf(std::uint32_t itemId);

inline constexpr const char* kFlyoutInitialSettingsText = "初期設定";
inline constexpr const char* kFlyoutEditPresetsText = "プリセットを編集...";
inline constexpr const char* kFlyoutAboutText = "このプラグインについて...";

// Every panel's title at creation; its controller gives the final one.
inline constexpr const char* kNewPanelTitle = "QAVI7";
// The preference key of a panel's location, under the panel's id.
inline constexpr const char* kPanelLocationKey = "Location";

// SVG icon ids: the barcode icon for the barcode and barcode-help panels, the data-merge icon for
// the others; the dark variant of an icon is its id + kDarkIconOffset.
inline constexpr std::int32_t kBarcodePanelIcon = 19000;
inline constexpr std::int32_t kKumihanPanelIcon = 19001;
inline constexpr std::int32_t kDarkIconOffset = 100;
// The light icon of the panel with this id (preference prefix).
std::int32_t PanelIconId(const char* prefix);

// Creates the flyout menu (with the preset items when wanted, and the About item), the panel
// titled "QAVI7" with one state, the minimum size 100 x 2 and its icons; records the panel origin
// and the UI scale; moves the panel to its stored "Location" (or the next cascaded default) and
// leaves it hidden. Returns 0 or the host's error; on an error nothing stays in the two places
// (whatever was made is destroyed), so a later creation tries again.
AIErr CreatePanel(AIPanelRef* panel, AIPanelFlyoutMenuRef* flyout, bool presetItems, bool resizable,
                  const char* prefix);

// Moves the panel to a location relative to the panel origin, converted to pixels with the UI
// scale (multiplied for host major versions above 17, divided otherwise).
void SetPanelLocation(AIPanelRef panel, PanelPoint location);

// The panel's host window; null when there is no panel.
ui::WindowRef PanelWindow(AIPanelRef panel);
// Whether the host reports the panel shown (false for no panel).
bool IsPanelShown(AIPanelRef panel);
