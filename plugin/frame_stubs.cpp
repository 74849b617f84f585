// Empty definitions of the operations in frame_services.h, until their parts are built. Nothing
// creates a panel, controller or preset manager yet, so the plug-in object never holds one.
#include "plugin/frame_services.h"

