// The controller factory: creates and destroys the controller behind the shared barcode panel
// (one of 28 types) and behind the data-merge panel (one of four modes), from the classes the
// families and the modes registered at start-up (barcode/panel/panel_classes.h,
// merge/panel/mode_classes.h), and switches the barcode panel between types.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host_types.h"

class BarcodeCtrlr;
class KumihanCtrlr;

// The message shown instead of a panel for a type or mode whose controller is not available.
std::string UnavailablePanelMessage(int panelNameIndex);

// The controller of a type (0 to 27), with its block in the type's slot and as the current block,
// its dialog in the shared barcode panel and the panel shown. Null for a type above 27, a type
// whose controller is not available (a message tells the user), or when something cannot be
// made; nothing of a failed build is left behind.
BarcodeCtrlr* CreateBarcodeCtrlr(std::int16_t type);
// Hides the panel, saves the block as "Last Setting", frees it, clears the current block and the
// type's slot, deletes the plug-in's current barcode controller and clears it.
void DestroyBarcodeCtrlr(std::int16_t type);
// The destruction of types 8 and 9.
void DestroyCode128Ctrlr(std::int16_t type);
// Hides the barcode panel (when it is shown) and destroys the current controller of the type.
AIErr HideAndDestroyBarcodeCtrlr(std::int16_t type);
// Chooses a type: replaces the shown panel's controller with the type's, hides the shown panel of
// the same type when chosen from the menu, shows it otherwise; a hidden panel's controller is
// rebuilt.
void SwitchBarcodeType(std::int16_t type, bool fromMenu);

// The controller of a data-merge mode (0 to 3); null for another mode or one whose controller is
// not available (a message tells the user).
KumihanCtrlr* CreateKumihanCtrlr(std::int16_t mode);
void DestroyKumihanCtrlr(std::int16_t mode);
AIErr HideAndDestroyKumihanCtrlr(std::int16_t mode);
