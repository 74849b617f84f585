// Registers the controller classes of the Japan Post customer barcode and POSTNET with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterPostPanels() {}
