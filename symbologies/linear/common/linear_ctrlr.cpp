/*
 * Gives the default limits of each shared linear value: signed limits for the top and bottom
 * margins and the text offset, their own limits for scale, correction, font size, tracking and
 * horizontal scale, and length limits otherwise.
 */
#include "symbologies/linear/common/linear_ctrlr.h"

LimitPair SharedLinearLimits(LinearValue value) {
  switch (value) {
    case LinearValue::kScale: return kScaleLimits;
    case LinearValue::kTopMargin:
    case LinearValue::kBottomMargin:
    case LinearValue::kTextOffset: return kSignedLengthLimits;
    case LinearValue::kBarWidthCorrection: return kBarWidthCorrectionLimits;
    case LinearValue::kFontSize: return kFontSizeLimits;
    case LinearValue::kTracking: return kTrackingLimits;
    case LinearValue::kHorizontalScale: return kHorizontalScaleLimits;
    default: return kLengthLimits;
  }
}
