/*
 * Describes the Code 11 parameter block as a record. One table maps each tag key to a field, its
 * value kind, what to do when the key is missing and how an older layout stored it; a second list
 * gives the order of those keys in a preset record. The tag and preset readers walk these tables
 * and then call ClampCode11Params, which holds each value to the panel's limits and falls back to
 * Code11FactoryNumbers. SetCode11FactoryValues adds colour slots and the resolved font to those
 * factory numbers, and InitCode11Params then sets up the preset block.
 */
#include "symbologies/linear/code11/code11_record.h"

#include <algorithm>
#include <cmath>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/code11/code11.h"

namespace {

using V = RecordValue;
using M = RecordMissing;
using O = RecordOlder;

// Shorthand for the accessor of a direct member of Code11Params; the four accessors below reach
// into the block's text style instead.
template <auto Field>
constexpr auto At = RecordFieldOf<Code11Params, Field>;
constexpr auto Data = RecordFieldOf<Code11Params, &Code11Params::data>;
constexpr auto FontIndex = RecordStyleFieldOf<Code11Params, &TextStyle::fontIndex>;
constexpr auto FontName = RecordStyleFieldOf<Code11Params, &TextStyle::fontName>;
constexpr auto StyleKind = RecordStyleFieldOf<Code11Params, &TextStyle::styleKind>;
constexpr auto FontSize = RecordStyleFieldOf<Code11Params, &TextStyle::fontSize>;

// The check option and count ("Y", "Z") came with the current layout; older symbols keep a check
// flag under "E", which the tag reader turns into them.
constexpr std::array<Code11Key, 34> kKeys{{
    {"A", V::kFlag, At<&Code11Params::textShown>},
    {"B", V::kShort, At<&Code11Params::sizeBasis>},
    {"C", V::kReal, At<&Code11Params::symbolHeight>},
    {"D", V::kReal, At<&Code11Params::scale>},
    {"E", V::kReal, At<&Code11Params::charGap>},
    {"F", V::kReal, At<&Code11Params::barWidthCorrection>},
    {"G", V::kReal, At<&Code11Params::narrowWidth>},
    {"I", V::kReal, At<&Code11Params::barHeight>},
    {"J", V::kReal, At<&Code11Params::leftMargin>},
    {"K", V::kReal, At<&Code11Params::rightMargin>},
    {"L", V::kReal, At<&Code11Params::topMargin>},
    {"M", V::kReal, At<&Code11Params::bottomMargin>},
    {"N", V::kShort, At<&Code11Params::bearerKind>, M::kRequired, 0, O::kFrameFlag},
    {"O", V::kReal, At<&Code11Params::bearerWidth>},
    {"P", V::kFlag, At<&Code11Params::opacityEnabled>},
    {"P0", V::kReal, At<&Code11Params::opacity>, M::kDefault, 0},
    {"Q", V::kShort, FontIndex},
    {"R", V::kPascal, FontName},
    {"R0", V::kLong, StyleKind, M::kDefault, -1},
    {"S", V::kReal, FontSize, M::kRequired, 0, O::kFloat},
    {"T", V::kShort, At<&Code11Params::textPlacement>},
    {"U", V::kReal, At<&Code11Params::textOffset>},
    {"V", V::kReal, At<&Code11Params::tracking>, M::kRequired, 0, O::kFloat},
    {"W", V::kReal, At<&Code11Params::horizontalScale>, M::kRequired, 0, O::kFloat},
    {"X", V::kPascal, Data, M::kKeep},
    {"Y", V::kShort, At<&Code11Params::checkOption>, M::kKeep},
    {"Z", V::kShort, At<&Code11Params::checkCount>, M::kKeep},
    {"a", V::kReal, At<&Code11Params::wideRatio1>},
    {"b", V::kReal, At<&Code11Params::wideRatio2>},
    {"c", V::kFlag, At<&Code11Params::outlineText>, M::kDefault, 0},
    {"d", V::kFlag, At<&Code11Params::roundBarEnds>, M::kDefault, 0},
    {"A2", V::kFlag, At<&Code11Params::inverted>, M::kDefault, 0},
    {"A3", V::kFlag, At<&Code11Params::overprintBars>, M::kDefault, 0},
    {"A4", V::kFlag, At<&Code11Params::overprintText>, M::kDefault, 0},
}};

// The same 34 keys as kKeys in preset-record order, which differs only in that the opacity "P0"
// comes before its switch "P".
constexpr std::array<std::string_view, 34> kPresetOrder{
    "A", "B",  "C", "D",  "E", "F", "G", "I", "J", "K", "L", "M", "N", "O",  "P0", "P",  "Q",
    "R", "R0", "S", "T",  "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "d", "A2", "A3", "A4",
};

// The build fails unless RecordKeysMatchOrder accepts the tag table and the preset order as a
// pair, so a key added to one list must also be added to the other.
static_assert(RecordKeysMatchOrder(kKeys, kPresetOrder));


// The first wide/narrow ratio (0, 9 and "-") may reach 4; the second stays within the shared 2..3.
constexpr LimitPair kWideRatio1Limits{2, 4};

}  // namespace

