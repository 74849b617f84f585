/*
 * Draws the main EAN/UPC symbols from an engine table: BuildEanSymbolGeometry checks the encoding
 * against the engine, sizes the path list by PathCount, then writes the box and bearers, the left
 * guard, the left characters, either the centre guard, right characters and right guard or UPC-E's
 * three-bar end guard, and the add-on. Each path is finished as it is written. Text records come
 * from PlanText, which EanSymbolDrawingCounts also calls, so both see the same records.
 * PlanEanCharacterDigits and PlanEanEndMark are helpers that engines' standard text plans use.
 */
#include "symbologies/eanupc/ean_upc/ean_symbol_geometry.h"

#include <string>

namespace {

// UPC-E's end guard 010101: bar centres right of the last character's right edge.
constexpr double kUpceEndGuardBarCentresMm[] = {1.5 * kEanModuleMm, 3.5 * kEanModuleMm, 5.5 * kEanModuleMm};
// The end-guard loop in BuildEanSymbolGeometry writes one path per entry, and PathCount reserves
// exactly 3 for it.
static_assert(std::size(kUpceEndGuardBarCentresMm) == 3);

// Box, bearers, the left guard and two bars per character, then the centre and normal guards or the
// end guard, then the add-on.
std::int32_t PathCount(const EanSymbolEngine& engine, const EanFrame& fr, std::size_t addOnDigits) {
  const std::size_t characters = engine.leftCharacters + engine.rightCharacters;
  // Guards are counted in bars. With a right half there are 2 (left), 2 (centre) and 2 (right).
  // Without one there are 2 (left) and 3 (end guard). JAN-13 worked through: 12 characters give 24
  // paths, plus 6 guard bars, so 30 before the box, bearers and add-on.
  const std::size_t guards = engine.rightCharacters ? 2 + 2 + 2 : 2 + 3;
  return 1 + fr.bearerPaths + static_cast<std::int32_t>(2 * characters + guards) + EanAddOnPathCount(addOnDigits);
}

// The symbol's text records, planned into a buffer this thread reuses from symbol to symbol (a
// plan is at most two dozen records).
const std::vector<EanTextRecord>& PlanText(const EanSymbolEngine& engine, const EanUpcParams& p,
                                           const EanUpcEncoding& e, const EanFrame& fr) {
  // The reference returned stays valid only until the next PlanText call on the same thread. The
  // next call clears and refills the same vector.
  thread_local std::vector<EanTextRecord> out;
  out.clear();
  if (!p.textOn) return out;
  out.reserve(24);
  if (static_cast<EanTextPlacement>(p.textPlacement) == EanTextPlacement::Standard) {
    engine.planStandardText(p, e, fr, out);
  } else {
    // A null plainTextLine means the engine shows the encoding's own text line.
    const std::string line = engine.plainTextLine ? engine.plainTextLine(e) : e.textLine;
    PlanEanPlainText(p, fr, line, e.addOnText, !e.addOnDigits().empty(), out);
  }
  return out;
}

bool IsEngines(const EanSymbolEngine& engine, const EanUpcEncoding& e) {
  return e.valid && e.symbolDigits == engine.symbolDigits;
}

}  // namespace

EanDrawingCounts EanSymbolDrawingCounts(const EanSymbolEngine& engine, const EanUpcParams& p, const EanUpcEncoding& e) {
  // Mismatched or invalid data gives zero paths and zero texts.
  if (!IsEngines(engine, e)) return {};
  const EanFrame fr = MakeEanFrame(p, EanSymbolWidthMm(engine), e.addOnDigits().size());
  return {PathCount(engine, fr, e.addOnDigits().size()), static_cast<std::int32_t>(PlanText(engine, p, e, fr).size())};
}

