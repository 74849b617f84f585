/*
 * Builds, places and destroys the module's host panels. CreatePanel makes the flyout menu through
 * BuildFlyout, then the panel and its icons, and through RecordPlacement the module-wide origin
 * and UI scale that the later location conversion uses; it then moves the panel to its stored or
 * cascaded place and leaves it hidden, undoing everything on a failure. DestroyPanel stores the
 * location under the same preference key CreatePanel reads, then hides and destroys the panel.
 * FlyoutChoiceOf maps chosen item ids back to commands.
 */
#include "plugin/ui/panels.h"

#include <cmath>
#include <cstring>

#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/preference.h"
#include "platform/win/services.h"

namespace {

constexpr AISize kPanelMinimumSize{100, 2};

// The preset items of every panel that has presets: id and text (empty for a separator).
struct FlyoutItemRow {
  std::uint32_t id;
  const char* text;
};
// These rows are appended in this order before the About item; rows with empty text become
// separators carrying their ids.
constexpr FlyoutItemRow kPresetFlyoutItems[] = {
    {kFlyoutInitialSettings, kFlyoutInitialSettingsText},
    {kFlyoutSeparator2, ""},
    {kFlyoutEditPresets, kFlyoutEditPresetsText},
    {kFlyoutSeparator4, ""},
    {kFlyoutSeparator5, ""},
};
static_assert(std::size(kPresetFlyoutItems) == 5);

AIErr BuildFlyout(AIPanelFlyoutMenuRef flyout, bool presetItems) {
  const auto* menus = HostSuite<AIPanelFlyoutMenuSuite>();
  if (presetItems) {
    for (const FlyoutItemRow& row : kPresetFlyoutItems) {
      // The first failing append ends the build with the host's error.
      const AIErr e = *row.text ? menus->AppendItem(flyout, row.id, ToHostText(row.text).c_str())
                                : menus->AppendSeparator(flyout, row.id);
      if (e) return e;
    }
  }
  // The About item comes last, with or without preset items.
  return menus->AppendItem(flyout, kFlyoutAbout, ToHostText(kFlyoutAboutText).c_str());
}

// Shows and hides the new panel once so that its window has its place, then records the panel
// origin and the UI scale from the window and the panel's size.
AIErr RecordPlacement(AIPanelRef panel) {
  const auto* panels = HostSuite<AIPanelSuite>();
  ui::WindowRef window = nullptr;
  if (AIErr e = panels->GetPlatformWindow(panel, &window)) return e;
  if (AIErr e = panels->Show(panel, true)) return e;
  if (AIErr e = panels->Show(panel, false)) return e;
  const ui::Rect r = ui::GetWindowRect(window);
  PanelPlacement& placement = ThePanelPlacement();
  // Origin and scale are taken again on every panel creation.
  placement.originX = r.left;
  placement.originY = r.top;
  AISize size;
  if (AIErr e = panels->GetSize(panel, &size)) return e;
  // The scale is left unchanged when either width is not positive.
  if (size.width > 0 && r.Width() > 0) placement.uiScale = r.Width() / size.width;
  return kNoErr;
}

// The next cascaded default place, in pixels: a third of the screen plus the cascade offset.
PanelPoint NextDefaultLocation() {
  PanelPlacement& placement = ThePanelPlacement();
  // The cascade offset is shared with GetPanelLocation, so both advance one sequence. Example: on
  // a 1920 x 1080 screen the first call gives (640, 360), the next (704, 424).
  if (placement.cascade > 320) placement.cascade = 0;
  const std::int32_t m = placement.cascade;
  placement.cascade += 64;
  return {m + os::GetMetric(os::Metric::kScreenWidth) / 3, m + os::GetMetric(os::Metric::kScreenHeight) / 3};
}

}  // namespace

FlyoutChoice FlyoutChoiceOf(std::uint32_t itemId) {
  switch (itemId) {
    case kFlyoutInitialSettings: return {FlyoutCommand::kApplyPreset, -2};
    case kFlyoutEditPresets: return {FlyoutCommand::kEditPresets, 0};
    case kFlyoutAbout: return {FlyoutCommand::kAbout, 0};
    default: break;
  }
  // Preset items are made from a list of at most 32,767 names; a larger id is none of them.
  if (itemId >= kFlyoutFirstPreset && itemId - kFlyoutFirstPreset <= 32767)
    return {FlyoutCommand::kApplyPreset, static_cast<std::int16_t>(itemId - kFlyoutFirstPreset)};
  return {};
}

