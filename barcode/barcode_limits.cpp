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

namespace {

// A length in nanometres from a value and the nanometres per unit; nullopt when it is not finite.
// Anything past a metre is held there: no element or correction of a panel comes near it.
std::optional<std::int64_t> Nanometres(double value, double perUnit) {
  if (!std::isfinite(value)) return std::nullopt;
  constexpr double kMost = 1e9;
  return static_cast<std::int64_t>(std::llround(std::clamp(value * perUnit, -kMost, kMost)));
}

bool gCorrectionDropped = false;

}  // namespace

NarrowestElements NarrowAndGapElements(double narrowMm, double charGapMm, double scale) {
  const double space = charGapMm > 0 && charGapMm < narrowMm ? charGapMm : narrowMm;
  return {narrowMm * scale, space * scale};
}

bool CorrectionDrawable(NarrowestElements drawn, double correctionMicrons) {
  const auto bar = Nanometres(drawn.barMm, 1e6), space = Nanometres(drawn.spaceMm, 1e6);
  const auto correction = Nanometres(correctionMicrons, 1e3);
  if (!bar || !space || !correction) return false;
  return *bar + *correction > 0 && *space - *correction > 0;
}

bool CorrectionInProofRange(double elementMm, double correctionMicrons, CorrectionProofRange range) {
  const auto element = Nanometres(elementMm, 1e6), correction = Nanometres(correctionMicrons, 1e3);
  if (!element || !correction || *element <= 0) return false;
  const double shrink = std::floor(range.mostShrink * static_cast<double>(*element) + 0.5);
  const double growth = std::floor(range.mostGrowth * static_cast<double>(*element) + 0.5);
  const auto c = static_cast<double>(*correction);
  return c >= -shrink && c <= growth;
}

void HoldReadCorrection(double& correction, NarrowestElements drawn, LimitPair limits) {
  const bool finite = std::isfinite(correction);
  HoldReadValue(correction, 0, limits);
  if (!finite || !CorrectionDrawable(drawn, correction)) {
    // Nothing to tell for a value that is 0 already (an element of 0 draws nothing with any value).
    if (!finite || correction != 0) gCorrectionDropped = true;
    correction = 0;
  }
}

void ClearCorrectionDropped() { gCorrectionDropped = false; }
bool CorrectionDroppedSinceCleared() { return gCorrectionDropped; }
