/*
 * Fills the magazine block with its factory values, measures the standard text offsets from the
 * fonts, holds values read from tags or presets to the panel's limits, and checks and draws the
 * code. InitMagzParams goes through SetMagzFactoryValues, which starts from the host-free
 * MagzFactoryNumbers, then resolves fonts and measures offsets. ClampMagzParams also uses
 * MagzFactoryNumbers, as the values that out-of-range fields fall back to. CheckMagzData sets
 * `addOnKind` and fills the shared work strings in gQaviGlobals. BuildMagzArt reads that
 * `addOnKind`, so a check must come before each build.
 */
#include "symbologies/eanupc/magazine/magazine_params_ops.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <cstring>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "barcode/panel/field_names.h"
#include "barcode/symbol_frame.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_work_strings.h"
#include "symbologies/eanupc/magazine/magazine.h"
#include "symbologies/eanupc/magazine/magazine_code_fields.h"

namespace {

// There are 25.4 mm and 72 points to an inch, so 1 pt is about 0.3528 mm.
constexpr double kPointsToMm = 25.4 / 72.0;
// The label's factory offset: the default left margin, so the right-justified label ends at the box.
constexpr double kLabelOffsetXMm = -5;

void CopyName(char (&field)[256], const char* name) { CopyUtf8Bounded(field, name); }

// Sends every bounded real through HoldReadValue with its fallback value, its range and the field
// name it reports.
void Bound(double& v, double factory, double lo, double hi, std::string_view field = {}) {
  HoldReadValue(v, factory, lo, hi, field);
}
template <typename T>
void BoundFlag(T& v) {
  // Any nonzero value becomes 1, negative values included.
  v = v ? T{1} : T{0};
}
template <std::size_t N>
void Terminate(char (&field)[N]) {
  // The last byte is forced to zero, which can split a multi-byte character. Storing the text
  // again drops that stray part. The contents are copied out first because the field is both the
  // source and the target.
  field[N - 1] = '\0';
  SetMagzTextField(field, std::string(MagzFieldText(field)));  // a cut inside a character is dropped
}

}  // namespace

MagzParams MagzFactoryNumbers() {
  MagzParams p;
  CopyName(p.header.presetFile, kMagzPresetFile);
  CopyName(p.header.oldPresetFile, kMagzOldPresetFile);
  SetMagzPascalField(p.data, kMagzDefaultData);
  SetMagzPascalField(p.addOn, kMagzDefaultAddOn);
  SetMagzTextField(p.labelPrefix, "雑誌");
  SetMagzTextField(p.codeSeparator, "-");
  SetMagzTextField(p.suffixSeparator, "/");
  // 1 + 15 + 1 = 17 mm, the same as the struct's own default.
  p.totalHeight = p.topMargin + p.barHeight + p.bottomMargin;
  p.janTextStyle.fontSize = kMagzDigitsTextSizePt;
  p.labelTextStyle.fontSize = StandardTextSize(0, kMagzStandardCapHeightPt);
  p.labelTextOffsetX = kLabelOffsetXMm;
  return p;
}

// Example with an advance of 4 pt, no tracking and a scale of 100: on two lines, 13 × 4 = 52 pt,
// which is 18.34 mm, and adding 3.63 gives 21.97 mm. On one line, 19 × 4 = 76 pt, which gives
// 26.81 + 3.63 = 30.44 mm.
void SetMagzStandardDigitsOffsets(MagzParams& p) {
  // The width of "0" (not its height) sets how far the right-justified block reaches: 13 digits
  // wide on two lines, 19 (13, a blank and 5) on one. Tracking widens every character but the
  // last, and the horizontal scale scales both.
  double advance = 0;
  MeasureDigitAdvance(p.janTextStyle, &advance);
  double tracking = 0;
  if (p.janTextTracking != 0) {
    // Tracking is in 1/1000 em. For example, 50 at 7.83 pt comes to 0.3915 pt per character.
    tracking = p.janTextTracking * p.janTextStyle.fontSize / 1000;
    advance += tracking;
  }
  if (p.janTextHorizontalScale != 100) {
    advance *= p.janTextHorizontalScale / 100;
    tracking *= p.janTextHorizontalScale / 100;
  }
  // Subtracting one tracking takes away the space after the last character, which widens nothing.
  p.janTextOffsetX = ((p.janTextTwoLines ? 13 : 19) * advance - tracking) * kPointsToMm + kMagzDigitsGapMm;
  double ascent = 0, descent = 0;
  GetTextVerticalMetrics(p.janTextStyle, &ascent, &descent);
  // A negative offset of one ascent puts the first line's top level with the bars. An ascent of 6
  // pt gives −2.12 mm.
  p.janTextOffsetY = -ascent * kPointsToMm;
}

