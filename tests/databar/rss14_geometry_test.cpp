// DataBar-14 geometry and the drawing rules the DataBar builders share: whole composite symbols
// against zint's module rows, the linear part read by zxing-cpp, and the worked geometry cases
// (outline, row heights, bar width reduction, text placement, anchor, text switches).
#include "symbologies/databar/rss14_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "plugin/globals.h"
#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/composite/composite_rows.h"
#include "tests/databar/databar_rows.h"
#include "tests/databar/databar_work_record.h"
#include "tests/support/zint_bars.h"

namespace rss14_geometry_testing {

constexpr double kModuleMm = 25.4 / 72.0;         // one module = one point
constexpr const char* kDigits = "0490123456789";  // GTIN 04901234567894 without its check digit

using databar_testing::ToPascalText;

class Rss14Geometry : public databar_testing::DataBarWorkRecord {
 protected:

  // The composite check of a version (CC-A 5-8, CC-B 10-13) as the DataBar data check runs it.
  bool Prepare(std::int16_t version, const std::string& typed) {
    globals_->composite.kind = version < 9 ? kCompositeCcA : kCompositeCcB;
    PascalText data = ToPascalText(typed);
    const int symbol = version % 5;
    return CheckCompositeData(data, "", symbol == 0 ? 4 : symbol == 1 ? 5 : symbol == 2 ? 6 : 7) == 1;
  }

