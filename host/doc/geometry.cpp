/*
 * Affine matrix helpers and the bounds and transformation of art trees. A matrix maps a point as
 * h' = a h + c v + tx, v' = b h + d v + ty, and Concat composes two so the first applies before
 * the second. Bounds walks an object and its children with a Box that grows from the first point
 * added, taking each path curve's extremes as well as its anchors. Transform applies a matrix down
 * the same tree, and rects keep top above bottom.
 */
#include "host/doc/geometry.h"

#include "host/text/doc_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host::doc {

AIRealPoint Apply(const AIRealMatrix& m, AIRealPoint p) {
  // Translation(10, 5) maps (1, 2) to (11, 7).
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

AIRealMatrix Concat(const AIRealMatrix& f, const AIRealMatrix& s) {
  // Translating by (10, 0) then rotating 90 degrees sends the origin to (10, 0) and then to (0,
  // 10), which is the tx, ty this gives.
  return {f.a * s.a + f.b * s.c,           f.a * s.b + f.b * s.d,           f.c * s.a + f.d * s.c,
          f.c * s.b + f.d * s.d,           f.tx * s.a + f.ty * s.c + s.tx, f.tx * s.b + f.ty * s.d + s.ty};
}

AIRealMatrix Rotation(double degrees) {
  const double r = degrees * std::numbers::pi / 180;
  // Counterclockwise with v upwards: Rotation(90) maps (1, 0) to about (0, 1).
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

AIRealMatrix Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

AIRealRect Union(const AIRealRect& a, const AIRealRect& b) {
  // Keeps the larger top and the smaller bottom, so both rects must have top at or above bottom.
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

namespace {

struct Box {
  bool any = false;
  AIRealRect r;
  void Add(AIRealPoint p) {
    // The first point replaces the rect instead of joining whatever r held before.
    if (!any) r = {p.h, p.v, p.h, p.v};
    else r = Union(r, {p.h, p.v, p.h, p.v});
    any = true;
  }
  void Add(const AIRealRect& o) {
    Add(AIRealPoint{o.left, o.top});
    Add(AIRealPoint{o.right, o.bottom});
  }
};

// Adds the extremes of the cubic p0 c0 c1 p1 (in one coordinate) at the roots of its derivative.
void CubicExtrema(AIRealPoint p0, AIRealPoint c0, AIRealPoint c1, AIRealPoint p1, Box& box) {
  auto at = [&](double t) {
    const double u = 1 - t;
    return AIRealPoint{u * u * u * p0.h + 3 * u * u * t * c0.h + 3 * u * t * t * c1.h + t * t * t * p1.h,
                       u * u * u * p0.v + 3 * u * u * t * c0.v + 3 * u * t * t * c1.v + t * t * t * p1.v};
  };
  for (int axis = 0; axis < 2; ++axis) {
    auto g = [axis](AIRealPoint p) { return axis == 0 ? p.h : p.v; };
    // derivative / 3 = a t^2 + b t + c
    const double a = -g(p0) + 3 * g(c0) - 3 * g(c1) + g(p1);
    const double b = 2 * (g(p0) - 2 * g(c0) + g(c1));
    const double c = g(c0) - g(p0);
    auto consider = [&](double t) {
      // Only interior roots count; the end points are added by PathBounds.
      if (t > 0 && t < 1) box.Add(at(t));
    };
    // A near-zero a leaves a linear derivative, or a constant one when b is near zero too, which
    // adds nothing.
    if (std::abs(a) < 1e-12) {
      if (std::abs(b) > 1e-12) consider(-c / b);
    } else {
      const double disc = b * b - 4 * a * c;
      if (disc >= 0) {
        consider((-b + std::sqrt(disc)) / (2 * a));
        consider((-b - std::sqrt(disc)) / (2 * a));
      }
    }
  }
}

void PathBounds(const Art& art, const AIRealMatrix& m, Box& box) {
  const auto& s = art.segments;
  for (std::size_t i = 0; i < s.size(); ++i) {
    box.Add(Apply(m, s[i].p));
    const bool last = i + 1 == s.size();
    if (last && !art.closed) break;
    const auto& n = s[last ? 0 : i + 1];
    // Control points are transformed before the extremes are found, which an affine map allows, so
    // this bounds the transformed curve. A closed path also measures the segment from the last
    // anchor back to the first.
    CubicExtrema(Apply(m, s[i].p), Apply(m, s[i].out), Apply(m, n.in), Apply(m, n.p), box);
  }
}

void Collect(const Art& art, const AIRealMatrix& m, bool visible, Box& box) {
  switch (art.type) {
    case kPathArt: {
      Box own;
      PathBounds(art, m, own);
      if (!own.any) return;
      if (visible && art.style->stroke && art.style->width > 0) {
        const double h = art.style->width / 2;
        // Half the stroke width on every side: width 4 widens the box by 2 each way.
        own.r = {own.r.left - h, own.r.top + h, own.r.right + h, own.r.bottom - h};
      }
      box.Add(own.r);
      return;
    }
    case kPlacedArt:
    case kRasterArt: {
      // The object's own matrix applies first, then m, to the corners of its width-by-height box.
      const AIRealMatrix full = Concat(art.Detail().matrix, m);
      for (AIRealPoint p : {AIRealPoint{0, 0}, {art.Detail().width, 0}, {0, art.Detail().height}, {art.Detail().width, art.Detail().height}})
        box.Add(Apply(full, p));
      return;
    }
    case kTextFrameArt:
      // The text engine measures the frame; point text without lines measures as its anchor.
      if (auto r = text::TextArtBounds(art, m))
        box.Add(*r);
      else
        box.Add(Apply(m, {art.Detail().matrix.tx, art.Detail().matrix.ty}));
      return;
    default:
      // Other types measure their children with the same m.
      for (auto& c : art.children) Collect(*c, m, visible, box);
  }
}

}  // namespace

std::optional<AIRealRect> Bounds(const Art& art, const AIRealMatrix* m, bool visible) {
  Box box;
  Collect(art, m ? *m : AIRealMatrix{}, visible, box);
  // An object with nothing to measure leaves the box empty.
  if (!box.any) return std::nullopt;
  return box.r;
}

void Transform(Art& art, const AIRealMatrix& m, double lineScale, std::int32_t flags) {
  switch (art.type) {
    case kPathArt:
      for (std::size_t i = 0; i < art.segments.size(); ++i) {
        AIPathSegment s = art.segments[i];
        s.p = Apply(m, s.p);
        s.in = Apply(m, s.in);
        s.out = Apply(m, s.out);
        art.segments.Set(i, s);
      }
      // Stroke width scales only for paths and only with kScaleLines.
      if (flags & kScaleLines) art.style.Edit().width *= lineScale;
      break;
    case kPlacedArt:
    case kRasterArt:
    case kTextFrameArt:
      // m applies after the object's own matrix.
      art.EditDetail().matrix = Concat(art.EditDetail().matrix, m);
      break;
    default:
      break;
  }
  // Children are transformed for every type, paths included.
  for (auto& c : art.children) Transform(*c, m, lineScale, flags);
}

}  // namespace host::doc
