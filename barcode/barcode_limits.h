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
// A flag is 0 or 1.
inline void HoldReadFlag(std::int32_t& v) { v = v != 0 ? 1 : 0; }
