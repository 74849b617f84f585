// `LinearCtrlr<Params>`: the setters every linear panel shares, once, over a parameter block that
// names its fields like the others (margins, bar height, bearers, text style, scale, bar-width
// correction, tracking, horizontal text scale, switches). Each setter clamps the value shown,
// writes the clamped value back and stores it; a length is stored divided by its factor (the
// scale). A symbology says what differs through two hooks: the limits of a value (`LimitOf`; the
// shared limits by default) and the factor of a length (`FactorOf`; the block's scale), and gives
// its measures (`WidthAt100`, `ShownWidth`) for the width shown. Without a block, and for a field
// the block does not have (the postal codes have no bearers), a setter does nothing.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "barcode/symbol_width.h"
#include "barcode/text_style.h"

// The values the shared setters store.
enum class LinearValue {
  kScale,
  kBarHeight,
  kLeftMargin,
  kRightMargin,
  kTopMargin,
  kBottomMargin,
  kBearerWidth,
  kBarWidthCorrection,
  kFontSize,
  kTextOffset,
  kTracking,
  kHorizontalScale,
};

inline constexpr std::size_t kLinearValueCount = 12;
// A panel's limit table rows (`BarcodeCtrlr::LimitAt`) for each value, in LinearValue's order.
using LinearLimitRows = std::array<std::size_t, kLinearValueCount>;

// The shared limits of each value (top and bottom margins and the text offset may be negative).
LimitPair SharedLinearLimits(LinearValue value);

template <class Params>
class LinearCtrlr : public BarcodeCtrlr {
 public:
  Params& Block() const { return *static_cast<Params*>(params); }
  bool HasBlock() const { return params != nullptr; }
  // The block's scale as a usable factor (1 without a block).
  double Scale() const { return HasBlock() ? UsableFactor(Block().scale) : 1.0; }

  // ---- switches
  void SetSizeBasis(std::int16_t basis) override {
    if constexpr (requires(Params& p) { p.sizeBasis; })
      if (HasBlock()) Block().sizeBasis = basis;
  }
  void SetBearerKind(std::int16_t kind) override {
    if constexpr (requires(Params& p) { p.bearerKind; })
      if (HasBlock()) Block().bearerKind = kind;
  }
  void SetOutlineText(std::int32_t flag) override {
    if (HasBlock()) Block().outlineText = flag;
  }
  void SetInverted(std::int32_t flag) override {
    if (HasBlock()) Block().inverted = flag;
  }
  void SetRoundBarEnds(std::int32_t flag) override {
    if constexpr (requires(Params& p) { p.roundBarEnds; })
      if (HasBlock()) Block().roundBarEnds = flag;
  }
  void SetTextPlacement(std::int16_t index) override {
    if (HasBlock()) Block().textPlacement = index;
  }

  // ---- text style
  std::int32_t SelectFont(std::int32_t index) override {
    if (!HasBlock()) return index;
    TextStyle& style = Block().textStyle;
    const std::int32_t before = style.fontIndex;
    if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min<std::int32_t>(index, INT16_MAX));
    return before;
  }
  void SetFontName(std::string_view name) override {
    if (HasBlock()) SetTextStyleFontName(Block().textStyle, name);
  }
  void SetFontStyle(std::int16_t style) override {
    if (HasBlock()) Block().textStyle.styleKind = style;
  }
  std::int32_t SetFontSize(double* value) override {
    if (HasBlock() && value)
      StoreFontSize(value, LimitOf(LinearValue::kFontSize), Block().textStyle.fontSize, FactorOf(LinearValue::kFontSize));
    return 0;
  }

  // ---- lengths and plain values
  std::int32_t SetScale(double* value) override {
    if (HasBlock() && value) StoreScale(value, LimitOf(LinearValue::kScale), Block().scale);
    return 0;
  }
  std::int32_t SetBarHeight(double* value) override {
    if constexpr (requires(Params& p) { p.barHeight; }) return Length(value, LinearValue::kBarHeight, &Params::barHeight);
    return 0;
  }
  std::int32_t SetLeftMargin(double* value) override { return Length(value, LinearValue::kLeftMargin, &Params::leftMargin); }
  std::int32_t SetRightMargin(double* value) override {
    return Length(value, LinearValue::kRightMargin, &Params::rightMargin);
  }
  std::int32_t SetTopMargin(double* value) override { return Length(value, LinearValue::kTopMargin, &Params::topMargin); }
  std::int32_t SetBottomMargin(double* value) override {
    return Length(value, LinearValue::kBottomMargin, &Params::bottomMargin);
  }
  std::int32_t SetBearerWidth(double* value) override {
    if constexpr (requires(Params& p) { p.bearerWidth; }) return Length(value, LinearValue::kBearerWidth, &Params::bearerWidth);
    return 0;
  }
  std::int32_t SetTextOffset(double* value) override {
    if constexpr (requires(Params& p) { p.textOffset; }) return Length(value, LinearValue::kTextOffset, &Params::textOffset);
    return 0;
  }
  std::int32_t SetBarWidthReduction(double* value) override {
    return Plain(value, LinearValue::kBarWidthCorrection, &Params::barWidthCorrection);
  }
  std::int32_t SetTracking(double* value) override { return Plain(value, LinearValue::kTracking, &Params::tracking); }
  std::int32_t SetHorizontalScale(double* value) override {
    return Plain(value, LinearValue::kHorizontalScale, &Params::horizontalScale);
  }

  // ---- the width shown
  void GetSymbolWidth(double* widthAt100, double* width) override {
    if (widthAt100) *widthAt100 = HasBlock() ? WidthAt100() : 0.0;
    if (width) *width = HasBlock() ? ShownWidth() : 0.0;
  }
  void FormatSymbolWidth(std::span<char> text) override {
    FormatLinearSymbolWidth(text, HasBlock(), HasBlock() ? ShownWidth() : 0.0);
  }

 protected:
  // The limits a value keeps.
  virtual LimitPair LimitOf(LinearValue value) const { return SharedLinearLimits(value); }
  // What a length shown is divided by when stored.
  virtual double FactorOf(LinearValue) const { return Scale(); }
  // The symbol's width at 100 % in mm (with a block); 0 here.
  virtual double WidthAt100() const { return 0.0; }
  // The symbol's width at the block's scale in mm (with a block).
  virtual double ShownWidth() const { return WidthAt100() * Scale(); }

  // The limits of a value from the panel's limit tables.
  LimitPair LimitFromRows(const LinearLimitRows& rows, LinearValue value) const {
    return LimitAt(rows[static_cast<std::size_t>(value)]);
  }

  std::int32_t Length(double* value, LinearValue which, double Params::*field) {
    if (HasBlock() && value) StoreLength(value, LimitOf(which), Block().*field, FactorOf(which));
    return 0;
  }
  std::int32_t Plain(double* value, LinearValue which, double Params::*field) {
    if (HasBlock() && value) StorePlain(value, LimitOf(which), Block().*field);
    return 0;
  }
};
