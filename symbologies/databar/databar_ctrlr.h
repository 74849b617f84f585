// `RSSCtrlr`: the logic half of the three GS1 DataBar panels (types 20 DataBar-14, 21 Limited, 22
// Expanded), on one `Params_RSS` record. Every setter clamps the value as shown (lengths multiplied
// by the scale) to `RSSLimitsMin` / `RSSLimitsMax`, writes the clamped value back and stores lengths
// unscaled. The size operations keep the total height and the bar heights of the version consistent,
// with the composite rows R and the Expanded symbol characters S of the last data check.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/databar/databar_params.h"

// The rows of the DataBar limit tables (lengths as shown, in mm).
enum RssLimit : std::size_t {
  kRssTotalHeightLimit = 0,
  kRssScaleLimit = 1,        // percent
  kRssReductionLimit = 2,    // 1/1000 mm
  kRssModuleWidthLimit = 3,
  kRssBarHeightLimit = 4,
  kRssTruncatedHeightLimit = 5,
  kRssStackedRowHeightLimit = 6,
  kRssRowHeight2DLimit = 7,
  kRssSeparatorLimit = 8,
  kRssLimitedSeparatorLimit = 9,
  kRssLeftMarginLimit = 10,
  kRssRightMarginLimit = 11,
  kRssTopMarginLimit = 12,
  kRssBottomMarginLimit = 13,
  kRssFontSizeLimit = 14,    // pt, multiplied by the scale before use
  kRssTrackingLimit = 17,    // 1/1000 em
  kRssRatioLimit = 18,       // percent
  kRssLimitCount = 20
};
extern const std::array<double, kRssLimitCount> RSSLimitsMin;
extern const std::array<double, kRssLimitCount> RSSLimitsMax;

// What the panel shows of the record's data.
struct RssPanelData {
  std::string linear;     // the linear data (normalised by the last accepted check)
  std::string check;      // the check character, "?" when refused
  std::string composite;  // the 2-D data
  std::string excluded;   // the family's excluded characters
  std::int32_t checkDigitFlag = 0;
};

class RSSCtrlr : public BarcodeCtrlr {
 public:
  RSSCtrlr();

  Params_RSS& Block() const { return *static_cast<Params_RSS*>(params); }
  bool HasBlock() const { return params != nullptr; }
  double Scale() const;
  // The family whose version table, defaults and measures the controller uses.
  virtual RssFamily Family() const = 0;
  // The record's version when it names a symbol, else the last valid one, else the first.
  std::int16_t CurrentVersion() const;

  // ---- BarcodeCtrlr operations
  void SetSizeBasis(std::int16_t basis) override;
  // "?" unless the work record holds encoded data; else the family's width x the scale, 4 decimals.
  void FormatSymbolWidth(std::span<char> text) override;
  // The total height of the version (bars, separators, the component's R rows, and the margins for
  // size basis 0), stored unscaled and returned scaled.
  double ComputeSize() override;
  // Limit 0; total = value / scale; the version's bar height (or truncated, stacked row height)
  // derived from it. A total below the margins, separators and component leaves the derived height
  // at 0 and shows the total obtained.
  std::int32_t SetSize(double* value) override;
  // The linear font size = the standard size of a 1.75 mm text; returned x the scale.
  double ResetTextSize() override;
  void SetOutlineText(std::int32_t flag) override;
  void SetInverted(std::int32_t flag) override;
  std::int32_t SetScale(double* value) override;
  // Limit 4 into the bar height.
  std::int32_t SetBarHeight(double* value) override;
  std::int32_t SetLeftMargin(double* value) override;
  std::int32_t SetRightMargin(double* value) override;
  std::int32_t SetTopMargin(double* value) override;
  std::int32_t SetBottomMargin(double* value) override;
  std::int32_t SetBarWidthReduction(double* value) override;
  std::int32_t SelectFont(std::int32_t index) override;
  void SetFontName(std::string_view name) override;
  void SetFontStyle(std::int16_t style) override;
  std::int32_t SetFontSize(double* value) override;
  void SetTextPlacement(std::int16_t index) override;
  std::int32_t SetTracking(double* value) override;
  std::int32_t SetHorizontalScale(double* value) override;
  void GetSymbolWidth(double* widthAt100, double* width) override;

  // ---- added by RSSCtrlr, after the base's
  // The height the bar-height edit shows, unscaled: DataBar-14's truncated height for 1, 6, 11, its
  // stacked row height for 2, 7, 12, nothing for 4 and 9; the bar height otherwise.
  virtual void GetBarHeight(double* height);
  // A version of -1 becomes the last valid one; the record's texts into out and the data check.
  // 1 when the data is invalid, 0 when valid.
  virtual std::int32_t ValidateCode(RssPanelData& out);
  // Stores the two data texts (each cut at a character boundary to 255 bytes), the family's
  // excluded characters (31 bytes) and the check-digit flag, and runs the data check. When valid the
  // normalised linear data comes back in linear (Expanded always, the others only when it is as
  // long as the text given). 1 when invalid, 0 when valid.
  virtual std::int32_t SetCode(std::string& linear, std::string& check, std::string_view composite,
                               std::string_view excluded, std::int32_t checkDigitFlag);

  // ---- the panel's own lengths (limits 3, 7, 8 or 9) and segments per row
  std::int32_t SetModuleWidth(double* value);
  std::int32_t SetRowHeight2D(double* value);
  std::int32_t SetSeparatorHeight(double* value);
  // Expanded: an even count 2-20 (others become 4).
  void SetSegmentsPerRow(std::int16_t segments);

 protected:
  void StoreRssLength(double* value, std::size_t limit, double& field) const;
  // The rows of the Expanded Stacked symbol of the last check: ceil(S / P), at least 1.
  std::int32_t ExpandedRows() const;
  // R x the 2-D row height + the family's separator for a composite version, else 0.
  double ComponentHeight() const;
  double WidthAt100() const;
};

class RSS14Ctrlr final : public RSSCtrlr {
 public:
  RssFamily Family() const override { return RssFamily::k14; }
  // The field and limit follow the version: truncated versions limit 5, stacked versions limit 6,
  // positions 4 and 9 nothing, all others limit 4 into the bar height.
  std::int32_t SetBarHeight(double* value) override;
};
class RSSLimitedCtrlr final : public RSSCtrlr {
 public:
  RssFamily Family() const override { return RssFamily::kLimited; }
};
class RSSExpandedCtrlr final : public RSSCtrlr {
 public:
  RssFamily Family() const override { return RssFamily::kExpanded; }
};

// The record's initial values of the factory step: the family's defaults, then last valid version 0.
template <RssFamily F>
void InitRssPanelValues(ParamsHeader* block);
