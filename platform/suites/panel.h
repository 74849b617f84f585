// Host panels: dockable windows that host a module's dialog, each with an optional flyout menu.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host_types.h"
#include "platform/ui/window.h"

struct _AIPanel;
using AIPanelRef = _AIPanel*;
struct _AIPanelFlyoutMenu;
using AIPanelFlyoutMenuRef = _AIPanelFlyoutMenu*;
using AIPanelUserData = std::intptr_t;

// A size in panel units (points); width first.
struct AISize {
  AIReal width = 0;
  AIReal height = 0;
  friend bool operator==(const AISize&, const AISize&) = default;
};

// A whole-pixel screen position.
struct AIPanelPosition {
  std::int32_t h = 0;
  std::int32_t v = 0;
  friend bool operator==(const AIPanelPosition&, const AIPanelPosition&) = default;
};

// Called when the user chooses a flyout item (with the item's id).
using AIPanelFlyoutMenuProc = void (*)(AIPanelRef panel, std::uint32_t itemId);
// Called after the user changed the panel's size.
using AIPanelSizeChangedProc = void (*)(AIPanelRef panel);

// kNotFoundErr for a panel or menu that does not exist (or was destroyed).
struct AIPanelSuite {
  static constexpr const char* kName = "AI Panel Suite";
  static constexpr std::int32_t kVersion = 4;
  // A new panel is hidden; its window is the host window that the module's dialog is a child of.
  // The size starts at the minimum size; the maximum is unbounded until set.
  virtual AIErr Create(SPPluginRef self, const char16_t* id, const char16_t* title, std::int32_t stateCount,
                       AISize minimumSize, AIBoolean resizable, AIPanelFlyoutMenuRef flyout,
                       AIPanelUserData userData, AIPanelRef* panel) const = 0;
  // Destroys the panel and its window (not its flyout menu, which has its own Destroy).
  virtual AIErr Destroy(AIPanelRef panel) const = 0;
  virtual AIErr Show(AIPanelRef panel, AIBoolean show) const = 0;
  virtual AIErr IsShown(AIPanelRef panel, AIBoolean* shown) const = 0;
  virtual AIErr GetUserData(AIPanelRef panel, AIPanelUserData* userData) const = 0;
  virtual AIErr SetTitle(AIPanelRef panel, const char16_t* title) const = 0;
  virtual AIErr GetTitle(AIPanelRef panel, std::u16string* title) const = 0;
  virtual AIErr GetFlyoutMenu(AIPanelRef panel, AIPanelFlyoutMenuRef* flyout) const = 0;
  virtual AIErr SetFlyoutMenuProc(AIPanelRef panel, AIPanelFlyoutMenuProc proc) const = 0;
  virtual AIErr SetSizeChangedProc(AIPanelRef panel, AIPanelSizeChangedProc proc) const = 0;
  // Sizes in panel units. SetSize keeps the size within the minimum and the maximum.
  virtual AIErr GetSize(AIPanelRef panel, AISize* size) const = 0;
  virtual AIErr SetSize(AIPanelRef panel, AISize size) const = 0;
  virtual AIErr SetMinimumSize(AIPanelRef panel, AISize size) const = 0;
  virtual AIErr SetMaximumSize(AIPanelRef panel, AISize size) const = 0;
  virtual AIErr GetMinimumSize(AIPanelRef panel, AISize* size) const = 0;
  virtual AIErr GetMaximumSize(AIPanelRef panel, AISize* size) const = 0;
  // The top-left corner of the panel's window on the screen, in pixels.
  virtual AIErr GetPosition(AIPanelRef panel, AIPanelPosition* position) const = 0;
  virtual AIErr Move(AIPanelRef panel, AIPanelPosition position) const = 0;
  virtual AIErr GetPlatformWindow(AIPanelRef panel, ui::WindowRef* window) const = 0;
  // The SVG icon resources of the panel, for the light and the dark interface.
  virtual AIErr SetSVGIconResourceIds(AIPanelRef panel, std::int32_t lightId, std::int32_t darkId) const = 0;
  virtual AIErr GetSVGIconResourceIds(AIPanelRef panel, std::int32_t* lightId, std::int32_t* darkId) const = 0;

 protected:
  ~AIPanelSuite() = default;
};

// Flyout items carry the module's ids; a separator is an item without text.
struct AIPanelFlyoutMenuSuite {
  static constexpr const char* kName = "AI Panel Flyout Menu Suite";
  static constexpr std::int32_t kVersion = 2;
  virtual AIErr Create(AIPanelFlyoutMenuRef* flyout) const = 0;
  virtual AIErr Destroy(AIPanelFlyoutMenuRef flyout) const = 0;
  virtual AIErr AppendItem(AIPanelFlyoutMenuRef flyout, std::uint32_t itemId, const char16_t* text) const = 0;
  virtual AIErr AppendSeparator(AIPanelFlyoutMenuRef flyout, std::uint32_t itemId) const = 0;
  // Inserts before the item with id beforeId; kNotFoundErr when there is none.
  virtual AIErr InsertItem(AIPanelFlyoutMenuRef flyout, std::uint32_t beforeId, std::uint32_t itemId,
                           const char16_t* text) const = 0;
  // kNotFoundErr when no item has the id.
  virtual AIErr RemoveItem(AIPanelFlyoutMenuRef flyout, std::uint32_t itemId) const = 0;
  virtual AIErr GetItemCount(AIPanelFlyoutMenuRef flyout, std::int32_t* count) const = 0;
  virtual AIErr GetItemText(AIPanelFlyoutMenuRef flyout, std::uint32_t itemId, std::u16string* text) const = 0;
  // Enables or disables (greys out) an item; a disabled item cannot be chosen. kNotFoundErr when no
  // item has the id.
  virtual AIErr EnableItem(AIPanelFlyoutMenuRef flyout, std::uint32_t itemId, AIBoolean enable) const = 0;

 protected:
  ~AIPanelFlyoutMenuSuite() = default;
};
