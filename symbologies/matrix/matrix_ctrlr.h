// What the controllers of the 2-D panels (PDF417, Data Matrix, the QR family) share: the setters of
// the text and correction controls on their blocks, which name these fields alike (`textStyle`,
// `outlineText`, `inverted`, `darkModuleCorrection`, `textPlacement`, `tracking`,
// `horizontalScale`), and the standard text size of 1.75 mm characters.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/params_header.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "platform/ui/window.h"

// The character height the standard text size of the 2-D panels is taken for, in mm and points
// (5.6 pt).
inline constexpr double kMatrixTextHeightMm = 1.75;
inline constexpr double kMatrixTextHeightPt = kMatrixTextHeightMm * 72 / 25.4;
// The dark-module correction most 2-D panels take (1/1000 mm, either sign): 16383 pt.
inline constexpr LimitPair kMatrixCorrectionLimits{-176388.85, 176388.85};
inline constexpr std::int16_t kMatrixLastPlacement = 11;  // placements 0-11

template <class P>
class MatrixPanelCtrlr : public BarcodeCtrlr {
 public:
  P& Block() const { return reinterpret_cast<P&>(*static_cast<ParamsHeader*>(params)); }

  // ---- slot operations
  // The standard size of 1.75 mm characters (5.6 pt); returned.
  double ResetTextSize() override {
    Block().textStyle.fontSize = StandardTextSize(kMatrixTextHeightPt, 0);
    return Block().textStyle.fontSize;
  }
  void SetOutlineText(std::int32_t flag) override { Block().outlineText = flag ? 1 : 0; }
  void SetInverted(std::int32_t flag) override { Block().inverted = flag ? 1 : 0; }
  // Within the panel's correction limits (1/1000 mm).
  std::int32_t SetBarWidthReduction(double* value) override {
    if (value) StorePlain(value, correctionLimits_, Block().darkModuleCorrection);
    return 0;
  }
  // Takes index when it is 0 or more; returns the previous index.
  std::int32_t SelectFont(std::int32_t index) override {
    TextStyle& style = Block().textStyle;
    const std::int32_t before = style.fontIndex;
    if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min(index, 0x7FFF));
    return before;
  }
  void SetFontName(std::string_view name) override { SetTextStyleFontName(Block().textStyle, name); }
  void SetFontStyle(std::int16_t style) override { Block().textStyle.styleKind = style; }
  // 0.1 to 1296 pt.
  std::int32_t SetFontSize(double* value) override {
    if (value) StoreFontSize(value, kFontSizeLimits, Block().textStyle.fontSize, 1.0);
    return 0;
  }
  // A placement 0-11; any other index is not taken.
  void SetTextPlacement(std::int16_t index) override {
    if (index >= 0 && index <= kMatrixLastPlacement) Block().textPlacement = index;
  }
  // -1000 to 10000 (1/1000 em).
  std::int32_t SetTracking(double* value) override {
    if (value) StorePlain(value, kTrackingLimits, Block().tracking);
    return 0;
  }
  // 2 to 10000 %.
  std::int32_t SetHorizontalScale(double* value) override {
    if (value) StorePlain(value, kHorizontalScaleLimits, Block().horizontalScale);
    return 0;
  }

 protected:
  explicit MatrixPanelCtrlr(LimitPair correctionLimits = kMatrixCorrectionLimits)
      : correctionLimits_(correctionLimits) {}

  // The construction of a panel whose controller makes its own block: the block allocated under
  // blockName, zeroed, put in *slot (the factory frees it from there when the build fails) and made
  // current; its initial values (init); then the dialog (newView, in the panel window) shown with
  // its details area starting at the left edge of the divider. Throws ai::Error.
  template <class C>
  void BuildOwnPanel(void** slot, const char* blockName, void (*init)(ParamsHeader*),
                     ui::Dialog* (*newView)(C*, ui::WindowRef), int dividerId) {
    ai::Check(PanelError());
    void* block = nullptr;
    ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(P), blockName, &block));
    std::memset(block, 0, sizeof(P));
    *slot = block;
    if (gQaviGlobals) gQaviGlobals->currentParams = block;
    init(static_cast<ParamsHeader*>(block));
    params = block;
    ui::Dialog* dialog = newView(static_cast<C*>(this), PanelWindow(panel));
    if (!dialog) throw ai::Error(kCantHappenErr);
    view = dialog;
    std::int32_t detailsWidth = 0;
    if (ui::WindowRef divider = dialog->Item(dividerId))
      detailsWidth = ui::GetWindowRect(dialog->Hwnd()).right - ui::GetWindowRect(divider).left;
    ShowPanel(detailsWidth);
  }

 private:
  LimitPair correctionLimits_;
};
