/*
 * Draws the imposition guides as a locked, unfilled guide group on the current layer, and stores
 * the page settings that drew them as tags on that group. DrawImpositionGuides checks the
 * settings' ranges, reads the selection bounds, removes any earlier tagged group, makes a new
 * group, writes the tags and then draws. The drawing is rectangles along the first row and first
 * column of cells and an arrow for the cell order; with a grid of grids, the same is drawn for the
 * grids, and a small circle is added when cut and stack is on. ReadGuideTags reads the tags back
 * into settings, and FindGuideGroup finds the group by its tag key alone.
 */
#include "merge/run/imposition_guides.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/selection.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "platform/suites/tag.h"

namespace {

const AIArtSuite* Arts() { return HostSuite<AIArtSuite>(); }

// Each path goes on top inside group, takes the current path style with its fill turned off, and
// is made a guide and locked. Any failing host call returns its error at once, and *out is then
// left unset.
AIErr NewGuidePath(AIArtHandle group, const std::vector<AIPathSegment>& segments, bool closed, AIArtHandle* out) {
  AIArtHandle path = nullptr;
  if (AIErr err = Arts()->NewArt(kPathArt, kPlaceInsideOnTop, group, &path); err != kNoErr) return err;
  const auto* paths = HostSuite<AIPathSuite>();
  const auto n = static_cast<std::int16_t>(segments.size());
  if (AIErr err = paths->SetPathSegmentCount(path, n); err != kNoErr) return err;
  if (AIErr err = paths->SetPathSegments(path, 0, n, segments.data()); err != kNoErr) return err;
  if (AIErr err = paths->SetPathClosed(path, closed ? 1 : 0); err != kNoErr) return err;
  const auto* styles = HostSuite<AIPathStyleSuite>();
  AIPathStyle style;
  if (AIErr err = styles->GetCurrentPathStyle(&style); err != kNoErr) return err;
  style.fillPaint = 0;
  if (AIErr err = styles->SetPathStyle(path, style); err != kNoErr) return err;
  if (AIErr err = paths->SetPathGuide(path, 1); err != kNoErr) return err;
  if (AIErr err = Arts()->SetArtUserAttr(path, kArtLocked, kArtLocked); err != kNoErr) return err;
  if (out) *out = path;
  return kNoErr;
}

// Setting both handles on the anchor makes the segment a sharp corner, so consecutive corners join
// by straight lines.
AIPathSegment Corner(double x, double y) {
  AIPathSegment s;
  s.p = s.in = s.out = {x, y};
  return s;
}

// The order arrow through the first and the last centres: rows first for orders 0 and 2, columns
// first for 1 and 3, with a short tail back from the end.
std::array<AIRealPoint, 5> OrderArrow(double x0, double y0, double xn, double yn, std::int16_t order) {
  // For orders 0 and 2 the points form a Z: along the first row, diagonally back to the start of
  // the last row, then along it. For orders 1 and 3 they form an N running down the columns. The
  // fifth point steps back one eighth along the start-to-end diagonal; for example x0 = 0 and xn =
  // 80 give 70.
  std::array<AIRealPoint, 5> p;
  p[0] = {x0, y0};
  if (order == 0 || order == 2) {
    p[1] = {xn, y0};
    p[2] = {x0, yn};
  } else {
    p[1] = {x0, yn};
    p[2] = {xn, y0};
  }
  p[3] = {xn, yn};
  p[4] = {(7 * xn + x0) / 8, (7 * yn + y0) / 8};
  return p;
}

bool Leftwards(std::int16_t order) { return order == 2 || order == 3; }

// The first rectangle and its copies along the first row and the first column.
AIErr DrawRow(AIArtHandle group, double width, double height, double left, double top, std::int16_t across,
              std::int16_t down, double pitchX, double pitchY, bool leftwards) {
  // Only the first row and the first column are drawn, not every cell. For example, across = 3
  // with pitchX = 50 places copies at 50 and 100 points, or at −50 and −100 when leftwards. Rows
  // always step downwards.
  AIArtHandle first = nullptr;
  if (AIErr err = AddGuideRect(group, width, height, left, top, &first); err != kNoErr) return err;
  for (std::int16_t i = 1; i < across; ++i)
    if (AIErr err = OffsetGuideCopy(group, first, (leftwards ? -i : i) * pitchX, 0); err != kNoErr) return err;
  for (std::int16_t j = 1; j < down; ++j)
    if (AIErr err = OffsetGuideCopy(group, first, 0, j * pitchY); err != kNoErr) return err;
  return kNoErr;
}

AIErr DrawGuides(AIArtHandle group, const PageSettings& s, const AIRealRect& bounds) {
  const double l = bounds.left, t = bounds.top, r = bounds.right;
  if (AIErr err = DrawRow(group, s.unitWidth, s.unitHeight, l, t, s.columns, s.rows, CellPitchX(s), CellPitchY(s),
                          Leftwards(s.cellOrder));
      err != kNoErr)
    return err;
  // x0 and y0 are the first cell's centre, and xn and yn are the centre of the grid's last cell.
  // For leftward orders, xn is mirrored about x0, so the arrow runs left from the first centre,
  // the same way the rectangles were drawn.
  const double x0 = l + s.unitWidth / 2, y0 = t - s.unitHeight / 2;
  double xn = l + s.arrayWidth - s.unitWidth / 2;
  const double yn = t - s.arrayHeight + s.unitHeight / 2;
  if (Leftwards(s.cellOrder)) xn = 2 * x0 - xn;
  const auto cells = OrderArrow(x0, y0, xn, yn, s.cellOrder);
  if (AIErr err = AddGuidePolyline(group, cells); err != kNoErr) return err;
  // The circle sits halfway between the arrow's second and third points.
  if (!s.arrayOfArrays) return s.cutAndStack ? AddGuideCircle(group, cells[1], cells[2]) : kNoErr;

  // The grid of grids: the first grid on the side the cells start from.
  const bool fromRight = Leftwards(s.cellOrder);
  // For leftward cell orders the first grid is placed against the right edge of the bounds, so the
  // grid rectangles run from r rather than from l.
  const double gridLeft = fromRight ? r - s.arrayWidth : l;
  if (AIErr err = DrawRow(group, s.arrayWidth, s.arrayHeight, gridLeft, t, s.arrayColumns, s.arrayRows,
                          ArrayPitchX(s), ArrayPitchY(s), Leftwards(s.arrayOrder));
      err != kNoErr)
    return err;
  const double gx0 = fromRight ? r - s.arrayWidth / 2 : l + s.arrayWidth / 2;
  double gxn = fromRight ? r - s.arraysWidth + s.arrayWidth / 2 : l + s.arraysWidth - s.arrayWidth / 2;
  // The far grid centre is mirrored about gx0 only when the grid order's direction differs from
  // the side the grids start on. For example, grids starting from the right with a rightward grid
  // order run rightwards from gx0.
  if (Leftwards(s.arrayOrder) != fromRight) gxn = 2 * gx0 - gxn;
  const double gy0 = t - s.arrayHeight / 2, gyn = t - s.arraysHeight + s.arrayHeight / 2;
  const auto grids = OrderArrow(gx0, gy0, gxn, gyn, s.arrayOrder);
  if (AIErr err = AddGuidePolyline(group, grids); err != kNoErr) return err;
  return s.cutAndStack ? AddGuideCircle(group, grids[1], grids[2]) : kNoErr;
}

// One stored setting: its tag key, how its text is written and parsed, and where the field lies in
// PageSettings. The kind must match the field's type, because Field reinterprets the bytes at that
// offset. Flags are read and written as 32-bit integers.
struct GuideTag {
  const char* key;
  char kind;  // 'r' real, 's' short, 'f' flag
  std::size_t offset;
  bool arrays;  // only with the grid of grids
};
#define GUIDE_FIELD(f) offsetof(PageSettings, f)
// The order of this table matters for ReadGuideTags. "L" (arrayOfArrays) comes before the
// grid-of-grids entries, so the value just read decides whether those entries are read.
constexpr GuideTag kGuideTags[] = {
    {"A", 'r', GUIDE_FIELD(unitWidth), false},       {"B", 'r', GUIDE_FIELD(unitHeight), false},
    {"C", 'r', GUIDE_FIELD(arrayWidth), false},      {"D", 'r', GUIDE_FIELD(arrayHeight), false},
    {"E", 'r', GUIDE_FIELD(gapX), false},            {"F", 'r', GUIDE_FIELD(gapY), false},
    {"G", 's', GUIDE_FIELD(columns), false},         {"H", 's', GUIDE_FIELD(rows), false},
    {"I", 's', GUIDE_FIELD(cellOrder), false},       {"J", 'f', GUIDE_FIELD(showGuides), false},
    {"K", 'f', GUIDE_FIELD(fixedAtUnitSize), false}, {"L", 'f', GUIDE_FIELD(arrayOfArrays), false},
    {"M", 'r', GUIDE_FIELD(arraysWidth), true},      {"N", 'r', GUIDE_FIELD(arraysHeight), true},
    {"O", 'r', GUIDE_FIELD(arrayGapX), true},        {"P", 'r', GUIDE_FIELD(arrayGapY), true},
    {"Q", 's', GUIDE_FIELD(arrayColumns), true},     {"R", 's', GUIDE_FIELD(arrayRows), true},
    {"S", 's', GUIDE_FIELD(arrayOrder), true},       {"T", 'f', GUIDE_FIELD(fixedAtArraySize), true},
    {"U", 'f', GUIDE_FIELD(cutAndStack), false},
};
#undef GUIDE_FIELD

template <class T>
T& Field(PageSettings& s, const GuideTag& g) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(&s) + g.offset);
}

}  // namespace

