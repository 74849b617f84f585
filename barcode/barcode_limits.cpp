#include "barcode/barcode_limits.h"

#include <algorithm>
#include <cmath>

#include "barcode/panel/field_names.h"
#include "plugin/presets/preset_number_rule.h"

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

namespace {

// Whether a held value is the value read: a hold that moved it by no more than the rounding of a
// unit conversion (a length at its limit written in millimetres and read back in points) did not.
bool HeldAsRead(double held, double read) {
  return held == read || (std::isfinite(read) && std::fabs(held - read) <= 1e-9 * std::max(1.0, std::fabs(read)));
}

}  // namespace

void HoldReadValue(double& v, double factory, double lo, double hi, std::string_view field) {
  const double read = v;
  if (!std::isfinite(v)) v = factory;
  v = std::clamp(v, lo, hi);
  if (!HeldAsRead(v, read)) NoteRefusedPresetNumber(field);
}

void HoldReadDerivedLength(double& v, double factory, LimitPair shown, double scale, std::string_view field,
                           LimitPair scales) {
  if (CurrentPresetNumberRule() == PresetNumberRule::kNoRecord) return HoldReadValue(v, factory, StoredLengthLimits(shown, scale), field);
  const double most = std::max(std::fabs(shown.lower), std::fabs(shown.upper));
  const LimitPair each = StoredLengthLimits({-most, most}, scale, scales);
  HoldReadValue(v, factory, {kDerivedLengthParts * each.lower, kDerivedLengthParts * each.upper}, field);
}

void HoldReadElement(double& elementMm, double factory, double scale, std::string_view field, LimitPair scales) {
  HoldReadValue(elementMm, factory, StoredLengthLimits(kNarrowElementLimits, scale, scales), field);
  if (CurrentPresetNumberRule() == PresetNumberRule::kRefuse && !ElementDrawableAt(elementMm, scale))
    NoteRefusedPresetNumber(kScaleFieldName);
}

void HoldReadFontSize(double& v, double factory, double lo, double hi, std::string_view field) {
  if (v != 0) return HoldReadValue(v, factory, lo, hi, field);
  v = std::clamp(0.0, lo, hi);
}

void NoteHeldRead(bool changed, std::string_view field) {
  if (changed) NoteRefusedPresetNumber(field);
}

void HoldReadCode(std::int16_t& v, std::int16_t factory, std::int16_t lo, std::int16_t hi, std::string_view field) {
  if (v >= lo && v <= hi) return;
  v = factory;
  NoteRefusedPresetNumber(field);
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

bool ElementDrawableAt(double elementMm, double scale) {
  const auto drawn = Nanometres(elementMm * scale, 1e6), least = Nanometres(kMinModuleMm, 1e6);
  return drawn && *drawn >= *least;
}

LimitPair StoredLengthLimits(LimitPair shown, double scale, LimitPair scales) {
  if (CurrentPresetNumberRule() == PresetNumberRule::kNoRecord) return {shown.lower / scale, shown.upper / scale};
  return {std::min(shown.lower / scales.lower, shown.lower / scales.upper),
          std::max(shown.upper / scales.lower, shown.upper / scales.upper)};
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
  if (!finite || correction < limits.lower || correction > limits.upper) NoteRefusedPresetNumber(kCorrectionFieldName);
  HoldReadValue(correction, 0, limits);
  if (finite && !CorrectionDrawable(drawn, correction)) {
    // The panel holds such a correction and draws nothing with it; only "Last Setting" keeps it.
    if (CurrentPresetNumberRule() == PresetNumberRule::kAsSaved) return;
    NoteRefusedPresetNumber(kCorrectionFieldName);
  }
  if (!finite || !CorrectionDrawable(drawn, correction)) {
    // Nothing to tell for a value that is 0 already (an element of 0 draws nothing with any value).
    if (!finite || correction != 0) gCorrectionDropped = true;
    correction = 0;
  }
}

void ClearCorrectionDropped() { gCorrectionDropped = false; }
bool CorrectionDroppedSinceCleared() { return gCorrectionDropped; }
