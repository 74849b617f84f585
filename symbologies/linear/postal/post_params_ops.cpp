/*
 * Builds the factory values of the block shared by the Japan Post and POSTNET panels, initialises
 * a host block from them, and holds values read from outside to the panel's limits.
 * PostFactoryNumbers is the core that needs no host. SetPostFactoryValues adds the colours and the
 * resolved font on top of it. ClampPostParams uses the same factory values as the replacement for
 * each bad field. PostSpaceMm and PostNarrowest give the narrowest bar and space, which bound the
 * bar-width correction.
 */
#include "symbologies/linear/postal/post_params_ops.h"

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

// These are the factory long-bar (Japan Post) and full-bar (POSTNET) heights, so the standard text
// size follows the panel's tallest bar.
double PostReferenceHeightMm(PostPanel panel) { return panel == PostPanel::kJapanPost ? 3.6 : 3.175; }

PostParams PostFactoryNumbers(PostPanel panel) {
  const bool japan = panel == PostPanel::kJapanPost;
  // POSTNET starts from the Japan Post initialisers and overrides only its data, bar dimensions
  // and margins.
  PostParams p = japan ? PostParams{} : PostNetDefaults();
  CopyUtf8Bounded(p.header.presetFile, japan ? kPostPresetFile : kPostNetPresetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, japan ? kPostOldPresetFile : kPostNetOldPresetFile);
  // The reference height in millimetres is turned into points before the standard size is looked
  // up.
  p.textStyle.fontSize = StandardTextSize(PostReferenceHeightMm(panel) * kPointsPerMm, 0);
  return p;
}

void SetPostFactoryValues(PostParams& p, PostPanel panel) {
  // The whole block is replaced, header included, so the only header fields set are the preset
  // file names from PostFactoryNumbers. Colours and font need host calls and come after.
  p = PostFactoryNumbers(panel);
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, PostReferenceHeightMm(panel));
}

void InitPostParams(ParamsHeader* block) {
  // InitialisePresetBlock runs on a block that already holds every factory value and the panel's
  // preset file names in its header.
  SetPostFactoryValues(PostBlock(*block), PostPanel::kJapanPost);
  InitialisePresetBlock(block);
}

void InitPostNetParams(ParamsHeader* block) {
  SetPostFactoryValues(PostBlock(*block), PostPanel::kPostNet);
  InitialisePresetBlock(block);
}

void ResetPostText(PostParams& p, PostPanel panel) {
  // An empty name makes ResolveTextFont fall back to its default font, sized for the panel's
  // reference height.
  p.textStyle.fontName[0] = 0;
  ResolveTextFont(p.textStyle, PostReferenceHeightMm(panel));
  p.textPlacement = 0;
  p.horizontalScale = 100;
  p.textX = p.textY = p.tracking = 0;
}

void ClampPostParams(PostParams& p, PostPanel panel) {
  // f holds the replacement for every field that is non-finite or out of range.
  const PostParams f = PostFactoryNumbers(panel);
  // Lengths are stored divided by the scale: the limits of the shown values divided by it.
  HoldReadValue(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100, kScaleFieldName);
  // The scale is held before this because the stored limits are derived from it. For example, at
  // scale 2 a shown limit of 100 mm becomes 50 mm stored.
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  // All seven length fields share the one scaled range; each passes its own field name for the
  // message.
  for (double PostParams::*l : {&PostParams::barWidth, &PostParams::longBarHeight, &PostParams::timingBarHeight,
                                &PostParams::leftMargin, &PostParams::rightMargin, &PostParams::topMargin,
                                &PostParams::bottomMargin})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l));
  // The POSTNET space ratio is not a length and is not scaled.
  HoldReadValue(p.barPitch, f.barPitch, panel == PostPanel::kJapanPost ? length : kLengthLimits, kBarPitchFieldName);
  // The ±kPostTextPositionLimit point range is divided by the scale just like the lengths.
  const LimitPair position = StoredLengthLimits({-kPostTextPositionLimit, kPostTextPositionLimit}, p.scale);
  HoldReadValue(p.textX, f.textX, position, kTextXYFieldName);
  HoldReadValue(p.textY, f.textY, position, kTextXYFieldName);
  // This runs after the scale, bar width and pitch are held, because the correction's bound is the
  // narrowest bar and space computed from them.
  HoldReadCorrection(p.barWidthCorrection, PostNarrowest(p, panel), kBarWidthCorrectionLimits);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits.lower, kTrackingLimits.upper, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits.lower, kHorizontalScaleLimits.upper,
                kHorizontalScaleFieldName);
  HoldReadFontSize(p.textStyle.fontSize, f.textStyle.fontSize, kFontSizeLimits.lower, kFontSizeLimits.upper,
                   kFontSizeFieldName);
  HoldReadValue(p.opacity, f.opacity, 0, 1, kOpacityFieldName);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 2, kPlacementFieldName);
  // Any non-zero flag becomes 1.
  for (std::int32_t* flag :
       {&p.textShown, &p.outlineText, &p.inverted, &p.opacityEnabled, &p.overprintBars, &p.overprintText})
    *flag = *flag ? 1 : 0;
}

double PostSpaceMm(const PostParams& p, PostPanel panel) {
  // Factory examples: for Japan Post 1.2 − 0.6 = 0.6 mm; for POSTNET 0.508 × 1.3 = 0.6604 mm.
  return panel == PostPanel::kJapanPost ? p.barPitch - p.barWidth : p.barWidth * p.spaceRatio();
}

NarrowestElements PostNarrowest(const PostParams& p, PostPanel panel) {
  // Both values are multiplied by the scale because the block stores them unscaled.
  return {p.barWidth * p.scale, PostSpaceMm(p, panel) * p.scale};
}

bool PostCorrectionDrawable(const PostParams& p, PostPanel panel) {
  return CorrectionDrawable(PostNarrowest(p, panel), p.barWidthCorrection);
}
