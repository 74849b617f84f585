// `CODE39Ctrlr`: the logic half of the Code 39 panel (type 7). Its setters clamp the panel's values
// to the barcode limits, write them back and store them in `Code39Params` (lengths unscaled).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "symbologies/linear/common/linear_ctrlr.h"
#include "symbologies/linear/code39/code39_params.h"

class CODE39Ctrlr : public LinearCtrlr<Code39Params> {
 public:
  CODE39Ctrlr() = default;

  double ComputeSize() override;
  // The height by the size basis; the bar height follows and never goes below 0 (the size obtained
  // is written back), and a text offset above the bottom of the bars keeps its distance from their
  // top.
  std::int32_t SetSize(double* value) override;
  // The standard size for a 1.75 mm character, returned scaled.
  double ResetTextSize() override;

  // ---- the Code 39 element widths (shown values, written back clamped)

  // 0.1..5779.558 mm; the character gap takes the same value.
  void SetNarrowWidth(double* value);
  // 2..3, not scaled.
  void SetWideRatio(double* value);
  // 0..5779.558 mm.
  void SetCharGap(double* value);

 protected:
  double WidthAt100() const override;

};
