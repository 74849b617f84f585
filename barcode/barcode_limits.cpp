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
