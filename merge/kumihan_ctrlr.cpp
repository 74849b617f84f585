#include "merge/kumihan_ctrlr.h"

#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/preference.h"

KumihanCtrlr::KumihanCtrlr() {
  if (!gPlugin) return;
  if (!gPlugin->kumihanPanel)
    panelError_ = CreatePanel(&gPlugin->kumihanPanel, &gPlugin->kumihanFlyout, true, true, kKumihanPanelPrefix);
  panel = gPlugin->kumihanPanel;
  flyout = gPlugin->kumihanFlyout;
}

void SaveFileHistory(const KumihanCtrlr& ctrlr, const char* prefix) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  for (std::size_t i = 0; i < ctrlr.fileHistory.size(); ++i) {
    const std::string key = "filePath_" + std::to_string(i);
    prefs->PutStringPreference(prefix, key.c_str(), ctrlr.fileHistory[i].c_str());
  }
}
