// The ITF parameter block ("Params_ITF"). Lengths are millimetres, stored unscaled; flags are 0/1.
// The member initialisers are the factory values.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

// Values of `symbolFormat`, set by the data check.
enum class ItfFormat : std::int16_t { kNotDrawable = -1, kDigits14 = 1, kDigits16 = 2, kDigits6 = 4 };

struct ItfParams {
  // presetFile "QAVI5_PST_ITF_J.txt", oldPresetFile "QAVI4_PST_ITF_J.txt", presetName.
  ParamsHeader header{};
  ColorSettings colors;
  std::int32_t overprintBars = 0;   // A3
  std::int32_t overprintText = 0;   // A4
  std::int32_t opacityEnabled = 0;  // P
  double opacity = 0;               // P0, fraction 0..1
  std::int32_t gs1Standard = 1;     // e: GS1 standard mode (GTIN-14)
  std::int32_t textShown = 1;       // A
  std::int16_t sizeBasis = 0;       // B: 0 whole symbol, 1 without bearers, 2 bars only
  double symbolHeight = 41.4;       // C: 2 x bearer + top margin + bar height + bottom margin
  double scale = 1.0;               // D: factor, 1.0 = 100 %
  std::int32_t outlineText = 0;     // d
  std::int32_t inverted = 0;        // A2
  std::int32_t roundBarEnds = 0;    // f
  std::uint8_t data[256] = {13, '1', '4', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};  // b
  double barWidthCorrection = 0;    // E: 1/1000 mm, not scaled
  std::int16_t symbolFormat = 1;    // F: ItfFormat
  double narrowWidth = 1.016;       // G
  double wideRatio = 2.5;           // c
  double barHeight = 31.75;         // I
  double leftMargin = 10.16;        // J
  double rightMargin = 10.16;       // K
  double topMargin = 0;             // L
  double bottomMargin = 0;          // M
  std::int16_t bearerKind = 0;      // N: BearerKind
  double bearerWidth = 4.825;       // O
  TextStyle textStyle;              // Q, R, R0, S: size from a 7 mm character height
  std::int16_t textPlacement = 0;   // T: 0 digit by digit, 1 left, 2 centre, 3 right, 4 solid
  double textOffset = 11.8;         // U: bottom of the bars to the baseline
  double digitPosition14 = 25;      // V: first digit's position from the first bar, 14 digits
  double digitPosition16 = 25;      // W: 16 digits
  double digitPosition6 = 10;       // X: 6 digits
  double digitPitch = 4.57;         // Y: distance between digit centres
  double tracking = 0;              // Z: 1/1000 em
  double horizontalScale = 100;     // a: percent
  void* targetArt = nullptr;        // the group a data-merge run replaces; not stored

  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
};

static_assert(std::is_standard_layout_v<ItfParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<ItfParams>, "the block lives in a host memory block");

inline ItfParams& ItfBlock(ParamsHeader& header) { return reinterpret_cast<ItfParams&>(header); }
inline const ItfParams& ItfBlock(const ParamsHeader& header) { return reinterpret_cast<const ItfParams&>(header); }
