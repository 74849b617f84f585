/*
 * Implements the single plug-in object. Start-up registers the module parts, runs the base
 * start-up, allocates the shared globals, builds the maker's menu group, registers the notifiers
 * and allocates the preferences block. Any of those steps that throws is unwound through
 * UndoStartUp. Shutdown tears the same pieces down in a numbered order and ends with the base
 * shutdown. Notifier, menu-command and menu-update messages are forwarded to the module top's
 * handlers, and a missing handler answers 0.
 */
#include "plugin/plugin_object.h"

#include <new>

#include "plugin/ai_error.h"
#include "plugin/data_merge_part.h"
#include "plugin/errors.h"
#include "plugin/module_top.h"
#include "platform/suites/blocks.h"
#include "platform/suites/menu.h"
#include "platform/suites/notifier.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"

QAVI4Plugin* gPlugin = nullptr;
// Start-up sets this back to false, so each session's first use is tracked from scratch.
bool gFirstUseFromDocumentOpening = false;

QAVI4Plugin::QAVI4Plugin(SPPluginRef self) : Plugin(self) {}

QAVI4Plugin::~QAVI4Plugin() = default;

AIErr QAVI4Plugin::SetPluginInstance(Plugin* plugin) {
  // The downcast matches the entry point, which only ever creates QAVI4Plugin objects.
  gPlugin = static_cast<QAVI4Plugin*>(plugin);
  return kNoErr;
}

void QAVI4Plugin::RegisterNotifiers() {
  const auto* notifier = HostSuite<AINotifierSuite>();
  // A failed registration throws before it is recorded, so registered_ holds exactly the handles
  // UndoStartUp has to deactivate.
  auto add = [&](const char* type, AINotifierHandle* handle) {
    ai::Check(notifier->AddNotifier(PluginRef(), kNotifierOwner, type, handle));
    registered_.push_back(*handle);
  };
  add(kAIApplicationShutdownNotifier, &appShutdownNotifier);
  add(kAIArtSelectionChangedNotifier, &artSelectionChangedNotifier);
  add(kAIDocumentOpenedNotifier, &documentOpenedNotifier);
  add(kAIDocumentChangedNotifier, &documentChangedNotifier);
  add(kAIDocumentWritePreprocessNotifier, &docWritePreprocessNotifier);
  add(kAIDocumentWritePostprocessNotifier, &docWritePostprocessNotifier);
  add(kAIDocumentWriteOnDiskCompleteNotifier, &docWriteOnDiskCompleteNotifier);
  // Registered twice into the same field: the later handle is the one kept.
  add(kAIDocumentWritePostprocessNotifier, &docWritePostprocessNotifier);
  add(kAIDocumentRulerUnitChangedNotifier, &rulerUnitChangedNotifier);
  add(kAIDocumentColorModelChangedNotifier, &colorModelChangedNotifier);
  add(kAIFontListChangedNotifier, &fontListChangedNotifier);
}

AIErr QAVI4Plugin::StartUp(SPInterfaceMessage* message) {
  // Emptied first so that an undo in this start-up touches only this start-up's registrations.
  registered_.clear();
  RegisterModuleParts();
  const ModuleTop& top = TheModuleTop();
  if (top.forgetMenuItems) top.forgetMenuItems();
  try {
    ai::Check(Plugin::StartUp(message));
    ai::Check(AllocateGlobals(&globals));

    const auto* menu = HostSuite<AIMenuSuite>();
    AIMenuGroup group = nullptr;
    // The same group is added before and after the submenus are built, at positions 2 and 4. The
    // returned group handle is not kept.
    ai::Check(menu->AddMenuGroup(kMakerMenuGroup, 2, kMakerMenuGroupNear, &group));
    if (top.buildMenus) ai::Check(top.buildMenus(PluginRef()));
    ai::Check(menu->AddMenuGroup(kMakerMenuGroup, 4, kMakerMenuGroupNear, &group));

    // First use has not run yet in this session; the document-opening flag is cleared with it.
    globals->firstUseDone = 0;
    gFirstUseFromDocumentOpening = false;

    RegisterNotifiers();

    void* block = nullptr;
    ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(QAVIPrefsData), "QAVIPrefsData", &block));
    prefsData = static_cast<QAVIPrefsData*>(block);
    // Filled from its preset at first use; until then it holds the factory values, not poison.
    SetDefaultPrefs(prefsData);
    return kNoErr;
  } catch (const ai::Error&) {
  } catch (const std::bad_alloc&) {
  }
  // Only ai::Error and bad_alloc reach this point, and the undo then returns kPluginStartErr. Any
  // other exception propagates to PluginMain.
  UndoStartUp();
  return kPluginStartErr;
}

