// Page settings: their preset records and guide-group tags both ways, values from outside refused
// whole, the Layout mode's factory preset, and the imposition guides drawn around the template for
// grids of cells and grids of grids in every order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "merge/run/imposition_guides.h"
#include "merge/run/page_settings.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "platform/suites/tag.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store_table.h"
#include "tests/support/merge_templates.h"

namespace {

// Grid3x2 starts from the defaults and sets a 3 x 2 grid of 50 x 40 cells with gaps of 10 across
// and 20 down. The pitch is 60 both ways (50 + 10 across, 40 + 20 down), and the guide tests
// derive every expected position from it. showGuides is set so that DrawImpositionGuides has
// something to draw.
PageSettings Grid3x2(std::int16_t order) {
  PageSettings s;
  SetDefaultPageSettings(&s);
  s.unitWidth = 50;
  s.unitHeight = 40;
  s.gapX = 10;
  s.gapY = 20;
  s.columns = 3;
  s.rows = 2;
  s.arrayWidth = 170;  // 3 x 50 + 2 x 10
  // 2 x 40 + 20.
  s.arrayHeight = 100;
  s.cellOrder = order;
  s.showGuides = 1;
  return s;
}

// Arrays2x1 puts two of those grids side by side, 30 apart, with cells in order 0. The grid pitch
// is 170 + 30 = 200, so in order 1 the second grid starts at x = 100 + 200 = 300, and in order 3
// at 100 - 200 = -100.
PageSettings Arrays2x1(std::int16_t arrayOrder) {
  PageSettings s = Grid3x2(0);
  s.arrayOfArrays = 1;
  s.arrayColumns = 2;
  s.arrayRows = 1;
  s.arrayGapX = 30;
  s.arraysWidth = 370;  // 2 x 170 + 30
  s.arraysHeight = 100;
  s.arrayOrder = arrayOrder;
  return s;
}

// A full record is written, read back into defaults and written again. Equal texts show that every
// written key comes back. Key E carries gapX with six decimals, as the -2.500000 line shows.
TEST(PageSettingsPreset, RoundTripsAndFillsWhatAnOlderRecordLacks) {
  PageSettings s = Arrays2x1(3);
  s.gapX = -2.5;
  s.cutAndStack = 1;
  s.keepStartRecord = 1;
  s.keepAssignment = 0;
  s.artboardsPerDocument = 12;
  std::strcpy(s.header.presetName, "Sheet");
  std::string text;
  WritePageSettingsPreset(text, s);
  EXPECT_NE(text.find("E\t-2.500000\r\n"), std::string::npos);
  PageSettings back;
  SetDefaultPageSettings(&back);
  EXPECT_EQ(ReadPageSettingsPreset(text, &back, 0), 1);
  std::string again;
  // The name and serialMode are set to the first record's values, so the comparison covers only
  // what the read restored.
  std::strcpy(back.header.presetName, "Sheet");
  back.serialMode = s.serialMode;
  WritePageSettingsPreset(again, back);
  EXPECT_EQ(again, text);

  // A record of an older version ends after J: the later keys take one grid per page, counts 1,
  // order 0, cut-and-stack off and keep-assignment on.
  const std::string older = text.substr(0, text.find("K\t"));
  // The full record read above returns 1 and the cut one returns 0, so the return value tells a
  // complete record from an older one.
  EXPECT_EQ(ReadPageSettingsPreset(older, &back, 0), 0);
  EXPECT_EQ(back.artboardsPerDocument, 1);
  EXPECT_EQ(back.arrayColumns, 1);
  EXPECT_EQ(back.arrayRows, 1);
  EXPECT_EQ(back.arrayOrder, 0);
  EXPECT_EQ(back.arrayOfArrays, 0);
  EXPECT_EQ(back.cutAndStack, 0);
  EXPECT_EQ(back.keepAssignment, 1);
  EXPECT_EQ(back.columns, 3) << "present keys are read";
  // The initial settings always keep assignments and one artboard per document.
  ReadPageSettingsPreset(text, &back, -2);
  EXPECT_EQ(back.keepAssignment, 1);
  EXPECT_EQ(back.artboardsPerDocument, 1);
  EXPECT_EQ(back.serialMode, -1);
}

TEST(PageSettingsPreset, ValuesOutsideThePanelsRangesLeaveTheirFields) {
  PageSettings s = Grid3x2(1);
  const PageSettings before = s;
  // Every value lies outside its field's range: a NaN, a zero count, a negative count, an order of
  // 7, a count beyond 16 bits, a 300-digit number and a gap of 99999. Each refused key leaves its
  // field as it was.
  const std::string hostile = "$\tHostile\r\nC\tnan\r\nG\t0\r\nH\t-3\r\nI\t7\r\nT\t40000\r\nU\t" +
                              std::string(300, '9') + "\r\nE\t99999\r\n";
  // The return value is not checked; only the fields are.
  ReadPageSettingsPreset(hostile, &s, 0);
  EXPECT_EQ(s.arrayWidth, before.arrayWidth);
  EXPECT_EQ(s.columns, before.columns);
  EXPECT_EQ(s.rows, before.rows);
  EXPECT_EQ(s.cellOrder, before.cellOrder);
  EXPECT_EQ(s.gapX, before.gapX);
  EXPECT_EQ(s.arrayColumns, 1) << "absent, not out of range: the default";
  // Because refused values never land, the settings stay in the panel's ranges afterwards.
  EXPECT_TRUE(PageSettingsInRange(s));
}

// The artboards of one output document come from a preset only as many as the panel takes: the
// host's artboard limit (1000, or 100 before major version 22).
TEST(PageSettingsPreset, ArtboardsPerDocumentAreHeldToTheHostsLimit) {
  // A local globals block stands in for gQaviGlobals so that each row can set hostMajorVersion;
  // the old pointer is put back after the loop.
  QaviGlobals globals{};
  QaviGlobals* before = gQaviGlobals;
  gQaviGlobals = &globals;
  struct Row {
    std::int32_t hostMajor;
    const char* value;
    std::int16_t expected;
  };
  // On major 31 the cap is 1000, and on 21 it is 100. Values at or under the cap pass unchanged
  // (12, 100, 1000). Larger ones are clamped to the cap (5000 becomes 1000 or 100, and 101 becomes
  // 100) rather than refused.
  for (const Row& row : {Row{31, "5000", 1000}, Row{31, "1000", 1000}, Row{31, "12", 12}, Row{21, "5000", 100},
                         Row{21, "101", 100}, Row{21, "100", 100}}) {
    globals.hostMajorVersion = row.hostMajor;
    PageSettings s = Grid3x2(0);
    // The record holds only a name and K, so every other field keeps Grid3x2's value.
    ReadPageSettingsPreset(std::string("$\tBig\r\nK\t") + row.value + "\r\n", &s, 0);
    EXPECT_EQ(s.artboardsPerDocument, row.expected) << row.value << " on host " << row.hostMajor;
  }
  gQaviGlobals = before;
}

TEST(PageSettingsPreset, TheLayoutFactoryPresetHoldsTheLayoutDefaults) {
  const PresetFileRow* row = FindPresetFileRow(kPageSettingsPresetFile);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->factory, nullptr);
  PageSettings s;
  // Filling the struct with 0x5A first means that any field the factory leaves unset is written as
  // that pattern, not as a zero that could pass by chance.
  std::memset(static_cast<void*>(&s), 0x5A, sizeof s);
  row->factory(s.header);
  std::string text;
  row->write(text, s.header);
  // Each expected key must appear as a whole line ending in CR LF.
  for (const char* line : {"A\t0.000000", "G\t1", "H\t1", "I\t0", "J\t0", "K\t1", "L\t0", "T\t1", "U\t1", "V\t0",
                           "X\t0", "Y\t0", "Z\t1", "a\t0"})
    EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line;
  EXPECT_EQ(std::string(s.header.oldPresetFile), kPageSettingsOldPresetFile);
}

