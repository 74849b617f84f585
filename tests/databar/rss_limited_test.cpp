// GS1 DataBar Limited: the indicator-digit rule, sizes, the 47-element list against zint over many
// GTINs (every check character among them), and whole composite symbols with their outline.
#include "symbologies/databar/rss_limited.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/composite/composite_rows.h"
#include "tests/databar/databar_rows.h"
#include "tests/databar/databar_work_record.h"
#include "tests/support/zint_bars.h"

namespace rss_limited_testing {

using databar_testing::DrawnRows;
using databar_testing::ToPascalText;
using databar_testing::Trimmed;

// The symbology numbers handed to the zint wrapper: DataBar Limited alone, and with its composite
// component.
constexpr int kZintLimited = 30, kZintLimitedCc = 133;
// With the module width and every row height at one point, each drawn row is one module tall and
// path coordinates count modules. This lets `DrawnRows` be compared with zint's rows module for
// module, and the outline's points read as module counts.
constexpr double kModuleMm = 25.4 / 72.0;  // one module = one point
// Thirteen digits with indicator 0 and no AI, the linear data for every geometry test.
constexpr const char* kDigits = "0490123456789";

class RssLimited : public databar_testing::DataBarWorkRecord {};

TEST_F(RssLimited, IndicatorDigit) {
  struct Row {
    const char* typed;
    int accepted;
  };
  // Indicators 2 and 9 are refused and 0 and 1 accepted, with a typed check digit that fits.
  const Row rows[] = {{"(01)24901234567894", 0}, {"(01)94901234567894", 0}, {"(01)14901234567891", 1},
                      {"(01)04901234567894", 1}};
  for (const Row& row : rows) {
    PascalText data = ToPascalText(row.typed);
    char check[2];
    EXPECT_EQ(EncodeRssLimited(data, check), row.accepted) << row.typed;
    // A refusal still writes "?" into the check text.
    if (!row.accepted) {
      EXPECT_STREQ(check, "?");
    }
  }
  // Thirteen digits: the check digit is computed ("1"), and the record keeps the 13 digits without
  // AI or check digit as a Pascal string (length in byte 0).
  PascalText data = ToPascalText("(01)1490123456789");
  char check[2];
  ASSERT_EQ(EncodeRssLimited(data, check), 1);
  EXPECT_STREQ(check, "1");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(globals_->encodedData.data() + 1), globals_->encodedData[0]),
            "1490123456789");
  // the widths of the record's digits; none after a refusal emptied it
  std::array<std::int32_t, kLimitedElements> widths{};
  std::int16_t count = 0;
  ComputeLimitedWidths(widths, count, false);
  EXPECT_EQ(count, kLimitedElements);
  data = ToPascalText("(01)2490123456789");
  ASSERT_EQ(EncodeRssLimited(data, check), 0);
  // The refusal emptied the encoded data, so `ComputeLimitedWidths` leaves the count at 0 instead
  // of returning stale widths.
  count = 0;
  ComputeLimitedWidths(widths, count, false);
  EXPECT_EQ(count, 0);
}

TEST(RssLimitedSize, Widths) {
  // At 0.254 mm a module, 20.066 mm is 79 modules for versions 0 and 2, and 22.606 mm is 89 for
  // version 4. The third and fourth arguments add 3 mm unless the fifth is 1.
  EXPECT_NEAR(MeasureRssLimitedSize(0, 0.254, 0, 0, 0), 20.066, 1e-9);
  EXPECT_NEAR(MeasureRssLimitedSize(2, 0.254, 0, 0, 0), 20.066, 1e-9);
  EXPECT_NEAR(MeasureRssLimitedSize(4, 0.254, 0, 0, 0), 22.606, 1e-9);
  EXPECT_NEAR(MeasureRssLimitedSize(0, 0.254, 1, 2, 0), 23.066, 1e-9);
  EXPECT_NEAR(MeasureRssLimitedSize(0, 0.254, 1, 2, 1), 20.066, 1e-9);
  EXPECT_NEAR(MeasureRssLimitedSize(1, 0.254, 1, 2, 0), 3, 1e-9) << "a list separator: the margins";
  // Boundary pairs: 183063 is the last value of group 0 and 183064 the first of group 1; past
  // 2013570, the end of group 6, no group is found.
  EXPECT_EQ(FindLimitedGroup(183063), 0);
  EXPECT_EQ(FindLimitedGroup(183064), 1);
  EXPECT_EQ(FindLimitedGroup(2013570), 6);
  EXPECT_EQ(FindLimitedGroup(2013571), -1);
}

TEST(RssLimitedWidths, RowsEqualZintsOverManyGtinsAndEveryCheckCharacter) {
  // zint 2.11 takes the 13 digits without an AI and ends with the same 5-module light space
  std::mt19937 random(24724);
  std::set<std::string> checkCharacters;
  for (int i = 0; i < 2000; ++i) {
    std::string digits(1, static_cast<char>('0' + random() % 2));
    for (int k = 0; k < 12; ++k) digits += static_cast<char>('0' + random() % 10);
    std::array<std::int32_t, kLimitedElements> e{};
    ASSERT_EQ(ComputeLimitedElements(digits, false, e), kLimitedElements);
    const auto ours = databar_testing::ExpandElementRows(e);
    const auto zint = testing_support::ZintSymbol(kZintLimited, digits);
    ASSERT_EQ(zint.error, "") << digits;
    ASSERT_EQ(ours, zint.rows) << digits;
    // Modules 28 to 45 of the row hold the check character; counting the distinct ones shows every
    // entry of the table was met.
    checkCharacters.insert(ours[0].substr(28, 18));
  }
  EXPECT_EQ(checkCharacters.size(), kLimitedCheckCharacters.size());
}