void QAVI4Plugin::UndoStartUp() {
  // Without the notifier suite, the recorded handles are just dropped.
  if (const auto* notifier = HostSuite<AINotifierSuite>())
    for (AINotifierHandle h : registered_) notifier->SetNotifierActive(h, false);
  registered_.clear();
  WithdrawAppNotifiers();
  if (const auto removeMenuItems = TheModuleTop().removeMenuItems) removeMenuItems();
  // Every release is guarded, so the undo works from whatever point start-up reached.
  if (prefsData) HostSuite<SPBlocksSuite>()->FreeBlock(prefsData);
  prefsData = nullptr;
  if (HostSuite<SPBlocksSuite>()) FreeGlobals();
  globals = gQaviGlobals;
  // A null message is passed to the base shutdown, which drops the lock and the suites taken by
  // the base start-up.
  Plugin::ShutDown(nullptr);
}

AIErr QAVI4Plugin::AfterAppStarted(AINotifierMessage*) {
  // globals is null only when start-up never reached AllocateGlobals, so no handle can be created.
  if (!globals) return kCantHappenErr;
  return HostSuite<AIUserSuite>()->CreateResourceManagerHandle(&globals->resourceManager);
}

void QAVI4Plugin::ResetWarningFlags() {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  for (const char* key : kWarningFlags) {
    // A flag that cannot be read, or is already false, is left as it is; only true flags are
    // written back.
    AIBoolean dontShow = false;
    if (prefs->GetBooleanPreference(kWarningFlagsPrefix, key, &dontShow) == kNoErr && dontShow)
      prefs->PutBooleanPreference(kWarningFlagsPrefix, key, false);
  }
}

AIErr QAVI4Plugin::ShutDown(SPInterfaceMessage* message) {
  const auto* blocks = HostSuite<SPBlocksSuite>();
  // 1. general preferences
  if (prefsData) blocks->FreeBlock(prefsData);
  prefsData = nullptr;
  // 2. help controllers
  for (auto [ctrlr, panel] : {std::pair{&barcodeHelpCtrlr, barcodeHelpPanel}, std::pair{&kumihanHelpCtrlr, kumihanHelpPanel}}) {
    if (!*ctrlr) continue;
    HidePanelIfShown(panel);
    DeleteHelpCtrlr(*ctrlr);
    *ctrlr = nullptr;
  }
  // 3. the current controllers
  const ModuleTop& top = TheModuleTop();
  // Both a current controller and the globals record are needed, because the destroy call takes
  // the type or mode stored in globals.
  if (barcodeCtrlr && globals && top.hideAndDestroyBarcodeCtrlr)
    top.hideAndDestroyBarcodeCtrlr(globals->currentBarcodeType);
  if (kumihanCtrlr && globals && top.hideAndDestroyKumihanCtrlr)
    top.hideAndDestroyKumihanCtrlr(globals->currentKumihanMode);
  // 4. text-width adjustment
  if (textAdjustCtrlr) {
    if (const auto deleteTextAdjust = TheDataMergePart().deleteTextAdjust) deleteTextAdjust(textAdjustCtrlr);
    textAdjustCtrlr = nullptr;
  }
  // 5. presets
  if (presetManager) {
    DeletePresetManager(presetManager);
    presetManager = nullptr;
  }
  // 6. resource manager
  if (globals && globals->resourceManager) {
    HostSuite<AIUserSuite>()->DisposeResourceManagerHandle(globals->resourceManager);
    globals->resourceManager = nullptr;
  }
  // 7. panels, each storing its location first
  DestroyPanel(&barcodePanel, &barcodeFlyout, kBarcodePanelPrefix);
  DestroyPanel(&kumihanPanel, &kumihanFlyout, kKumihanPanelPrefix);
  DestroyPanel(&barcodeHelpPanel, &barcodeHelpFlyout, kBarcodeHelpPanelPrefix);
  DestroyPanel(&kumihanHelpPanel, &kumihanHelpFlyout, kKumihanHelpPanelPrefix);
  DestroyPanel(&textAdjustPanel, &textAdjustFlyout, kTextAdjustPanelPrefix);
  // 8. every warning shows again next time
  ResetWarningFlags();
  // 9. the symbology menu order
  if (top.writeMenuOrder) top.writeMenuOrder();
  if (top.forgetMenuItems) top.forgetMenuItems();
  // 10. the record and every block it owns, whether or not first use ran
  FreeGlobals();
  globals = gQaviGlobals;
  // 11. lock, suites, plug-in object
  return Plugin::ShutDown(message);
}

AIErr QAVI4Plugin::HandleNotifier(AINotifierMessage* message) {
  const auto notification = TheModuleTop().notification;
  // The module top's handler decides; with none installed, the message is accepted with 0.
  return notification ? notification(*this, message) : kNoErr;
}
AIErr QAVI4Plugin::HandleMenuCommand(AIMenuMessage* message) {
  const auto menuCommand = TheModuleTop().menuCommand;
  return menuCommand ? menuCommand(*this, message) : kNoErr;
}
AIErr QAVI4Plugin::UpdateMenuItems(AIMenuMessage* message) {
  const auto updateMenuItems = TheModuleTop().updateMenuItems;
  return updateMenuItems ? updateMenuItems(*this, message) : kNoErr;
}
