// The font and size of one kind of human-readable text line, as a parameter block keeps it.
#pragma once
#include <cstdint>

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
