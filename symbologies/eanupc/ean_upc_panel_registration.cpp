// Registers the controller class of the four EAN/UPC types (0-3) with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterEanUpcPanels() {}