DataBarGeometryParams ModuleParams(std::int16_t version) {
  DataBarGeometryParams p;
  p.version = version;
  p.moduleWidth = kModuleMm;
  p.barHeight = p.rowHeight2D = p.limitedSeparatorHeight = kModuleMm;
  p.linearTextShown = false;
  return p;
}

class RssLimitedGeometry : public databar_testing::DataBarWorkRecord {
 protected:
  bool Prepare(std::int16_t version, const std::string& typed) {
    // Version 2 takes CC-A and version 4 CC-B. The check fills `globals_->composite`, which the
    // geometry build then reads, so `Prepare` must come first.
    globals_->composite.kind = version == 2 ? kCompositeCcA : kCompositeCcB;
    PascalText data = ToPascalText(typed);
    return CheckCompositeData(data, "", 8) == 1;
  }
  struct Built {
    std::unique_ptr<BarcodeDrawing> drawing = std::make_unique<BarcodeDrawing>();
    AIErr err = 0;
  };
  Built Build(const DataBarGeometryParams& p) {
    Built b;
    // The drawing's path room is set before allocation; the identity placement keeps coordinates
    // unscaled.
    b.drawing->pathCount = 600;
    EXPECT_EQ(b.drawing->AllocPaths(), 0);
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    b.err = BuildRssLimitedGeometry(p, kDigits, {}, *b.drawing, placement);
    return b;
  }
};

TEST_F(RssLimitedGeometry, CompositesEqualZint) {
  for (std::int16_t version : {0, 2, 4}) {
    for (const char* twoD : {"(17)070401(10)A123456", "(21)12345678"}) {
      // Version 0 has no composite component, so nothing is prepared.
      if (version > 0) {
        ASSERT_TRUE(Prepare(version, twoD));
      }
      const Built b = Build(ModuleParams(version));
      ASSERT_EQ(b.err, 0);
      testing_support::ZintOptions o;
      o.primary = kDigits;
      // zint's option 1 picks CC-A (1) or CC-B (2), matching `Prepare`.
      o.option1 = version == 2 ? 1 : 2;
      std::string data = twoD;
      // zint takes AIs in square brackets.
      for (char& c : data) c = c == '(' ? '[' : c == ')' ? ']' : c;
      const auto zint = version == 0 ? testing_support::ZintSymbol(kZintLimited, kDigits)
                                     : testing_support::ZintSymbol(kZintLimitedCc, data, o);
      ASSERT_EQ(zint.error, "");
      EXPECT_EQ(Trimmed(DrawnRows(*b.drawing)), Trimmed(zint.rows)) << "version " << version << " " << twoD;
    }
  }
}

TEST_F(RssLimitedGeometry, ComponentSeparatorAndOutline) {
  for (std::int16_t version : {2, 4}) {
    ASSERT_TRUE(Prepare(version, "(17)070401(10)A123456"));
    const int R = globals_->composite.rows;
    const Built b = Build(ModuleParams(version));
    ASSERT_EQ(b.err, 0);
    const std::vector<std::string> rows = DrawnRows(*b.drawing);
    // The rows are R component rows, one separator and one linear row.
    ASSERT_EQ(static_cast<int>(rows.size()), R + 2);
    // Version 4 shifts the linear symbol right by 10 modules: the component ends at 84, the linear
    // symbol at 10 + 79 = 89.
    const std::size_t componentEnd = version == 2 ? 74 : 84, linearEnd = version == 2 ? 79 : 89;
    const std::size_t x0 = version == 2 ? 0 : 10;
    // the component's last dark module is its stop's last bar, one light module before its end
    EXPECT_EQ(rows[0].rfind('1') + 2, componentEnd) << version;
    // the separator: 74 modules from the linear symbol's start, 4 light modules at each end
    const std::string& sep = rows[static_cast<std::size_t>(R)];
    EXPECT_EQ(sep.substr(0, x0 + 4), std::string(x0 + 4, '0')) << version;
    EXPECT_LE(sep.rfind('1'), x0 + 69) << version;
    EXPECT_EQ(sep.find('1', x0 + 70), std::string::npos) << version;
    // `rfind` + 1 is just past the last bar; 5 more light modules reach the end.
    EXPECT_EQ(rows.back().rfind('1') + 6, linearEnd) << "the linear symbol ends with 5 light modules";
    const BarPath& outline = b.drawing->paths[0];
    // Version 2's parts share a left edge (6 points); version 4's outline steps in at the linear
    // symbol (8 points).
    ASSERT_EQ(outline.pointCount, version == 2 ? 6 : 8);
    EXPECT_DOUBLE_EQ(outline.points[1].h, static_cast<double>(componentEnd));
    EXPECT_DOUBLE_EQ(outline.points[3].h, static_cast<double>(linearEnd));
    // Vertical coordinates run downward as negatives, so the bottom lies at -(R + 2) modules.
    EXPECT_DOUBLE_EQ(outline.points[4].v, -(R + 2.0));
    if (version == 4) {
      EXPECT_DOUBLE_EQ(outline.points[5].h, 10.0);
      EXPECT_DOUBLE_EQ(outline.points[6].v, -static_cast<double>(R));
    }
  }
}

}  // namespace rss_limited_testing
