// Registers the controller class of the book code (type 4) with the controller factory.
#include "symbologies/panel_registration.h"

void RegisterBookPanel() {}
