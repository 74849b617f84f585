/*
 * NW7Ctrlr is the NW-7 panel controller built on LinearCtrlr. Its constructor points the base
 * class at two limit tables indexed by Nw7Limit. Its setters clamp a shown value by one row, write
 * the clamped value back and store it unscaled in the block. ComputeSize and ResetTextSize return
 * stored values multiplied by the scale. WidthAt100 measures whatever the work record holds, so it
 * depends on a data check having run first.
 */
#include "symbologies/linear/nw7/nw7_ctrlr.h"

#include <algorithm>
#include <climits>
#include <string>

#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/linear/nw7/nw7_art.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/common/linear_block.h"

// clang-format off
const std::array<double, kNw7LimitCount> kNw7LowerLimits = {
    kLengthLimits.lower,              // size
    kScaleLimits.lower,               // scale %
    kBarWidthCorrectionLimits.lower,  // 1/1000 mm
    kLengthLimits.lower,              // bar height
    kLengthLimits.lower,              // left margin
    kLengthLimits.lower,              // right margin
    kSignedLengthLimits.lower,        // top margin
    kSignedLengthLimits.lower,        // bottom margin
    kLengthLimits.lower,              // bearer width
    kFontSizeLimits.lower,            // pt, times the scale
    kSignedLengthLimits.lower,        // text offset
    kTrackingLimits.lower,            // 1/1000 em
    kHorizontalScaleLimits.lower,     // %
    kNarrowElementLimits.lower,       // narrow element width
    kWideToNarrowLimits.lower,        // wide / narrow
    kLengthLimits.lower,              // character gap
};
// Rows are read by Nw7Limit index, so this table must keep the same row order as kNw7LowerLimits;
// a row moved in one table but not the other gives a field the other field's bounds.
const std::array<double, kNw7LimitCount> kNw7UpperLimits = {
    kLengthLimits.upper,       kScaleLimits.upper,        kBarWidthCorrectionLimits.upper,
    kLengthLimits.upper,       kLengthLimits.upper,       kLengthLimits.upper,
    kSignedLengthLimits.upper, kSignedLengthLimits.upper, kLengthLimits.upper,
    kFontSizeLimits.upper,     kSignedLengthLimits.upper, kTrackingLimits.upper,
    kHorizontalScaleLimits.upper, kNarrowElementLimits.upper, kWideToNarrowLimits.upper,
    kLengthLimits.upper,
};
// clang-format on

NW7Ctrlr::NW7Ctrlr() {
  // Both tables have static storage, so these raw pointers stay valid for the controller's whole
  // life.
  lowerLimits = kNw7LowerLimits.data();
  upperLimits = kNw7UpperLimits.data();
}

// ---- switches

// ---- heights and lengths

double NW7Ctrlr::ComputeSize() {
  Nw7Params& p = Block();
  // The stored height is unscaled; multiplying by the scale gives the shown value, e.g. 12.418
  // stored at scale 2.0 shows 24.836.
  return StoreStackedHeight(p, &Nw7Params::size) * p.scale;
}

std::int32_t NW7Ctrlr::SetSize(double* value) {
  // The lambda clamps by the size row and is handed to SetLinearSize to store the value.
  Nw7Params& p = Block();
  return SetLinearSize(p, &Nw7Params::size, value, p.scale,
                       [&] { StoreLength(value, LimitAt(kNw7SizeLimit), p.size, p.scale); });
}

void NW7Ctrlr::SetNarrowWidth(double* value) {
  // The narrow width and the gap are both stored unscaled, so the gap is copied as is. Setting the
  // narrow width therefore overwrites any gap set separately, e.g. 0.3 makes the gap 0.3.
  StoreLength(value, LimitAt(kNw7NarrowWidthLimit), Block().narrowWidth, Block().scale);
  Block().charGap = Block().narrowWidth;
}
// A wide-to-narrow ratio has no unit, so it is stored without the scale.
void NW7Ctrlr::SetWideRatio(double* value) { StorePlain(value, LimitAt(kNw7WideRatioLimit), Block().wideRatio); }
void NW7Ctrlr::SetCharGap(double* value) { StoreLength(value, LimitAt(kNw7CharGapLimit), Block().charGap, Block().scale); }

// ---- text style

double NW7Ctrlr::ResetTextSize() {
  Nw7Params& p = Block();
  // 1.75 mm × 72 / 25.4 ≈ 4.96 pt goes to StandardTextSize; the size is stored unscaled, and the
  // scaled value is returned.
  p.textStyle.fontSize = StandardTextSize(kNw7TextHeightMm * 72 / 25.4, 0);
  return p.textStyle.fontSize * p.scale;
}

// ---- width

LimitPair NW7Ctrlr::LimitOf(LinearValue value) const {
  // Only these twelve values are looked up through LinearValue. The size and the three element
  // widths are clamped by LimitAt in their own setters.
  static constexpr LinearLimitRows kRows = {kNw7ScaleLimit,       kNw7BarHeightLimit,          kNw7LeftMarginLimit,
                                            kNw7RightMarginLimit, kNw7TopMarginLimit,          kNw7BottomMarginLimit,
                                            kNw7BearerWidthLimit, kNw7BarWidthCorrectionLimit, kNw7FontSizeLimit,
                                            kNw7TextOffsetLimit,  kNw7TrackingLimit,           kNw7HorizontalScaleLimit};
  return LimitFromRows(kRows, value);
}

// MeasureNw7Size reads the encoded characters that CheckNw7Data last left in the work record.
double NW7Ctrlr::WidthAt100() const { return MeasureNw7Size(Block()); }
