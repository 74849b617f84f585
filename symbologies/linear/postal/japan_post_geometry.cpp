/*
 * Lays out the Japan Post bars in points from the block's mm settings and hands them to the postal
 * frame. BuildPostGeometry walks the start word, each encoded character and the stop word through
 * AddPostCharacterBars, which moves a pen one pitch per bar. BuildPostalFrame then fills the text
 * record, writes the box through WriteBoxAndBearers and one two-point path per bar, and finishes
 * the drawing. MeasurePostSize uses the same lengths, so the panel's size matches the drawn width.
 */
#include <array>

#include "symbologies/linear/postal/japan_post.h"

PostLengths PostLengthsOf(const PostParams& p) {
  PostLengths l;
  l.barWidth = MmToPoints(p.barWidth);
  l.pitch = MmToPoints(p.barPitch);
  l.longBar = MmToPoints(p.longBarHeight);
  l.timingBar = MmToPoints(p.timingBarHeight);
  // Semi-long and timing bars stand back from the long bar's ends by half the height difference,
  // so the timing bar sits centred. A long bar of 3.6 mm and a timing bar of 1.2 mm give an
  // extension of 1.2 mm, held in points.
  l.extension = (l.longBar - l.timingBar) * 0.5;
  l.left = MmToPoints(p.leftMargin);
  l.right = MmToPoints(p.rightMargin);
  l.top = MmToPoints(p.topMargin);
  l.bottom = MmToPoints(p.bottomMargin);
  return l;
}

namespace {

// Bars are centred one pitch apart, starting barWidth/2 after the left margin. The width therefore
// runs from the first bar's left edge to the last bar's right edge, plus both margins.
double PostWidth(const PostLengths& l) { return l.left + (kPostBarCount - 1) * l.pitch + l.barWidth + l.right; }
double PostHeight(const PostLengths& l) { return l.top + l.longBar + l.bottom; }

}  // namespace

PostSize MeasurePostSize(const PostParams& p) {
  const PostLengths l = PostLengthsOf(p);
  return {PostWidth(l) / kPointsPerMm, PostHeight(l) / kPointsPerMm};
}

void AddPostCharacterBars(std::span<PostalBar> bars, std::size_t& next, double& pen, PostBarWord word,
                          const PostLengths& l) {
  const double yTop = -l.top;
  // Reads up to three 4-bit codes, lowest first, and stops early at kEnd. The y values fall below
  // -top, so every bar hangs down from the top margin.
  for (int shift = 0; shift < 12; shift += 4) {
    const auto kind = static_cast<PostBarKind>((word >> shift) & 0xF);
    if (kind == PostBarKind::kEnd) break;
    PostalBar bar{pen, yTop, yTop - l.longBar};
    switch (kind) {
      case PostBarKind::kAscender: bar.bottom = yTop - (l.longBar - l.extension); break;
      case PostBarKind::kDescender: bar.top = yTop - l.extension; break;
      case PostBarKind::kTiming:
        bar.top = yTop - l.extension;
        bar.bottom = bar.top - l.timingBar;
        break;
      default: break;
    }
    if (next < bars.size()) bars[next++] = bar;
    pen += l.pitch;
  }
}

AIErr BuildPostalFrame(const PostParams& p, std::span<const PostalBar> bars, double barWidth, double width,
                       double height, const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement) {
  const auto pathCount = static_cast<std::int32_t>(1 + bars.size());
  if (!d.paths || d.pathCapacity() < pathCount) return kBadParameterErr;

  d.textCount = 0;
  if (p.textShown && d.textInfo && d.textCapacity() > 0) {
    TextInfo& t = d.textInfo[0];
    t.x = p.textX;
    t.y = p.textY;
    t.justification = p.textPlacement == 1 ? kJustifyCentre : p.textPlacement == 2 ? kJustifyRight : kJustifyLeft;
    SetTextInfoText(t, p.dataText());
    t.fontIndex = ctx.fontIndex.value_or(p.textStyle.fontIndex);
    t.fontSize = p.textStyle.fontSize;
    t.groupLevel = 0;
    d.textCount = 1;
  }

  SymbolBox box;
  box.width = width;
  box.innerHeight = height;
  WriteBoxAndBearers(d, box, d.textCount > 0);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // Path 0 is left for what WriteBoxAndBearers writes, so bars take paths 1 onward. Each bar is
    // a vertical stroke along its centre line, as thick as the bar width.
    BarPath& path = d.paths[1 + i];
    path.pointCount = 2;
    path.closed = 0;
    path.points[0] = {bars[i].x, bars[i].top};
    path.points[1] = {bars[i].x, bars[i].bottom};
    path.lineWidth = barWidth;
  }
  d.pathCount = pathCount;

  const SymbolFinish finish{.scale = p.scale,
                            .barWidthCorrection = p.barWidthCorrection,
                            .roundBarEnds = false,
                            .tracking = p.tracking,
                            .horizontalScale = p.horizontalScale};
  FinishSymbolDrawing(d, box, finish, ctx, placement);
  return kNoErr;
}

AIErr BuildPostGeometry(const PostParams& p, std::string_view encoded, const SymbolGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement) {
  if (encoded.size() != kPostEncodedLength) return kBadParameterErr;
  const PostLengths l = PostLengthsOf(p);
  std::array<PostalBar, kPostBarCount> bars{};
  std::size_t next = 0;
  double pen = l.left + l.barWidth / 2;
  AddPostCharacterBars(bars, next, pen, kPostStartWord, l);
  for (char c : encoded) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= PostCharTable.size() || PostCheckValue(PostCharTable[code]) < 0) return kBadParameterErr;
    AddPostCharacterBars(bars, next, pen, PostBarWordOf(PostCharTable[code]), l);
  }
  AddPostCharacterBars(bars, next, pen, kPostStopWord, l);
  // Every slot must be filled: the start and stop words give two bars each, and each character
  // gives three.
  if (next != bars.size()) return kBadParameterErr;
  return BuildPostalFrame(p, bars, l.barWidth, PostWidth(l), PostHeight(l), ctx, d, placement);
}
