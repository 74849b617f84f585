/*
 * Implements the controller shared by JAN-13, JAN-8, UPC-A and UPC-E. Its limit tables are read by
 * EanUpcLimit row. The length setters clamp through the Store helpers against the block's scale.
 * The height logic ties the total height to the bar height according to the size basis. The code
 * operations store the typed data and run the symbology's data check, which also decides whether
 * the width can be shown. Every method except the factory first checks that a parameter block is
 * attached, and does nothing or returns a fixed value without one.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_ctrlr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "barcode/panel/data_fault.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/ean_upc/jan8.h"
#include "symbologies/eanupc/ean_upc/upce.h"

// clang-format off
const std::array<double, kEanUpcLimitCount> kEanUpcLowerLimits = {
    kLengthLimits.lower,               // total height
    kScaleLimits.lower,                // scale %
    kBarWidthCorrectionLimits.lower,   // 1/1000 mm
    kLengthLimits.lower,               // bar height
    kLengthLimits.lower,               // guard-bar height
    kLengthLimits.lower,               // add-on bar height
    kLengthLimits.lower,               // add-on gap
    kLengthLimits.lower,               // left margin
    kLengthLimits.lower,               // right margin
    kSignedLengthLimits.lower,         // top margin
    kSignedLengthLimits.lower,         // bottom margin
    kLengthLimits.lower,               // bearer width
    kFontSizeLimits.lower,             // pt, times the scale
    kSignedLengthLimits.lower,         // text offset
    kSignedLengthLimits.lower,         // add-on text offset
    kTrackingLimits.lower,             // 1/1000 em
    kHorizontalScaleLimits.lower,      // %
};
// The rows follow the same EanUpcLimit order as the lower table above.
const std::array<double, kEanUpcLimitCount> kEanUpcUpperLimits = {
    kLengthLimits.upper,       kScaleLimits.upper,        kBarWidthCorrectionLimits.upper,
    kLengthLimits.upper,       kLengthLimits.upper,       kLengthLimits.upper,
    kLengthLimits.upper,       kLengthLimits.upper,       kLengthLimits.upper,
    kSignedLengthLimits.upper, kSignedLengthLimits.upper, kLengthLimits.upper,
    kFontSizeLimits.upper,     kSignedLengthLimits.upper, kSignedLengthLimits.upper,
    kTrackingLimits.upper,     kHorizontalScaleLimits.upper,
};
// clang-format on

namespace {

// The cap height of a 2.75 mm character, which the standard text size is taken for (10.83 pt).
constexpr double kStandardCapHeightPt = 7.7952755905511815;
// The character height of the factory text style.
constexpr double kFactoryTextHeightMm = 3.08;

// Rounds to float precision and back. The bar-height change in SetSize and the bearer share are
// therefore taken at single precision.
double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace

// The limit pointers refer to the static tables, so they outlive every controller.
EANUPCCtrlr::EANUPCCtrlr(EanUpcSymbology symbology) : symbology_(symbology) {
  lowerLimits = kEanUpcLowerLimits.data();
  upperLimits = kEanUpcUpperLimits.data();
}

// The block is saved before it is freed. The global current-parameters pointer is cleared when it
// names this block, so it cannot point at freed memory.
EANUPCCtrlr::~EANUPCCtrlr() {
  if (params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(params));
    if (gQaviGlobals && gQaviGlobals->currentParams == params) gQaviGlobals->currentParams = nullptr;
    if (const auto* blocks = HostSuite<SPBlocksSuite>()) blocks->FreeBlock(params);
    params = nullptr;
  }
}

// A NaN, infinite, zero or negative scale falls back to 1, so scaled results never collapse to
// zero or NaN from a bad stored scale.
double EANUPCCtrlr::Scale() const {
  const double s = Block().scale;
  return std::isfinite(s) && s > 0 ? s : 1.0;
}

// The bearer width counts only when bearers are drawn.
double EANUPCCtrlr::BearerShare() const {
  const EanUpcParams& p = Block();
  return p.bearerKind == static_cast<std::int16_t>(EanBearerKind::None) ? 0.0 : Single(p.bearerWidth);
}

// ---- the shared switches

void EANUPCCtrlr::SetSizeBasis(std::int16_t basis) {
  if (HasBlock()) Block().sizeBasis = basis;
}
void EANUPCCtrlr::SetBearerKind(std::int16_t kind) {
  if (HasBlock()) Block().bearerKind = kind;
}
void EANUPCCtrlr::SetOutlineText(std::int32_t flag) {
  if (HasBlock()) Block().outlineText = flag;
}
void EANUPCCtrlr::SetInverted(std::int32_t flag) {
  if (HasBlock()) Block().inverted = flag;
}
void EANUPCCtrlr::SetRoundBarEnds(std::int32_t flag) {
  if (HasBlock()) Block().roundBarEnds = flag;
}
void EANUPCCtrlr::SetTextPlacement(std::int16_t index) {
  if (HasBlock()) Block().textPlacement = index;
}

// ---- heights

double EANUPCCtrlr::ComputeSize() {
  // Basis 0 counts the margins and a bearer on each side. With top 2, bars 20, bottom 3 and bearer
  // 1 that gives 27. Basis 1 drops the bearers, and basis 2 is the bars alone. Any other basis
  // keeps the stored total unchanged, and the result is scaled for display.
  if (!HasBlock()) return 0.0;
  EanUpcParams& p = Block();
  switch (p.sizeBasis) {
    case 0: p.totalHeight = p.topMargin + p.barHeight + p.bottomMargin + 2 * BearerShare(); break;
    case 1: p.totalHeight = p.topMargin + p.barHeight + p.bottomMargin; break;
    case 2: p.totalHeight = p.barHeight; break;
    default: break;
  }
  return p.totalHeight * Scale();
}

std::int32_t EANUPCCtrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  EanUpcParams& p = Block();
  const bool number = std::isfinite(*value);
  const double previous = p.totalHeight;
  StoreLength(value, LimitAt(kEanTotalHeightLimit), p.totalHeight, p.scale);
  // A non-numeric entry or an unknown basis stops after the store, leaving the bar height
  // untouched.
  if (!number || p.sizeBasis < 0 || p.sizeBasis > 2) return 0;
  // The old bar height is taken at float precision, so the difference below is at the same
  // precision.
  const double h0 = Single(p.barHeight);
  double bars = p.totalHeight;
  if (p.sizeBasis != 2) bars -= p.topMargin + p.bottomMargin;
  if (p.sizeBasis == 0) bars -= 2 * BearerShare();
  // A total no larger than the margins and bearers would leave the bars no length: refused, the
  // total held shown again.
  if (!(bars > 0)) {
    p.totalHeight = previous;
    *value = previous * p.scale;
    // This is the one non-zero result of SetSize. `*value` already holds the previous total,
    // scaled, for the panel.
    return kSizeLeavesNoBars;
  }
  p.barHeight = bars;
  // The other heights follow by the same difference. If the bars shrink from 20 to 18, d = 2, so
  // guard bars go from 22 to 20 and add-on bars from 19 to 17, with neither below 0.
  const double d = Single(h0 - p.barHeight);
  p.guardBarHeight = std::max(p.guardBarHeight - d, 0.0);
  p.addOnBarHeight = std::max(p.addOnBarHeight - d, 0.0);
  // Texts inside the bars keep their distance from the top of the bars.
  if (p.textOffset < 0) p.textOffset += d;
  if (p.addOnTextOffset < 0) p.addOnTextOffset += d;
  return 0;
}

std::int32_t EANUPCCtrlr::SetBarHeight(double* value) {
  // Only the bar height changes here. The total height is not recomputed until ComputeSize runs.
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanBarHeightLimit), Block().barHeight, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetGuardBarHeight(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanGuardBarHeightLimit), Block().guardBarHeight, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetAddOnBarHeight(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanAddOnBarHeightLimit), Block().addOnBarHeight, Block().scale);
  return 0;
}

// ---- other lengths

std::int32_t EANUPCCtrlr::SetScale(double* value) {
  // Lengths are stored unscaled, so a new scale changes the shown lengths without touching the
  // stored ones.
  if (HasBlock() && value) StoreScale(value, LimitAt(kEanScaleLimit), Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetAddOnGap(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanAddOnGapLimit), Block().addOnGap, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetLeftMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanLeftMarginLimit), Block().leftMargin, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetRightMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanRightMarginLimit), Block().rightMargin, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetTopMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanTopMarginLimit), Block().topMargin, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetBottomMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanBottomMarginLimit), Block().bottomMargin, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetBearerWidth(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanBearerWidthLimit), Block().bearerWidth, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetBarWidthReduction(double* value) {
  // The correction is stored plain, in thousandths of a millimetre, without the scale.
  if (HasBlock() && value) StorePlain(value, LimitAt(kEanBarWidthCorrectionLimit), Block().barWidthCorrection);
  return 0;
}
std::int32_t EANUPCCtrlr::SetTextOffset(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kEanTextOffsetLimit), Block().textOffset, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetAddOnTextOffset(double* value) {
  if (HasBlock() && value)
    StoreLength(value, LimitAt(kEanAddOnTextOffsetLimit), Block().addOnTextOffset, Block().scale);
  return 0;
}
std::int32_t EANUPCCtrlr::SetTracking(double* value) {
  if (HasBlock() && value) StorePlain(value, LimitAt(kEanTrackingLimit), Block().tracking);
  return 0;
}
std::int32_t EANUPCCtrlr::SetHorizontalScale(double* value) {
  if (HasBlock() && value) StorePlain(value, LimitAt(kEanHorizontalScaleLimit), Block().horizontalScale);
  return 0;
}

// ---- text style

double EANUPCCtrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  // The size is stored unscaled and returned multiplied by the scale, like the other lengths.
  Block().textStyle.fontSize = StandardTextSize(0, kStandardCapHeightPt);
  return Block().textStyle.fontSize * Scale();
}
std::int32_t EANUPCCtrlr::SelectFont(std::int32_t index) {
  if (!HasBlock()) return index;
  const std::int32_t before = Block().textStyle.fontIndex;
  // A negative index leaves the font as it is, but the previous index is still returned. Larger
  // indexes are capped to fit the 16-bit field.
  if (index >= 0) Block().textStyle.fontIndex = static_cast<std::int16_t>(std::min(index, 0x7FFF));
  return before;
}
void EANUPCCtrlr::SetFontName(std::string_view name) {
  if (!HasBlock()) return;
  std::uint8_t* field = Block().textStyle.fontName;
  const std::string_view kept = Utf8Prefix(name, 255);
  // The name is stored length-prefixed: byte 0 holds the count and the bytes follow, so the kept
  // prefix is limited to 255. No terminator is written.
  field[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(field + 1, kept.data(), kept.size());
}
void EANUPCCtrlr::SetFontStyle(std::int16_t style) {
  if (HasBlock()) Block().textStyle.styleKind = style;
}
void EANUPCCtrlr::ResolveTextStyle() {
  if (!HasBlock()) return;
  TextStyle& style = Block().textStyle;
  // Only an empty font name passes the factory character height, which also resets the text size.
  ResolveTextFont(style, style.fontName[0] == 0 ? kFactoryTextHeightMm : 0);
}
std::int32_t EANUPCCtrlr::SetFontSize(double* value) {
  if (HasBlock() && value) StoreFontSize(value, LimitAt(kEanFontSizeLimit), Block().textStyle.fontSize, Block().scale);
  return 0;
}

// ---- the symbology's own slots

double EANUPCCtrlr::MeasureWidth() const {
  // UPC-A shares JAN-13's measurement, and any unlisted symbology falls back to it.
  switch (symbology_) {
    case EanUpcSymbology::Jan8: return MeasureJan8Size(Block());
    case EanUpcSymbology::UpcE: return MeasureUpceSize(Block());
    case EanUpcSymbology::Jan13:
    case EanUpcSymbology::UpcA:
    default: return MeasureJan13Size(Block());
  }
}

void EANUPCCtrlr::FormatSymbolWidth(std::span<char> text) {
  if (text.empty()) return;
  // "?" is written first, so every early return below leaves "?" in the buffer.
  CopyUtf8Bounded(text, "?");
  if (!HasBlock() || !gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return;
  const double width = MeasureWidth() * Scale();
  // A negative or NaN width keeps the "?".
  if (!(width >= 0)) return;
  std::u16string formatted;
  const auto* user = HostSuite<AIUserSuite>();
  if (!user || user->FormatReal(width, 4, &formatted) != kNoErr) return;
  // The result is cut to kSymbolWidthTextBytes even when the caller's buffer is larger.
  CopyUtf8Bounded(text.first(std::min(text.size(), kSymbolWidthTextBytes)), FromHostText(formatted));
}

void EANUPCCtrlr::GetSymbolWidth(double* widthAt100, double* width) {
  // Without a block both outputs are 0.
  const double w = HasBlock() ? MeasureWidth() : 0.0;
  if (widthAt100) *widthAt100 = w;
  if (width) *width = HasBlock() ? w * Scale() : 0.0;
}

std::int32_t EANUPCCtrlr::ValidateCode(std::span<char> data, std::span<char> addOn, char* checkText) {
  // Without a block the data counts as invalid, and the buffers and checkText are left untouched.
  if (!HasBlock()) return 1;
  EanUpcParams& p = Block();
  CopyUtf8Bounded(data, p.dataText());
  CopyUtf8Bounded(addOn, p.addOnText());
  return CheckEanUpcData(p, symbology_, checkText) ? 0 : 1;
}

std::int32_t EANUPCCtrlr::SetCode(std::span<char> data, std::string_view addOn, char* checkText) {
  // checkText must have room for two bytes. It holds "?" on every early return.
  checkText[0] = '?';
  checkText[1] = '\0';
  if (!HasBlock() || data.empty()) return 1;
  EanUpcParams& p = Block();
  // strnlen bounds the read by the buffer size, so a buffer with no terminator is read no further
  // than its end.
  const std::string typed(data.data(), strnlen(data.data(), data.size()));
  if (!StoreEanUpcCode(p, typed, addOn)) {
    // Too long for the block: refused whole. The block holds no code meanwhile, so that no later
    // check takes the code it held before for the one the panel shows.
    StoreEanUpcCode(p, "", "");
    // The add-on kind is reset along with the code. The emptied encoded data makes
    // FormatSymbolWidth show "?".
    p.addOnKind = static_cast<std::int16_t>(EanAddOnKind::Unknown);
    if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
    // Earlier faults are cleared first, so the panel reports only this refusal.
    ClearDataFault();
    NoteDataFault("データが長すぎます");
    return 1;
  }
  return CheckEanUpcData(p, symbology_, checkText) ? 0 : 1;
}

// The caller owns the new controller. A value outside the four symbologies yields null.
EANUPCCtrlr* NewEanUpcCtrlr(EanUpcSymbology s) {
  switch (s) {
    case EanUpcSymbology::Jan13: return new JAN13Ctrlr;
    case EanUpcSymbology::Jan8: return new JAN8Ctrlr;
    case EanUpcSymbology::UpcA: return new UPCACtrlr;
    case EanUpcSymbology::UpcE: return new UPCECtrlr;
  }
  return nullptr;
}
