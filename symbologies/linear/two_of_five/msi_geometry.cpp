#include "symbologies/linear/two_of_five/msi.h"

namespace {

constexpr std::int32_t kMsiBarsPerDigit = 4;
constexpr std::int32_t kMsiStartStopBars = 3;

}  // namespace

void AddMsiPlssyDigit(std::vector<LinearBar>* bars, double& pen, std::uint8_t pattern, double wide, double narrow) {
  LinearBar* out = GrowLinearBars(bars, 4);
  double at = pen;
  for (int i = 0; i < 8; ++i) {
    const double width = ((pattern >> (7 - i)) & 1) != 0 ? wide : narrow;
    if (i % 2 == 0 && out) *out++ = LinearBar{at, width};
    at += width;
  }
  pen = at;
}

TofFamilyRun LayoutMsiPlssy(std::string_view digits, double narrow, double wide) {
  TofFamilyRun run;
  if (!AllTofDigits(digits)) return run;
  run.bars.reserve(kMsiStartStopBars + kMsiBarsPerDigit * digits.size());
  run.spans.reserve(digits.size());
  run.bars.push_back({0, wide});
  double pen = wide + narrow;
  for (char c : digits) {
    const double left = pen;
    AddMsiPlssyDigit(&run.bars, pen, MsiPlssyDigitPatterns[static_cast<std::size_t>(c - '0')], wide, narrow);
    AppendLinearCharacter(run.spans, left, pen, {});
  }
  run.bars.push_back({pen, narrow});
  run.bars.push_back({pen + narrow + wide, narrow});
  run.runWidth = pen + 2 * narrow + wide;
  return run;
}

double MeasureMsiPlssySize(const TofParams& p, std::string_view digits) {
  const double n = MmToPoints(p.narrowWidth);
  return MeasureTofRunSize(p, LayoutMsiPlssy(digits, n, n * p.wideRatio).runWidth);
}

std::int32_t MsiPlssyPathCount(const TofParams& p, std::string_view digits) {
  return TofFamilyPathCount(p, kMsiStartStopBars + kMsiBarsPerDigit * digits.size());
}

AIErr BuildMsiPlssyGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                            const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const double n = MmToPoints(p.narrowWidth);
  return BuildTofFamilyGeometry(p, text, digits, LayoutMsiPlssy(digits, n, n * p.wideRatio), ctx, d, placement);
}
