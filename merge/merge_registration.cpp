#include "merge/merge_registration.h"

#include <cstddef>

#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/modes/one_by_one_ctrlr.h"
#include "merge/modes/page_ctrlr.h"
#include "merge/modes/serial_ctrlr.h"
#include "merge/panel/mode_classes.h"
#include "merge/run/template_keep.h"
#include "plugin/ai_error.h"
#include "plugin/data_merge_part.h"
#include "plugin/globals.h"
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
      .selectionChanged = FollowSelection,
      .hideUnshownPanel = HideUnshownKumihanPanel,
      .refreshPanel = RefreshKumihanPanel,
  });
}
