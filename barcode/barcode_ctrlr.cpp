// The barcode controller's life (construction, the shared panel, destruction), its default
// operations and the setter bodies every family shares.
#include "barcode/barcode_ctrlr.h"

#include <cmath>
#include <limits>
#include <string>

#include "barcode/panel/barcode_view.h"
#include "barcode/panel/panel_names.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/ui/panels.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/strings.h"
#include "plugin/suites.h"

namespace {

BarcodeCtrlr* gFlyoutCtrlr = nullptr;

// A stored scale factor that cannot divide (zero, negative or not a number, as an outside block
// may hold) counts as 100 %.
double UsableScale(double factor) { return std::isfinite(factor) && factor > 0 ? factor : 1.0; }

}  // namespace

BarcodeCtrlr* FlyoutBarcodeCtrlr() { return gFlyoutCtrlr; }

BarcodeCtrlr::BarcodeCtrlr() {
  if (!gPlugin) return;
  if (!gPlugin->barcodePanel)
    panelError_ = CreatePanel(&gPlugin->barcodePanel, &gPlugin->barcodeFlyout, true, false, kBarcodePanelPrefix);
  panel = gPlugin->barcodePanel;
  flyout = gPlugin->barcodeFlyout;
}

BarcodeCtrlr::~BarcodeCtrlr() {
  if (gFlyoutCtrlr == this) gFlyoutCtrlr = nullptr;
  if (presetManager && presetManager->controller == this) presetManager->controller = nullptr;
  // The hook is released by whoever installed it, even when a derived destructor already took
  // the view away.
  if (hookInstalled_) ReleaseKeyboardHook();
  // The view is the panel's dialog, made for this controller alone: deleting it destroys its window.
  delete view;
  view = nullptr;
}

void BarcodeCtrlr::ShowPanel(std::int32_t detailsWidth) {
  if (!view || !panel) return;
  const auto* panels = HostSuite<AIPanelSuite>();
  const std::int16_t type = gQaviGlobals ? gQaviGlobals->currentBarcodeType : -1;
  const std::string title = std::string(kBarcodePanelTitle) + std::string(PanelName(type));
  ai::Check(panels->SetTitle(panel, ToHostText(title).c_str()));
  if (presetManager) {
    // The flyout lists this panel's presets from now on.
    presetManager->controller = this;
    presetManager->ReloadList(true, false);
  }
  gFlyoutCtrlr = this;
  panels->SetFlyoutMenuProc(panel, HandleBarcodeFlyout);
  const PanelPoint full = GetPanelSizeInPoints(view->Hwnd());
  const double scale = ThePanelPlacement().uiScale > 0 ? ThePanelPlacement().uiScale : 1;
  fullSize = {static_cast<double>(full.x), static_cast<double>(full.y)};
  compactSize = {fullSize.width - detailsWidth / scale, fullSize.height};
  panels->SetSize(panel, compactSize);
  panels->Show(panel, true);
  if (!hookInstalled_) hookInstalled_ = InstallKeyboardHook() > 0;
  // The values the panel first opens with in this run are taken as applied: only what is typed (or
  // chosen) from here on and not applied is told when a symbol's values take its place.
  if (const auto t = ToBarcodeType(type); t && params && !HasAppliedValues(*t))
    NoteAppliedValues(*t, *static_cast<const ParamsHeader*>(params));
  // Texts refused for their length before the panel was left come back as typed.
  if (auto* v = dynamic_cast<BarcodeViewController*>(view)) v->ShowRefusedTexts();
}

// ---- defaults of the virtual operations

std::int32_t BarcodeCtrlr::ReservedStringHook(std::u16string) { return 0; }
void BarcodeCtrlr::RefreshView() {
  if (auto* v = dynamic_cast<BarcodeViewController*>(view)) {
    v->RefreshFromParams();
    v->ShowRefusedTexts();
  }
}
std::int32_t BarcodeCtrlr::UpdateCreateButton(std::int32_t selected) {
  if (auto* v = dynamic_cast<BarcodeViewController*>(view)) v->SetCreateCaption(selected);
  return 0;
}
void BarcodeCtrlr::SetSizeBasis(std::int16_t) {}
void BarcodeCtrlr::FormatSymbolWidth(std::span<char>) {}
double BarcodeCtrlr::ComputeSize() { return 0.0; }
std::int32_t BarcodeCtrlr::SetSize(double*) { return 0; }
void BarcodeCtrlr::SetBearerKind(std::int16_t) {}
double BarcodeCtrlr::ResetTextSize() { return 0.0; }
void BarcodeCtrlr::SetOutlineText(std::int32_t) {}

void BarcodeCtrlr::SetOpacityEnabled(std::int32_t flag) {
  if (BarcodeParamsHead* head = Head()) head->opacityOn = flag;
}

std::int32_t BarcodeCtrlr::SetOpacity(double* value) {
  BarcodeParamsHead* head = Head();
  if (!head || !value) return 0;
  if (const auto percent = ClampOpacityPercent(*value)) {
    *value = *percent;
    head->opacity = *percent / 100;
  } else {
    *value = head->opacity * 100;
  }
  return 0;
}

void BarcodeCtrlr::SetInverted(std::int32_t) {}
std::int32_t BarcodeCtrlr::SetScale(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetBarHeight(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetAddOnGap(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetLeftMargin(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetRightMargin(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetTopMargin(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetBottomMargin(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetBearerWidth(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetBarWidthReduction(double*) { return 0; }
std::int32_t BarcodeCtrlr::SelectFont(std::int32_t index) { return index; }
void BarcodeCtrlr::SetFontName(std::string_view) {}
void BarcodeCtrlr::SetFontStyle(std::int16_t) {}
std::int32_t BarcodeCtrlr::SetFontSize(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetTextOffset(double*) { return 0; }
void BarcodeCtrlr::SetTextPlacement(std::int16_t) {}
std::int32_t BarcodeCtrlr::SetTracking(double*) { return 0; }
std::int32_t BarcodeCtrlr::SetHorizontalScale(double*) { return 0; }
void BarcodeCtrlr::SetRoundBarEnds(std::int32_t) {}
void BarcodeCtrlr::GetSymbolWidth(double*, double*) {}

// ---- shared setter bodies

LimitPair BarcodeCtrlr::LimitAt(std::size_t i) const {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (!lowerLimits || !upperLimits) return {-kInf, kInf};
  return {lowerLimits[i], upperLimits[i]};
}

void BarcodeCtrlr::StoreLength(double* value, LimitPair limits, double& field, double scaleFactor) const {
  const double scale = UsableScale(scaleFactor);
  if (const auto clamped = ClampToLimits(*value, limits)) {
    *value = *clamped;
    field = *clamped / scale;
  } else {
    *value = field * scale;
  }
}

void BarcodeCtrlr::StoreFontSize(double* value, LimitPair limits, double& field, double scaleFactor) const {
  const double scale = UsableScale(scaleFactor);
  StoreLength(value, {limits.lower * scale, limits.upper * scale}, field, scale);
}

void BarcodeCtrlr::StorePlain(double* value, LimitPair limits, double& field) const {
  if (const auto clamped = ClampToLimits(*value, limits)) {
    *value = *clamped;
    field = *clamped;
  } else {
    *value = field;
  }
}

void BarcodeCtrlr::StoreScale(double* value, LimitPair limits, double& field) const {
  if (const auto clamped = ClampToLimits(*value, limits)) {
    *value = *clamped;
    field = *clamped / 100;
  } else {
    *value = field * 100;
  }
}

bool WidthButtonEnabled(double widthAt100) { return std::isfinite(widthAt100) && widthAt100 > 0; }
