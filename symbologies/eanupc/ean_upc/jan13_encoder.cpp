#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"
#include "symbologies/eanupc/ean_upc/jan13.h"

EanUpcEncoding EncodeJan13(std::string_view data, std::string_view addOn) { return EncodeEanUpc(data, addOn, 13); }

EanAddOnKind EanAddOnKindOf(const EanUpcEncoding& e) {
  if (!e.valid) return EanAddOnKind::Unknown;
  switch (e.addOnDigits().size()) {
    case 2: return EanAddOnKind::TwoDigits;
    case 5: return EanAddOnKind::FiveDigits;
    default: return EanAddOnKind::None;
  }
}

double MeasureJan13Size(const EanUpcParams& p) { return MeasureEanUpcSize(p, kEan13SymbolMm); }

double MeasureEanUpcSize(const EanUpcParams& p, double symbolMm) {
  const auto basis = static_cast<EanSizeBasis>(p.sizeBasis);
  double mm = symbolMm;
  if (basis != EanSizeBasis::BarsOnly) mm += p.leftMargin + p.rightMargin;
  if (p.addOnKind == static_cast<std::int16_t>(EanAddOnKind::TwoDigits)) mm += p.addOnGap + kEanAddOn2Mm;
  if (p.addOnKind == static_cast<std::int16_t>(EanAddOnKind::FiveDigits)) mm += p.addOnGap + kEanAddOn5Mm;
  // A frame without width draws like no bearer bars, and so measures.
  if (basis == EanSizeBasis::WholeSymbol && p.bearerKind == static_cast<std::int16_t>(EanBearerKind::Frame) &&
      p.bearerWidth > 0)
    mm += 2 * p.bearerWidth;
  return mm;
}
