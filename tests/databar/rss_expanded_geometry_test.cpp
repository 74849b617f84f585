// GS1 DataBar Expanded and Expanded Stacked geometry: sizes, module rows (separators included)
// against zint's, alone and under CC-A and CC-B, the special last row, the separators' finder
// directions, and zxing-cpp reading the rendered symbols.
#include "symbologies/databar/rss_expanded_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/rss_expanded.h"
#include "tests/databar/databar_rows.h"
#include "tests/databar/databar_work_record.h"
#include "tests/support/zint_bars.h"

namespace rss_expanded_geometry_testing {

using databar_testing::DrawnRows;
using databar_testing::ToPascalText;
using databar_testing::Trimmed;

constexpr double kModuleMm = 25.4 / 72.0;  // one module = one point
constexpr const char* kWeight = "(01)98898765432106(3103)001750";  // 6 symbol characters, finders 1, 4, 3
constexpr const char* kLot = "(01)98898765432106(10)12345678901234567890";  // 12 symbol characters

constexpr int kZintExpanded = 31, kZintExpandedStacked = 81, kZintExpandedCc = 134, kZintExpandedStackedCc = 139;

std::string ZintData(std::string s) {
  for (char& c : s) c = c == '(' ? '[' : c == ')' ? ']' : c;
  return s;
}

DataBarGeometryParams ModuleParams(std::int16_t version, std::int16_t segments = 4) {
  DataBarGeometryParams p;
  p.version = version;
  p.moduleWidth = kModuleMm;
  p.barHeight = p.rowHeight2D = p.separatorHeight = kModuleMm;
  p.segmentsPerRow = segments;
  p.linearTextShown = false;
  return p;
}

class RssExpandedGeometry : public databar_testing::ExpandedWorkRecord {
 protected:
  // The linear data check of a version (and, for a composite, the 2-D check after it).
  std::string Check(std::int16_t version, const std::string& typed, const std::string& twoD = "") {
    const int composite = RssExpandedCompositeOf(version);
    PascalText data = ToPascalText(typed);
    std::int16_t flag = 0;
    char check[2];
    EXPECT_EQ(EncodeRssExpanded(data, flag, RssExpandedStackedOf(version), composite > 0, "", check), 1) << typed;
    if (composite > 0) {
      globals_->composite.kind = composite == 1 ? kCompositeCcA : kCompositeCcB;
      PascalText d2 = ToPascalText(twoD);
      EXPECT_EQ(CheckCompositeData(d2, "", RssExpandedStackedOf(version) ? 10 : 9), 1) << twoD;
    }
    return globals_->bitStr_RSSExp;
  }
  struct Built {
    std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
    AIErr err = 0;
  };
  Built Build(const DataBarGeometryParams& p, const std::string& bits) {
    Built b;
    b.drawing->pathCount = 1500;
    EXPECT_EQ(b.drawing->AllocPaths(), 0);
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    b.err = BuildRssExpandedGeometry(p, bits, {}, *b.drawing, placement);
    return b;
  }
  // Our module rows of a version, as wide as zint's (the columns beyond them must be light).
  std::vector<std::string> Rows(std::int16_t version, const std::string& typed, std::int16_t segments,
                                std::size_t width, const std::string& twoD = "") {
    const std::string bits = Check(version, typed, twoD);
    const Built b = Build(ModuleParams(version, segments), bits);
    EXPECT_EQ(b.err, 0);
    std::vector<std::string> rows = DrawnRows(*b.drawing);
    for (std::string& r : rows) {
      if (r.size() > width) {
        EXPECT_EQ(r.find('1', width), std::string::npos);
        r.resize(width);
      }
      r.resize(width, '0');
    }
    return rows;
  }
};

TEST(RssExpandedSize, Widths) {
  EXPECT_EQ(ExpandedRowModules(4), 102);
  EXPECT_EQ(ExpandedRowModules(22), 543);
  EXPECT_NEAR(MeasureRssExpandedSize(0, 22, 4, 0.254, 1, 2, 0), 543 * 0.254 + 3, 1e-9);
  EXPECT_NEAR(MeasureRssExpandedSize(1, 22, 4, 0.254, 1, 2, 1), 102 * 0.254, 1e-9) << "stacked: one row, bars only";
  EXPECT_NEAR(MeasureRssExpandedSize(7, 6, 20, 0.254, 0, 0, 1), ExpandedRowModules(6) * 0.254, 1e-9);
  // every element list spans its modules
  for (int f = 3; f <= 21; ++f) {
    const std::string bits(static_cast<std::size_t>(12 * f), '1');
    std::array<std::int32_t, kExpandedMostElements> e{};
    const int n = ComputeExpandedElements(bits, false, 0, e);
    int modules = 0;
    for (int i = 0; i < n; ++i) modules += e[static_cast<std::size_t>(i)];
    EXPECT_EQ(modules, ExpandedRowModules(f + 1)) << f << " data characters";
  }
}

TEST_F(RssExpandedGeometry, ExpandedEqualsZint) {
  for (const char* typed : {kWeight, kLot, "(01)98898765432106(3922)00599", "(01)04901234567894(3103)001750",
                            "(01)98898765432106(3102)012345(15)991231", "(21)1234567890123"}) {
    const auto zint = testing_support::ZintSymbol(kZintExpanded, ZintData(typed));
    ASSERT_EQ(zint.error, "") << typed;
    EXPECT_EQ(Rows(0, typed, 4, static_cast<std::size_t>(zint.width)), zint.rows) << typed;
  }
}

TEST_F(RssExpandedGeometry, ExpandedStackedEqualsZint) {
  struct Row {
    const char* typed;
    std::int16_t segments;
  };
  // 2 and 6 per row: an odd number of pairs, every row left to right (6 per row with 12 symbol
  // characters shows the finder directions of the separators); 4 and 8: even-numbered rows reversed
  const Row rows[] = {{kLot, 2}, {kLot, 4}, {kLot, 6}, {kWeight, 2}, {kWeight, 6}, {"(21)1234567890123", 4},
                      {"(01)98898765432106(91)1234567890123456789012345678901234", 8}};
  for (const Row& row : rows) {
    testing_support::ZintOptions o;
    o.option2 = row.segments / 2;
    const auto zint = testing_support::ZintSymbol(kZintExpandedStacked, ZintData(row.typed), o);
    ASSERT_EQ(zint.error, "") << row.typed;
    EXPECT_EQ(Rows(1, row.typed, row.segments, static_cast<std::size_t>(zint.width)), zint.rows)
        << row.typed << " " << row.segments << " per row";
  }
}

TEST_F(RssExpandedGeometry, SpecialLastRow) {
  // 4 per row, 6 symbol characters: row 2 holds 2, drawn left to right one module further right; zint
  // draws it alike but keeps 5 leading light modules in its separator, where ours keeps 3 (+ the shift)
  testing_support::ZintOptions o;
  o.option2 = 2;
  auto zint = testing_support::ZintSymbol(kZintExpandedStacked, ZintData(kWeight), o);
  ASSERT_EQ(zint.error, "");
  auto ours = Rows(1, kWeight, 4, static_cast<std::size_t>(zint.width));
  ASSERT_EQ(ours.size(), 5u);
  for (std::size_t r = 0; r < 5; ++r) {
    if (r == 3) continue;
    EXPECT_EQ(ours[r], zint.rows[r]) << "row " << r;
  }
  EXPECT_EQ(ours[3].substr(5), zint.rows[3].substr(5));
  EXPECT_EQ(ours[3].substr(0, 4), "0000");

  // 8 per row, 12 symbol characters: zint reads its row 2 right to left from the left margin, ours
  // is the same row in its natural order, one module right; the separator above follows it
  o.option2 = 4;
  zint = testing_support::ZintSymbol(kZintExpandedStacked, ZintData(kLot), o);
  ASSERT_EQ(zint.error, "");
  ours = Rows(1, kLot, 8, static_cast<std::size_t>(zint.width));
  ASSERT_EQ(ours.size(), 5u);
  for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(ours[r], zint.rows[r]) << "row " << r;
  const std::string& zintLast = zint.rows[4];
  const auto length = static_cast<std::size_t>(ExpandedRowModules(4));  // the last row's 4 characters
  std::string natural(zintLast.substr(0, length));
  std::reverse(natural.begin(), natural.end());
  EXPECT_EQ(ours[4].substr(1, length), natural);
  EXPECT_EQ(ours[4][0], '0');
  EXPECT_EQ(ours[3].substr(0, 4), "0000");
}

TEST_F(RssExpandedGeometry, CompositesEqualZint) {
  struct Row {
    std::int16_t version;
    const char* typed;
    std::int16_t segments;
  };
  const Row rows[] = {{3, kWeight, 4}, {6, kWeight, 4}, {4, kWeight, 4}, {7, kWeight, 4}, {4, kLot, 6}, {7, kLot, 4}};
  // (zint 2.11 draws Expanded Stacked composites with at least 4 per row)
  for (const Row& row : rows) {
    const int composite = RssExpandedCompositeOf(row.version);
    const bool stacked = RssExpandedStackedOf(row.version);
    for (const char* twoD : {"(11)991231(10)ABC123", "(21)12345678"}) {
      testing_support::ZintOptions o;
      o.primary = ZintData(row.typed);
      o.option1 = composite;
      if (stacked) o.option2 = row.segments / 2;
      const auto zint = testing_support::ZintSymbol(stacked ? kZintExpandedStackedCc : kZintExpandedCc,
                                                    ZintData(twoD), o);
      ASSERT_EQ(zint.error, "") << row.typed;
      const auto ours = Rows(row.version, row.typed, row.segments, static_cast<std::size_t>(zint.width) + 4, twoD);
      EXPECT_EQ(Trimmed(ours), Trimmed(zint.rows)) << row.typed << " version " << row.version << " " << twoD;
    }
  }
}

TEST(RssExpandedSeparators, FinderRegionsFollowEachFinder) {
  // sequence 1, 4, 3: the reversed finder 4's wide part is its last 13 modules (70-82), and finder 3
  // is natural again at 117-129; the separator alternates over exactly those regions
  std::array<std::int32_t, kExpandedMostElements> e{};
  const int n = ComputeExpandedElements(std::string(60, '0') , false, 0, e);
  ASSERT_GT(n, 0);
  const std::vector<std::string> linear = databar_testing::ExpandElementRows({e.data(), static_cast<std::size_t>(n)});
  std::array<std::int32_t, 200> runs{};
  const int count = BuildExpandedCompositeSeparator(runs, {e.data(), static_cast<std::size_t>(n)});
  const std::vector<std::string> sep = databar_testing::ExpandSeparatorRows({runs.data(), static_cast<std::size_t>(count)});
  ASSERT_EQ(sep.size(), 1u);
  ASSERT_EQ(sep[0].size(), linear[0].size());
  EXPECT_EQ(sep[0].substr(0, 4), "0000");
  EXPECT_EQ(sep[0].substr(sep[0].size() - 4), "0000");
  const auto insideWide = [](std::size_t m) {
    return (m >= 19 && m < 32) || (m >= 70 && m < 83) || (m >= 117 && m < 130);
  };
  for (std::size_t m = 4; m + 4 < sep[0].size(); ++m) {
    if (insideWide(m)) {
      if (linear[0][m] == '1') {
        EXPECT_EQ(sep[0][m], '0') << m;
      } else {
        EXPECT_NE(sep[0][m], sep[0][m - 1]) << m;
      }
    } else {
      EXPECT_NE(sep[0][m], linear[0][m]) << m;
    }
  }
}

TEST_F(RssExpandedGeometry, ZxingReadsTheRenderedSymbols) {
  struct Row {
    std::int16_t version;
    const char* typed;
    std::int16_t segments;
  };
  const Row rows[] = {{0, kWeight, 4}, {0, kLot, 4},  {1, kWeight, 4}, {1, kLot, 2},  {1, kLot, 4},
                      {1, kLot, 6},    {1, kLot, 8},  {1, kWeight, 2}, {3, kWeight, 4}, {7, kLot, 4},
                      {4, kLot, 6},    {6, "(01)98898765432106(3102)012345(15)991231", 4}};
  for (const Row& row : rows) {
    const std::string bits = Check(row.version, row.typed, "(21)12345678");
    DataBarGeometryParams p = ModuleParams(row.version, row.segments);
    p.moduleWidth = 0.33;
    p.barHeight = 8;
    p.separatorHeight = 0.33;
    p.rowHeight2D = 0.66;
    const Built b = Build(p, bits);
    ASSERT_EQ(b.err, 0);
    const auto found = databar_testing::DecodeDrawing(*b.drawing, 3);
    ASSERT_EQ(found.size(), 1u) << row.typed << " version " << row.version << " " << row.segments;
    EXPECT_EQ(found[0].format, "DataBarExpanded");
    EXPECT_EQ(found[0].text, row.typed) << "version " << row.version << " " << row.segments;
  }
}

TEST_F(RssExpandedGeometry, Outlines) {
  const auto corners = [](const BarcodeDrawing& d) {
    std::vector<std::pair<double, double>> c;
    for (int i = 0; i < d.paths[0].pointCount; ++i) c.emplace_back(d.paths[0].points[i].h, d.paths[0].points[i].v);
    return c;
  };
  using Corners = std::vector<std::pair<double, double>>;
  // stacked, 4 per row, 6 symbol characters: the special last row ends at 1 + 53 modules; every height
  // one module, so H = 2 rows + 3 separator rows
  Built b = Build(ModuleParams(1, 4), Check(1, kWeight));
  ASSERT_EQ(b.err, 0);
  EXPECT_EQ(corners(*b.drawing), (Corners{{0, 0}, {102, 0}, {102, -3}, {54, -3}, {54, -5}, {0, -5}}));
  // one row under CC-A (4 columns from module 2, ending at 102 with its last light module): the
  // component's step, then the full width
  const std::string bits = Check(3, kWeight, "(21)12345678");
  const int R = globals_->composite.rows;
  b = Build(ModuleParams(3), bits);
  ASSERT_EQ(b.err, 0);
  const double H = R + 2.0, Q = R + 1.0;
  EXPECT_EQ(corners(*b.drawing), (Corners{{1, 0}, {102, 0}, {102, -R}, {151, -R}, {151, -H}, {0, -H}, {0, -Q}, {1, -Q}}));
  // any margin: the rectangle with the margins
  DataBarGeometryParams p = ModuleParams(0);
  p.leftMargin = p.rightMargin = 2 * kModuleMm;
  b = Build(p, Check(0, kWeight));
  ASSERT_EQ(b.err, 0);
  ASSERT_EQ(b.drawing->paths[0].pointCount, 4);
  EXPECT_NEAR(b.drawing->paths[0].points[2].h, 155, 1e-9);
}

TEST_F(RssExpandedGeometry, WidthsFromTheWorkRecord) {
  // 6 symbol characters, 4 per row: two rows, one break of four elements
  Check(1, kWeight);
  std::array<std::int32_t, kExpandedMostElements> widths{};
  std::int16_t count = 0;
  ComputeExpandedWidths(widths, count, true, 4);
  EXPECT_EQ(count, 2 + 8 * 6 + 3 * 5 + 2 + 4);
  // a refused check empties the encoded data: nothing is written
  PascalText data = ToPascalText("(21)\x80");
  std::int16_t flag = 0;
  char check[2];
  ASSERT_EQ(EncodeRssExpanded(data, flag, true, false, "", check), 0);
  count = 0;
  ComputeExpandedWidths(widths, count, true, 4);
  EXPECT_EQ(count, 0);
}

TEST_F(RssExpandedGeometry, RefusesWhatItCannotDraw) {
  const std::string bits = Check(0, kWeight);
  EXPECT_EQ(Build(ModuleParams(2), bits).err, kBadParameterErr) << "a list separator is no version";
  EXPECT_EQ(Build(ModuleParams(0), bits.substr(1)).err, kBadParameterErr) << "not whole symbol characters";
  EXPECT_EQ(Build(ModuleParams(1, 3), bits).err, kBadParameterErr) << "an odd number per row";
  auto d = std::make_unique<BarcodeDrawing>();
  d->pathCount = 10;
  ASSERT_EQ(d->AllocPaths(), 0);
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  EXPECT_EQ(BuildRssExpandedGeometry(ModuleParams(0), bits, {}, *d, placement), kBadParameterErr) << "no room";
}

}  // namespace rss_expanded_geometry_testing
