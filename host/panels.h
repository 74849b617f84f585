// The stand-in host's panels and panel flyout menus, behind "AI Panel Suite" and
// "AI Panel Flyout Menu Suite".
//
// A panel has a headless panel window (host/ui) that the module's dialog is created in. The
// window is kept at the panel's size times the UI scale (window pixels per panel unit), at the
// panel's screen position, and shown while the panel is shown.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/suites/panel.h"

namespace host {

class HostApp;
class Suites;

namespace panels {

struct FlyoutItem {
  std::uint32_t id = 0;
  std::u16string text;  // empty for a separator
  bool separator = false;
  bool enabled = true;  // a disabled item is shown greyed and cannot be chosen
};

struct Flyout {
  std::vector<FlyoutItem> items;
};

struct Panel {
  std::u16string id;
  std::u16string title;
  std::int32_t stateCount = 1;
  AISize minimum;
  AISize maximum{1e9, 1e9};
  AISize size;
  bool resizable = false;
  bool shown = false;
  AIPanelFlyoutMenuRef flyout = nullptr;
  AIPanelUserData userData = 0;
  ui::WindowRef window = nullptr;
  AIPanelPosition position;
  std::int32_t iconLight = 0;
  std::int32_t iconDark = 0;
  AIPanelFlyoutMenuProc flyoutProc = nullptr;
  AIPanelSizeChangedProc sizeChangedProc = nullptr;
};

struct PanelList {
  std::vector<std::unique_ptr<Panel>> panels;    // live panels, in creation order
  std::vector<std::unique_ptr<Flyout>> flyouts;  // live flyout menus
  std::vector<Panel*> shownOrder;                // shown panels, the one shown last at the end
  double uiScale = 1;                            // window pixels per panel unit
  AIPanelPosition newPanelPosition{40, 40};      // where the host first puts a new panel
};

// The running host's panels, made on first use.
PanelList& Panels(HostApp& app);
// The live panel or flyout of a handle; null for a stale or foreign handle.
Panel* Find(HostApp& app, AIPanelRef ref);
Flyout* Find(HostApp& app, AIPanelFlyoutMenuRef ref);
// The panel shown last that is still shown; null when none is shown.
Panel* ShownPanel(HostApp& app);
// The first dialog in the shown panel's window; null when none.
ui::WindowRef ShownPanelDialog(HostApp& app);

// The user chooses the flyout item with this id in the shown panel. Fails, with the reason, when
// no panel is shown, it has no flyout menu or no such item, or the item is a separator or disabled.
bool ChooseFlyoutItem(HostApp& app, std::uint32_t itemId, std::string* error);
// The user resizes a panel: the size is kept within the minimum and maximum (a panel that is not
// resizable keeps its size), and the size-changed callback runs when the size changed.
bool ResizeByUser(HostApp& app, AIPanelRef panel, AISize size);
// Panels and flyout menus still alive (the host lists them when it ends).
void AppendProblems(HostApp& app, std::vector<std::string>* problems);

// Adds both suites to the host.
void ProvidePanelSuites(HostApp& app, Suites& suites);

}  // namespace panels
}  // namespace host
