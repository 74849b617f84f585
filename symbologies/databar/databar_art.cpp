/*
 * Checks, draws and data-merges GS1 DataBar records for the three families (DataBar-14, Expanded,
 * Limited). CheckRssData runs the family's encoder and, for a composite version, the composite
 * data check, leaving results in the shared work record (gQaviGlobals): encoded data, composite
 * kind and rows, Expanded's symbol characters and bit string. RssPathCapacity, DrawRssSymbol and
 * BuildRssArt read those values, so a check must come before any drawing. The merge and serial
 * helpers split a field into linear and 2-D parts only when the version draws a component. The
 * templated *Of wrappers reach the record through RssBlock for the symbology table and are
 * instantiated here for each family.
 */
#include "symbologies/databar/databar_art.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_types.h"
#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/panel/data_fault.h"
#include "barcode/panel/field_names.h"
#include "barcode/text_utils.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/databar_versions.h"
#include "symbologies/databar/rss14.h"
#include "symbologies/gs1/gs1_reading.h"
#include "symbologies/databar/rss14_geometry.h"
#include "symbologies/databar/rss_expanded.h"
#include "symbologies/databar/rss_expanded_geometry.h"
#include "symbologies/databar/rss_limited.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/gs1/gs1_serial.h"

namespace databar_art_detail {
namespace {

// The version the check and the drawing use: the record's, or the first for one that names no symbol.
std::int16_t DrawnVersion(const Params_RSS& p, RssFamily family) {
  // A version RssVersionOf rejects is drawn as version 0, so the check, the geometry and the path
  // count all agree on one symbol.
  return RssVersionOf(family, p.version).valid ? p.version : 0;
}
// What that version is.
RssVersionInfo DrawnVersionInfo(const Params_RSS& p, RssFamily family) {
  // Same fallback as DrawnVersion, returning the description rather than the number, so callers
  // never see the invalid entry's fields.
  const RssVersionInfo v = RssVersionOf(family, p.version);
  return v.valid ? v : RssVersionOf(family, 0);
}

// The encoder works on this copy; the record's field changes only once the data are accepted.
PascalText PascalCopy(const std::uint8_t (&field)[256]) {
  PascalText text{};
  std::memcpy(text.data(), field, text.size());
  return text;
}

DataBarTextBlock TextBlockOf(const TextStyle& style, std::int16_t placement, double tracking, double ratio,
                             double offsetX, double offsetY) {
  DataBarTextBlock b;
  b.fontSize = style.fontSize;
  b.placement = placement;
  b.tracking = tracking;
  b.ratio = ratio;
  b.offsetX = offsetX;
  b.offsetY = offsetY;
  return b;
}

// The version is the drawn one, not the raw record value, and the int switches become bools.
DataBarGeometryParams GeometryOf(const Params_RSS& p, RssFamily family) {
  DataBarGeometryParams g;
  g.version = DrawnVersion(p, family);
  g.moduleWidth = p.moduleWidth;
  g.barHeight = p.barHeight;
  g.truncatedHeight = p.truncatedHeight;
  g.stackedRowHeight = p.stackedRowHeight;
  g.rowHeight2D = p.rowHeight2D;
  g.separatorHeight = p.separatorHeight;
  g.limitedSeparatorHeight = p.limitedSeparatorHeight;
  g.segmentsPerRow = p.segmentsPerRow;
  g.leftMargin = p.leftMargin;
  g.rightMargin = p.rightMargin;
  g.topMargin = p.topMargin;
  g.bottomMargin = p.bottomMargin;
  g.scale = p.scale;
  g.barWidthReduction = p.barWidthReduction;
  g.linearTextShown = p.linearTextShown != 0;
  g.compositeTextShown = p.compositeTextShown != 0;
  g.joinedTexts = p.joinedTexts != 0;
  g.linearText = TextBlockOf(p.linearStyle, p.linearPlacement, p.linearTracking, p.linearRatio, p.linearOffsetX,
                             p.linearOffsetY);
  g.compositeText = TextBlockOf(p.compositeStyle, p.compositePlacement, p.compositeTracking, p.compositeRatio,
                                p.compositeOffsetX, p.compositeOffsetY);
  return g;
}

// The font found in the host's list for a style and its vertical metrics.
DataBarTextFace FaceOf(const TextStyle& style) {
  // FindTextFont may rewrite its argument's index, so it works on a copy: the found font's index
  // is used when the lookup succeeds, else the style's own. Metrics always come from the original
  // style.
  DataBarTextFace face;
  TextStyle found = style;
  face.fontIndex = FindTextFont(found) ? found.fontIndex : style.fontIndex;
  GetTextVerticalMetrics(style, &face.ascent, &face.descent);
  return face;
}

// Text output follows the linear text switch alone. Per-entry caps are always 0 here.
BarcodeArtOptions ArtOptionsOf(const Params_RSS& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityOn;
  o.opacity = p.opacity;
  o.textOn = p.linearTextShown;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintBars;
  o.overprintText = p.overprintText;
  o.perEntryCaps = 0;
  o.colorSettings = p.colorSettings;
  return o;
}

// The return after the switch covers a value outside the three enumerators.
BarcodeKind KindOf(RssFamily family) {
  switch (family) {
    case RssFamily::k14: return BarcodeKind::kDataBar;
    case RssFamily::kExpanded: return BarcodeKind::kDataBarExpanded;
    case RssFamily::kLimited: return BarcodeKind::kDataBarLimited;
  }
  return BarcodeKind::kDataBar;
}

}  // namespace
}  // namespace databar_art_detail

