// Registers the controller classes of the 2 of 5 family and MSI Plessey with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterTwoOfFivePanels() {}
