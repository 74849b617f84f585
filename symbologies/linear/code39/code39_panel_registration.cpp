// Registers the controller class of Code 39 (type 7) with the controller factory.
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/code39/code39_ctrlr.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/code39/code39_view.h"
#include "symbologies/panel_registration.h"

namespace {
// Each call makes a new controller and returns it through its BarcodeCtrlr base.
BarcodeCtrlr* NewCode39Ctrlr() { return new CODE39Ctrlr; }
}  // namespace

void RegisterCode39Panel() {
  // Type 7 ties together the block size, the controller, InitCode39Params for a new block's values
  // and the view factory. The divider control serves as the reference control, and no construct
  // hook is given.
  RegisterBarcodeCtrlrClass(7, {.blockSize = sizeof(Code39Params),
                                .newController = NewCode39Ctrlr,
                                .initialValues = InitCode39Params,
                                .newView = NewCode39View,
                                .referenceControlId = code39_ids::kDivider,
                                .construct = nullptr});
}