namespace dba = databar_art_detail;

// checkText starts as "?", so an early return leaves it that way. Without a work record the result
// is 0 and nothing else is touched.
int CheckRssData(Params_RSS& p, RssFamily family, char* checkText) {
  checkText[0] = '?';
  checkText[1] = '\0';
  if (!gQaviGlobals) return 0;
  // Cleared first, so any fault noted below belongs to this check alone.
  ClearDataFault();
  const RssVersionInfo v = dba::DrawnVersionInfo(p, family);
  // Step 1: the family's encoder on a copy; an accepted text is stored back normalised.
  PascalText linear = dba::PascalCopy(p.linearData);
  char check[2] = {'?', '\0'};
  int linearOk = 0;
  switch (family) {
    case RssFamily::k14: linearOk = EncodeRss14(linear, check); break;
    case RssFamily::kExpanded: {
      // The flag is narrowed to 0 or 1 before the encoder sees it. It is written back only when
      // the data are accepted, so a rejected text leaves the record's flag as it was.
      std::int16_t checkFlag = static_cast<std::int16_t>(p.checkDigitFlag != 0 ? 1 : 0);
      linearOk = EncodeRssExpanded(linear, checkFlag, v.stacked, v.composite != 0, p.expandedExcluded, check);
      if (linearOk) p.checkDigitFlag = checkFlag;
      break;
    }
    case RssFamily::kLimited: linearOk = EncodeRssLimited(linear, check); break;
  }
  // Only accepted data are stored back, as the whole field including its length byte.
  if (linearOk) std::memcpy(p.linearData, linear.data(), sizeof p.linearData);
  checkText[0] = check[0];
  // An empty check leaves checkText empty. Otherwise both of the encoder's characters are copied,
  // so checkText needs room for 2 bytes.
  checkText[1] = check[0] == '\0' ? '\0' : check[1];
  // Step 2: the component's kind, then its check for a composite version.
  gQaviGlobals->composite.kind = v.composite == 1 ? kCompositeCcA : kCompositeCcB;
  int compositeOk = 1;
  if (v.composite != 0) {
    PascalText composite = dba::PascalCopy(p.compositeData);
    // The 2-D data continue the linear data's element strings: one list, read as accepted above.
    Gs1Reading linearReading;
    // Here the (01) value is the work record's encoded data followed by the first check character.
    // A rejected linear text leaves linearReading empty, so the 2-D data are checked against no
    // elements.
    if (linearOk && family == RssFamily::k14) {
      // DataBar-14 holds one element string, (01) and the GTIN with its check digit, as read above:
      // the 2-D data are checked against its AI and value
      Gs1Element gtin;
      gtin.ai.append("01");
      gtin.value.append(WorkText(gQaviGlobals->encodedData));
      gtin.value.append(std::string_view(check, 1));
      linearReading.elements.push_back(std::move(gtin));
    } else if (linearOk) {
      // Expanded reads its text with its own excluded characters; Limited reads it with none.
      linearReading = ReadGs1Text(p.linearText(), family == RssFamily::kExpanded ? BoundedFieldText(p.expandedExcluded)
                                                                                 : std::string_view());
    }
    // The 2-D check receives the family's excluded set, the version's column entry and the linear
    // elements as one range.
    compositeOk = CheckCompositeData(composite, RssExcludedOf(p, family), v.columnEntry,
                                     {linearReading.elements.begin(), linearReading.elements.end()});
  }
  // A scale that leaves the module narrower than any panel draws, or a correction that leaves a bar
  // or a space no width, is named, as on the other linear panels.
  const std::string scaleFault = ScaledElementFault(kModuleWidthFieldName, p.moduleWidth, p.scale);
  // The correction is tested only when the scale passes, so at most one of the two faults is ever
  // noted.
  const bool corrected = scaleFault.empty() && RssCorrectionDrawable(p);
  // The fault is noted only when both encoders accepted the data, so an encoder's own fault is not
  // replaced. The scale fault is preferred over the correction fault.
  if (linearOk && compositeOk && !corrected)
    NoteDataFault(scaleFault.empty() ? std::string_view(kCorrectionFault) : scaleFault);
  // A height that draws nothing also fails here, but no fault is noted for it in this function.
  if (linearOk && compositeOk && RssHeightsDrawable(p, family) && corrected) return 1;
  // Any failure empties the encoded data, so a later draw of DataBar-14 or Limited gets empty
  // text.
  gQaviGlobals->encodedData[0] = 0;
  return 0;
}

