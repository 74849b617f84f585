// The cells of a page grid that lie wholly off the template's artboard, named before a run: in every
// cell order, for grids of grids, across and down, with how far their far edge reaches; a cell that
// lies on the page at least in part, or a template off every artboard, names nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "merge/run/cell_landing.h"
#include "merge/run/page_settings.h"
#include "tests/support/merge_templates.h"

namespace {

// A4 in points, y up.
constexpr AIRealRect kA4{0, 841.89, 595.28, 0};

struct Grid {
  double unitWidth = 100, unitHeight = 100;
  std::int16_t columns = 1, rows = 1, cellOrder = 0;
  std::int16_t arrayColumns = 1, arrayRows = 1;
  double arrayGapX = 0;
};

PageSettings SettingsOf(const Grid& g) {
  PageSettings s{};
  SetDefaultPageSettings(&s);
  s.unitWidth = g.unitWidth;
  s.unitHeight = g.unitHeight;
  s.columns = g.columns;
  s.rows = g.rows;
  s.cellOrder = g.cellOrder;
  s.arrayWidth = g.unitWidth * g.columns;
  s.arrayHeight = g.unitHeight * g.rows;
  if (g.arrayColumns > 1 || g.arrayRows > 1) {
    s.arrayOfArrays = 1;
    s.arrayColumns = g.arrayColumns;
    s.arrayRows = g.arrayRows;
    s.arrayGapX = g.arrayGapX;
    s.arraysWidth = s.arrayWidth * g.arrayColumns + g.arrayGapX * (g.arrayColumns - 1);
    s.arraysHeight = s.arrayHeight * g.arrayRows;
  }
  return s;
}

TEST(CellsOffPage, TheCellsWhollyPastEachSideAreNamedWithHowFar) {
  testing_support::TemplateHost host;  // the host formats the lengths
  const struct Row {
    const char* what;
    Grid grid;
    AIRealPoint topLeft;  // of the first cell
    std::string named;    // in points (ruler unit 3)
  } rows[] = {
      // 297 pt cells 28.35 pt from the left: the second reaches past the right edge but lies on the
      // page, the third lies past it
      {"3 across of 297 pt", {297, 100, 3, 1}, {28.35, 800}, "ヨコ 3 列目（右に 324.07 pt）"},
      {"2 across of 297 pt", {297, 100, 2, 1}, {28.35, 800}, ""},
      // right to left from the left edge: the second column touches it from outside, the third lies
      // further; from 50 pt in, the second lies on the page in part
      {"right to left", {200, 100, 3, 1, 2}, {0, 800}, "ヨコ 2～3 列目（左に最大 400 pt）"},
      {"right to left, 50 pt in", {200, 100, 3, 1, 2}, {50, 800}, "ヨコ 3 列目（左に 350 pt）"},
      // columns first, right to left: the same columns
      {"columns first, right to left", {200, 100, 3, 1, 3}, {0, 800}, "ヨコ 2～3 列目（左に最大 400 pt）"},
      // down: rows 4 to 6 of 200 pt from 780 lie below the page's bottom
      {"six rows", {100, 200, 1, 6}, {20, 780}, "タテ 5～6 行目（下に最大 420 pt）"},
      // grids of grids: the second grid of two columns lies past the right edge
      {"two grids across", {120, 100, 2, 1, 0, 2, 1, 400}, {20, 800}, "ヨコ 3～4 列目（右に最大 304.72 pt）"},
      // both axes at once
      {"across and down", {297, 400, 3, 3}, {28.35, 800}, "ヨコ 3 列目（右に 324.07 pt）、タテ 3 行目（下に 400 pt）"},
      // a template above the page: every row lies past its top
      {"above the page", {100, 100, 1, 2}, {20, 1100}, "タテ 1～2 行目（上に最大 258.11 pt）"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const PageSettings s = SettingsOf(r.grid);
    ASSERT_TRUE(PageSettingsInRange(s));
    TemplateLanding landing;
    landing.cell = {r.topLeft.h, r.topLeft.v, r.topLeft.h + r.grid.unitWidth, r.topLeft.v - r.grid.unitHeight};
    landing.artboard = kA4;
    EXPECT_EQ(CellsOffPageText(s, landing, 3), r.named);
  }
  // A template its user put off every artboard has no page to be judged against.
  TemplateLanding off;
  off.cell = {-500, 800, -400, 700};
  EXPECT_EQ(CellsOffPageText(SettingsOf({100, 100, 3, 3}), off, 3), "");
}

}  // namespace
