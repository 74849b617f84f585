// The host's number formatting, number parsing and measurement expressions (the rules are stated
// once, with AIUserSuite in platform/suites/user.h).
#pragma once
#include <string>

#include "platform/suites/user.h"

namespace host::measure {

struct UnitInfo {
  std::int32_t code;
  const char* label;
  double points;  // the size of one unit in points
};
// The unit of a host measurement-unit code; null for an unknown code.
const UnitInfo* FindUnit(std::int32_t code);

AIErr FormatReal(double value, std::int32_t precision, std::string* text);
AIErr FormatMeasurement(double points, std::int32_t unit, std::int32_t precision, std::string* text);
AIErr ParseReal(const std::string& text, double* value);
AIErr Evaluate(const std::string& text, const AIMeasurementOptions& options, std::string* normalised, double* value);

}  // namespace host::measure
