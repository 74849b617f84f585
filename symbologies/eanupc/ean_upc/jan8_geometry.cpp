#include <vector>

#include "symbologies/eanupc/ean_upc/ean_symbol_geometry.h"
#include "symbologies/eanupc/ean_upc/jan8.h"

namespace {

// The "<" quiet-zone mark stands 7 modules left of the left guard.
constexpr double kLeftMarkOffsetMm = 7 * kEanModuleMm;  // 2.31

void PlanJan8StandardText(const EanUpcParams& p, const EanUpcEncoding& e, const EanFrame& fr,
                          std::vector<EanTextRecord>& out) {
  const std::string_view addOn = e.addOnDigits();
  // Eight single digits from the encoded digits, whatever separators were typed; the "<" mark, when
  // shown, opens the text's sub-group instead of the first digit.
  const std::string_view sym = e.symbol();
  if (p.quietZoneMark)
    AddEanTextRecord(out, fr.x0 - MmToPoints(kLeftMarkOffsetMm), EanTextBaseline(p, fr), kJustifyLeft, "<",
                   kEanSmallTextFactor, 1);
  PlanEanCharacterDigits(p, fr, sym.substr(0, 4), sym.substr(4, 4), out);
  if (!addOn.empty() && p.addOnTextOn) PlanEanAddOnDigits(p, fr, addOn, out);
  if (p.quietZoneMark) PlanEanEndMark(p, fr, !addOn.empty(), out);
}

EanSymbolLayout Jan8Layout(std::string_view sym) {
  EanSymbolLayout layout;
  layout.leftDigits = sym.substr(0, 4);
  layout.leftSetA = 0x0F;  // no parity pattern: set A throughout
  layout.rightDigits = sym.substr(4, 4);
  return layout;
}

constexpr EanSymbolEngine kJan8{8, 4, 4, Jan8Layout, PlanJan8StandardText, nullptr};
static_assert(EanSymbolModules(kJan8) == 67);

}  // namespace

EanDrawingCounts Jan8DrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e) {
  return EanSymbolDrawingCounts(kJan8, p, e);
}

AIErr BuildJan8Geometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildEanSymbolGeometry(kJan8, p, e, ctx, d, placement);
}
