// `NW7Ctrlr`: the logic half of the NW-7 panel (type 6). Its setters clamp the panel's values by the
// rows of its limit tables, write them back and store them in `Nw7Params` (lengths unscaled).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "symbologies/linear/common/linear_ctrlr.h"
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

class NW7Ctrlr : public LinearCtrlr<Nw7Params> {
 public:
  NW7Ctrlr();

  double ComputeSize() override;
  // The height by the size basis; the bar height follows and never goes below 0 (the size obtained
  // is written back), and a text offset above the bottom of the bars keeps its distance from their
  // top.
  std::int32_t SetSize(double* value) override;
  // The standard size for a 1.75 mm character, returned scaled.
  double ResetTextSize() override;

  // ---- the element widths (shown values, written back clamped)

  // 0.1..5779.558 mm; the character gap takes the same value.
  void SetNarrowWidth(double* value);
  // 2..3, not scaled.
  void SetWideRatio(double* value);
  // 0..5779.558 mm.
  void SetCharGap(double* value);


 protected:
  LimitPair LimitOf(LinearValue value) const override;
  double WidthAt100() const override;

 private:
};
