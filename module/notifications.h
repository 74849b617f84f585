// The host's notifications to the module, and the panel refreshes that notifications and menu
// commands share.
#pragma once
#include "platform/host_types.h"
#include "platform/plugin_api.h"

class QAVI4Plugin;

// Handles one of the module's notifications (the message's notifier handle tells which). Every
// failure, a thrown host error included, gives 'EPN ' after the module's error alert
// (ShowCaughtErrorAlert; a failed first use has shown its own messages and shows none); a failed
// first use also clears the first-use flag.
AIErr HandleModuleNotification(QAVI4Plugin& plugin, AINotifierMessage* message);

// The document's ruler units into the work record (3 when they cannot be read).
void ReadRulerUnits();

// After a document or ruler-unit change: refreshes the shown panels and hides the others (nothing
// during a data-merge run).
void RefreshPanelsForDocument();

// After a preferences dialog: refreshes the panels that exist. Returns 0.
AIErr RefreshPanels();
