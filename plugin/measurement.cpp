#include "plugin/measurement.h"

#include <cmath>

#include "plugin/suites.h"
#include "platform/suites/user.h"

std::optional<std::int32_t> HostUnitOfRulerUnit(std::int32_t rulerUnit) {
  if (rulerUnit < 1 || rulerUnit > static_cast<std::int32_t>(kRulerUnitToHostUnit.size())) return std::nullopt;
  return kRulerUnitToHostUnit[static_cast<std::size_t>(rulerUnit - 1)];
}

namespace {

constexpr std::int32_t kPrecision = 4;

// A length in points as a number in the unit: formatted as the host shows it, then read back, so
// that the limits are rounded as the user sees them.
AIErr PointsToUnit(const AIUserSuite& user, AIReal points, std::int32_t unit, AIReal* out) {
  std::u16string text;
  if (AIErr e = user.FormatMeasurement(points, unit, kPrecision, &text); e != kNoErr) return e;
  return user.ParseReal(text.c_str(), out);
}

}  // namespace

std::optional<double> ReadTypedNumber(std::u16string_view typed) {
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  if (!user) return std::nullopt;
  AIReal value = 0;
  if (user->ParseReal(std::u16string(typed).c_str(), &value) != kNoErr || !std::isfinite(value)) return std::nullopt;
  return value;
}

AIErr ParseMeasurementText(std::u16string_view typed, AIReal minimum, AIReal maximum, std::u16string* text,
                           AIReal* value, std::int32_t rulerUnit) {
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  if (!user) return kCantHappenErr;
  const std::u16string input(typed);
  const auto unit = HostUnitOfRulerUnit(rulerUnit);
  if (!unit) {
    // Unknown unit: a plain number, clamped. A non-finite number is no number: it would pass both
    // comparisons below unclamped.
    AIReal v = 0;
    if (AIErr e = user->ParseReal(input.c_str(), &v); e != kNoErr) return e;
    if (!std::isfinite(v)) return kBadNumberErr;
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    std::u16string shown;
    if (AIErr e = user->FormatReal(v, kPrecision, &shown); e != kNoErr) return e;
    *text = std::move(shown);
    *value = v;
    return kNoErr;
  }
  // The expression in the ruler unit, with the limits and the current value in that unit.
  AIMeasurementOptions inUnit;
  inUnit.unit = *unit;
  inUnit.precision = kPrecision;
  if (AIErr e = PointsToUnit(*user, minimum, *unit, &inUnit.minimum); e != kNoErr) return e;
  if (AIErr e = PointsToUnit(*user, maximum, *unit, &inUnit.maximum); e != kNoErr) return e;
  if (AIErr e = PointsToUnit(*user, *value, *unit, &inUnit.defaultValue); e != kNoErr) return e;
  std::u16string normalised;
  AIReal number = 0;
  if (AIErr e = user->EvaluateMeasurement(input.c_str(), inUnit, &normalised, &number); e != kNoErr) return e;
  // The normalised text again, in points, for the value.
  AIMeasurementOptions inPoints;
  inPoints.unit = kAIPointUnits;
  inPoints.minimum = minimum;
  inPoints.maximum = maximum;
  inPoints.defaultValue = minimum;
  inPoints.precision = kPrecision;
  std::u16string discarded;
  AIReal points = 0;
  if (AIErr e = user->EvaluateMeasurement(normalised.c_str(), inPoints, &discarded, &points); e != kNoErr) return e;
  if (!std::isfinite(points)) return kBadNumberErr;
  *text = std::move(normalised);
  *value = points;
  return kNoErr;
}

void SetSpinAcceleration(ui::WindowRef spin, std::int32_t rulerUnit) {
  if (!spin) return;
  std::uint32_t increment = 10;
  switch (rulerUnit) {
    case 1:
    case 2: increment = 1; break;
    case 4:
    case 6:
    case 8: increment = 100; break;
    default: break;
  }
  ui::SetSpinAccel(spin, {ui::SpinAccel{0, increment}});
}
