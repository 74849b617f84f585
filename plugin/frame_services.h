// Operations of the panels, controllers and presets that the plug-in object calls at shutdown.
// Until those parts exist they are the empty definitions of frame_stubs.cpp; whoever builds one
// moves its definition out of that file.
#pragma once
#include <cstdint>

#include "platform/host_types.h"

struct _AIPanel;
using AIPanelRef = _AIPanel*;
struct _AIPanelFlyoutMenu;
using AIPanelFlyoutMenuRef = _AIPanelFlyoutMenu*;

class BarcodeCtrlr;
class KumihanCtrlr;
class PresetManager;
class TextAdjustCtrlr;
class HelpCtrlr;

// Hides the panel when the host says it is shown.
void HidePanelIfShown(AIPanelRef panel);
// Stores the panel's location under its prefix and the key "Location", hides it, destroys its
// flyout menu, then the panel; clears both places. Nothing when the panel does not exist.
AIErr DestroyPanel(AIPanelRef* panel, AIPanelFlyoutMenuRef* flyout, const char* prefix);
// Frees the controller's "HelpParams", destroys its view and frees it.
void DeleteHelpCtrlr(HelpCtrlr* ctrlr);
void DeletePresetManager(PresetManager* manager);