void SetMagzStandardLabelOffsets(MagzParams& p) {
  // The label is right-justified, so minus the left margin makes it end at the box's left edge.
  p.labelTextOffsetX = -p.leftMargin;
  double ascent = 0, descent = 0;
  GetTextVerticalMetrics(p.labelTextStyle, &ascent, &descent);
  p.labelTextOffsetY = -ascent * kPointsToMm;
}

void SetMagzStandardTextOffsets(MagzParams& p) {
  SetMagzStandardDigitsOffsets(p);
  SetMagzStandardLabelOffsets(p);
}

void SetMagzFactoryValues(MagzParams& p) {
  // The sizes are set again after the fonts are resolved. The offsets are measured last, because
  // they depend on both the font and the size.
  p = MagzFactoryNumbers();
  InitColorSlots(p.colorSettings.slots);
  ResolveTextFont(p.janTextStyle, 0);
  p.janTextStyle.fontSize = kMagzDigitsTextSizePt;
  ResolveLabelFont(p.labelTextStyle, 0);
  p.labelTextStyle.fontSize = StandardTextSize(0, kMagzStandardCapHeightPt);
  SetMagzStandardTextOffsets(p);
}

void InitMagzParams(ParamsHeader* block) {
  MagzParams& p = MagzBlock(*block);
  SetMagzFactoryValues(p);
  // The factory values must already be in the block when the preset block is initialised.
  InitialisePresetBlock(&p.header);
}

// Here both texts take the standard size for the cap height; this is not kMagzDigitsTextSizePt.
// The record's font names are cleared before the fonts are resolved.
void ResetMagzInitialSettings(MagzParams& p) {
  p.opacity = 0;
  SetMagzPascalField(p.data, kMagzDefaultData);
  p.janTextTwoLines = 1;
  p.rightMargin = 3.63;
  const double size = StandardTextSize(0, kMagzStandardCapHeightPt);
  p.janTextStyle.fontName[0] = 0;
  ResolveTextFont(p.janTextStyle, 0);
  p.janTextStyle.fontSize = size;
  p.labelTextStyle.fontName[0] = 0;
  ResolveLabelFont(p.labelTextStyle, 0);
  p.labelTextStyle.fontSize = size;
  SetMagzStandardTextOffsets(p);
  // This replaces the −leftMargin that SetMagzStandardTextOffsets just set, putting back the fixed
  // factory −5 mm.
  p.labelTextOffsetX = kLabelOffsetXMm;
}

void ClampMagzParams(MagzParams& p) {
  const MagzParams f = MagzFactoryNumbers();
  // The scale is bounded first because the stored-length limits below come from it. Its limits are
  // in percent and are divided by 100 to match the factor.
  Bound(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100, kScaleFieldName);
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  const LimitPair offset = StoredLengthLimits(kSignedLengthLimits, p.scale);
  HoldReadDerivedLength(p.totalHeight, f.totalHeight, kLengthLimits, p.scale);
  for (double MagzParams::*l :
       {&MagzParams::barHeight, &MagzParams::addOnGap, &MagzParams::leftMargin, &MagzParams::rightMargin})
    Bound(p.*l, f.*l, length.lower, length.upper, BarFieldName(l));
  // The top and bottom margins are bounded with the signed range, the same as the text offsets.
  for (double MagzParams::*o : {&MagzParams::topMargin, &MagzParams::bottomMargin, &MagzParams::janTextOffsetX,
                                &MagzParams::janTextOffsetY, &MagzParams::labelTextOffsetX, &MagzParams::labelTextOffsetY})
    Bound(p.*o, f.*o, offset.lower, offset.upper, BarFieldName(o));
  // The correction is bounded relative to the narrowest bar or space that the block gives.
  HoldReadCorrection(p.barWidthCorrection, EanNarrowestOf(p), kBarWidthCorrectionLimits);
  // Tracking falls back to 0 and horizontal scale to 100, not to MagzFactoryNumbers.
  Bound(p.janTextTracking, 0, kTrackingLimits.lower, kTrackingLimits.upper, kTrackingFieldName);
  Bound(p.labelTextTracking, 0, kTrackingLimits.lower, kTrackingLimits.upper, kTrackingFieldName);
  Bound(p.janTextHorizontalScale, 100, kHorizontalScaleLimits.lower, kHorizontalScaleLimits.upper,
        kHorizontalScaleFieldName);
  Bound(p.labelTextHorizontalScale, 100, kHorizontalScaleLimits.lower, kHorizontalScaleLimits.upper,
        kHorizontalScaleFieldName);
  Bound(p.janTextLeading, f.janTextLeading, 0, 100, kLineSpacingFieldName);
  Bound(p.opacity, 0, 0, 1, kOpacityFieldName);
  HoldReadFontSize(p.janTextStyle.fontSize, f.janTextStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits.upper,
                   kFontSizeFieldName);
  HoldReadFontSize(p.labelTextStyle.fontSize, f.labelTextStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits.upper,
                   kFontSizeFieldName);
  HoldReadCode(p.sizeBasis, 0, 0, 1);
  // Zero is both the fallback and the "invalid data" kind. The next CheckMagzData sets it again.
  HoldReadCode(p.addOnKind, 0, 0, 3);
  for (std::int16_t* align : {&p.janTextAlign, &p.labelTextAlign}) HoldReadCode(*align, 2, 0, 2, kAlignFieldName);
  for (std::int32_t* flag : {&p.outlineText, &p.inverted, &p.roundBarEnds, &p.labelOn, &p.janTextTwoLines,
                             &p.overprintBars, &p.overprintText, &p.opacityOn})
    BoundFlag(*flag);
  Terminate(p.labelPrefix);
  Terminate(p.codeSeparator);
  Terminate(p.suffixSeparator);
  Terminate(p.labelSuffix);
  // The digit fields are only terminated; they are not cut at a character boundary like the label
  // texts.
  for (auto& field : p.codeFields) field[kMagzCodeFieldBytes - 1] = '\0';
}

