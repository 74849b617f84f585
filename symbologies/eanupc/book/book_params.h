// The parameter block of the Japanese book code panel ("Params_BOOK"): two stacked EAN-13 symbols,
// the ISBN above and the classification-and-price code below, with the ISBN text line and the price
// text. Lengths are millimetres stored unscaled; the positions of the ISBN line and the price text
// are points, also unscaled. Length-prefixed texts hold a length byte and up to 63 bytes of UTF-8.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/barcode_limits.h"
#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

// A length-prefixed text of the block: length byte and at most 63 bytes.
using BookField = std::uint8_t[64];
inline constexpr std::size_t kBookFieldBytes = 63;
// A zero-terminated text part of the price text.
using BookText = char[256];

// Values of `isbnForm`: 1 the 13-digit form; any other value reads as the 10-digit form.
inline constexpr std::int16_t kIsbnForm13 = 1;
inline constexpr std::int16_t kIsbnForm10 = 0;

// Values of `rounding` of the tax-included price.
enum class BookRounding : std::int16_t { Down = 0, HalfAwayFromZero = 1, Up = 2 };

// Member initialisers are the factory values that need no host (texts and fonts are set by
// SetBookFactoryNumbers).
struct BookParams {
  ParamsHeader header{};
  ColorSettings colorSettings;
  std::int32_t overprintBars = 0;
  std::int32_t overprintText = 0;
  std::int32_t opacityOn = 0;
  double opacity = 0;

  std::int16_t isbnForm = kIsbnForm13;  // the unset value is the 13-digit form everywhere
  std::int32_t isbnTextOn = 1;
  std::int32_t priceCodeInText = 1;
  std::int32_t isbnSymbolOn = 1;
  std::int32_t priceSymbolOn = 1;
  std::int32_t priceTextOn = 1;
  std::int16_t symbolStyle = 0;  // 0 plain, 1 JAN style
  double scale = 1;
  std::int32_t outlineText = 0;
  std::int32_t inverted = 0;
  std::int32_t roundBarEnds = 0;
  BookField isbnData = {};
  BookField priceCode = {};
  BookField isbnPrefix = {};
  BookField pricePrefix = {};
  double barWidthCorrection = 0;
  double barHeight = 11.0;
  double leftMargin = 5.0;
  double rightMargin = 5.0;
  double topMargin = 5.0;
  double bottomMargin = 8.63;
  double rowGap = 10.0;
  TextStyle isbnTextStyle;
  std::int16_t isbnTextAlign = 0;  // 0 left, 1 centre, 2 right
  std::int32_t priceCodeOnNewLine = 1;
  double isbnLineSpacing = 200;
  double isbnTextX = 117.21259842519687;  // 41.35 mm
  double isbnTextY = 0;
  double isbnTracking = 0;
  double isbnHorizontalScale = 100;
  TextStyle textStyle;
  std::int16_t textPlacement = 0;
  double textOffset = 3.63;
  double tracking = 0;
  double horizontalScale = 100;
  BookText priceLabel = {};
  BookText basePriceText = {};
  BookText priceSuffix = {};
  BookText taxLabel = {};
  BookText taxIncludedPriceText = {};
  BookText baseLabel = {};
  BookText taxSuffix = {};
  double taxRate = 10.0;
  BookText rateSuffix = {};
  std::int16_t taxIncludedForm = 1;
  std::int16_t rounding = 0;  // BookRounding
  TextStyle priceTextStyle;
  std::int16_t priceTextAlign = 0;
  double priceLineSpacing = 175;
  double priceTextX = 117.21259842519687;   // 41.35 mm
  double priceTextY = -90.70866141732284;   // -32 mm
  double priceTracking = 0;
  double priceHorizontalScale = 100;
  std::int32_t thousandsSeparator = 1;
  void* targetArt = nullptr;
};

static_assert(std::is_standard_layout_v<BookParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<BookParams>, "the block lives in a host memory block");

inline BookParams& BookBlock(ParamsHeader& header) { return reinterpret_cast<BookParams&>(header); }
inline const BookParams& BookBlock(const ParamsHeader& header) { return reinterpret_cast<const BookParams&>(header); }

// The text of a length-prefixed field (its length byte is trusted only up to the field's room).
inline std::string_view BookFieldText(const BookField& f) {
  const std::size_t n = f[0] < kBookFieldBytes ? f[0] : kBookFieldBytes;
  return {reinterpret_cast<const char*>(f + 1), n};
}
// Stores text, cut to 63 bytes at a character boundary.
void SetBookField(BookField& f, std::string_view text);
// The text of a price-text part, up to its terminating zero (or its 255 bytes).
std::string_view BookTextOf(const BookText& t);
// Stores text, cut to 255 bytes at a character boundary.
void SetBookText(BookText& t, std::string_view text);

// The factory texts, prefixes and numbers without fonts or colours: "4-77777-123", "C2000 ¥1750E",
// "978", "192", the price-text parts and the prices computed from the price code.
void SetBookFactoryNumbers(BookParams& p);
// The price-text parts and tax settings of a block without price text (tags and presets that lack
// them): the parts' factory texts, the tax-included form, rounding down at 10 %.
void ResetBookPriceTexts(BookParams& p);
// The tax-included parts only (the tax-excluded form keeps its texts): form 0, rate 10, rounding down.
void ResetBookTaxTexts(BookParams& p);
// basePriceText and taxIncludedPriceText from the price code and the tax settings
// (ComputeTaxIncludedPrice); what the panel and the data merge call after the price code changed.
void RecomputeBookPrices(BookParams& p);

// Limits of the book panel's own numbers (the ISBN line and price text), shared by the panel and
// the readers of tags and presets.
inline constexpr LimitPair kBookLineSpacingLimits{2, 10000};        // percent of the size
inline constexpr LimitPair kBookTaxRateLimits{0, 100};              // percent
inline constexpr LimitPair kBookTextPositionLimits{-16383, 16383};  // points, scaled

// Holds every number of a block read from a symbol's tags or a preset record to what the panel's
// setters accept: scale 10 to 20000 %, lengths (stored unscaled) so that their scaled value is in
// range, from a preset record at some scale the panel takes (StoredLengthLimits; margins and the
// row gap not negative, the digit offset either way), font sizes 0.1 to 1296 pt, tracking,
// horizontal scales, leadings, width correction, tax rate and opacity within their limits, text
// positions within 16383 pt scaled. A value that is not a number takes its factory value.
void ClampBookNumbers(BookParams& p);
