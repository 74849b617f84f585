#include "barcode/barcode_limits.h"

#include <algorithm>

#include <cmath>

std::optional<double> ClampToLimits(double value, LimitPair limits) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value < limits.lower) return limits.lower;
  return value < limits.upper ? value : limits.upper;
}

std::optional<double> ClampOpacityPercent(double percent) {
  if (!std::isfinite(percent)) return std::nullopt;
  if (percent < 0) return 0.0;
  if (percent > 100) return 100.0;
  return std::round(percent);
}

void HoldReadValue(double& v, double factory, double lo, double hi) {
  if (!std::isfinite(v)) v = factory;
  v = std::clamp(v, lo, hi);
}

bool CorrectionReadable(double elementMm, double correctionMicrons, MatrixCorrectionRange range) {
  if (!(elementMm > 0)) return false;
  // A little room for the rounding of a bound typed in 1/1000 mm.
  constexpr double kRoom = 1e-9;
  const double fraction = correctionMicrons * 0.001 / elementMm;
  return fraction >= -range.mostShrink - kRoom && fraction <= range.mostGrowth + kRoom;
}

void HoldReadCorrection(double& correction, double elementMm, LimitPair limits, MatrixCorrectionRange range) {
  HoldReadValue(correction, 0, limits);
  if (!CorrectionReadable(elementMm, correction, range)) correction = 0;
}

bool BarWidthCorrectionReadable(double narrowMm, double scale, double correctionMicrons) {
  return CorrectionReadable(narrowMm * scale, correctionMicrons, kBarWidthCorrectionRange);
}

void HoldReadBarWidthCorrection(double& correction, double narrowMm, double scale) {
  HoldReadCorrection(correction, narrowMm * scale, kBarWidthCorrectionLimits, kBarWidthCorrectionRange);
}
