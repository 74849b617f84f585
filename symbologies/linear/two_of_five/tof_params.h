// The parameter block of the five 2 of 5 family panels ("Params_TOF"): Interleaved 2 of 5, Code,
// Matrix and NEC 2 of 5 and MSI Plessey. Lengths are millimetres, stored unscaled (the value shown
// divided by `scale`). The member initialisers are the Interleaved 2 of 5 factory values; the
// other panels set their own.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

// Values of `checkOption`.
enum class TofCheckOption : std::int16_t { kNone = 0, kCheckAndCorrect = 1, kAppend = 2 };
// Values of `sizeBasis`: what the shown size covers.
enum class TofSizeBasis : std::int16_t { kWholeSymbol = 0, kWithoutBearers = 1, kBarsOnly = 2 };
// Values of `textPlacement`.
enum class TofTextPlacement : std::int16_t { kStandard = 0, kLeft = 1, kCentre = 2, kRight = 3, kSolid = 4 };

struct TofParams {
  // presetFile "QAVI5_PST_Interleaved2of5.txt", oldPresetFile "QAVI4_PST_Interleaved2of5.txt",
  // presetName: the common head of every preset-kept block.
  ParamsHeader header{};
  ColorSettings colors;
  std::int32_t overprintBars = 0;
  std::int32_t overprintText = 0;
  std::int32_t opacityEnabled = 0;
  double opacity = 0;  // fraction 0..1
  std::int32_t textShown = 1;
  std::int16_t sizeBasis = 0;  // TofSizeBasis
  double symbolHeight = 12.418;  // by the size basis: bar height + top + bottom margin
  double scale = 1.0;            // factor, 1.0 = 100 %
  std::int32_t outlineText = 0;
  std::int32_t inverted = 0;
  std::int32_t roundBarEnds = 0;
  std::uint8_t data[256] = {13, '1', '4', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  std::int16_t checkOption = 0;  // TofCheckOption
  std::int16_t checkKind = 2;    // TofCheckKinds (MSI Plessey 0-3)
  double barWidthCorrection = 0;  // 1/1000 mm added to each bar, not scaled
  double narrowWidth = 0.254;
  double wideRatio = 2.5;  // not scaled
  double barHeight = 10.16;
  double charGap = 0;  // Code, Matrix, NEC 2 of 5
  double leftMargin = 2.54;
  double rightMargin = 2.54;
  double topMargin = 0.254;
  double bottomMargin = 2.004;
  std::int16_t bearerKind = 2;  // BearerKind
  double bearerWidth = 0;
  TextStyle textStyle;          // size from a 1.75 mm character height: 5.6 pt
  std::int16_t textPlacement = 0;  // TofTextPlacement
  double textOffset = 1.75;        // from the bottom of the bars down to the text baseline
  double tracking = 0;             // 1/1000 em, not scaled
  double horizontalScale = 100;    // percent, not scaled
  void* targetArt = nullptr;       // group a data-merge run replaces; null from the panels

  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
};

static_assert(std::is_standard_layout_v<TofParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<TofParams>, "the block lives in a host memory block and is copied as bytes");

inline TofParams& TofBlock(ParamsHeader& header) { return reinterpret_cast<TofParams&>(header); }
inline const TofParams& TofBlock(const ParamsHeader& header) { return reinterpret_cast<const TofParams&>(header); }
