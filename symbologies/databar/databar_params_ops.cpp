/*
 * Builds, initialises, clamps and stores the values of the DataBar parameter record.
 * RssFactoryNumbers fills a zeroed record from constants alone, and SetRssFactoryValues adds
 * colours, resolved fonts and two derived values on top. The three Init functions and the
 * InitRssParamsOf template run SetRssFactoryValues before handing the header to
 * InitialisePresetBlock. ClampRssParams checks each value read from outside against a fresh
 * RssFactoryNumbers record, which supplies the fallbacks. The text stores cut their input at a
 * UTF-8 boundary into length-prefixed or zero-filled fields.
 */
#include "symbologies/databar/databar_params_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/symbol_frame.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/databar/databar_versions.h"

namespace databar_params_detail {
namespace {

// The factory rows of the three panels (types 20, 21, 22) name their preset files.
std::size_t FactoryRowOf(RssFamily family) {
  switch (family) {
    case RssFamily::k14: return 20;
    case RssFamily::kLimited: return 21;
    case RssFamily::kExpanded: return 22;
  }
  // Reached only for a value outside the three enumerators, which falls back to the DataBar-14
  // row.
  return 20;
}

// Factory data texts: Expanded gets the longer linear sample and its own 2-D sample, while
// DataBar-14 and Limited share the other two.
constexpr std::string_view kGtinSample = "(01)0490123456789";
constexpr std::string_view kExpandedSample = "(01)04901234567894(3103)001750(11)070401";
constexpr std::string_view kCompositeSample = "(17)070401(10)A123456";
constexpr std::string_view kExpandedCompositeSample = "(90)12BCQ41";

// Text offsets are points: the longest length of the panel, 5779.558 mm, is 16383 pt.
constexpr double kMostOffsetPt = 16383;

// The factory values must be in place first, because fields the preset record lacks keep whatever
// the block holds when InitialisePresetBlock runs.
void InitRssParamsFor(Params_RSS& p, RssFamily family) {
  SetRssFactoryValues(p, family);
  InitialisePresetBlock(&p.header);
}

// The name of a length of the block as the panel's label shows it (the total height under none).
std::string_view RssLengthFieldName(double Params_RSS::*length) {
  // Compared by member pointer. A length not named here falls to BarFieldName, with the linear bar
  // height name as its default.
  if (length == &Params_RSS::truncatedHeight || length == &Params_RSS::stackedRowHeight)
    return kLinearBarHeightFieldName;  // shown in the bar height's field for those versions
  if (length == &Params_RSS::rowHeight2D) return kCompositeBarHeightFieldName;
  if (length == &Params_RSS::limitedSeparatorHeight || length == &Params_RSS::separatorHeight)
    return kSeparatorHeightFieldName;
  return BarFieldName(length, kLinearBarHeightFieldName);
}

}  // namespace
}  // namespace databar_params_detail

namespace dbp = databar_params_detail;

// Used both for the factory numbers and for the initial settings in ReadRssPreset, so both paths
// store the same sample.
std::string_view RssFactoryLinearData(RssFamily family) {
  return family == RssFamily::kExpanded ? dbp::kExpandedSample : dbp::kGtinSample;
}

Params_RSS RssFactoryNumbers(RssFamily family) {
  // Value-initialised, so every field the family switch below skips stays 0 for that family.
  Params_RSS p{};
  // The row picked by FactoryRowOf supplies both preset file names copied into the header.
  const BarcodeFactoryRow& files = kBarcodeFactory[dbp::FactoryRowOf(family)];
  CopyUtf8Bounded(p.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, files.oldPresetFile);
  // -1 marks a version the panel has not set yet, and ClampRssParams leaves -1 as it is.
  p.version = -1;
  StoreRssLinearData(p, RssFactoryLinearData(family));
  StoreRssCompositeData(p, family == RssFamily::kExpanded ? dbp::kExpandedCompositeSample : dbp::kCompositeSample);
  p.linearTextShown = 1;
  p.compositeTextShown = 1;
  p.scale = 1.0;
  p.moduleWidth = 0.254;
  p.rowHeight2D = 0.508;
  // Expanded gets 4 segments per row, which passes the clamp's even 2-20 test. Limited leaves
  // separatorHeight at 0 and uses limitedSeparatorHeight instead.
  switch (family) {
    case RssFamily::k14:
      p.barHeight = 8.382;
      p.truncatedHeight = 3.302;
      p.stackedRowHeight = 1.27;
      p.separatorHeight = 0.254;
      break;
    case RssFamily::kExpanded:
      p.segmentsPerRow = 4;
      p.checkDigitFlag = 1;
      p.barHeight = 8.636;
      p.separatorHeight = 0.254;
      break;
    case RssFamily::kLimited:
      p.barHeight = 2.54;
      p.limitedSeparatorHeight = 0.254;
      break;
  }
  p.linearPlacement = p.compositePlacement = 4;  // "下中央"
  p.linearRatio = p.compositeRatio = 100;
  return p;
}

