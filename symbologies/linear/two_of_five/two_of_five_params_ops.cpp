/*
 * Keeps the 2 of 5 family and MSI Plessey on one TofParams block, which differ only by the
 * kSymbologies row their type selects. TofFactoryNumbers builds a block from that row,
 * SetTofFactoryValues adds colours and a resolved font, and InitTofParams then passes the header
 * to the preset store. After values are read from presets or tags, ResetTofInitialSettings and
 * ClampTofParams run, and the clamp falls back to the type's factory block for anything out of
 * range.
 */
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/barcode_types.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/symbol_frame.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/common/check_kinds.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

// The columns follow TofSymbology: type, marker kind, factory data, check option, check kind,
// whether a gap is stored, and the older symbol's check kind. MSI Plessey alone starts with check
// option 2 and kind 0. Code, Matrix and NEC 2 of 5 alone store a gap.
constexpr TofSymbology kSymbologies[] = {
    {BarcodeType::kInterleaved2of5, BarcodeKind::kInterleaved2of5, kTwoOf5FactoryData, 0, 2, false, 2},
    {BarcodeType::kCode2of5, BarcodeKind::kCode2of5, "12345678", 0, 2, true, 2},
    {BarcodeType::kMatrix2of5, BarcodeKind::kMatrix2of5, "12345678", 0, 2, true, 2},
    {BarcodeType::kNec2of5, BarcodeKind::kNec2of5, "12345678", 0, 2, true, 2},
    {BarcodeType::kMsi, BarcodeKind::kMsi, "12345678", 2, 0, false, 0},
};

// Searches the five rows in order. An unknown type yields the Interleaved 2 of 5 row rather than
// failing.
const TofSymbology& TofSymbologyOf(BarcodeType type) {
  for (const TofSymbology& s : kSymbologies)
    if (s.type == type) return s;
  return kSymbologies[0];
}

BarcodeType TofTypeOfBlock(const ParamsHeader& block, BarcodeType fallback) {
  // presetFile may fill its array without a terminator, so strnlen bounds the view by the array
  // size.
  const std::string_view file(block.presetFile, strnlen(block.presetFile, sizeof block.presetFile));
  for (const TofSymbology& s : kSymbologies)
    if (file == kBarcodeFactory[static_cast<std::size_t>(s.type)].presetFile) return s.type;
  return fallback;
}

void InitCodeTofParams(ParamsHeader* block) { InitTofParams(BarcodeType::kCode2of5, TofBlock(*block)); }
void InitMtrxTofParams(ParamsHeader* block) { InitTofParams(BarcodeType::kMatrix2of5, TofBlock(*block)); }
void InitNecTofParams(ParamsHeader* block) { InitTofParams(BarcodeType::kNec2of5, TofBlock(*block)); }
void InitMsiPlssyParams(ParamsHeader* block) { InitTofParams(BarcodeType::kMsi, TofBlock(*block)); }

namespace {

void SetData(TofParams& p, std::string_view data) {
  // The first byte holds the length, so the text must be at most 255 bytes. The factory strings
  // passed here are 8 or 13 bytes.
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
}

}  // namespace

TofParams TofFactoryNumbers(BarcodeType type) {
  const TofSymbology& s = TofSymbologyOf(type);
  TofParams p{};
  const BarcodeFactoryRow& files = kBarcodeFactory[static_cast<std::size_t>(s.type)];
  CopyUtf8Bounded(p.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, files.oldPresetFile);
  SetData(p, s.data);
  p.checkOption = s.checkOption;
  p.checkKind = s.checkKind;
  // Only the gap panels get a factory gap of 0.254. The others keep the value-initialised zero.
  if (s.gap) p.charGap = 0.254;
  // The symbol height is the sum of bar height and both margins of this block, so it must be set
  // after them.
  p.symbolHeight = p.barHeight + p.topMargin + p.bottomMargin;
  p.textStyle.fontSize = StandardTextSize(kTofTextHeightMm * kPointsPerMm, 0);
  return p;
}

void SetTofFactoryValues(BarcodeType type, TofParams& p) {
  p = TofFactoryNumbers(type);
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, kTofTextHeightMm);
}

AIErr InitTofParams(BarcodeType type, TofParams& p) {
  SetTofFactoryValues(type, p);
  return InitialisePresetBlock(&p.header);
}

