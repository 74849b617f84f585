/*
 * Lays out MSI Plessey as bar positions and widths from a pen at 0. The start is a wide bar and a
 * narrow space, then four bars per digit from MsiPlssyDigitPatterns with no gap, then a stop of
 * narrow bar, wide space and narrow bar. The path count and the drawing use the same bar count the
 * layout writes.
 */
#include "symbologies/linear/two_of_five/msi.h"

namespace {

constexpr std::int32_t kMsiBarsPerDigit = 4;
constexpr std::int32_t kMsiStartStopBars = 3;

}  // namespace

namespace {

// One digit's four bars from the pen (each bar-space pair read from the pattern's most significant
// bits, 1 = wide), written at out (none when it is null); the place after them.
LinearBar* WriteMsiPlssyDigit(LinearBar* out, double& pen, std::uint8_t pattern, double wide, double narrow) {
  const double widths[2] = {narrow, wide};
  double at = pen;
  for (int i = 0; i < 8; ++i) {
    // Bit 7-i, most significant first: digit 1 (0b01010110) reads narrow, wide, narrow, wide,
    // narrow, wide, wide, narrow.
    const double width = widths[(pattern >> (7 - i)) & 1];
    if (i % 2 == 0 && out) *out++ = LinearBar{at, width};
    at += width;
  }
  pen = at;
  return out;
}

}  // namespace

void AddMsiPlssyDigit(std::vector<LinearBar>* bars, double& pen, std::uint8_t pattern, double wide, double narrow) {
  WriteMsiPlssyDigit(GrowLinearBars(bars, kMsiBarsPerDigit), pen, pattern, wide, narrow);
}

TofFamilyRun LayoutMsiPlssy(std::string_view digits, double narrow, double wide) {
  TofFamilyRun run;
  if (!AllTofDigits(digits)) return run;
  // One start bar, four per digit and two stop bars; the raw writes below fill exactly this many.
  run.bars.resize(kMsiStartStopBars + kMsiBarsPerDigit * digits.size());
  run.spans.resize(digits.size());
  LinearBar* out = run.bars.data();
  *out++ = {0, wide};
  // The first digit starts after the wide start bar and its narrow space.
  double pen = wide + narrow;
  LinearCharacter* span = run.spans.data();
  for (char c : digits) {
    span->left = pen;
    out = WriteMsiPlssyDigit(out, pen, MsiPlssyDigitPatterns[static_cast<std::size_t>(c - '0')], wide, narrow);
    span->right = pen;
    ++span;
  }
  *out++ = {pen, narrow};
  *out = {pen + narrow + wide, narrow};
  // The width ends at the last bar's right edge. Example: narrow 1, wide 2, digits "1": the digit
  // spans 3 to 15, the stop bars sit at 15 and 18, and the width is 19.
  run.runWidth = pen + 2 * narrow + wide;
  return run;
}

double MeasureMsiPlssySize(const TofParams& p, std::string_view digits) {
  const double n = MmToPoints(p.narrowWidth);
  return MeasureTofRunSize(p, LayoutMsiPlssy(digits, n, n * p.wideRatio).runWidth);
}

std::int32_t MsiPlssyPathCount(const TofParams& p, std::string_view digits) {
  return TofFamilyPathCount(p, kMsiStartStopBars + kMsiBarsPerDigit * digits.size());
}

AIErr BuildMsiPlssyGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                            const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const double n = MmToPoints(p.narrowWidth);
  return BuildTofFamilyGeometry(p, text, digits, LayoutMsiPlssy(digits, n, n * p.wideRatio), ctx, d, placement);
}
