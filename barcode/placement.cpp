#include "barcode/placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/document.h"
#include "platform/suites/path.h"

namespace {

// Points of a locator that are read; the symbol's background box has four.
constexpr std::int16_t kLocatorPointLimit = 16;

// Share of the width and height from the left and top edges, by anchor code.
struct AnchorShare {
  double across;
  double down;
};
constexpr AnchorShare kAnchorShares[] = {
    {0, 0},   {0.5, 0},   {1, 0},    // left-top, centre-top, right-top
    {0, 0.5}, {0.5, 0.5}, {1, 0.5},  // left-middle, centre, right-middle
    {0, 1},   {0.5, 1},   {1, 1},    // left-bottom, centre-bottom, right-bottom
};
static_assert(std::size(kAnchorShares) == kAnchorCodeCount);

AIRealPoint Apply(const AIRealMatrix& m, AIRealPoint p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

// Mirrors vertically (when mirrored), then rotates by angle, then moves by to.
AIRealMatrix Orientation(double angle, bool mirrored, AIRealPoint to) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return mirrored ? AIRealMatrix{c, s, s, -c, to.h, to.v} : AIRealMatrix{c, s, -s, c, to.h, to.v};
}

std::int16_t PreferredAnchor() {
  const QAVIPrefsData* prefs = gPlugin ? gPlugin->prefsData : nullptr;
  if (!prefs || prefs->legacyBearerOrigin) return 0;
  return prefs->anchor;
}

}  // namespace

AIRealPoint AnchorPoint(const AIRealRect& rect, std::int16_t anchor) {
  const AnchorShare share = kAnchorShares[anchor >= 0 && anchor < kAnchorCodeCount ? anchor : 0];
  // An edge itself, or the mean of the two edges.
  auto at = [](double from, double to, double share) { return share == 0 ? from : share == 1 ? to : (from + to) / 2; };
  return {at(rect.left, rect.right, share.across), at(rect.top, rect.bottom, share.down)};
}

AIErr GetNewSymbolOrigin(AIRealMatrix* placement) {
  AIDocumentHandle document = nullptr;
  if (AIErr err = HostSuite<AIDocumentSuite>()->GetDocument(&document); err != kNoErr) return err;
  const auto* views = HostSuite<AIDocumentViewSuite>();
  AIDocumentViewHandle view = nullptr;
  if (AIErr err = views->GetNthDocumentView(0, &view); err != kNoErr) return err;
  AIRealRect bounds;
  if (AIErr err = views->GetDocumentViewBounds(view, &bounds); err != kNoErr) return err;
  // 40 % across from the left and 15 % down from the top of the visible area.
  *placement = AIRealMatrix{1, 0, 0, 1, 0.6 * bounds.left + 0.4 * bounds.right, 0.85 * bounds.top + 0.15 * bounds.bottom};
  return kNoErr;
}

AIErr GetSymbolTransform(AIArtHandle locator, AIRealMatrix* placement) {
  return GetSymbolTransform(locator, PreferredAnchor(), placement);
}

AIErr GetSymbolTransform(AIArtHandle locator, std::int16_t anchor, AIRealMatrix* placement) {
  const auto* paths = HostSuite<AIPathSuite>();
  std::int16_t count = 0;
  if (AIErr err = paths->GetPathSegmentCount(locator, &count); err != kNoErr) return err;
  const std::int16_t n = std::min(count, kLocatorPointLimit);
  if (n < 2) return kBadParameterErr;
  AIPathSegment segments[kLocatorPointLimit];
  if (AIErr err = paths->GetPathSegments(locator, 0, n, segments); err != kNoErr) return err;
  const AIRealPoint p0 = segments[0].p;
  const AIRealPoint p1 = segments[1].p;
  const AIRealPoint pn = segments[n - 1].p;

  // Rotation of the top edge, and the turn from it to the last point: negative for a symbol whose
  // box runs clockwise (as drawn), positive for a mirrored one.
  const double e = std::atan2(p1.v - p0.v, p1.h - p0.h);
  double delta = std::atan2(pn.v - p0.v, pn.h - p0.h) - e;
  if (delta > std::numbers::pi) delta -= 2 * std::numbers::pi;
  if (delta < -std::numbers::pi) delta += 2 * std::numbers::pi;

  if (e == 0 && delta < 0) {
    AIRealRect bounds;
    if (AIErr err = HostSuite<AIArtSuite>()->GetArtBounds(locator, &bounds); err != kNoErr) return err;
    const AIRealPoint a = AnchorPoint(bounds, anchor);
    *placement = AIRealMatrix{1, 0, 0, 1, a.h, a.v};
    return kNoErr;
  }

  // The locator in its own upright frame: moved to p0, turned back by e, un-mirrored.
  const bool mirrored = delta > 0;
  const double c = std::cos(-e);
  const double s = std::sin(-e);
  AIRealRect box{};
  for (std::int16_t i = 0; i < n; ++i) {
    const double x = segments[i].p.h - p0.h;
    const double y = segments[i].p.v - p0.v;
    const AIRealPoint q{c * x - s * y, (mirrored ? -1 : 1) * (s * x + c * y)};
    if (i == 0 || q.h < box.left) box.left = q.h;
    if (i == 0 || q.h > box.right) box.right = q.h;
    if (i == 0 || q.v > box.top) box.top = q.v;
    if (i == 0 || q.v < box.bottom) box.bottom = q.v;
  }
  const AIRealPoint a = AnchorPoint(box, anchor);
  const AIRealPoint to = a == AIRealPoint{0, 0} ? p0 : Apply(Orientation(e, mirrored, p0), a);
  *placement = Orientation(e, mirrored, to);
  return kNoErr;
}

AIErr PlacementForLocator(AIArtHandle locator, AIRealMatrix* placement) {
  if (locator && GetSymbolTransform(locator, placement) == kNoErr) return kNoErr;
  return GetNewSymbolOrigin(placement);
}
