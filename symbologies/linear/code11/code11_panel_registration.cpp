// Registers the controller class of Code 11 with the controller factory.
#include "barcode/barcode_types.h"
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/code11/code11_ctrlr.h"
#include "symbologies/linear/code11/code11_record.h"
#include "symbologies/linear/code11/code11_view.h"
#include "symbologies/panel_registration.h"

namespace {

// Hands the factory a new controller for the Code 11 panel type.
BarcodeCtrlr* NewCtrlr() { return new CODE11Ctrlr; }

}  // namespace

// Ties the Code 11 panel type to its block size, initial values, view, controller and reference
// control; no construct hook is given.
void RegisterCode11Panel() {
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(BarcodeType::kCode11),
                            {.blockSize = sizeof(Code11Params),
                             .newController = NewCtrlr,
                             .initialValues = InitCode11Params,
                             .newView = NewCode11View,
                             .referenceControlId = code11_ids::kBarHeightLabel,
                             .construct = nullptr});
}
