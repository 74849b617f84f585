// `ITFCtrlr`: the logic half of the ITF panel. Its clamps are constants, not limit tables. In the
// GS1 standard mode the magnification changes only the bar widths and the left and right quiet
// zones, so the heights, the margins above and below the bars, the bearer, the text size and the
// text offset are stored as shown; in the free mode every length is stored divided by the scale.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/linear/itf/itf_params.h"

// Room of the symbol-width text.
inline constexpr std::size_t kItfWidthTextBytes = 128;
// Bytes of typed data the panel stores.
inline constexpr std::size_t kItfTypedDataBytes = 250;

class ITFCtrlr : public BarcodeCtrlr {
 public:
  ITFCtrlr() = default;
  // Saves the block as "Last Setting" and frees it when the factory has not already done so.
  ~ITFCtrlr() override;

  // The block; only valid while params is set.
  ItfParams& Block() const { return *static_cast<ItfParams*>(params); }
  bool HasBlock() const { return params != nullptr; }
  // The factor of the heights: 1 in the GS1 standard mode, else the scale.
  double HeightFactor() const;
  // The factor of the widths: the scale.
  double WidthFactor() const;

  void SetSizeBasis(std::int16_t basis) override;
  void FormatSymbolWidth(std::span<char> text) override;
  double ComputeSize() override;
  // Takes the height shown; derives the bar height from it. A height below the margins and bearers
  // leaves the bars at 0 and writes back the height they give.
  std::int32_t SetSize(double* value) override;
  void SetBearerKind(std::int16_t kind) override;
  // The standard text size (22.53 pt), returned as shown.
  double ResetTextSize() override;
  void SetOutlineText(std::int32_t flag) override;
  void SetInverted(std::int32_t flag) override;
  // Percent: 50-100 in the GS1 standard mode, 10-20000 otherwise.
  std::int32_t SetScale(double* value) override;
  std::int32_t SetBarHeight(double* value) override;
  std::int32_t SetAddOnGap(double* value) override;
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
};
