// The single plug-in object: lives from the host's start-up message to its shutdown message, owns
// every panel, the current controllers and the shared records.
#pragma once
#include <iterator>
#include <vector>

#include "plugin/frame_services.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/prefs_data.h"

inline constexpr const char* kPluginName = "QAVI4";
inline constexpr const char* kNotifierOwner = "VqKT_QAVI4_Plugin";

// Panel ids, which are also the preference prefixes of their locations.
inline constexpr const char* kBarcodePanelPrefix = "__VqKT_BCQAVI7_v7_PrefsPrefix__";
inline constexpr const char* kKumihanPanelPrefix = "__VqKT_KHQAVI7_v7_PrefsPrefix__";
inline constexpr const char* kBarcodeHelpPanelPrefix = "__VqKT_QAVI7BCHelp_v7_PrefsPrefix__";
inline constexpr const char* kKumihanHelpPanelPrefix = "__VqKT_QAVI7KHHelp_v7_PrefsPrefix__";
inline constexpr const char* kTextAdjustPanelPrefix = "__VqKT_TXQAVI5_v5_PrefsPrefix__";

// The "don't show again" flags of the barcode warnings; shutdown sets each back to false.
inline constexpr const char* kWarningFlagsPrefix = "DontShowWarningAgain";
inline constexpr const char* kWarningFlags[] = {
    "_VqKT_BCQAVI7_PixelPerfectStatusWarning_",   "_VqKT_BCQAVI7_BeforeBatchProcessWarning_",
    "_VqKT_BCQAVI7_TextAdjustNotAssignedWarning_", "_VqKT_BCQAVI7_UsedUninstalledFontsWarning_",
    "_VqKT_BCQAVI7_QRLogoGuideWarning_",
};
static_assert(std::size(kWarningFlags) == 5);

class QAVI4Plugin final : public Plugin {
 public:
  explicit QAVI4Plugin(SPPluginRef self);
  ~QAVI4Plugin() override;

  // The module's parts registered (RegisterModuleParts), base start-up, `AllocateGlobals`, the
  // maker's menu group with both submenus, the notifiers and the "QAVIPrefsData" block. 0, or
  // 'EPN ' after every step already taken is undone.
  AIErr StartUp(SPInterfaceMessage* message) override;
  // Creates the plug-in's resource-manager handle and keeps it in `QaviGlobals`.
  AIErr AfterAppStarted(AINotifierMessage* message) override;
  // Saves, hides, frees and releases everything in a fixed order; never fails.
  AIErr ShutDown(SPInterfaceMessage* message) override;
  AIErr SetPluginInstance(Plugin* plugin) override;
  AIErr HandleNotifier(AINotifierMessage* message) override;
  AIErr HandleMenuCommand(AIMenuMessage* message) override;
  AIErr UpdateMenuItems(AIMenuMessage* message) override;

  // -- owned records and host registrations
  QAVIPrefsData* prefsData = nullptr;
  AINotifierHandle artSelectionChangedNotifier = nullptr;
  AINotifierHandle docWritePreprocessNotifier = nullptr;
  AINotifierHandle docWritePostprocessNotifier = nullptr;
  AINotifierHandle docWriteOnDiskCompleteNotifier = nullptr;

  // -- panels and their flyout menus
  AIPanelRef barcodePanel = nullptr;
  AIPanelFlyoutMenuRef barcodeFlyout = nullptr;
  AIPanelRef kumihanPanel = nullptr;
  AIPanelFlyoutMenuRef kumihanFlyout = nullptr;
  AIPanelRef barcodeHelpPanel = nullptr;
  AIPanelRef kumihanHelpPanel = nullptr;
  AIPanelFlyoutMenuRef barcodeHelpFlyout = nullptr;
  AIPanelFlyoutMenuRef kumihanHelpFlyout = nullptr;
  AIPanelRef textAdjustPanel = nullptr;
  AIPanelFlyoutMenuRef textAdjustFlyout = nullptr;

  // -- controllers
  BarcodeCtrlr* barcodeCtrlr = nullptr;  // the current one, null when none is shown
  KumihanCtrlr* kumihanCtrlr = nullptr;
  PresetManager* presetManager = nullptr;
  TextAdjustCtrlr* textAdjustCtrlr = nullptr;
  HelpCtrlr* barcodeHelpCtrlr = nullptr;
  HelpCtrlr* kumihanHelpCtrlr = nullptr;

  QaviGlobals* globals = nullptr;

  AINotifierHandle rulerUnitChangedNotifier = nullptr;
  AINotifierHandle fontListChangedNotifier = nullptr;
  AINotifierHandle documentOpenedNotifier = nullptr;
  AINotifierHandle documentChangedNotifier = nullptr;
  AINotifierHandle colorModelChangedNotifier = nullptr;
  AINotifierHandle appShutdownNotifier = nullptr;

 private:
  void RegisterNotifiers();
  // Takes back what a failed start-up did: notifiers, menu items, blocks, lock and suites.
  void UndoStartUp();
  void ResetWarningFlags();

  std::vector<AINotifierHandle> registered_;  // every registration made, for UndoStartUp
};

// The plug-in object of the loaded module; null before start-up and after shutdown.
extern QAVI4Plugin* gPlugin;

// First use already ran from a document-opened notification (cleared by start-up).
extern bool gFirstUseFromDocumentOpening;
