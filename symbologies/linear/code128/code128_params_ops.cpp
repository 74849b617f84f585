/*
 * Builds, resets and bounds the parameter block that the CODE128 and GS1-128 panels share.
 * Code128FactoryNumbers is the base of every reset: a default-initialised block with the panel's
 * preset file names, GS1 flag and sample data. SetCode128FactoryValues adds colours and the text
 * font to it, and InitCode128Params then lays the preset block over the result. ClampCode128Params
 * passes each field to a HoldRead helper along with its factory counterpart and its limits.
 * SettleCode128Gs1 fixes the GS1 flag and code-set mode after a read.
 */
#include "symbologies/linear/code128/code128_params_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "symbologies/linear/code128/code128.h"

namespace {

// The factory rows of the two panels (types 8 and 9) name their preset files.
constexpr std::size_t kCode128Type = 8, kGs1_128Type = 9;

}  // namespace

Code128Params Code128FactoryNumbers(bool gs1) {
  Code128Params p{};
  // Index 9 picks the GS1-128 row and index 8 the CODE128 row; only the two preset file names are
  // taken from it.
  const BarcodeFactoryRow& files = kBarcodeFactory[gs1 ? kGs1_128Type : kCode128Type];
  CopyUtf8Bounded(p.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, files.oldPresetFile);
  p.gs1 = gs1 ? 1 : 0;
  // Goes through StoreCode128Data so the length byte matches the stored text; "ABC" gives data[0]
  // = 3 and the letters in data[1..3].
  StoreCode128Data(p, gs1 ? kGs1_128SampleData : kCode128SampleData);
  return p;
}

void SetCode128FactoryValues(Code128Params& p, bool gs1) {
  // The whole block, header included, is overwritten first, so the colours and font must be set
  // after it.
  p = Code128FactoryNumbers(gs1);
  InitColorSlots(p.colors.slots);
  ResolveTextFont(p.textStyle, kCode128TextHeightMm);
}

void InitCode128Params(Code128Params& p) {
  // The GS1 flag is read before the reset, so a block keeps its panel across a factory reset.
  SetCode128FactoryValues(p, p.gs1 != 0);
  InitialisePresetBlock(&p.header);
}

void InitCode128ParamsOf(ParamsHeader* block) { InitCode128Params(Code128Block(*block)); }

void InitGs1_128ParamsOf(ParamsHeader* block) {
  Code128Params& p = Code128Block(*block);
  // Set before InitCode128Params, which reads the flag to choose the GS1-128 factory values.
  p.gs1 = 1;
  InitCode128Params(p);
}

void ClampCode128Params(Code128Params& p) {
  // The fallbacks come from the factory block of the same panel.
  const Code128Params f = Code128FactoryNumbers(p.gs1 != 0);
  // The scale is settled first because the length limits below are derived from p.scale; the
  // percent limits become factors, 10 % to 0.1 and 20000 % to 200.
  HoldReadValue(p.scale, f.scale, kCode128MinScalePercent / 100, kCode128MaxScalePercent / 100, kScaleFieldName);
  // Lengths are stored unscaled; the limits hold for the length shown, length x scale.
  constexpr LimitPair scales{kCode128MinScalePercent / 100, kCode128MaxScalePercent / 100};
  const LimitPair length = StoredLengthLimits({0, kCode128MaxLengthMm}, p.scale, scales);
  const LimitPair offset = StoredLengthLimits({-kCode128MaxLengthMm, kCode128MaxLengthMm}, p.scale, scales);
  // Symbol height has its own derived-length helper rather than joining the loop of plain lengths.
  HoldReadDerivedLength(p.symbolHeight, f.symbolHeight, {0, kCode128MaxLengthMm}, p.scale, {}, scales);
  for (double Code128Params::*l : {&Code128Params::moduleWidth, &Code128Params::barHeight, &Code128Params::leftMargin,
                                   &Code128Params::rightMargin, &Code128Params::bearerWidth})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l));
  // These three may be negative, so they take the signed offset limits.
  for (double Code128Params::*o : {&Code128Params::topMargin, &Code128Params::bottomMargin, &Code128Params::textOffset})
    HoldReadValue(p.*o, f.*o, offset, BarFieldName(o));
  // Code128Narrowest reads moduleWidth, which must already be within its limits from the loop
  // above.
  HoldReadCorrection(p.barWidthCorrection, Code128Narrowest(p), {kCode128MinCorrection, kCode128MaxCorrection});
  HoldReadValue(p.tracking, f.tracking, kCode128MinTracking, kCode128MaxTracking, kTrackingFieldName);
  HoldReadValue(p.horizontalScale, f.horizontalScale, kCode128MinPercent, kCode128MaxPercent,
                kHorizontalScaleFieldName);
  HoldReadValue(p.lineSpacing, f.lineSpacing, kCode128MinPercent / 100, kCode128MaxPercent / 100,
                kLineSpacingFieldName);
  // Opacity falls back to 0, not to the factory value.
  HoldReadValue(p.opacity, 0, 0, 1, kOpacityFieldName);
  HoldReadFontSize(p.textStyle.fontSize, kCode128MinFontSize, kCode128MinFontSize, kCode128MaxFontSize,
                   kFontSizeFieldName);

  HoldReadCode(p.sizeBasis, f.sizeBasis, 0, 2);
  HoldReadCode(p.bearerKind, f.bearerKind, 0, 2);
  HoldReadCode(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  HoldReadCode(p.codeSetMode, f.codeSetMode, 0, 4);
  HoldReadStyleKind(p.textStyle.styleKind);
  for (std::int32_t Code128Params::*flag :
       {&Code128Params::overprintBars, &Code128Params::overprintText, &Code128Params::opacityEnabled,
        &Code128Params::gs1, &Code128Params::utilityPayment, &Code128Params::textShown, &Code128Params::outlineText,
        &Code128Params::inverted, &Code128Params::roundBarEnds})
    HoldReadFlag(p.*flag);
  // Forces a terminator into the last byte so the excluded text always ends within its array,
  // whatever a preset or tag wrote.
  p.excluded[sizeof p.excluded - 1] = '\0';
}

void StoreCode128Data(Code128Params& p, std::string_view data) {
  // One byte is kept for the length prefix, so at most sizeof p.data - 1 bytes are stored, cut at
  // a UTF-8 boundary.
  const std::string_view kept = Utf8Prefix(data, sizeof p.data - 1);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), p.data + 1);
}

void StoreCode128Excluded(Code128Params& p, std::string_view excluded) {
  // Zeroing first leaves the field terminated after a shorter copy; empty input leaves it all
  // zero.
  std::memset(p.excluded, 0, sizeof p.excluded);
  if (!excluded.empty()) CopyUtf8Bounded(p.excluded, excluded);
}

void SettleCode128Gs1(Code128Params& p) {
  // GS1 data in edited mode that begin with a hand-typed CODE C and FNC1 are taken as a CODE128
  // symbol. Clearing the flag before the next check keeps that block's edited mode.
  if (p.gs1 && p.codeSetMode == static_cast<std::int16_t>(Code128CodeSetMode::kEdited) &&
      p.dataText().starts_with("<CODE C><FNC 1>"))
    p.gs1 = 0;
  // Every block still flagged GS1 is put in best mode.
  if (p.gs1) p.codeSetMode = static_cast<std::int16_t>(Code128CodeSetMode::kBest);
}
