#include "symbologies/panel_registration.h"

void RegisterBarcodePanels() {
  RegisterEanUpcPanels();
  RegisterBookPanel();
  RegisterMagazinePanel();
}
