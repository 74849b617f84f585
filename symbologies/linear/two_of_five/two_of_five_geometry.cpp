/*
 * Lays out Interleaved 2 of 5 in points: a four-element start pattern, then each digit pair with
 * the first digit's pattern giving the five bars and the second's the five spaces between them,
 * then the stop pattern. AddTwoOf5DigitPair advances a shared pen; LayoutTwoOf5 feeds its bars to
 * BuildTwoOf5Geometry, while MeasureTwoOf5Size replays it with no bar list just to reach the
 * width.
 */
#include <algorithm>

#include "barcode/check_digits.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

namespace {

// Start pattern: narrow bar, narrow space, narrow bar, narrow space. Stop pattern: wide bar, narrow
// space, narrow bar. ISO/IEC 16390 5.3.
constexpr double kStartNarrows = 4;
// The stop pattern spans wide + 2 × narrow.
constexpr double kStopNarrows = 2;  // besides its wide bar
// Two bars from the start pattern and two from the stop pattern.
constexpr std::int32_t kStartStopBars = 4;
constexpr std::int32_t kBarsPerPair = 5;

bool EvenDigits(std::string_view digits) {
  return digits.size() % 2 == 0 && std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
}

// The digit must be '0'-'9', or the index leaves the table; callers check with EvenDigits or
// substitute '0'.
std::uint8_t PatternOf(char digit) { return TwoOf5DigitPatterns[static_cast<std::size_t>(digit - '0')]; }

}  // namespace

void AddTwoOf5DigitPair(std::vector<LinearBar>* bars, double& pen, std::uint8_t barPattern, std::uint8_t spacePattern,
                        double wide, double narrow) {
  LinearBar* out = GrowLinearBars(bars, 5);
  double at = pen;
  // Even i is a bar and odd i a space, both reading bit 4 - i/2; for the pair "12", i = 0 reads
  // bit 4 of 0b10001 (a wide bar), i = 1 reads bit 4 of 0b01001 (a narrow space).
  for (int i = 0; i < 10; ++i) {
    const bool isBar = i % 2 == 0;
    const int bit = 4 - i / 2;
    const bool isWide = (((isBar ? barPattern : spacePattern) >> bit) & 1) != 0;
    const double width = isWide ? wide : narrow;
    if (isBar && out) *out++ = LinearBar{at, width};
    at += width;
  }
  pen = at;
}

TwoOf5Run LayoutTwoOf5(std::string_view digits, double narrow, double wide) {
  TwoOf5Run run;
  // An odd count or a non-digit leaves no bars and a run width of 0.
  if (!EvenDigits(digits)) return run;
  run.bars.reserve(kStartStopBars + kBarsPerPair * digits.size() / 2);
  run.bars.push_back({0, narrow});
  run.bars.push_back({2 * narrow, narrow});
  double pen = kStartNarrows * narrow;
  for (std::size_t k = 0; k + 1 < digits.size(); k += 2)
    AddTwoOf5DigitPair(&run.bars, pen, PatternOf(digits[k]), PatternOf(digits[k + 1]), wide, narrow);
  // Example with narrow 1 and wide 2.5 for "12": the pair holds 4 wide and 6 narrow elements, so
  // the pen goes 4 → 20; the stop bars sit at 20 and 23.5, and the run width is 24.5.
  run.bars.push_back({pen, wide});
  run.bars.push_back({pen + wide + narrow, narrow});
  run.runWidth = pen + wide + kStopNarrows * narrow;
  return run;
}

double MeasureTwoOf5Size(const TofParams& p, std::string_view digits) {
  const double n = MmToPoints(p.narrowWidth);
  const double w = n * p.wideRatio;
  double width = 0;
  double pen = 0;
  for (std::size_t k = 0; k + 1 < digits.size(); k += 2)
    AddTwoOf5DigitPair(nullptr, pen, PatternOf(IsAsciiDigit(digits[k]) ? digits[k] : '0'),
                       PatternOf(IsAsciiDigit(digits[k + 1]) ? digits[k + 1] : '0'), w, n);
  // A trailing odd digit is not measured, and non-digits count as '0'.
  width = kStartNarrows * n + pen + w + kStopNarrows * n;
  const auto basis = static_cast<TofSizeBasis>(p.sizeBasis);
  if (basis != TofSizeBasis::kBarsOnly) width += MmToPoints(p.leftMargin) + MmToPoints(p.rightMargin);
  if (basis == TofSizeBasis::kWholeSymbol && BearerPathsOf(p.bearerKind, MmToPoints(p.bearerWidth)) == 1)
    width += 2 * MmToPoints(p.bearerWidth);
  return width / kPointsPerMm;
}

std::int32_t TwoOf5PathCount(const TofParams& p, std::string_view digits) {
  return LinearPathCount(p.bearerKind, MmToPoints(p.bearerWidth),
                         static_cast<std::size_t>(kStartStopBars) + kBarsPerPair * (digits.size() / 2));
}

AIErr BuildTwoOf5Geometry(const TofParams& p, std::string_view text, std::string_view digits,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  // EvenDigits accepts an empty string, so that case is refused on its own.
  if (digits.empty() || !EvenDigits(digits)) return kBadParameterErr;
  const double n = MmToPoints(p.narrowWidth);
  const TwoOf5Run run = LayoutTwoOf5(digits, n, n * p.wideRatio);
  LinearSymbol s = LinearSymbolOf(p, ctx);
  s.bars = run.bars;
  s.runWidth = run.runWidth;
  s.text = text;
  // No per-character layout: the standard placement is the centred one.
  s.textPlacement = p.textPlacement == static_cast<std::int16_t>(TofTextPlacement::kStandard)
                        ? static_cast<std::int16_t>(TofTextPlacement::kCentre)
                        : p.textPlacement;
  return BuildLinearFrame(s, LinearFinishOf(p), ctx, d, placement);
}
