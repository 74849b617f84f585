// The parameter block of the Japanese magazine code panel ("Params_MAGZ"): a JAN-13 symbol with a
// five-digit add-on, one text record with the digits beside the symbol and an optional magazine
// label. Lengths are millimetres, unscaled (shown value / scale); font sizes are points, unscaled.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

// The digit fields of the panel: flag, year digit 1, magazine code, issue, year digit 2, reserve
// code, price.
inline constexpr int kMagzCodeFieldCount = 7;
inline constexpr int kMagzCodeFieldBytes = 8;  // 7 bytes and the terminating zero
// Digits of each field, in the order above.
inline constexpr int kMagzCodeFieldDigits[kMagzCodeFieldCount] = {3, 1, 5, 2, 1, 1, 4};
static_assert(std::size(kMagzCodeFieldDigits) == kMagzCodeFieldCount);
inline constexpr int kMagzIssueField = 3;
inline constexpr int kMagzReserveField = 5;
inline constexpr int kMagzPriceField = 6;

// Room of the label text fields, the terminating zero included.
inline constexpr std::size_t kMagzLongLabelBytes = 64;   // prefix and suffix: at most 63 bytes
inline constexpr std::size_t kMagzShortLabelBytes = 8;   // the two separators: at most 7 bytes

// Values of `sizeBasis`.
enum class MagzSizeBasis : std::int16_t { WithMargins = 0, BarsOnly = 1 };

struct MagzParams {
  // The common head of every barcode block (see BarcodeParamsHead).
  ParamsHeader header{};
  ColorSettings colorSettings;  // slot 0 bars, 1 the digits record, 2 the label record
  std::int32_t overprintBars = 0;
  std::int32_t overprintText = 0;
  std::int32_t opacityOn = 0;
  double opacity = 0;  // fraction 0..1

  std::int16_t sizeBasis = 0;  // MagzSizeBasis
  double totalHeight = 17;
  double scale = 1;  // factor (percent / 100)
  std::int32_t outlineText = 0;
  std::int32_t inverted = 0;
  std::int32_t roundBarEnds = 0;
  std::uint8_t data[256] = {};   // length byte and the 12 digits (13 with a check digit)
  std::uint8_t addOn[256] = {};  // length byte and the add-on digits
  std::int32_t labelOn = 1;
  char labelPrefix[kMagzLongLabelBytes] = {};
  char codeSeparator[kMagzShortLabelBytes] = {};
  char suffixSeparator[kMagzShortLabelBytes] = {};
  char labelSuffix[kMagzLongLabelBytes] = {};
  char codeFields[kMagzCodeFieldCount][kMagzCodeFieldBytes] = {};
  double barWidthCorrection = 0;  // 1/1000 mm, unscaled; negative narrows
  std::int16_t addOnKind = 3;     // 0 invalid data, 1 none, 2 two digits, 3 five digits
  double barHeight = 15;
  double leftMargin = 5;
  double rightMargin = 3.63;
  double topMargin = 1;
  double bottomMargin = 1;
  double addOnGap = 2.31;
  TextStyle janTextStyle;
  TextStyle labelTextStyle;
  double janTextOffsetX = 0;     // from the top-right corner of a five-digit add-on
  double labelTextOffsetX = -5;  // from the top-left corner of the bars
  double janTextOffsetY = 0;     // from the top of the bars
  double labelTextOffsetY = 0;
  std::int16_t janTextAlign = 2;  // combo index: 0 left, 1 centre, 2 right
  std::int32_t janTextTwoLines = 1;
  double janTextLeading = 1.2;  // factor of the font size
  std::int16_t labelTextAlign = 2;
  double janTextTracking = 0;  // 1/1000 em
  double labelTextTracking = 0;
  double janTextHorizontalScale = 100;  // percent
  double labelTextHorizontalScale = 100;
  void* targetArt = nullptr;  // art a data-merge run replaces; null from the panel

  std::string_view dataText() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
  std::string_view addOnText() const { return {reinterpret_cast<const char*>(addOn + 1), addOn[0]}; }
};

static_assert(std::is_standard_layout_v<MagzParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<MagzParams>, "the block lives in a host memory block and is copied as bytes");

inline MagzParams& MagzBlock(ParamsHeader& header) { return reinterpret_cast<MagzParams&>(header); }
inline const MagzParams& MagzBlock(const ParamsHeader& header) { return reinterpret_cast<const MagzParams&>(header); }

// A zero-terminated text field's contents (never beyond the field).
template <std::size_t N>
std::string_view MagzFieldText(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return {field, n};
}
// Stores text into a zero-terminated field, cut at a UTF-8 character boundary to fit.
void SetMagzTextField(char* field, std::size_t fieldBytes, std::string_view text);
template <std::size_t N>
void SetMagzTextField(char (&field)[N], std::string_view text) {
  SetMagzTextField(field, N, text);
}
// Stores a length-prefixed field (at most 255 bytes, cut at a character boundary).
void SetMagzPascalField(std::uint8_t (&field)[256], std::string_view text);
