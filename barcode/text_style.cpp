/*
 * Computes the standard human-readable text size from a character or cap height, and stores font
 * names in a style's length-prefixed field.
 */
#include "barcode/text_style.h"

#include <algorithm>
#include <cmath>

#include "plugin/strings.h"

namespace {

// Sizes scale from 10.83103584088224 pt for a character of 2.75 mm once 0.33 mm is taken off.
constexpr double kStrokeAllowanceMm = 0.33;
constexpr double kReferenceDigitMm = 2.75;
constexpr double kReferenceSize = 10.83103584088224;
constexpr double kSmallestSize = 0.1;

}  // namespace

double StandardTextSize(double height, double capHeight) {
  // A nonzero cap height takes precedence and height is ignored.
  if (capHeight != 0) return std::round(capHeight / kOcrBAscentPerSize * 100) / 100;
  if (height < kSmallestSize) return kSmallestSize;
  const double mm = height * 25.4 / 72;
  // For example, 72 pt is 25.4 mm: 25.07 / 2.75 x 10.831 gives 98.74, and ten times that rounds to
  // 987, so the size is 98.7 pt.
  return std::round((mm - kStrokeAllowanceMm) / kReferenceDigitMm * kReferenceSize * 10) / 10;
}

void SetTextStyleFontName(TextStyle& style, std::string_view name) {
  // The first byte holds the length, so at most 255 name bytes fit after it.
  const std::string_view cut = Utf8Prefix(name, sizeof style.fontName - 1);
  style.fontName[0] = static_cast<std::uint8_t>(cut.size());
  std::copy(cut.begin(), cut.end(), style.fontName + 1);
}
