/*
 * Sets up, resets and bounds the Code 93 parameter block. Code93FactoryNumbers gives the host-free
 * values. SetCode93FactoryValues adds the document colours and a resolved font, and
 * InitCode93Params then hands the block to the preset store. ClampCode93Params is applied to
 * values coming from tags and presets. It bounds the scale first, because every length limit is
 * derived from it.
 */
#include "symbologies/linear/code93/code93_params_ops.h"

#include <algorithm>
#include <cmath>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "barcode/symbol_frame.h"
#include "barcode/text_style.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/code93/code93.h"

// The standard text size is derived from the 1.75 mm character height converted to points.
double Code93StandardTextSize() { return StandardTextSize(kCode93TextHeightMm * kPointsPerMm, 0); }

// Starts from the member initialisers, then fills in the preset file names and the standard text
// size. No host call is made here.
Code93Params Code93FactoryNumbers() {
  Code93Params p;
  CopyUtf8Bounded(p.header.presetFile, kCode93PresetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, kCode93OldPresetFile);
  p.textStyle.fontSize = Code93StandardTextSize();
  return p;
}

// The whole-block assignment comes first because it overwrites everything; the colours and the
// font are then resolved on top of it.
void SetCode93FactoryValues(Code93Params& p) {
  p = Code93FactoryNumbers();
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, kCode93TextHeightMm);
}

// Factory values are set before InitialisePresetBlock, so any values the preset store applies
// override them.
void InitCode93Params(ParamsHeader* block) {
  Code93Params& p = Code93Block(*block);
  SetCode93FactoryValues(p);
  InitialisePresetBlock(&p.header);
}

// Clearing the font name makes the resolve step fall back to the default face at the standard
// size.
void ResetCode93InitialSettings(Code93Params& p) {
  p.opacity = 0;
  p.textStyle.fontName[0] = 0;
  ResolveTextFont(p.textStyle, kCode93TextHeightMm);
}

void ClampCode93Params(Code93Params& p) {
  const Code93Params f = Code93FactoryNumbers();
  // Lengths are stored divided by the scale: the limits of the shown values divided by it.
  HoldReadValue(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100, kScaleFieldName);
  // For example, at scale 2 the stored limits are half the limits of the shown values. The scale
  // must therefore be held first.
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  const LimitPair offset = StoredLengthLimits(kSignedLengthLimits, p.scale);
  HoldReadDerivedLength(p.size, f.size, kLengthLimits, p.scale);
  for (double Code93Params::*l :
       {&Code93Params::barHeight, &Code93Params::leftMargin, &Code93Params::rightMargin, &Code93Params::bearerWidth})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l));
  for (double Code93Params::*o : {&Code93Params::topMargin, &Code93Params::bottomMargin, &Code93Params::textOffset})
    HoldReadValue(p.*o, f.*o, offset, BarFieldName(o));
  HoldReadElement(p.moduleWidth, f.moduleWidth, p.scale, kLeastModuleWidthFieldName);
  // The correction is bounded by the narrowest element, which depends on the module width. It is
  // therefore held after the module width.
  HoldReadCorrection(p.barWidthCorrection, Code93Narrowest(p), kBarWidthCorrectionLimits);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits.lower, kTrackingLimits.upper, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits.lower, kHorizontalScaleLimits.upper,
                kHorizontalScaleFieldName);
  HoldReadFontSize(p.textStyle.fontSize, f.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits.upper,
                   kFontSizeFieldName);
  HoldReadValue(p.opacity, f.opacity, 0, 1, kOpacityFieldName);
  HoldReadCode(p.sizeBasis, f.sizeBasis, 0, 2);
  HoldReadCode(p.bearerKind, f.bearerKind, 0, 2);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  // Any non-zero flag becomes 1, so tags and presets written later compare equal to those from the
  // panel.
  for (std::int32_t* flag : {&p.textShown, &p.outlineText, &p.inverted, &p.roundBarEnds, &p.opacityEnabled,
                             &p.overprintBars, &p.overprintText})
    *flag = *flag ? 1 : 0;
  // A character cut by the end of the field is dropped.
  p.excludedChars[sizeof p.excludedChars - 1] = '\0';
  // Utf8Prefix keeps only whole characters. A multibyte character that ran into the last byte is
  // therefore dropped.
  const std::string_view kept = Utf8Prefix(p.excludedText(), sizeof p.excludedChars - 1);
  // Zeroes everything past the kept text, so no partial bytes remain after the terminator.
  std::fill(p.excludedChars + kept.size(), p.excludedChars + sizeof p.excludedChars, '\0');
}
