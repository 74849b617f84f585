// Whether a filled copy stays where the run put it: a regenerated symbol (with its printed line
// and frame) or a filled text, measured as drawn against the cell it was placed in and the
// artboard of its page. The copy stays as the template defines it; what reaches past its cell or
// its page is noted for the run's end message with how far (fill_omissions.h).
#pragma once
#include <optional>

#include "merge/fill/fill_omissions.h"
#include "platform/art_types.h"
#include "platform/host_types.h"

// A copy reaches past an area by more than this (points, 0.18 mm, within the registration of a
// print): less is the rounding of the drawing, or a printed line whose glyphs are a little wider.
inline constexpr double kReachTolerancePt = 0.5;

// Where a copy must stay, in the host's axes (y up); an area not given is not judged.
struct CopyLanding {
  std::optional<AIRealRect> cell;
  std::optional<AIRealRect> page;
};

// How far bounds reach past area on each side; a side within kReachTolerancePt gives 0.
Overhang OverhangOf(const AIRealRect& bounds, const AIRealRect& area);

// The rectangle moved by (dx, dy) in the host's axes.
AIRealRect MovedRect(const AIRealRect& rect, double dx, double dy);

// Measures copy (its geometric bounds, as the template's cell was measured) and notes the current
// cell's record (NoteCopyOutside) when it reaches past landing's cell or page. 0 or the host's error.
AIErr NoteCopyReach(AIArtHandle copy, const CopyLanding& landing);

// The artboard of the current document that the rectangle overlaps most (the first of equals, in
// the host's order); nothing when it lies on none: an object its user put off every artboard has no
// page to be judged against. 0 or the host's error.
AIErr ArtboardUnder(const AIRealRect& rect, std::optional<AIRealRect>* artboard);

// The landing of an object filled in place (the Page and OneByOne modes, which place no cells):
// the artboard under its bounds before it is filled (ArtboardUnder), so that a copy that grows past
// its page is named. 0 or the host's error.
AIErr InPlaceLanding(AIArtHandle object, CopyLanding* landing);
