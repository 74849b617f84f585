// The parameter block of the JAN-13, JAN-8, UPC-A and UPC-E panels ("Params_JAN13", "Params_JAN8",
// "Params_UPCA", "Params_UPCE"). Lengths are millimetres, unscaled, unless said otherwise.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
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

// Member initialisers are the JAN-13 factory values of the lengths and switches (data empty,
// colours not set: SetEanUpcFactoryValues sets everything).
struct EanUpcParams {
  // The common head of every barcode block: preset file names and preset name first, so that the
  // preset store can take the block as a ParamsHeader, then colours, overprint and opacity.
  ParamsHeader header{};
  ColorSettings colorSettings;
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
static_assert(std::is_trivially_copyable_v<EanUpcParams>, "the block lives in a host memory block and is copied as bytes");

// The block of a ParamsHeader that heads an EanUpcParams (the header is its first member).
inline EanUpcParams& EanUpcBlock(ParamsHeader& header) { return reinterpret_cast<EanUpcParams&>(header); }
inline const EanUpcParams& EanUpcBlock(const ParamsHeader& header) {
  return reinterpret_cast<const EanUpcParams&>(header);
}

// The four panels that share the block; the value is the panel type and the stored kind.
enum class EanUpcSymbology : std::int16_t { Jan13 = 0, Jan8 = 1, UpcA = 2, UpcE = 3 };
inline constexpr int kEanUpcSymbologyCount = 4;

// The factory values of the panel's lengths, switches and texts, without touching the host: the
// member initialisers with the panel's data, margins and heights, its preset file names and
// totalHeight = top margin + bar height + bottom margin. Colours and the text style stay unset.
EanUpcParams EanUpcFactoryNumbers(EanUpcSymbology s);

// Every field of the block to the panel's factory values: EanUpcFactoryNumbers, the factory colours
// of the current document and the text style resolved for a character height of 3.08 mm.
void SetEanUpcFactoryValues(EanUpcParams& p, EanUpcSymbology s);

// What applying the initial settings (preset -2) resets after reading the record: opacity 0, the
// font looked up again with the standard size for 2.75 mm, and the panel's own set of heights,
// margins and offsets (JAN-8 keeps its bar height, add-on gap, bottom margin and text offset;
// JAN-13 keeps its margins; UPC-E keeps its top margin).
void ResetEanUpcInitialSettings(EanUpcParams& p, EanUpcSymbology s);

// Brings values read from outside (tags, presets) within what the panel's setters allow: the scale
// to 10-20000 %, lengths to 0-5779.558 mm as shown (so divided by the scale, from a preset record
// at some scale the panel takes: StoredLengthLimits; margins above and below and text offsets also
// down to -5779.558 mm; the total height, from a preset, to what the panel sums:
// HoldReadDerivedLength), the bar-width correction to -1000-1000,
// tracking to -1000-10000, horizontal scale to 2-10000 %, font size to 0.1-1296 pt, opacity to
// 0-1. Non-finite numbers take the panel's factory value, as do enumerations out of their range;
// flags become 0 or 1.
void ClampEanUpcParams(EanUpcParams& p, EanUpcSymbology s);

// Stores typed data and add-on. Refuses (false, block unchanged) data over kEanMaxDataBytes (254:
// the field's 255 bytes must leave room for an appended check digit) and an add-on over 255 bytes.
bool StoreEanUpcCode(EanUpcParams& p, std::string_view data, std::string_view addOn);