// Exported copies of the tables for the readers and writers in other files; the header declares
// them extern.
const std::array<Code11Key, 34> kCode11Keys = kKeys;
const std::array<std::string_view, 34> kCode11PresetKeyOrder = kPresetOrder;

// Value-initialises the block, so every number and switch starts at zero, then sets the two preset
// file names and the text size for the standard cap height. It needs no host, which is why
// ClampCode11Params can use it for its fallbacks.
Code11Params Code11FactoryNumbers() {
  Code11Params p{};
  CopyUtf8Bounded(p.header.presetFile, kCode11PresetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, kCode11OldPresetFile);
  p.textStyle.fontSize = StandardTextSize(0, kCode11StandardCapHeightPt);
  return p;
}

// The factory numbers again, plus colour slots and a resolved font.
void SetCode11FactoryValues(Code11Params& p) {
  p = Code11FactoryNumbers();
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, 0);
  // The standard size is set after ResolveTextFont, so it is the size that stands whatever font
  // resolving did to the style.
  p.textStyle.fontSize = StandardTextSize(0, kCode11StandardCapHeightPt);
}

// Factory values come first, so the preset block initialisation starts from a complete block.
void InitCode11Params(ParamsHeader* block) {
  Code11Params& p = Code11Block(*block);
  SetCode11FactoryValues(p);
  InitialisePresetBlock(&p.header);
}

// The order matters. The scale is held first because the length limits are derived from it, and
// the narrow element and both ratios are held before the bar-width correction, whose bound comes
// from the narrowest element of the held values.
void ClampCode11Params(Code11Params& p) {
  const Code11Params f = Code11FactoryNumbers();
  // The scale limits are in percent while p.scale is a factor (the panel shows scale × 100), hence
  // the division by 100.
  HoldReadValue(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100, kScaleFieldName);
  // Lengths are stored unscaled; the limits hold for the length shown, length x scale.
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  // Top and bottom margins and the text offset may be negative, so they take the signed limits,
  // scaled like the others.
  const LimitPair offset = StoredLengthLimits(kSignedLengthLimits, p.scale);
  HoldReadDerivedLength(p.symbolHeight, f.symbolHeight, kLengthLimits, p.scale);
  // Each listed length takes its factory value as fallback and must lie within the scaled unsigned
  // limits.
  for (double Code11Params::*l : {&Code11Params::barHeight, &Code11Params::charGap, &Code11Params::leftMargin,
                                  &Code11Params::rightMargin, &Code11Params::bearerWidth})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l));
  for (double Code11Params::*o : {&Code11Params::topMargin, &Code11Params::bottomMargin, &Code11Params::textOffset})
    HoldReadValue(p.*o, f.*o, offset, BarFieldName(o));
  HoldReadElement(p.narrowWidth, f.narrowWidth, p.scale, kNarrowWidthFieldName);
  // The first ratio has its own 2..4 limits; the second uses the shared wide-to-narrow limits.
  HoldReadValue(p.wideRatio1, f.wideRatio1, kWideRatio1Limits.lower, kWideRatio1Limits.upper, kWideRatioFieldName);
  HoldReadValue(p.wideRatio2, f.wideRatio2, kWideToNarrowLimits.lower, kWideToNarrowLimits.upper, kWideRatioFieldName);
  HoldReadCorrection(p.barWidthCorrection, Code11Narrowest(p), kBarWidthCorrectionLimits);
  // Tracking, horizontal scale and opacity fall back to the fixed values 0, 100 and 0 rather than
  // to factory numbers.
  HoldReadValue(p.tracking, 0, kTrackingLimits.lower, kTrackingLimits.upper, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, 100, kHorizontalScaleLimits.lower, kHorizontalScaleLimits.upper,
                kHorizontalScaleFieldName);
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  HoldReadFontSize(p.textStyle.fontSize, f.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits.upper,
                   kFontSizeFieldName);
  // Enumeration codes outside their range take the factory value: size basis and bearer kind 0..2,
  // text placement 0..4, check option 0..2 and check count 0..1.
  HoldReadCode(p.sizeBasis, f.sizeBasis, 0, 2);
  HoldReadCode(p.bearerKind, f.bearerKind, 0, 2);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  HoldReadCode(p.checkOption, f.checkOption, 0, 2);
  HoldReadCode(p.checkCount, f.checkCount, 0, 1);
  // Each switch is reduced to 0 or 1.
  for (std::int32_t* flag : {&p.textShown, &p.outlineText, &p.inverted, &p.roundBarEnds, &p.opacityEnabled,
                             &p.overprintBars, &p.overprintText})
    HoldReadFlag(*flag);
}
