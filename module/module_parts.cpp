// The module's composition: the one place that knows every part above the frame. Start-up
// registers each with the frame here, the symbology families first, then the data merge.
#include "plugin/module_parts.h"

#include "merge/merge_registration.h"
#include "symbologies/panel_registration.h"

void RegisterModuleParts() {
  RegisterBarcodePanels();
  RegisterDataMerge();
}
