// The one parameter block of the Japan Post customer barcode ("Params_POST") and POSTNET
// ("Params_PostNet") panels. Lengths are millimetres, stored unscaled (the value shown divided by
// `scale`); flags are 0/1. The member initialisers are the Japan Post factory values;
// PostNetDefaults() gives the POSTNET ones.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

struct PostParams {
  // presetFile "QAVI5_PST_Post_J.txt" / "QAVI5_PST_PostNet.txt", the "QAVI4_" older names, presetName.
  ParamsHeader header{};
  ColorSettings colors;
  std::int32_t overprintBars = 0;   // A3
  std::int32_t overprintText = 0;   // A4
  std::int32_t opacityEnabled = 0;  // K
  double opacity = 0;               // K0, fraction 0..1
  std::int32_t textShown = 0;       // M
  double scale = 1.0;               // A: factor, 1.0 = 100 %
  std::uint8_t data[256] = {7, '1', '0', '0', '8', '7', '9', '9'};  // L: length-prefixed
  double barWidthCorrection = 0;    // B: 1/1000 mm added to each bar, not scaled
  double barWidth = 0.6;            // C
  // D: Japan Post the bar pitch (mm, centre to centre); POSTNET the space width / bar width (not
  // scaled).
  double barPitch = 1.2;
  double longBarHeight = 3.6;       // E: long bar (Japan Post), full bar (POSTNET)
  double timingBarHeight = 1.2;     // F: timing bar (Japan Post), half bar (POSTNET)
  double leftMargin = 2;            // G
  double rightMargin = 2;           // H
  double topMargin = 2;             // I
  double bottomMargin = 2;          // J
  std::int32_t outlineText = 0;     // N
  std::int32_t inverted = 0;        // A2
  TextStyle textStyle;              // O, P, P0, Q
  std::int16_t textPlacement = 0;   // R: 0 left, 1 centre, 2 right
  double textX = 0;                 // S: points, unscaled, from the symbol's top-left corner
  double textY = 0;                 // T: points, unscaled, in the symbol's coordinates
  double tracking = 0;              // U: 1/1000 em
  double horizontalScale = 100;     // V: percent
  void* targetArt = nullptr;        // the group a data-merge run replaces; not stored

  double spaceRatio() const { return barPitch; }
  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
};

static_assert(std::is_standard_layout_v<PostParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<PostParams>, "the block lives in a host memory block");

inline PostParams& PostBlock(ParamsHeader& header) { return reinterpret_cast<PostParams&>(header); }
inline const PostParams& PostBlock(const ParamsHeader& header) { return reinterpret_cast<const PostParams&>(header); }

// The POSTNET panel's factory values on the shared record.
inline PostParams PostNetDefaults() {
  PostParams p;
  const std::uint8_t data[] = {5, '1', '2', '3', '4', '5'};
  for (std::size_t i = 0; i < sizeof data; ++i) p.data[i] = data[i];
  p.barWidth = 0.508;
  p.barPitch = 1.3;
  p.longBarHeight = 3.175;
  p.timingBarHeight = 1.27;
  p.leftMargin = p.rightMargin = 3.175;
  p.topMargin = p.bottomMargin = 1.016;
  return p;
}
