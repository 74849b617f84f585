// The module's top, which sits above the frame: the composition of every symbology family and the
// data merge, the menus and their commands, the notifications and the controller factory. The
// plug-in object calls the composition at start-up (RegisterModuleParts, defined above every part in
// module/module_parts.cpp); the composition registers the top's answers to the host's messages
// here (ModuleTop), so that the frame includes and names none of it.
#pragma once
#include <cstdint>

#include "platform/host_types.h"
#include "platform/plugin_api.h"

class QAVI4Plugin;

// The maker's menu group that holds both submenus, added by the plug-in object at start-up.
inline constexpr const char* kMakerMenuGroup = "YurinSoftwareDev_Plugins_Gr_Name";
inline constexpr const char* kMakerMenuGroupNear = "Window Utilities";

// Registers each part: every family's rows of the symbology table and its controller classes, the
// data merge's modes and its part (DataMergePart), and the module's top (ModuleTop). Start-up calls
// it once, before anything else.
void RegisterModuleParts();

// What the plug-in object asks of the module's top; an empty entry is skipped.
struct ModuleTop {
  // -- start-up and shutdown
  // Adds the barcode and the data-merge submenu to the maker's group; 0 or the host's error.
  AIErr (*buildMenus)(SPPluginRef self) = nullptr;
  // Removes every menu item the module added (a start-up that failed half-way).
  void (*removeMenuItems)() = nullptr;
  // Forgets the added items without removing them (the menus stay until the host ends).
  void (*forgetMenuItems)() = nullptr;
  // Hides the barcode panel and destroys the current barcode controller of a type (shutdown).
  AIErr (*hideAndDestroyBarcodeCtrlr)(std::int16_t type) = nullptr;
  // Hides the data-merge panel and destroys the current data-merge controller of a mode (shutdown).
  AIErr (*hideAndDestroyKumihanCtrlr)(std::int16_t mode) = nullptr;
  // Keeps the symbology menu order for the next start (shutdown).
  void (*writeMenuOrder)() = nullptr;

  // -- the host's messages
  AIErr (*menuCommand)(QAVI4Plugin& plugin, AIMenuMessage* message) = nullptr;
  AIErr (*updateMenuItems)(QAVI4Plugin& plugin, AIMenuMessage* message) = nullptr;
  AIErr (*notification)(QAVI4Plugin& plugin, AINotifierMessage* message) = nullptr;
};

// Takes the module's top (kept until it is registered again).
void RegisterModuleTop(const ModuleTop& top);
// The registered top; every entry empty before registration.
const ModuleTop& TheModuleTop();
