// The Code 93 parameter block ("Params_CODE93"). Lengths are millimetres, stored unscaled (the value
// shown divided by `scale`); flags are 0/1. The member initialisers are the factory values.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

struct Code93Params {
  // presetFile "QAVI5_PST_CODE93.txt", oldPresetFile "QAVI4_PST_CODE93.txt", presetName.
  ParamsHeader header{};
  ColorSettings colors;
  std::int32_t overprintBars = 0;   // A3
  std::int32_t overprintText = 0;   // A4
  std::int32_t opacityEnabled = 0;  // R
  double opacity = 0;               // R0, fraction 0..1
  std::int32_t textShown = 1;       // A
  std::int16_t sizeBasis = 0;       // B: 0 whole symbol, 1 without bearers, 2 bars only
  double size = 12.418;             // C: symbol height by the size basis (10.16 + 0.254 + 2.004)
  double scale = 1.0;               // D: factor, 1.0 = 100 %
  std::int32_t outlineText = 0;     // c
  std::int32_t inverted = 0;        // A2
  std::int32_t roundBarEnds = 0;    // d
  std::uint8_t data[256] = {11, '0', '1', '2', '3', '-', 'C', 'O', 'D', 'E', '9', '3'};  // a
  char excludedChars[32] = {};      // b: shown but not encoded, zero-terminated
  double barWidthCorrection = 0;    // G: 1/1000 mm added to each bar, not scaled
  double moduleWidth = 0.254;       // H: X
  double barHeight = 10.16;         // J
  double leftMargin = 2.54;         // L
  double rightMargin = 2.54;        // M
  double topMargin = 0.254;         // N
  double bottomMargin = 2.004;      // O
  std::int16_t bearerKind = 2;      // P: BearerKind
  double bearerWidth = 0;           // Q
  TextStyle textStyle;              // S, T, T0, U
  std::int16_t textPlacement = 0;   // V: 0 standard, 1 left, 2 centre, 3 right, 4 solid
  double textOffset = 1.75;         // W: from the bottom of the bars down to the baseline
  double tracking = 0;              // Y: 1/1000 em
  double horizontalScale = 100;     // Z: percent
  void* targetArt = nullptr;        // the group a data-merge run replaces; not stored

  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
  // The excluded characters up to their terminator (never past the field).
  std::string_view excludedText() const {
    std::size_t n = 0;
    while (n < sizeof excludedChars && excludedChars[n] != '\0') ++n;
    return {excludedChars, n};
  }
};

static_assert(std::is_standard_layout_v<Code93Params>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<Code93Params>, "the block lives in a host memory block");

inline Code93Params& Code93Block(ParamsHeader& header) { return reinterpret_cast<Code93Params&>(header); }
inline const Code93Params& Code93Block(const ParamsHeader& header) {
  return reinterpret_cast<const Code93Params&>(header);
}
