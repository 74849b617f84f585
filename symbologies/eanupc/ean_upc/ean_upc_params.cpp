/*
 * Holds the factory and initial-settings values of the four EAN/UPC panels and the routines that
 * fill, reset and bound an EanUpcParams block. EanUpcFactoryNumbers builds a block from the
 * panel's factory row, and SetEanUpcFactoryValues adds colours and the resolved font.
 * ResetEanUpcInitialSettings overwrites a per-panel subset of lengths. ClampEanUpcParams bounds
 * outside values, falling back on the factory block. The tables are indexed by the symbology's
 * value, with JAN-13 used for any value out of range.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/field_names.h"
#include "barcode/panel/panel_classes.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_encoding.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"

namespace {

// Factory values that differ between the panels (lengths in mm).
struct EanUpcFactoryRow {
  const char* data;
  double barHeight, guardBarHeight, addOnBarHeight;
  double leftMargin, rightMargin, topMargin, bottomMargin, addOnGap;
  double textOffset, addOnTextOffset;
};
// Rows are in symbology order because IndexOf uses the enum value as the position; the data column
// is the code without its check digit (12, 7, 11 and 6 digits).
constexpr std::array<EanUpcFactoryRow, kEanUpcSymbologyCount> kFactory{{
    //  data            bar    guard  add-on  left  right top   bottom gap   text  add-on text
    {"491234567890", 22.85, 24.5, 21.9, 3.63, 2.31, 0.33, 3.41, 2.31, 3.08, -22.23},  // JAN-13
    {"4912349", 18.23, 19.88, 17.28, 2.31, 2.31, 0.33, 3.41, 2.31, 3.08, -17.61},       // JAN-8
    {"01234567890", 22.85, 24.5, 21.9, 2.97, 2.97, 0, 3.08, 2.97, 3.08, -22.23},        // UPC-A
    {"078349", 22.85, 24.5, 21.9, 2.97, 2.31, 0, 3.08, 2.31, 3.08, -22.23},             // UPC-E
}};

// The character height of the factory text style, and the cap height the initial settings size it by.
constexpr double kParamsTextHeightMm = 3.08;
// 2.75 mm expressed in points (2.75 x 72 / 25.4); StandardTextSize turns this cap height into the
// font size that ResetEanUpcInitialSettings sets.
constexpr double kInitialCapHeightPt = 7.7952755905511815;  // a 2.75 mm character: 10.83 pt

// Fields that applying the initial settings resets, by panel.
struct InitialReset {
  // A member pointer, so one loop can write any double field of the block.
  double EanUpcParams::*field;
  double value;
};
// Each table lists only the fields the initial settings reset, and any field not listed keeps what
// the record read; JAN-8 resets just three heights and offsets, each smaller than JAN-13's.
constexpr InitialReset kJan13Reset[] = {
    {&EanUpcParams::barHeight, 22.85},     {&EanUpcParams::guardBarHeight, 24.5}, {&EanUpcParams::addOnBarHeight, 21.9},
    {&EanUpcParams::addOnGap, 2.31},       {&EanUpcParams::bottomMargin, 3.41},   {&EanUpcParams::textOffset, 3.08},
    {&EanUpcParams::addOnTextOffset, -22.23}};
constexpr InitialReset kJan8Reset[] = {
    {&EanUpcParams::guardBarHeight, 19.88}, {&EanUpcParams::addOnBarHeight, 17.28},
    {&EanUpcParams::addOnTextOffset, -17.61}};
constexpr InitialReset kUpcaReset[] = {
    {&EanUpcParams::barHeight, 22.85},   {&EanUpcParams::guardBarHeight, 24.5}, {&EanUpcParams::addOnBarHeight, 21.9},
    {&EanUpcParams::leftMargin, 2.97},   {&EanUpcParams::rightMargin, 2.97},    {&EanUpcParams::addOnGap, 2.97},
    {&EanUpcParams::bottomMargin, 3.08}, {&EanUpcParams::textOffset, 3.08},     {&EanUpcParams::addOnTextOffset, -22.23}};
constexpr InitialReset kUpceReset[] = {
    {&EanUpcParams::barHeight, 22.85},   {&EanUpcParams::guardBarHeight, 24.5}, {&EanUpcParams::addOnBarHeight, 21.9},
    {&EanUpcParams::leftMargin, 2.97},   {&EanUpcParams::rightMargin, 2.31},    {&EanUpcParams::addOnGap, 2.31},
    {&EanUpcParams::bottomMargin, 3.08}, {&EanUpcParams::textOffset, 3.08},     {&EanUpcParams::addOnTextOffset, -22.23}};

// Any value outside the four symbologies gets the JAN-13 table, matching IndexOf's fallback.
std::span<const InitialReset> InitialResetOf(EanUpcSymbology s) {
  switch (s) {
    case EanUpcSymbology::Jan8: return kJan8Reset;
    case EanUpcSymbology::UpcA: return kUpcaReset;
    case EanUpcSymbology::UpcE: return kUpceReset;
    case EanUpcSymbology::Jan13:
    default: return kJan13Reset;
  }
}

// The position in kFactory and kBarcodeFactory; an out-of-range value reads the JAN-13 row instead
// of reading past the array.
std::size_t IndexOf(EanUpcSymbology s) {
  const auto i = static_cast<std::size_t>(s);
  return i < kFactory.size() ? i : 0;
}

// A length-prefixed field of 255 bytes, cut at a character boundary.
void SetPascal(std::uint8_t (&field)[256], std::string_view text) {
  // Utf8Prefix keeps at most 255 bytes without splitting a multibyte character, so the length fits
  // the single leading byte; bytes beyond the new length are left as they were.
  const std::string_view kept = Utf8Prefix(text, 255);
  field[0] = static_cast<std::uint8_t>(kept.size());
  if (!kept.empty()) std::memcpy(field + 1, kept.data(), kept.size());
}

// The setters' limits (as shown, lengths in mm).
constexpr double kParamsMaxLengthMm = 5779.558;  // 16383 pt
constexpr double kMinScale = 0.1, kMaxScale = 200;
constexpr double kMinCorrection = -1000, kMaxCorrection = 1000;
constexpr double kMinTracking = -1000, kMaxTracking = 10000;
constexpr double kMinHorizontalScale = 2, kMaxHorizontalScale = 10000;
constexpr double kMinFontSize = 0.1, kMaxFontSize = 1296;

// A number read from outside: the factory value when not finite, else within [lo, hi].
void Bound(double& v, double factory, double lo, double hi, std::string_view field = {}) {
  HoldReadValue(v, factory, lo, hi, field);
}

void BoundEnum(std::int16_t& v, std::int16_t factory, std::int16_t lo, std::int16_t hi, std::string_view field = {}) {
  HoldReadCode(v, factory, lo, hi, field);
}

// Any non-zero value, such as -1 or 2, becomes 1.
void BoundFlag(std::int32_t& v) { v = v != 0 ? 1 : 0; }

}  // namespace

EanUpcParams EanUpcFactoryNumbers(EanUpcSymbology s) {
  const EanUpcFactoryRow& row = kFactory[IndexOf(s)];
  // Starts from the member initialisers, which are JAN-13's values, so fields without a column in
  // the row (scale, tracking, the enumerations) are the same for every panel.
  EanUpcParams p{};
  const BarcodeFactoryRow& files = kBarcodeFactory[IndexOf(s)];
  CopyUtf8Bounded(p.header.presetFile, files.presetFile);
  CopyUtf8Bounded(p.header.oldPresetFile, files.oldPresetFile);
  SetPascal(p.data, row.data);
  p.barHeight = row.barHeight;
  p.guardBarHeight = row.guardBarHeight;
  p.addOnBarHeight = row.addOnBarHeight;
  p.leftMargin = row.leftMargin;
  p.rightMargin = row.rightMargin;
  p.topMargin = row.topMargin;
  p.bottomMargin = row.bottomMargin;
  p.addOnGap = row.addOnGap;
  p.textOffset = row.textOffset;
  p.addOnTextOffset = row.addOnTextOffset;
  // Derived, not read from the row: JAN-13 gives 0.33 + 22.85 + 3.41 = 26.59 mm, which equals the
  // member initialiser; UPC-A gives 0 + 22.85 + 3.08 = 25.93 mm.
  p.totalHeight = p.topMargin + p.barHeight + p.bottomMargin;
  return p;
}

void SetEanUpcFactoryValues(EanUpcParams& p, EanUpcSymbology s) {
  // Replaces the whole block, header included; colours and the font are filled in only afterwards.
  p = EanUpcFactoryNumbers(s);
  InitColorSlots(p.colorSettings.slots);
  ResolveTextFont(p.textStyle, kParamsTextHeightMm);
}

void ResetEanUpcInitialSettings(EanUpcParams& p, EanUpcSymbology s) {
  p.opacity = 0;
  p.textStyle.fontName[0] = 0;
  // ResolveTextFont is called with height 0, and the font size is set after it, so the size from
  // StandardTextSize is the one that is kept.
  ResolveTextFont(p.textStyle, 0);
  p.textStyle.fontSize = StandardTextSize(0, kInitialCapHeightPt);
  // Writes each listed field through its member pointer; every other length stays as read.
  for (const InitialReset& r : InitialResetOf(s)) p.*r.field = r.value;
}

void ClampEanUpcParams(EanUpcParams& p, EanUpcSymbology s) {
  const EanUpcParams f = EanUpcFactoryNumbers(s);
  // The scale is bounded first because the length limits below are computed from it; an unbounded
  // scale would distort every length limit.
  Bound(p.scale, f.scale, kMinScale, kMaxScale, kScaleFieldName);
  // Lengths are stored unscaled; the limits hold for the length shown, length x scale.
  const LimitPair length = StoredLengthLimits({0, kParamsMaxLengthMm}, p.scale, {kMinScale, kMaxScale});
  const LimitPair offset = StoredLengthLimits({-kParamsMaxLengthMm, kParamsMaxLengthMm}, p.scale, {kMinScale, kMaxScale});
  HoldReadDerivedLength(p.totalHeight, f.totalHeight, {0, kParamsMaxLengthMm}, p.scale, {}, {kMinScale, kMaxScale});
  for (double EanUpcParams::*l :
       {&EanUpcParams::barHeight, &EanUpcParams::guardBarHeight,
        &EanUpcParams::addOnBarHeight, &EanUpcParams::addOnGap, &EanUpcParams::leftMargin, &EanUpcParams::rightMargin,
        &EanUpcParams::bearerWidth})
    HoldReadValue(p.*l, f.*l, length, BarFieldName(l, kDataBarHeightFieldName));
  // These fields may be negative, such as the add-on text offset of -22.23 mm, so they take the
  // signed range instead of the length range.
  for (double EanUpcParams::*o :
       {&EanUpcParams::topMargin, &EanUpcParams::bottomMargin, &EanUpcParams::textOffset, &EanUpcParams::addOnTextOffset})
    HoldReadValue(p.*o, f.*o, offset, BarFieldName(o));
  // The correction's range depends on the narrowest element computed from the block, so it is
  // bounded only after the lengths and the scale have been bounded.
  HoldReadCorrection(p.barWidthCorrection, EanNarrowestOf(p), {kMinCorrection, kMaxCorrection});
  Bound(p.tracking, f.tracking, kMinTracking, kMaxTracking, kTrackingFieldName);
  Bound(p.horizontalScale, f.horizontalScale, kMinHorizontalScale, kMaxHorizontalScale, kHorizontalScaleFieldName);
  // Opacity falls back to 0 instead of to a factory field.
  Bound(p.opacity, 0, 0, 1, kOpacityFieldName);
  // A style without a size (the factory style before its font is resolved) takes the smallest.
  HoldReadFontSize(p.textStyle.fontSize, kMinFontSize, kMinFontSize, kMaxFontSize, kFontSizeFieldName);

  BoundEnum(p.sizeBasis, f.sizeBasis, 0, 2);
  BoundEnum(p.bearerKind, f.bearerKind, 0, 2);
  BoundEnum(p.textPlacement, f.textPlacement, 0, 4, kPlacementFieldName);
  BoundEnum(p.symbolStyle, f.symbolStyle, 0, 2);
  // An out-of-range add-on kind becomes Unknown, not the factory None; BuildEanUpcArt then draws
  // nothing until CheckEanUpcData sets the kind again.
  BoundEnum(p.addOnKind, static_cast<std::int16_t>(EanAddOnKind::Unknown), 0, 3);
  HoldReadStyleKind(p.textStyle.styleKind);

  for (std::int32_t EanUpcParams::*flag :
       {&EanUpcParams::overprintBars, &EanUpcParams::overprintText, &EanUpcParams::opacityOn, &EanUpcParams::textOn,
        &EanUpcParams::outlineText, &EanUpcParams::inverted, &EanUpcParams::roundBarEnds, &EanUpcParams::addOnTextOn,
        &EanUpcParams::quietZoneMark})
    BoundFlag(p.*flag);
}

bool StoreEanUpcCode(EanUpcParams& p, std::string_view data, std::string_view addOn) {
  // Both lengths are checked before anything is written, so a refusal leaves data and add-on
  // unchanged; within these limits SetPascal never cuts the text.
  if (data.size() > kEanMaxDataBytes || addOn.size() > kEanMaxAddOnBytes) return false;
  SetPascal(p.data, data);
  SetPascal(p.addOn, addOn);
  return true;
}
