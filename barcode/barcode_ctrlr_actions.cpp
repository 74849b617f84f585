// What the barcode controller does with the document: create or regenerate a symbol, follow the
// selection, and refresh after a preset (from the panel's flyout too).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"
#include "platform/suites/user.h"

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
    if (existing) NoteValuesApplied();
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
  NoteValuesApplied();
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
  std::string replaced;  // the fault line's note of values typed and not applied that gave way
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
    // Values typed (or chosen from a preset) and not applied, as they were before the click.
    const auto* block = static_cast<const ParamsHeader*>(params);
    const BlockCopy typed = block && ValuesPending(CurrentType(), *block) ? BlockCopy(CurrentType(), *block) : BlockCopy();
    const std::vector<RefusedText> refused = RefusedTextsOf(g.currentBarcodeType);
    // The clicked symbol's own values come into the panel whether live is on or off: with live off
    // "再生" would otherwise write the panel's last values into a symbol the user picked for its
    // own. Live decides only whether an edit regenerates at once; values typed but not applied give
    // way to the symbol's in both states, and the fault line says so.
    result = LoadSelectedBarcode(CurrentType(), true, &existing);
    if (result == kNoDocumentErr) result = kNoErr;
    if (result != kNoErr) return result;
    if (existing) {
      replaced = ReplacedValues(typed, refused);
      NoteValuesApplied();
      // The symbol's own values replace the panel's: texts refused before are no longer the panel's.
      DropRefusedTexts(g.currentBarcodeType);
    }
    Redraw();
  }
  if (existing || force) {
    RefreshView();
    // Only a symbol whose tags were read replaced the panel's values; otherwise the label keeps
    // telling of the values it had, those the panel opened with among them.
    if (existing) ShowReadCorrectionNote();
    if (auto* v = dynamic_cast<BarcodeViewController*>(view); v && !replaced.empty()) v->TellReplacedValues(replaced);
    UpdateCreateButton(existing);
  } else {
    UpdateCreateButton(0);
  }
  return result;
}

std::string BarcodeCtrlr::ReplacedValues(const BlockCopy& typed, const std::vector<RefusedText>& refused) const {
  const auto* block = static_cast<const ParamsHeader*>(params);
  if (!block) return {};
  const BarcodeType type = CurrentType();
  // Data refused for their length were typed, though the block held none of them.
  if (!refused.empty()) return ReplacedValuesNote(ShownDataText(refused.front().text));
  if (typed.empty() || PanelValuesText(type, typed.block()) == PanelValuesText(type, *block)) return {};
  // The data are named when they were typed: they differ from those last applied.
  if (!PendingDataTyped(type, typed.block())) return ReplacedValuesNote(std::nullopt);
  return ReplacedValuesNote(ShownData(type, typed.block()));
}

void BarcodeCtrlr::NoteValuesApplied() {
  if (const auto* block = static_cast<const ParamsHeader*>(params); block && gQaviGlobals)
    NoteAppliedValues(CurrentType(), *block);
  // What the fault line said of values that gave way is past.
  if (auto* v = dynamic_cast<BarcodeViewController*>(view)) v->TellReplacedValues("");
}

AIErr BarcodeCtrlr::RefreshAndRegenerate() {
  if (!gQaviGlobals || gQaviGlobals->runInProgress) return kNoErr;
  AppContext context(Self());
  RefreshView();
  UpdateCreateButton(existing);
  // With live off the panel's values change alone: the selected symbol takes them at "再生".
  if (!live || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  existing = 0;
  const AIErr err = UpdateSelectedBarcode(CurrentType(), true, &existing);
  if (err == kNoErr && existing) NoteValuesApplied();
  UpdateCreateButton(existing);
  return err;
}

bool BarcodeCtrlr::SettleChosenValues(const BlockCopy& before, std::string_view name) {
  auto* block = static_cast<ParamsHeader*>(params);
  if (!block || !gQaviGlobals || !live || gQaviGlobals->runInProgress) return true;
  const BarcodeType type = CurrentType();
  AppContext context(Self());
  // The chosen values with the selected symbol's tags read over them: the symbol's own data.
  BlockCopy symbol(type, *block);
  if (symbol.empty() || !ReadSelectedSymbolTags(type, &symbol.block()) || SameData(type, *block, symbol.block()))
    return true;
  AIAnswer answer = AIAnswer::kCancel;
  const std::string question = ChosenDataQuestion(ShownData(type, symbol.block()), name, ShownData(type, *block));
  if (HostSuite<AIUserSuite>()->YesNoCancelAlert(ToHostText(question).c_str(), &answer) != kNoErr ||
      answer == AIAnswer::kCancel) {
    before.CopyInto(*block);
    return false;
  }
  if (answer == AIAnswer::kYes) TakeData(type, *block, symbol.block());
  return true;
}

bool BarcodeCtrlr::SwitchToModeInitialSettings(const std::function<void()>& setMode) {
  auto* block = static_cast<ParamsHeader*>(params);
  if (!block || !gQaviGlobals) return false;
  const BlockCopy before(CurrentType(), *block);
  setMode();
  // The initial settings of the new mode, its sample data among them; the readers keep the mode.
  LoadPresetOrAlert(block, kDefaultSettingIndex);
  if (!SettleChosenValues(before, kInitialSettingsName)) {
    RefreshView();
    return false;
  }
  RefreshAndRegenerate();
  return true;
}

void BarcodeCtrlr::ApplyPreset(std::int16_t n) {
  auto* block = static_cast<ParamsHeader*>(params);
  if (!block || !gQaviGlobals || !IsPanelShown(panel)) return;
  const BlockCopy before(CurrentType(), *block);
  ClearCorrectionDropped();
  // A failed load has shown its message and left the block as it was: nothing to regenerate.
  if (LoadChosenPreset(block, n) != kNoErr) return;
  const std::string name = n == kDefaultSettingIndex ? std::string(kInitialSettingsName)
                                                     : std::string(block->presetName, strnlen(block->presetName,
                                                                                              sizeof block->presetName));
  if (!SettleChosenValues(before, name)) {
    RefreshView();
    return;
  }
  // The preset's values replace the panel's: texts refused before are no longer the panel's.
  DropRefusedTexts(gQaviGlobals->currentBarcodeType);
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
  if (choice.command == FlyoutCommand::kApplyPreset) ctrlr->ApplyPreset(choice.preset);
}

}  // namespace

// The host calls it directly: nothing raised while a preset is applied leaves the module.
void HandleBarcodeFlyout(AIPanelRef panel, std::uint32_t item) {
  GuardHostHandler([&] { RunBarcodeFlyoutChoice(panel, item); });
}
