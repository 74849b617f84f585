// The NW-7 parameter block ("Params_NW7"). Lengths are millimetres, stored unscaled (the value shown
// divided by `scale`); flags are 0/1. The member initialisers are the factory values.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

struct Nw7Params {
  // presetFile "QAVI5_PST_NW7.txt", oldPresetFile "QAVI4_PST_NW7.txt", presetName.
  ParamsHeader header{};
  ColorSettings colors;
  std::int32_t overprintBars = 0;   // A3
  std::int32_t overprintText = 0;   // A4
  std::int32_t opacityEnabled = 0;  // S
  double opacity = 0;               // S0, fraction 0..1
  std::int32_t textShown = 1;       // A
  std::int16_t sizeBasis = 0;       // B: 0 whole symbol, 1 without bearers, 2 bars only
  double size = 12.418;             // C
  double scale = 1.0;               // D
  std::int32_t outlineText = 0;     // g
  std::int32_t inverted = 0;        // A2
  std::int32_t roundBarEnds = 0;    // h
  std::uint8_t data[256] = {10, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};  // b: between start and stop
  char excludedChars[32] = {};      // c: shown but not encoded, zero-terminated
  std::int16_t checkOption = 0;     // d: 0 none, 1 check and correct, 2 append
  std::int16_t checkKind = 0;       // e: Nw7CheckKinds, 0-10
  std::int16_t startChar = 1;       // F: 0 typed in the data, 1-8 = A, B, C, D, a, b, c, d
  std::int16_t stopChar = 1;        // G: as startChar
  double barWidthCorrection = 0;    // H: 1/1000 mm, not scaled
  double narrowWidth = 0.254;       // I
  double wideRatio = 2.5;           // f
  double barHeight = 10.16;         // K
  double charGap = 0.254;           // L
  double leftMargin = 2.921;        // M: 11.5 narrow elements
  double rightMargin = 2.921;       // N
  double topMargin = 0.254;         // O
  double bottomMargin = 2.004;      // P
  std::int16_t bearerKind = 2;      // Q: BearerKind
  double bearerWidth = 0;           // R
  TextStyle textStyle;              // T, U, U0, V
  std::int16_t textPlacement = 0;   // W
  double textOffset = 1.75;         // X
  std::int32_t showStartStop = 1;   // Y
  double tracking = 0;              // Z: 1/1000 em
  double horizontalScale = 100;     // a: percent
  void* targetArt = nullptr;        // the group a data-merge run replaces; not stored

  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
  std::string_view excludedText() const {
    std::size_t n = 0;
    while (n < sizeof excludedChars && excludedChars[n] != '\0') ++n;
    return {excludedChars, n};
  }
};

static_assert(std::is_standard_layout_v<Nw7Params>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<Nw7Params>, "the block lives in a host memory block");

inline Nw7Params& Nw7Block(ParamsHeader& header) { return reinterpret_cast<Nw7Params&>(header); }
inline const Nw7Params& Nw7Block(const ParamsHeader& header) { return reinterpret_cast<const Nw7Params&>(header); }
