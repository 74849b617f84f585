// Registers the controller class of the magazine code (type 5) with the controller factory.
#include "barcode/panel/panel_classes.h"
#include "symbologies/eanupc/magazine/magazine_ctrlr.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/eanupc/magazine/magazine_view.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* NewMagzCtrlr() { return new MAGZCtrlr; }
}  // namespace

void RegisterMagazinePanel() {
  RegisterBarcodeCtrlrClass(5, {sizeof(MagzParams), NewMagzCtrlr, InitMagzParams, NewMagzView, magz_ids::kDivider,
                                nullptr});
}