AIErr BuildEanSymbolGeometry(const EanSymbolEngine& engine, const EanUpcParams& p, const EanUpcEncoding& e,
                             const EanGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const EanFrame fr = MakeEanFrame(p, EanSymbolWidthMm(engine), e.addOnDigits().size());
  const std::int32_t paths = PathCount(engine, fr, e.addOnDigits().size());
  // The frame and count are built before the check, but nothing is written to `d` on refusal
  // except zeroing both counts.
  if (!IsEngines(engine, e) || d.pathCapacity() < paths) {
    d.pathCount = 0;
    d.textCount = 0;
    return kBadParameterErr;
  }
  const EanSymbolLayout layout = engine.layout(e.symbol());
  d.pathCount = paths;
  const bool textDrawn = p.textOn && d.textInfo != nullptr;

  // Each path is finished as it is written, the text records once placed.
  const SymbolPathFinish finish(fr.box(), SymbolFinishOf(p), ctx, placement);
  EanPathWriter w(d, &finish);
  w.AddBoxAndBearers(fr, textDrawn);
  const EanBarSpan chars = EanCharacterSpan(fr);
  const EanBarSpan guards = EanGuardSpan(fr);
  const auto x = [&](double mm) { return fr.x0 + MmToPoints(mm); };
  const int left = static_cast<int>(layout.leftDigits.size());
  const int right = static_cast<int>(layout.rightDigits.size());

  // The left guard goes through the same left-character writer, with the guard pattern and the
  // taller guard span.
  w.AddLeftCharacter(x(EanGuardLeft.otherBarEnd), EanGuardLeft, guards);
  for (int k = 1; k <= left; ++k) {
    const auto digit = static_cast<std::size_t>(layout.leftDigits[static_cast<std::size_t>(k - 1)] - '0');
    // For the k-th of n left characters, the code reads bit n - k. With n = 6, k = 1 reads bit 5.
    // With n = 4 (JAN-8), k = 1 reads bit 3, so the default 0x3F selects set A for all four.
    const bool setA = (layout.leftSetA >> (left - k)) & 1;
    // Only the outermost characters take the guard span, and only when longOuterCharacters is set.
    const EanBarSpan span = layout.longOuterCharacters && k == 1 ? guards : chars;
    w.AddLeftCharacter(x(EanLeftCharacterRightEdgeMm(k)), setA ? EanBarsSetA[digit] : EanBarsSetB[digit], span);
  }
  // An empty right half selects UPC-E's end guard. Its three one-module bars are centred 1.5, 3.5
  // and 5.5 modules past the last left character.
  if (right == 0) {
    for (double centre : kUpceEndGuardBarCentresMm)
      w.AddBar(x(EanLeftCharacterRightEdgeMm(left) + centre), kEanModuleMm, guards);
  } else {
    // With n = 6 the centre guard starts at 3 + 42 = 45 modules, and the first right character at
    // 50.
    w.AddCentreGuard(x(EanLeftCharacterRightEdgeMm(left)), guards);
    for (int k = 1; k <= right; ++k) {
      const auto digit = static_cast<std::size_t>(layout.rightDigits[static_cast<std::size_t>(k - 1)] - '0');
      const EanBarSpan span = layout.longOuterCharacters && k == right ? guards : chars;
      w.AddRightCharacter(x(EanRightCharacterLeftEdgeMm(left, k)), EanBarsSetC[digit], span);
    }
    // Passing k = right + 1 gives the right guard's left edge. With n = 6 that is 50 + 42 = 92
    // modules, so the guard covers 92 to 95.
    w.AddRightCharacter(x(EanRightCharacterLeftEdgeMm(left, right + 1)), EanGuardRight, guards);
  }
  w.AddAddOn(fr, e.addOnDigits());

  // Text is written only when it is on and the drawing has text storage; otherwise the count is
  // zeroed.
  if (textDrawn)
    WriteEanTextRecords(PlanText(engine, p, e, fr), p, ctx, d);
  else
    d.textCount = 0;
  finish.Texts(d);
  return kNoErr;
}

void PlanEanCharacterDigits(const EanUpcParams& p, const EanFrame& fr, std::string_view leftDigits,
                            std::string_view rightDigits, std::vector<EanTextRecord>& out) {
  const double y = EanTextBaseline(p, fr);
  const auto x = [&](double mm) { return fr.x0 + MmToPoints(mm); };
  // Only the very first record in `out` gets level 1. So when earlier records exist, every digit
  // here is level 2.
  const auto level = [&] { return static_cast<std::int16_t>(out.empty() ? 1 : 2); };
  const int n = static_cast<int>(leftDigits.size());
  // JAN-13 left k = 1: right edge at 3 + 7 = 10 modules, digit centred at 7.
  for (int k = 1; k <= n; ++k)
    AddEanTextRecord(out, x(EanLeftCharacterRightEdgeMm(k) - kEanDigitCentreInsetMm), y, kJustifyCentre,
                   leftDigits.substr(static_cast<std::size_t>(k - 1), 1), 1, level());
  // Right digits sit inset from the left edge. For n = 6, k = 1 the digit is centred at 50 + 3 =
  // 53 modules.
  for (int k = 1; k <= static_cast<int>(rightDigits.size()); ++k)
    AddEanTextRecord(out, x(EanRightCharacterLeftEdgeMm(n, k) + kEanDigitCentreInsetMm), y, kJustifyCentre,
                   rightDigits.substr(static_cast<std::size_t>(k - 1), 1), 1, level());
}

void PlanEanEndMark(const EanUpcParams& p, const EanFrame& fr, bool hasAddOn, std::vector<EanTextRecord>& out) {
  // The mark is right-justified, so its right end sits 7 modules past the symbol's right edge.
  constexpr double kMarkAfterSymbolMm = 7 * kEanModuleMm;  // 2.31
  if (hasAddOn)
    PlanEanAddOnMark(p, fr, out);
  else
    AddEanTextRecord(out, fr.x0 + fr.symbolWidth + MmToPoints(kMarkAfterSymbolMm), EanTextBaseline(p, fr), kJustifyRight, ">",
                   kEanSmallTextFactor, 2);
}
