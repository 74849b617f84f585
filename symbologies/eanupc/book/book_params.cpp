/*
 * Helpers for the book code block. They store and read its length-prefixed fields and
 * zero-terminated texts, reset the price texts and the whole block to factory values, recompute
 * the two price texts from the price code, and hold every numeric field to its limits after a
 * read. The scale is held first because the limits of the lengths and of the bar width correction
 * derive from it.
 */
#include "symbologies/eanupc/book/book_params.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "barcode/panel/field_names.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"

// The first byte holds the kept length. Text is cut at a UTF-8 boundary within kBookFieldBytes,
// and bytes past the kept part are left as they were.
void SetBookField(BookField& f, std::string_view text) {
  const std::string_view kept = Utf8Prefix(text, kBookFieldBytes);
  f[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), f + 1);
}

// Reads at most sizeof(BookText) - 1 bytes, so the view stays inside the buffer even when no
// terminator is present.
std::string_view BookTextOf(const BookText& t) { return {t, ::strnlen(t, sizeof(BookText) - 1)}; }

void SetBookText(BookText& t, std::string_view text) { CopyUtf8Bounded(std::span<char>(t, sizeof(BookText)), text); }

// Sets form 0 here; ResetBookPriceTexts calls this first and then sets form 1, so the order
// matters. The stored "1925" is 1750 plus 10 % tax.
void ResetBookTaxTexts(BookParams& p) {
  p.taxIncludedForm = 0;
  SetBookText(p.taxLabel, "定価：");
  SetBookText(p.baseLabel, "円（本体");
  SetBookText(p.taxSuffix, "円＋税");
  SetBookText(p.rateSuffix, "%）");
  p.rounding = 0;
  p.taxRate = 10.0;
  SetBookText(p.taxIncludedPriceText, "1925");
}

void ResetBookPriceTexts(BookParams& p) {
  ResetBookTaxTexts(p);
  p.taxIncludedForm = 1;
  SetBookText(p.priceLabel, "定価：本体");
  SetBookText(p.basePriceText, "1750");
  SetBookText(p.priceSuffix, "円＋税");
  p.thousandsSeparator = 1;
  p.priceTextX = 117.21259842519687;
  p.priceTextY = -90.70866141732284;
  p.priceHorizontalScale = 100;
  p.priceTracking = 0;
  p.priceTextAlign = 0;
  p.priceLineSpacing = 175;
}

// Keeps only the header and colour settings, resets every other field to its member default, and
// then fills in the sample codes, price texts and 13 pt font sizes.
void SetBookFactoryNumbers(BookParams& p) {
  const ParamsHeader header = p.header;
  const ColorSettings colors = p.colorSettings;
  p = BookParams{};
  p.header = header;
  p.colorSettings = colors;
  CopyUtf8Bounded(std::span<char>(p.header.presetFile), "QAVI5_PST_Book_ISBN.txt");
  SetBookField(p.isbnData, "4-77777-123");
  SetBookField(p.priceCode, "C2000 ¥1750E");
  SetBookField(p.isbnPrefix, "978");
  SetBookField(p.pricePrefix, "192");
  ResetBookPriceTexts(p);
  p.textStyle.fontSize = 13.0;
  p.isbnTextStyle.fontSize = 13.0;
  p.priceTextStyle.fontSize = 13.0;
}

// Both texts are derived from the price code text using the block's rate, rounding and thousands
// separator flag, so these fields must already be current.
void RecomputeBookPrices(BookParams& p) {
  const BookPriceTexts prices = ComputeTaxIncludedPrice(BookFieldText(p.priceCode), p.taxRate, p.rounding,
                                                        p.thousandsSeparator != 0);
  SetBookText(p.basePriceText, prices.base);
  SetBookText(p.taxIncludedPriceText, prices.taxIncluded);
}

namespace {

// value held to limits; a value that is not a number becomes fallback.
void Hold(double& value, LimitPair limits, double fallback, std::string_view field = {}) {
  HoldReadValue(value, fallback, limits, field);
}

// A stored (unscaled) length whose scaled value must lie within limits (StoredLengthLimits).
void HoldScaled(double& value, LimitPair limits, double scale, double fallback, std::string_view field = {}) {
  Hold(value, StoredLengthLimits(limits, scale), fallback, field);
}

}  // namespace

// The scale limits are percentages, while the block stores a factor, hence the division by 100.
// Fallbacks for values that are not numbers come from a default-constructed block, and font sizes
// fall back to 13.
void ClampBookNumbers(BookParams& p) {
  const BookParams f;  // the factory numbers
  constexpr double kFactorySize = 13.0;
  Hold(p.scale, {kScaleLimits.lower / 100, kScaleLimits.upper / 100}, f.scale, kScaleFieldName);
  // Read after the scale is held, so every length limit below uses the held scale.
  const double s = p.scale;
  struct Length {
    double* field;
    double fallback;
    const char* name;
  };
  for (const Length& l :
       {Length{&p.barHeight, f.barHeight, kDataBarHeightFieldName}, Length{&p.rowGap, f.rowGap, kBookRowGapFieldName},
        Length{&p.leftMargin, f.leftMargin, kSideMarginsFieldName},
        Length{&p.rightMargin, f.rightMargin, kSideMarginsFieldName},
        Length{&p.topMargin, f.topMargin, kTopBottomMarginsFieldName},
        Length{&p.bottomMargin, f.bottomMargin, kTopBottomMarginsFieldName}})
    HoldScaled(*l.field, kLengthLimits, s, l.fallback, l.name);
  HoldScaled(p.textOffset, kSignedLengthLimits, s, f.textOffset, kTextPositionFieldName);
  for (TextStyle* style : {&p.textStyle, &p.isbnTextStyle, &p.priceTextStyle})
    HoldReadFontSize(style->fontSize, kFactorySize, kFontSizeLimits, kFontSizeFieldName);
  for (auto [field, fallback] : {std::pair{&p.isbnTextX, f.isbnTextX}, {&p.isbnTextY, f.isbnTextY},
                                 {&p.priceTextX, f.priceTextX}, {&p.priceTextY, f.priceTextY}})
    HoldScaled(*field, kBookTextPositionLimits, s, fallback, kTextXYFieldName);
  // The correction's limits depend on the narrowest bar at the held scale.
  HoldReadCorrection(p.barWidthCorrection, EanNarrowest(p.scale), kBarWidthCorrectionLimits);
  // Tracking falls back to 0 and horizontal scale to 100 for all three text kinds.
  for (double* t : {&p.tracking, &p.isbnTracking, &p.priceTracking}) Hold(*t, kTrackingLimits, 0, kTrackingFieldName);
  for (double* h : {&p.horizontalScale, &p.isbnHorizontalScale, &p.priceHorizontalScale})
    Hold(*h, kHorizontalScaleLimits, 100, kBookHorizontalScaleFieldName);
  Hold(p.isbnLineSpacing, kBookLineSpacingLimits, f.isbnLineSpacing, kLineSpacingFieldName);
  Hold(p.priceLineSpacing, kBookLineSpacingLimits, f.priceLineSpacing, kBookPriceLineSpacingFieldName);
  Hold(p.taxRate, kBookTaxRateLimits, f.taxRate, kBookTaxRateFieldName);
  // Opacity is held as a fraction between 0 and 1.
  Hold(p.opacity, {0, 1}, f.opacity, kOpacityFieldName);
}
