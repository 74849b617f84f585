/*
 * Turns panel windows' screen positions into locations relative to the recorded panel origin, and
 * locations back into pixels, using the module-wide PanelPlacement for origin, UI scale and
 * cascade offset. GetPanelLocation advances that shared offset each time it falls back to a
 * default place.
 */
#include "plugin/ui/panel_placement.h"

#include <cmath>

#include "platform/win/services.h"

namespace {
// The cascade starts again past this offset.
constexpr std::int32_t kMaxCascade = 320;
constexpr std::int32_t kCascadeStep = 64;

// std::round rounds halves away from zero, e.g. 2.5 to 3 and -2.5 to -3.
std::int32_t RoundAway(double v) { return static_cast<std::int32_t>(std::round(v)); }
}  // namespace

PanelPlacement& ThePanelPlacement() {
  static PanelPlacement placement;
  return placement;
}

PanelPoint GetPanelSizeInPoints(ui::WindowRef dialog) {
  const ui::Rect r = ui::GetWindowRect(dialog);
  // The rectangle is read before the dialog is shown.
  ui::Show(dialog, true);
  // A non-positive scale counts as 1. Example: a 300-pixel-wide window at scale 1.5 gives 200
  // points.
  const double scale = ThePanelPlacement().uiScale > 0 ? ThePanelPlacement().uiScale : 1;
  return {RoundAway(r.Width() / scale), RoundAway(r.Height() / scale)};
}

PanelPoint GetPanelLocation(ui::WindowRef panel, ui::WindowRef second) {
  PanelPlacement& p = ThePanelPlacement();
  const ui::Rect r = ui::GetWindowRect(panel);
  const std::int32_t screenWidth = os::GetMetric(os::Metric::kScreenWidth);
  const std::int32_t screenHeight = os::GetMetric(os::Metric::kScreenHeight);
  const std::int32_t left = r.left - p.originX;
  const std::int32_t top = r.top - p.originY;
  if (second) {
    const std::int32_t secondWidth = ui::GetWindowRect(second).Width();
    // To the right of the first panel, unless the screen is too narrow for that.
    if (screenWidth < secondWidth + left + r.Width() - 2) return {left - secondWidth, top};
    return {r.right - p.originX, top};
  }
  if (left >= 0 && top >= 0 && screenWidth - r.Width() / 2 >= left && screenHeight - r.Height() / 2 >= top)
    return {left, top};
  // The offsets used run 0, 64, ..., 320; once past 320 the next starts again at 0.
  if (p.cascade > kMaxCascade) p.cascade = 0;
  // Example: on a 1920 x 1080 screen, offset 0 gives (640, 360).
  const PanelPoint place{p.cascade + screenWidth / 3, p.cascade + screenHeight / 3};
  p.cascade += kCascadeStep;
  return place;
}

PanelPoint PanelLocationToPixels(PanelPoint location, std::int32_t hostMajorVersion) {
  const double scale = ThePanelPlacement().uiScale > 0 ? ThePanelPlacement().uiScale : 1;
  // Example: a coordinate of 100 at scale 1.25 gives 125 for major 18 and 80 for major 17 or
  // lower.
  if (hostMajorVersion > 17) return {RoundAway(location.x * scale), RoundAway(location.y * scale)};
  return {RoundAway(location.x / scale), RoundAway(location.y / scale)};
}