int CheckMagzData(MagzParams& p, char* checkText) {
  ClearDataFault();
  // The "?" is set before anything else, so every failing path leaves it.
  checkText[0] = '?';
  checkText[1] = '\0';
  // A thirteenth digit that is not the check digit (typed, or from a tag or a preset) is refused
  // and named, never corrected.
  const EanUpcEncoding e = EncodeMagz(p.dataText(), p.addOnText());
  // The work strings are stored even for invalid data.
  if (gQaviGlobals) StoreEanUpcWorkStrings(e, *gQaviGlobals);
  if (!e.valid) {
    NoteDataFault(MagzDataFault(p));
    // Kind 0 makes BuildMagzArt draw nothing until a later check passes.
    p.addOnKind = 0;
    return 0;
  }
  const std::size_t addOn = e.addOnDigits().size();
  // No add-on digits gives 1, two gives 2, and any other count gives 3. Five digits therefore give
  // 3.
  p.addOnKind = static_cast<std::int16_t>(addOn == 0 ? 1 : addOn == 2 ? 2 : 3);
  // A bar-width correction that leaves the narrowest bar, or the narrowest space, no width is refused
  // as unencodable data is: nothing to draw, the check digit left "?".
  if (!CorrectionDrawable(EanNarrowestOf(p), p.barWidthCorrection)) {
    NoteDataFault(EanCorrectionFault(p));
    // Clearing the encoded data keeps the work record from holding an encoding that will not be
    // drawn.
    if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
    return 0;
  }
  checkText[0] = e.checkDigit;
  return 1;
}

// Encodes again from the block's texts; `addOnKind` must come from the last CheckMagzData.
AIErr BuildMagzArt(const MagzParams& p, const AIRealMatrix& placement, std::int32_t fromDataMerge) {
  if (MagzPathCount(p.addOnKind) == 0) return kNoErr;
  const EanUpcEncoding e = EncodeMagz(p.dataText(), p.addOnText());
  if (!e.valid) return kNoErr;

  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityOn;
  o.opacity = p.opacity;
  o.textOn = 1;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintBars;
  o.overprintText = p.overprintText;
  o.perEntryCaps = 0;
  o.colorSettings = p.colorSettings;

  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = MagzPathCount(p.addOnKind);
  d.textCount = static_cast<std::int32_t>(e.textLine.size() + e.addOnText.size());
  // AllocPaths and AllocTextInfo size their storage from the two counts just set, so the counts
  // must come first.
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  const EanGeometryContext ctx = CurrentGeometryContext(p.janTextStyle);
  // The digits and the label each get the font index of their own style.
  const MagzFonts fonts{ctx.fontIndex, CurrentGeometryContext(p.labelTextStyle).fontIndex};
  // The placement is copied because BuildMagzGeometry takes a writable matrix.
  AIRealMatrix at = placement;
  if (AIErr err = BuildMagzGeometry(p, e, ctx, fonts, d, at); err != kNoErr) return err;
  // 6 is the magazine code's stored kind.
  if (gQaviGlobals) gQaviGlobals->artKind = 6;
  return BuildBarcodeArt(o, d, fromDataMerge != 0);
}
