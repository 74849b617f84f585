// Registers the controller class of QR Code (type 23) with the controller factory: QR Code is built
// step by step by the factory (its block's initial values, then the dialog, whose details area
// starts at the divider).
#include "barcode/panel/panel_classes.h"
#include "symbologies/matrix/qr/qr_ctrlr.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr/qr_view.h"
#include "symbologies/panel_registration.h"

void RegisterQrPanel() {
  RegisterBarcodeCtrlrClass(23, {sizeof(QrParams), NewQrCtrlr, InitQrParamsOf, NewQrView, qr_ids::kDetailsDivider,
                                 nullptr});
}
