// Registers the controller class of Code 11 with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterCode11Panel() {}