  struct Built {
    std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
    AIErr err = 0;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  };
  Built Build(const DataBarGeometryParams& p, const DataBarDrawInputs& in = {}, int paths = 600, int texts = 2) {
    Built b;
    b.drawing->pathCount = paths;
    EXPECT_EQ(b.drawing->AllocPaths(), 0);
    b.drawing->textCount = texts;
    EXPECT_EQ(b.drawing->AllocTextInfo(HeapTextInfoAllocator::Instance()), 0);
    b.err = BuildRss14Geometry(p, kDigits, in, *b.drawing, b.placement);
    return b;
  }
};

// Geometry in whole modules: every height one module (the stacked bottom row 1.4), no margins, no text.
DataBarGeometryParams ModuleParams(std::int16_t version) {
  DataBarGeometryParams p;
  p.version = version;
  p.moduleWidth = kModuleMm;
  p.barHeight = p.truncatedHeight = p.stackedRowHeight = p.rowHeight2D = p.separatorHeight = kModuleMm;
  p.linearTextShown = false;
  return p;
}

using databar_testing::DrawnRows;
using databar_testing::Trimmed;

TEST_F(Rss14Geometry, CompositeSymbolsEqualZints) {
  // Part's layout puts the component of versions 5, 6, 10, 11 one module further right than zint
  // does; trimming the light columns that all rows share compares the symbols themselves
  struct Row {
    std::int16_t version;
    int zintSymbology;
    std::string data;
  };
  std::vector<Row> rows;
  const std::string both[] = {"(17)070401(10)A123456", "(11)070401"};
  for (std::int16_t version : {5, 6, 7, 8, 10, 11, 12, 13}) {
    const int symbology = version % 5 <= 1 ? 132 : version % 5 == 2 ? 137 : 138;  // zint: Truncated as 132
    for (const std::string& data : both) rows.push_back({version, symbology, data});
  }
  rows.push_back({5, 132, "(90)12BCQ41"});
  rows.push_back({7, 137, "(10)12345678"});
  for (const Row& row : rows) {
    ASSERT_TRUE(Prepare(row.version, row.data)) << row.data;
    const Built b = Build(ModuleParams(row.version));
    ASSERT_EQ(b.err, 0) << row.data << " version " << row.version;
    std::string zintData = row.data;
    for (char& c : zintData) c = c == '(' ? '[' : c == ')' ? ']' : c;
    testing_support::ZintOptions options;
    options.primary = kDigits;
    options.option1 = row.version < 9 ? 1 : 2;
    const auto zint = testing_support::ZintSymbol(row.zintSymbology, zintData, options);
    ASSERT_EQ(zint.error, "") << row.data;
    EXPECT_EQ(Trimmed(DrawnRows(*b.drawing)), Trimmed(zint.rows)) << row.data << " version " << row.version;
  }
}

TEST_F(Rss14Geometry, LinearSymbolsEqualZints) {
  // Omnidirectional, Truncated, Stacked and Stacked Omnidirectional as drawn, separators included
  constexpr int kZintSymbology[] = {29, 29, 79, 80};  // zint: Truncated is Omnidirectional's rows
  std::vector<std::string> gtins = {kDigits, "0000000000000", "9999999999999", "0123456789012"};
  std::mt19937_64 random(2472414);  // fixed seed: failures replay
  for (int i = 0; i < 12; ++i) {
    std::string digits = std::to_string(random() % 10'000'000'000'000);
    gtins.push_back(digits.insert(0, 13 - digits.size(), '0'));
  }
  for (std::int16_t version = 0; version <= 3; ++version)
    for (const std::string& digits : gtins) {
      BarcodeDrawing d;
      d.pathCount = 100;
      ASSERT_EQ(d.AllocPaths(), 0);
      AIRealMatrix placement{1, 0, 0, 1, 0, 0};
      ASSERT_EQ(BuildRss14Geometry(ModuleParams(version), digits, {}, d, placement), 0) << digits;
      const auto zint = testing_support::ZintSymbol(kZintSymbology[version], digits);
      ASSERT_EQ(zint.error, "") << digits;
      auto ours = Trimmed(DrawnRows(d));
      auto theirs = Trimmed(zint.rows);
      if (version == 2 && ours.size() == 3 && theirs.size() == 3) {
        // zint clears Stacked's separator module 4 after laying its run (Rss14.ModuleRowsEqualZints
        // checks that row apart)
        ours.erase(ours.begin() + 1);
        theirs.erase(theirs.begin() + 1);
      }
      EXPECT_EQ(ours, theirs) << digits << " version " << version;
    }
}

TEST_F(Rss14Geometry, ZxingReadsTheLinearPartOfComposites) {
  // zxing-cpp 1.4 reads no composite component and does not apply the linkage flag: the linear part
  // of a composite reads "1", the 13 digits and a check digit over those 14 (as it reads zint's)
  for (std::int16_t version : {5, 6, 7, 8, 10, 11, 12, 13}) {
    ASSERT_TRUE(Prepare(version, "(17)070401(10)A123456"));
    DataBarGeometryParams p = ModuleParams(version);
    p.moduleWidth = 0.33;
    p.barHeight = 11;
    p.truncatedHeight = 5;
    p.stackedRowHeight = 2.5;
    p.rowHeight2D = 0.66;
    p.separatorHeight = 0.33;
    const Built b = Build(p);
    ASSERT_EQ(b.err, 0);
    const auto found = databar_testing::DecodeDrawing(*b.drawing, 3);
    ASSERT_EQ(found.size(), 1u) << "version " << version;
    EXPECT_EQ(found[0].format, "DataBar") << "version " << version;
    EXPECT_EQ(found[0].text, "104901234567893") << "version " << version;
  }
}

// ---- worked geometry cases (points; 1 mm = 72 / 25.4 pt)

constexpr double Pt(double mm) { return mm * 72.0 / 25.4; }

DataBarGeometryParams MmParams(std::int16_t version) {
  DataBarGeometryParams p;
  p.version = version;
  p.moduleWidth = 0.254;
  p.barHeight = 8;
  p.stackedRowHeight = 1.27;
  p.separatorHeight = 0.254;
  p.rowHeight2D = 0.508;
  p.linearTextShown = false;
  return p;
}

std::vector<AIRealPoint> Outline(const BarcodeDrawing& d) {
  return {d.paths[0].points, d.paths[0].points + d.paths[0].pointCount};
}

TEST_F(Rss14Geometry, BackgroundOutline) {
  const double X = Pt(0.254), r = Pt(0.508), s = Pt(0.254), h = Pt(8);
  // version 5, CC-A (17)070401(10)A123456 on 4 columns: 3 rows
  ASSERT_TRUE(Prepare(5, "(17)070401(10)A123456"));
  ASSERT_EQ(globals_->composite.rows, 3);
  const double H = 3 * r + s + h;
  Built b = Build(MmParams(5));
  ASSERT_EQ(b.err, 0);
  const std::vector<AIRealPoint> six = {{0, 0}, {101 * X, 0}, {101 * X, -H}, {5 * X, -H}, {5 * X, -3 * r}, {0, -3 * r}};
  ASSERT_EQ(Outline(*b.drawing).size(), six.size());
  for (std::size_t i = 0; i < six.size(); ++i) {
    EXPECT_NEAR(Outline(*b.drawing)[i].h, six[i].h, 1e-9) << "corner " << i;
    EXPECT_NEAR(Outline(*b.drawing)[i].v, six[i].v, 1e-9) << "corner " << i;
  }
  EXPECT_EQ(b.drawing->paths[0].closed, 1);
  EXPECT_EQ(b.drawing->paths[0].lineWidth, 0);

  // stacked with CC-A, 2 columns: the outline steps in to the separator's end (50 modules)
  ASSERT_TRUE(Prepare(7, "(17)070401(10)A123456"));
  const int rows = globals_->composite.rows;
  b = Build(MmParams(7));
  ASSERT_EQ(b.err, 0);
  const std::vector<AIRealPoint> outline = Outline(*b.drawing);
  ASSERT_EQ(outline.size(), 6u);
  // the component: 1 + 55 modules to its stop bar; its last light module stays outside the box, so
  // the box is the 56 modules the panel measures (zint's symbol has the same width)
  EXPECT_NEAR(outline[1].h, 56 * X, 1e-9);
  EXPECT_NEAR(outline[3].h, 50 * X, 1e-9);
  EXPECT_NEAR(outline[3].v, -rows * r, 1e-9);
  EXPECT_NEAR(outline[4].v, -(rows * r + s + Pt(1.27) + s + 1.4 * Pt(1.27)), 1e-9);

  // any margin gives the rectangle
  DataBarGeometryParams margin = MmParams(5);
  ASSERT_TRUE(Prepare(5, "(17)070401(10)A123456"));
  margin.bottomMargin = 0.1;
  b = Build(margin);
  ASSERT_EQ(b.err, 0);
  ASSERT_EQ(Outline(*b.drawing).size(), 4u);
  EXPECT_NEAR(Outline(*b.drawing)[2].h, 101 * X, 1e-9);
  EXPECT_NEAR(Outline(*b.drawing)[2].v, -(H + Pt(0.1)), 1e-9);
}

TEST_F(Rss14Geometry, StackedRowHeights) {
  const Built b = Build(MmParams(2));
  ASSERT_EQ(b.err, 0);
  std::set<double> lengths;
  for (int i = 1; i < b.drawing->pathCount; ++i) {
    const BarPath& bar = b.drawing->paths[i];
    lengths.insert(std::round((bar.points[0].v - bar.points[1].v) / Pt(1) * 1e6) / 1e6);
  }
  EXPECT_EQ(lengths, (std::set<double>{0.254, 1.27, 1.778})) << "separator, top row, bottom row (mm)";
  EXPECT_NEAR(Outline(*b.drawing)[2].v, -Pt(3.302), 1e-9) << "1.27 + 0.254 + 1.778 mm";
}

TEST_F(Rss14Geometry, BarWidthReduction) {
  struct Row {
    double scale, reduction, narrowestMm;
  };
  const Row rows[] = {{1, -100, 0.154}, {2, -100, 0.408}, {1, -254, 0}, {1, -400, 0}, {1, 50, 0.304}};
  for (const Row& row : rows) {
    DataBarGeometryParams p = MmParams(0);
    p.scale = row.scale;
    p.barWidthReduction = row.reduction;
    const Built b = Build(p);
    ASSERT_EQ(b.err, 0);
    double narrowest = 1e9;
    for (int i = 1; i < b.drawing->pathCount; ++i) narrowest = std::min(narrowest, b.drawing->paths[i].lineWidth);
    EXPECT_NEAR(narrowest, Pt(row.narrowestMm), 1e-9) << row.scale << " " << row.reduction;
    EXPECT_EQ(b.drawing->paths[0].lineWidth, 0) << "the background keeps no stroke";
  }
}

TEST_F(Rss14Geometry, TextRecords) {
  ASSERT_TRUE(Prepare(5, "(17)070401(10)A123456"));
  DataBarDrawInputs in;
  in.linearText = "(01)04901234567894";
  in.compositeText = "(17)070401(10)A123456";
  in.linearFace = {3, 7, 2};
  in.compositeFace = {4, 5, 1};
  DataBarGeometryParams p = MmParams(5);
  p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 1;
  p.linearTextShown = true;
  p.linearText.fontSize = 9;
  p.linearText.placement = 4;
  p.linearText.tracking = 20;
  p.compositeText.fontSize = 6;
  p.compositeText.placement = 10;
  p.compositeText.offsetX = 2;
  p.compositeText.tracking = -50;
  p.compositeText.ratio = 80;
  const double L = Pt(1), T = Pt(1), X = Pt(0.254);
  const double t = 3 * Pt(0.508) + Pt(0.254) + Pt(8);
  const double H = t + 2 * Pt(1);
  const double W = L + 101 * X + Pt(1);

  Built b = Build(p, in);
  ASSERT_EQ(b.err, 0);
  ASSERT_EQ(b.drawing->textCount, 2);
  const TextInfo& linear = b.drawing->textInfo[0];
  EXPECT_EQ(TextInfoText(linear), "(01)04901234567894");
  EXPECT_EQ(linear.justification, kJustifyCentre);
  EXPECT_NEAR(linear.x, (L + (L + 101 * X)) / 2, 1e-9) << "placement 4: centred on the linear symbol";
  EXPECT_NEAR(linear.y, -(H + 9), 1e-9) << "one font size below the box";
  EXPECT_EQ(linear.fontIndex, 3);
  EXPECT_EQ(linear.colorSlot, 1);
  EXPECT_EQ(linear.groupLevel, 0);
  EXPECT_EQ(linear.tracking, 20);
  const TextInfo& twoD = b.drawing->textInfo[1];
  EXPECT_EQ(TextInfoText(twoD), "(17)070401(10)A123456");
  EXPECT_EQ(twoD.justification, kJustifyLeft);
  EXPECT_NEAR(twoD.x, W + 2, 1e-9) << "placement 10: right of the box, plus the offset";
  EXPECT_NEAR(twoD.y, -T - t / 2 - ((5 + 1) / 2.0 - 1), 1e-9) << "centred on the bars";
  EXPECT_EQ(twoD.colorSlot, 2);
  EXPECT_EQ(twoD.tracking, -50) << "the 2-D record keeps its own tracking and ratio";
  EXPECT_EQ(twoD.horizontalScale, 80);
  EXPECT_EQ(b.drawing->paths[0].groupLevel, 1) << "text follows the background";

  p.joinedTexts = true;
  b = Build(p, in);
  ASSERT_EQ(b.drawing->textCount, 1);
  EXPECT_EQ(TextInfoText(b.drawing->textInfo[0]), "(01)04901234567894(17)070401(10)A123456");

  // the linear text off: no text at all, even with the 2-D text on
  p.joinedTexts = false;
  p.linearTextShown = false;
  b = Build(p, in);
  EXPECT_EQ(b.drawing->textCount, 0);

  // the table's other rows: above the box, left of the box
  const DataBarBox box{.left = 10, .linearEnd = 110, .width = 130, .height = 50, .top = 5, .barHeight = 40, .bottom = 5};
  EXPECT_EQ(PlaceDataBarText(2, box, 9, 7, 2).x, 110);
  EXPECT_EQ(PlaceDataBarText(2, box, 9, 7, 2).y, 2);
  EXPECT_EQ(PlaceDataBarText(6, box, 9, 7, 2).y, -12);
  EXPECT_EQ(PlaceDataBarText(8, box, 9, 7, 2).y, -43);
  EXPECT_EQ(PlaceDataBarText(8, box, 9, 7, 2).justification, kJustifyRight);
  EXPECT_EQ(PlaceDataBarText(12, box, 9, 7, 2).x, 0);
}

TEST_F(Rss14Geometry, AnchorCentre) {
  const DataBarGeometryParams p = MmParams(0);
  const double W = 96 * Pt(0.254), H = Pt(8);
  DataBarDrawInputs in;
  in.ctx.originAnchor = 4;
  in.ctx.legacyBearerOrigin = true;  // ignored: DataBar always applies the anchor
  const auto place = [&](bool replaced) {
    in.ctx.regenerating = replaced;
    Built b;
    b.drawing->pathCount = 200;
    EXPECT_EQ(b.drawing->AllocPaths(), 0);
    b.placement = {1, 0, 0, 1, 100, 200};
    EXPECT_EQ(BuildRss14Geometry(p, kDigits, in, *b.drawing, b.placement), 0);
    return b;
  };
  const Built fresh = place(false);
  EXPECT_NEAR(fresh.drawing->paths[0].points[0].h, 100, 1e-9) << "a new symbol's top-left corner stays";
  EXPECT_NEAR(fresh.drawing->paths[0].points[0].v, 200, 1e-9);
  EXPECT_NEAR(fresh.placement.tx, 100 + W / 2, 1e-9) << "the placement point moves to the centre";
  EXPECT_NEAR(fresh.placement.ty, 200 - H / 2, 1e-9);
  const Built replaced = place(true);
  EXPECT_NEAR(replaced.drawing->paths[0].points[0].h, 100 - W / 2, 1e-9) << "a replaced symbol is centred";
  EXPECT_NEAR(replaced.drawing->paths[0].points[0].v, 200 + H / 2, 1e-9);
}

TEST_F(Rss14Geometry, RefusesWhatItCannotDraw) {
  ASSERT_TRUE(Prepare(10, "(17)070401(10)A123456"));
  // too few paths for the component's bars: refused before writing past the list
  EXPECT_EQ(Build(MmParams(10), {}, 20).err, kBadParameterErr);
  // room for the component but not for the linear bars
  EXPECT_EQ(Build(MmParams(10), {}, 1 + CountCompositeBars() + 10).err, kBadParameterErr);
  EXPECT_EQ(Build(MmParams(4)).err, kBadParameterErr) << "a list separator is no version";
  BarcodeDrawing d;
  d.pathCount = 100;
  ASSERT_EQ(d.AllocPaths(), 0);
  AIRealMatrix m{1, 0, 0, 1, 0, 0};
  EXPECT_EQ(BuildRss14Geometry(MmParams(0), "049012345678", {}, d, m), kBadParameterErr) << "12 digits";
}

}  // namespace rss14_geometry_testing
