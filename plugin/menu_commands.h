// The module's menu commands and the check marks of its menu items.
#pragma once
#include <cstdint>

#include "platform/host_types.h"
#include "platform/plugin_api.h"

class QAVI4Plugin;

// Carries out a menu command. Before first use has succeeded the command only runs first use
// (and is not carried out). 0 or an error code.
AIErr HandleModuleMenuCommand(QAVI4Plugin& plugin, AIMenuMessage* message);

// Switches the barcode panel to the type of the one selected symbol (inside a pushed application
// context) and, unless the menu order is fixed, moves its item to the top. 0 or the menu's error.
AIErr EditSelectedBarcode();

// Sets the check marks of the symbology, data-merge mode and text-width adjustment items. 0.
AIErr UpdateModuleMenuItems(QAVI4Plugin& plugin, AIMenuMessage* message);
