/*
 * Measures a CODE128 symbol's width from its count of values and builds its bars and frame.
 * MeasureCode128Size counts the modules of every value (start and check included, since the
 * encoding holds both) plus the stop, then adds margins and bearers by the size basis; the
 * overload without a count runs CheckCode128 first and gives nothing when the encoding is invalid.
 * BuildCode128Geometry turns each value into bars through Code128Patterns, appends the stop
 * pattern and hands the run to the shared linear frame builder, which must run before the leading
 * of two-line text is set.
 */
#include <algorithm>

#include "symbologies/linear/code128/code128.h"
#include "symbologies/linear/common/linear_block.h"
#include "symbologies/linear/common/linear_frame.h"

namespace {

constexpr std::int32_t kBarsPerValue = 3;
constexpr std::int32_t kStopBars = 4;

// Appends the bars of one pattern (element widths in modules, a bar first); the pen moves over all
// its elements.
void AddPattern(std::vector<LinearBar>& bars, double& pen, std::string_view pattern, double module) {
  // One slot per bar: a pattern of n elements that begins with a bar holds (n + 1) / 2 bars, so 6
  // elements give 3.
  LinearBar* out = GrowLinearBars(&bars, (pattern.size() + 1) / 2);
  double at = pen;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Each pattern character is a width in modules; even positions are bars, odd positions are
    // spaces that only move the position.
    const double width = (pattern[i] - '0') * module;
    if (i % 2 == 0) *out++ = LinearBar{at, width};
    at += width;
  }
  pen = at;
}

}  // namespace

double MeasureCode128Size(const Code128Params& p, std::size_t valueCount) {
  double width = p.moduleWidth * static_cast<double>(kCode128ModulesPerValue * valueCount + kCode128StopModules);
  const auto basis = static_cast<Code128SizeBasis>(p.sizeBasis);
  if (basis != Code128SizeBasis::kBarsOnly) width += p.leftMargin + p.rightMargin;
  // Bearers widen the shown size only on the whole-symbol basis, and only when they form one path:
  // then one bearer width is added on each side.
  if (basis == Code128SizeBasis::kWholeSymbol && BearerPathsOf(p.bearerKind, MmToPoints(p.bearerWidth)) == 1)
    width += 2 * p.bearerWidth;
  return width;
}

std::optional<double> MeasureCode128Size(const Code128Params& p) {
  const Code128Check c = CheckCode128(p);
  if (!c.encoding.valid) return std::nullopt;
  return MeasureCode128Size(p, c.encoding.values.size());
}

std::int32_t Code128PathCount(const Code128Params& p, std::size_t valueCount) {
  return LinearPathCount(p.bearerKind, MmToPoints(p.bearerWidth),
                         static_cast<std::size_t>(kBarsPerValue) * valueCount + kStopBars);
}

AIErr BuildCode128Geometry(const Code128Params& p, std::string_view text, const std::vector<std::uint8_t>& values,
                           const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  // A value past the pattern table is refused before it is used as an index into Code128Patterns.
  if (values.empty() ||
      std::any_of(values.begin(), values.end(), [](std::uint8_t v) { return v >= Code128Patterns.size(); }))
    return kBadParameterErr;
  const double module = MmToPoints(p.moduleWidth);
  std::vector<LinearBar> bars;
  bars.reserve(kBarsPerValue * values.size() + kStopBars);
  double pen = 0;
  for (std::uint8_t v : values) AddPattern(bars, pen, Code128Patterns[v], module);
  AddPattern(bars, pen, kCode128StopPattern, module);

  LinearSymbol s = LinearSymbolOfBlock(p, text, ctx);
  s.bars = bars;
  s.runWidth = pen;
  // Empty text means no text is drawn, whatever the flag says.
  s.textShown = s.textShown && !text.empty();
  // No per-character layout: the standard placement is the centred one.
  if (p.textPlacement == static_cast<std::int16_t>(Code128TextPlacement::kStandard))
    s.textPlacement = static_cast<std::int16_t>(Code128TextPlacement::kCentre);
  const SymbolFinish finish = LinearFinishOfBlock(p);
  if (AIErr err = BuildLinearFrame(s, finish, ctx, d, placement); err != kNoErr) return err;
  // The two-line text of utility-payment data: leading from the font size and line spacing.
  if (text.find('\r') != std::string_view::npos)
    for (std::int32_t i = 0; i < d.textCount; ++i) d.textInfo[i].leading = d.textInfo[i].fontSize * p.lineSpacing;
  return kNoErr;
}
