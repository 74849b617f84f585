#include "module/notifications.h"

#include <exception>

#include "barcode/barcode_ctrlr.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/run/template_keep.h"
#include "module/controller_factory.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/first_use.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/document.h"
#include "platform/suites/notifier.h"
#include "platform/suites/user.h"

namespace {

// Whether a document is open: false for 'DOC?' (or no handle); another error is raised.
bool DocumentOpen() {
  AIDocumentHandle document = nullptr;
  const AIErr e = HostSuite<AIDocumentSuite>()->GetDocument(&document);
  if (e == kNoDocumentErr) return false;
  ai::Check(e);
  return document != nullptr;
}

bool Is(const AINotifierMessage& message, AINotifierHandle handle) {
  return handle != nullptr && message.notifier == handle;
}

void OnDocumentOpened(QAVI4Plugin& plugin) {
  ReadRulerUnits();
  RefreshPanelsForDocument();
  // The data-merge panel shows its data file as it is now: saved again while the document was
  // closed, it is decided again, or shown as changed until a run decides it.
  if (plugin.kumihanPanel && plugin.kumihanCtrlr && !gQaviGlobals->runInProgress &&
      IsPanelShown(plugin.kumihanCtrlr->panel))
    plugin.kumihanCtrlr->ShowChangedDataFile();
  QaviGlobals& g = *gQaviGlobals;
  if (g.firstUseDone != 0 || gFirstUseFromDocumentOpening) {
    // A template whose file a stopped run kept a copy of is offered it back when opened.
    if (g.firstUseDone != 0) OfferKeptTemplateCopies(false);
    return;
  }
  if (LazyInitialize(&plugin, plugin.PluginRef()) != kNoErr) {
    g.firstUseDone = 0;
    throw ai::Error(kPluginStartErr);
  }
  // One attempt from an opening that ended without error is enough, even when the module stayed
  // uninitialised (a host of another version): later openings leave first use to menu commands.
  gFirstUseFromDocumentOpening = true;
  if (g.firstUseDone != 0) OfferKeptTemplateCopies(true);
}

// The data merge's part of a selection change (first use done): the shown text-width panel, then
// the mode's panel follow it; a host error is raised.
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

// The data-merge panel is hidden when its controller's panel is not shown.
void HideUnshownKumihanPanel(QAVI4Plugin& plugin) {
  if (plugin.kumihanPanel && plugin.kumihanCtrlr && !IsPanelShown(plugin.kumihanCtrlr->panel))
    HidePanelIfShown(plugin.kumihanPanel);
}

// After a preferences dialog: the mode's page settings and its newest data file again.
void RefreshKumihanPanel(QAVI4Plugin& plugin) {
  if (plugin.kumihanPanel && plugin.kumihanCtrlr) {
    plugin.kumihanCtrlr->RefreshPageSettings(false);
    plugin.kumihanCtrlr->ReopenLastDataFile();
  }
}

void OnSelectionChanged(QAVI4Plugin& plugin) {
  if (gQaviGlobals->firstUseDone == 0) return;
  const bool document = DocumentOpen();  // no document is not a failure; another error is
  if (plugin.barcodeCtrlr && IsPanelShown(plugin.barcodeCtrlr->panel))
    ai::Check(plugin.barcodeCtrlr->OnSelectionChanged(0));
  FollowSelection(plugin, document);
}

// The font menus of the barcode panel are built with its controller: a shown panel gets a new
// controller of the same type, a hidden one loses its controller.
void OnFontListChanged(QAVI4Plugin& plugin) {
  if (gQaviGlobals->firstUseDone == 0) return;
  if (!plugin.barcodePanel || !plugin.barcodeCtrlr) return;
  const std::int16_t type = gQaviGlobals->currentBarcodeType;
  const bool shown = IsPanelShown(plugin.barcodeCtrlr->panel);
  HideAndDestroyBarcodeCtrlr(type);
  if (!shown) return;
  plugin.barcodeCtrlr = CreateBarcodeCtrlr(type);
  if (plugin.barcodeCtrlr) ai::Check(plugin.barcodeCtrlr->OnSelectionChanged(1));
}

void Dispatch(QAVI4Plugin& plugin, const AINotifierMessage& message) {
  QaviGlobals& g = *gQaviGlobals;
  if (Is(message, plugin.rulerUnitChangedNotifier) || Is(message, plugin.documentChangedNotifier)) {
    if (!DocumentOpen()) return;
    ReadRulerUnits();
    RefreshPanelsForDocument();
  } else if (Is(message, plugin.documentOpenedNotifier)) {
    OnDocumentOpened(plugin);
  } else if (Is(message, plugin.docWritePreprocessNotifier)) {
    g.docWritePreprocess = 1;
  } else if (Is(message, plugin.docWritePostprocessNotifier)) {
    g.docWritePostprocess = 1;
  } else if (Is(message, plugin.docWriteOnDiskCompleteNotifier)) {
    g.docWriteOnDiskComplete = 1;
  } else if (Is(message, plugin.colorModelChangedNotifier)) {
    if (DocumentOpen()) RefreshPanelsForDocument();
  } else if (Is(message, plugin.artSelectionChangedNotifier)) {
    OnSelectionChanged(plugin);
  } else if (Is(message, plugin.fontListChangedNotifier)) {
    OnFontListChanged(plugin);
  }
}

}  // namespace

AIErr HandleModuleNotification(QAVI4Plugin& plugin, AINotifierMessage* message) {
  if (!message || !gQaviGlobals) return kNoErr;
  try {
    Dispatch(plugin, *message);
    return kNoErr;
  } catch (const ai::Error& e) {
    // A first use that failed has told the user through its own checks.
    if (e.code() != kPluginStartErr) ShowCaughtErrorAlert();
  } catch (...) {  // memory, or anything else raised inside: told as every handler tells it
    ShowCaughtErrorAlert();
  }
  return kPluginStartErr;
}

void ReadRulerUnits() {
  std::int16_t units = 3;
  if (HostSuite<AIDocumentSuite>()->GetDocumentRulerUnits(&units) != kNoErr) units = 3;
  gQaviGlobals->rulerUnits = units;
}

void RefreshPanelsForDocument() {
  if (!gQaviGlobals || gQaviGlobals->runInProgress || !gPlugin) return;
  // A panel that is not shown is hidden; the shown barcode panel shows its block again (the ruler
  // unit or the colour model may have changed).
  HideUnshownKumihanPanel(*gPlugin);
  if (gPlugin->barcodePanel && gPlugin->barcodeCtrlr) {
    if (IsPanelShown(gPlugin->barcodeCtrlr->panel)) gPlugin->barcodeCtrlr->RefreshView();
    else HidePanelIfShown(gPlugin->barcodePanel);
  }
}

AIErr RefreshPanels() {
  if (!gPlugin) return kNoErr;
  if (gPlugin->barcodePanel && gPlugin->barcodeCtrlr) gPlugin->barcodeCtrlr->RefreshView();
  RefreshKumihanPanel(*gPlugin);
  return kNoErr;
}