AIErr AddGuideRect(AIArtHandle group, double width, double height, double left, double top, AIArtHandle* rect) {
  return NewGuidePath(group,
                      {Corner(left, top), Corner(left, top - height), Corner(left + width, top - height),
                       Corner(left + width, top)},
                      true, rect);
}

AIErr OffsetGuideCopy(AIArtHandle group, AIArtHandle rect, double dx, double dy) {
  const auto* paths = HostSuite<AIPathSuite>();
  std::int16_t n = 0;
  if (AIErr err = paths->GetPathSegmentCount(rect, &n); err != kNoErr) return err;
  std::vector<AIPathSegment> segments(static_cast<std::size_t>(n));
  if (AIErr err = paths->GetPathSegments(rect, 0, n, segments.data()); err != kNoErr) return err;
  for (AIPathSegment& s : segments)
    for (AIRealPoint* p : {&s.p, &s.in, &s.out}) *p = {p->h + dx, p->v - dy};
  return NewGuidePath(group, segments, true, nullptr);
}

AIErr AddGuidePolyline(AIArtHandle group, const std::array<AIRealPoint, 5>& points) {
  std::vector<AIPathSegment> segments;
  for (AIRealPoint p : points) segments.push_back(Corner(p.h, p.v));
  return NewGuidePath(group, segments, false, nullptr);
}

