// Empty definitions of the operations in frame_services.h, until their parts are built. Nothing
// creates a panel, controller or preset manager yet, so the plug-in object never holds one.
#include "plugin/frame_services.h"

void HidePanelIfShown(AIPanelRef) {}

AIErr DestroyPanel(AIPanelRef* panel, AIPanelFlyoutMenuRef* flyout, const char*) {
  *panel = nullptr;
  *flyout = nullptr;
  return kNoErr;
}

void DeleteHelpCtrlr(HelpCtrlr*) {}
AIErr HideAndDestroyBarcodeCtrlr(std::int16_t) { return kNoErr; }
AIErr HideAndDestroyKumihanCtrlr(std::int16_t) { return kNoErr; }
void DeleteTextAdjustCtrlr(TextAdjustCtrlr*) {}
void DeletePresetManager(PresetManager*) {}
