// The shared barcode panel's 28 types as the controller factory builds them: each type's row
// (controller class, parameter block, preset files, dialog template, slot in the work record) and
// the controller class its family registers at start-up. The factory itself sits above the
// families (module/controller_factory.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "plugin/globals.h"
#include "plugin/params_header.h"
#include "platform/ui/window.h"

class BarcodeCtrlr;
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