void SetRssFactoryValues(Params_RSS& p, RssFamily family) {
  // The whole-record assignment resets every field, header included, before colours and fonts are
  // added.
  p = RssFactoryNumbers(family);
  InitColorSlots(p.colorSettings.slots);
  ResolveTextFont(p.linearStyle, kRssTextHeightMm);
  ResolveTextFont(p.compositeStyle, kRssTextHeightMm);
  // Derived from the resolved linear size, so it must come after ResolveTextFont. For example, a
  // linear font size of 5 pt gives -6 pt.
  p.compositeOffsetY = -kRssCompositeLineRatio * p.linearStyle.fontSize;
  // The factory margins are 0, so the total equals the bar height, for example 8.382 for
  // DataBar-14.
  p.totalHeight = p.barHeight + p.topMargin + p.bottomMargin;
}

void InitRss14Params(Params_RSS& p) { dbp::InitRssParamsFor(p, RssFamily::k14); }
void InitRssExpandedParams(Params_RSS& p) { dbp::InitRssParamsFor(p, RssFamily::kExpanded); }
void InitRssLimitedParams(Params_RSS& p) { dbp::InitRssParamsFor(p, RssFamily::kLimited); }

template <RssFamily F>
void InitRssParamsOf(ParamsHeader* block) {
  // The table hands over only the header, which is reinterpreted as the whole record.
  dbp::InitRssParamsFor(RssBlock(*block), F);
}
// Explicit instantiations for the three families, because the template body is defined only in
// this file.
template void InitRssParamsOf<RssFamily::k14>(ParamsHeader*);
template void InitRssParamsOf<RssFamily::kExpanded>(ParamsHeader*);
template void InitRssParamsOf<RssFamily::kLimited>(ParamsHeader*);

