/*
 * Lays out ITF symbols for both the panel's width readings and the drawing. The digits go through
 * LayoutTwoOf5 with a narrow width from narrowWidth and a wide one from narrowWidth * wideRatio.
 * LinearSymbolOf and BuildLinearFrame then add margins, bearers and text. ItfScalesOf splits the
 * scale: in the GS1 mode f magnifies the bar widths, the side margins and the 14-digit text
 * position while the frame's s stays 1; in the free mode f is 1 and the frame gets the scale as s.
 * MeasureItfSize and ItfUnscaledWidthMm give the controller its 100 % and unscaled widths.
 */
#include <algorithm>
#include <array>

#include "barcode/check_digits.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

namespace {

// The digits after which an extra pitch separates the groups of the per-digit text (numbered
// from 1), per digit count.
struct DigitGroups {
  std::size_t digits;
  // Break numbers count from 1 against i + 1, so a 0 entry can never match and adds no pitch.
  std::array<std::size_t, 3> breaks;  // 0: unused
};
// A digit count with no row here makes PlaceItfDigits return an empty list.
constexpr std::array<DigitGroups, 3> kDigitGroups = {{
    {14, {3, 8, 13}},   // 3 + 5 + 5 + 1
    {16, {5, 10, 15}},  // 5 + 5 + 5 + 1
    {6, {5, 0, 0}},     // 5 + 1
}};

// The accepted counts are the three with a row in kDigitGroups.
bool DrawableDigits(std::string_view digits) {
  return (digits.size() == 6 || digits.size() == 14 || digits.size() == 16) &&
         std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
}

// The format's first-digit position (mm), the 14-digit one magnified.
double DigitPositionMm(const ItfParams& p, std::size_t digits, double f) {
  // Only the 14-digit position is multiplied by f; the 16- and 6-digit positions are used as
  // stored.
  switch (digits) {
    case 14: return p.digitPosition14 * f;
    case 16: return p.digitPosition16;
    case 6: return p.digitPosition6;
    default: return 0;
  }
}

}  // namespace

// At scale 0.8 the GS1 mode gives f 0.8 and s 1, and the free mode gives f 1 and s 0.8.
ItfScales ItfScalesOf(const ItfParams& p) { return p.gs1Standard ? ItfScales{p.scale, 1} : ItfScales{1, p.scale}; }

namespace {

bool ItfWidthHasBearers(const ItfParams& p) {
  // Bearers count toward the width only when sizeBasis is 0 (the whole symbol) and BearerPathsOf
  // yields 1.
  return p.sizeBasis == 0 && BearerPathsOf(p.bearerKind, MmToPoints(p.bearerWidth)) == 1;
}

}  // namespace

// The run, the margins and the bearers are added in points with the unscaled narrow width, and the
// sum is returned in mm; sizeBasis 2 leaves the margins out.
double MeasureItfSize(const ItfParams& p, std::string_view digits) {
  const double n = MmToPoints(p.narrowWidth);
  double width = LayoutTwoOf5(digits, n, n * p.wideRatio).runWidth;
  if (p.sizeBasis != 2) width += MmToPoints(p.leftMargin) + MmToPoints(p.rightMargin);
  if (ItfWidthHasBearers(p)) width += 2 * MmToPoints(p.bearerWidth);
  return width / kPointsPerMm;
}

double ItfUnscaledWidthMm(const ItfParams& p) {
  // Non-zero only in the GS1 mode with bearers counted, because there the bearers do not take the
  // magnification.
  return p.gs1Standard && ItfWidthHasBearers(p) ? 2 * MmToPoints(p.bearerWidth) / kPointsPerMm : 0.0;
}

std::int32_t ItfPathCount(const ItfParams& p, std::string_view digits) {
  // ITF start and stop patterns hold two bars each and each digit pair holds five, so 14 digits
  // give 4 + 5 * 7 = 39 bars.
  return LinearPathCount(p.bearerKind, MmToPoints(p.bearerWidth), 4 + 5 * (digits.size() / 2));
}

std::int32_t ItfTextCount(const ItfParams& p, std::string_view digits) {
  if (!p.textShown) return 0;
  // Digit-by-digit placement gives one text per digit, with at least 1; every other placement
  // gives a single text.
  return p.textPlacement == 0 ? std::max<std::int32_t>(1, static_cast<std::int32_t>(digits.size())) : 1;
}

std::vector<LinearCharacter> PlaceItfDigits(std::string_view digits, double firstCentre, double pitch) {
  std::vector<LinearCharacter> out;
  for (const DigitGroups& g : kDigitGroups) {
    if (g.digits != digits.size()) continue;
    out.reserve(digits.size());
    double x = firstCentre;
    // For 6 digits from centre x with pitch p, digits 1 to 5 sit at x to x + 4p; the break after
    // the fifth adds p, so the sixth sits at x + 6p.
    for (std::size_t i = 0; i < digits.size(); ++i) {
      AppendLinearCharacter(out, x, x, digits.substr(i, 1));
      x += pitch;
      if (std::find(g.breaks.begin(), g.breaks.end(), i + 1) != g.breaks.end()) x += pitch;
    }
  }
  return out;
}

AIErr BuildItfGeometry(const ItfParams& p, std::string_view text, std::string_view digits,
                       const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  // Undrawable digits are refused before anything is laid out or drawn.
  if (!DrawableDigits(digits)) return kBadParameterErr;
  const ItfScales k = ItfScalesOf(p);
  const double n = MmToPoints(p.narrowWidth) * k.f;
  const TwoOf5Run run = LayoutTwoOf5(digits, n, n * p.wideRatio);
  LinearSymbol s = LinearSymbolOf(p, ctx);
  s.bars = run.bars;
  s.runWidth = run.runWidth;
  s.leftMargin *= k.f;
  s.rightMargin *= k.f;
  s.text = text;
  // This position in points serves both the per-digit centres and the solid text's shift below.
  const double position = MmToPoints(DigitPositionMm(p, digits.size(), k.f));
  std::vector<LinearCharacter> characters;
  if (p.textPlacement == 0) {
    characters = PlaceItfDigits(digits, position, MmToPoints(p.digitPitch));
    s.characters = characters;
    s.characterGroupFrom = 0;  // the digits form a group of their own
  }
  SymbolFinish finish = LinearFinishOf(p);
  finish.scale = k.s;
  if (AIErr err = BuildLinearFrame(s, finish, ctx, d, placement); err != kNoErr) return err;
  // The shift applies only when the frame produced exactly one text.
  if (p.textPlacement == 4 && d.textCount == 1) {
    // Solid: the whole text from the format position, along the symbol's x axis.
    TextInfo& t = d.textInfo[0];
    t.x += t.a * position;
    t.y += t.b * position;
  }
  return kNoErr;
}