AIErr AddGuideCircle(AIArtHandle group, AIRealPoint a, AIRealPoint b) {
  const double cx = (a.h + b.h) / 2, cy = (a.v + b.v) / 2;
  // The radius is one sixteenth of the distance between the two points; for example a = (0, 0) and
  // b = (160, 0) give centre (80, 0) and r = 10. Each handle lies k from its anchor along the
  // tangent.
  const double r = std::hypot(b.h - a.h, b.v - a.v) / 16, k = kQuarterCircleHandle * r;
  auto smooth = [](AIRealPoint p, AIRealPoint in, AIRealPoint out) {
    AIPathSegment s;
    s.p = p;
    s.in = in;
    s.out = out;
    // A corner value of 0 marks the anchor as smooth, so the four curves join without kinks.
    s.corner = 0;
    return s;
  };
  // Anticlockwise from the rightmost point.
  return NewGuidePath(group,
                      {smooth({cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}),
                       smooth({cx, cy + r}, {cx + k, cy + r}, {cx - k, cy + r}),
                       smooth({cx - r, cy}, {cx - r, cy + k}, {cx - r, cy - k}),
                       smooth({cx, cy - r}, {cx - k, cy - r}, {cx + k, cy - r})},
                      true, nullptr);
}

// Lists every group in the document and takes the first one that carries a string tag under
// kGuideGroupTagKey, without comparing its value. *examined counts the groups looked at, up to and
// including that one. With no list, *group stays null and the result is 0. Otherwise the result is
// that of disposing the list.
AIErr FindGuideGroup(AIArtHandle* group, std::int32_t* examined) {
  *group = nullptr;
  if (examined) *examined = 0;
  const AIMatchingArtSpec groups{kGroupArt, 0, 0};
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  if (AIErr err = HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&groups, 1, &list, &count); err != kNoErr)
    return err;
  if (!list) return kNoErr;
  for (std::int32_t i = 0; i < count && !*group; ++i) {
    if (examined) ++*examined;
    std::string value;
    if (HostSuite<AITagSuite>()->GetTag((*list)[i], kGuideGroupTagKey, kTagString, &value) == kNoErr)
      *group = (*list)[i];
  }
  return HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
}

