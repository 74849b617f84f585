// `NW7Ctrlr`: the logic half of the NW-7 panel (type 6). Its setters clamp the panel's values by the
// rows of its limit tables, write them back and store them in `Nw7Params` (lengths unscaled).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/linear/nw7/nw7_params.h"

// The rows of the NW-7 limit tables, values as shown in the panel.
enum Nw7Limit : std::size_t {
  kNw7SizeLimit,
  kNw7ScaleLimit,              // percent
  kNw7BarWidthCorrectionLimit, // 1/1000 mm, not scaled
  kNw7BarHeightLimit,
  kNw7LeftMarginLimit,
  kNw7RightMarginLimit,
  kNw7TopMarginLimit,
  kNw7BottomMarginLimit,
  kNw7BearerWidthLimit,
  kNw7FontSizeLimit,           // pt, multiplied by the scale before use
  kNw7TextOffsetLimit,
  kNw7TrackingLimit,
  kNw7HorizontalScaleLimit,
  kNw7NarrowWidthLimit,
  kNw7WideRatioLimit,          // not scaled
  kNw7CharGapLimit,
  kNw7LimitCount
};
extern const std::array<double, kNw7LimitCount> kNw7LowerLimits;
extern const std::array<double, kNw7LimitCount> kNw7UpperLimits;

class NW7Ctrlr : public BarcodeCtrlr {
 public:
  NW7Ctrlr();

  Nw7Params& Block() const { return Nw7Block(*static_cast<ParamsHeader*>(params)); }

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

  // ---- the element widths (shown values, written back clamped)

  // 0.1..5779.558 mm; the character gap takes the same value.
  void SetNarrowWidth(double* value);
  // 2..3, not scaled.
  void SetWideRatio(double* value);
  // 0..5779.558 mm.
  void SetCharGap(double* value);

 private:
  std::int32_t Length(double* value, Nw7Limit row, double Nw7Params::*field);
  std::int32_t Plain(double* value, Nw7Limit row, double Nw7Params::*field);
};