std::int32_t PanelIconId(const char* prefix) {
  // prefix must not be null, as strcmp reads it.
  const bool barcode = std::strcmp(prefix, kBarcodePanelPrefix) == 0 || std::strcmp(prefix, kBarcodeHelpPanelPrefix) == 0;
  return barcode ? kBarcodePanelIcon : kKumihanPanelIcon;
}

AIErr CreatePanel(AIPanelRef* panelPlace, AIPanelFlyoutMenuRef* flyoutPlace, bool presetItems, bool resizable,
                  const char* prefix) {
  const auto* panels = HostSuite<AIPanelSuite>();
  const auto* menus = HostSuite<AIPanelFlyoutMenuSuite>();
  AIPanelFlyoutMenuRef flyout = nullptr;
  AIPanelRef panel = nullptr;
  // Whatever was made is taken back on a failure, so that the places stay null.
  auto fail = [&](AIErr e) {
    if (panel) panels->Destroy(panel);
    if (flyout) menus->Destroy(flyout);
    return e;
  };
  if (AIErr e = menus->Create(&flyout)) return fail(e);
  if (AIErr e = BuildFlyout(flyout, presetItems)) return fail(e);
  // Without a plugin object the host receives a null plugin reference.
  if (AIErr e = panels->Create(gPlugin ? gPlugin->PluginRef() : nullptr, ToHostText(prefix).c_str(),
                               ToHostText(kNewPanelTitle).c_str(), 1, kPanelMinimumSize, resizable, flyout, 0, &panel))
    return fail(e);
  const std::int32_t icon = PanelIconId(prefix);
  // The light icon and its dark variant, e.g. 19000 and 19100 for the barcode panels.
  if (AIErr e = panels->SetSVGIconResourceIds(panel, icon, icon + kDarkIconOffset)) return fail(e);
  // Must come before SetPanelLocation below, which converts with the scale recorded here.
  if (AIErr e = RecordPlacement(panel)) return fail(e);

  // Taken on every creation, so the cascade advances even when a stored location is used.
  const PanelPoint fallback = NextDefaultLocation();
  // stored starts as the default, so that is the value used when the preference call does not
  // overwrite it.
  AIPoint stored{fallback.x, fallback.y};
  HostSuite<AIPreferenceSuite>()->GetPointPreference(prefix, kPanelLocationKey, &stored);
  SetPanelLocation(panel, {stored.h, stored.v});

  // The panel ends hidden at its place.
  if (AIErr e = panels->Show(panel, true)) return fail(e);
  const AIErr last = panels->Show(panel, false);
  // A failure of the final hide also undoes the creation.
  if (last) return fail(last);
  *panelPlace = panel;
  *flyoutPlace = flyout;
  return kNoErr;
}

void SetPanelLocation(AIPanelRef panel, PanelPoint location) {
  // Without globals the major version is 0 and the location is divided by the scale. Example:
  // (200, 100) at scale 2 becomes (100, 50), or (400, 200) for major 18 and above.
  const std::int32_t major = gQaviGlobals ? gQaviGlobals->hostMajorVersion : 0;
  const PanelPoint px = PanelLocationToPixels(location, major);
  HostSuite<AIPanelSuite>()->Move(panel, {px.x, px.y});
}

ui::WindowRef PanelWindow(AIPanelRef panel) {
  ui::WindowRef window = nullptr;
  if (panel) HostSuite<AIPanelSuite>()->GetPlatformWindow(panel, &window);
  return window;
}

bool IsPanelShown(AIPanelRef panel) {
  AIBoolean shown = false;
  // False also when the host call fails.
  return panel && HostSuite<AIPanelSuite>()->IsShown(panel, &shown) == kNoErr && shown;
}

void HidePanelIfShown(AIPanelRef panel) {
  if (IsPanelShown(panel)) HostSuite<AIPanelSuite>()->Show(panel, false);
}

AIErr DestroyPanel(AIPanelRef* panel, AIPanelFlyoutMenuRef* flyout, const char* prefix) {
  const auto* panels = HostSuite<AIPanelSuite>();
  if (*panel) {
    // Read before hiding, while the window still has its place; a window whose centre is off the
    // screen yields the next cascaded place instead.
    const PanelPoint at = GetPanelLocation(PanelWindow(*panel), nullptr);
    HostSuite<AIPreferenceSuite>()->PutPointPreference(prefix, kPanelLocationKey, {at.x, at.y});
    HidePanelIfShown(*panel);
  }
  // Either place may already be null; both end null, so a later CreatePanel starts afresh.
  if (*flyout) HostSuite<AIPanelFlyoutMenuSuite>()->Destroy(*flyout);
  *flyout = nullptr;
  if (*panel) panels->Destroy(*panel);
  *panel = nullptr;
  // The results of the teardown calls are not passed on.
  return kNoErr;
}
