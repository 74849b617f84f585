#include "module/controller_factory.h"

#include <cstring>
#include <exception>
#include <new>

#include "barcode/barcode_ctrlr.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/panel/panel_names.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/panel/mode_classes.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"

namespace {

void ShowUnavailable(int panelNameIndex) {
  if (const auto* user = HostSuite<AIUserSuite>())
    user->MessageAlert(ToHostText(UnavailablePanelMessage(panelNameIndex)).c_str());
}

// A panel that could not be built says why in the module's error alert instead of staying away
// without a word. Nothing leaves here: the alert's own failure is dropped.
void ShowBuildFailure(const std::exception& failure) {
  const auto* hostError = dynamic_cast<const ai::Error*>(&failure);
  const AIErr code = hostError                                           ? hostError->code()
                     : dynamic_cast<const std::bad_alloc*>(&failure) ? kOutOfMemoryErr
                                                                       : kCantHappenErr;
  try {
    ShowErrorAlert(code);
  } catch (const std::exception&) {
  }
}

void FreeBlock(void* block) {
  if (block) HostSuite<SPBlocksSuite>()->FreeBlock(block);
}

// Takes back a failed build: the object, and the block it made, which may already be the current
// block and fill the type's slot (neither pointer may be left pointing at the freed block: each gets
// back what it held before the build, null when the build followed a destruction). A block that
// was in the slot before the build is not the build's and stays.
void AbandonBuild(BarcodeCtrlr* ctrlr, std::int16_t slot, void* slotBefore, void* currentBefore) {
  QaviGlobals& g = *gQaviGlobals;
  void*& slotted = g.typeParams[static_cast<std::size_t>(slot)];
  void* block = slotted != slotBefore ? slotted : ctrlr ? ctrlr->params : nullptr;
  if (block == slotBefore) block = nullptr;
  if (ctrlr) {
    ctrlr->params = nullptr;
    delete ctrlr;
  }
  if (block) {
    if (g.currentParams == block) g.currentParams = currentBefore;
    if (slotted == block) slotted = slotBefore;
    FreeBlock(block);
  }
}

// Steps 2 to 8 of the factory for a type built here; throws `ai::Error` on a host failure.
BarcodeCtrlr* BuildStepByStep(const BarcodeFactoryRow& row, const BarcodeCtrlrClass& cls, BarcodeCtrlr*& ctrlr) {
  QaviGlobals& g = *gQaviGlobals;
  ctrlr = cls.newController();
  if (!ctrlr) return nullptr;
  ai::Check(ctrlr->PanelError());
  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(cls.blockSize, row.blockName, &block));
  std::memset(block, 0, cls.blockSize);
  g.currentParams = block;
  ctrlr->params = block;  // owned by the controller from here, so that a failure frees it
  auto* header = static_cast<ParamsHeader*>(block);
  CopyUtf8Bounded(header->presetFile, row.presetFile);
  CopyUtf8Bounded(header->oldPresetFile, row.oldPresetFile);
  if (cls.initialValues) cls.initialValues(header);
  g.typeParams[static_cast<std::size_t>(row.slot)] = block;

  ui::WindowRef panelWindow = PanelWindow(ctrlr->panel);
  ui::Dialog* view = cls.newView(ctrlr, panelWindow);
  if (!view) throw ai::Error(kCantHappenErr);
  ctrlr->view = view;
  std::int32_t detailsWidth = 0;
  if (ui::WindowRef reference = cls.referenceControlId ? view->Item(cls.referenceControlId) : nullptr)
    detailsWidth = ui::GetWindowRect(view->Hwnd()).right - ui::GetWindowRect(reference).left;
  ctrlr->ShowPanel(detailsWidth);
  return ctrlr;
}

// The destruction every barcode type shares: the panel hidden, the block saved as "Last Setting"
// and freed, the current block and the type's slot cleared, the object deleted.
void SaveAndDeleteBarcodeCtrlr(std::int16_t type) {
  if (!gPlugin || !gPlugin->barcodeCtrlr) return;
  BarcodeCtrlr* ctrlr = gPlugin->barcodeCtrlr;
  HidePanelIfShown(ctrlr->panel);
  if (void* block = ctrlr->params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(block));
    FreeBlock(block);
    ctrlr->params = nullptr;
  }
  if (gQaviGlobals) {
    gQaviGlobals->currentParams = nullptr;
    if (const std::int16_t slot = BarcodeSlot(type); slot >= 0) gQaviGlobals->typeParams[static_cast<std::size_t>(slot)] = nullptr;
  }
  delete ctrlr;
  gPlugin->barcodeCtrlr = nullptr;
}

