// `CODE39Ctrlr`: the logic half of the Code 39 panel (type 7). Its setters clamp the panel's values
// to the barcode limits, write them back and store them in `Code39Params` (lengths unscaled).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/linear/code39/code39_params.h"

class CODE39Ctrlr : public BarcodeCtrlr {
 public:
  CODE39Ctrlr() = default;

  Code39Params& Block() const { return Code39Block(*static_cast<ParamsHeader*>(params)); }

  // ---- slot operations
  void SetSizeBasis(std::int16_t basis) override;
  // "?" unless the work record holds encoded characters; then the width at the scale, 4 decimals.
  void FormatSymbolWidth(std::span<char> text) override;
  double ComputeSize() override;
  // The height by the size basis; the bar height follows and never goes below 0 (the size obtained
  // is written back), and a text offset above the bottom of the bars keeps its distance from their
  // top.
  std::int32_t SetSize(double* value) override;
  void SetBearerKind(std::int16_t kind) override;
  // The standard size for a 1.75 mm character, returned scaled.
  double ResetTextSize() override;
  void SetOutlineText(std::int32_t flag) override;
  void SetInverted(std::int32_t flag) override;
  std::int32_t SetScale(double* value) override;
  std::int32_t SetBarHeight(double* value) override;
  std::int32_t SetLeftMargin(double* value) override;
  std::int32_t SetRightMargin(double* value) override;
  std::int32_t SetTopMargin(double* value) override;
  std::int32_t SetBottomMargin(double* value) override;
  std::int32_t SetBearerWidth(double* value) override;
  std::int32_t SetBarWidthReduction(double* value) override;
  std::int32_t SelectFont(std::int32_t index) override;
  void SetFontName(std::string_view name) override;
  void SetFontStyle(std::int16_t style) override;
  std::int32_t SetFontSize(double* value) override;
  std::int32_t SetTextOffset(double* value) override;
  void SetTextPlacement(std::int16_t index) override;
  std::int32_t SetTracking(double* value) override;
  std::int32_t SetHorizontalScale(double* value) override;
  void SetRoundBarEnds(std::int32_t flag) override;
  void GetSymbolWidth(double* widthAt100, double* width) override;

  // ---- the Code 39 element widths (shown values, written back clamped)

  // 0.1..5779.558 mm; the character gap takes the same value.
  void SetNarrowWidth(double* value);
  // 2..3, not scaled.
  void SetWideRatio(double* value);
  // 0..5779.558 mm.
  void SetCharGap(double* value);
};
