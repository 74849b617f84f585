// Where host panels go on the screen, and their size in points.
#pragma once
#include <cstdint>

#include "platform/ui/window.h"

// Module-wide, recorded when the first panel is created: the screen position of that panel (the
// origin every stored location is relative to), the UI scale (window pixels per point of a host
// panel), and the offset of the next cascaded default place (0 to 320 in steps of 64).
struct PanelPlacement {
  std::int32_t originX = 0;
  std::int32_t originY = 0;
  double uiScale = 1;
  std::int32_t cascade = 0;
};
PanelPlacement& ThePanelPlacement();

struct PanelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const PanelPoint&, const PanelPoint&) = default;
};

// Shows the dialog and returns its window's width and height in points (divided by the UI scale,
// rounded half away from zero).
PanelPoint GetPanelSizeInPoints(ui::WindowRef dialog);
// A location relative to the origin: with a second panel, beside the first (to its right, or to
// its left when the screen is too narrow); without, the panel's own place when its centre is on
// the screen, else the next cascaded default place (a third of the screen plus the offset).
PanelPoint GetPanelLocation(ui::WindowRef panel, ui::WindowRef second);
// A stored location in window pixels: multiplied by the UI scale for host major versions above 17,
// divided by it otherwise, each coordinate rounded half away from zero.
PanelPoint PanelLocationToPixels(PanelPoint location, std::int32_t hostMajorVersion);
