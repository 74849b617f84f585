#include <vector>

#include "symbologies/eanupc/ean_upc/ean_symbol_geometry.h"
#include "symbologies/eanupc/ean_upc/jan13.h"

namespace {

// The first digit stands in the left quiet zone, 11 modules left of the left guard.
constexpr double kFirstDigitOffsetMm = 11 * kEanModuleMm;  // 3.63

void PlanJan13StandardText(const EanUpcParams& p, const EanUpcEncoding& e, const EanFrame& fr,
                           std::vector<EanTextRecord>& out) {
  const std::string_view addOn = e.addOnDigits();
  // Thirteen single digits from the encoded digits, whatever separators were typed.
  const std::string_view sym = e.symbol();
  AddEanTextRecord(out, fr.x0 - MmToPoints(kFirstDigitOffsetMm), EanTextBaseline(p, fr), kJustifyLeft, sym.substr(0, 1),
                 1, 1);
  PlanEanCharacterDigits(p, fr, sym.substr(1, 6), sym.substr(7, 6), out);
  if (!addOn.empty() && p.addOnTextOn) PlanEanAddOnDigits(p, fr, addOn, out);
  if (p.quietZoneMark) PlanEanEndMark(p, fr, !addOn.empty(), out);
}

EanSymbolLayout Jan13Layout(std::string_view sym) {
  EanSymbolLayout layout;
  // The first digit is not drawn as bars: it chooses the sets of the six left characters.
  layout.leftDigits = sym.substr(1, 6);
  layout.leftSetA = EanFirstDigitParity[static_cast<std::size_t>(sym[0] - '0')];
  layout.rightDigits = sym.substr(7, 6);
  return layout;
}

constexpr EanSymbolEngine kJan13{13, 6, 6, Jan13Layout, PlanJan13StandardText, nullptr};

}  // namespace

EanDrawingCounts Jan13DrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e) {
  return EanSymbolDrawingCounts(kJan13, p, e);
}

AIErr BuildJan13Geometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                         BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildEanSymbolGeometry(kJan13, p, e, ctx, d, placement);
}
