// `ITFCtrlr`: the logic half of the ITF panel. Its clamps are constants, not limit tables. In the
// GS1 standard mode the magnification changes only the bar widths and the left and right quiet
// zones, so the heights, the margins above and below the bars, the bearer, the text size and the
// text offset are stored as shown; in the free mode every length is stored divided by the scale.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "symbologies/linear/common/linear_ctrlr.h"
#include "symbologies/linear/itf/itf_params.h"

// Room of the symbol-width text.
inline constexpr std::size_t kItfWidthTextBytes = 128;
// Bytes of typed data the panel stores.
inline constexpr std::size_t kItfTypedDataBytes = 250;

class ITFCtrlr : public LinearCtrlr<ItfParams> {
 public:
  ITFCtrlr() = default;
  // Saves the block as "Last Setting" and frees it when the factory has not already done so.
  ~ITFCtrlr() override;

  // The factor of the heights: 1 in the GS1 standard mode, else the scale.
  double HeightFactor() const;
  // The factor of the widths: the scale.
  double WidthFactor() const;

  double ComputeSize() override;
  // Takes the height shown; derives the bar height from it. A height below the margins and bearers
  // leaves the bars at 0 and writes back the height they give.
  std::int32_t SetSize(double* value) override;
  // The standard text size (22.53 pt), returned as shown.
  double ResetTextSize() override;
  std::int32_t SetAddOnGap(double* value) override;
  // In the GS1 mode the bearers of a symbol measured with its bearers keep their width.
  double UnscaledWidthPart() const override;

  // The panel's own values, as shown: widths stored divided by the scale.
  std::int32_t SetNarrowWidth(double* value);
  std::int32_t SetWideRatio(double* value);
  // index 0, 1, 2: the first digit's position for 14, 16 and 6 digits.
  std::int32_t SetDigitPosition(int index, double* value);
  std::int32_t SetDigitPitch(double* value);

  // Stores the typed data (its first 250 bytes, cut at a character boundary) and runs the data
  // check; checkText (2 bytes) gets the check digit or "?". 1 when valid.
  int SetCode(std::string_view typed, char* checkText);
  // The data check on the stored data. 1 when valid.
  int CheckCode(char* checkText);
  // Looks the text style's font up again; a style that names no font (as the shipped preset files
  // hold) takes the factory font and size.
  void ResolveTextStyle();
  // The width at 100 % of the encoded digits in the work record (0 without them).
  double MeasureWidth() const;
  // The width at the block's scale: the scaled part times the scale, and the unscaled part.
  double ScaledWidth() const;

 protected:
  // Percent: 50-100 in the GS1 standard mode, 10-20000 otherwise.
  LimitPair LimitOf(LinearValue value) const override;
  // Side margins by the width factor, every other length by the height factor.
  double FactorOf(LinearValue value) const override;
  double WidthAt100() const override { return MeasureWidth(); }
  double ShownWidth() const override { return ScaledWidth(); }

};
