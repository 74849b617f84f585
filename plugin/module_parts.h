// The module's top, which sits above the frame: the composition of every symbology family and the
// data merge, the menus and their commands, and the notifications. The plug-in object hands the
// host's start-up, menu and notifier messages to it through these entries, which are defined above
// every part (module/), so that the frame includes none of them.
#pragma once
#include "platform/host_types.h"
#include "platform/plugin_api.h"

class QAVI4Plugin;

// The maker's menu group that holds both submenus, added by the plug-in object at start-up.
inline constexpr const char* kMakerMenuGroup = "YurinSoftwareDev_Plugins_Gr_Name";
inline constexpr const char* kMakerMenuGroupNear = "Window Utilities";

// Registers each part: every family's rows of the symbology table and its controller classes, the
// data merge's modes and the data merge's part (DataMergePart). Start-up calls it once
// (module/module_parts.cpp).
void RegisterModuleParts();

// -- the menus (module/menus.cpp)
// Adds the barcode / data-merge submenu to the maker's group. 0 or the host's error.
AIErr BuildBarcodeMenu(SPPluginRef self);
AIErr BuildKumihanMenu(SPPluginRef self);
// Writes "MenuOrder2" and, when that succeeded, "MenuOrderFixed2" (shutdown).
void WriteMenuOrder();
// Removes every menu item the module added (a start-up that failed half-way).
void RemoveModuleMenuItems();
// Forgets the added items without removing them (the menus stay until the host ends).
void ForgetModuleMenuItems();

// -- the menu commands (module/menu_commands.cpp)
// Carries out a menu command. Before first use has succeeded the command only runs first use
// (and is not carried out). 0 or an error code.
AIErr HandleModuleMenuCommand(QAVI4Plugin& plugin, AIMenuMessage* message);
// Sets the check marks of the symbology, data-merge mode and text-width adjustment items. 0.
AIErr UpdateModuleMenuItems(QAVI4Plugin& plugin, AIMenuMessage* message);
// "選択バーコードの編集", which the barcode panel's help button also runs with Alt held: switches the
// barcode panel to the type of the one selected symbol (inside a pushed application context) and,
// unless the menu order is fixed, moves its item to the top. 0 or the menu's error.
AIErr EditSelectedBarcode();

// -- the notifications (module/notifications.cpp)
// Handles one of the module's notifications (the message's notifier handle tells which). Every
// failure, a thrown host error included, gives 'EPN ' after the module's error alert
// (ShowCaughtErrorAlert; a failed first use has shown its own messages and shows none); a failed
// first use also clears the first-use flag.
AIErr HandleModuleNotification(QAVI4Plugin& plugin, AINotifierMessage* message);
