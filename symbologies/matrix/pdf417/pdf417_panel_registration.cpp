// Registers the controller class of PDF417 (type 27) with the controller factory: the controller's
// own constructor builds the block, its initial values, the dialog and the shown panel.
#include "barcode/panel/panel_classes.h"
#include "symbologies/matrix/pdf417/pdf417_ctrlr.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* ConstructPdf417Ctrlr(void** slot, std::int32_t) { return new PDF417Ctrlr(slot); }
}  // namespace

void RegisterPdf417Panel() {
  RegisterBarcodeCtrlrClass(27, {sizeof(Pdf417Params), nullptr, nullptr, nullptr, 0, ConstructPdf417Ctrlr});
}
