// The imposition guide group: locked guide paths drawn around the template (the selection, which
// sits in the first cell) that show the cells, the grids of cells and the order they are filled
// in, with the page settings kept as the group's tags so that they travel with the document.
#pragma once
#include <array>

#include "merge/run/page_settings.h"
#include "platform/art_types.h"

// The tag that marks the guide group; its value is not compared when read.
inline constexpr const char* kGuideGroupTagKey = "VKT_pvdla_Outline_L";
inline constexpr const char* kGuideGroupTagValue = "QAVI7";
// A guide group whose values lie outside the panel's ranges.
inline constexpr AIErr kGuideTagsOutOfRangeErr = kPageSettingsRangeErr;

// The handle length of a quarter circle drawn as one cubic Bezier, times the radius.
inline constexpr double kQuarterCircleHandle = 0.5522848;

// Draws the guide group from settings around the selection: the old group is replaced only once
// the selection's bounds are known. 0, '!nNo' (nothing selected; the old group stays), or the
// host's error (a group drawn partly stays).
AIErr DrawImpositionGuides(const PageSettings& settings);
// Removes the first group of the document tagged kGuideGroupTagKey. 0, 'TGNF' or the host's error.
AIErr RemoveGuideGroup();
// The first guide group of the document; null when there is none. *examined (when given) counts
// the groups looked at.
AIErr FindGuideGroup(AIArtHandle* group, std::int32_t* examined = nullptr);

// The settings as tags of group: A-F reals, G-I counts and order, J-L flags; M-T only with the grid
// of grids; U. A leading "-" of a real is written "_".
AIErr WriteGuideTags(AIArtHandle group, const PageSettings& settings);
// Reads the tags into a copy of *settings (M-T only when L is "1") and takes it only when every
// tag was there and every value lies in the panel's ranges. 0, the host's error of the first
// missing tag, or kGuideTagsOutOfRangeErr; *settings is unchanged on an error.
AIErr ReadGuideTags(AIArtHandle group, PageSettings* settings);

// The guide primitives: paths made at the top of group, closed unless said otherwise, guides,
// locked, in the current style with no fill.
// The rectangle with corners (left, top) and (left + width, top - height).
AIErr AddGuideRect(AIArtHandle group, double width, double height, double left, double top, AIArtHandle* rect);
// A copy of rect with every point moved by (dx, -dy).
AIErr OffsetGuideCopy(AIArtHandle group, AIArtHandle rect, double dx, double dy);
// An open path through five points.
AIErr AddGuidePolyline(AIArtHandle group, const std::array<AIRealPoint, 5>& points);
// A circle of radius |ab| / 16 centred between a and b, as four Bezier segments.
AIErr AddGuideCircle(AIArtHandle group, AIRealPoint a, AIRealPoint b);
