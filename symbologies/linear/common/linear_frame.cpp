#include "symbologies/linear/common/linear_frame.h"

#include <algorithm>

namespace {

// Text records of the placement, written and finished one by one. Returns the records written.
// Character spans are measured from runStart, the left edge of the first element.
std::int32_t WriteTexts(const LinearSymbol& s, double runStart, double firstLeft, double lastRight, double baseline,
                        const SymbolPathFinish& finisher, BarcodeDrawing& d) {
  if (!s.textShown || !d.textInfo || d.textCapacity() < 1) return 0;
  const std::int32_t room = d.textCapacity();
  const std::int16_t fontIndex = s.fontIndex;
  const double fontSize = s.fontSize;
  const std::int32_t groupFrom = s.characterGroupFrom;
  std::int32_t n = 0;
  const auto add = [&](double x, std::int16_t justification, std::string_view text) {
    if (n == room) return;
    TextInfo& t = d.textInfo[n];
    t.x = x;
    t.y = baseline;
    t.justification = justification;
    SetTextInfoText(t, text);
    t.fontIndex = fontIndex;
    t.fontSize = fontSize;
    t.groupLevel = static_cast<std::int16_t>(n == groupFrom ? 1 : groupFrom < 0 && n == 0 ? 0 : 2);
    finisher.Text(t);
    ++n;
  };
  std::int16_t placement = s.textPlacement;
  if (placement == 0 && s.characters.empty()) placement = 2;
  switch (placement) {
    case 0:
      for (const LinearCharacter& c : s.characters)
        add(runStart + (c.left + c.right) / 2, kJustifyCentre, c.text);
      break;
    case 1:
    case 4: add(firstLeft, kJustifyLeft, s.text); break;
    case 2: add((firstLeft + lastRight) / 2, kJustifyCentre, s.text); break;
    case 3: add(runStart + s.runWidth, kJustifyRight, s.text); break;
    default: break;
  }
  return n;
}

}  // namespace

std::int32_t LinearPathCount(std::int16_t bearerKind, double bearerWidthPt, std::size_t bars) {
  return 1 + BearerPathsOf(bearerKind, bearerWidthPt) + static_cast<std::int32_t>(bars);
}

AIErr BuildLinearFrame(const LinearSymbol& s, const SymbolFinish& finish, const SymbolGeometryContext& ctx,
                       BarcodeDrawing& d, AIRealMatrix& placement) {
  // 1. Bearers: kind 0 or 1 with no width draws like kind 2, one or two entries fewer.
  SymbolBox box;
  box.bearerPaths = BearerPathsOf(s.bearerKind, s.bearerWidth);
  box.b = box.bearerPaths > 0 ? s.bearerWidth : 0;
  const std::int32_t pathCount = LinearPathCount(s.bearerKind, s.bearerWidth, s.bars.size());
  if (!d.paths || d.pathCapacity() < pathCount) return kBadParameterErr;
  const double h = box.b / 2;
  const double frameHalf = box.f() / 2;

  // 2-4. Bars run into the bearer's centre line where there is no margin between them.
  const double topExtension = s.topMargin == 0 ? h : 0;
  const double bottomExtension = s.bottomMargin == 0 ? h : 0;
  const double x0 = s.leftMargin + frameHalf;  // left edge of the first element
  const double yTop = -s.topMargin - h;

  // 8. The box.
  box.width = x0 + s.runWidth + s.rightMargin + frameHalf;
  box.innerHeight = s.topMargin + s.barHeight + s.bottomMargin;

  // 11-14 (bearer shift or legacy origin, anchor, scale, widths, caps, transform) for each entry and
  // text record as it is written.
  const SymbolPathFinish finisher(box, finish, ctx, placement);

  // 10. Text (written first: the box's group level depends on it).
  double firstLeft = x0;
  double lastRight = x0 + s.runWidth;
  if (!s.bars.empty()) {
    firstLeft = x0 + s.bars.front().left;
    lastRight = x0 + s.bars.back().left + s.bars.back().width;
  }
  d.textCount = WriteTexts(s, x0, firstLeft, lastRight, yTop - s.barHeight - s.textOffset, finisher, d);

  // 9. Box and bearers, then 5-7 the bars on their centre lines, left to right.
  const std::int32_t first = WriteBoxAndBearers(d, box, d.textCount > 0);
  for (std::int32_t i = 0; i < first; ++i) finisher.Path(d.paths[i], i);
  const SymbolPathFinish::BarRun run = finisher.Bars(yTop + topExtension, yTop - s.barHeight - bottomExtension);
  BarPath* bar = d.paths + first;
  for (const LinearBar& b : s.bars) {
    bar->lineCap = 0;  // round ends set their own
    bar->groupLevel = 2;
    bar->colorSlot = 0;
    run.Bar(*bar++, x0 + b.left + b.width / 2, b.width);
  }
  d.pathCount = pathCount;
  return kNoErr;
}