AIErr RemoveGuideGroup() {
  AIArtHandle group = nullptr;
  if (AIErr err = FindGuideGroup(&group); err != kNoErr) return err;
  // kTagNotFoundErr reports that there was no group to remove. DrawImpositionGuides accepts this
  // as success.
  if (!group) return kTagNotFoundErr;
  return Arts()->DisposeArt(group);
}

AIErr WriteGuideTags(AIArtHandle group, const PageSettings& settings) {
  if (AIErr err = WriteStringTag(group, kGuideGroupTagKey, kGuideGroupTagValue); err != kNoErr) return err;
  // The copy is needed because Field takes a non-const PageSettings.
  PageSettings s = settings;
  for (const GuideTag& g : kGuideTags) {
    // Grid-of-grids entries are written only when that mode is on, so a group drawn without it
    // carries no "M" to "T" tags.
    if (g.arrays && !s.arrayOfArrays) continue;
    AIErr err = kNoErr;
    switch (g.kind) {
      case 'r': err = WriteRealTag(group, g.key, Field<double>(s, g)); break;
      case 's': err = WriteShortTag(group, g.key, Field<std::int16_t>(s, g)); break;
      default: err = WriteBoolTag(group, g.key, Field<std::int32_t>(s, g) != 0); break;
    }
    if (err != kNoErr) return err;
  }
  return kNoErr;
}

AIErr ReadGuideTags(AIArtHandle group, PageSettings* settings) {
  // The read starts from the caller's values, so entries that are skipped keep them. *settings is
  // replaced only after every tag has parsed and the whole result passes the range check.
  PageSettings s = *settings;
  for (const GuideTag& g : kGuideTags) {
    if (g.arrays && !s.arrayOfArrays) continue;
    std::string text;
    if (AIErr err = ReadStringTag(group, g.key, &text); err != kNoErr) return err;
    switch (g.kind) {
      case 'r': {
        const auto v = ParseRealTagText(text);
        if (!v) return kGuideTagsOutOfRangeErr;
        Field<double>(s, g) = *v;
        break;
      }
      case 's': {
        const auto v = ParseShortTagText(text);
        if (!v) return kGuideTagsOutOfRangeErr;
        Field<std::int16_t>(s, g) = *v;
        break;
      }
      // A flag is true only when its text is exactly "1"; any other text reads as off.
      default: Field<std::int32_t>(s, g) = text == "1" ? 1 : 0; break;
    }
  }
  if (!PageSettingsInRange(s)) return kGuideTagsOutOfRangeErr;
  *settings = s;
  return kNoErr;
}

AIErr DrawImpositionGuides(const PageSettings& settings) {
  if (!PageSettingsInRange(settings)) return kGuideTagsOutOfRangeErr;
  AIRealRect bounds{};
  // The bounds are read before the old group is removed and the new one is made. The guides are
  // measured from the selection, and the new empty group does not enter into it.
  if (AIErr err = GetSelectionBounds(&bounds); err != kNoErr) return err;
  if (AIErr err = RemoveGuideGroup(); err != kNoErr && err != kTagNotFoundErr) return err;
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle layer = nullptr;
  if (AIErr err = layers->GetCurrentLayer(&layer); err != kNoErr) return err;
  AIArtHandle layerGroup = nullptr;
  if (AIErr err = layers->GetLayerGroup(layer, &layerGroup); err != kNoErr) return err;
  AIArtHandle group = nullptr;
  // The new group goes at the bottom of the current layer's group, beneath that layer's other art.
  if (AIErr err = Arts()->NewArt(kGroupArt, kPlaceInsideOnBottom, layerGroup, &group); err != kNoErr) return err;
  if (AIErr err = WriteGuideTags(group, settings); err != kNoErr) return err;
  return DrawGuides(group, settings, bounds);
}
