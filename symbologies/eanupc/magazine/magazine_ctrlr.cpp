/*
 * Panel operations of the magazine code, each working on the MagzParams block that Block() reaches
 * through the controller's params header. The numeric setters hand the entered value, its limits
 * and, for lengths and font size, the block's scale to the shared Store helpers and always return
 * 0. Size and width queries measure at 100% and multiply by the block's scale. The code operations
 * keep the seven fields and the stored data in step: GetCodeFields splits the stored data unless
 * the fields hold a refused typed entry, and SetCode and SetCodeFields pass to the field functions
 * and report their check.
 */
#include "symbologies/eanupc/magazine/magazine_ctrlr.h"

#include <algorithm>

#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/eanupc/magazine/magazine.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"

void MAGZCtrlr::SetSizeBasis(std::int16_t basis) { Block().sizeBasis = basis; }

// "?" is written first and stays unless every later step succeeds: encoded digits present, a width
// of at least 0, a user suite, and a successful format. A measure of 40 at scale 1.5 shows 60 with
// four decimals.
void MAGZCtrlr::FormatSymbolWidth(std::span<char> text) {
  if (text.empty()) return;
  CopyUtf8Bounded(text.first(std::min<std::size_t>(text.size(), 128)), "?");
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return;
  const MagzParams& p = Block();
  const double width = MeasureMagzSize(p) * p.scale;
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  std::u16string shown;
  if (width >= 0 && user && user->FormatReal(width, 4, &shown) == kNoErr)
    CopyUtf8Bounded(text.first(std::min<std::size_t>(text.size(), 128)), FromHostText(shown));
}

// Any other basis leaves the stored totalHeight as it is. With margins, a top of 2, bars of 20 and
// a bottom of 1 give 23, returned as 46 at scale 2.
double MAGZCtrlr::ComputeSize() {
  MagzParams& p = Block();
  if (p.sizeBasis == static_cast<std::int16_t>(MagzSizeBasis::WithMargins))
    p.totalHeight = p.topMargin + p.barHeight + p.bottomMargin;
  else if (p.sizeBasis == static_cast<std::int16_t>(MagzSizeBasis::BarsOnly))
    p.totalHeight = p.barHeight;
  return p.totalHeight * p.scale;
}

// A size that SetMagzSize refuses returns kSizeLeavesNoBars instead of 0.
std::int32_t MAGZCtrlr::SetSize(double* value) {
  return SetMagzSize(Block(), value) ? 0 : kSizeLeavesNoBars;
}

// Only the digits style is reset; the label's text style keeps its size.
double MAGZCtrlr::ResetTextSize() {
  MagzParams& p = Block();
  p.janTextStyle.fontSize = StandardTextSize(0, kMagzStandardCapHeightPt);
  return p.janTextStyle.fontSize * p.scale;
}

void MAGZCtrlr::SetOutlineText(std::int32_t flag) { Block().outlineText = flag; }
void MAGZCtrlr::SetInverted(std::int32_t flag) { Block().inverted = flag; }

std::int32_t MAGZCtrlr::SetScale(double* value) {
  StoreScale(value, kScaleLimits, Block().scale);
  return 0;
}
std::int32_t MAGZCtrlr::SetBarHeight(double* value) {
  StoreLength(value, kLengthLimits, Block().barHeight, Block().scale);
  return 0;
}
std::int32_t MAGZCtrlr::SetAddOnGap(double* value) {
  StoreLength(value, kLengthLimits, Block().addOnGap, Block().scale);
  return 0;
}
std::int32_t MAGZCtrlr::SetLeftMargin(double* value) {
  StoreLength(value, kLengthLimits, Block().leftMargin, Block().scale);
  return 0;
}
std::int32_t MAGZCtrlr::SetRightMargin(double* value) {
  StoreLength(value, kLengthLimits, Block().rightMargin, Block().scale);
  return 0;
}
// The top and bottom margins take the signed limits, unlike the left and right margins and the
// add-on gap.
std::int32_t MAGZCtrlr::SetTopMargin(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().topMargin, Block().scale);
  return 0;
}
std::int32_t MAGZCtrlr::SetBottomMargin(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().bottomMargin, Block().scale);
  return 0;
}
std::int32_t MAGZCtrlr::SetBarWidthReduction(double* value) {
  StorePlain(value, kBarWidthCorrectionLimits, Block().barWidthCorrection);
  return 0;
}

// A negative index only reports the current font. An index above INT16_MAX is clamped, so 40000
// stores 32767. The index held before the call is always returned.
std::int32_t MAGZCtrlr::SelectFont(std::int32_t index) {
  TextStyle& style = Block().janTextStyle;
  const std::int32_t before = style.fontIndex;
  if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min<std::int32_t>(index, INT16_MAX));
  return before;
}

void MAGZCtrlr::SetFontName(std::string_view name) { SetTextStyleFontName(Block().janTextStyle, name); }

void MAGZCtrlr::SetFontStyle(std::int16_t style) { Block().janTextStyle.styleKind = style; }

std::int32_t MAGZCtrlr::SetFontSize(double* value) {
  StoreFontSize(value, kFontSizeLimits, Block().janTextStyle.fontSize, Block().scale);
  return 0;
}

void MAGZCtrlr::SetTextPlacement(std::int16_t index) { Block().janTextAlign = index; }

std::int32_t MAGZCtrlr::SetTracking(double* value) {
  StorePlain(value, kTrackingLimits, Block().janTextTracking);
  return 0;
}
std::int32_t MAGZCtrlr::SetHorizontalScale(double* value) {
  StorePlain(value, kHorizontalScaleLimits, Block().janTextHorizontalScale);
  return 0;
}

void MAGZCtrlr::SetRoundBarEnds(std::int32_t flag) { Block().roundBarEnds = flag; }

// The same measure as FormatSymbolWidth, but given whether or not encoded digits exist.
void MAGZCtrlr::GetSymbolWidth(double* widthAt100, double* width) {
  const MagzParams& p = Block();
  *widthAt100 = MeasureMagzSize(p);
  *width = *widthAt100 * p.scale;
}

// The split must come before MagzCodeFields so the fields reflect the stored data. It is skipped
// for a refused typed entry so the panel keeps showing what was typed.
int MAGZCtrlr::GetCodeFields(MagzCodeDisplay& out) {
  MagzParams& p = Block();
  out.data = p.dataText();
  out.addOn = p.addOnText();
  if (!MagzFieldsHeldAsTyped(p)) SplitMagzData(out.data, out.addOn, p);
  out.fields = MagzCodeFields(p);
  out.labelPrefix = MagzFieldText(p.labelPrefix);
  out.codeSeparator = MagzFieldText(p.codeSeparator);
  out.suffixSeparator = MagzFieldText(p.suffixSeparator);
  out.labelSuffix = MagzFieldText(p.labelSuffix);
  return CheckMagzData(p, out.checkDigit) ? 0 : 1;
}

// The fields are read after the edit, so they show the split of the newly stored texts.
int MAGZCtrlr::SetCode(std::string& data, std::string& addOn, char* checkDigit, MagzCodeFieldTexts& fields) {
  const int result = SetMagzCode(Block(), data, addOn, checkDigit);
  fields = MagzCodeFields(Block());
  return result;
}

int MAGZCtrlr::SetCodeFields(std::string& data, std::string& addOn, char* checkDigit, MagzCodeFieldTexts& fields) {
  return SetMagzCodeFields(Block(), fields, data, addOn, checkDigit);
}
