// Registers the controller class of Code 128 and GS1-128 with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterCode128Panels() {}
