// `CODE11Ctrlr`: the logic half of the Code 11 panel. Every setter clamps the value as shown in the
// panel (lengths multiplied by the scale), writes the clamped value back and stores lengths
// unscaled; ratios, the bar-width correction, tracking and the horizontal text scale are stored as
// they are.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "symbologies/linear/common/linear_ctrlr.h"
#include "symbologies/linear/code11/code11_params.h"

// The rows of the Code 11 limit tables.
enum Code11Limit : std::size_t {
  kCode11SizeLimit,
  kCode11ScaleLimit,
  kCode11BarWidthCorrectionLimit,
  kCode11BarHeightLimit,
  kCode11LeftMarginLimit,
  kCode11RightMarginLimit,
  kCode11TopMarginLimit,
  kCode11BottomMarginLimit,
  kCode11BearerWidthLimit,
  kCode11FontSizeLimit,  // multiplied by the scale before use
  kCode11TextOffsetLimit,
  kCode11TrackingLimit,
  kCode11HorizontalScaleLimit,
  kCode11NarrowWidthLimit,
  kCode11WideRatio1Limit,
  kCode11WideRatio2Limit,
  kCode11CharGapLimit,
  kCode11LimitCount
};
extern const std::array<double, kCode11LimitCount> kCode11LowerLimits;
extern const std::array<double, kCode11LimitCount> kCode11UpperLimits;

// The longest data the panel takes, in bytes: longer data are refused whole.
inline constexpr std::size_t kCode11MaxDataBytes = 251;

class CODE11Ctrlr final : public LinearCtrlr<Code11Params> {
 public:
  CODE11Ctrlr();
  // Saves the block as "Last Setting" and frees it when the factory has not already done so.
  ~CODE11Ctrlr() override;

  double ComputeSize() override;
  // Takes the height shown by the size basis and derives the bar height from it (never below 0); a
  // text offset inside the bars keeps its distance from their top.
  std::int32_t SetSize(double* value) override;
  // The standard text size for a cap height of 1.75 mm; returned scaled.
  double ResetTextSize() override;

  // The panel's own values. The narrow width also sets the inter-character gap to the same length
  // (written back through gap when given).
  std::int32_t SetNarrowWidth(double* value, double* gap = nullptr);
  std::int32_t SetWideRatio1(double* value);
  std::int32_t SetWideRatio2(double* value);
  std::int32_t SetCharGap(double* value);

  // Stores the typed data (cut at a character boundary to 251 bytes), the check option and count,
  // then runs the data check: 1 valid, 0 invalid; checkText as CheckCode11Data gives it.
  std::int32_t SetCode(std::string_view data, std::int16_t checkOption, std::int16_t checkCount, char* checkText);

  // The symbol width at 100 % for the work record's encoded characters.
  double MeasureWidth() const;
  // Looks the text style's font up again in the host's font list; a style that names no font (as
  // the factory preset files hold) takes the standard text size.
  void ResolveTextStyle();


 protected:
  LimitPair LimitOf(LinearValue value) const override;
  double WidthAt100() const override { return MeasureWidth(); }

 private:
};