class ImpositionGuidesTest : public ::testing::Test {
 protected:
  // Each test gets a fresh TemplateHost with one selected template rectangle; the guides are laid
  // out from it.
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    // The template: one 50 x 40 rectangle at (100, 700), selected.
    testing_support::AddTemplateRectangle(100, 700, 50, 40, true);
  }
  void TearDown() override {
    // problems.front() is streamed only when the expectation fails, so an empty list is never
    // indexed.
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }

  // Drawn sorts the guide group's paths by shape. Closed four-point paths with a corner first go
  // to rects, using points 0 and 2 as opposite corners. Open paths go to polylines, and any other
  // closed path goes to circles.
  struct Drawn {
    std::set<std::vector<double>> rects;                 // left, top, right, bottom
    std::vector<std::vector<AIRealPoint>> polylines;     // in drawing order
    std::vector<std::vector<AIPathSegment>> circles;
  };
  // Guides walks the guide group's children and also checks that each one is a locked guide.
  // Inserting each child at the front reverses the sibling order, which puts the polylines in
  // drawing order.
  Drawn Guides() {
    Drawn d;
    AIArtHandle group = nullptr;
    EXPECT_EQ(FindGuideGroup(&group), kNoErr);
    // Without a group the result is empty, so the tests fail on their counts instead of reading a
    // null handle.
    if (!group) return d;
    AIArtHandle child = nullptr;
    EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtFirstChild(group, &child), kNoErr);
    std::vector<AIArtHandle> paths;
    for (; child; HostSuite<AIArtSuite>()->GetArtSibling(child, &child)) paths.insert(paths.begin(), child);
    for (AIArtHandle p : paths) {
      std::int16_t n = 0;
      AIBoolean closed = 0, guide = 0;
      std::int32_t attr = 0;
      EXPECT_EQ(HostSuite<AIPathSuite>()->GetPathSegmentCount(p, &n), kNoErr);
      EXPECT_EQ(HostSuite<AIPathSuite>()->GetPathClosed(p, &closed), kNoErr);
      EXPECT_EQ(HostSuite<AIPathSuite>()->GetPathGuide(p, &guide), kNoErr);
      EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtUserAttr(p, kArtLocked, &attr), kNoErr);
      EXPECT_TRUE(guide);
      EXPECT_EQ(attr, kArtLocked);
      std::vector<AIPathSegment> segs(static_cast<std::size_t>(n));
      EXPECT_EQ(HostSuite<AIPathSuite>()->GetPathSegments(p, 0, n, segs.data()), kNoErr);
      if (!closed) {
        std::vector<AIRealPoint> points;
        for (auto& s : segs) points.push_back(s.p);
        d.polylines.push_back(points);
      } else if (segs.size() == 4 && segs[0].corner) {
        // For the template cell at (100, 700), 50 x 40, this gives {100, 700, 150, 660}.
        d.rects.insert({segs[0].p.h, segs[0].p.v, segs[2].p.h, segs[2].p.v});
      } else {
        d.circles.push_back(segs);
      }
    }
    return d;
  }
  std::unique_ptr<testing_support::TemplateHost> host_;
};

