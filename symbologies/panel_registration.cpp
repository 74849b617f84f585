/*
 * Calls each family's panel registration once, in a fixed order that does not follow the type
 * numbers: rMQR (25) comes before DataBar (20-22).
 */
#include "symbologies/panel_registration.h"

void RegisterBarcodePanels() {
  RegisterEanUpcPanels();
  RegisterBookPanel();
  RegisterMagazinePanel();
  RegisterCode39Panel();
  RegisterNw7Panel();
  RegisterCode93Panel();
  RegisterCode11Panel();
  RegisterCode128Panels();
  RegisterItfPanel();
  RegisterTwoOfFivePanels();
  RegisterPostPanels();
  RegisterQrPanel();
  RegisterRmqrPanel();
  RegisterDataBarPanels();
  RegisterMicroQrPanel();
  RegisterDataMatrixPanel();
  RegisterPdf417Panel();
}
