// The module's composition: the one place that knows every part above the frame. Start-up
// registers each here, the symbology families first (their rows of the symbology table, then their
// panels), then the data merge.
#include "plugin/module_parts.h"

#include "merge/merge_registration.h"
#include "symbologies/panel_registration.h"
#include "symbologies/symbology_rows.h"

void RegisterModuleParts() {
  RegisterSymbologyRows();
  RegisterBarcodePanels();
  RegisterDataMerge();
}
