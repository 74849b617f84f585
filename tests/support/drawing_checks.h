// Checks on a BarcodeDrawing's geometry shared by the symbology tests: the area a path's points
// and strokes cover, containment, the background box, and drawing equality.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "barcode/drawing.h"

namespace testing_support {

inline constexpr double kGeometryEps = 1e-9;

// The bounds of a path's points (y up: top is the largest v).
inline AIRealRect PointBounds(const BarPath& p) {
  AIRealRect r{p.points[0].h, p.points[0].v, p.points[0].h, p.points[0].v};
  for (std::int32_t k = 1; k < p.pointCount; ++k) {
    r.left = std::min(r.left, p.points[k].h);
    r.right = std::max(r.right, p.points[k].h);
    r.top = std::max(r.top, p.points[k].v);
    r.bottom = std::min(r.bottom, p.points[k].v);
  }
  return r;
}

// What a stroked path covers: its points widened by half the stroke across the line, and along it
// too when the caps are round (or the path is closed).
inline AIRealRect Covered(const BarPath& p) {
  AIRealRect r = PointBounds(p);
  const double half = std::max(0.0, p.lineWidth) / 2;
  const bool vertical = p.pointCount == 2 && p.points[0].h == p.points[1].h;
  const bool horizontal = p.pointCount == 2 && p.points[0].v == p.points[1].v;
  const bool alongToo = p.closed || p.lineCap != 0;
  if (!horizontal || alongToo) r.left -= half, r.right += half;
  if (!vertical || alongToo) r.top += half, r.bottom -= half;
  return r;
}

inline bool Inside(const AIRealRect& inner, const AIRealRect& outer) {
  return inner.left >= outer.left - kGeometryEps && inner.right <= outer.right + kGeometryEps &&
         inner.top <= outer.top + kGeometryEps && inner.bottom >= outer.bottom - kGeometryEps;
}

// The background box (entry 0).
inline AIRealRect BoxOf(const BarcodeDrawing& d) { return PointBounds(d.paths[0]); }

inline void ExpectSameDrawing(const BarcodeDrawing& a, const BarcodeDrawing& b) {
  ASSERT_EQ(a.pathCount, b.pathCount);
  ASSERT_EQ(a.textCount, b.textCount);
  EXPECT_EQ(a.lastStyledPath, b.lastStyledPath);
  for (std::int32_t i = 0; i < a.pathCount; ++i) {
    ASSERT_EQ(a.paths[i].pointCount, b.paths[i].pointCount) << "path " << i;
    EXPECT_EQ(a.paths[i].lineWidth, b.paths[i].lineWidth) << "path " << i;
    EXPECT_EQ(a.paths[i].lineCap, b.paths[i].lineCap) << "path " << i;
    EXPECT_EQ(a.paths[i].groupLevel, b.paths[i].groupLevel) << "path " << i;
    for (std::int32_t k = 0; k < a.paths[i].pointCount; ++k) EXPECT_EQ(a.paths[i].points[k], b.paths[i].points[k]);
  }
  for (std::int32_t i = 0; i < a.textCount; ++i) {
    EXPECT_EQ(TextInfoText(a.textInfo[i]), TextInfoText(b.textInfo[i]));
    EXPECT_EQ(a.textInfo[i].x, b.textInfo[i].x);
    EXPECT_EQ(a.textInfo[i].y, b.textInfo[i].y);
  }
}

}  // namespace testing_support
