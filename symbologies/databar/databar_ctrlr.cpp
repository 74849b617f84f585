/*
 * Panel controller shared by the three DataBar families. Setters clamp typed values to
 * RSSLimitsMin/RSSLimitsMax by their kRss*Limit index and store them in the current block; length
 * setters also pass the current Scale(). ComputeSize builds the total height from the version's
 * bar heights, separators, component rows and margins. SetSize turns a typed total back into the
 * one height field the version draws with. ValidateCode and SetCode run CheckRssData and return
 * the normalised text. Component rows and Expanded symbol characters are read from the work
 * record, so sizes and widths follow the last check. Without a block, every method returns 0, the
 * input or 1.0.
 */
#include "symbologies/databar/databar_ctrlr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "barcode/symbol_width.h"
#include "barcode/symbology_table.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/databar_versions.h"
#include "symbologies/databar/rss14.h"
#include "symbologies/databar/rss_expanded_geometry.h"
#include "symbologies/databar/rss_limited.h"

// clang-format off
const std::array<double, kRssLimitCount> RSSLimitsMin = {
    kLengthLimits.lower,              // 0 total height
    kScaleLimits.lower,               // 1 scale %
    kBarWidthCorrectionLimits.lower,  // 2 bar width reduction
    kMinModuleMm,                     // 3 module width
    kLengthLimits.lower,              // 4 bar height
    kLengthLimits.lower,              // 5 truncated height
    kLengthLimits.lower,              // 6 stacked row height
    kLengthLimits.lower,              // 7 2-D row height
    kLengthLimits.lower,              // 8 separator height
    kLengthLimits.lower,              // 9 Limited separator height
    kLengthLimits.lower,              // 10 left margin
    kLengthLimits.lower,              // 11 right margin
    kSignedLengthLimits.lower,        // 12 top margin
    kSignedLengthLimits.lower,        // 13 bottom margin
    kFontSizeLimits.lower,            // 14 font size, times the scale
    kSignedLengthLimits.lower,        // 15 not read
    kHorizontalScaleLimits.lower,     // 16 not read
    kTrackingLimits.lower,            // 17 tracking
    kHorizontalScaleLimits.lower,     // 18 line-direction ratio
    0,                                // 19 not read
};
// Same index order as RSSLimitsMin; index 19 is 0 at both ends.
const std::array<double, kRssLimitCount> RSSLimitsMax = {
    kLengthLimits.upper,       kScaleLimits.upper,        kBarWidthCorrectionLimits.upper, kMaxLengthMm,
    kLengthLimits.upper,       kLengthLimits.upper,       kLengthLimits.upper,             kLengthLimits.upper,
    kLengthLimits.upper,       kLengthLimits.upper,       kLengthLimits.upper,             kLengthLimits.upper,
    kSignedLengthLimits.upper, kSignedLengthLimits.upper, kFontSizeLimits.upper,           kSignedLengthLimits.upper,
    kHorizontalScaleLimits.upper, kTrackingLimits.upper,  kHorizontalScaleLimits.upper,    0,
};
// clang-format on

namespace databar_ctrlr_detail {
namespace {

// Field byte 0 is the length and the text follows it, so the result holds at most 255 bytes.
std::string TextOf(const std::uint8_t (&field)[256]) { return {reinterpret_cast<const char*>(field + 1), field[0]}; }

}  // namespace
}  // namespace databar_ctrlr_detail

namespace dbc = databar_ctrlr_detail;

// The base class reads its limits through these pointers into the static arrays, indexed by the
// kRss*Limit constants.
RSSCtrlr::RSSCtrlr() {
  lowerLimits = RSSLimitsMin.data();
  upperLimits = RSSLimitsMax.data();
}

// Without a block the factor is 1.0, so widths and sizes are reported unscaled.
double RSSCtrlr::Scale() const { return HasBlock() ? UsableFactor(Block().scale) : 1.0; }

// Prefers the record's version, then the last valid one, then 0, so size and width code always
// receives a version RssVersionOf accepts.
std::int16_t RSSCtrlr::CurrentVersion() const {
  if (!HasBlock()) return 0;
  if (RssVersionOf(Family(), Block().version).valid) return Block().version;
  if (RssVersionOf(Family(), Block().lastValidVersion).valid) return Block().lastValidVersion;
  return 0;
}

// ---- switches and plain values

