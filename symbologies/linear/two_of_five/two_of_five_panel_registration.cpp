// Registers the controller classes of the 2 of 5 family and MSI Plessey with the controller factory.
#include "barcode/barcode_types.h"
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/two_of_five/tof_ctrlr.h"
#include "symbologies/linear/two_of_five/tof_view.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "symbologies/panel_registration.h"

namespace {

// Allocates a controller of class C with new and hands it back as a BarcodeCtrlr pointer, so C
// must derive from BarcodeCtrlr.
template <class C>
BarcodeCtrlr* NewCtrlr() {
  return new C;
}

template <BarcodeType T, class C>
void Register() {
  // Registers under the type's numeric value. Every panel of the family shares the TofParams block
  // size, the TofView view and the narrow label as reference control, so only the controller class
  // and the type's factory initialiser differ.
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(T), {.blockSize = sizeof(TofParams),
                                                           .newController = NewCtrlr<C>,
                                                           .initialValues = InitTofParamsOf<T>,
                                                           .newView = NewTofView,
                                                           .referenceControlId = tof_ids::kNarrowLabel,
                                                           .construct = nullptr});
}

}  // namespace

void RegisterTwoOfFivePanels() {
  Register<BarcodeType::kInterleaved2of5, TwoOf5Ctrlr>();
  Register<BarcodeType::kCode2of5, CodeTOFCtrlr>();
  Register<BarcodeType::kMatrix2of5, MtrxTOFCtrlr>();
  Register<BarcodeType::kNec2of5, NecTOFCtrlr>();
  Register<BarcodeType::kMsi, MSIPlssyCtrlr>();
}
