// What the linear frame takes from a linear parameter block that names its fields like the others
// (margins, bar height, bearer kind and width, text shown, placement and offset, text style,
// scale, bar-width correction, round bar ends, tracking and horizontal text scale): the frame's
// settings in points and the finish. The caller adds its bars and run width, and adjusts the text
// placement where its symbology has no per-character layout.
#pragma once
#include <string_view>

#include "barcode/symbol_frame.h"
#include "symbologies/linear/linear_frame.h"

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
  return {.scale = p.scale,
          .barWidthCorrection = p.barWidthCorrection,
          .roundBarEnds = p.roundBarEnds != 0,
          .tracking = p.tracking,
          .horizontalScale = p.horizontalScale};
}
