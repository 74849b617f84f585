// Laying out a run's artboards on the canvas: the first region right of and below the template,
// the second above or to the left of it (with the output documents' extra half pitch), regions too
// small to hold a column, and bleed offsets widening the pitch.
#include <gtest/gtest.h>

#include <vector>

#include "merge/run/artboard_layout.h"

namespace {

struct LayoutCase {
  const char* name;
  AIRealRect templateRect;
  AIRealRect bleeds{};
  AIRealRect canvas;
  std::int32_t wanted;
  double gap = 0;
  // Expected: the regions' columns x rows and pages, the side of the second, and some pages.
  std::int32_t firstColumns, firstRows, firstPages;
  std::int32_t secondColumns, secondRows, secondPages;
  bool secondAbove;
  std::int32_t pages;
  std::vector<std::pair<std::int32_t, AIRealRect>> rects;
};

const LayoutCase kLayoutCases[] = {
    // 200 x 100 pt, no bleed: pitches 220 x 120; room for 3 x 2; K = 5 takes row 0 and two of row 1.
    {.name = "three by two, five wanted",
     .templateRect = {0, 100, 200, 0},
     .canvas = {-10, 110, 700, -200},
     .wanted = 5,
     .firstColumns = 3, .firstRows = 2, .firstPages = 5,
     .secondColumns = 0, .secondRows = 0, .secondPages = 0, .secondAbove = false,
     .pages = 5,
     .rects = {{0, {0, 100, 200, 0}}, {1, {220, 100, 420, 0}}, {2, {440, 100, 640, 0}},
               {3, {0, -20, 200, -120}}, {4, {220, -20, 420, -120}}}},
    // One row fits beside the template; the space above takes 3 x 6 from the canvas's corner.
    {.name = "second region above",
     .templateRect = {20, 220, 220, 120},
     .canvas = {0, 1000, 700, 0},
     .wanted = 10,
     .firstColumns = 3, .firstRows = 1, .firstPages = 3,
     .secondColumns = 3, .secondRows = 6, .secondPages = 7, .secondAbove = true,
     .pages = 10,
     .rects = {{2, {460, 220, 660, 120}}, {3, {20, 980, 220, 880}}, {4, {240, 980, 440, 880}},
               {6, {20, 860, 220, 760}}, {9, {20, 740, 220, 640}}}},
    // Above, with the output documents' half pitch: a row ends 60 + 20 pt above the template.
    {.name = "second region above, half a pitch away",
     .templateRect = {20, 220, 220, 120},
     .canvas = {0, 1000, 700, 0},
     .wanted = 30,
     .gap = 0.5,
     .firstColumns = 3, .firstRows = 1, .firstPages = 3,
     .secondColumns = 3, .secondRows = 5, .secondPages = 15, .secondAbove = true,
     .pages = 18,
     .rects = {{17, {460, 500, 660, 400}}}},
    // More room left than above: 3 x 3 left of the template.
    {.name = "second region to the left",
     .templateRect = {780, 380, 980, 280},
     .canvas = {0, 400, 1000, 0},
     .wanted = 12,
     .firstColumns = 1, .firstRows = 3, .firstPages = 3,
     .secondColumns = 3, .secondRows = 3, .secondPages = 9, .secondAbove = false,
     .pages = 12,
     .rects = {{1, {780, 260, 980, 160}}, {3, {20, 380, 220, 280}}, {11, {460, 140, 660, 40}}}},
    {.name = "second region to the left, half a pitch away",
     .templateRect = {780, 380, 980, 280},
     .canvas = {0, 400, 1000, 0},
     .wanted = 12,
     .gap = 0.5,
     .firstColumns = 1, .firstRows = 3, .firstPages = 3,
     .secondColumns = 2, .secondRows = 3, .secondPages = 6, .secondAbove = false,
     .pages = 9,
     .rects = {}},
    // The template's own column ends within 20 pt of the canvas's edge: the first region holds no
    // page; the template stays page 0 and the next page opens the second region.
    {.name = "no column right of the template",
     .templateRect = {790, 380, 990, 280},
     .canvas = {0, 400, 1000, 0},
     .wanted = 4,
     .firstColumns = 0, .firstRows = 3, .firstPages = 0,
     .secondColumns = 3, .secondRows = 3, .secondPages = 4, .secondAbove = false,
     .pages = 4,
     .rects = {{0, {790, 380, 990, 280}}, {1, {20, 380, 220, 280}}, {3, {460, 380, 660, 280}}}},
    // A canvas no larger than the template: nothing fits anywhere.
    {.name = "no room at all",
     .templateRect = {0, 100, 200, 0},
     .canvas = {0, 100, 200, 0},
     .wanted = 3,
     .firstColumns = 0, .firstRows = 0, .firstPages = 0,
     .secondColumns = 0, .secondRows = 0, .secondPages = 0, .secondAbove = false,
     .pages = 0,
     .rects = {}},
    // Bleed 10 left and right, 5 top and bottom: pitches 240 x 130, the artboards themselves 200 x 100.
    {.name = "bleed widens the pitch",
     .templateRect = {0, 100, 200, 0},
     .bleeds = {10, 5, 10, 5},
     .canvas = {-50, 150, 1000, -1000},
     .wanted = 5,
     .firstColumns = 4, .firstRows = 5, .firstPages = 5,
     .secondColumns = 0, .secondRows = 0, .secondPages = 0, .secondAbove = false,
     .pages = 5,
     .rects = {{1, {240, 100, 440, 0}}, {4, {0, -30, 200, -130}}}},
};

TEST(ArtboardLayout, RegionsPitchesAndPagePlaces) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    const ArtboardLayout l = LayoutArtboards(c.templateRect, c.bleeds, c.canvas, c.wanted, c.gap);
    EXPECT_EQ(l.first.columns, c.firstColumns);
    EXPECT_EQ(l.first.rows, c.firstRows);
    EXPECT_EQ(l.first.pages, c.firstPages);
    if (c.firstPages < c.wanted) {
      EXPECT_EQ(l.secondAbove, c.secondAbove);
      EXPECT_EQ(l.second.columns, c.secondColumns);
      EXPECT_EQ(l.second.rows, c.secondRows);
    }
    EXPECT_EQ(l.second.pages, c.secondPages);
    EXPECT_EQ(l.pages, c.pages);
    for (const auto& [index, rect] : c.rects) {
      SCOPED_TRACE(index);
      EXPECT_EQ(l.PageRect(index), rect);
    }
    // Every page lies inside the canvas and overlaps no other page's bleed box.
    for (std::int32_t i = 1; i < l.pages; ++i) {
      const AIRealRect r = l.PageRect(i);
      EXPECT_GE(r.left, c.canvas.left) << i;
      EXPECT_LE(r.right, c.canvas.right) << i;
      EXPECT_LE(r.top, c.canvas.top) << i;
      EXPECT_GE(r.bottom, c.canvas.bottom) << i;
      for (std::int32_t j = 0; j < i; ++j) {
        const AIRealRect s = l.PageRect(j);
        const bool apart = r.right + c.bleeds.right <= s.left - c.bleeds.left ||
                           s.right + c.bleeds.right <= r.left - c.bleeds.left ||
                           r.bottom - c.bleeds.bottom >= s.top + c.bleeds.top ||
                           s.bottom - c.bleeds.bottom >= r.top + c.bleeds.top;
        EXPECT_TRUE(apart) << i << " and " << j;
      }
    }
  }
}

TEST(ArtboardLayout, PitchesOfTheBleedBox) {
  const ArtboardLayout l = LayoutArtboards({0, 100, 200, 0}, {10, 5, 10, 5}, {-50, 150, 1000, -1000}, 2, 0);
  EXPECT_EQ(l.bleedBox, (AIRealRect{-10, 105, 210, -5}));
  EXPECT_EQ(l.pitchX, 240);
  EXPECT_EQ(l.pitchY, 130);
}

}  // namespace