// The destruction of a mode's controller: its panel hidden, the mode's data-file history and state (and the
// line view's line count) kept, its page settings saved as "Last Setting" and freed, the object
// deleted.
void SaveAndDeleteKumihanCtrlr(KumihanCtrlr* ctrlr, std::int16_t mode) {
  HidePanelIfShown(ctrlr->panel);
  if (mode >= 0 && mode < kKumihanModeCount) {
    const KumihanFactoryRow& row = kKumihanFactory[static_cast<std::size_t>(mode)];
    if (*row.historyPrefix) {
      SaveFileHistory(*ctrlr, row.historyPrefix);
      ctrlr->SaveModeState(row.historyPrefix);
    }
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

}  // namespace

std::string UnavailablePanelMessage(int panelNameIndex) {
  return "「" + std::string(PanelName(panelNameIndex)) + "」のパネルはこのバージョンではまだ使えません。\n［QAVI7］";
}

BarcodeCtrlr* CreateBarcodeCtrlr(std::int16_t type) {
  if (type < 0 || type >= kBarcodeTypeCount || !gQaviGlobals) return nullptr;
  const BarcodeFactoryRow& row = kBarcodeFactory[static_cast<std::size_t>(type)];
  const BarcodeCtrlrClass& cls = BarcodeCtrlrClassOf(type);
  if (!cls.Buildable()) {
    ShowUnavailable(type);
    return nullptr;
  }
  gQaviGlobals->dataEdited = 0;
  // The block takes its remembered values ("Last Setting") while it is built: a correction among
  // them that can no longer be drawn takes 0, and the panel says so.
  ClearCorrectionDropped();
  void* const slotBefore = gQaviGlobals->typeParams[static_cast<std::size_t>(row.slot)];
  void* const currentBefore = gQaviGlobals->currentParams;
  BarcodeCtrlr* ctrlr = nullptr;
  try {
    if (cls.construct) {
      ctrlr = cls.construct(&gQaviGlobals->typeParams[static_cast<std::size_t>(row.slot)], row.gs1Flag);
      if (ctrlr) ai::Check(ctrlr->PanelError());
    } else {
      ctrlr = BuildStepByStep(row, cls, ctrlr);
    }
    if (!ctrlr) {
      AbandonBuild(nullptr, row.slot, slotBefore, currentBefore);
      return nullptr;
    }
    ctrlr->ShowReadCorrectionNote();
    return ctrlr;
  } catch (const std::exception& e) {
    AbandonBuild(ctrlr, row.slot, slotBefore, currentBefore);
    ShowBuildFailure(e);
    return nullptr;
  }
}

void DestroyBarcodeCtrlr(std::int16_t type) {
  if (type == 8 || type == 9) return DestroyCode128Ctrlr(type);
  SaveAndDeleteBarcodeCtrlr(type);
}

void DestroyCode128Ctrlr(std::int16_t type) { SaveAndDeleteBarcodeCtrlr(type); }

AIErr HideAndDestroyBarcodeCtrlr(std::int16_t type) {
  if (!gPlugin) return kNoErr;
  if (gPlugin->barcodePanel && gPlugin->barcodeCtrlr) HidePanelIfShown(gPlugin->barcodePanel);
  DestroyBarcodeCtrlr(type);
  return kNoErr;
}

void SwitchBarcodeType(std::int16_t type, bool fromMenu) {
  if (!gPlugin || !gQaviGlobals) return;
  QaviGlobals& g = *gQaviGlobals;
  BarcodeCtrlr* current = gPlugin->barcodeCtrlr;
  if (current && IsPanelShown(current->panel)) {
    if (type == g.currentBarcodeType) {
      // Choosing the shown panel's type from the menu hides it; editing a selected symbol of the
      // shown type shows it again.
      if (fromMenu)
        HidePanelIfShown(gPlugin->barcodePanel);
      else
        HostSuite<AIPanelSuite>()->Show(current->panel, true);
      return;
    }
  }
  // Another type, or a hidden panel: the controller is rebuilt from its "Last Setting".
  HideAndDestroyBarcodeCtrlr(g.currentBarcodeType);
  g.currentBarcodeType = type;
  gPlugin->barcodeCtrlr = CreateBarcodeCtrlr(type);
  if (gPlugin->barcodeCtrlr) gPlugin->barcodeCtrlr->OnSelectionChanged(1);
}

KumihanCtrlr* CreateKumihanCtrlr(std::int16_t mode) {
  if (mode < 0 || mode >= kKumihanModeCount) return nullptr;
  const KumihanCtrlrConstructor construct = KumihanCtrlrClassOf(mode);
  if (!construct) {
    ShowUnavailable(kFirstKumihanPanelName + mode);
    return nullptr;
  }
  KumihanCtrlr* ctrlr = nullptr;
  try {
    ctrlr = construct();
    if (ctrlr) ai::Check(ctrlr->PanelError());
    return ctrlr;
  } catch (const std::exception& e) {
    delete ctrlr;
    ShowBuildFailure(e);
    return nullptr;
  }
}

void DestroyKumihanCtrlr(std::int16_t mode) {
  if (!gPlugin || !gPlugin->kumihanCtrlr) return;
  SaveAndDeleteKumihanCtrlr(gPlugin->kumihanCtrlr, mode);
  gPlugin->kumihanCtrlr = nullptr;
}

AIErr HideAndDestroyKumihanCtrlr(std::int16_t mode) {
  if (!gPlugin) return kNoErr;
  if (gPlugin->kumihanPanel && gPlugin->kumihanCtrlr) HidePanelIfShown(gPlugin->kumihanPanel);
  DestroyKumihanCtrlr(mode);
  return kNoErr;
}
