/*
 * Backs the Code 11 panel with a controller over one Code11Params block. The constructor points
 * the base class at the two limit tables, and each setter clamps a typed value against one row of
 * those tables, stores it in the block and writes the clamped value back. SetCode stores the data
 * and options, then runs CheckCode11Data. The height follows the size basis from margins, bars and
 * bearers, while the width comes from the work record's encoded characters laid out by
 * MeasureCode11Size. The destructor saves the block as the last setting before freeing it.
 */
#include "symbologies/linear/code11/code11_ctrlr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "barcode/art/linear_art.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "symbologies/linear/common/linear_block.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "symbologies/linear/code11/code11.h"
#include "symbologies/linear/code11/code11_art.h"
#include "symbologies/linear/code11/code11_record.h"

// clang-format off
const std::array<double, kCode11LimitCount> kCode11LowerLimits = {
    kLengthLimits.lower,               // size by the size basis
    kScaleLimits.lower,                // scale %
    kBarWidthCorrectionLimits.lower,   // 1/1000 mm
    kLengthLimits.lower,               // bar height
    kLengthLimits.lower,               // left margin
    kLengthLimits.lower,               // right margin
    kSignedLengthLimits.lower,         // top margin
    kSignedLengthLimits.lower,         // bottom margin
    kLengthLimits.lower,               // bearer width
    kFontSizeLimits.lower,             // pt, times the scale
    kSignedLengthLimits.lower,         // text offset
    kTrackingLimits.lower,             // 1/1000 em
    kHorizontalScaleLimits.lower,      // %
    kNarrowElementLimits.lower,        // narrow element
    2,                                 // wide/narrow ratio of 0, 9 and "-"
    kWideToNarrowLimits.lower,         // wide/narrow ratio of 1-8, start and stop
    kLengthLimits.lower,               // inter-character gap
};
// Row for row with the lower table, in the order of Code11Limit; the first wide ratio is held to
// 2..4, while the second uses the shared wide-to-narrow range.
const std::array<double, kCode11LimitCount> kCode11UpperLimits = {
    kLengthLimits.upper,       kScaleLimits.upper,        kBarWidthCorrectionLimits.upper,
    kLengthLimits.upper,       kLengthLimits.upper,       kLengthLimits.upper,
    kSignedLengthLimits.upper, kSignedLengthLimits.upper, kLengthLimits.upper,
    kFontSizeLimits.upper,     kSignedLengthLimits.upper, kTrackingLimits.upper,
    kHorizontalScaleLimits.upper, kNarrowElementLimits.upper, 4,
    kWideToNarrowLimits.upper, kLengthLimits.upper,
};
// clang-format on

namespace {
constexpr std::size_t kSymbolWidthTextBytes = 128;
}  // namespace

// Both tables are namespace-level constants, so these pointers stay valid for the controller's
// whole life.
CODE11Ctrlr::CODE11Ctrlr() {
  lowerLimits = kCode11LowerLimits.data();
  upperLimits = kCode11UpperLimits.data();
}

CODE11Ctrlr::~CODE11Ctrlr() {
  // Runs only while the block is still held. The block is saved first; the globals' current
  // pointer is cleared when it names this block, so nothing reads it after the free; params is
  // then nulled.
  if (params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(params));
    if (gQaviGlobals && gQaviGlobals->currentParams == params) gQaviGlobals->currentParams = nullptr;
    if (const auto* blocks = HostSuite<SPBlocksSuite>()) blocks->FreeBlock(params);
    params = nullptr;
  }
}

// ---- switches

// ---- heights

double CODE11Ctrlr::ComputeSize() {
  // The stored symbolHeight is recomputed for bases 0 to 2, and any other basis keeps it as it is;
  // the result is returned scaled. With the factory values, 0.254 + 10.16 + 2.004 with bearerKind
  // 2 gives 12.418 mm, and at scale 1.5 the panel shows 18.627.
  if (!HasBlock()) return 0.0;
  Code11Params& p = Block();
  // Bearer kind 2 adds nothing; any other kind counts the bearer width twice.
  const double bearers = p.bearerKind == 2 ? 0.0 : 2 * p.bearerWidth;
  switch (p.sizeBasis) {
    case 0: p.symbolHeight = p.topMargin + p.barHeight + p.bottomMargin + bearers; break;
    case 1: p.symbolHeight = p.topMargin + p.barHeight + p.bottomMargin; break;
    case 2: p.symbolHeight = p.barHeight; break;
    default: break;
  }
  return p.symbolHeight * Scale();
}