void RSSCtrlr::SetSizeBasis(std::int16_t basis) {
  if (HasBlock()) Block().sizeBasis = basis;
}
void RSSCtrlr::SetOutlineText(std::int32_t flag) {
  if (HasBlock()) Block().outlineText = flag;
}
void RSSCtrlr::SetInverted(std::int32_t flag) {
  if (HasBlock()) Block().inverted = flag;
}
void RSSCtrlr::SetTextPlacement(std::int16_t index) {
  if (HasBlock()) Block().linearPlacement = index;
}
std::int32_t RSSCtrlr::SetScale(double* value) {
  // The scale setter reports 0 whether or not anything was stored.
  if (HasBlock() && value) StoreScale(value, LimitAt(kRssScaleLimit), Block().scale);
  return 0;
}
std::int32_t RSSCtrlr::SetBarWidthReduction(double* value) {
  if (HasBlock() && value) StorePlain(value, LimitAt(kRssReductionLimit), Block().barWidthReduction);
  return 0;
}
std::int32_t RSSCtrlr::SetTracking(double* value) {
  if (HasBlock() && value) StorePlain(value, LimitAt(kRssTrackingLimit), Block().linearTracking);
  return 0;
}
std::int32_t RSSCtrlr::SetHorizontalScale(double* value) {
  if (HasBlock() && value) StorePlain(value, LimitAt(kRssRatioLimit), Block().linearRatio);
  return 0;
}

// ---- lengths

void RSSCtrlr::StoreRssLength(double* value, std::size_t limit, double& field) const {
  // Lengths are stored with the current scale, so a changed scale affects lengths typed after it.
  if (HasBlock() && value) StoreLength(value, LimitAt(limit), field, Scale());
}
std::int32_t RSSCtrlr::SetBarHeight(double* value) {
  if (HasBlock()) StoreRssLength(value, kRssBarHeightLimit, Block().barHeight);
  return 0;
}
std::int32_t RSSCtrlr::SetLeftMargin(double* value) {
  if (HasBlock()) StoreRssLength(value, kRssLeftMarginLimit, Block().leftMargin);
  return 0;
}
std::int32_t RSSCtrlr::SetRightMargin(double* value) {
  if (HasBlock()) StoreRssLength(value, kRssRightMarginLimit, Block().rightMargin);
  return 0;
}
std::int32_t RSSCtrlr::SetTopMargin(double* value) {
  if (HasBlock()) StoreRssLength(value, kRssTopMarginLimit, Block().topMargin);
  return 0;
}
std::int32_t RSSCtrlr::SetBottomMargin(double* value) {
  if (HasBlock()) StoreRssLength(value, kRssBottomMarginLimit, Block().bottomMargin);
  return 0;
}
std::int32_t RSSCtrlr::SetModuleWidth(double* value) {
  if (HasBlock()) StoreRssLength(value, kRssModuleWidthLimit, Block().moduleWidth);
  return 0;
}
std::int32_t RSSCtrlr::SetRowHeight2D(double* value) {
  if (HasBlock()) StoreRssLength(value, kRssRowHeight2DLimit, Block().rowHeight2D);
  return 0;
}
std::int32_t RSSCtrlr::SetSeparatorHeight(double* value) {
  if (!HasBlock()) return 0;
  // Limited keeps its own separator height and limit; the other families share separatorHeight.
  if (Family() == RssFamily::kLimited) {
    StoreRssLength(value, kRssLimitedSeparatorLimit, Block().limitedSeparatorHeight);
  } else {
    StoreRssLength(value, kRssSeparatorLimit, Block().separatorHeight);
  }
  return 0;
}
void RSSCtrlr::SetSegmentsPerRow(std::int16_t segments) {
  if (!HasBlock()) return;
  // Only even counts from 2 to 20 are kept; any other value (5, 0, 22) becomes 4.
  Block().segmentsPerRow = segments >= 2 && segments <= 20 && segments % 2 == 0 ? segments : std::int16_t{4};
}

std::int32_t RSS14Ctrlr::SetBarHeight(double* value) {
  if (!HasBlock()) return 0;
  // Chooses by the record's stored version number. Versions 4 and 9 take no bar height; 1, 6 and
  // 11 store the truncated height; 2, 7 and 12 store the stacked row height.
  switch (Block().version) {
    case 4:
    case 9: return 0;
    case 1:
    case 6:
    case 11: StoreRssLength(value, kRssTruncatedHeightLimit, Block().truncatedHeight); return 0;
    case 2:
    case 7:
    case 12: StoreRssLength(value, kRssStackedRowHeightLimit, Block().stackedRowHeight); return 0;
    default: StoreRssLength(value, kRssBarHeightLimit, Block().barHeight); return 0;
  }
}

void RSSCtrlr::GetBarHeight(double* height) {
  if (!HasBlock() || !height) return;
  const Params_RSS& p = Block();
  if (Family() != RssFamily::k14) {
    *height = p.barHeight;
    return;
  }
  // The same version mapping as RSS14Ctrlr::SetBarHeight. For 4 and 9, *height is left as the
  // caller set it.
  switch (p.version) {
    case 4:
    case 9: return;
    case 1:
    case 6:
    case 11: *height = p.truncatedHeight; return;
    case 2:
    case 7:
    case 12: *height = p.stackedRowHeight; return;
    default: *height = p.barHeight; return;
  }
}

