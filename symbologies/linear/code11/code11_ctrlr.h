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

#include "barcode/barcode_ctrlr.h"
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

class CODE11Ctrlr final : public BarcodeCtrlr {
 public:
  CODE11Ctrlr();
  // Saves the block as "Last Setting" and frees it when the factory has not already done so.
  ~CODE11Ctrlr() override;

  Code11Params& Block() const { return *static_cast<Code11Params*>(params); }
  bool HasBlock() const { return params != nullptr; }

  void SetSizeBasis(std::int16_t basis) override;
  // "?" while the work record holds no encoded characters, else the width at the block's scale
  // with 4 decimals as the host formats numbers.
  void FormatSymbolWidth(std::span<char> text) override;
  double ComputeSize() override;
  // Takes the height shown by the size basis and derives the bar height from it (never below 0); a
  // text offset inside the bars keeps its distance from their top.
  std::int32_t SetSize(double* value) override;
  void SetBearerKind(std::int16_t kind) override;
  // The standard text size for a cap height of 1.75 mm; returned scaled.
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

 private:
  double Scale() const;
};
