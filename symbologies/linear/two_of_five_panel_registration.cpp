// Registers the controller classes of the 2 of 5 family and MSI Plessey with the controller factory.
#include "barcode/barcode_types.h"
#include "plugin/controller_factory.h"
#include "symbologies/linear/tof_ctrlr.h"
#include "symbologies/linear/tof_view.h"
#include "symbologies/linear/two_of_five_params_ops.h"
#include "symbologies/panel_registration.h"

namespace {

// Returns a newly allocated controller each time the factory asks for one.
BarcodeCtrlr* NewTwoOf5Ctrlr() { return new TwoOf5Ctrlr; }

}  // namespace

void RegisterTwoOfFivePanels() {
  // The Interleaved 2 of 5 type gets a parameter block sized from TofParams and initialised by
  // InitTwoOf5ParamsOf, and its view's reference control is the narrow-label id.
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(BarcodeType::kInterleaved2of5),
                            {.blockSize = sizeof(TofParams),
                             .newController = NewTwoOf5Ctrlr,
                             .initialValues = InitTwoOf5ParamsOf,
                             .newView = NewTofView,
                             .referenceControlId = tof_ids::kNarrowLabel,
                             .construct = nullptr});
}
