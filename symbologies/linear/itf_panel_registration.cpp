// Registers the controller class of ITF with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterItfPanel() {}
