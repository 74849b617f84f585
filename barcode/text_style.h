// The font and size of one kind of human-readable text line, as a parameter block keeps it.
#pragma once
#include <cstdint>
#include <string_view>

struct TextStyle {
  // Position of the font in the host's font list; -1 when not known.
  std::int16_t fontIndex = -1;
  // The font's name as the host's font suite reports it: length byte and up to 255 bytes.
  std::uint8_t fontName[256] = {};
  // 1 TrueType, 0 OpenType, -1 other (when searching, -1 accepts any kind).
  std::int32_t styleKind = -1;
  // The font menu's text for the font: user-interface name and kind suffix, zero-terminated UTF-8.
  char displayName[256] = {};
  // Copied from the host's font information when the font is resolved.
  std::int32_t fontInfoFlag = 0;
  // Size in points, unscaled.
  double fontSize = 0;
};

// Vertical metrics of the OCR-B faces per point of size; the ascent is also the cap height that the
// standard text size is measured against.
inline constexpr double kOcrBAscentPerSize = 0.7196;
inline constexpr double kOcrBDescentPerSize = 0.2804;

// The standard text size in points for a character height h and a cap height c, both in points.
// c not 0: c / 0.7196 rounded half away from zero to 0.01. Otherwise h below 0.1 gives 0.1, and any
// other h ((h in mm - 0.33) / 2.75 x 10.83103584088224) rounded half away from zero to 0.1: a
// character height of 3.08 mm gives 10.8 pt, 3.63 mm 13.0 pt.
double StandardTextSize(double height, double capHeight);

// Stores a font name into the style's length-prefixed field, cut at a UTF-8 character boundary to
// 255 bytes.
void SetTextStyleFontName(TextStyle& style, std::string_view name);
