/*
 * Implements JAN-13's data check and the width measurement that the other EAN/UPC symbols share.
 * EncodeJan13 runs the shared two-way encoder with 13 digits and Jan13TwoReadings, which finds 12
 * digits that could also be a UPC-A. EanAddOnKindOf maps an encoding's add-on length to its kind.
 * MeasureEanUpcSize adds the margins, add-on and frame to a main symbol's width.
 */
#include "barcode/check_digits.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"
#include "symbologies/eanupc/ean_upc/jan13.h"

EanUpcEncoding EncodeJan13(std::string_view data, std::string_view addOn) {
  return EncodeEanUpcReadTwoWays(data, addOn, 13, Jan13TwoReadings);
}

std::optional<TwoReadings> Jan13TwoReadings(std::string_view data) {
  // 12 digits whose last is the UPC-A check digit of the first 11
  const std::optional<std::string> d = EanUpcDigitsWithCheck(data, 12);
  if (!d || (*d)[0] != '0') return std::nullopt;
  // Appending the JAN-13 check digit to the 12 digits gives the JAN-13 reading.
  const std::string jan = *d + Mod10Weight3CheckDigit(*d);
  const std::string upc = "0" + *d;
  return TwoReadings{TwoWayReading::kJan13OrUpca, *d, jan, jan, *d + "（JAN-13 では " + upc + "）", upc};
}

EanAddOnKind EanAddOnKindOf(const EanUpcEncoding& e) {
  if (!e.valid) return EanAddOnKind::Unknown;
  switch (e.addOnDigits().size()) {
    case 2: return EanAddOnKind::TwoDigits;
    case 5: return EanAddOnKind::FiveDigits;
    // Any other length, 0 included, counts as no add-on.
    default: return EanAddOnKind::None;
  }
}

double MeasureJan13Size(const EanUpcParams& p) { return MeasureEanUpcSize(p, kEan13SymbolMm); }

double MeasureEanUpcSize(const EanUpcParams& p, double symbolMm) {
  const auto basis = static_cast<EanSizeBasis>(p.sizeBasis);
  double mm = symbolMm;
  if (basis != EanSizeBasis::BarsOnly) mm += p.leftMargin + p.rightMargin;
  // The block's addOnKind, not the encoding, decides which add-on width is added.
  if (p.addOnKind == static_cast<std::int16_t>(EanAddOnKind::TwoDigits)) mm += p.addOnGap + kEanAddOn2Mm;
  if (p.addOnKind == static_cast<std::int16_t>(EanAddOnKind::FiveDigits)) mm += p.addOnGap + kEanAddOn5Mm;
  // A frame without width draws like no bearer bars, and so measures.
  if (basis == EanSizeBasis::WholeSymbol && p.bearerKind == static_cast<std::int16_t>(EanBearerKind::Frame) &&
      p.bearerWidth > 0)
    mm += 2 * p.bearerWidth;
  return mm;
}