void ClampRssParams(Params_RSS& p, RssFamily family) {
  // A fresh factory record is the fallback for each value the holds reject.
  const Params_RSS f = RssFactoryNumbers(family);
  // Only version is exempt when it is -1; lastValidVersion has no such exemption, so -1 there
  // becomes 0 if the list has no row -1.
  const bool version = p.version != -1 && !RssVersionOf(family, p.version).valid;
  const bool lastValid = !RssVersionOf(family, p.lastValidVersion).valid;
  const bool segments =
      family == RssFamily::kExpanded && (p.segmentsPerRow < 2 || p.segmentsPerRow > 20 || p.segmentsPerRow % 2 != 0);
  // All three checks are made before any reset, so NoteHeldRead receives one combined result.
  NoteHeldRead(version || lastValid || segments);
  if (version) p.version = 0;
  if (lastValid) p.lastValidVersion = 0;
  if (segments) p.segmentsPerRow = 4;
  HoldReadCode(p.linearPlacement, 4, 0, 11, kPlacementFieldName);
  HoldReadCode(p.compositePlacement, 4, 0, 11, kPlacementFieldName);
  HoldReadCode(p.sizeBasis, 0, 0, 1);

  // The scale limits are percentages, divided by 100 to match the stored factor. The scale is held
  // first because the length limits below depend on it.
  HoldReadValue(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100, kScaleFieldName);
  // Lengths are stored unscaled; the limits hold for the length shown, length x scale.
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  // Signed limits, used only for the top and bottom margins, which may go negative.
  const LimitPair offset = StoredLengthLimits(kSignedLengthLimits, p.scale);
  // Uses the scale held above, so a module width is judged at the size it is drawn.
  HoldReadElement(p.moduleWidth, f.moduleWidth, p.scale, kModuleWidthFieldName);
  HoldReadDerivedLength(p.totalHeight, f.totalHeight, kLengthLimits, p.scale);
  for (double Params_RSS::*l :
       {&Params_RSS::barHeight, &Params_RSS::truncatedHeight, &Params_RSS::stackedRowHeight,
        &Params_RSS::rowHeight2D, &Params_RSS::limitedSeparatorHeight, &Params_RSS::separatorHeight,
        &Params_RSS::leftMargin, &Params_RSS::rightMargin})
    HoldReadValue(p.*l, f.*l, length, dbp::RssLengthFieldName(l));
  // A height that draws nothing takes the factory value (the family's heights are all above 0).
  for (double Params_RSS::*height :
       {&Params_RSS::barHeight, &Params_RSS::truncatedHeight, &Params_RSS::stackedRowHeight, &Params_RSS::rowHeight2D})
    if (p.*height <= 0) p.*height = f.*height;
  // Both margins share one field name, as the panel shows them in one field.
  HoldReadValue(p.topMargin, f.topMargin, offset, kTopBottomMarginsFieldName);
  HoldReadValue(p.bottomMargin, f.bottomMargin, offset, kTopBottomMarginsFieldName);
  // Comes after moduleWidth and scale are held, because RssNarrowest multiplies them.
  HoldReadCorrection(p.barWidthReduction, RssNarrowest(p), kBarWidthCorrectionLimits);
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  // Both text styles get the same size and style-kind rules.
  for (TextStyle* style : {&p.linearStyle, &p.compositeStyle}) {
    HoldReadFontSize(style->fontSize, kFontSizeLimits.lower, kFontSizeLimits, kFontSizeFieldName);
    HoldReadStyleKind(style->styleKind);
  }
  for (double* tracking : {&p.linearTracking, &p.compositeTracking})
    HoldReadValue(*tracking, 0, kTrackingLimits, kTrackingFieldName);
  for (double* ratio : {&p.linearRatio, &p.compositeRatio})
    HoldReadValue(*ratio, 100, kHorizontalScaleLimits, kHorizontalScaleFieldName);
  // Offsets are points, not scaled lengths, so they use the fixed bound rather than
  // StoredLengthLimits.
  for (double* offset : {&p.linearOffsetX, &p.linearOffsetY, &p.compositeOffsetX, &p.compositeOffsetY})
    HoldReadValue(*offset, 0, -dbp::kMostOffsetPt, dbp::kMostOffsetPt, kTextOffsetFieldName);
  for (std::int32_t Params_RSS::*flag :
       {&Params_RSS::overprintBars, &Params_RSS::overprintText, &Params_RSS::opacityOn, &Params_RSS::linearTextShown,
        &Params_RSS::checkDigitFlag, &Params_RSS::compositeTextShown, &Params_RSS::outlineText, &Params_RSS::inverted,
        &Params_RSS::joinedTexts})
    HoldReadFlag(p.*flag);
  // Forces a terminator even when a read filled all 32 bytes.
  p.excluded[sizeof p.excluded - 1] = '\0';
  p.expandedExcluded[sizeof p.expandedExcluded - 1] = '\0';
}

namespace {

// The length byte comes first, then at most 255 bytes. Readers such as linearText() go by that
// byte, so bytes past it are never read.
void StorePascal255(std::uint8_t (&field)[256], std::string_view text) {
  const std::string_view kept = Utf8Prefix(text, sizeof field - 1);
  field[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), field + 1);
}

}  // namespace

void StoreRssLinearData(Params_RSS& p, std::string_view data) { StorePascal255(p.linearData, data); }
void StoreRssCompositeData(Params_RSS& p, std::string_view data) { StorePascal255(p.compositeData, data); }

void StoreRssExcluded(Params_RSS& p, RssFamily family, std::string_view excluded) {
  char* field = RssExcludedOf(p, family);
  // Clears all 32 bytes first, so a shorter text leaves no tail of the old one and an empty text
  // leaves the field all zero; both excluded fields have this size.
  std::memset(field, 0, sizeof p.excluded);
  if (!excluded.empty()) CopyUtf8Bounded(std::span<char>(field, sizeof p.excluded), excluded);
}
