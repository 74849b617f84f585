// Stand-in data-merge modes of the tests: their dialog made in the shared data-merge panel.
#pragma once
#include "merge/kumihan_ctrlr.h"
#include "plugin/suites.h"
#include "platform/suites/panel.h"
#include "platform/ui/dialog.h"

namespace kumihan_test {

// Creates dialog (taken over) in the controller's panel window and shows the panel, resizable;
// the dialog is deleted when it cannot be made.
inline void ShowStandInView(KumihanCtrlr& ctrlr, ui::Dialog* dialog, bool presets) {
  ui::WindowRef window = nullptr;
  if (HostSuite<AIPanelSuite>()->GetPlatformWindow(ctrlr.panel, &window) != kNoErr || !dialog->Create(window)) {
    delete dialog;
    return;
  }
  ctrlr.view = dialog;
  ctrlr.ShowKumihanPanel(true, presets);
}

inline void DeleteStandInView(KumihanCtrlr& ctrlr) {
  delete ctrlr.view;
  ctrlr.view = nullptr;
}

}  // namespace kumihan_test
