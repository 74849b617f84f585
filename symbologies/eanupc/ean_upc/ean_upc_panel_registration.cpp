// Registers the controller class of the four EAN/UPC types (0-3) with the controller factory.
#include "barcode/panel/panel_classes.h"
#include "symbologies/eanupc/ean_upc/ean_upc_ctrlr.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_view.h"
#include "symbologies/panel_registration.h"

namespace {

// Each symbology gets its own parameterless factory function, so the class record can hold a plain
// function pointer and the controller still knows its panel.
template <EanUpcSymbology S>
BarcodeCtrlr* NewCtrlr() {
  return NewEanUpcCtrlr(S);
}

// One class record per panel: every panel reserves a full EanUpcParams block and fills it with
// that panel's factory values, and no construct hook is set.
template <EanUpcSymbology S>
BarcodeCtrlrClass ClassOf() {
  return {.blockSize = sizeof(EanUpcParams),
          .newController = NewCtrlr<S>,
          .initialValues = InitEanUpcParamsOf<S>,
          .newView = NewEanUpcView,
          .referenceControlId = eanupc_ids::kBarHeightLabel,
          .construct = nullptr};
}

}  // namespace

void RegisterEanUpcPanels() {
  // Each panel is registered under its symbology's value (0 to 3) as its type number, so the four
  // panels share one block layout and view.
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(EanUpcSymbology::Jan13), ClassOf<EanUpcSymbology::Jan13>());
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(EanUpcSymbology::Jan8), ClassOf<EanUpcSymbology::Jan8>());
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(EanUpcSymbology::UpcA), ClassOf<EanUpcSymbology::UpcA>());
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(EanUpcSymbology::UpcE), ClassOf<EanUpcSymbology::UpcE>());
}
