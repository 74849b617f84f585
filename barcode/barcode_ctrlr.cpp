#include "barcode/barcode_ctrlr.h"

#include <cmath>
#include <string>

#include "barcode/panel_names.h"
#include "plugin/ai_error.h"
#include "plugin/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"

BarcodeCtrlr::BarcodeCtrlr() {
  if (!gPlugin) return;
  if (!gPlugin->barcodePanel)
    panelError_ = CreatePanel(&gPlugin->barcodePanel, &gPlugin->barcodeFlyout, true, false, kBarcodePanelPrefix);
  panel = gPlugin->barcodePanel;
  flyout = gPlugin->barcodeFlyout;
}

BarcodeCtrlr::~BarcodeCtrlr() {
  if (view) view->DestroyWindow();
  view = nullptr;
}

void BarcodeCtrlr::ShowPanel(std::int32_t detailsWidth) {
  if (!view || !panel) return;
  const auto* panels = HostSuite<AIPanelSuite>();
  const std::int16_t type = gQaviGlobals ? gQaviGlobals->currentBarcodeType : -1;
  const std::string title = std::string(kBarcodePanelTitle) + std::string(PanelName(type));
  ai::Check(panels->SetTitle(panel, ToHostText(title).c_str()));
  const PanelPoint full = GetPanelSizeInPoints(view->Hwnd());
  const double scale = ThePanelPlacement().uiScale > 0 ? ThePanelPlacement().uiScale : 1;
  const AISize compact{full.x - detailsWidth / scale, static_cast<double>(full.y)};
  panels->SetSize(panel, compact);
  panels->Show(panel, true);
}

AIErr BarcodeCtrlr::OnSelectionChanged(std::int32_t) { return kNoErr; }
