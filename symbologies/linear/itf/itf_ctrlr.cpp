#include "symbologies/linear/itf/itf_ctrlr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_art.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "symbologies/linear/common/linear_art.h"
#include "symbologies/linear/common/linear_block.h"

namespace {

// The character height of the factory text style.
constexpr double kFactoryTextHeightMm = 7;

double Usable(double s) { return std::isfinite(s) && s > 0 ? s : 1.0; }

}  // namespace

ITFCtrlr::~ITFCtrlr() {
  if (params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(params));
    if (gQaviGlobals && gQaviGlobals->currentParams == params) gQaviGlobals->currentParams = nullptr;
    if (const auto* blocks = HostSuite<SPBlocksSuite>()) blocks->FreeBlock(params);
    params = nullptr;
  }
}

double ITFCtrlr::HeightFactor() const { return HasBlock() ? Usable(ItfHeightFactor(Block())) : 1.0; }
double ITFCtrlr::WidthFactor() const { return HasBlock() ? Usable(Block().scale) : 1.0; }

// ---- switches

void ITFCtrlr::SetSizeBasis(std::int16_t basis) {
  if (HasBlock()) Block().sizeBasis = basis;
}
void ITFCtrlr::SetBearerKind(std::int16_t kind) {
  if (HasBlock()) Block().bearerKind = kind;
}
void ITFCtrlr::SetOutlineText(std::int32_t flag) {
  if (HasBlock()) Block().outlineText = flag;
}
void ITFCtrlr::SetInverted(std::int32_t flag) {
  if (HasBlock()) Block().inverted = flag;
}
void ITFCtrlr::SetRoundBarEnds(std::int32_t flag) {
  if (HasBlock()) Block().roundBarEnds = flag;
}
void ITFCtrlr::SetTextPlacement(std::int16_t index) {
  if (HasBlock()) Block().textPlacement = index;
}

// ---- heights

double ITFCtrlr::ComputeSize() {
  if (!HasBlock()) return 0.0;
  return StoreStackedHeight(Block(), &ItfParams::symbolHeight) * HeightFactor();
}

std::int32_t ITFCtrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  ItfParams& p = Block();
  const bool number = std::isfinite(*value);
  StoreLength(value, kLengthLimits, p.symbolHeight, HeightFactor());
  if (number && DeriveBarHeight(p, &ItfParams::symbolHeight)) *value = p.symbolHeight * HeightFactor();
  return 0;
}

