// The host's notifications to the module (HandleModuleNotification, plugin/module_parts.h), and the
// panel refreshes that notifications and menu commands share.
#pragma once
#include "plugin/module_parts.h"
#include "platform/host_types.h"

// The document's ruler units into the work record (3 when they cannot be read).
void ReadRulerUnits();

// After a document or ruler-unit change: refreshes the shown panels and hides the others (nothing
// during a data-merge run).
void RefreshPanelsForDocument();

// After a preferences dialog: refreshes the panels that exist. Returns 0.
AIErr RefreshPanels();
