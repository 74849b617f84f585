/*
 * Measures a filled copy's bounds against the cell and artboard it should stay within and notes,
 * through NoteCopyOutside, how far each side reaches past them. InPlaceLanding takes the page from
 * an object's bounds before it is filled; NoteCopyReach is then given that landing with the filled
 * copy. ArtboardUnder picks that page as the artboard sharing the most area.
 */
#include "merge/fill/copy_reach.h"

#include <algorithm>

#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"

namespace {

// An overhang no greater than the tolerance counts as 0: 0.4 pt gives 0, while 0.6 pt stays 0.6.
double Past(double by) { return by > kReachTolerancePt ? by : 0; }

// The area two rectangles share (0 when they do not overlap).
double SharedArea(const AIRealRect& a, const AIRealRect& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

Overhang OverhangOf(const AIRealRect& bounds, const AIRealRect& area) {
  // Each side is measured outward in y-up axes: past the top means bounds.top above area.top, past
  // the bottom means bounds.bottom below area.bottom.
  return {Past(area.left - bounds.left), Past(bounds.top - area.top), Past(bounds.right - area.right),
          Past(area.bottom - bounds.bottom)};
}

AIRealRect MovedRect(const AIRealRect& rect, double dx, double dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

AIErr NoteCopyReach(AIArtHandle copy, const CopyLanding& landing) {
  // A null, stale or unjudged copy is no error; nothing is noted.
  if (!copy || (!landing.cell && !landing.page)) return kNoErr;
  const auto* arts = HostSuite<AIArtSuite>();
  if (!arts->ValidArt(copy)) return kNoErr;
  AIRealRect bounds{};
  if (AIErr err = arts->GetArtBounds(copy, &bounds); err != kNoErr) return err;
  if (landing.cell) NoteCopyOutside(OverhangOf(bounds, *landing.cell), false);
  if (landing.page) NoteCopyOutside(OverhangOf(bounds, *landing.page), true);
  return kNoErr;
}

AIErr ArtboardUnder(const AIRealRect& rect, std::optional<AIRealRect>* artboard) {
  artboard->reset();
  const auto* artboards = HostSuite<AIArtboardSuite>();
  std::int32_t count = 0;
  if (AIErr err = artboards->CountArtboards(&count); err != kNoErr) return err;
  double most = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    AIRealRect r{};
    if (AIErr err = artboards->GetArtboardBounds(i, &r); err != kNoErr) return err;
    // a rectangle of no area (an empty point text, a unit never set) counts where its corner stands
    const bool flat = rect.left >= rect.right || rect.bottom >= rect.top;
    const bool holdsCorner = rect.left >= r.left && rect.left <= r.right && rect.top <= r.top && rect.top >= r.bottom;
    // A flat rectangle scores 1 when its corner lies inside. Because most starts at 0 and the test
    // is strict, no overlap gives no artboard and the first of equal scores wins.
    const double shared = flat ? (holdsCorner ? 1.0 : 0.0) : SharedArea(rect, r);
    if (shared > most) {
      most = shared;
      *artboard = r;
    }
  }
  return kNoErr;
}

AIErr InPlaceLanding(AIArtHandle object, CopyLanding* landing) {
  *landing = {};
  AIRealRect bounds{};
  if (AIErr err = HostSuite<AIArtSuite>()->GetArtBounds(object, &bounds); err != kNoErr) return err;
  return ArtboardUnder(bounds, &landing->page);
}
