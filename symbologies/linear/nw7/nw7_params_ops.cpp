/*
 * The factory values are built in layers. Nw7FactoryNumbers needs no host, SetNw7FactoryValues
 * adds the document colours and the resolved font, and InitNw7Params then loads a preset over
 * them. ClampNw7Params holds values read from tags or presets to the panel's limits and replaces
 * bad values with factory ones; ReadNw7Preset calls it last.
 */
#include "symbologies/linear/nw7/nw7_params_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/nw7/nw7.h"

namespace {

constexpr double kMmToPoints = 72 / 25.4;

}  // namespace

Nw7Params Nw7FactoryNumbers() {
  Nw7Params p;
  CopyUtf8Bounded(p.header.presetFile, kNw7PresetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, kNw7OldPresetFile);
  // 0.254 + 10.16 + 2.004 = 12.418, the same as the size initialiser. Deriving it keeps the size
  // equal to the three parts if any of them changes.
  p.size = p.topMargin + p.barHeight + p.bottomMargin;
  p.textStyle.fontSize = StandardTextSize(kNw7TextHeightMm * kMmToPoints, 0);
  return p;
}

void SetNw7FactoryValues(Nw7Params& p) {
  // Assigning the whole struct also resets the header, including the preset name, and sets
  // targetArt to null.
  p = Nw7FactoryNumbers();
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, kNw7TextHeightMm);
}

void InitNw7Params(ParamsHeader* block) {
  Nw7Params& p = Nw7Block(*block);
  // The factory values go in first, so any field the preset record lacks keeps its factory value.
  SetNw7FactoryValues(p);
  InitialisePresetBlock(&p.header);
}

void ResetNw7InitialSettings(Nw7Params& p) {
  p.opacity = 0;
  // A zero length byte empties the Pascal font name before ResolveTextFont runs.
  p.textStyle.fontName[0] = 0;
  p.textStyle.fontSize = StandardTextSize(kNw7TextHeightMm * kMmToPoints, 0);
  ResolveTextFont(p.textStyle, kNw7TextHeightMm);
}

void ClampNw7Params(Nw7Params& p) {
  const Nw7Params f = Nw7FactoryNumbers();
  // The scale is clamped first because the length limits below are derived from it. Its limits are
  // in percent and the stored scale is a fraction, hence the division by 100; for example, 100 %
  // is stored as 1.0.
  HoldReadValue(p.scale, f.scale, {kScaleLimits.lower / 100, kScaleLimits.upper / 100}, kScaleFieldName);
  // Lengths are stored unscaled: the limits hold for the value shown, stored value x scale.
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  const LimitPair offset = StoredLengthLimits(kSignedLengthLimits, p.scale);
  HoldReadDerivedLength(p.size, f.size, kLengthLimits, p.scale);
  for (double Nw7Params::*l : {&Nw7Params::barHeight, &Nw7Params::charGap, &Nw7Params::leftMargin,
                               &Nw7Params::rightMargin, &Nw7Params::bearerWidth})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l));
  for (double Nw7Params::*o : {&Nw7Params::topMargin, &Nw7Params::bottomMargin, &Nw7Params::textOffset})
    HoldReadValue(p.*o, f.*o, offset, BarFieldName(o));
  HoldReadElement(p.narrowWidth, f.narrowWidth, p.scale, kNarrowWidthFieldName);
  HoldReadValue(p.wideRatio, f.wideRatio, kWideToNarrowLimits, kWideRatioFieldName);
  // This must follow the clamping of narrowWidth and charGap, because Nw7Narrowest reads both and
  // the correction is held against the narrowest element.
  HoldReadCorrection(p.barWidthCorrection, Nw7Narrowest(p), kBarWidthCorrectionLimits);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits, kHorizontalScaleFieldName);
  HoldReadValue(p.opacity, f.opacity, {0, 1}, kOpacityFieldName);
  HoldReadFontSize(p.textStyle.fontSize, f.textStyle.fontSize, kFontSizeLimits, kFontSizeFieldName);
  // These ranges match the codes documented on the fields, e.g. checkKind 0–10 and startChar 0–8
  // (0 means the character is typed in the data).
  HoldReadCode(p.sizeBasis, f.sizeBasis, 0, 2);
  HoldReadCode(p.checkOption, f.checkOption, 0, 2);
  HoldReadCode(p.checkKind, f.checkKind, 0, 10);
  HoldReadCode(p.startChar, f.startChar, 0, 8);
  HoldReadCode(p.stopChar, f.stopChar, 0, 8);
  HoldReadCode(p.bearerKind, f.bearerKind, 0, 2);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  for (std::int32_t* flag : {&p.overprintBars, &p.overprintText, &p.opacityEnabled, &p.textShown, &p.outlineText,
                             &p.inverted, &p.roundBarEnds, &p.showStartStop})
    HoldReadFlag(*flag);
  // The texts: a cut inside a character is dropped.
  const std::string_view data = Utf8Prefix(p.dataText(), 255);
  // The length byte is rewritten to the cut length, so a multibyte character split at the end is
  // no longer counted.
  p.data[0] = static_cast<std::uint8_t>(data.size());
  // The last byte is forced to a terminator so that excludedText's scan ends inside the array.
  p.excludedChars[sizeof p.excludedChars - 1] = '\0';
  const std::size_t excluded = Utf8Prefix(p.excludedText(), sizeof p.excludedChars - 1).size();
  // Everything after the cut is zeroed, so the bytes of a dropped partial character do not remain.
  std::fill(p.excludedChars + excluded, std::end(p.excludedChars), '\0');
  // The font name is a Pascal string and gets the same cut at a character boundary.
  p.textStyle.fontName[0] = static_cast<std::uint8_t>(
      Utf8Prefix(std::string_view(reinterpret_cast<const char*>(p.textStyle.fontName + 1), p.textStyle.fontName[0]), 255)
          .size());
}
