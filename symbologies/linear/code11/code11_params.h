// The Code 11 parameter block ("Params_CODE11"). Lengths are millimetres, stored unscaled (the value
// shown divided by `scale`); flags are 0/1. The member initialisers are the factory values.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

// Values of `checkCount`.
enum class Code11CheckCount : std::int16_t { kC = 0, kCAndK = 1 };

struct Code11Params {
  // presetFile "QAVI5_PST_CODE11.txt", oldPresetFile "QAVI4_PST_CODE11.txt", presetName.
  ParamsHeader header{};
  ColorSettings colors;
  std::int32_t overprintBars = 0;   // A3
  std::int32_t overprintText = 0;   // A4
  std::int32_t opacityEnabled = 0;  // P
  double opacity = 0;               // P0, fraction 0..1
  std::int32_t textShown = 1;       // A
  std::int16_t sizeBasis = 0;       // B: 0 whole symbol, 1 without bearers, 2 bars only
  double symbolHeight = 12.418;     // C: by the size basis
  double scale = 1.0;               // D: factor, 1.0 = 100 %
  std::int32_t outlineText = 0;     // c
  std::int32_t inverted = 0;        // A2
  std::int32_t roundBarEnds = 0;    // d
  std::uint8_t data[256] = {8, '1', '2', '3', '4', '5', '6', '7', '8'};  // X
  std::int16_t checkOption = 2;     // Y: 0 none, 1 check and correct, 2 append
  std::int16_t checkCount = 1;      // Z: Code11CheckCount
  double barWidthCorrection = 0;    // F: 1/1000 mm added to each bar, not scaled
  double narrowWidth = 0.254;       // G
  double wideRatio1 = 3.5;          // a: the one wide element of 0, 9 and "-", not scaled
  double wideRatio2 = 2.24;         // b: the wide elements of 1-8 and of start/stop, not scaled
  double barHeight = 10.16;         // I
  double charGap = 0.254;           // E: after the start and after every character
  double leftMargin = 2.54;         // J
  double rightMargin = 2.54;        // K
  double topMargin = 0.254;         // L
  double bottomMargin = 2.004;      // M
  std::int16_t bearerKind = 2;      // N: BearerKind
  double bearerWidth = 0;           // O
  TextStyle textStyle;              // Q, R, R0, S: size for a 1.75 mm character height
  std::int16_t textPlacement = 0;   // T: 0 standard (centred), 1 left, 2 centre, 3 right, 4 solid
  double textOffset = 1.75;         // U: from the bottom of the bars down to the baseline
  double tracking = 0;              // V: 1/1000 em, not scaled
  double horizontalScale = 100;     // W: percent, not scaled
  void* targetArt = nullptr;        // the group a data-merge run replaces; not stored

  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
};

static_assert(std::is_standard_layout_v<Code11Params>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<Code11Params>, "the block lives in a host memory block");

inline Code11Params& Code11Block(ParamsHeader& header) { return reinterpret_cast<Code11Params&>(header); }
inline const Code11Params& Code11Block(const ParamsHeader& header) {
  return reinterpret_cast<const Code11Params&>(header);
}
