/*
 * Runs the ITF panel's controller over its host memory block of ItfParams, reached through Block()
 * after a HasBlock() check, so most calls without a block return 0, 0.0 or do nothing. Shown
 * widths pass through WidthFactor (the scale) and shown heights through HeightFactor, and the
 * Store helpers keep them in the block in stored form. SetCode writes the typed text into the
 * block's length-prefixed data and hands it to CheckItfData. MeasureWidth reads the encoded digits
 * from the global work record, so width readings follow the last data check. The destructor saves
 * and then releases the block.
 */
#include "symbologies/linear/itf/itf_ctrlr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "barcode/art/linear_art.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "symbologies/linear/common/linear_block.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_art.h"
#include "symbologies/linear/itf/itf_params_ops.h"

namespace {

// The character height of the factory text style.
constexpr double kFactoryTextHeightMm = 7;

}  // namespace

ITFCtrlr::~ITFCtrlr() {
  if (params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(params));
    // The shared current-block pointer is cleared before the block is freed below, so the globals
    // never keep an address of released memory.
    if (gQaviGlobals && gQaviGlobals->currentParams == params) gQaviGlobals->currentParams = nullptr;
    if (const auto* blocks = HostSuite<SPBlocksSuite>()) blocks->FreeBlock(params);
    params = nullptr;
  }
}

// Without a block the factor is 1.0; otherwise ItfHeightFactor's value is passed through
// UsableFactor.
double ITFCtrlr::HeightFactor() const { return HasBlock() ? UsableFactor(ItfHeightFactor(Block())) : 1.0; }
double ITFCtrlr::WidthFactor() const { return Scale(); }

// ---- switches

// ---- heights

double ITFCtrlr::ComputeSize() {
  if (!HasBlock()) return 0.0;
  return StoreStackedHeight(Block(), &ItfParams::symbolHeight) * HeightFactor();
}

std::int32_t ITFCtrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  ItfParams& p = Block();
  // The lambda captures p and value by reference and stores the shown height into symbolHeight
  // through StoreLength with the height factor.
  return SetLinearSize(p, &ItfParams::symbolHeight, value, HeightFactor(),
                       [&] { StoreLength(value, kLengthLimits, p.symbolHeight, HeightFactor()); });
}

// ---- widths

std::int32_t ITFCtrlr::SetAddOnGap(double*) { return 0; }
std::int32_t ITFCtrlr::SetNarrowWidth(double* value) {
  if (HasBlock() && value) StoreLength(value, kNarrowElementLimits, Block().narrowWidth, WidthFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetWideRatio(double* value) {
  // A ratio does not change with magnification, so it is stored with no factor.
  if (HasBlock() && value) StorePlain(value, kWideToNarrowLimits, Block().wideRatio);
  return 0;
}
std::int32_t ITFCtrlr::SetDigitPosition(int index, double* value) {
  if (!HasBlock() || !value) return 0;
  // The array order fixes the index mapping, so reordering it changes which field each panel index
  // writes.
  double ItfParams::*const fields[] = {&ItfParams::digitPosition14, &ItfParams::digitPosition16,
                                       &ItfParams::digitPosition6};
  // An index outside 0-2, such as 3 or -1, stores nothing and still returns 0.
  if (index < 0 || index >= static_cast<int>(std::size(fields))) return 0;
  // Signed limits let a digit position or pitch be negative.
  StoreLength(value, kSignedLengthLimits, Block().*fields[index], WidthFactor());
  return 0;
}
std::int32_t ITFCtrlr::SetDigitPitch(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().digitPitch, WidthFactor());
  return 0;
}

// ---- plain values

// ---- text style

double ITFCtrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  Block().textStyle.fontSize = StandardTextSize(0, kItfStandardCapHeightPt);
  // The stored standard size is returned multiplied by the height factor, which gives the value as
  // shown.
  return Block().textStyle.fontSize * HeightFactor();
}
void ITFCtrlr::ResolveTextStyle() {
  if (!HasBlock()) return;
  TextStyle& style = Block().textStyle;
  // Only a style with an empty font name gets the factory 7 mm character height; a named font is
  // resolved with 0.
  ResolveTextFont(style, style.fontName[0] == 0 ? kFactoryTextHeightMm : 0);
}

// ---- data and width

int ITFCtrlr::SetCode(std::string_view typed, char* checkText) {
  // checkText is set to "?" before anything else, so even without a block it holds a terminated
  // 2-byte answer.
  checkText[0] = '?';
  checkText[1] = '\0';
  if (!HasBlock()) return 0;
  ItfParams& p = Block();
  const std::string_view kept = Utf8Prefix(typed, kItfTypedDataBytes);
  // The length byte holds at most 250, which fits in a uint8_t, and 1 + 250 bytes fit in the
  // 256-byte data array.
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
  // The width comes from gQaviGlobals->encodedData, not from the block's data, so SetCode or
  // CheckCode must run first.
  return MeasureItfSize(Block(), WorkText(gQaviGlobals->encodedData));
}

double ITFCtrlr::UnscaledWidthPart() const { return HasBlock() ? ItfUnscaledWidthMm(Block()) : 0.0; }

double ITFCtrlr::ScaledWidth() const {
  const double fixed = UnscaledWidthPart();
  // Only the scaled part is multiplied: a measured width of 50 mm with 10 mm unscaled at scale 0.8
  // gives (50 - 10) * 0.8 + 10 = 42 mm.
  return (MeasureWidth() - fixed) * WidthFactor() + fixed;
}

LimitPair ITFCtrlr::LimitOf(LinearValue value) const {
  if (value == LinearValue::kScale && HasBlock() && Block().gs1Standard) return kItfGs1ScaleLimits;
  return SharedLinearLimits(value);
}

double ITFCtrlr::FactorOf(LinearValue value) const {
  // Only the left and right margins use the width factor; every other value uses the height
  // factor.
  return value == LinearValue::kLeftMargin || value == LinearValue::kRightMargin ? WidthFactor() : HeightFactor();
}
