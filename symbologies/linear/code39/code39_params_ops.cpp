/*
 * Sets up and repairs the Code 39 block. Code39FactoryNumbers holds the defaults that need no
 * host, and SetCode39FactoryValues adds the colours and the resolved font. InitCode39Params
 * applies those before the preset layer runs. ClampCode39Params runs after values come from
 * outside, such as a preset record. It holds each value to the panel's limits, and uses the
 * factory numbers where a value cannot be kept.
 */
#include "symbologies/linear/code39/code39_params_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/code39/code39.h"

Code39Params Code39FactoryNumbers() {
  Code39Params p;
  CopyUtf8Bounded(p.header.presetFile, kCode39PresetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, kCode39OldPresetFile);
  // The size is derived from the default margins and bar height so the three agree; for instance,
  // margins of 1 and 2 with a bar height of 10 give a size of 13.
  p.size = p.topMargin + p.barHeight + p.bottomMargin;
  return p;
}

void SetCode39FactoryValues(Code39Params& p) {
  p = Code39FactoryNumbers();
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, 0);
  p.textStyle.fontSize = StandardTextSize(kCode39TextHeightPt, 0);
}

void InitCode39Params(ParamsHeader* block) {
  Code39Params& p = Code39Block(*block);
  SetCode39FactoryValues(p);
  // Factory values go in first, so InitialisePresetBlock starts from a complete block.
  InitialisePresetBlock(&p.header);
}

void ResetCode39InitialSettings(Code39Params& p) {
  p.opacity = 0;
  p.textStyle.fontName[0] = 0;
  ResolveTextFont(p.textStyle, 0);
  p.textStyle.fontSize = StandardTextSize(kCode39TextHeightPt, 0);
}

void ClampCode39Params(Code39Params& p) {
  const Code39Params f = Code39FactoryNumbers();
  // Scale is held first because every length limit below depends on it. Its limits are percentages
  // divided by 100 into the stored factor, so 10..20000 % becomes 0.1..200.
  HoldReadValue(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100, kScaleFieldName);
  // Lengths are stored unscaled; the limits hold for the length shown, length x scale.
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  // Top and bottom margins and the text offset may be negative, so they use the signed limits.
  const LimitPair offset = StoredLengthLimits(kSignedLengthLimits, p.scale);
  HoldReadDerivedLength(p.size, f.size, kLengthLimits, p.scale);
  for (double Code39Params::*l : {&Code39Params::barHeight, &Code39Params::charGap, &Code39Params::leftMargin,
                                  &Code39Params::rightMargin, &Code39Params::bearerWidth})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l));
  for (double Code39Params::*o : {&Code39Params::topMargin, &Code39Params::bottomMargin, &Code39Params::textOffset})
    HoldReadValue(p.*o, f.*o, offset, BarFieldName(o));
  HoldReadElement(p.narrowWidth, f.narrowWidth, p.scale, kNarrowWidthFieldName);
  HoldReadValue(p.wideRatio, f.wideRatio, kWideToNarrowLimits.lower, kWideToNarrowLimits.upper, kWideRatioFieldName);
  // The correction is checked only after the narrow width and the ratio are held, because
  // Code39Narrowest reads both.
  HoldReadCorrection(p.barWidthCorrection, Code39Narrowest(p), kBarWidthCorrectionLimits);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits.lower, kTrackingLimits.upper, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits.lower, kHorizontalScaleLimits.upper,
                kHorizontalScaleFieldName);
  // The opacity falls back to 0, not to a factory field.
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  // A style without a size (the factory style before its font is resolved) takes the smallest.
  HoldReadFontSize(p.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits.lower, kFontSizeLimits.upper,
                   kFontSizeFieldName);
  HoldReadStyleKind(p.textStyle.styleKind);

  HoldReadCode(p.sizeBasis, f.sizeBasis, 0, 2);
  HoldReadCode(p.bearerKind, f.bearerKind, 0, 2);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  // EncodeCode39 treats a check option of 1 as replacing the last data character with the check,
  // and any other non-zero value as inserting the check before the stop character.
  HoldReadCode(p.checkOption, f.checkOption, 0, 2);
  // The check kind is held to 0 only, the one kind EncodeCode39 accepts when a check is asked for.
  HoldReadCode(p.checkKind, f.checkKind, 0, 0);
  for (std::int32_t Code39Params::*flag :
       {&Code39Params::overprintBars, &Code39Params::overprintText, &Code39Params::opacityEnabled,
        &Code39Params::fullAscii, &Code39Params::textShown, &Code39Params::outlineText, &Code39Params::inverted,
        &Code39Params::roundBarEnds, &Code39Params::startStopInData, &Code39Params::showStartStop})
    HoldReadFlag(p.*flag);

  // The text is copied out before the field is zeroed and then copied back bounded, so no bytes
  // past its end survive.
  const std::string excluded(p.excludedText());
  std::memset(p.excludedChars, 0, sizeof p.excludedChars);
  CopyUtf8Bounded(p.excludedChars, excluded);
}
