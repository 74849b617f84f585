// Layout of a story through its frames: Pango itemizes, picks fonts (with fallback for characters a
// face lacks) and shapes; this engine applies tracking and scaling, breaks lines by the frame's
// width, places them in the frames of the thread and reports what overflows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/text/story.h"

typedef struct _PangoFont PangoFont;

namespace host::text {

struct Glyph {
  std::uint32_t id = 0;
  double x = 0;  // offset from the cluster's origin, points, before scaling
  double y = 0;
};

// One character cluster placed in its frame: drawn at origin, rotated by angle, scaled.
struct PlacedCluster {
  std::shared_ptr<PangoFont> font;
  std::string faceName;  // PostScript name of the face Pango actually used
  std::vector<Glyph> glyphs;
  AIRealPoint origin;  // baseline origin in frame coordinates
  double angle = 0;    // radians
  double horizontalScale = 1;
  double verticalScale = 1;
  double advance = 0;  // points along the line, scaling and tracking included
  TextColor fill;
  bool fillOverprint = false;
  std::uint32_t start = 0, length = 0;  // the characters drawn, as story offsets
};

struct Line {
  std::uint32_t start = 0;  // story offset, UTF-16 units
  std::uint32_t length = 0; // includes a line feed that ends the line, not a paragraph's return
  // The line's characters. A line that ends its paragraph with a CR LF or LF CR pair (one break)
  // ends with the pair's line feed, as a line ended by a lone line feed does; a return is never in
  // a line. So the line texts of a story that is laid out whole add up to the story less its returns.
  std::u16string text;
  double width = 0;  // advance of the line without trailing spaces
  AIRealPoint origin;
  std::vector<PlacedCluster> clusters;
};

struct FrameLayout {
  std::vector<Line> lines;
  bool empty = true;  // no line placed: bounds are meaningless
  AIRealRect bounds;  // of the placed lines, frame coordinates
};

struct StoryLayout {
  std::vector<FrameLayout> frames;  // one per frame of the thread
  std::uint32_t laidOut = 0;        // UTF-16 units placed in some frame
  bool overflow = false;            // characters (other than returns) are left over after the last frame
};

StoryLayout LayOut(const Story& story);

// How many layouts this process has made (for benchmarks: the cost of a fit in layouts).
std::uint64_t LayoutsMade();

// A frame's bounds in document coordinates (its laid-out lines through its matrix); for area text
// without lines, the area itself.
AIRealRect DocumentBounds(const Frame& frame, const FrameLayout& layout);

// Length of a polyline.
double PolylineLength(const std::vector<AIRealPoint>& path);

}  // namespace host::text
