#include <algorithm>

#include "barcode/check_digits.h"
#include "symbologies/linear/two_of_five/code2of5.h"

namespace {

// Start: wide, wide, narrow bar; stop: wide, narrow, wide bar; every bar followed by a space.
constexpr std::uint8_t kCodeTofStart = 0b110;
constexpr std::uint8_t kCodeTofStop = 0b101;
constexpr std::int32_t kStartStopBars = 3;
constexpr std::int32_t kBarsPerDigit = 5;

// Writes `count` bars of a pattern read from its most significant bit (1 = wide) from `out` on,
// each followed by a space; the pen moves over bars and spaces. The bars are written into room
// made beforehand, so that nothing in the loop can call out and the pen stays in a register.
LinearBar* AddSpacedBars(LinearBar* out, double& pen, std::uint8_t pattern, int count, double narrow, double wide,
                         double space) {
  for (int bit = count - 1; bit >= 0; --bit) {
    const double width = ((pattern >> bit) & 1) != 0 ? wide : narrow;
    out->left = pen;
    out->width = width;
    ++out;
    pen += width + space;
  }
  return out;
}

}  // namespace

bool AllTofDigits(std::string_view digits) {
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
}

TofFamilyRun LayoutCodeTof(std::string_view digits, double narrow, double wide, double space) {
  TofFamilyRun run;
  if (!AllTofDigits(digits)) return run;
  run.bars.resize(2 * kStartStopBars + kBarsPerDigit * digits.size());
  run.spans.resize(digits.size());
  double pen = 0;
  LinearBar* out = AddSpacedBars(run.bars.data(), pen, kCodeTofStart, kStartStopBars, narrow, wide, space);
  LinearCharacter* span = run.spans.data();
  for (char c : digits) {
    span->left = pen;
    out = AddSpacedBars(out, pen, TwoOf5DigitPatterns[static_cast<std::size_t>(c - '0')], kBarsPerDigit, narrow, wide,
                        space);
    span->right = pen - space;
    ++span;
  }
  AddSpacedBars(out, pen, kCodeTofStop, kStartStopBars, narrow, wide, space);
  run.runWidth = pen - space;
  return run;
}

double MeasureTofRunSize(const TofParams& p, double runWidthPt) {
  double width = runWidthPt;
  const auto basis = static_cast<TofSizeBasis>(p.sizeBasis);
  if (basis != TofSizeBasis::kBarsOnly) width += MmToPoints(p.leftMargin) + MmToPoints(p.rightMargin);
  if (basis == TofSizeBasis::kWholeSymbol && BearerPathsOf(p.bearerKind, MmToPoints(p.bearerWidth)) == 1)
    width += 2 * MmToPoints(p.bearerWidth);
  return width / kPointsPerMm;
}

double MeasureCodeTofSize(const TofParams& p, std::string_view digits) {
  const double n = MmToPoints(p.narrowWidth);
  return MeasureTofRunSize(p, LayoutCodeTof(digits, n, n * p.wideRatio, MmToPoints(p.charGap)).runWidth);
}

std::int32_t TofFamilyPathCount(const TofParams& p, std::size_t bars) {
  return LinearPathCount(p.bearerKind, MmToPoints(p.bearerWidth), bars);
}

std::int32_t CodeTofPathCount(const TofParams& p, std::string_view digits) {
  return TofFamilyPathCount(p, 2 * kStartStopBars + kBarsPerDigit * digits.size());
}

std::int32_t TofFamilyTextCount(const TofParams& p, std::string_view text) {
  if (!p.textShown) return 0;
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(text.size()));
}

AIErr BuildTofFamilyGeometry(const TofParams& p, std::string_view text, std::string_view digits, TofFamilyRun run,
                             const SymbolGeometryContext& ctx, BarcodeDrawing& d,
                             AIRealMatrix& placement) {
  if (run.bars.empty()) return kBadParameterErr;
  LinearSymbol s = LinearSymbolOf(p, ctx);
  s.bars = run.bars;
  s.runWidth = run.runWidth;
  s.text = text;
  // Character by character only while each text character is one encoded digit; otherwise (a
  // hyphen, a space, a full-width digit) the standard placement is one centred line.
  const bool standard = p.textPlacement == static_cast<std::int16_t>(TofTextPlacement::kStandard);
  const bool perCharacter = standard && text.size() == digits.size() && run.spans.size() == digits.size();
  s.textPlacement = standard && !perCharacter ? static_cast<std::int16_t>(TofTextPlacement::kCentre) : p.textPlacement;
  if (perCharacter) {
    for (std::size_t i = 0; i < run.spans.size(); ++i) run.spans[i].text = text.substr(i, 1);
    s.characters = run.spans;
    s.characterGroupFrom = 0;  // the characters form a group of their own
  }
  return BuildLinearFrame(s, LinearFinishOf(p), ctx, d, placement);
}

AIErr BuildCodeTofGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                           const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const double n = MmToPoints(p.narrowWidth);
  return BuildTofFamilyGeometry(p, text, digits, LayoutCodeTof(digits, n, n * p.wideRatio, MmToPoints(p.charGap)),
                                ctx, d, placement);
}

NarrowestElements TofNarrowest(BarcodeType type, const TofParams& p) {
  switch (type) {
    case BarcodeType::kCode2of5: return {p.narrowWidth * p.scale, p.charGap * p.scale};
    case BarcodeType::kMatrix2of5:
    case BarcodeType::kNec2of5: return NarrowAndGapElements(p.narrowWidth, p.charGap, p.scale);
    default: return OneElement(p.narrowWidth * p.scale);
  }
}
