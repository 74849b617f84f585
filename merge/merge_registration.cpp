#include "merge/merge_registration.h"

#include <cstddef>

#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/kh_prefs_dialog.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/modes/one_by_one_ctrlr.h"
#include "merge/modes/page_ctrlr.h"
#include "merge/modes/serial_ctrlr.h"
#include "merge/run/template_keep.h"
#include "plugin/ai_error.h"
#include "module/controller_factory.h"
#include "plugin/data_merge_part.h"
#include "plugin/globals.h"
#include "plugin/help/help_ctrlr.h"
#include "module/menu_commands.h"
#include "module/notifications.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_store.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "platform/suites/preference.h"

namespace {

AIErr ModePanelError(const KumihanCtrlr& ctrlr) { return ctrlr.PanelError(); }

void DiscardModeCtrlr(KumihanCtrlr* ctrlr) { delete ctrlr; }

void DestroyModeCtrlr(KumihanCtrlr* ctrlr, std::int16_t mode) {
  HidePanelIfShown(ctrlr->panel);
  if (mode >= 0 && mode < kKumihanModeCount) {
    const KumihanFactoryRow& row = kKumihanFactory[static_cast<std::size_t>(mode)];
    if (*row.historyPrefix) SaveFileHistory(*ctrlr, row.historyPrefix);
    if (mode == 3 && gQaviGlobals)
      HostSuite<AIPreferenceSuite>()->PutIntegerPreference(row.historyPrefix, kListLineCountKey,
                                                           gQaviGlobals->oneByOneListLines);
    if (*row.blockName && gQaviGlobals && gQaviGlobals->pageSettings) {
      void* block = gQaviGlobals->pageSettings;
      SaveLastSettingOrAlert(static_cast<ParamsHeader*>(block));
      HostSuite<SPBlocksSuite>()->FreeBlock(block);
      if (ctrlr->params == block) ctrlr->params = nullptr;
      gQaviGlobals->pageSettings = nullptr;
    }
  }
  delete ctrlr;
}

// Mode k of the data-merge panel: a second choice of the shown mode hides the panel (its
// controller stays); any other choice replaces the controller.
void ChooseKumihanMode(QAVI4Plugin& plugin, QaviGlobals& g, int k) {
  if (!RequireDocument()) return;
  if (plugin.kumihanCtrlr && IsPanelShown(plugin.kumihanCtrlr->panel) && k == g.currentKumihanMode) {
    HidePanelIfShown(plugin.kumihanPanel);
    return;
  }
  HideAndDestroyKumihanCtrlr(g.currentKumihanMode);
  g.currentKumihanMode = static_cast<std::int16_t>(k);
  plugin.kumihanCtrlr = CreateKumihanCtrlr(static_cast<std::int16_t>(k));
}

// The data-merge help opens at the shown mode, else at the text-width adjustment when its panel
// is shown, else at its index page.
AIErr ShowKumihanHelpOfShownPanel(QAVI4Plugin& plugin, const QaviGlobals& g) {
  const int mode = g.currentKumihanMode;
  if (plugin.kumihanCtrlr && IsPanelShown(plugin.kumihanCtrlr->panel) && mode >= 0 && mode < kKumihanModeCount)
    return ShowKumihanHelp(mode + 1);
  if (plugin.textAdjustCtrlr && IsPanelShown(plugin.textAdjustCtrlr->panel))
    return ShowKumihanHelp(kKumihanTextAdjustTopic);
  return ShowKumihanHelp(kHelpIndexTopic);
}

// The data-merge preferences ("環境設定..." of the data-merge menu).
AIErr RunKumihanPrefs(QAVI4Plugin& plugin) {
  return RunPrefsOnWorkingCopy(plugin, [&](QAVIPrefsData* copy) {
    KHPrefsDialog holder(plugin.prefsData, copy);
    return RunKumihanPrefsDialog(holder);
  });
}

AIErr KumihanCommand(QAVI4Plugin& plugin, QaviGlobals& g, AIMenuItemHandle item) {
  if (item == g.kumihanPrefsItem) return RunKumihanPrefs(plugin);
  if (item == g.kumihanHelpItem) return ShowKumihanHelpOfShownPanel(plugin, g);
  if (item == g.kumihanLicenceItem) return ShowKumihanHelp(kKumihanLicenseTopic);
  for (int k = 0; k < kKumihanModeCount; ++k)
    if (item == g.modeItems[static_cast<std::size_t>(k)]) ChooseKumihanMode(plugin, g, k);
  if (item == g.textAdjustItem && RequireDocument() && plugin.textAdjustCtrlr)
    return plugin.textAdjustCtrlr->ShowPanel(!IsPanelShown(plugin.textAdjustCtrlr->panel), nullptr);
  return kNoErr;
}

void CheckKumihanMenuItems(QAVI4Plugin& plugin, const QaviGlobals& g) {
  const bool kumihanShown = plugin.kumihanCtrlr && IsPanelShown(plugin.kumihanCtrlr->panel);
  for (int k = 0; k < kKumihanModeCount; ++k)
    CheckMenuItem(g.modeItems[static_cast<std::size_t>(k)], kumihanShown && k == g.currentKumihanMode);
  CheckMenuItem(g.textAdjustItem, plugin.textAdjustCtrlr && IsPanelShown(plugin.textAdjustCtrlr->panel));
}

void FollowSelection(QAVI4Plugin& plugin, bool documentOpen) {
  if (plugin.textAdjustCtrlr && IsPanelShown(plugin.textAdjustCtrlr->panel))
    ai::Check(plugin.textAdjustCtrlr->OnSelectionChanged(false));
  if (KumihanCtrlr* kumihan = plugin.kumihanCtrlr; kumihan && documentOpen) {
    // The data-merge modes with page settings take them from a guide group the selection brings.
    kumihan->OnSelectionChanged();
    const std::int16_t mode = gQaviGlobals->currentKumihanMode;
    if (!gQaviGlobals->runInProgress && (mode == 0 || mode == 1)) kumihan->ReadPageSettingsFromGuides();
  }
}

void HideUnshownKumihanPanel(QAVI4Plugin& plugin) {
  if (plugin.kumihanPanel && plugin.kumihanCtrlr && !IsPanelShown(plugin.kumihanCtrlr->panel))
    HidePanelIfShown(plugin.kumihanPanel);
}

void RefreshKumihanPanel(QAVI4Plugin& plugin) {
  if (plugin.kumihanPanel && plugin.kumihanCtrlr) {
    plugin.kumihanCtrlr->RefreshPageSettings(false);
    plugin.kumihanCtrlr->ReopenLastDataFile();
  }
}

}  // namespace

void RegisterDataMerge() {
  RegisterLayoutMode();
  RegisterSerialMode();
  RegisterOneByOneMode();
  RegisterPageMode();
  RegisterDataMergePart({
      .panelError = ModePanelError,
      .discard = DiscardModeCtrlr,
      .destroy = DestroyModeCtrlr,
      .createTextAdjust = CreateTextAdjustCtrlr,
      .deleteTextAdjust = DeleteTextAdjustCtrlr,
      .offerKeptTemplateCopies = OfferKeptTemplateCopies,
      .menuCommand = KumihanCommand,
      .checkMenuItems = CheckKumihanMenuItems,
      .selectionChanged = FollowSelection,
      .hideUnshownPanel = HideUnshownKumihanPanel,
      .refreshPanel = RefreshKumihanPanel,
  });
}
