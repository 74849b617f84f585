// Registers the controller class of Code 128 and GS1-128 with the controller factory: both types
// are built by the controller's own construction, with the GS1 flag of the type's factory row.
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code128/code128_view.h"
#include "symbologies/panel_registration.h"

void RegisterCode128Panels() {
  const BarcodeCtrlrClass cls{.blockSize = sizeof(Code128Params), .construct = ConstructCode128Ctrlr};
  RegisterBarcodeCtrlrClass(8, cls);
  RegisterBarcodeCtrlrClass(9, cls);
}
