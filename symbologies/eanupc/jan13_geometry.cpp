#include <vector>

#include "symbologies/eanupc/ean_symbol_geometry.h"
#include "symbologies/eanupc/jan13.h"

namespace {

// The first digit stands in the left quiet zone, 11 modules left of the left guard.
constexpr double kFirstDigitOffsetMm = 11 * kEanModuleMm;  // 3.63
// The ">" mark without add-on: 7 modules right of the right guard.
constexpr double kMarkAfterSymbolMm = 7 * kEanModuleMm;  // 2.31

void PlanJan13StandardText(const EanUpcParams& p, const EanUpcEncoding& e, const EanFrame& fr,
                           std::vector<EanTextRecord>& out) {
  const std::string_view addOn = e.addOnDigits();
  // Thirteen single digits from the encoded digits, whatever separators were typed.
  const std::string_view sym = e.symbol();
  const double y = EanTextBaseline(p, fr);
  const auto x = [&](double mm) { return fr.x0 + MmToPoints(mm); };
  const auto digit = [&](std::size_t i) { return std::string(1, sym[i]); };
  out.push_back({x(-kFirstDigitOffsetMm), y, kJustifyLeft, digit(0), 1, 1});
  for (int k = 1; k <= 6; ++k)
    out.push_back({x(Ean95LeftCharacterRightEdgeMm(k) - kEan95DigitCentreInsetMm), y, kJustifyCentre,
                   digit(static_cast<std::size_t>(k)), 1, 2});
  for (int k = 1; k <= 6; ++k)
    out.push_back({x(Ean95RightCharacterLeftEdgeMm(k) + kEan95DigitCentreInsetMm), y, kJustifyCentre,
                   digit(static_cast<std::size_t>(6 + k)), 1, 2});
  if (!addOn.empty() && p.addOnTextOn) PlanEanAddOnDigits(p, fr, addOn, out);
  if (p.quietZoneMark) {
    if (addOn.empty())
      out.push_back({x(kEan13SymbolMm + kMarkAfterSymbolMm), y, kJustifyRight, ">", kEanSmallTextFactor, 2});
    else
      PlanEanAddOnMark(p, fr, out);
  }
}

Ean95Layout Jan13Layout(std::string_view sym) {
  Ean95Layout layout;
  // The first digit is not drawn as bars: it chooses the sets of the six left characters.
  layout.leftDigits = sym.substr(1, 6);
  layout.leftSetA = EanFirstDigitParity[static_cast<std::size_t>(sym[0] - '0')];
  layout.rightDigits = sym.substr(7, 6);
  return layout;
}

constexpr Ean95Engine kJan13{13, Jan13Layout, PlanJan13StandardText};

}  // namespace

EanDrawingCounts Jan13DrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e) {
  return Ean95DrawingCounts(kJan13, p, e);
}

AIErr BuildJan13Geometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                         BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildEan95Geometry(kJan13, p, e, ctx, d, placement);
}
