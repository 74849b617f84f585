#include "barcode/symbol_frame.h"

#include <algorithm>
#include <cmath>

namespace {

// Offset of the anchor point from the top-left corner (dx rightwards, dy downwards).
void AnchorOffset(std::int16_t anchor, double w, double h, double& dx, double& dy) {
  dx = dy = 0;
  if (anchor < 1 || anchor > 8) return;
  static constexpr double kX[9] = {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1};  // 0 left-top ... 8 right-bottom
  static constexpr double kY[9] = {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1};
  dx = w * kX[anchor];
  dy = h * kY[anchor];
}

void SetRectangle(BarPath& p, double w, double bottom) {
  p.lineCap = 0;
  p.groupLevel = 2;
  p.colorSlot = 0;
  p.pointCount = 4;
  p.closed = 1;
  p.points[0] = {0, 0};
  p.points[1] = {w, 0};
  p.points[2] = {w, bottom};
  p.points[3] = {0, bottom};
}

}  // namespace

std::int32_t BearerPathsOf(std::int16_t bearerKind, double bearerWidthPt) {
  if (!(bearerWidthPt > 0)) return 0;
  switch (static_cast<BearerKind>(bearerKind)) {
    case BearerKind::kFrame: return 1;
    case BearerKind::kTopAndBottom: return 2;
    default: return 0;
  }
}

std::int32_t WriteBoxAndBearers(BarcodeDrawing& d, const SymbolBox& box, bool textDrawn) {
  const std::int32_t n = 1 + box.bearerPaths;
  if (!d.paths || d.pathCapacity() < n) return 0;
  const double bottom = -(box.innerHeight + box.b);
  BarPath& background = d.paths[0];
  SetRectangle(background, box.width, bottom);
  background.lineWidth = 0;
  background.groupLevel = textDrawn ? 1 : 0;
  if (box.bearerPaths == 1) {
    SetRectangle(d.paths[1], box.width, bottom);
    d.paths[1].lineWidth = box.b;
  } else if (box.bearerPaths == 2) {
    const double ys[2] = {0.0, bottom};
    for (int i = 0; i < 2; ++i) {
      BarPath& line = d.paths[1 + i];
      line.pointCount = 2;
      line.closed = 0;
      line.lineCap = 0;
      line.groupLevel = 2;
      line.colorSlot = 0;
      line.points[0] = {0, ys[i]};
      line.points[1] = {box.width, ys[i]};
      line.lineWidth = box.b;
    }
  }
  // The first bar is the last entry styled on its own; every later bar duplicates it.
  d.lastStyledPath = n;
  return n;
}

SymbolPathFinish::SymbolPathFinish(const SymbolBox& box, const SymbolFinish& finish, const SymbolGeometryContext& ctx,
                                   AIRealMatrix& placement)
    : box_(box), finish_(finish) {
  const double s = finish.scale;
  // Bearer shift: the box grows to hold the whole bearer bars, everything else moves in by half a bar.
  shift_ = !ctx.legacyBearerOrigin && box.bearerPaths > 0;
  I_ = shift_ ? box.f() / 2 : 0;
  J_ = shift_ ? box.b / 2 : 0;

  // Origin anchor and scale: a point first moves by (-dx, +dy), then scales.
  const std::int16_t anchor = AppliedAnchor(ctx);
  double dx = 0;
  double dy = 0;
  AnchorOffset(anchor, box.totalWidth(), box.totalHeight(), dx, dy);
  const AIRealMatrix symbol{s, 0, 0, s, -dx * s, dy * s};
  if (AnchorHasOffset(anchor) && !ctx.regenerating) {
    // A new symbol's top-left corner still lands on the placement point.
    placement.tx += dx * s;
    placement.ty -= dy * s;
  }
  m_ = ConcatMatrix(symbol, placement);
  correction_ = MmToPoints(finish.barWidthCorrection * 0.001);
}

