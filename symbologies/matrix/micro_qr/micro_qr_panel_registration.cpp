// Registers the controller class of Micro QR (type 24) with the controller factory: the
// controller's own constructor builds the block, its initial values, the dialog and the panel.
#include "barcode/panel/panel_classes.h"
#include "symbologies/matrix/micro_qr/micro_qr_ctrlr.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* ConstructMicroQrCtrlr(void** slot, std::int32_t) { return new MicroQRCtrlr(slot); }
}  // namespace

void RegisterMicroQrPanel() {
  RegisterBarcodeCtrlrClass(24, {sizeof(MicroQrParams), nullptr, nullptr, nullptr, 0, ConstructMicroQrCtrlr});
}
