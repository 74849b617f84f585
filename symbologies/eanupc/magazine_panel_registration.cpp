// Registers the controller class of the magazine code (type 5) with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterMagazinePanel() {}
