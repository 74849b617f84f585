// Registers the controller classes of GS1 DataBar-14, Limited and Expanded with the controller
// factory: each type's controller, the family's initial values and the shared panel.
#include "barcode/barcode_types.h"
#include "barcode/panel/panel_classes.h"
#include "symbologies/databar/databar_ctrlr.h"
#include "symbologies/databar/databar_view.h"
#include "symbologies/panel_registration.h"

namespace {

template <class C>
BarcodeCtrlr* NewRssCtrlr() {
  return new C;
}

template <class C, RssFamily F>
void RegisterRssPanel(BarcodeType type) {
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(type), {.blockSize = sizeof(Params_RSS),
                                                              .newController = NewRssCtrlr<C>,
                                                              .initialValues = InitRssPanelValues<F>,
                                                              .newView = NewRssView,
                                                              .referenceControlId = rss_ids::kModuleWidthLabel,
                                                              .construct = nullptr});
}

}  // namespace

void RegisterDataBarPanels() {
  RegisterRssPanel<RSS14Ctrlr, RssFamily::k14>(BarcodeType::kDataBar);
  RegisterRssPanel<RSSLimitedCtrlr, RssFamily::kLimited>(BarcodeType::kDataBarLimited);
  RegisterRssPanel<RSSExpandedCtrlr, RssFamily::kExpanded>(BarcodeType::kDataBarExpanded);
}
