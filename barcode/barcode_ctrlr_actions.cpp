// What the barcode controller does with the document: create or regenerate a symbol, follow the
// selection, and refresh after a preset (from the panel's flyout too).
#include <cstdint>

#include "barcode/barcode_ctrlr.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/barcode_view.h"
#include "barcode/panel/refused_texts.h"
#include "barcode/generate.h"
#include "plugin/document_check.h"
#include "plugin/help/about_dialog.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_store.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"

namespace {

SPPluginRef Self() { return gPlugin ? gPlugin->PluginRef() : nullptr; }
BarcodeType CurrentType() { return static_cast<BarcodeType>(gQaviGlobals->currentBarcodeType); }
void Redraw() { HostSuite<AIDocumentSuite>()->RedrawDocument(); }

}  // namespace

AIErr BarcodeCtrlr::CreateOrUpdate(std::int32_t create) {
  if (!gQaviGlobals) return kNoErr;
  gQaviGlobals->missingSwatchName[0] = '\0';
  if (!IsPanelShown(panel)) return kNoErr;
  AppContext context(Self());
  // Without a document nothing is shown; another failure of the query was shown by the check.
  if (CheckCurrentDocument() != kNoErr) return kNoErr;
  if (existing || !create) {
    // A control change only regenerates while live is on; the "再生" button always does. When
    // the symbol is no longer the one selected symbol of this kind, existing turns 0 and nothing
    // is drawn.
    const AIErr err = UpdateSelectedBarcode(CurrentType(), live || create, &existing);
    if (err != kNoErr) {
      existing = 0;
      ShowErrorAlert(err);
      return err;
    }
    UpdateCreateButton(existing);
    Redraw();
    return kNoErr;
  }
  const AIErr err = GenerateBarcodeByType(CurrentType(), nullptr, nullptr);
  if (err != kNoErr) {
    ShowErrorAlert(err);
    return err;
  }
  existing = 1;
  UpdateCreateButton(1);
  Redraw();
  return kNoErr;
}

AIErr BarcodeCtrlr::OnSelectionChanged(std::int32_t force) {
  if (!gQaviGlobals || gQaviGlobals->runInProgress) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  AppContext context(Self());
  AIDocumentHandle document = nullptr;
  AIErr result = HostSuite<AIDocumentSuite>()->GetDocument(&document);
  if (result != kNoErr) {
    existing = 0;
  } else {
    if (g.dataEdited) {
      // The panel's own regeneration while its data text is typed selected the symbol it made:
      // that change is ignored once, so that the typed text stays. Any other selection is the
      // user's, and loads its own symbol.
      g.dataEdited = 0;
      const void* made = g.dataEditedGroup;
      g.dataEditedGroup = nullptr;
      if (IsSelectedSymbol(CurrentType(), made)) return kNoErr;
    }
    existing = 0;
    ClearCorrectionDropped();
    // The clicked symbol's own values come into the panel whether live is on or off: with live off
    // "再生" would otherwise write the panel's last values into a symbol the user picked for its
    // own. Live decides only whether an edit regenerates at once; values typed but not applied are
    // dropped by the click in both states.
    result = LoadSelectedBarcode(CurrentType(), true, &existing);
    if (result == kNoDocumentErr) result = kNoErr;
    if (result != kNoErr) return result;
    // The symbol's own values replace the panel's: texts refused before are no longer the panel's.
    if (existing) DropRefusedTexts(gQaviGlobals->currentBarcodeType);
    Redraw();
  }
  if (existing || force) {
    RefreshView();
    // Only a symbol whose tags were read replaced the panel's values; otherwise the label keeps
    // telling of the values it had, those the panel opened with among them.
    if (existing) ShowReadCorrectionNote();
    UpdateCreateButton(existing);
  } else {
    UpdateCreateButton(0);
  }
  return result;
}

AIErr BarcodeCtrlr::RefreshAndRegenerate() {
  if (!gQaviGlobals || gQaviGlobals->runInProgress) return kNoErr;
  AppContext context(Self());
  RefreshView();
  UpdateCreateButton(existing);
  if (gQaviGlobals->encodedData[0] == 0) return kNoErr;
  existing = 0;
  return UpdateSelectedBarcode(CurrentType(), true, &existing);
}

void BarcodeCtrlr::ApplyPreset(std::int16_t n) {
  if (!params || !IsPanelShown(panel)) return;
  ClearCorrectionDropped();
  if (LoadChosenPreset(static_cast<ParamsHeader*>(params), n) != kNoErr) return;
  // The preset's values replace the panel's: texts refused before are no longer the panel's.
  if (gQaviGlobals) DropRefusedTexts(gQaviGlobals->currentBarcodeType);
  ShowReadCorrectionNote();
  RefreshAndRegenerate();
}

std::string BarcodeCtrlr::PresetRefusal() const {
  if (!gQaviGlobals || RefusedTextsOf(gQaviGlobals->currentBarcodeType).empty()) return {};
  return "入力したデータが長すぎてパネルのデータにできないため、プリセットに保存できません。データを直してから保存して"
         "ください。［バーコードQAVI7］";
}

void BarcodeCtrlr::ShowReadCorrectionNote() {
  if (auto* v = dynamic_cast<BarcodeViewController*>(view)) v->SetCorrectionDropped(CorrectionDroppedSinceCleared());
}

namespace {

void RunBarcodeFlyoutChoice(AIPanelRef panel, std::uint32_t item) {
  BarcodeCtrlr* ctrlr = FlyoutBarcodeCtrlr();
  if (!panel || !ctrlr || !gQaviGlobals) return;
  const FlyoutChoice choice = FlyoutChoiceOf(item);
  if (choice.command == FlyoutCommand::kEditPresets) {
    OpenPresetDialog(ctrlr);
    return;
  }
  if (choice.command == FlyoutCommand::kAbout) {
    ShowAboutDialog(nullptr);
    return;
  }
  if (choice.command != FlyoutCommand::kApplyPreset) return;
  auto* block = static_cast<ParamsHeader*>(gQaviGlobals->currentParams);
  if (!block) return;
  // A failed load has shown its message and left the block as it was: nothing to regenerate.
  ClearCorrectionDropped();
  if (ctrlr->LoadChosenPreset(block, choice.preset) != kNoErr) return;
  ctrlr->ShowReadCorrectionNote();
  ctrlr->RefreshAndRegenerate();
}

}  // namespace

// The host calls it directly: nothing raised while a preset is applied leaves the module.
void HandleBarcodeFlyout(AIPanelRef panel, std::uint32_t item) {
  GuardHostHandler([&] { RunBarcodeFlyoutChoice(panel, item); });
}
