/*
 * Turns the block's millimetre settings into points and lays out a POSTNET symbol as a row of bars
 * that share one bottom edge: a full frame bar, five bars per digit from its pattern, then a
 * closing full bar, all handed to the postal frame. MeasurePostNetSize and BuildPostNetGeometry
 * both use PostNetLengthsOf and PostNetWidth, so the size the panel shows matches the drawing.
 */
#include <vector>

#include "barcode/check_digits.h"
#include "symbologies/linear/postal/japan_post.h"
#include "symbologies/linear/postal/postnet.h"

namespace {

struct PostNetLengths {
  double bar = 0, space = 0, full = 0, half = 0, left = 0, right = 0, top = 0, bottom = 0;
};

PostNetLengths PostNetLengthsOf(const PostParams& p) {
  PostNetLengths l;
  l.bar = MmToPoints(p.barWidth);
  l.space = l.bar * p.spaceRatio();
  l.full = MmToPoints(p.longBarHeight);
  l.half = MmToPoints(p.timingBarHeight);
  l.left = MmToPoints(p.leftMargin);
  l.right = MmToPoints(p.rightMargin);
  l.top = MmToPoints(p.topMargin);
  l.bottom = MmToPoints(p.bottomMargin);
  return l;
}

// The leading frame bar and each digit bar take one pitch (bar plus space), and the closing bar
// takes its bar width alone: 6 digits give 31 pitches plus one bar, which is 32 bars.
double PostNetWidth(const PostNetLengths& l, std::size_t digits) {
  return l.left + (l.bar + l.space) * static_cast<double>(1 + kPostNetBarsPerDigit * digits) + l.bar + l.right;
}
double PostNetHeight(const PostNetLengths& l) { return l.top + l.full + l.bottom; }

}  // namespace

PostNetSize MeasurePostNetSize(const PostParams& p, std::size_t digits) {
  const PostNetLengths l = PostNetLengthsOf(p);
  return {PostNetWidth(l, digits) / kPointsPerMm, PostNetHeight(l) / kPointsPerMm};
}

AIErr BuildPostNetGeometry(const PostParams& p, std::string_view digits, const SymbolGeometryContext& ctx,
                           BarcodeDrawing& d, AIRealMatrix& placement) {
  if (digits.empty()) return kBadParameterErr;
  const PostNetLengths l = PostNetLengthsOf(p);
  // y runs downward from the top margin, so every bar ends at yBottom and a half bar's top stands
  // l.half above it.
  const double yTop = -l.top;
  const double yBottom = yTop - l.full;
  std::vector<PostalBar> bars;
  bars.reserve(kPostNetBarsPerDigit * digits.size() + 2);
  double pen = l.left;  // left edge of the next bar
  const auto add = [&](bool full) {
    // The x of a bar is its centre: half a bar width right of the pen.
    bars.push_back({pen + l.bar / 2, full ? yTop : yBottom + l.half, yBottom});
    pen += l.bar + l.space;
  };
  add(true);
  for (char c : digits) {
    // The refusal comes before BuildPostalFrame, so a non-digit anywhere in the string draws
    // nothing.
    if (!IsAsciiDigit(c)) return kBadParameterErr;
    const std::uint8_t pattern = PostNetDigitPatterns[static_cast<std::size_t>(c - '0')];
    // Bits are read from high to low: '1' (0b00011) gives half, half, half, full, full.
    for (int bit = kPostNetBarsPerDigit - 1; bit >= 0; --bit) add(((pattern >> bit) & 1) != 0);
  }
  add(true);
  return BuildPostalFrame(p, bars, l.bar, PostNetWidth(l, digits.size()), PostNetHeight(l), ctx, d, placement);
}
