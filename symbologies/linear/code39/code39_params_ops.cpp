#include "symbologies/linear/code39/code39_params_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"

namespace {

// A number from outside: the factory value when not finite, else within [lo, hi].
void Bound(double& v, double factory, double lo, double hi) { v = std::isfinite(v) ? std::clamp(v, lo, hi) : factory; }
void BoundEnum(std::int16_t& v, std::int16_t factory, std::int16_t lo, std::int16_t hi) {
  if (v < lo || v > hi) v = factory;
}
void BoundFlag(std::int32_t& v) { v = v != 0 ? 1 : 0; }

}  // namespace

Code39Params Code39FactoryNumbers() {
  Code39Params p;
  CopyUtf8Bounded(p.header.presetFile, kCode39PresetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, kCode39OldPresetFile);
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
  Bound(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100);
  // Lengths are stored unscaled; the limits hold for the length shown, length x scale.
  const double most = kMaxLengthMm / p.scale;
  for (double Code39Params::*length : {&Code39Params::size, &Code39Params::barHeight, &Code39Params::charGap,
                                       &Code39Params::leftMargin, &Code39Params::rightMargin,
                                       &Code39Params::bearerWidth})
    Bound(p.*length, f.*length, 0, most);
  for (double Code39Params::*offset : {&Code39Params::topMargin, &Code39Params::bottomMargin, &Code39Params::textOffset})
    Bound(p.*offset, f.*offset, -most, most);
  Bound(p.narrowWidth, f.narrowWidth, kNarrowElementLimits.lower / p.scale, most);
  Bound(p.wideRatio, f.wideRatio, kWideToNarrowLimits.lower, kWideToNarrowLimits.upper);
  Bound(p.barWidthCorrection, f.barWidthCorrection, kBarWidthCorrectionLimits.lower, kBarWidthCorrectionLimits.upper);
  Bound(p.tracking, f.tracking, kTrackingLimits.lower, kTrackingLimits.upper);
  Bound(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits.lower, kHorizontalScaleLimits.upper);
  Bound(p.opacity, 0, 0, 1);
  // A style without a size (the factory style before its font is resolved) takes the smallest.
  Bound(p.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits.lower, kFontSizeLimits.upper);
  if (p.textStyle.styleKind < -1 || p.textStyle.styleKind > 1) p.textStyle.styleKind = -1;

  BoundEnum(p.sizeBasis, f.sizeBasis, 0, 2);
  BoundEnum(p.bearerKind, f.bearerKind, 0, 2);
  BoundEnum(p.textPlacement, f.textPlacement, 0, 4);
  BoundEnum(p.checkOption, f.checkOption, 0, 2);
  BoundEnum(p.checkKind, f.checkKind, 0, 0);
  for (std::int32_t Code39Params::*flag :
       {&Code39Params::overprintBars, &Code39Params::overprintText, &Code39Params::opacityEnabled,
        &Code39Params::fullAscii, &Code39Params::textShown, &Code39Params::outlineText, &Code39Params::inverted,
        &Code39Params::roundBarEnds, &Code39Params::startStopInData, &Code39Params::showStartStop})
    BoundFlag(p.*flag);

  const std::string excluded(p.excludedText());
  std::memset(p.excludedChars, 0, sizeof p.excludedChars);
  CopyUtf8Bounded(p.excludedChars, excluded);
}
