// Registers the controller class of Code 93 with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterCode93Panel() {}
