#include "merge/fit/text_adjust_ctrlr.h"

#include <cstring>
#include <memory>

#include "plugin/globals.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"

void SetDefaultTextAdjustParams(TextAdjustParams* params) {
  std::memset(static_cast<void*>(params), 0, sizeof *params);
  std::strcpy(params->header.presetFile, kTextAdjustPresetFile);
  params->trackingMin = -50;
  params->trackingMax = 0;
  params->spareTracking = 0;
  params->ratioStart = 1.0;
  params->shrinkOnly = 1;
}

AIErr CreateTextAdjustCtrlr(TextAdjustCtrlr** out) {
  *out = nullptr;
  QaviGlobals& g = *gQaviGlobals;
  auto ctrlr = std::make_unique<TextAdjustCtrlr>();
  const auto* blocks = HostSuite<SPBlocksSuite>();
  if (!g.storeArray) {
    void* block = nullptr;
    if (AIErr e = blocks->AllocateBlock(kStoreArrayBytes, "StoreArray", &block); e != kNoErr) return e;
    g.storeArray = static_cast<double*>(block);
  }
  void* block = nullptr;
  if (AIErr e = blocks->AllocateBlock(sizeof(TextAdjustParams), kTextAdjustBlockName, &block); e != kNoErr) return e;
  auto* params = static_cast<TextAdjustParams*>(block);
  // Factory values first, so that a record that lacks a key, or a store that loads nothing, never
  // leaves a field as the host handed it over; then "Last Setting" over them. A file that is
  // missing or broken is made afresh; one that only cannot be read now is left for the user.
  SetDefaultTextAdjustParams(params);
  g.textAdjustParams = params;
  InitialisePresetBlock(&params->header);
  // The base parts took the plug-in's preset manager and text-width adjustment link.
  ctrlr->params = params;
  ctrlr->adjustParams = params;
  *out = ctrlr.release();
  return kNoErr;
}

void DeleteTextAdjustCtrlr(TextAdjustCtrlr* ctrlr) {
  if (!ctrlr) return;
  if (gPlugin) HidePanelIfShown(gPlugin->textAdjustPanel);
  const auto* blocks = HostSuite<SPBlocksSuite>();
  if (TextAdjustParams* params = ctrlr->adjustParams) {
    // A "Last Setting" that cannot be written is told, as every panel's is.
    SaveLastSettingOrAlert(&params->header);
    blocks->FreeBlock(params);
    if (gQaviGlobals && gQaviGlobals->textAdjustParams == params) gQaviGlobals->textAdjustParams = nullptr;
    ctrlr->params = nullptr;
    ctrlr->adjustParams = nullptr;
  }
  if (gQaviGlobals && gQaviGlobals->storeArray) {
    blocks->FreeBlock(gQaviGlobals->storeArray);
    gQaviGlobals->storeArray = nullptr;
  }
  if (ctrlr->hookInstalled) ReleaseKeyboardHook();
  ctrlr->hookInstalled = false;
  if (ctrlr->view) {
    ctrlr->view->DestroyWindow();
    delete ctrlr->view;
    ctrlr->view = nullptr;
    ctrlr->adjustView = nullptr;
  }
  ForgetTextAdjustCtrlr(ctrlr);
  delete ctrlr;
}