std::int32_t CODE11Ctrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  Code11Params& p = Block();
  // The lambda clamps the typed value against the size row and stores it unscaled in symbolHeight,
  // for SetLinearSize to use.
  return SetLinearSize(p, &Code11Params::symbolHeight, value, Scale(),
                       [&] { StoreLength(value, LimitAt(kCode11SizeLimit), p.symbolHeight, Scale()); });
}

// ---- other lengths

std::int32_t CODE11Ctrlr::SetNarrowWidth(double* value, double* gap) {
  if (!HasBlock() || !value) return 0;
  // The clamped narrow width is copied and clamped again against the gap row, so the gap takes the
  // same length unless the gap limits cut it; gap reports that value. The method always returns 0.
  StoreLength(value, LimitAt(kCode11NarrowWidthLimit), Block().narrowWidth, Scale());
  double same = *value;
  StoreLength(&same, LimitAt(kCode11CharGapLimit), Block().charGap, Scale());
  if (gap) *gap = same;
  return 0;
}
// Ratios multiply the narrow width, so they are clamped and stored as plain numbers, not divided
// by the scale.
std::int32_t CODE11Ctrlr::SetWideRatio1(double* value) {
  if (HasBlock() && value) StorePlain(value, LimitAt(kCode11WideRatio1Limit), Block().wideRatio1);
  return 0;
}
std::int32_t CODE11Ctrlr::SetWideRatio2(double* value) {
  if (HasBlock() && value) StorePlain(value, LimitAt(kCode11WideRatio2Limit), Block().wideRatio2);
  return 0;
}
std::int32_t CODE11Ctrlr::SetCharGap(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kCode11CharGapLimit), Block().charGap, Scale());
  return 0;
}

// ---- text style

double CODE11Ctrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  // The size is computed for the standard cap height and returned multiplied by the scale, as the
  // panel shows it.
  Block().textStyle.fontSize = StandardTextSize(0, kCode11StandardCapHeightPt);
  return Block().textStyle.fontSize * Scale();
}
void CODE11Ctrlr::ResolveTextStyle() {
  if (!HasBlock()) return;
  TextStyle& style = Block().textStyle;
  // The flag is taken before ResolveTextFont runs, since that call may change fontName.
  const bool unnamed = style.fontName[0] == 0;
  ResolveTextFont(style, 0);
  if (unnamed) style.fontSize = StandardTextSize(0, kCode11StandardCapHeightPt);
}

// ---- width and data

double CODE11Ctrlr::MeasureWidth() const {
  // Without globals an empty encoding is measured: LayoutCode11 lays out nothing, so the width
  // holds only the margins and bearers.
  const std::string_view encoded = gQaviGlobals ? WorkText(gQaviGlobals->encodedData) : std::string_view{};
  return MeasureCode11Size(Block(), encoded);
}

std::int32_t CODE11Ctrlr::SetCode(std::string_view data, std::int16_t checkOption, std::int16_t checkCount,
                                  char* checkText) {
  // checkText is cleared first, so the caller gets an empty string even when there is no block.
  checkText[0] = '\0';
  if (!HasBlock()) return 0;
  Code11Params& p = Block();
  // The data is cut to at most 251 bytes, and the count goes in data[0] as the length prefix
  // dataText reads back; 1 + 251 bytes fit the 256-byte array.
  const std::string_view kept = Utf8Prefix(data, kCode11MaxDataBytes);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(p.data + 1, kept.data(), kept.size());
  p.checkOption = checkOption;
  p.checkCount = checkCount;
  return CheckCode11Data(p, checkText);
}

LimitPair CODE11Ctrlr::LimitOf(LinearValue value) const {
  // Lists Code 11's rows for the values every linear panel shares, for LimitFromRows to pick from.
  static constexpr LinearLimitRows kRows = {
      kCode11ScaleLimit,       kCode11BarHeightLimit,          kCode11LeftMarginLimit, kCode11RightMarginLimit,
      kCode11TopMarginLimit,   kCode11BottomMarginLimit,       kCode11BearerWidthLimit, kCode11BarWidthCorrectionLimit,
      kCode11FontSizeLimit,    kCode11TextOffsetLimit,         kCode11TrackingLimit,   kCode11HorizontalScaleLimit};
  return LimitFromRows(kRows, value);
}
