// The one frame of the linear symbols: from a run of bar elements and the block's lengths it fills
// a BarcodeDrawing with the background box (entry 0), the bearer paths, one two-point stroked line
// per bar on its centre line from left to right, the text records by placement, and then the shared
// finish (bearer shift or legacy bearer origin, anchor, scale, widths, caps). Lengths are points,
// unscaled; y upwards with the top-left corner of the box at the origin before the finish.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"

// One bar: its left edge measured from the left edge of the symbol's first element, and its width.
struct LinearBar {
  double left = 0;
  double width = 0;
};

// Appends a bar, its fields written in place. (A bar built aside and pushed has its two fields
// stored one by one and read back as one 16-byte word, which stalls a layout loop on every bar.)
inline void AppendLinearBar(std::vector<LinearBar>& bars, double left, double width) {
  LinearBar& bar = bars.emplace_back();
  bar.left = left;
  bar.width = width;
}

// Room for `count` more bars at the end of `bars` (none without a list), to be written through the
// pointer returned. A loop over a character's elements that writes there calls nothing, so its pen
// stays in a register; a loop that may grow the list keeps the pen in memory, and every element
// then waits for the pen to be stored and read back.
inline LinearBar* GrowLinearBars(std::vector<LinearBar>* bars, std::size_t count) {
  if (!bars) return nullptr;
  const std::size_t at = bars->size();
  bars->resize(at + count);
  return bars->data() + at;
}

// One character of a symbology's standard text layout: the span of its elements (as LinearBar
// measures them) and its text, centred under the span.
struct LinearCharacter {
  double left = 0;
  double right = 0;
  std::string_view text;
};

// Appends a character span, its fields written in place (as AppendLinearBar, for the same reason).
inline void AppendLinearCharacter(std::vector<LinearCharacter>& characters, double left, double right,
                                  std::string_view text) {
  LinearCharacter& c = characters.emplace_back();
  c.left = left;
  c.right = right;
  c.text = text;
}

// Everything the frame draws, besides the drawing and the finish.
struct LinearSymbol {
  std::span<const LinearBar> bars;
  // From the left edge of the first element to the right edge of the last one.
  double runWidth = 0;
  double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
  double barHeight = 0;
  std::int16_t bearerKind = 2;  // BearerKind; a width of 0 draws no bearer
  double bearerWidth = 0;
  // Text: drawn when shown and the drawing has text records. Placement 0 draws one record per
  // character of `characters` (none given: centred like 2), 1 and 4 left at the first bar's left
  // edge, 2 centred between the first bar's left and the last bar's right edge, 3 right at the end
  // of the run; any other placement draws none.
  bool textShown = false;
  std::string_view text;
  std::span<const LinearCharacter> characters;
  std::int16_t textPlacement = 0;
  // The record that opens a group of its own for the text (a symbology's digits under their
  // characters), every other record going into that group; -1: none, the first record going into
  // the symbol's group and every later one into the current group.
  std::int32_t characterGroupFrom = -1;
  double textOffset = 0;  // from the bottom of the bars down to the baseline
  std::int16_t fontIndex = -1;
  double fontSize = 0;
};

// The entries the frame writes for a bar count: box, bearer paths and bars.
std::int32_t LinearPathCount(std::int16_t bearerKind, double bearerWidthPt, std::size_t bars);

// Fills the drawing (paths and text records allocated; pathCount and textCount are set to what was
// written) and finishes it at `placement`, which may move (origin anchor of a new symbol). Every
// field of each entry but its point pointer is written, so the paths may be allocated with
// PathInit::kPointsOnly. 0, or kBadParameterErr (nothing drawn) when the paths allocated cannot hold
// LinearPathCount entries.
AIErr BuildLinearFrame(const LinearSymbol& symbol, const SymbolFinish& finish, const SymbolGeometryContext& ctx,
                       BarcodeDrawing& d, AIRealMatrix& placement);

// The frame's lengths, bearer and text settings from a linear block whose fields are named alike
// (millimetres converted to points); bars, run width and text are left to the symbology.
template <class Params>
LinearSymbol LinearSymbolOf(const Params& p, const SymbolGeometryContext& ctx) {
  LinearSymbol s;
  s.leftMargin = MmToPoints(p.leftMargin);
  s.rightMargin = MmToPoints(p.rightMargin);
  s.topMargin = MmToPoints(p.topMargin);
  s.bottomMargin = MmToPoints(p.bottomMargin);
  s.barHeight = MmToPoints(p.barHeight);
  s.bearerKind = p.bearerKind;
  s.bearerWidth = MmToPoints(p.bearerWidth);
  s.textShown = p.textShown != 0;
  s.textPlacement = p.textPlacement;
  s.textOffset = MmToPoints(p.textOffset);
  s.fontIndex = ctx.fontIndex.value_or(p.textStyle.fontIndex);
  s.fontSize = p.textStyle.fontSize;
  return s;
}

// The finish of such a block: scale, bar-width correction, round ends, tracking, text scale.
template <class Params>
SymbolFinish LinearFinishOf(const Params& p) {
  return SymbolFinish{.scale = p.scale,
                      .barWidthCorrection = p.barWidthCorrection,
                      .roundBarEnds = p.roundBarEnds != 0,
                      .tracking = p.tracking,
                      .horizontalScale = p.horizontalScale};
}