// ---- text style (the linear part's)

double RSSCtrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  // The unscaled size is stored; the scaled size is returned for display.
  Block().linearStyle.fontSize = StandardTextSize(kRssTextHeightPt, 0);
  return Block().linearStyle.fontSize * Scale();
}
std::int32_t RSSCtrlr::SelectFont(std::int32_t index) {
  if (!HasBlock()) return index;
  TextStyle& style = Block().linearStyle;
  const std::int32_t before = style.fontIndex;
  // A negative index keeps the current font, and a larger one is capped at INT16_MAX. The index
  // before the call is returned either way.
  if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min<std::int32_t>(index, INT16_MAX));
  return before;
}
void RSSCtrlr::SetFontName(std::string_view name) {
  if (HasBlock()) SetTextStyleFontName(Block().linearStyle, name);
}
void RSSCtrlr::SetFontStyle(std::int16_t style) {
  if (HasBlock()) Block().linearStyle.styleKind = style;
}
std::int32_t RSSCtrlr::SetFontSize(double* value) {
  if (HasBlock() && value) StoreFontSize(value, LimitAt(kRssFontSizeLimit), Block().linearStyle.fontSize, Scale());
  return 0;
}

// ---- sizes

std::int32_t RSSCtrlr::ExpandedRows() const {
  const std::int32_t s = gQaviGlobals ? gQaviGlobals->expanded.symbolCharacters : 0;
  // No division by a segments per row below 2; 0 characters before the first check count as 1 row.
  const std::int32_t perRow = std::max<std::int32_t>(HasBlock() ? Block().segmentsPerRow : 2, 2);
  // Rounds up. Example: 5 characters at 4 per row gives (5 + 3) / 4 = 2 rows. Before any check, 0
  // characters still counts as 1 row.
  return std::max<std::int32_t>((s + perRow - 1) / perRow, 1);
}

double RSSCtrlr::ComponentHeight() const {
  if (!HasBlock() || RssVersionOf(Family(), CurrentVersion()).composite == 0) return 0;
  const Params_RSS& p = Block();
  const std::int32_t rows = gQaviGlobals ? gQaviGlobals->composite.rows : 0;
  // Example: 4 rows of 2.0 plus a separator of 1.0 gives 9.0. Without a component the height is 0.
  return rows * p.rowHeight2D + (Family() == RssFamily::kLimited ? p.limitedSeparatorHeight : p.separatorHeight);
}

double RSSCtrlr::ComputeSize() {
  if (!HasBlock()) return 0.0;
  Params_RSS& p = Block();
  const RssVersionInfo v = RssVersionOf(Family(), CurrentVersion());
  double h = p.barHeight;
  if (Family() == RssFamily::k14) {
    switch (v.linearKind) {
      case 1: h = p.truncatedHeight; break;
      // Stacked: 2.4 row heights plus one separator. Stacked omnidirectional: two bar heights plus
      // three separators.
      case 2: h = p.stackedRowHeight * 2.4 + p.separatorHeight; break;
      case 3: h = 2 * p.barHeight + 3 * p.separatorHeight; break;
      default: break;
    }
  } else if (Family() == RssFamily::kExpanded && v.stacked) {
    const std::int32_t rows = ExpandedRows();
    // Example: 2 rows of 10 with separator 1 gives 20 + 3 = 23.
    h = rows * p.barHeight + (rows - 1) * 3 * p.separatorHeight;
  }
  h += ComponentHeight();
  // Margins count only when sizeBasis is 0. The unscaled total is stored, and the scaled total is
  // returned.
  if (p.sizeBasis == 0) h += p.topMargin + p.bottomMargin;
  p.totalHeight = h;
  return h * Scale();
}

std::int32_t RSSCtrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  Params_RSS& p = Block();
  // Finiteness is taken from the value as typed, before it is stored. A non-finite entry is stored
  // and nothing is derived from it.
  const bool number = std::isfinite(*value);
  const double previous = p.totalHeight;
  StoreRssLength(value, kRssTotalHeightLimit, p.totalHeight);
  if (!number) return 0;
  const RssVersionInfo v = RssVersionOf(Family(), CurrentVersion());
  const double m = p.sizeBasis == 0 ? p.topMargin + p.bottomMargin : 0;
  // Everything that is not bar height is removed from the total; the remainder is split by the
  // same formulas as ComputeSize.
  const double room = p.totalHeight - m - ComponentHeight();
  double* field = &p.barHeight;
  double derived = room;
  if (Family() == RssFamily::k14) {
    switch (v.linearKind) {
      case 1: field = &p.truncatedHeight; break;
      case 2:
        field = &p.stackedRowHeight;
        // Example: room 25 with separator 1 gives (25 − 1) / 2.4 = 10 for the stacked row height.
        derived = (room - p.separatorHeight) / 2.4;
        break;
      case 3: derived = (room - 3 * p.separatorHeight) / 2; break;
      default: break;
    }
  } else if (Family() == RssFamily::kExpanded && v.stacked) {
    const std::int32_t rows = ExpandedRows();
    derived = (room - 3 * p.separatorHeight * (rows - 1)) / rows;
  }
  // A total no larger than the margins, separators and 2-D part would leave the bars no length:
  // refused, the total held shown again.
  if (!(derived > 0)) {
    // The previous total is restored, and *value is overwritten with the recomputed total.
    p.totalHeight = previous;
    *value = ComputeSize();
    return kSizeLeavesNoBars;
  }
  *field = derived;
  return 0;
}

