// The limits of the values typed into barcode panels, and the one clamping rule they share.
// Each family of controllers keeps a pair of tables (lower, upper) in an order of its own, built
// from these pairs.
#pragma once
#include <cstdint>
#include <optional>

struct LimitPair {
  double lower;
  double upper;
};

// 16383 pt, the largest length the host's artboard holds, in millimetres.
inline constexpr double kMaxLengthMm = 5779.558;
// The narrowest module or element any panel draws with, in millimetres: no reader resolves a finer
// one on print.
inline constexpr double kMinModuleMm = 0.1;

inline constexpr LimitPair kLengthLimits{0, kMaxLengthMm};            // sizes, heights, gaps, side margins, bearers
inline constexpr LimitPair kSignedLengthLimits{-kMaxLengthMm, kMaxLengthMm};  // top/bottom margins, text offsets
inline constexpr LimitPair kScaleLimits{10, 20000};                   // percent
inline constexpr LimitPair kBarWidthCorrectionLimits{-1000, 1000};    // 1/1000 mm
inline constexpr LimitPair kFontSizeLimits{0.1, 1296};                // pt, times the scale factor
inline constexpr LimitPair kTrackingLimits{-1000, 10000};             // 1/1000 em
inline constexpr LimitPair kHorizontalScaleLimits{2, 10000};          // percent
inline constexpr LimitPair kNarrowElementLimits{kMinModuleMm, kMaxLengthMm};  // wide-and-narrow symbologies, mm
inline constexpr LimitPair kWideToNarrowLimits{2, 3};                 // ratio

// How far a correction added to every dark element (the bar-width correction of the bar codes, the
// dark-module correction of the 2-D symbols) may narrow and widen the narrowest element drawn, as
// fractions of that element: beyond them a reader no longer reads the symbol. Each symbology, or
// family, gives its own measured pair.
struct MatrixCorrectionRange {
  double mostShrink = 0;
  double mostGrowth = 0;
};
// The bar-width correction every bar code but GS1 DataBar takes, in narrowest elements (the module,
// or the narrow bar of the wide-and-narrow codes, at the scale drawn): -25 % to +20 %. zxing-cpp
// reads JAN-13, Code 39, Code 93, Code 128, ITF and NW-7 all from -30 % to +25 % at 0.1 mm
// (1200 dpi) and at 0.33 mm (600 dpi), on three positions of the pixel grid (JAN-13 and Code 93
// fail from +30 % at 0.1 mm, JAN-13 and Code 128 from -35 %); the codes no reader decodes (Code 11,
// Industrial, Matrix and NEC 2 of 5, MSI, the postal codes) take the same range.
inline constexpr MatrixCorrectionRange kBarWidthCorrectionRange{0.25, 0.2};

// Whether a bar code's bar-width correction (1/1000 mm) keeps its narrowest element, narrowMm at
// 100 % drawn at scale (a factor), within kBarWidthCorrectionRange. The data checks refuse the
// others as data that cannot be drawn.
bool BarWidthCorrectionReadable(double narrowMm, double scale, double correctionMicrons);

// Whether the correction (1/1000 mm) keeps an element of elementMm within -range.mostShrink to
// +range.mostGrowth of it, ends included; never for an element of 0 or less.
bool CorrectionReadable(double elementMm, double correctionMicrons, MatrixCorrectionRange range);

// A value below the lower limit becomes the lower limit, otherwise the smaller of the value and
// the upper limit. A value that is not finite (NaN or an infinity, as "nan" or "inf" typed into a
// field reads) is not a number: nullopt, and the caller keeps what it had.
std::optional<double> ClampToLimits(double value, LimitPair limits);

// The opacity rule: a negative percent becomes 0, one above 100 becomes 100, anything else the
// nearest whole percent (halves away from zero). nullopt when the value is not finite.
std::optional<double> ClampOpacityPercent(double percent);

// ---- values read from outside (art tags, preset records), held to the panels' limits

// A number that is not finite takes factory; then it is clamped to [lo, hi].
void HoldReadValue(double& v, double factory, double lo, double hi);
inline void HoldReadValue(double& v, double factory, LimitPair limits) {
  HoldReadValue(v, factory, limits.lower, limits.upper);
}
// A code outside [lo, hi] takes factory.
inline void HoldReadCode(std::int16_t& v, std::int16_t factory, std::int16_t lo, std::int16_t hi) {
  if (v < lo || v > hi) v = factory;
}
// A correction (1/1000 mm) read from outside: one that is not finite takes 0, then it is held to
// limits, and one CorrectionReadable refuses for an element of elementMm takes 0 (no correction).
void HoldReadCorrection(double& correction, double elementMm, LimitPair limits, MatrixCorrectionRange range);
// A bar code's bar-width correction read from outside, as HoldReadCorrection holds it for the
// narrowest element narrowMm at scale: within kBarWidthCorrectionLimits and kBarWidthCorrectionRange,
// else 0. Read after the scale and the element.
void HoldReadBarWidthCorrection(double& correction, double narrowMm, double scale);
// A flag is 0 or 1.
inline void HoldReadFlag(std::int32_t& v) { v = v != 0 ? 1 : 0; }
