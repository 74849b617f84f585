// Registers the controller class of the book code (type 4) with the controller factory.
#include "barcode/barcode_types.h"
#include "barcode/panel/panel_classes.h"
#include "symbologies/eanupc/book/book_art.h"
#include "symbologies/eanupc/book/book_view.h"
#include "symbologies/panel_registration.h"

namespace {

// The group box that starts the details area of template 127.
constexpr int kBookDetailsGroup = 27001;

BarcodeCtrlr* NewBookCtrlr() { return new BOOKCtrlr; }

}  // namespace

void RegisterBookPanel() {
  BarcodeCtrlrClass cls;
  cls.blockSize = sizeof(BookParams);
  cls.newController = NewBookCtrlr;
  cls.initialValues = InitBookParamsOf;
  cls.newView = NewBookView;
  cls.referenceControlId = kBookDetailsGroup;
  RegisterBarcodeCtrlrClass(static_cast<std::int16_t>(BarcodeType::kBook), cls);
}
