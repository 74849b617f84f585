// Registers the controller class of ITF with the controller factory.
#include "barcode/barcode_types.h"
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/itf/itf_ctrlr.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "symbologies/linear/itf/itf_view.h"
#include "symbologies/panel_registration.h"

namespace {

// Each call allocates a new ITFCtrlr and returns it as its base class for the factory.
BarcodeCtrlr* NewCtrlr() { return new ITFCtrlr; }

}  // namespace

// Registers ITF's row: the block size is sizeof(ItfParams), so a block holds the whole struct that
// ItfBlock casts to, and InitItfParamsOf fills its first values.
void RegisterItfPanel() {
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(BarcodeType::kItf),
                            {.blockSize = sizeof(ItfParams),
                             .newController = NewCtrlr,
                             .initialValues = InitItfParamsOf,
                             .newView = NewItfView,
                             .referenceControlId = itf_ids::kNarrowLabel,
                             .construct = nullptr});
}
