// The page-grid rule: the field rules of the page-settings panel on both levels, the array level
// that follows every first-level edit, the unit taken from a selection, and the clamped counts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "merge/page_grid.h"

namespace {

// One axis of a record, first level and array level.
struct Axis {
  double u = 0, g = 0;
  int c = 1;
  double t = 0;
  double G = 0;
  int C = 1;
  double A = 0;
};

PageSettings WithX(const Axis& a, bool fixedUnit, bool fixedArray) {
  PageSettings s;
  SetDefaultPageSettings(&s);
  s.unitWidth = a.u;
  s.gapX = a.g;
  s.columns = static_cast<std::int16_t>(a.c);
  s.arrayWidth = a.t;
  s.arrayGapX = a.G;
  s.arrayColumns = static_cast<std::int16_t>(a.C);
  s.arraysWidth = a.A;
  s.fixedAtUnitSize = fixedUnit;
  s.fixedAtArraySize = fixedArray;
  return s;
}

Axis XOf(const PageSettings& s) {
  return {s.unitWidth, s.gapX, s.columns, s.arrayWidth, s.arrayGapX, s.arrayColumns, s.arraysWidth};
}

std::string Show(const Axis& a) {
  return "u " + std::to_string(a.u) + " g " + std::to_string(a.g) + " c " + std::to_string(a.c) + " T " +
         std::to_string(a.t) + " | G " + std::to_string(a.G) + " C " + std::to_string(a.C) + " A " +
         std::to_string(a.A);
}

struct EditCase {
  int line;
  Axis before;
  bool fixedUnit = false;
  bool fixedArray = false;
  GridField field;
  double value;
  Axis after;
};

TEST(PageGrid, FieldRulesOnBothLevelsEndWithTheArrayLevel) {
  const EditCase cases[] = {
      // Fixed at unit size: the total stays and the gap follows, (100 - 30) / 2 - 30 = 5.
      {__LINE__, {.u = 20, .g = 0, .c = 3, .t = 100, .C = 1, .A = 100}, true, false, GridField::kUnit, 30,
       {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}},
      // A larger unit under the same total overlaps the units: (100 - 40) / 2 - 40 = -10.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, true, false, GridField::kUnit, 40,
       {.u = 40, .g = -10, .c = 3, .t = 100, .C = 1, .A = 100}},
      // A unit wider than the fixed total raises the total; the units stack (g = -u).
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, true, false, GridField::kUnit, 120,
       {.u = 120, .g = -120, .c = 3, .t = 120, .C = 1, .A = 120}},
      // Not fixed: the gap stays and the total follows, 3 x 30 + 2 x 5 = 100.
      {__LINE__, {.u = 10, .g = 5, .c = 3, .t = 40, .C = 1, .A = 40}, false, false, GridField::kUnit, 30,
       {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}},
      // ... and one unit is its own total.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, false, false, GridField::kCount, 1,
       {.u = 30, .g = 5, .c = 1, .t = 30, .C = 1, .A = 30}},
      // A gap typed: T = (u + g) x c - g.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, false, false, GridField::kGap, 10,
       {.u = 30, .g = 10, .c = 3, .t = 110, .C = 1, .A = 110}},
      // A gap typed while fixed changes nothing (the edit is read-only).
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, true, false, GridField::kGap, 10,
       {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}},
      // A total spreads the units, (130 - 90) / 2 = 20, fixed or not.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, false, false, GridField::kTotal, 130,
       {.u = 30, .g = 20, .c = 3, .t = 130, .C = 1, .A = 130}},
      // A total below the unit becomes the unit with the gap -unit.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, true, false, GridField::kTotal, 20,
       {.u = 30, .g = -30, .c = 3, .t = 30, .C = 1, .A = 30}},
      // ... and 0 for a single unit.
      {__LINE__, {.u = 30, .g = 5, .c = 1, .t = 30, .C = 1, .A = 30}, false, false, GridField::kTotal, 10,
       {.u = 30, .g = 0, .c = 1, .t = 30, .C = 1, .A = 30}},
      // A count while fixed: the gap follows, (100 - 30) / 3 - 30 = -6.666...
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, true, false, GridField::kCount, 4,
       {.u = 30, .g = 70.0 / 3 - 30, .c = 4, .t = 100, .C = 1, .A = 100}},
      // Array level, not fixed: A = (U + G) x C - G with U the first-level total.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 1, .A = 100}, false, false, GridField::kArrayCount, 2,
       {.u = 30, .g = 5, .c = 3, .t = 100, .G = 0, .C = 2, .A = 200}},
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .C = 2, .A = 200}, false, false, GridField::kArrayGap, 20,
       {.u = 30, .g = 5, .c = 3, .t = 100, .G = 20, .C = 2, .A = 220}},
      // An array total below its unit stacks the grids.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .G = 20, .C = 2, .A = 220}, false, false,
       GridField::kArrayTotal, 50, {.u = 30, .g = 5, .c = 3, .t = 100, .G = -100, .C = 2, .A = 100}},
      // Array count fixed at array size: G = (A - U) / (C - 1) - U.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .G = 20, .C = 2, .A = 220}, false, true,
       GridField::kArrayCount, 3, {.u = 30, .g = 5, .c = 3, .t = 100, .G = -40, .C = 3, .A = 220}},
      // A first-level edit carries into a fixed array level: A stays, G = (A - C U) / (C - 1) when
      // C > 2, else A - C U.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .G = 20, .C = 2, .A = 220}, false, true, GridField::kGap, 0,
       {.u = 30, .g = 0, .c = 3, .t = 90, .G = 40, .C = 2, .A = 220}},
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .G = 20, .C = 2, .A = 220}, false, true, GridField::kGap, 60,
       {.u = 30, .g = 60, .c = 3, .t = 210, .G = -200, .C = 2, .A = 220}},
      // ... and with the array total not above its unit, A = U and G = -U.
      {__LINE__, {.u = 30, .g = 5, .c = 3, .t = 100, .G = 20, .C = 2, .A = 220}, false, true, GridField::kUnit, 80,
       {.u = 80, .g = 5, .c = 3, .t = 250, .G = -250, .C = 2, .A = 250}},
  };
  for (const EditCase& e : cases) {
    PageSettings s = WithX(e.before, e.fixedUnit, e.fixedArray);
    const PageSettings untouched = s;
    ApplyGridEdit(&s, GridAxis::kX, e.field, e.value);
    const Axis got = XOf(s);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    EXPECT_TRUE(near(got.u, e.after.u) && near(got.g, e.after.g) && got.c == e.after.c && near(got.t, e.after.t) &&
                near(got.G, e.after.G) && got.C == e.after.C && near(got.A, e.after.A))
        << "line " << e.line << ": got " << Show(got) << ", want " << Show(e.after);
    // The other axis is never touched.
    EXPECT_EQ(s.unitHeight, untouched.unitHeight);
    EXPECT_EQ(s.arraysHeight, untouched.arraysHeight);
  }
}

