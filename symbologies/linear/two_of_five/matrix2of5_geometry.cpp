/*
 * Lays out Matrix 2 of 5 and NEC 2 of 5 runs as bar positions and widths in points, plus each
 * digit's left and right edge, from a pen that starts at 0. From that layout it also gives the
 * symbol's width, its path count and its drawing. WriteElements walks a bit pattern of alternating
 * bars and spaces, advancing the pen and writing only the bars. LayoutTwins sizes the bar vector
 * first, then writes the start, each digit with a gap after it, and the stop. The measure and
 * build functions convert the block's millimetre narrow width and gap to points and take the wide
 * width as narrow × wideRatio.
 */
#include "symbologies/linear/two_of_five/matrix2of5.h"

namespace {

// Elements from the pen, bar first, alternating with spaces, read from the pattern's most
// significant of `count` bits (1 = wide); the bars are written at out (none when it is null), and the
// place after them returned.
LinearBar* WriteElements(LinearBar* out, double& pen, std::uint8_t pattern, int count, double narrow, double wide) {
  const double widths[2] = {narrow, wide};
  double at = pen;
  for (int i = 0; i < count; ++i) {
    // Element i reads bit count-1-i, so the most significant bit comes first: for 0b10000 with
    // count 5, i=0 reads bit 4 (wide) and the other four elements are narrow.
    const double width = widths[(pattern >> (count - 1 - i)) & 1];
    // Only even elements are bars (bar first); odd ones are spaces and only move the pen. So 5
    // elements give 3 bars and 3 elements give 2, which is (count+1)/2.
    if (i % 2 == 0 && out) *out++ = LinearBar{at, width};
    at += width;
  }
  pen = at;
  return out;
}

// The same, the bars appended.
void AddElements(std::vector<LinearBar>* bars, double& pen, std::uint8_t pattern, int count, double narrow,
                 double wide) {
  // Asks for exactly (count+1)/2 new slots, the number of bars WriteElements writes for count
  // elements.
  WriteElements(GrowLinearBars(bars, static_cast<std::size_t>(count + 1) / 2), pen, pattern, count, narrow, wide);
}

// Start and stop characters as element patterns (bar first, 1 = wide): Matrix W n N n N for both,
// NEC start W n W and stop N w W.
struct StartStop {
  std::uint8_t pattern;
  int elements;
};
constexpr StartStop kMtrxStartStop{0b10000, 5};
constexpr StartStop kNecStart{0b101, 3};
constexpr StartStop kNecStop{0b011, 3};
constexpr int kDigitElements = 5;
// Five bar-first elements per digit give three bars.
constexpr std::int32_t kMatrixBarsPerDigit = 3;

TofFamilyRun LayoutTwins(std::string_view digits, double narrow, double wide, double gap,
                         const std::array<std::uint8_t, 10>& patterns, StartStop start, StartStop stop) {
  TofFamilyRun run;
  // A run with any non-digit has no bars or spans.
  if (!AllTofDigits(digits)) return run;
  // The bars are written through a raw pointer, so this size must equal the bars actually written:
  // Matrix 3 + 3 per digit + 3, NEC 2 + 3 per digit + 2.
  run.bars.resize(static_cast<std::size_t>(start.elements + 1) / 2 + kMatrixBarsPerDigit * digits.size() +
                  static_cast<std::size_t>(stop.elements + 1) / 2);
  run.spans.resize(digits.size());
  double pen = 0;
  LinearBar* out = WriteElements(run.bars.data(), pen, start.pattern, start.elements, narrow, wide);
  // A gap follows the start and every digit, the last one included, so n digits give n+1 gaps.
  pen += gap;
  LinearCharacter* span = run.spans.data();
  for (char c : digits) {
    // The span covers only the digit's five elements; the following gap is outside it.
    span->left = pen;
    out = WriteElements(out, pen, patterns[static_cast<std::size_t>(c - '0')], kDigitElements, narrow, wide);
    span->right = pen;
    ++span;
    pen += gap;
  }
  WriteElements(out, pen, stop.pattern, stop.elements, narrow, wide);
  // The width ends at the stop's last element, with no gap after it.
  run.runWidth = pen;
  return run;
}

}  // namespace

void AddMtrxTofStartStop(std::vector<LinearBar>* bars, double& pen, double wide, double narrow) {
  AddElements(bars, pen, kMtrxStartStop.pattern, kMtrxStartStop.elements, narrow, wide);
}

TofFamilyRun LayoutMtrxTof(std::string_view digits, double narrow, double wide, double gap) {
  return LayoutTwins(digits, narrow, wide, gap, TwoOf5DigitPatterns, kMtrxStartStop, kMtrxStartStop);
}

TofFamilyRun LayoutNecTof(std::string_view digits, double narrow, double wide, double gap) {
  return LayoutTwins(digits, narrow, wide, gap, NecTofDigitPatterns, kNecStart, kNecStop);
}

double MeasureMtrxTofSize(const TofParams& p, std::string_view digits) {
  const double n = MmToPoints(p.narrowWidth);
  // Example: narrowWidth 0.254 mm with wideRatio 2.5 gives a wide element of 0.635 mm, both
  // converted to points.
  return MeasureTofRunSize(p, LayoutMtrxTof(digits, n, n * p.wideRatio, MmToPoints(p.charGap)).runWidth);
}

double MeasureNecTofSize(const TofParams& p, std::string_view digits) {
  const double n = MmToPoints(p.narrowWidth);
  return MeasureTofRunSize(p, LayoutNecTof(digits, n, n * p.wideRatio, MmToPoints(p.charGap)).runWidth);
}

std::int32_t MtrxTofPathCount(const TofParams& p, std::string_view digits) {
  // 6 is the Matrix start and stop bars (3 + 3), the same count the layout's bar vector holds.
  return TofFamilyPathCount(p, 6 + kMatrixBarsPerDigit * digits.size());
}

std::int32_t NecTofPathCount(const TofParams& p, std::string_view digits) {
  // 4 is the NEC start and stop bars (2 + 2).
  return TofFamilyPathCount(p, 4 + kMatrixBarsPerDigit * digits.size());
}

AIErr BuildMtrxTofGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                           const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const double n = MmToPoints(p.narrowWidth);
  return BuildTofFamilyGeometry(p, text, digits, LayoutMtrxTof(digits, n, n * p.wideRatio, MmToPoints(p.charGap)),
                                ctx, d, placement);
}

AIErr BuildNecTofGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const double n = MmToPoints(p.narrowWidth);
  return BuildTofFamilyGeometry(p, text, digits, LayoutNecTof(digits, n, n * p.wideRatio, MmToPoints(p.charGap)),
                                ctx, d, placement);
}
