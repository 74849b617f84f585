/*
 * Lays Code 11 out as a row of bars: start, then a gap and each character, then a gap and stop.
 * Each five-element pattern gives three bars, and a character's wide elements take the first or
 * second ratio by its table entry. The same layout serves the width measure (in mm, with margins
 * and bearers by size basis), the path count and the bars handed to the linear frame.
 */
#include <algorithm>

#include "symbologies/linear/code11/code11.h"

namespace {

constexpr int kElements = 5;
constexpr std::int32_t kBarsPerCharacter = 3;

std::size_t IndexOf(char c) { return c == '-' ? 10 : static_cast<std::size_t>(c - '0'); }

// One character's bars from pen on, written at out; pen moves past its elements.
LinearBar* AddCharacter(LinearBar* out, double& pen, Code11Pattern pattern, double narrow, double wide1,
                        double wide2) {
  const double widths[2] = {narrow, pattern.singleWide ? wide1 : wide2};
  double at = pen;
  for (int i = 0; i < kElements; ++i) {
    // Bits are read most significant first, so element i takes bit 4 - i; even i are bars and are
    // recorded, while odd i are spaces that only advance the pen.
    const double width = widths[(pattern.elements >> (kElements - 1 - i)) & 1];
    if (i % 2 == 0) *out++ = LinearBar{at, width};
    at += width;
  }
  pen = at;
  return out;
}

}  // namespace

Code11Run LayoutCode11(std::string_view encoded, double narrow, double wide1, double wide2, double gap) {
  Code11Run run;
  if (encoded.empty() || !std::all_of(encoded.begin(), encoded.end(), IsCode11Character)) return run;
  // Two start/stop patterns plus one pattern per character: "12" gives 6 + 6 = 12 bars.
  run.bars.resize(2 * kBarsPerCharacter + kBarsPerCharacter * encoded.size());
  double pen = 0;
  LinearBar* out = AddCharacter(run.bars.data(), pen, kCode11StartStop, narrow, wide1, wide2);
  for (char c : encoded) {
    pen += gap;
    out = AddCharacter(out, pen, Code11Patterns[IndexOf(c)], narrow, wide1, wide2);
  }
  pen += gap;
  AddCharacter(out, pen, kCode11StartStop, narrow, wide1, wide2);
  // The width ends at the stop's last bar, with no trailing gap. For "1" with narrow 1, wide2 2
  // and gap 1: start 7, gap 1, "1" (wnnnw) 7, gap 1, stop 7, so runWidth is 23.
  run.runWidth = pen;
  return run;
}

namespace {

Code11Run LayoutOf(const Code11Params& p, std::string_view encoded) {
  const double n = MmToPoints(p.narrowWidth);
  return LayoutCode11(encoded, n, n * p.wideRatio1, n * p.wideRatio2, MmToPoints(p.charGap));
}

}  // namespace

double MeasureCode11Size(const Code11Params& p, std::string_view encoded) {
  double width = LayoutOf(p, encoded).runWidth;
  // Margins and bearers are added in points and the sum is converted back to millimetres on
  // return.
  if (p.sizeBasis != 2) width += MmToPoints(p.leftMargin) + MmToPoints(p.rightMargin);
  if (p.sizeBasis == 0 && BearerPathsOf(p.bearerKind, MmToPoints(p.bearerWidth)) == 1)
    width += 2 * MmToPoints(p.bearerWidth);
  return width / kPointsPerMm;
}

std::int32_t Code11PathCount(const Code11Params& p, std::string_view encoded) {
  return LinearPathCount(p.bearerKind, MmToPoints(p.bearerWidth),
                         2 * kBarsPerCharacter + kBarsPerCharacter * encoded.size());
}

AIErr BuildCode11Geometry(const Code11Params& p, std::string_view text, std::string_view encoded,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const Code11Run run = LayoutOf(p, encoded);
  // An empty layout, from empty or non-Code 11 characters, is refused before the frame is built.
  if (run.bars.empty()) return kBadParameterErr;
  // No per-character layout: placement 0 is centred.
  LinearSymbol s = LinearSymbolOf(p, ctx);
  s.bars = run.bars;
  s.runWidth = run.runWidth;
  s.text = text;
  return BuildLinearFrame(s, LinearFinishOf(p), ctx, d, placement);
}
