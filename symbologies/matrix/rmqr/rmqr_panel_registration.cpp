// Registers the controller class of rMQR (type 25) with the controller factory: the controller's
// own constructor builds its whole panel.
#include "barcode/panel/panel_classes.h"
#include "symbologies/matrix/rmqr/rmqr_ctrlr.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* ConstructRmqrCtrlr(void** slot, std::int32_t) { return new rMQRCtrlr(slot); }
}  // namespace

void RegisterRmqrPanel() {
  RegisterBarcodeCtrlrClass(25, {sizeof(RmqrParams), nullptr, nullptr, nullptr, 0, ConstructRmqrCtrlr});
}
