// What the linear frame takes from a linear parameter block that names its fields like the others
// (margins, bar height, bearer kind and width, text shown, placement and offset, text style,
// scale, bar-width correction, round bar ends, tracking and horizontal text scale): the frame's
// settings in points and the finish. The caller adds its bars and run width, and adjusts the text
// placement where its symbology has no per-character layout.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "barcode/symbol_frame.h"
#include "symbologies/linear/common/linear_frame.h"

template <class Params>
LinearSymbol LinearSymbolOfBlock(const Params& p, std::string_view text, const SymbolGeometryContext& ctx) {
  LinearSymbol s;
  s.leftMargin = MmToPoints(p.leftMargin);
  s.rightMargin = MmToPoints(p.rightMargin);
  s.topMargin = MmToPoints(p.topMargin);
  s.bottomMargin = MmToPoints(p.bottomMargin);
  s.barHeight = MmToPoints(p.barHeight);
  s.bearerKind = p.bearerKind;
  s.bearerWidth = MmToPoints(p.bearerWidth);
  s.textShown = p.textShown != 0;
  s.text = text;
  s.textPlacement = p.textPlacement;
  s.textOffset = MmToPoints(p.textOffset);
  s.fontIndex = ctx.fontIndex.value_or(p.textStyle.fontIndex);
  s.fontSize = p.textStyle.fontSize;
  return s;
}

template <class Params>
SymbolFinish LinearFinishOfBlock(const Params& p) {
  return SymbolFinishOf(p);
}

// The height a size basis counts besides the bars: 0 the top and bottom margins and both bearers
// (none for bearer kind 2), 1 the margins, any other basis nothing.
template <class Params>
double HeightAroundBars(const Params& p) {
  if (p.sizeBasis != 0 && p.sizeBasis != 1) return 0;
  const double margins = p.topMargin + p.bottomMargin;
  return p.sizeBasis == 0 && p.bearerKind != 2 ? margins + 2 * p.bearerWidth : margins;
}

// Stores in the block's height field the height the size basis covers (unscaled) and returns it.
template <class Params>
double StoreStackedHeight(Params& p, double Params::*height) {
  p.*height = p.barHeight + HeightAroundBars(p);
  return p.*height;
}

// After the block's height field was set from previous: the bars take what the size basis leaves
// of it. A height no larger than the margins and bearers would leave the bars no length: it is
// refused, the field holds previous again and false is returned (the panel shows the height held
// and tells why). A text inside the bars (a negative offset) keeps its distance from their top.
template <class Params>
bool DeriveBarHeight(Params& p, double Params::*height, double previous) {
  const double bars = p.*height - HeightAroundBars(p);
  if (!(bars > 0)) {
    p.*height = previous;
    return false;
  }
  if (p.textOffset < 0) p.textOffset += p.barHeight - bars;
  p.barHeight = bars;
  return true;
}

// A linear panel's SetSize over DeriveBarHeight: the typed height stored by store (the family's
// limits and scale), *value then holding the height shown; a refused height writes back the one
// held and gives kSizeLeavesNoBars.
template <class Params, class Store>
std::int32_t SetLinearSize(Params& p, double Params::*height, double* value, double scale, Store store) {
  const double previous = p.*height;
  const bool number = std::isfinite(*value);
  store();
  if (!number || DeriveBarHeight(p, height, previous)) return 0;
  *value = p.*height * scale;
  return kSizeLeavesNoBars;
}