void SymbolPathFinish::Path(BarPath& path, std::int32_t index) const {
  const double s = finish_.scale;
  if (shift_) {
    if (index == 0) {
      path.points[1].h = path.points[2].h = box_.totalWidth();
      path.points[2].v = path.points[3].v = -box_.totalHeight();
    } else {
      for (std::int32_t k = 0; k < path.pointCount; ++k) {
        path.points[k].h += I_;
        path.points[k].v -= J_;
      }
    }
  }
  // Widths, the correction on bars only, and round ends that keep each bar's drawn length.
  if (path.lineWidth > 0) {
    const bool bar = index > box_.bearerPaths;
    const double w = FinishedBarWidth(path.lineWidth, s, bar ? correction_ : 0);
    path.lineWidth = w;
    path.lineCap = 0;
    if (bar && finish_.roundBarEnds) {
      path.lineCap = 1;
      if (path.pointCount == 2 && w > 0 && s > 0) RoundBarEnds(path.points[0].v, path.points[1].v, w, s);
    }
  }
  for (std::int32_t k = 0; k < path.pointCount; ++k) path.points[k] = TransformPoint(m_, path.points[k]);
}

void SymbolPathFinish::RoundBarEnds(double& top, double& bottom, double w, double s) {
  // The cap drawn has radius w / 2 after scaling; pull each end in by that much in unscaled units.
  const double half = std::fabs(top - bottom) / 2;
  const double pull = std::min(w / (2 * s), half);
  const double toward = top >= bottom ? 1 : -1;
  top -= toward * pull;
  bottom += toward * pull;
}

void SymbolPathFinish::Texts(BarcodeDrawing& d) const {
  if (shift_ && d.pathCount > 0)
    for (std::int32_t i = 0; i < d.textCount; ++i) {
      d.textInfo[i].x += I_;
      d.textInfo[i].y -= J_;
    }
  PlaceTextRecords(d, m_, finish_.tracking, finish_.horizontalScale);
}

void SymbolPathFinish::Text(TextInfo& t) const {
  if (shift_) {
    t.x += I_;
    t.y -= J_;
  }
  PlaceTextRecord(t, m_, finish_.tracking, finish_.horizontalScale);
}

namespace {

// The finish of entries 0 to end - 1 (each entry whole), then the translation of the later entries
// when `translate`.
void FinishEntries(BarcodeDrawing& d, const SymbolBox& box, const SymbolFinish& finish,
                   const SymbolGeometryContext& ctx, AIRealMatrix& placement, std::int32_t end, bool translate) {
  const SymbolPathFinish finisher(box, finish, ctx, placement);
  const SymbolPathFinish::BarRun bars = finisher.Bars();
  end = std::clamp(end, 0, std::max(d.pathCount, 0));
  const double tx = finisher.Matrix().tx;
  const double ty = finisher.Matrix().ty;
  for (std::int32_t i = translate ? end : d.pathCount; i < d.pathCount; ++i) {
    BarPath& p = d.paths[i];
    AIRealPoint* points = p.points;
    if (p.pointCount == 2) {  // a bar: the usual entry, without the loop
      points[0] = {points[0].h + tx, points[0].v + ty};
      points[1] = {points[1].h + tx, points[1].v + ty};
      continue;
    }
    for (std::int32_t k = 0; k < p.pointCount; ++k) points[k] = {points[k].h + tx, points[k].v + ty};
  }
  for (std::int32_t i = 0; i < end; ++i) {
    BarPath& p = d.paths[i];
    // a bar's vertical centre line takes the straight way, with the same result
    if (i > box.bearerPaths && p.pointCount == 2 && p.closed == 0 && p.points[0].h == p.points[1].h)
      bars.Bar(p, p.points[0].h, p.points[0].v, p.points[1].v, p.lineWidth);
    else
      finisher.Path(p, i);
  }
  finisher.Texts(d);
}

}  // namespace

void FinishSymbolDrawing(BarcodeDrawing& d, const SymbolBox& box, const SymbolFinish& finish,
                         const SymbolGeometryContext& ctx, AIRealMatrix& placement) {
  FinishEntries(d, box, finish, ctx, placement, d.pathCount, false);
}

void FinishSymbolDrawing(BarcodeDrawing& d, const SymbolBox& box, const SymbolFinish& finish,
                         const SymbolGeometryContext& ctx, AIRealMatrix& placement, std::int32_t finishedFrom,
                         const EarlyFinishedBars& bars) {
  FinishEntries(d, box, finish, ctx, placement, finishedFrom, !bars.Translated());
}

void PlaceTextRecords(BarcodeDrawing& d, const AIRealMatrix& m, double tracking, double horizontalScale) {
  for (std::int32_t i = 0; i < d.textCount; ++i) PlaceTextRecord(d.textInfo[i], m, tracking, horizontalScale);
}