void ResetTofInitialSettings(BarcodeType type, TofParams& p) {
  p.opacity = 0;
  if (type == BarcodeType::kInterleaved2of5) SetData(p, kTwoOf5FactoryData);
  p.textStyle.fontName[0] = 0;
  ResolveTextFont(p.textStyle, kTofTextHeightMm);
}

TofParams TwoOf5FactoryNumbers() { return TofFactoryNumbers(BarcodeType::kInterleaved2of5); }
void SetTwoOf5FactoryValues(TofParams& p) { SetTofFactoryValues(BarcodeType::kInterleaved2of5, p); }
AIErr InitTwoOf5Params(TofParams& p) { return InitTofParams(BarcodeType::kInterleaved2of5, p); }
void ResetTwoOf5InitialSettings(TofParams& p) { ResetTofInitialSettings(BarcodeType::kInterleaved2of5, p); }
void ClampTofParams(TofParams& p) { ClampTofParams(BarcodeType::kInterleaved2of5, p); }

void ClampTofParams(BarcodeType type, TofParams& p) {
  // The factory block for this type supplies the fallback for each value that is out of range.
  const TofParams f = TofFactoryNumbers(type);
  // Any non-zero flag becomes 1, e.g. 5 or -1 both become 1.
  for (std::int32_t TofParams::*flag :
       {&TofParams::overprintBars, &TofParams::overprintText, &TofParams::opacityEnabled, &TofParams::textShown,
        &TofParams::outlineText, &TofParams::inverted, &TofParams::roundBarEnds})
    p.*flag = p.*flag != 0 ? 1 : 0;
  // Scale is held first because the stored length limits below are computed from it.
  HoldReadValue(p.scale, f.scale, kScaleLimits.lower / 100, kScaleLimits.upper / 100, kScaleFieldName);

  // Lengths are stored divided by the scale; the limits hold for the length shown.
  const LimitPair length = StoredLengthLimits(kLengthLimits, p.scale);
  const LimitPair offset = StoredLengthLimits(kSignedLengthLimits, p.scale);
  HoldReadElement(p.narrowWidth, f.narrowWidth, p.scale, kNarrowWidthFieldName);
  HoldReadDerivedLength(p.symbolHeight, f.symbolHeight, kLengthLimits, p.scale);
  for (double TofParams::*l : {&TofParams::barHeight, &TofParams::leftMargin, &TofParams::rightMargin,
                               &TofParams::bearerWidth, &TofParams::charGap})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l));
  for (double TofParams::*o : {&TofParams::topMargin, &TofParams::bottomMargin, &TofParams::textOffset})
    HoldReadValue(p.*o, f.*o, offset, BarFieldName(o));
  HoldReadValue(p.wideRatio, f.wideRatio, kWideToNarrowLimits, kWideRatioFieldName);
  // The correction is bounded by TofNarrowest of the values already held above.
  HoldReadCorrection(p.barWidthCorrection, TofNarrowest(type, p), kBarWidthCorrectionLimits);
  HoldReadValue(p.tracking, f.tracking, kTrackingLimits, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kHorizontalScaleLimits, kHorizontalScaleFieldName);
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  HoldReadFontSize(p.textStyle.fontSize, f.textStyle.fontSize, kFontSizeLimits, kFontSizeFieldName);

  HoldReadCode(p.sizeBasis, f.sizeBasis, 0, 2);
  HoldReadCode(p.bearerKind, f.bearerKind, 0, 2);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  HoldReadCode(p.checkOption, f.checkOption, 0, 2);
  // MSI Plessey has four kinds of its own.
  const std::size_t kinds = type == BarcodeType::kMsi ? 4 : TofCheckKinds.size();
  // MSI Plessey accepts codes 0 through 3. Other types accept up to the TofCheckKinds count minus
  // one, and a code above that falls back to the factory check kind.
  HoldReadCode(p.checkKind, f.checkKind, 0, static_cast<std::int16_t>(kinds - 1));
  HoldReadStyleKind(p.textStyle.styleKind);
  // Over-long data is emptied by zeroing only the length byte. The bytes behind it stay but are no
  // longer counted.
  if (p.data[0] > kTwoOf5MaxDataBytes) p.data[0] = 0;
}

void InitTwoOf5ParamsOf(ParamsHeader* block) { InitTwoOf5Params(TofBlock(*block)); }
void SetTwoOf5FactoryValuesOf(ParamsHeader& block) { SetTwoOf5FactoryValues(TofBlock(block)); }
