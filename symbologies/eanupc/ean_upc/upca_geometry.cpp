#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/check_digits.h"
#include "symbologies/eanupc/ean_upc/ean_symbol_geometry.h"
#include "symbologies/eanupc/ean_upc/upca.h"

namespace {

// The small number-system and check digits stand 9 modules outside the guards.
constexpr double kOuterDigitOffsetMm = 9 * kEanModuleMm;  // 2.97
// Typed separators: the characters stand one character apart from the first at 2.97 mm, as far as
// the twelfth (2.97 + 11 * 2.31 = 28.38, where two separators put the last digit), so that every one
// stays over the bars and left of the small check digit. More characters share that span at a
// narrower pitch; below three quarters of a character they would run into each other at the
// standard size, and the digits are shown alone.
constexpr std::size_t kSeparatedCharactersAtFullPitch = 12;
constexpr double kSeparatedSpanMm = (kSeparatedCharactersAtFullPitch - 1) * kEanCharacterMm;  // 25.41
constexpr double kNarrowestPitchMm = 0.75 * kEanCharacterMm;                                   // 1.7325

// Length of the UTF-8 sequence whose lead byte is `lead` (1 for a stray continuation byte).
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  return 1;
}

// The ten inner digits (2nd to 11th) in typed order with the separators typed between them. Each
// digit comes from the encoded digits; only separators come from the typed text, each UTF-8
// character whole. Separators before the 2nd digit and after the 11th are not shown.
// Views into the encoding's texts, in one block reserved for the whole line, nothing copied per
// character.
std::vector<std::string_view> InnerCharacters(const EanUpcEncoding& e) {
  const std::string_view line = e.textLine;
  const std::string_view sym = e.symbol();
  std::vector<std::string_view> chars;
  chars.reserve(line.size());
  std::size_t digitsSeen = 0;
  std::size_t pendingFrom = 0, pendingTo = 0;  // separators kept until the next inner digit shows they lie inside
  for (std::size_t i = 0; i < line.size() && digitsSeen < 11;) {
    const std::size_t len = std::min(Utf8SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
    if (IsAsciiDigit(line[i])) {
      ++digitsSeen;
      if (digitsSeen >= 2) {
        if (digitsSeen > 2)
          for (std::size_t k = pendingFrom; k < pendingTo;) {
            const std::size_t n =
                std::min(Utf8SequenceLength(static_cast<unsigned char>(line[k])), pendingTo - k);
            chars.push_back(line.substr(k, n));
            k += n;
          }
        chars.push_back(sym.substr(digitsSeen - 1, 1));
      }
      pendingFrom = pendingTo = i + len;
    } else if (digitsSeen >= 1) {
      pendingTo = i + len;
    }
    i += len;
  }
  return chars;
}

void PlanUpcaStandardText(const EanUpcParams& p, const EanUpcEncoding& e, const EanFrame& fr,
                          std::vector<EanTextRecord>& out) {
  const std::string_view addOn = e.addOnDigits();
  const std::string_view sym = e.symbol();
  const double y = EanTextBaseline(p, fr);
  const auto x = [&](double mm) { return fr.x0 + MmToPoints(mm); };
  const auto digit = [&](std::size_t i) { return sym.substr(i, 1); };

  // The number-system digit, small, left of the left guard.
  AddEanTextRecord(out, x(-kOuterDigitOffsetMm), y, kJustifyLeft, digit(0), kEanSmallTextFactor, 1);
  const std::vector<std::string_view> inner = InnerCharacters(e);
  const double pitchMm = inner.size() <= kSeparatedCharactersAtFullPitch
                             ? kEanCharacterMm
                             : kSeparatedSpanMm / static_cast<double>(inner.size() - 1);
  if (inner.size() == 10 || pitchMm < kNarrowestPitchMm) {
    // Digits only: each under its own character.
    for (int k = 2; k <= 6; ++k)
      AddEanTextRecord(out, x(EanLeftCharacterRightEdgeMm(k) - kEanDigitCentreInsetMm), y, kJustifyCentre,
                     digit(static_cast<std::size_t>(k - 1)), 1, 2);
    for (int k = 1; k <= 5; ++k)
      AddEanTextRecord(out, x(EanRightCharacterLeftEdgeMm(6, k) + kEanDigitCentreInsetMm), y, kJustifyCentre,
                     digit(static_cast<std::size_t>(5 + k)), 1, 2);
  } else {
    // Typed separators: digits and separators in typed order, one pitch apart from the first.
    for (std::size_t i = 0; i < inner.size(); ++i)
      AddEanTextRecord(out, x(kOuterDigitOffsetMm + pitchMm * static_cast<double>(i)), y, kJustifyCentre, inner[i], 1,
                       2);
  }
  // The check digit, small, right of the right guard.
  AddEanTextRecord(out, x(kEan13SymbolMm + kOuterDigitOffsetMm), y, kJustifyRight, digit(11), kEanSmallTextFactor, 2);

  if (!addOn.empty() && p.addOnTextOn) PlanEanAddOnDigits(p, fr, addOn, out);
  // Without add-on the small check digit stands where the mark would go: no mark then.
  if (p.quietZoneMark && !addOn.empty())
    PlanEanAddOnMark(p, fr, out);
}

EanSymbolLayout UpcaLayout(std::string_view sym) {
  EanSymbolLayout layout;
  layout.leftDigits = sym.substr(0, 6);
  layout.leftSetA = 0x3F;  // no first-digit parity: set A throughout
  layout.rightDigits = sym.substr(6, 6);
  layout.longOuterCharacters = true;
  return layout;
}

constexpr EanSymbolEngine kUpca{12, 6, 6, UpcaLayout, PlanUpcaStandardText, nullptr};

}  // namespace

EanDrawingCounts UpcaDrawingCounts(const EanUpcParams& p, const EanUpcEncoding& e) {
  return EanSymbolDrawingCounts(kUpca, p, e);
}

AIErr BuildUpcaGeometry(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildEanSymbolGeometry(kUpca, p, e, ctx, d, placement);
}
