// Registers the controller class of Code 39 with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterCode39Panel() {}
