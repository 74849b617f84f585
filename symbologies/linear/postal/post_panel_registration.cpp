// Registers the controller classes of the Japan Post customer barcode and POSTNET with the controller
// factory: each controller's own constructor builds the block, its initial values, the dialog and
// the shown panel.
#include "barcode/panel/panel_classes.h"
#include "symbologies/linear/postal/post_ctrlr.h"
#include "symbologies/panel_registration.h"

namespace {
BarcodeCtrlr* ConstructPostCtrlr(void** slot, std::int32_t) { return new POSTCtrlr(slot, PostPanel::kJapanPost); }
BarcodeCtrlr* ConstructPostNetCtrlr(void** slot, std::int32_t) { return new PostNetCtrlr(slot); }
}  // namespace

void RegisterPostPanels() {
  RegisterBarcodeCtrlrClass(18, {sizeof(PostParams), nullptr, nullptr, nullptr, 0, ConstructPostCtrlr});
  RegisterBarcodeCtrlrClass(19, {sizeof(PostParams), nullptr, nullptr, nullptr, 0, ConstructPostNetCtrlr});
}
