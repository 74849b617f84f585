// The parameter block of the JAN-13, JAN-8, UPC-A and UPC-E panels ("Params_JAN13", "Params_JAN8",
// "Params_UPCA", "Params_UPCE"). Lengths are millimetres, unscaled, unless said otherwise.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/text_style.h"
#include "plugin/params_header.h"

// Values of `addOnKind`.
enum class EanAddOnKind : std::int16_t { Unknown = 0, None = 1, TwoDigits = 2, FiveDigits = 3 };
// Values of `bearerKind`.
enum class EanBearerKind : std::int16_t { Frame = 0, TopAndBottom = 1, None = 2 };
// Values of `sizeBasis`: what the shown size covers.
enum class EanSizeBasis : std::int16_t { WholeSymbol = 0, WithoutBearers = 1, BarsOnly = 2 };
// Values of `textPlacement`.
enum class EanTextPlacement : std::int16_t { Standard = 0, Left = 1, Centre = 2, Right = 3, Solid = 4 };

// Member initialisers are the JAN-13 factory values of the lengths and switches (data empty).
struct EanUpcParams {
  // Preset file names and preset name: first, so that the preset store can take the block as a
  // ParamsHeader. The colour settings of the common head follow with the parameter functions.
  ParamsHeader header{};
  std::int32_t overprintBars = 0;
  std::int32_t overprintText = 0;
  std::int32_t opacityOn = 0;
  double opacity = 0;  // fraction 0..1

  std::int32_t textOn = 1;
  std::int16_t sizeBasis = 0;  // EanSizeBasis
  double totalHeight = 26.59;
  double scale = 1;  // factor (percent / 100)
  std::int32_t outlineText = 0;
  std::int32_t inverted = 0;
  std::int32_t roundBarEnds = 0;
  std::int16_t symbolStyle = 2;
  std::uint8_t data[256] = {};   // length byte and the data as typed
  std::uint8_t addOn[256] = {};  // length byte and the add-on as typed
  double barWidthCorrection = 0;  // 1/1000 mm added to every bar width, unscaled; negative narrows
  std::int16_t addOnKind = 1;     // EanAddOnKind
  double barHeight = 22.85;
  double guardBarHeight = 24.5;
  double addOnBarHeight = 21.9;
  double leftMargin = 3.63;
  double rightMargin = 2.31;
  double topMargin = 0.33;
  double bottomMargin = 3.41;
  double addOnGap = 2.31;
  std::int16_t bearerKind = 2;  // EanBearerKind
  double bearerWidth = 0;
  TextStyle textStyle;
  std::int16_t textPlacement = 0;  // EanTextPlacement
  double textOffset = 3.08;        // from the bottom of the character bars down to the text
  std::int32_t addOnTextOn = 1;
  std::int32_t quietZoneMark = 0;
  double addOnTextOffset = -22.23;  // below the bottom of the guard bars (negative: above)
  double tracking = 0;              // 1/1000 em
  double horizontalScale = 100;     // percent
  void* targetArt = nullptr;        // art a data-merge run replaces; null from the panels

  // The texts of the length-prefixed fields.
  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
  std::string_view addOnText() const { return {reinterpret_cast<const char*>(addOn + 1), addOn[0]}; }
};


static_assert(std::is_standard_layout_v<EanUpcParams>, "the preset store reads the block through its ParamsHeader");
