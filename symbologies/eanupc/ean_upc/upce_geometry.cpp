#include <string>
#include <vector>

#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc/ean_symbol_geometry.h"
#include "symbologies/eanupc/ean_upc/upce.h"

namespace {

// The small number system stands 9 modules left of the left guard, the small check digit 7 modules
// right of the end guard.
constexpr double kNumberSystemOffsetMm = 9 * kEanModuleMm;  // 2.97
constexpr double kCheckDigitOffsetMm = 7 * kEanModuleMm;    // 2.31

// Encoded digits: number system, d1..d6, check digit.
constexpr std::size_t kCheckDigitIndex = 7;

void PlanUpceStandardText(const EanUpcParams& p, const EanUpcEncoding& e, const EanFrame& fr,
                          std::vector<EanTextRecord>& out) {
  const std::string_view addOn = e.addOnDigits();
  const std::string_view sym = e.symbol();
  const double y = EanTextBaseline(p, fr);
  const auto x = [&](double mm) { return fr.x0 + MmToPoints(mm); };
  const auto digit = [&](std::size_t i) { return sym.substr(i, 1); };
  AddEanTextRecord(out, x(-kNumberSystemOffsetMm), y, kJustifyLeft, digit(0), kEanSmallTextFactor, 1);
  PlanEanCharacterDigits(p, fr, sym.substr(1, 6), {}, out);
  AddEanTextRecord(out, x(kUpceSymbolMm + kCheckDigitOffsetMm), y, kJustifyRight, digit(kCheckDigitIndex),
                 kEanSmallTextFactor, 2);
  if (!addOn.empty() && p.addOnTextOn) PlanEanAddOnDigits(p, fr, addOn, out);
  // Without add-on the small check digit stands where the mark would go: no mark then.
  if (p.quietZoneMark && !addOn.empty()) PlanEanAddOnMark(p, fr, out);
}

// The other placements show the number system before the typed data, cut to one record's 255
// bytes at a character boundary.
std::string UpcePlainTextLine(const EanUpcEncoding& e) {
  return std::string(Utf8Prefix("0" + e.textLine, 255));
}

EanSymbolLayout UpceLayout(std::string_view sym) {
  EanSymbolLayout layout;
  layout.leftDigits = sym.substr(1, 6);
  layout.leftSetA = UpceParity[static_cast<std::size_t>(sym[kCheckDigitIndex] - '0')];
  return layout;
}

constexpr EanSymbolEngine kUpce{8, 6, 0, UpceLayout, PlanUpceStandardText, UpcePlainTextLine};
static_assert(EanSymbolModules(kUpce) == 51);

}  // namespace

EanDrawingCounts UpceDrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e) {
  return EanSymbolDrawingCounts(kUpce, p, e);
}

AIErr BuildUpceGeometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildEanSymbolGeometry(kUpce, p, e, ctx, d, placement);
}