std::vector<AIRealPoint> Points(std::initializer_list<AIRealPoint> p) { return p; }
// Same compares two point lists point by point, to within 1e-9 in each axis.
bool Same(const std::vector<AIRealPoint>& a, const std::vector<AIRealPoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].h - b[i].h) > 1e-9 || std::abs(a[i].v - b[i].v) > 1e-9) return false;
  return true;
}

TEST_F(ImpositionGuidesTest, CellsAndArrowsOfAThreeByTwoGridInOrdersZeroAndTwo) {
  // Pitches 60 across and down; the first cell's centre (125, 680), the last (245, 620).
  ASSERT_EQ(DrawImpositionGuides(Grid3x2(0)), kNoErr);
  Drawn d = Guides();
  // Four rectangles are expected: the whole first row (x = 100, 160, 220) and the second row's
  // first cell, 60 lower at top 640.
  EXPECT_EQ(d.rects, (std::set<std::vector<double>>{
                         {100, 700, 150, 660}, {160, 700, 210, 660}, {220, 700, 270, 660}, {100, 640, 150, 600}}));
  ASSERT_EQ(d.polylines.size(), 1u);
  // The arrow zigzags from the first cell's centre along row one to (245, 680), then back to the
  // second row's start at (125, 620) and along to (245, 620). The fifth point (230, 627.5) is the
  // arrowhead, 15 left of and 7.5 above the end.
  EXPECT_TRUE(Same(d.polylines[0], Points({{125, 680}, {245, 680}, {125, 620}, {245, 620}, {230, 627.5}})));
  EXPECT_TRUE(d.circles.empty());

  // Order 2 runs to the left of the template; drawing again replaces the group.
  ASSERT_EQ(DrawImpositionGuides(Grid3x2(2)), kNoErr);
  d = Guides();
  EXPECT_EQ(d.rects, (std::set<std::vector<double>>{
                         {100, 700, 150, 660}, {40, 700, 90, 660}, {-20, 700, 30, 660}, {100, 640, 150, 600}}));
  ASSERT_EQ(d.polylines.size(), 1u);
  // The arrow now runs leftwards, and its head at (20, 627.5) lies 15 to the right of the end.
  EXPECT_TRUE(Same(d.polylines[0], Points({{125, 680}, {5, 680}, {125, 620}, {5, 620}, {20, 627.5}})));
  const AIMatchingArtSpec groups{kGroupArt, 0, 0};
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  // Counting every group in the document shows that the second draw replaced the first group
  // instead of adding one. The handle list is disposed after the count.
  ASSERT_EQ(HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&groups, 1, &list, &count), kNoErr);
  EXPECT_EQ(count, 1) << "one guide group";
  HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
}