// Example: a DataBar-14 version whose linearKind is 2 with stackedRowHeight 0 gives false, even
// when barHeight is positive.
bool RssHeightsDrawable(const Params_RSS& p, RssFamily family) {
  const RssVersionInfo v = dba::DrawnVersionInfo(p, family);
  double bars = p.barHeight;
  if (family == RssFamily::k14 && v.linearKind == 1) bars = p.truncatedHeight;
  if (family == RssFamily::k14 && v.linearKind == 2) bars = p.stackedRowHeight;
  return bars > 0 && (v.composite == 0 || p.rowHeight2D > 0);
}

int CheckRss14Data(Params_RSS& p, char* checkText) { return CheckRssData(p, RssFamily::k14, checkText); }
int CheckRssExpandedData(Params_RSS& p, char* checkText) { return CheckRssData(p, RssFamily::kExpanded, checkText); }
int CheckRssLimitedData(Params_RSS& p, char* checkText) { return CheckRssData(p, RssFamily::kLimited, checkText); }

// Rows and symbol characters come from the last check's work record. Without a record, or without
// a component, r is 0. Example: DataBar-14 linearKind 0 with r 10 gives 24 + 260 + 44 = 328.
std::int32_t RssPathCapacity(const Params_RSS& p, RssFamily family) {
  const RssVersionInfo v = dba::DrawnVersionInfo(p, family);
  const std::int32_t r = gQaviGlobals && v.composite != 0 ? gQaviGlobals->composite.rows : 0;
  switch (family) {
    case RssFamily::k14: {
      // Omnidirectional and Truncated 24, Stacked 48, Stacked Omnidirectional 92 paths.
      const std::int32_t linear = v.linearKind <= 1 ? 24 : v.linearKind == 2 ? 48 : 92;
      if (v.composite == 0) return linear;
      return v.linearKind <= 1 ? linear + 26 * r + 44 : linear + 15 * r + 22;
    }
    case RssFamily::kExpanded: {
      const std::int32_t s = gQaviGlobals ? gQaviGlobals->expanded.symbolCharacters : 0;
      // A segments-per-row value below 2 counts as 2, so the division below never divides by 0 or
      // 1.
      const std::int32_t perRow = std::max<std::int32_t>(p.segmentsPerRow, 2);
      const std::int32_t e = 4 * s + 3 + (3 * s) / 2;
      const std::int32_t f = 3 * ((15 * ((s + 1) / 2) + 17 * s) / 2);
      std::int32_t n = e;
      // Example: stacked with s 4 and perRow 2 gives e 25, f 147 and 2 × (2 − 1) = 2, so n = 174.
      // A composite with r 3 then adds 49 + 78, for 301.
      if (v.stacked && s > perRow) n = e + f + 2 * ((s + perRow - 1) / perRow - 1);
      if (v.composite != 0) n += f / 3 + 26 * r;
      return n;
    }
    // Limited: 24 paths alone, or 22r + 57 with a component (r 2 gives 101).
    case RssFamily::kLimited: return v.composite == 0 ? 24 : 22 * r + 57;
  }
  return 0;
}

