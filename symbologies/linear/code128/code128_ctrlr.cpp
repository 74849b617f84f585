/*
 * Holds the panel controller for Code 128 and GS1-128, which owns one host-allocated Code128Params
 * block for its lifetime. AttachBlock allocates and initialises the block and makes it the
 * globals' current block. The destructor saves the settings, detaches the block and frees it. The
 * setters write user values into the block through the shared length and scale rules, bounded by
 * the two limit tables below. GetPanelData and SetPanelData run the full data check, which also
 * refreshes the work record and may rewrite GS1 data in the block, so they are not read-only.
 */
#include "symbologies/linear/code128/code128_ctrlr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "barcode/art/linear_art.h"
#include "barcode/fonts.h"
#include "barcode/panel/data_fault.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/text_style.h"
#include "symbologies/linear/common/linear_block.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/linear/code128/code128_art.h"
#include "symbologies/linear/code128/code128_params_ops.h"

// clang-format off
const std::array<double, kCode128LimitCount> kCode128LowerLimits = {
    kLengthLimits.lower,                // total height
    kScaleLimits.lower,                 // scale %
    kLengthLimits.lower,                // bar height
    kLengthLimits.lower,                // left margin
    kLengthLimits.lower,                // right margin
    kSignedLengthLimits.lower,          // top margin
    kSignedLengthLimits.lower,          // bottom margin
    kLengthLimits.lower,                // bearer width
    kBarWidthCorrectionLimits.lower,    // 1/1000 mm
    kFontSizeLimits.lower,              // pt, times the scale
    kSignedLengthLimits.lower,          // text offset
    kTrackingLimits.lower,              // 1/1000 em
    kHorizontalScaleLimits.lower,       // %
    kLengthLimits.lower,                // module width
    kHorizontalScaleLimits.lower,       // line spacing %
};
// Same order as the lower limits above, one upper bound per limit index.
const std::array<double, kCode128LimitCount> kCode128UpperLimits = {
    kLengthLimits.upper,       kScaleLimits.upper,        kLengthLimits.upper,
    kLengthLimits.upper,       kLengthLimits.upper,       kSignedLengthLimits.upper,
    kSignedLengthLimits.upper, kLengthLimits.upper,       kBarWidthCorrectionLimits.upper,
    kFontSizeLimits.upper,     kSignedLengthLimits.upper, kTrackingLimits.upper,
    kHorizontalScaleLimits.upper, kLengthLimits.upper,    kHorizontalScaleLimits.upper,
};
// clang-format on

namespace {

// The character height of the standard text size: 1.75 mm in points.
constexpr double kStandardTextHeightPt = 4.960629921259843;
constexpr std::size_t kSymbolWidthTextBytes = 128;
// The rows of kBarcodeFactory for the plain and the GS1 panel, which are the panel types 8 and 9.
constexpr std::size_t kCode128Type = 8, kGs1_128Type = 9;

}  // namespace

// The limit pointers refer to namespace-scope arrays, so they stay valid for the controller's
// whole life.
CODE128Ctrlr::CODE128Ctrlr(std::int32_t gs1) : gs1_(gs1 ? 1 : 0) {
  lowerLimits = kCode128LowerLimits.data();
  upperLimits = kCode128UpperLimits.data();
}

// The settings are saved before the block is freed, because they are read from it. The globals'
// current block is cleared only when it is this block, so another controller's block is left
// alone.
CODE128Ctrlr::~CODE128Ctrlr() {
  if (params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(params));
    if (gQaviGlobals && gQaviGlobals->currentParams == params) gQaviGlobals->currentParams = nullptr;
    if (const auto* blocks = HostSuite<SPBlocksSuite>()) blocks->FreeBlock(params);
    params = nullptr;
  }
}

// Fails with kCantHappenErr when the blocks suite is absent. The record is value-initialised in
// place and registered as current and in slot before its preset names and defaults are filled.
AIErr CODE128Ctrlr::AttachBlock(void** slot) {
  const BarcodeFactoryRow& row = kBarcodeFactory[gs1_ ? kGs1_128Type : kCode128Type];
  const auto* blocks = HostSuite<SPBlocksSuite>();
  if (!blocks) return kCantHappenErr;
  void* block = nullptr;
  if (AIErr err = blocks->AllocateBlock(sizeof(Code128Params), row.blockName, &block); err != kNoErr) return err;
  auto* p = new (block) Code128Params{};
  params = block;
  if (gQaviGlobals) gQaviGlobals->currentParams = block;
  if (slot) *slot = block;
  CopyUtf8Bounded(p->header.presetFile, row.presetFile);
  CopyUtf8Bounded(p->header.oldPresetFile, row.oldPresetFile);
  p->gs1 = gs1_;
  // GS1 data always use best mode (SetPanelData forces 0 as well), and this is set before
  // InitCode128Params runs.
  if (gs1_) p->codeSetMode = static_cast<std::int16_t>(Code128CodeSetMode::kBest);
  InitCode128Params(*p);
  return kNoErr;
}

// ---- switches

void CODE128Ctrlr::SetTextShown(std::int32_t flag) {
  if (HasBlock()) Block().textShown = flag ? 1 : 0;
}
void CODE128Ctrlr::SetUtilityPayment(std::int32_t flag) {
  if (HasBlock()) Block().utilityPayment = flag ? 1 : 0;
}

// ---- heights

