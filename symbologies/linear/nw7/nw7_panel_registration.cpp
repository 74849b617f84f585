// Registers the controller class of NW-7 (type 6) with the controller factory.
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/nw7/nw7_ctrlr.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_view.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* NewNw7Ctrlr() { return new NW7Ctrlr; }
}  // namespace

void RegisterNw7Panel() {
  // blockSize tells the factory how much memory the Nw7Params block needs, and InitNw7Params fills
  // that block with factory values and then a preset. No construct hook is given.
  RegisterBarcodeCtrlrClass(6, {.blockSize = sizeof(Nw7Params),
                                .newController = NewNw7Ctrlr,
                                .initialValues = InitNw7Params,
                                .newView = NewNw7View,
                                .referenceControlId = nw7_ids::kDivider,
                                .construct = nullptr});
}