AIErr DrawRssSymbol(const Params_RSS& p, RssFamily family, BarcodeDrawing& d, AIRealMatrix& placement,
                    TextInfoAllocator& textBlocks) {
  if (!gQaviGlobals) return kBadParameterErr;
  // The count must be set before AllocPaths, which sizes the buffer from it.
  d.pathCount = RssPathCapacity(p, family);
  // every builder writes each entry it counts whole (DataBarBars, SetDataBarBackground)
  if (AIErr err = d.AllocPaths(PathInit::kPointsOnly); err != kNoErr) return err;
  // Two text records are allocated only when the linear text is shown; otherwise textCount stays
  // as the drawing set it.
  if (p.linearTextShown) {
    d.textCount = 2;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  const DataBarGeometryParams g = dba::GeometryOf(p, family);
  DataBarDrawInputs in;
  in.linearText = WorkText(gQaviGlobals->readableText);
  in.compositeText = WorkText(gQaviGlobals->compositeDisplayText);
  // Without text the faces stay default-constructed.
  if (p.linearTextShown) {  // the faces only matter for text records
    in.linearFace = dba::FaceOf(p.linearStyle);
    in.compositeFace = dba::FaceOf(p.compositeStyle);
  }
  in.ctx = CurrentGeometryContext();  // the text faces come from FaceOf
  switch (family) {
    case RssFamily::k14: return BuildRss14Geometry(g, WorkText(gQaviGlobals->encodedData), in, d, placement);
    case RssFamily::kLimited: return BuildRssLimitedGeometry(g, WorkText(gQaviGlobals->encodedData), in, d, placement);
    case RssFamily::kExpanded: {
      // Expanded draws from the bit string the check left, not from the encoded text. The length
      // is bounded by kBitStrRssExpBytes, so an unterminated buffer is not overrun. A null string
      // gives kBadParameterErr.
      const char* bits = gQaviGlobals->bitStr_RSSExp;
      if (!bits) return kBadParameterErr;
      return BuildRssExpandedGeometry(g, std::string_view(bits, strnlen(bits, kBitStrRssExpBytes)), in, d, placement);
    }
  }
  return kBadParameterErr;
}

// The drawing's destructor frees its paths and text on each return. The art kind is recorded only
// after the symbol has been drawn.
AIErr BuildRssArt(const Params_RSS& p, RssFamily family, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  AIRealMatrix at = placement;
  if (AIErr err = DrawRssSymbol(p, family, d, at, textBlocks); err != kNoErr) return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(dba::KindOf(family));
  return BuildBarcodeArt(dba::ArtOptionsOf(p), d, mergeRun != 0);
}

AIErr BuildRss14Art(const Params_RSS& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildRssArt(p, RssFamily::k14, placement, mergeRun);
}
AIErr BuildRssExpandedArt(const Params_RSS& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildRssArt(p, RssFamily::kExpanded, placement, mergeRun);
}
AIErr BuildRssLimitedArt(const Params_RSS& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildRssArt(p, RssFamily::kLimited, placement, mergeRun);
}

namespace {

// With no composite version the whole field is the linear data, with "&" kept as a character.
RssMergeParts SplitRssMergeField(const Params_RSS& templ, RssFamily family, std::string_view field) {
  RssMergeParts parts;
  if (RssVersionHasComposite(templ, family)) SplitAmpersandParts(field, &parts.linear, &parts.composite);
  else parts.linear.assign(field);
  return parts;
}

}  // namespace

std::string_view RssMergePartTooLong(const Params_RSS& templ, RssFamily family, std::string_view field) {
  const RssMergeParts parts = SplitRssMergeField(templ, family, field);
  // The linear part is tested first, so when both parts are too long only the linear part is
  // named. Its label depends on whether the version has a 2-D part.
  if (parts.linear.size() > kAmpersandDataMaxBytes) return RssVersionHasComposite(templ, family) ? "リニア部" : "データ";
  if (parts.composite.size() > kAmpersandDataMaxBytes) return "2D部";
  return {};
}

std::optional<RssMergeParts> RssMergePartsOf(const Params_RSS& templ, RssFamily family, std::string_view field) {
  // Any part that is too long refuses the whole field; nothing is ever cut.
  if (!RssMergePartTooLong(templ, family, field).empty()) return std::nullopt;
  return SplitRssMergeField(templ, family, field);
}

void PutRssMergeData(Params_RSS& p, RssFamily family, std::string_view field, AIArtHandle target) {
  // A refused field stores both data fields empty.
  const std::optional<RssMergeParts> parts = RssMergePartsOf(p, family, field);
  StoreCutPascalField(p.linearData, parts ? std::string_view(parts->linear) : std::string_view());
  StoreCutPascalField(p.compositeData, parts ? std::string_view(parts->composite) : std::string_view());
  // The version falls back to its linear-only version when the field is refused or has no 2-D
  // part. The target art is set in every case.
  if (!parts || parts->composite.empty()) p.version = RssLinearVersionOf(family, p.version);
  p.targetArt = target;
}

bool RssVersionHasComposite(const Params_RSS& p, RssFamily family) {
  // Thresholds as version numbers: DataBar-14 from 5, Limited from 2, Expanded from 3.
  return p.version >= (family == RssFamily::k14 ? 5 : family == RssFamily::kLimited ? 2 : 3);
}

template <RssFamily F>
int CheckRssDataOf(ParamsHeader* block, char* checkText) {
  return CheckRssData(RssBlock(*block), F, checkText);
}
template <RssFamily F>
AIErr BuildRssArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildRssArt(RssBlock(*block), F, placement, mergeRun);
}
template <RssFamily F>
void PutRssMergeDataOf(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  PutRssMergeData(RssBlock(*block), F, field, target);
}
template <RssFamily F>
std::optional<std::string> TakeRssMergeFieldOf(const ParamsHeader& templ, std::string_view field) {
  // An accepted field is returned whole; it is split later by PutRssMergeData.
  const std::string_view tooLong = RssMergePartTooLong(RssBlock(templ), F, field);
  if (tooLong.empty()) return std::string(field);
  NoteDataFault(TooLongFault(kAmpersandDataMaxBytes, tooLong));
  return std::nullopt;
}
namespace {
template <RssFamily F>
bool HasComposite(const Params_RSS& p) {
  return RssVersionHasComposite(p, F);
}
}  // namespace
// The excluded characters the linear data are read with (DataBar-14 and Limited read it without).
template <RssFamily F>
std::string_view RssLinearExcluded(const Params_RSS& p) {
  return F == RssFamily::kExpanded ? BoundedFieldText(p.expandedExcluded) : std::string_view();
}
template <RssFamily F>
SerialStartData RssSerialStartDataOf(const ParamsHeader& block) {
  const Params_RSS& p = RssBlock(block);
  const std::string_view composite = HasComposite<F>(p) ? p.compositeText() : std::string_view{};
  // Example: Expanded with checkDigitFlag 0 gives no warning; DataBar-14 and Limited always warn.
  const bool warning = F != RssFamily::kExpanded || p.checkDigitFlag != 0;
  return SerialStartData{JoinSerialParts(p.linearText(), composite), warning};
}
template <RssFamily F>
std::optional<std::string> RssSerialCopyDataOf(const ParamsHeader& block, std::string_view value) {
  const Params_RSS& p = RssBlock(block);
  std::optional<std::string> copy = Gs1TwoPartSerialCopy(RssSerialStartDataOf<F>(block).value, value, RssLinearExcluded<F>(p),
                                                         RssSerialExcludedOf<F>(block));
  // A template without a 2-D part takes its data whole (RssMergePartsOf): the copy's linear data
  // as they are, "&" a character of them, not in the joined form.
  if (copy && !HasComposite<F>(p)) {
    std::string linear, second;
    SplitAmpersandParts(*copy, &linear, &second);
    // A copy that yields a second part when the template has none is refused rather than stored.
    if (!second.empty()) return std::nullopt;
    *copy = std::move(linear);
  }
  return copy;
}
template <RssFamily F>
std::string_view RssSerialExcludedOf(const ParamsHeader& block) {
  const Params_RSS& p = RssBlock(block);
  // Expanded always uses its own excluded set. The other two use p.excluded only with a component.
  if (F == RssFamily::kExpanded) return BoundedFieldText(p.expandedExcluded);
  return HasComposite<F>(p) ? BoundedFieldText(p.excluded) : std::string_view();
}
template <RssFamily F>
std::vector<bool> RssSerialLiteralBytesOf(const ParamsHeader& block, std::string_view typed) {
  return Gs1TwoPartSerialNumberBytes(typed, RssLinearExcluded<F>(RssBlock(block)), RssSerialExcludedOf<F>(block),
                                     RssSerialStartDataOf<F>(block).value);
}
template <RssFamily F>
std::optional<std::vector<bool>> RssSerialCountedBytesOf(const ParamsHeader& block, std::string_view typed) {
  return Gs1TwoPartSerialCountedBytes(typed, RssLinearExcluded<F>(RssBlock(block)), RssSerialExcludedOf<F>(block));
}
// The templates are defined in this file only, so just these three families of each wrapper can be
// linked by other files.
template int CheckRssDataOf<RssFamily::k14>(ParamsHeader*, char*);
template int CheckRssDataOf<RssFamily::kExpanded>(ParamsHeader*, char*);
template int CheckRssDataOf<RssFamily::kLimited>(ParamsHeader*, char*);
template AIErr BuildRssArtOf<RssFamily::k14>(ParamsHeader*, const AIRealMatrix&, std::int32_t);
template AIErr BuildRssArtOf<RssFamily::kExpanded>(ParamsHeader*, const AIRealMatrix&, std::int32_t);
template AIErr BuildRssArtOf<RssFamily::kLimited>(ParamsHeader*, const AIRealMatrix&, std::int32_t);
template void PutRssMergeDataOf<RssFamily::k14>(ParamsHeader*, std::string_view, AIArtHandle);
template void PutRssMergeDataOf<RssFamily::kExpanded>(ParamsHeader*, std::string_view, AIArtHandle);
template void PutRssMergeDataOf<RssFamily::kLimited>(ParamsHeader*, std::string_view, AIArtHandle);
template std::optional<std::string> TakeRssMergeFieldOf<RssFamily::k14>(const ParamsHeader&, std::string_view);
template std::optional<std::string> TakeRssMergeFieldOf<RssFamily::kExpanded>(const ParamsHeader&, std::string_view);
template std::optional<std::string> TakeRssMergeFieldOf<RssFamily::kLimited>(const ParamsHeader&, std::string_view);
template SerialStartData RssSerialStartDataOf<RssFamily::k14>(const ParamsHeader&);
template SerialStartData RssSerialStartDataOf<RssFamily::kExpanded>(const ParamsHeader&);
template SerialStartData RssSerialStartDataOf<RssFamily::kLimited>(const ParamsHeader&);
template std::optional<std::string> RssSerialCopyDataOf<RssFamily::k14>(const ParamsHeader&, std::string_view);
template std::optional<std::string> RssSerialCopyDataOf<RssFamily::kExpanded>(const ParamsHeader&, std::string_view);
template std::optional<std::string> RssSerialCopyDataOf<RssFamily::kLimited>(const ParamsHeader&, std::string_view);
template std::string_view RssSerialExcludedOf<RssFamily::k14>(const ParamsHeader&);
template std::string_view RssSerialExcludedOf<RssFamily::kExpanded>(const ParamsHeader&);
template std::string_view RssSerialExcludedOf<RssFamily::kLimited>(const ParamsHeader&);
template std::vector<bool> RssSerialLiteralBytesOf<RssFamily::k14>(const ParamsHeader&, std::string_view);
template std::vector<bool> RssSerialLiteralBytesOf<RssFamily::kExpanded>(const ParamsHeader&, std::string_view);
template std::vector<bool> RssSerialLiteralBytesOf<RssFamily::kLimited>(const ParamsHeader&, std::string_view);
template std::optional<std::vector<bool>> RssSerialCountedBytesOf<RssFamily::k14>(const ParamsHeader&, std::string_view);
template std::optional<std::vector<bool>> RssSerialCountedBytesOf<RssFamily::kExpanded>(const ParamsHeader&, std::string_view);
template std::optional<std::vector<bool>> RssSerialCountedBytesOf<RssFamily::kLimited>(const ParamsHeader&, std::string_view);
