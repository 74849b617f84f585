#include "symbologies/linear/code39/code39_ctrlr.h"

#include <algorithm>
#include <climits>
#include <string>

#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/linear/code39/code39_art.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/common/linear_block.h"

void CODE39Ctrlr::SetSizeBasis(std::int16_t basis) { Block().sizeBasis = basis; }

void CODE39Ctrlr::FormatSymbolWidth(std::span<char> text) {
  if (text.empty()) return;
  const auto room = text.first(std::min<std::size_t>(text.size(), 128));
  CopyUtf8Bounded(room, "?");
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return;
  const Code39Params& p = Block();
  const double width = MeasureCode39Size(p) * p.scale;
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  std::u16string shown;
  if (width >= 0 && user && user->FormatReal(width, 4, &shown) == kNoErr) CopyUtf8Bounded(room, FromHostText(shown));
}

double CODE39Ctrlr::ComputeSize() {
  Code39Params& p = Block();
  return StoreStackedHeight(p, &Code39Params::size) * p.scale;
}

std::int32_t CODE39Ctrlr::SetSize(double* value) {
  Code39Params& p = Block();
  StoreLength(value, kLengthLimits, p.size, p.scale);
  if (DeriveBarHeight(p, &Code39Params::size)) *value = p.size * p.scale;
  return 0;
}

void CODE39Ctrlr::SetBearerKind(std::int16_t kind) { Block().bearerKind = kind; }

double CODE39Ctrlr::ResetTextSize() {
  Code39Params& p = Block();
  p.textStyle.fontSize = StandardTextSize(kCode39TextHeightPt, 0);
  return p.textStyle.fontSize * p.scale;
}

void CODE39Ctrlr::SetOutlineText(std::int32_t flag) { Block().outlineText = flag; }
void CODE39Ctrlr::SetInverted(std::int32_t flag) { Block().inverted = flag; }

std::int32_t CODE39Ctrlr::SetScale(double* value) {
  StoreScale(value, kScaleLimits, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetBarHeight(double* value) {
  StoreLength(value, kLengthLimits, Block().barHeight, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetLeftMargin(double* value) {
  StoreLength(value, kLengthLimits, Block().leftMargin, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetRightMargin(double* value) {
  StoreLength(value, kLengthLimits, Block().rightMargin, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetTopMargin(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().topMargin, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetBottomMargin(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().bottomMargin, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetBearerWidth(double* value) {
  StoreLength(value, kLengthLimits, Block().bearerWidth, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetBarWidthReduction(double* value) {
  StorePlain(value, kBarWidthCorrectionLimits, Block().barWidthCorrection);
  return 0;
}

std::int32_t CODE39Ctrlr::SelectFont(std::int32_t index) {
  TextStyle& style = Block().textStyle;
  const std::int32_t before = style.fontIndex;
  if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min<std::int32_t>(index, INT16_MAX));
  return before;
}

void CODE39Ctrlr::SetFontName(std::string_view name) { SetTextStyleFontName(Block().textStyle, name); }
void CODE39Ctrlr::SetFontStyle(std::int16_t style) { Block().textStyle.styleKind = style; }

std::int32_t CODE39Ctrlr::SetFontSize(double* value) {
  StoreFontSize(value, kFontSizeLimits, Block().textStyle.fontSize, Block().scale);
  return 0;
}
std::int32_t CODE39Ctrlr::SetTextOffset(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().textOffset, Block().scale);
  return 0;
}

void CODE39Ctrlr::SetTextPlacement(std::int16_t index) { Block().textPlacement = index; }

std::int32_t CODE39Ctrlr::SetTracking(double* value) {
  StorePlain(value, kTrackingLimits, Block().tracking);
  return 0;
}
std::int32_t CODE39Ctrlr::SetHorizontalScale(double* value) {
  StorePlain(value, kHorizontalScaleLimits, Block().horizontalScale);
  return 0;
}

void CODE39Ctrlr::SetRoundBarEnds(std::int32_t flag) { Block().roundBarEnds = flag; }

void CODE39Ctrlr::GetSymbolWidth(double* widthAt100, double* width) {
  const Code39Params& p = Block();
  *widthAt100 = MeasureCode39Size(p);
  *width = *widthAt100 * p.scale;
}

void CODE39Ctrlr::SetNarrowWidth(double* value) {
  Code39Params& p = Block();
  StoreLength(value, kNarrowElementLimits, p.narrowWidth, p.scale);
  p.charGap = p.narrowWidth;
}

void CODE39Ctrlr::SetWideRatio(double* value) { StorePlain(value, kWideToNarrowLimits, Block().wideRatio); }

void CODE39Ctrlr::SetCharGap(double* value) { StoreLength(value, kLengthLimits, Block().charGap, Block().scale); }
