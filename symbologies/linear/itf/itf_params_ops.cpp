/*
 * Builds, resets and repairs ITF parameter blocks. ItfFactoryNumbers gives the member-initialiser
 * values plus the preset file names and a symbolHeight derived from its parts. SetItfFactoryValues
 * adds the colour slots and a resolved font, and InitItfParams also initialises the preset header.
 * ClampItfParams holds a read block field by field against the factory numbers; the flags and the
 * scale come first because the stored-length limits depend on them. The remaining functions adapt
 * ParamsHeader blocks to these and derive the serial start data.
 */
#include "symbologies/linear/itf/itf_params_ops.h"

#include <algorithm>
#include <cmath>

#include "barcode/barcode_limits.h"
#include "barcode/barcode_types.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/itf/itf.h"

namespace {

constexpr double kParamsTextHeightMm = 7;

}  // namespace

ItfParams ItfFactoryNumbers() {
  ItfParams p{};
  const BarcodeFactoryRow& files = kBarcodeFactory[static_cast<std::size_t>(BarcodeType::kItf)];
  CopyUtf8Bounded(p.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, files.oldPresetFile);
  // With the factory values this is 2 * 4.825 + 0 + 31.75 + 0 = 41.4, the same as symbolHeight's
  // initialiser.
  p.symbolHeight = 2 * p.bearerWidth + p.topMargin + p.barHeight + p.bottomMargin;
  return p;
}

void SetItfFactoryValues(ItfParams& p) {
  // Whole-struct assignment replaces every member, the header and targetArt included.
  p = ItfFactoryNumbers();
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, kParamsTextHeightMm);
}

void InitItfParams(ItfParams& p) {
  SetItfFactoryValues(p);
  // The preset header is initialised after the values are set, so the values assignment does not
  // replace it.
  InitialisePresetBlock(&p.header);
}

void ResetItfInitialSettings(ItfParams& p) {
  p.opacity = 0;
  p.barHeight = p.gs1Standard ? kItfGs1BarHeight : kItfFreeBarHeight;
  p.bearerWidth = p.gs1Standard ? kItfGs1BearerWidth : kItfFreeBearerWidth;
  p.textStyle.fontName[0] = 0;
  ResolveTextFont(p.textStyle, 0);
  // The size is set after ResolveTextFont, so the standard size is the one the style keeps.
  p.textStyle.fontSize = StandardTextSize(0, kItfStandardCapHeightPt);
}

void ClampItfParams(ItfParams& p) {
  const ItfParams f = ItfFactoryNumbers();
  for (std::int32_t ItfParams::*flag :
       {&ItfParams::overprintBars, &ItfParams::overprintText, &ItfParams::opacityEnabled, &ItfParams::gs1Standard,
        &ItfParams::textShown, &ItfParams::outlineText, &ItfParams::inverted, &ItfParams::roundBarEnds})
    p.*flag = p.*flag != 0 ? 1 : 0;
  const LimitPair percent = p.gs1Standard ? kItfGs1ScaleLimits : kScaleLimits;
  // The percent limits become a factor by dividing by 100: 50-100 % holds the scale to 0.5-1.0.
  HoldReadValue(p.scale, f.scale, percent.lower / 100, percent.upper / 100, kScaleFieldName);

  // Lengths are stored divided by their factor; the limits hold for the length shown. The GS1 mode
  // keeps what the other mode stored at any scale, so a preset's lengths are held to every scale.
  const LimitPair across = StoredLengthLimits(kLengthLimits, p.scale);
  const LimitPair acrossSigned = StoredLengthLimits(kSignedLengthLimits, p.scale);
  // ItfHeightFactor is read after gs1Standard and the scale are held, so these limits use the
  // repaired values.
  const LimitPair up = StoredLengthLimits(kLengthLimits, ItfHeightFactor(p));
  const LimitPair upSigned = StoredLengthLimits(kSignedLengthLimits, ItfHeightFactor(p));
  HoldReadElement(p.narrowWidth, f.narrowWidth, p.scale, kNarrowWidthFieldName);
  for (double ItfParams::*length : {&ItfParams::leftMargin, &ItfParams::rightMargin})
    HoldReadValue(p.*length, f.*length, across, BarFieldName(length));
  for (double ItfParams::*position :
       {&ItfParams::digitPosition14, &ItfParams::digitPosition16, &ItfParams::digitPosition6, &ItfParams::digitPitch})
    HoldReadValue(p.*position, f.*position, acrossSigned, BarFieldName(position));
  HoldReadDerivedLength(p.symbolHeight, f.symbolHeight, kLengthLimits, ItfHeightFactor(p));
  for (double ItfParams::*length : {&ItfParams::barHeight, &ItfParams::bearerWidth})
    HoldReadValue(p.*length, f.*length, up, BarFieldName(length));
  for (double ItfParams::*offset : {&ItfParams::topMargin, &ItfParams::bottomMargin, &ItfParams::textOffset})
    HoldReadValue(p.*offset, f.*offset, upSigned, BarFieldName(offset));
  HoldReadValue(p.wideRatio, f.wideRatio, kWideToNarrowLimits, kWideRatioFieldName);
  // ItfNarrowest is read after narrowWidth and wideRatio are held, so the correction is checked
  // against repaired widths.
  HoldReadCorrection(p.barWidthCorrection, ItfNarrowest(p), kBarWidthCorrectionLimits);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits, kHorizontalScaleFieldName);
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  // A style without a size (the factory style before its font is resolved) takes the smallest;
  // the size is stored divided by the same factor as its limits.
  HoldReadFontSize(p.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits, kFontSizeFieldName);

  HoldReadCode(p.sizeBasis, f.sizeBasis, 0, 2);
  HoldReadCode(p.bearerKind, f.bearerKind, 0, 2);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  // Any number outside the four formats becomes kNotDrawable rather than the factory's 14-digit
  // format.
  switch (static_cast<ItfFormat>(p.symbolFormat)) {
    case ItfFormat::kNotDrawable:
    case ItfFormat::kDigits14:
    case ItfFormat::kDigits16:
    case ItfFormat::kDigits6: break;
    default: p.symbolFormat = static_cast<std::int16_t>(ItfFormat::kNotDrawable);
  }
  HoldReadStyleKind(p.textStyle.styleKind);
}

void InitItfParamsOf(ParamsHeader* block) { InitItfParams(ItfBlock(*block)); }

SerialStartData ItfSerialStartData(const ParamsHeader& block) {
  const std::string_view data = ItfBlock(block).dataText();
  const std::size_t n = CountSerialDigits(data);
  // The flag is set for every digit count except 5, 13 and 15: 14 digits give true and 13 give
  // false.
  SerialStartData start{std::string(data), n != 5 && n != 13 && n != 15};
  // 6, 14 or 16 digits hold their check digit, the last one.
  if (const ItfEncoding e = EncodeItf(data, false); e.checkGiven) start.checkDigitAt = JoinedLastDigitAt(data);
  return start;
}
// Unlike InitItfParamsOf, this does not initialise the preset header.
void SetItfFactoryValuesOf(ParamsHeader& block) { SetItfFactoryValues(ItfBlock(block)); }