std::int32_t ITFCtrlr::SetBarHeight(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().barHeight, HeightFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetTopMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().topMargin, HeightFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetBottomMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().bottomMargin, HeightFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetBearerWidth(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().bearerWidth, HeightFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetTextOffset(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().textOffset, HeightFactor());
  return 0;
}

// ---- widths

std::int32_t ITFCtrlr::SetScale(double* value) {
  if (HasBlock() && value) StoreScale(value, Block().gs1Standard ? kItfGs1ScaleLimits : kScaleLimits, Block().scale);
  return 0;
}
std::int32_t ITFCtrlr::SetAddOnGap(double*) { return 0; }
std::int32_t ITFCtrlr::SetLeftMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().leftMargin, WidthFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetRightMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().rightMargin, WidthFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetNarrowWidth(double* value) {
  if (HasBlock() && value) StoreLength(value, kNarrowElementLimits, Block().narrowWidth, WidthFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetWideRatio(double* value) {
  if (HasBlock() && value) StorePlain(value, kWideToNarrowLimits, Block().wideRatio);
  return 0;
}
std::int32_t ITFCtrlr::SetDigitPosition(int index, double* value) {
  if (!HasBlock() || !value) return 0;
  double ItfParams::*const fields[] = {&ItfParams::digitPosition14, &ItfParams::digitPosition16,
                                       &ItfParams::digitPosition6};
  if (index < 0 || index >= static_cast<int>(std::size(fields))) return 0;
  StoreLength(value, kSignedLengthLimits, Block().*fields[index], WidthFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetDigitPitch(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().digitPitch, WidthFactor());
  return 0;
}

// ---- plain values

std::int32_t ITFCtrlr::SetBarWidthReduction(double* value) {
  if (HasBlock() && value) StorePlain(value, kBarWidthCorrectionLimits, Block().barWidthCorrection);
  return 0;
}
std::int32_t ITFCtrlr::SetTracking(double* value) {
  if (HasBlock() && value) StorePlain(value, kTrackingLimits, Block().tracking);
  return 0;
}
std::int32_t ITFCtrlr::SetHorizontalScale(double* value) {
  if (HasBlock() && value) StorePlain(value, kHorizontalScaleLimits, Block().horizontalScale);
  return 0;
}

// ---- text style

double ITFCtrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  Block().textStyle.fontSize = StandardTextSize(0, kItfStandardCapHeightPt);
  return Block().textStyle.fontSize * HeightFactor();
}
std::int32_t ITFCtrlr::SelectFont(std::int32_t index) {
  if (!HasBlock()) return index;
  const std::int32_t before = Block().textStyle.fontIndex;
  if (index >= 0) Block().textStyle.fontIndex = static_cast<std::int16_t>(std::min(index, 0x7FFF));
  return before;
}
void ITFCtrlr::SetFontName(std::string_view name) {
  if (!HasBlock()) return;
  std::uint8_t* field = Block().textStyle.fontName;
  const std::string_view kept = Utf8Prefix(name, 255);
  field[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(field + 1, kept.data(), kept.size());
}
void ITFCtrlr::SetFontStyle(std::int16_t style) {
  if (HasBlock()) Block().textStyle.styleKind = style;
}
std::int32_t ITFCtrlr::SetFontSize(double* value) {
  if (HasBlock() && value) StoreFontSize(value, kFontSizeLimits, Block().textStyle.fontSize, HeightFactor());
  return 0;
}
void ITFCtrlr::ResolveTextStyle() {
  if (!HasBlock()) return;
  TextStyle& style = Block().textStyle;
  ResolveTextFont(style, style.fontName[0] == 0 ? kFactoryTextHeightMm : 0);
}

// ---- data and width

int ITFCtrlr::SetCode(std::string_view typed, char* checkText) {
  checkText[0] = '?';
  checkText[1] = '\0';
  if (!HasBlock()) return 0;
  ItfParams& p = Block();
  const std::string_view kept = Utf8Prefix(typed, kItfTypedDataBytes);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(p.data + 1, kept.data(), kept.size());
  return CheckItfData(p, checkText);
}

int ITFCtrlr::CheckCode(char* checkText) {
  checkText[0] = '?';
  checkText[1] = '\0';
  return HasBlock() ? CheckItfData(Block(), checkText) : 0;
}

double ITFCtrlr::MeasureWidth() const {
  if (!HasBlock() || !gQaviGlobals) return 0.0;
  return MeasureItfSize(Block(), WorkText(gQaviGlobals->encodedData));
}

void ITFCtrlr::FormatSymbolWidth(std::span<char> text) {
  if (text.empty()) return;
  CopyUtf8Bounded(text, "?");
  if (!HasBlock() || !gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return;
  const double width = ScaledWidth();
  if (!(width >= 0)) return;
  std::u16string formatted;
  const auto* user = HostSuite<AIUserSuite>();
  if (!user || user->FormatReal(width, 4, &formatted) != kNoErr) return;
  CopyUtf8Bounded(text.first(std::min(text.size(), kItfWidthTextBytes)), FromHostText(formatted));
}

void ITFCtrlr::GetSymbolWidth(double* widthAt100, double* width) {
  if (widthAt100) *widthAt100 = MeasureWidth();
  if (width) *width = ScaledWidth();
}

double ITFCtrlr::UnscaledWidthPart() const { return HasBlock() ? ItfUnscaledWidthMm(Block()) : 0.0; }

double ITFCtrlr::ScaledWidth() const {
  const double fixed = UnscaledWidthPart();
  return (MeasureWidth() - fixed) * WidthFactor() + fixed;
}
