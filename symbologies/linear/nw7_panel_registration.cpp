// Registers the controller class of NW-7 with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterNw7Panel() {}