TEST_F(ImpositionGuidesTest, GridsOfGridsInOrdersOneAndThree) {
  // Grids of 170 x 100 with a pitch of 200; their centres (185, 650) and (385, 650).
  struct Case {
    std::int16_t order;
    std::vector<double> second;
    std::vector<AIRealPoint> arrow;
  };
  const Case cases[] = {
      {1, {300, 700, 470, 600}, {{185, 650}, {185, 650}, {385, 650}, {385, 650}, {360, 650}}},
      {3, {-100, 700, 70, 600}, {{185, 650}, {185, 650}, {-15, 650}, {-15, 650}, {10, 650}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    ASSERT_EQ(DrawImpositionGuides(Arrays2x1(c.order)), kNoErr);
    const Drawn d = Guides();
    EXPECT_TRUE(d.rects.contains({100, 700, 270, 600}));
    EXPECT_TRUE(d.rects.contains(c.second));
    // polylines[0] is the cell arrow and polylines[1] is the grid arrow.
    EXPECT_EQ(d.rects.size(), 6u);  // four cells, two grids
    ASSERT_EQ(d.polylines.size(), 2u);
    EXPECT_TRUE(Same(d.polylines[1], c.arrow));
  }
}

TEST_F(ImpositionGuidesTest, TheCutAndStackCircleIsRoundToTheKnownErrorOfTheQuarterCircle) {
  PageSettings s = Grid3x2(0);
  s.cutAndStack = 1;
  ASSERT_EQ(DrawImpositionGuides(s), kNoErr);
  const Drawn d = Guides();
  ASSERT_EQ(d.circles.size(), 1u);
  // On the arrow's P1 (245, 680) and P2 (125, 620).
  const double cx = 185, cy = 650, r = std::hypot(120.0, 60.0) / 16;
  const auto& segs = d.circles[0];
  ASSERT_EQ(segs.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const AIPathSegment& a = segs[i];
    // The modulo closes the loop, so the fourth quarter runs from point 3 back to point 0.
    const AIPathSegment& b = segs[(i + 1) % 4];
    for (double t = 0; t <= 1.0001; t += 0.05) {
      const double u = 1 - t;
      // Cubic Bézier from a.p through a.out and b.in to b.p. Sampled at steps of 0.05, every point
      // must lie within 0.03% of r, the bound of a four-curve cubic circle.
      const double x = u * u * u * a.p.h + 3 * u * u * t * a.out.h + 3 * u * t * t * b.in.h + t * t * t * b.p.h;
      const double y = u * u * u * a.p.v + 3 * u * u * t * a.out.v + 3 * u * t * t * b.in.v + t * t * t * b.p.v;
      EXPECT_NEAR(std::hypot(x - cx, y - cy), r, r * 0.0003);
    }
  }
}

TEST_F(ImpositionGuidesTest, TagsCarryTheSettingsAndRefuseValuesFromOutsideWhole) {
  PageSettings s = Grid3x2(0);
  s.gapY = -4;
  ASSERT_EQ(DrawImpositionGuides(s), kNoErr);
  AIArtHandle group = nullptr;
  ASSERT_EQ(FindGuideGroup(&group), kNoErr);
  std::string v;
  ASSERT_EQ(HostSuite<AITagSuite>()->GetTag(group, "F", kTagString, &v), kNoErr);
  // The minus sign of -4 is stored as an underscore.
  EXPECT_EQ(v, "_4.000000");
  EXPECT_NE(HostSuite<AITagSuite>()->GetTag(group, "M", kTagString, &v), kNoErr) << "no grid of grids, no M to T";
  PageSettings back;
  SetDefaultPageSettings(&back);
  // ReadGuideTags restores the written fields, and arrayColumns reads as 1 because no
  // grid-of-grids keys were written.
  ASSERT_EQ(ReadGuideTags(group, &back), kNoErr);
  EXPECT_EQ(back.gapY, -4);
  EXPECT_EQ(back.columns, 3);
  EXPECT_EQ(back.arrayColumns, 1);

  const PageSettings arrays = Arrays2x1(3);
  ASSERT_EQ(DrawImpositionGuides(arrays), kNoErr);
  ASSERT_EQ(FindGuideGroup(&group), kNoErr);
  ASSERT_EQ(ReadGuideTags(group, &back), kNoErr);
  EXPECT_EQ(back.arrayOrder, 3);
  EXPECT_EQ(back.arraysWidth, 370);

  // A document's group with a zero count, an order of 7, a non-number or a count beyond 16 bits
  // is unreadable as a whole.
  const PageSettings kept = back;
  for (auto [key, value] : {std::pair{"G", "0"}, {"I", "7"}, {"C", "nan"}, {"Q", "40000"}, {"H", "-3"}}) {
    SCOPED_TRACE(key);
    // The group is redrawn on each pass so that only this pass's tag is bad.
    ASSERT_EQ(DrawImpositionGuides(arrays), kNoErr);
    ASSERT_EQ(FindGuideGroup(&group), kNoErr);
    ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(group, key, kTagString, value), kNoErr);
    EXPECT_EQ(ReadGuideTags(group, &back), kGuideTagsOutOfRangeErr);
    EXPECT_EQ(std::memcmp(&back, &kept, sizeof back), 0);
  }
  // Settings out of range are never drawn (their pitches would divide by zero).
  PageSettings zero = Grid3x2(0);
  zero.columns = 0;
  // A zero count is refused before drawing, with the same error the tag reader gives.
  EXPECT_EQ(DrawImpositionGuides(zero), kGuideTagsOutOfRangeErr);
}

TEST_F(ImpositionGuidesTest, WithoutASelectionTheOldGroupStays) {
  ASSERT_EQ(DrawImpositionGuides(Grid3x2(0)), kNoErr);
  ASSERT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
  // With nothing selected the draw fails with this code and leaves the existing group in place.
  EXPECT_EQ(DrawImpositionGuides(Grid3x2(2)), FourCC("!nNo"));
  EXPECT_TRUE(Guides().rects.contains({160, 700, 210, 660})) << "the order-0 guides are still there";
  EXPECT_EQ(RemoveGuideGroup(), kNoErr);
  // The first removal deleted the only group, so a second finds no tag.
  EXPECT_EQ(RemoveGuideGroup(), kTagNotFoundErr);
}

}  // namespace