double RSSCtrlr::WidthAt100() const {
  if (!HasBlock()) return 0;
  const Params_RSS& p = Block();
  const std::int16_t v = CurrentVersion();
  switch (Family()) {
    // Expanded's width depends on the symbol characters from the last check; segments per row
    // below 2 count as 2, as in RssPathCapacity.
    case RssFamily::k14: return MeasureRss14Size(v, p.moduleWidth, p.leftMargin, p.rightMargin, p.sizeBasis);
    case RssFamily::kLimited: return MeasureRssLimitedSize(v, p.moduleWidth, p.leftMargin, p.rightMargin, p.sizeBasis);
    case RssFamily::kExpanded: {
      const int s = gQaviGlobals ? gQaviGlobals->expanded.symbolCharacters : 0;
      return MeasureRssExpandedSize(v, s, std::max<int>(p.segmentsPerRow, 2), p.moduleWidth, p.leftMargin,
                                    p.rightMargin, p.sizeBasis);
    }
  }
  return 0;
}

void RSSCtrlr::GetSymbolWidth(double* widthAt100, double* width) {
  const double w = WidthAt100();
  if (widthAt100) *widthAt100 = w;
  if (width) *width = w * Scale();
}

void RSSCtrlr::FormatSymbolWidth(std::span<char> text) {
  // The width is formatted at the current scale.
  FormatLinearSymbolWidth(text, HasBlock(), WidthAt100() * Scale());
}

// ---- data

std::int32_t RSSCtrlr::ValidateCode(RssPanelData& out) {
  out = {};
  out.check = "?";
  if (!HasBlock()) return 1;
  Params_RSS& p = Block();
  // A version of -1 is replaced by the last valid one before the check, so the check always runs
  // on a stored version.
  if (p.version == -1) p.version = p.lastValidVersion;
  char check[kCheckTextBytes] = "?";
  // The check may rewrite linearData and the flag, so the outputs are read after it. The return is
  // 0 when valid and 1 otherwise.
  const int valid = CheckRssData(p, Family(), check);
  out.linear = dbc::TextOf(p.linearData);
  out.composite = dbc::TextOf(p.compositeData);
  out.excluded = RssExcludedOf(p, Family());
  out.check = check;
  out.checkDigitFlag = p.checkDigitFlag;
  return valid ? 0 : 1;
}

std::int32_t RSSCtrlr::SetCode(std::string& linear, std::string& check, std::string_view composite,
                               std::string_view excluded, std::int32_t checkDigitFlag) {
  check = "?";
  if (!HasBlock()) return 1;
  Params_RSS& p = Block();
  // Data, excluded characters and flag are all stored before the check, so a rejected entry stays
  // in the block.
  StoreRssLinearData(p, linear);
  StoreRssCompositeData(p, composite);
  StoreRssExcluded(p, Family(), excluded);
  p.checkDigitFlag = checkDigitFlag ? 1 : 0;
  char text[kCheckTextBytes] = "?";
  const int valid = CheckRssData(p, Family(), text);
  check = text;
  if (!valid) return 1;
  const std::string normalised = dbc::TextOf(p.linearData);
  // Expanded always takes the normalised text back. The other families take it only when its
  // length is unchanged.
  if (Family() == RssFamily::kExpanded || normalised.size() == linear.size()) linear = normalised;
  return 0;
}

template <RssFamily F>
void InitRssPanelValues(ParamsHeader* block) {
  InitRssParamsOf<F>(block);
  // Reset after the family's defaults, so CurrentVersion falls back to version 0 until a valid
  // version is set.
  RssBlock(*block).lastValidVersion = 0;
}
template void InitRssPanelValues<RssFamily::k14>(ParamsHeader*);
template void InitRssPanelValues<RssFamily::kExpanded>(ParamsHeader*);
template void InitRssPanelValues<RssFamily::kLimited>(ParamsHeader*);
