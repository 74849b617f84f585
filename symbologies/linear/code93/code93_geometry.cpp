#include <vector>

#include "symbologies/linear/code93/code93.h"
#include "symbologies/linear/common/linear_frame.h"

namespace {

// Start 9 modules, 9 per character, stop 9 and the termination bar.
double RunModules(std::size_t encodedLength) { return 19.0 + 9.0 * static_cast<double>(encodedLength); }

// Appends the bars of a pattern of `modules` modules (first module in the highest bit) and moves
// the pen over them.
void AddCode93Bars(std::vector<LinearBar>& bars, double& pen, int pattern, int modules, double x) {
  double at = pen;  // in a register through the loop
  for (int bit = modules - 1; bit >= 0;) {
    int run = 0;
    const bool dark = ((pattern >> bit) & 1) != 0;
    while (bit >= 0 && (((pattern >> bit) & 1) != 0) == dark) {
      ++run;
      --bit;
    }
    if (dark) AppendLinearBar(bars, at, run * x);
    at += run * x;
  }
  pen = at;
}

}  // namespace

double MeasureCode93Size(const Code93Params& p, std::size_t encodedLength) {
  double width = RunModules(encodedLength) * p.moduleWidth;
  if (p.sizeBasis != 2) width += p.leftMargin + p.rightMargin;
  if (p.sizeBasis == 0 && p.bearerKind == static_cast<std::int16_t>(BearerKind::kFrame) && p.bearerWidth > 0)
    width += 2 * p.bearerWidth;
  return width;
}

std::int32_t Code93PathCount(const Code93Params& p, std::size_t encodedLength) {
  return LinearPathCount(p.bearerKind, MmToPoints(p.bearerWidth), 3 * encodedLength + 7);
}

AIErr BuildCode93Geometry(const Code93Params& p, std::string_view text, std::string_view encoded,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const double x = MmToPoints(p.moduleWidth);
  std::vector<LinearBar> bars;
  bars.reserve(3 * encoded.size() + 7);
  double pen = 0;
  AddCode93Bars(bars, pen, kCode93StartStopPattern, kCode93Modules, x);
  for (char c : encoded) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= Code93CharTable.size() || Code93CharTable[code].value < 0) return kBadParameterErr;
    AddCode93Bars(bars, pen, Code93CharTable[code].pattern, kCode93Modules, x);
  }
  AddCode93Bars(bars, pen, kCode93StartStopPattern << 1 | 1, kCode93Modules + 1, x);

  LinearSymbol s = LinearSymbolOf(p, ctx);
  s.bars = bars;
  s.runWidth = pen;
  s.text = text;
  // The standard layout centres the text; solid text starts at the left.
  s.textPlacement = p.textPlacement == 0 ? 2 : p.textPlacement == 4 ? 1 : p.textPlacement;
  return BuildLinearFrame(s, LinearFinishOf(p), ctx, d, placement);
}
