// Registers the controller class of Data Matrix (type 26) with the controller factory: the
// controller's own constructor builds the block, its initial values, the dialog and the shown panel.
#include "barcode/panel/panel_classes.h"
#include "symbologies/matrix/datamatrix/datamatrix_ctrlr.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* ConstructDataMatrixCtrlr(void** slot, std::int32_t) { return new DataMatrixCtrlr(slot); }
}  // namespace

void RegisterDataMatrixPanel() {
  RegisterBarcodeCtrlrClass(26, {sizeof(DataMatrixParams), nullptr, nullptr, nullptr, 0, ConstructDataMatrixCtrlr});
}
