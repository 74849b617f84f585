#include "symbologies/linear/nw7/nw7_ctrlr.h"

#include <algorithm>
#include <climits>
#include <string>

#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/linear/nw7/nw7_art.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/common/linear_block.h"

// clang-format off
const std::array<double, kNw7LimitCount> kNw7LowerLimits = {
    kLengthLimits.lower,              // size
    kScaleLimits.lower,               // scale %
    kBarWidthCorrectionLimits.lower,  // 1/1000 mm
    kLengthLimits.lower,              // bar height
    kLengthLimits.lower,              // left margin
    kLengthLimits.lower,              // right margin
    kSignedLengthLimits.lower,        // top margin
    kSignedLengthLimits.lower,        // bottom margin
    kLengthLimits.lower,              // bearer width
    kFontSizeLimits.lower,            // pt, times the scale
    kSignedLengthLimits.lower,        // text offset
    kTrackingLimits.lower,            // 1/1000 em
    kHorizontalScaleLimits.lower,     // %
    kNarrowElementLimits.lower,       // narrow element width
    kWideToNarrowLimits.lower,        // wide / narrow
    kLengthLimits.lower,              // character gap
};
const std::array<double, kNw7LimitCount> kNw7UpperLimits = {
    kLengthLimits.upper,       kScaleLimits.upper,        kBarWidthCorrectionLimits.upper,
    kLengthLimits.upper,       kLengthLimits.upper,       kLengthLimits.upper,
    kSignedLengthLimits.upper, kSignedLengthLimits.upper, kLengthLimits.upper,
    kFontSizeLimits.upper,     kSignedLengthLimits.upper, kTrackingLimits.upper,
    kHorizontalScaleLimits.upper, kNarrowElementLimits.upper, kWideToNarrowLimits.upper,
    kLengthLimits.upper,
};
// clang-format on

NW7Ctrlr::NW7Ctrlr() {
  lowerLimits = kNw7LowerLimits.data();
  upperLimits = kNw7UpperLimits.data();
}

std::int32_t NW7Ctrlr::Length(double* value, Nw7Limit row, double Nw7Params::*field) {
  StoreLength(value, LimitAt(row), Block().*field, Block().scale);
  return 0;
}
std::int32_t NW7Ctrlr::Plain(double* value, Nw7Limit row, double Nw7Params::*field) {
  StorePlain(value, LimitAt(row), Block().*field);
  return 0;
}

// ---- switches

void NW7Ctrlr::SetSizeBasis(std::int16_t basis) { Block().sizeBasis = basis; }
void NW7Ctrlr::SetBearerKind(std::int16_t kind) { Block().bearerKind = kind; }
void NW7Ctrlr::SetOutlineText(std::int32_t flag) { Block().outlineText = flag; }
void NW7Ctrlr::SetInverted(std::int32_t flag) { Block().inverted = flag; }
void NW7Ctrlr::SetRoundBarEnds(std::int32_t flag) { Block().roundBarEnds = flag; }
void NW7Ctrlr::SetTextPlacement(std::int16_t index) { Block().textPlacement = index; }

// ---- heights and lengths

double NW7Ctrlr::ComputeSize() {
  Nw7Params& p = Block();
  return StoreStackedHeight(p, &Nw7Params::size) * p.scale;
}

std::int32_t NW7Ctrlr::SetSize(double* value) {
  Nw7Params& p = Block();
  StoreLength(value, LimitAt(kNw7SizeLimit), p.size, p.scale);
  if (DeriveBarHeight(p, &Nw7Params::size)) *value = p.size * p.scale;
  return 0;
}

std::int32_t NW7Ctrlr::SetScale(double* value) {
  StoreScale(value, LimitAt(kNw7ScaleLimit), Block().scale);
  return 0;
}
std::int32_t NW7Ctrlr::SetBarHeight(double* v) { return Length(v, kNw7BarHeightLimit, &Nw7Params::barHeight); }
std::int32_t NW7Ctrlr::SetLeftMargin(double* v) { return Length(v, kNw7LeftMarginLimit, &Nw7Params::leftMargin); }
std::int32_t NW7Ctrlr::SetRightMargin(double* v) { return Length(v, kNw7RightMarginLimit, &Nw7Params::rightMargin); }
std::int32_t NW7Ctrlr::SetTopMargin(double* v) { return Length(v, kNw7TopMarginLimit, &Nw7Params::topMargin); }
std::int32_t NW7Ctrlr::SetBottomMargin(double* v) {
  return Length(v, kNw7BottomMarginLimit, &Nw7Params::bottomMargin);
}
std::int32_t NW7Ctrlr::SetBearerWidth(double* v) { return Length(v, kNw7BearerWidthLimit, &Nw7Params::bearerWidth); }
std::int32_t NW7Ctrlr::SetTextOffset(double* v) { return Length(v, kNw7TextOffsetLimit, &Nw7Params::textOffset); }
std::int32_t NW7Ctrlr::SetBarWidthReduction(double* v) {
  return Plain(v, kNw7BarWidthCorrectionLimit, &Nw7Params::barWidthCorrection);
}
std::int32_t NW7Ctrlr::SetTracking(double* v) { return Plain(v, kNw7TrackingLimit, &Nw7Params::tracking); }
std::int32_t NW7Ctrlr::SetHorizontalScale(double* v) {
  return Plain(v, kNw7HorizontalScaleLimit, &Nw7Params::horizontalScale);
}

void NW7Ctrlr::SetNarrowWidth(double* value) {
  Length(value, kNw7NarrowWidthLimit, &Nw7Params::narrowWidth);
  Block().charGap = Block().narrowWidth;
}
void NW7Ctrlr::SetWideRatio(double* value) { Plain(value, kNw7WideRatioLimit, &Nw7Params::wideRatio); }
void NW7Ctrlr::SetCharGap(double* value) { Length(value, kNw7CharGapLimit, &Nw7Params::charGap); }

// ---- text style

double NW7Ctrlr::ResetTextSize() {
  Nw7Params& p = Block();
  p.textStyle.fontSize = StandardTextSize(kNw7TextHeightMm * 72 / 25.4, 0);
  return p.textStyle.fontSize * p.scale;
}

std::int32_t NW7Ctrlr::SelectFont(std::int32_t index) {
  TextStyle& style = Block().textStyle;
  const std::int32_t before = style.fontIndex;
  if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min<std::int32_t>(index, INT16_MAX));
  return before;
}
void NW7Ctrlr::SetFontName(std::string_view name) { SetTextStyleFontName(Block().textStyle, name); }
void NW7Ctrlr::SetFontStyle(std::int16_t style) { Block().textStyle.styleKind = style; }
std::int32_t NW7Ctrlr::SetFontSize(double* value) {
  StoreFontSize(value, LimitAt(kNw7FontSizeLimit), Block().textStyle.fontSize, Block().scale);
  return 0;
}

// ---- width

void NW7Ctrlr::FormatSymbolWidth(std::span<char> text) {
  if (text.empty()) return;
  const auto room = text.first(std::min<std::size_t>(text.size(), 128));
  CopyUtf8Bounded(room, "?");
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return;
  double width = 0;
  GetSymbolWidth(nullptr, &width);
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  std::u16string shown;
  if (width >= 0 && user && user->FormatReal(width, 4, &shown) == kNoErr) CopyUtf8Bounded(room, FromHostText(shown));
}

void NW7Ctrlr::GetSymbolWidth(double* widthAt100, double* width) {
  const double w = MeasureNw7Size(Block());
  if (widthAt100) *widthAt100 = w;
  if (width) *width = w * Block().scale;
}