TEST(PageGrid, TheYAxisRulesUseTheVerticalFields) {
  PageSettings s;
  SetDefaultPageSettings(&s);
  s.rows = 3;
  s.gapY = 5;
  ApplyGridEdit(&s, GridAxis::kY, GridField::kUnit, 30);
  EXPECT_EQ(s.arrayHeight, 100);
  EXPECT_EQ(s.arraysHeight, 100);
  EXPECT_EQ(s.arrayWidth, 0) << "the horizontal total stays";
}

TEST(PageGrid, TheUnitFromASelectionKeepsAFixedTotalEvenWhenNarrower) {
  // Unlike a typed unit, a selection wider than the fixed total keeps the total: (T - u) / (c - 1) - u.
  PageSettings s = WithX({.u = 10, .g = 0, .c = 3, .t = 100, .C = 1, .A = 100}, true, false);
  s.rows = 1;
  s.arrayHeight = 5;
  s.arraysHeight = 5;
  SetUnitSizeFromBounds(&s, 120, 40);
  EXPECT_EQ(s.unitWidth, 120);
  EXPECT_EQ(s.arrayWidth, 100);
  EXPECT_EQ(s.gapX, (100.0 - 120) / 2 - 120);
  // One row: the total is the unit and the gap 0.
  EXPECT_EQ(s.unitHeight, 40);
  EXPECT_EQ(s.arrayHeight, 40);
  EXPECT_EQ(s.gapY, 0);
  EXPECT_EQ(s.arraysHeight, 40) << "the array level follows";

  s.fixedAtUnitSize = 0;
  s.columns = 2;
  s.gapX = 5;
  SetUnitSizeFromBounds(&s, 30, 40);
  EXPECT_EQ(s.arrayWidth, 65);
}

TEST(PageGrid, CountsAndArtboardsAreClamped) {
  struct Row {
    std::int32_t typed;
    std::int16_t count;
  };
  for (const Row& r : {Row{0, 1}, Row{-5, 1}, Row{40000, 32767}, Row{std::numeric_limits<std::int32_t>::max(), 32767},
                       Row{7, 7}})
    EXPECT_EQ(ClampGridCount(r.typed), r.count) << r.typed;
  EXPECT_EQ(ClampArtboardsPerDocument(5000, 31), 1000);
  EXPECT_EQ(ClampArtboardsPerDocument(5000, 21), 100);
  EXPECT_EQ(ClampArtboardsPerDocument(150, 22), 150);
  EXPECT_EQ(ClampArtboardsPerDocument(0, 31), 1);
}

}  // namespace
