// The maker's menu group (kMakerMenuGroup, plugin/module_top.h) with the barcode submenu (28
// symbology items that keep a fixed order or move to the top as they are used) and the data-merge
// submenu.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/globals.h"
#include "plugin/module_top.h"

inline constexpr const char* kBarcodePrefsPrefix = "BarcodeQAVI7_GenPrefs_VKT";
inline constexpr const char* kMenuOrderKey = "MenuOrder2";
inline constexpr const char* kMenuOrderFixedKey = "MenuOrderFixed2";

// Menu texts of the order item, by the state of the fixed flag.
inline constexpr const char* kMenuOrderTextFixed = "バーコード種のメニュー項目を使用順にする...";
inline constexpr const char* kMenuOrderTextMoving = "バーコード種のメニュー項目順を固定または初期化する...";

using MenuOrder = std::array<std::int16_t, kBarcodeTypeCount>;

// Type t at position t.
MenuOrder DefaultMenuOrder();

// The stored form: each position "%02d" followed by ",", in type order.
std::string FormatMenuOrder(const MenuOrder& order);

// Reads a stored order. Accepted only when it has exactly 28 numeric fields that are a
// permutation of 0 to 27; false otherwise (order is then left unchanged).
bool ParseMenuOrder(std::string_view text, MenuOrder* order);

// Reads "MenuOrderFixed2" and "MenuOrder2" into `QaviGlobals`; an unreadable or invalid stored
// order gives the default order.
void ReadMenuOrder();

// Adds the barcode / data-merge submenu to the maker's group. 0 or the host's error.
AIErr BuildBarcodeMenu(SPPluginRef self);
AIErr BuildKumihanMenu(SPPluginRef self);

// Moves the item of a panel type to the top of the barcode submenu: the texts of the items above it
// move down by one; item handles stay with their positions. 0 or the host's error (the order
// changes only after every text has moved).
AIErr MoveMenuItemToTop(std::int16_t type);

// Writes "MenuOrder2" and, when that succeeded, "MenuOrderFixed2" (shutdown).
void WriteMenuOrder();

// Removes every menu item the module added (a start-up that failed half-way).
void RemoveModuleMenuItems();
// Forgets the added items without removing them (the menus stay until the host ends).
void ForgetModuleMenuItems();
