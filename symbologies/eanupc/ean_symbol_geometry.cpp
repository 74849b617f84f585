/*
 * Builds the path and text geometry of a 95-module EAN-13 symbol from its encoding and panel
 * parameters. Ean95DrawingCounts predicts the number of paths and text records, so the caller can
 * size a BarcodeDrawing before BuildEan95Geometry fills it. The build writes, in order, the box
 * and bearers, the left guard, six left characters each from set A or B, the centre guard, six
 * right characters from set C, the right guard and the add-on. It then writes the text records
 * when they are drawn and finishes the placement. Both functions reject an encoding that is
 * invalid or whose digit count differs from the engine's.
 */
#include "symbologies/eanupc/ean_symbol_geometry.h"

namespace {

// Box, bearers, then 2 guard + 12 + 2 centre guard + 12 + 2 guard bars, then the add-on.
std::int32_t PathCount(const EanFrame& fr, std::size_t addOnDigits) {
  // For example, with 2 bearer paths and a 5-digit add-on, the count is 1 + 2 + 30 +
  // EanAddOnPathCount(5).
  return 1 + fr.bearerPaths + 30 + EanAddOnPathCount(addOnDigits);
}

std::vector<EanTextRecord> PlanText(const Ean95Engine& engine, const EanUpcParams& p, const EanUpcEncoding& e,
                                    const EanFrame& fr) {
  std::vector<EanTextRecord> out;
  // With text off, the plan is empty, so the counts report no text records.
  if (!p.textOn) return out;
  if (static_cast<EanTextPlacement>(p.textPlacement) == EanTextPlacement::Standard)
    engine.planStandardText(p, e, fr, out);
  else
    PlanEanPlainText(p, fr, e.textLine, e.addOnText, !e.addOnDigits().empty(), out);
  return out;
}

// The encoding must be valid and have the engine's digit count; otherwise the counts are zero and
// the build fails.
bool IsEngines(const Ean95Engine& engine, const EanUpcEncoding& e) {
  return e.valid && e.symbolDigits == engine.symbolDigits;
}

}  // namespace

EanDrawingCounts Ean95DrawingCounts(const Ean95Engine& engine, const EanUpcParams& p, const EanUpcEncoding& e) {
  if (!IsEngines(engine, e)) return {};
  const EanFrame fr = MakeEanFrame(p, kEan13SymbolMm, e.addOnDigits().size());
  return {PathCount(fr, e.addOnDigits().size()), static_cast<std::int32_t>(PlanText(engine, p, e, fr).size())};
}

AIErr BuildEan95Geometry(const Ean95Engine& engine, const EanUpcParams& p, const EanUpcEncoding& e,
                         const EanGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const EanFrame fr = MakeEanFrame(p, kEan13SymbolMm, e.addOnDigits().size());
  const std::int32_t paths = PathCount(fr, e.addOnDigits().size());
  // The drawing is left empty and the build fails, rather than writing past the path capacity.
  if (!IsEngines(engine, e) || d.pathCapacity() < paths) {
    d.pathCount = 0;
    d.textCount = 0;
    return kBadParameterErr;
  }
  const Ean95Layout layout = engine.layout(e.symbol());
  d.pathCount = paths;
  const bool textDrawn = p.textOn && d.textInfo != nullptr;

  EanPathWriter w(d);
  w.AddBoxAndBearers(fr, textDrawn);
  const EanBarSpan chars = EanCharacterSpan(fr);
  const EanBarSpan guards = EanGuardSpan(fr);
  const auto x = [&](double mm) { return fr.x0 + MmToPoints(mm); };

  w.AddLeftCharacter(x(EanGuardLeft.otherBarEnd), EanGuardLeft, guards);
  for (int k = 1; k <= 6; ++k) {
    const auto digit = static_cast<std::size_t>(layout.leftDigits[static_cast<std::size_t>(k - 1)] - '0');
    // Character k reads bit 6-k of leftSetA, so k=1 reads bit 5 and k=6 bit 0; a set bit picks set
    // A. For example, 0b101000 puts characters 1 and 3 in set A.
    const bool setA = (layout.leftSetA >> (6 - k)) & 1;
    // With long outer characters, the first left character, and likewise the last right one,
    // extends down to the guard bars.
    const EanBarSpan span = layout.longOuterCharacters && k == 1 ? guards : chars;
    w.AddLeftCharacter(x(Ean95LeftCharacterRightEdgeMm(k)), setA ? EanBarsSetA[digit] : EanBarsSetB[digit], span);
  }
  w.AddCentreGuard(x(Ean95LeftCharacterRightEdgeMm(6)), guards);
  for (int k = 1; k <= 6; ++k) {
    const auto digit = static_cast<std::size_t>(layout.rightDigits[static_cast<std::size_t>(k - 1)] - '0');
    const EanBarSpan span = layout.longOuterCharacters && k == 6 ? guards : chars;
    w.AddRightCharacter(x(Ean95RightCharacterLeftEdgeMm(k)), EanBarsSetC[digit], span);
  }
  w.AddRightCharacter(x(Ean95RightCharacterLeftEdgeMm(7)), EanGuardRight, guards);
  w.AddAddOn(fr, e.addOnDigits());

  // Text is written only when it is on and the drawing carries text info; otherwise the drawing
  // reports no text.
  if (textDrawn)
    WriteEanTextRecords(PlanText(engine, p, e, fr), p, ctx, d);
  else
    d.textCount = 0;
  FinishEanDrawing(d, p, fr, ctx, placement);
  return kNoErr;
}
