// The parameter block of the CODE128 and GS1-128 panels ("Params_CODE128"); the GS1 flag tells the
// two apart. Lengths are millimetres, stored unscaled (the value shown divided by `scale`). The
// member initialisers are the CODE128 factory values.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

// Values of `codeSetMode`.
enum class Code128CodeSetMode : std::int16_t { kBest = 0, kA = 1, kB = 2, kC = 3, kEdited = 4 };
// Values of `sizeBasis`: what the shown size covers.
enum class Code128SizeBasis : std::int16_t { kWholeSymbol = 0, kWithoutBearers = 1, kBarsOnly = 2 };
// Values of `textPlacement`.
enum class Code128TextPlacement : std::int16_t { kStandard = 0, kLeft = 1, kCentre = 2, kRight = 3, kSolid = 4 };

inline constexpr std::string_view kCode128SampleData = "0104912345678904";
inline constexpr std::string_view kGs1_128SampleData = "(01)04901234567894(17)060721(30)05(10)XYZ";
inline constexpr std::string_view kUtilityPaymentSampleData = "(91)912345-0123456789012345678901250821-0-999999-3";

struct Code128Params {
  ParamsHeader header{};
  ColorSettings colors;
  std::int32_t overprintBars = 0;   // "A3"
  std::int32_t overprintText = 0;   // "A4"
  std::int32_t opacityEnabled = 0;  // "O"
  double opacity = 0;               // "O0", fraction 0..1
  std::int32_t gs1 = 0;             // "a": 1 on the GS1-128 panel
  std::int16_t codeSetMode = 0;     // "g" (and "b"): Code128CodeSetMode
  std::int32_t utilityPayment = 0;  // "e": the 44-digit utility-payment form of GS1-128
  std::int32_t textShown = 1;       // "A"
  std::int16_t sizeBasis = 0;       // "B": Code128SizeBasis
  double symbolHeight = 12.418;     // "C": by the size basis
  double scale = 1.0;               // "D": factor, 1.0 = 100 %
  std::int32_t outlineText = 0;     // "d"
  std::int32_t inverted = 0;        // "A2"
  std::int32_t roundBarEnds = 0;    // "h"
  // "W": length byte and the typed data, UTF-8, with mnemonics.
  std::uint8_t data[256] = {16, '0', '1', '0', '4', '9', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '4'};
  char excluded[32] = {};           // "X": characters left out of the symbol, zero-terminated (at most 31)
  double barWidthCorrection = 0;    // "F": 1/1000 mm added to each bar, not scaled
  double moduleWidth = 0.254;       // "G"
  double barHeight = 10.16;         // "H"
  double leftMargin = 2.54;         // "I"
  double rightMargin = 2.54;        // "J"
  double topMargin = 0.254;         // "K"
  double bottomMargin = 2.004;      // "L"
  std::int16_t bearerKind = 2;      // "M": BearerKind
  double bearerWidth = 0;           // "N"
  TextStyle textStyle;              // "P", "Q", "Q0", "R"
  std::int16_t textPlacement = 0;   // "S": Code128TextPlacement
  double lineSpacing = 1.2;         // "f": leading / font size of the two-line utility-payment text
  double textOffset = 1.75;         // "T": from the bottom of the bars down to the baseline
  double tracking = 0;              // "U": 1/1000 em
  double horizontalScale = 100;     // "V": percent
  void* targetArt = nullptr;        // group a data-merge run replaces; not stored

  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
  // The excluded characters up to the end zero (never past the field).
  std::string_view excludedText() const {
    std::size_t n = 0;
    while (n < sizeof excluded && excluded[n] != '\0') ++n;
    return {excluded, n};
  }
};

static_assert(std::is_standard_layout_v<Code128Params>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<Code128Params>, "the block lives in a host memory block and is copied as bytes");

inline Code128Params& Code128Block(ParamsHeader& header) { return reinterpret_cast<Code128Params&>(header); }
inline const Code128Params& Code128Block(const ParamsHeader& header) {
  return reinterpret_cast<const Code128Params&>(header);
}
