// Registers the controller class of Code 93 (type 11) with the controller factory: the controller's
// own constructor builds the block, its initial values, the dialog and the shown panel.
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/code93/code93_ctrlr.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* ConstructCode93Ctrlr(void** slot, std::int32_t) { return new CODE93Ctrlr(slot); }
}  // namespace

void RegisterCode93Panel() {
  RegisterBarcodeCtrlrClass(11, {sizeof(Code93Params), nullptr, nullptr, nullptr, 0, ConstructCode93Ctrlr});
}
