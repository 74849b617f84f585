// The controller factory: creates and destroys the controller behind the shared barcode panel
// (one of 28 types) and behind the data-merge panel (one of four modes), and switches the barcode
// panel between types.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/params_header.h"
#include "plugin/globals.h"
#include "platform/host_types.h"
#include "platform/ui/window.h"

class BarcodeCtrlr;
class KumihanCtrlr;
namespace ui {
class Dialog;
}

// One barcode type: its parameter block, preset files, dialog and slot in `QaviGlobals`.
struct BarcodeFactoryRow {
  const char* controller;     // the controller class
  const char* blockName;      // the host block of the parameter block
  const char* presetFile;
  const char* oldPresetFile;  // empty when there is none
  std::int32_t dialogId;      // the panel dialog's template
  std::int16_t slot;          // index into `QaviGlobals::typeParams`
  bool constructor;           // built entirely by the controller's own constructor
  std::int8_t gs1Flag;        // the CODE128 constructor's GS1 flag (types 8 and 9), else -1
};
extern const std::array<BarcodeFactoryRow, kBarcodeTypeCount> kBarcodeFactory;

// The slot of a type's parameter block: slot = type, except types 12 to 17 (slots 10 to 15) and
// types 10 and 11 (slots 16 and 17). -1 outside 0 to 27.
std::int16_t BarcodeSlot(std::int16_t type);

// One data-merge mode.
struct KumihanFactoryRow {
  const char* controller;
  const char* blockName;      // the page-settings block, empty when the mode has none
  const char* presetFile;     // empty when the mode has no page settings
  const char* oldPresetFile;
  const char* historyPrefix;  // the preference prefix of the data-file history, empty for mode 0
  std::int32_t dialogId;
};
extern const std::array<KumihanFactoryRow, kKumihanModeCount> kKumihanFactory;

inline constexpr const char* kListLineCountKey = "ListLineNum_OneByOne";

// What a symbology brings to the factory. The types that the factory builds step by step give
// newController, initialValues and newView; the types marked constructor give construct.
struct BarcodeCtrlrClass {
  std::size_t blockSize = 0;  // bytes of the parameter block (at least the preset header)
  // The controller object with its bases built; null when it cannot be made.
  BarcodeCtrlr* (*newController)() = nullptr;
  // Sets the block's initial values ("Last Setting" or the defaults).
  void (*initialValues)(ParamsHeader* block) = nullptr;
  // Creates the type's dialog as a child of the panel window, bound to the controller; null when
  // the dialog cannot be made.
  ui::Dialog* (*newView)(BarcodeCtrlr* ctrlr, ui::WindowRef panelWindow) = nullptr;
  // The control whose left edge starts the details area of the dialog (0: no details area).
  int referenceControlId = 0;
  // Builds the whole controller (block into *slot, initial values, dialog, panel shown); null
  // when it cannot.
  BarcodeCtrlr* (*construct)(void** slot, std::int32_t gs1Flag) = nullptr;

  bool Buildable() const { return construct || (newController && newView && blockSize >= sizeof(ParamsHeader)); }
};
// Makes a type buildable (an empty class makes it unbuildable again).
void RegisterBarcodeCtrlrClass(std::int16_t type, const BarcodeCtrlrClass& cls);
const BarcodeCtrlrClass& BarcodeCtrlrClassOf(std::int16_t type);

// Builds a data-merge mode's controller entirely (panel, page settings, dialog).
using KumihanCtrlrConstructor = KumihanCtrlr* (*)();
void RegisterKumihanCtrlrClass(std::int16_t mode, KumihanCtrlrConstructor construct);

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