double CODE128Ctrlr::ComputeSize() {
  if (!HasBlock()) return 0.0;
  Code128Params& p = Block();
  // Bearer kind 2 counts no bearer width. For example, with basis 0, margins of 1 and 1, a bar of
  // 10 and a bearer of 0.5, the height is 1 + 10 + 1 + 2 × 0.5 = 13 mm.
  const double bearer = p.bearerKind == 2 ? 0.0 : p.bearerWidth;
  switch (p.sizeBasis) {
    case 0: p.symbolHeight = p.topMargin + p.barHeight + p.bottomMargin + 2 * bearer; break;
    case 1: p.symbolHeight = p.topMargin + p.barHeight + p.bottomMargin; break;
    case 2: p.symbolHeight = p.barHeight; break;
    default: break;
  }
  // Any other basis keeps the stored height as it is. Only the returned value is scaled.
  return p.symbolHeight * Scale();
}

std::int32_t CODE128Ctrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  Code128Params& p = Block();
  return SetLinearSize(p, &Code128Params::symbolHeight, value, p.scale,
                       [&] { StoreLength(value, LimitAt(kC128SizeLimit), p.symbolHeight, p.scale); });
}

// ---- lengths

std::int32_t CODE128Ctrlr::SetModuleWidth(double* value) {
  if (HasBlock() && value) StoreLength(value, LimitAt(kC128ModuleWidthLimit), Block().moduleWidth, Block().scale);
  return 0;
}
std::int32_t CODE128Ctrlr::SetLineSpacing(double* value) {
  // A factor stored for a percent shown: the scale's rule with its own limits.
  if (HasBlock() && value) StoreScale(value, LimitAt(kC128LineSpacingLimit), Block().lineSpacing);
  return 0;
}

// ---- text style

double CODE128Ctrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  Block().textStyle.fontSize = StandardTextSize(kStandardTextHeightPt, 0);
  return Block().textStyle.fontSize * Scale();
}
void CODE128Ctrlr::ResolveTextStyle() {
  if (!HasBlock()) return;
  TextStyle& style = Block().textStyle;
  // With no font named, the standard Code 128 text height is passed for the font to be resolved
  // to.
  ResolveTextFont(style, style.fontName[0] == 0 ? kCode128TextHeightMm : 0);
}

// ---- width and code

double CODE128Ctrlr::MeasureWidth() const {
  if (!HasBlock() || !gQaviGlobals) return 0.0;
  // The width comes from the work record's encoded values, meaning what the last check left there,
  // not from the block's current data.
  return MeasureCode128Size(Block(), WorkText(gQaviGlobals->encodedData).size());
}

std::int32_t CODE128Ctrlr::GetPanelData(Code128PanelData& out) {
  out = {};
  out.check = "??";
  if (!HasBlock()) return 1;
  Code128Params& p = Block();
  char check[24] = "??";
  // This also stores completed GS1 data back into the block and replaces the work record's
  // readable text and values.
  const int valid = CheckCode128Data(p, check);
  // The note is kept only for refused GS1 data, where it carries the GS1 reading's fault.
  if (!valid && p.gs1) out.gs1Fault = std::string(DataFaultNote());
  out.data = std::string(p.dataText());
  out.check = check;
  out.excluded = std::string(p.excludedText());
  out.gs1 = p.gs1;
  out.mode = p.codeSetMode;
  // Returns 0 for drawable data, and 1 for refused data or when there is no block.
  return valid ? 0 : 1;
}

void NoteCode128DataTooLong() {
  ClearDataFault();
  NoteDataFault(Code128DataTooLongFault());
}

std::int32_t CODE128Ctrlr::SetPanelData(std::string_view data, std::string_view excluded, std::int16_t mode,
                                        Code128PanelData& out) {
  if (!HasBlock()) return GetPanelData(out);
  Code128Params& p = Block();
  // Data longer than the record holds are refused whole: the record keeps none (nothing can be
  // made from them), never the part that fits.
  const bool tooLong = data.size() > kCode128MaxDataBytes;
  // Data over 249 bytes leave the block with empty data, so its check fails instead of encoding a
  // cut.
  StoreCode128Data(p, tooLong ? std::string_view() : data);
  StoreCode128Excluded(p, excluded);
  p.gs1 = gs1_;
  // Modes outside 0-4 are clamped, so a mode of 7 becomes 4 (as written).
  p.codeSetMode = gs1_ ? std::int16_t{0} : std::clamp<std::int16_t>(mode, 0, 4);
  const std::int32_t result = GetPanelData(out);
  // For too-long data, the panel gets the typed data back, and the too-long note replaces any
  // fault the check of the empty data noted.
  if (!tooLong) return result;
  out.data = std::string(data);
  out.tooLong = true;
  NoteCode128DataTooLong();
  return 1;
}

LimitPair CODE128Ctrlr::LimitOf(LinearValue value) const {
  // One limit index per LinearValue, in the order LimitFromRows reads them.
  static constexpr LinearLimitRows kRows = {
      kC128ScaleLimit,      kC128BarHeightLimit,    kC128LeftMarginLimit,  kC128RightMarginLimit,
      kC128TopMarginLimit,  kC128BottomMarginLimit, kC128BearerWidthLimit, kC128BarWidthCorrectionLimit,
      kC128FontSizeLimit,   kC128TextOffsetLimit,   kC128TrackingLimit,    kC128HorizontalScaleLimit};
  return LimitFromRows(kRows, value);
}
