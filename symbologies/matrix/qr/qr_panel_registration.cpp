// Registers the controller classes of QR Code (type 23) and rMQR (type 25) with the controller
// factory: QR Code is built step by step by the factory (its block's initial values, then the
// dialog, whose details area starts at the divider); rMQR's own constructor builds its whole panel.
#include "plugin/controller_factory.h"
#include "symbologies/matrix/qr/qr_ctrlr.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr/qr_view.h"
#include "symbologies/matrix/rmqr/rmqr_ctrlr.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* ConstructRmqrCtrlr(void** slot, std::int32_t) { return new rMQRCtrlr(slot); }
}  // namespace

void RegisterQrPanels() {
  RegisterBarcodeCtrlrClass(23, {sizeof(QrParams), NewQrCtrlr, InitQrParamsOf, NewQrView, qr_ids::kDetailsDivider,
                                 nullptr});
  RegisterBarcodeCtrlrClass(25, {sizeof(RmqrParams), nullptr, nullptr, nullptr, 0, ConstructRmqrCtrlr});
}
