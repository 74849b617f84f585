// Drawing a laid-out frame with pango-cairo, and outlining it into path geometry.
#pragma once
#include <cstddef>
#include <vector>

#include "host/text/story.h"

typedef struct _cairo cairo_t;

namespace host::text {

// Draws frame `index` of the story into cr, whose current matrix maps document coordinates
// (y upwards) to the device. Nothing for an index past the thread.
void DrawFrame(cairo_t* cr, const Story& story, std::size_t index);

// The device colour of a text colour (CMYK and gray converted naively).
void SetSourceColor(cairo_t* cr, const TextColor& color);

// One anchor of a path, with its control points; corner when a control point sits on the anchor.
struct OutlinePoint {
  AIRealPoint anchor, in, out;
  bool corner = true;
};
struct OutlineContour {
  std::vector<OutlinePoint> points;
  bool closed = false;
};
// The outline of one character: a compound path in document coordinates, painted as the text was.
struct OutlineGlyph {
  std::vector<OutlineContour> contours;
  TextColor fill;
  bool fillOverprint = false;
};

// The outlines of every character laid out in frame `index` (clusters without ink, such as
// spaces, give none).
std::vector<OutlineGlyph> OutlineFrame(const Story& story, std::size_t index);

}  // namespace host::text
