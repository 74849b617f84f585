// GS1 DataBar-14: the data check against its worked cases, the sizes, the module rows of all four
// versions and their separators against zint's, and zxing-cpp reading symbols drawn from the lists.
#include "symbologies/databar/rss14.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "barcode/merge_data/merge_field_rule.h"
#include "plugin/globals.h"
#include "tests/databar/databar_rows.h"
#include "tests/support/render_decode.h"
#include "tests/support/zint_bars.h"

namespace {

using databar_testing::DrawModuleRows;
using databar_testing::ExpandElementRows;
using databar_testing::ExpandSeparatorRows;
using testing_support::ZintOptions;
using testing_support::ZintSymbol;

std::string WorkString(const PascalText& t) { return {reinterpret_cast<const char*>(t.data() + 1), t[0]}; }

PascalText MakePascal(const std::string& s) {
  PascalText p{};
  p[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), p.begin() + 1);
  return p;
}

class Rss14WorkRecord : public testing::Test {
 protected:
  void SetUp() override {
    globals_ = std::make_unique<QaviGlobals>();
    gQaviGlobals = globals_.get();
  }
  void TearDown() override { gQaviGlobals = nullptr; }
  std::unique_ptr<QaviGlobals> globals_;
};

// ---- data

TEST_F(Rss14WorkRecord, DataCheckCompletesTheGtin) {
  struct Row {
    std::string data;
    int ok;
    std::string text;     // the data after the check, and the display text
    std::string encoded;  // the 13 encoded digits
    char check;
    const char* source;
  };
  const std::string spaced = "(01)0490123456789" + std::string(254 - 17, ' ');
  // The linear data are one element string, (01) and the GTIN's 14 digits: what else was once made
  // as (01) ("(02)...", "(17)...", letters among the digits) is refused with its fault named.
  const Row rows[] = {
      {"(01)0490123456789", 1, "(01)04901234567894", "0490123456789", '4', "13 digits: check digit 4 appended"},
      {"(01)04901234567894", 1, "(01)04901234567894", "0490123456789", '4', "14 digits with their check digit"},
      {"(01)04901234567890", 0, "(01)04901234567890", "", '?', "a wrong 14th digit: refused, never replaced"},
      {"0104901234567894", 1, "0104901234567894", "0490123456789", '4', "without brackets: digits only"},
      {"0104901234567890", 0, "0104901234567890", "", '?', "without brackets, a wrong 14th digit refused too"},
      {"01 0490123456789", 1, "01 04901234567894", "0490123456789", '4', "a space as the delimiter"},
      {"(02)04901234567894", 0, "(02)04901234567894", "", '?', "(02) is not the linear data's AI"},
      {"(17)04901234567894", 0, "(17)04901234567894", "", '?', "(17) neither"},
      {"0204901234567894", 0, "0204901234567894", "", '?', "nor without brackets"},
      {"(01)04901234567894(10)A", 0, "(01)04901234567894(10)A", "", '?', "a second element string"},
      {"(01)049012345X6789", 0, "(01)049012345X6789", "", '?', "a letter among the digits"},
      {"(01)0490-1234 5678 9x", 0, "(01)0490-1234 5678 9x", "", '?', "other characters are refused"},
      {"(01)049012345678", 0, "(01)049012345678", "", '?', "12 digits refused"},
      {"(01)049012345678901", 0, "(01)049012345678901", "", '?', "15 digits refused"},
      {"", 0, "", "", '?', "empty"},
      {spaced, 0, spaced, "", '?', "spaces after the digits"},
  };
  for (const Row& row : rows) {
    PascalText data = MakePascal(row.data);
    char check[2] = {'x', 'x'};
    EXPECT_EQ(EncodeRss14(data, check), row.ok) << row.source;
    EXPECT_EQ(WorkString(data), row.text) << row.source;
    EXPECT_EQ(check[0], row.check) << row.source;
    EXPECT_EQ(check[1], '\0') << row.source;
    EXPECT_EQ(WorkString(globals_->encodedData), row.encoded) << row.source;
    EXPECT_EQ(WorkString(globals_->readableText), row.ok ? row.text : "") << row.source;
  }
}

// A data-merge field's key is taken as typed: 13 digits after (01) could be a GTIN-14 without its
// check digit or a JAN-13 without its leading 0, and are refused (the plain GTIN read without the
// general reading must not complete them); 14 with their check digit are made as in the panel.
TEST_F(Rss14WorkRecord, RecordFieldsKeyIsTakenWhole) {
  const struct {
    std::string data;
    int ok;
    const char* source;
  } rows[] = {
      {"(01)4901234567894", 0, "a JAN-13 after (01)"},
      {"(01)0490123456789", 0, "13 digits after (01)"},
      {"0104901234567894", 1, "14 digits without brackets"},
      {"(01)04901234567894", 1, "14 digits with their check digit"},
      {"(01)04901234567890", 0, "a wrong 14th digit"},
  };
  const RecordFieldReading field;
  for (const auto& row : rows) {
    PascalText data = MakePascal(row.data);
    char check[2] = {};
    EXPECT_EQ(EncodeRss14(data, check), row.ok) << row.source;
    EXPECT_EQ(WorkString(data), row.data) << row.source << ": the field is never completed";
  }
}

TEST_F(Rss14WorkRecord, WidthsComeFromTheRecordsDigitsOnly) {
  PascalText data = MakePascal("(01)0490123456789");
  char check[2];
  ASSERT_EQ(EncodeRss14(data, check), 1);
  std::array<std::int32_t, kRss14StackedElements> widths{}, expected{};
  std::int16_t count = -1;
  bool finder3 = false, expectedFinder3 = false;
  ComputeRss14Widths(widths, count, true, false, finder3);
  EXPECT_EQ(count, ComputeRss14Elements("0490123456789", true, false, expected, expectedFinder3));
  EXPECT_EQ(widths, expected);

  PascalText refused = MakePascal("(01)049012345678");
  EncodeRss14(refused, check);
  widths.fill(7);
  count = -1;
  ComputeRss14Widths(widths, count, false, false, finder3);
  EXPECT_EQ(count, -1) << "nothing written without 13 digits";
  EXPECT_EQ(widths[0], 7);
}

TEST(Rss14, Sizes) {
  struct Row {
    std::int16_t version, sizeBasis;
    double left, right, mm;
    const char* source;
  };
  const Row rows[] = {
      {0, 0, 0, 0, 24.384, "Omnidirectional: 96 x 0.254"},
      {2, 0, 0, 0, 12.7, "Stacked: 50 x 0.254"},
      {5, 0, 0, 0, 25.654, "Omnidirectional CC-A: 101 x 0.254"},
      {13, 0, 0, 0, 56 * 0.254, "Stacked Omnidirectional CC-B: 56 modules"},
      {1, 0, 1.5, 2, 24.384 + 3.5, "margins counted"},
      {1, 1, 1.5, 2, 24.384, "size basis 1: bars only"},
      {4, 0, 1.5, 2, 3.5, "a list separator: the margins alone"},
  };
  for (const Row& row : rows)
    EXPECT_NEAR(MeasureRss14Size(row.version, 0.254, row.left, row.right, row.sizeBasis), row.mm, 1e-9) << row.source;
}

// ---- module rows against zint

struct Rss14Lists {
  std::vector<std::int32_t> linear, stacked;
  bool finder3 = false;
};
Rss14Lists ListsOf(const std::string& digits, bool linkage) {
  Rss14Lists l;
  std::array<std::int32_t, kRss14StackedElements> e{};
  l.linear.assign(e.begin(), e.begin() + ComputeRss14Elements(digits, false, linkage, e, l.finder3));
  l.stacked.assign(e.begin(), e.begin() + ComputeRss14Elements(digits, true, linkage, e, l.finder3));
  return l;
}

std::vector<std::int32_t> Runs(void (*build)(std::span<std::int32_t>, std::int16_t&, std::span<const std::int32_t>),
                               const std::vector<std::int32_t>& elements) {
  std::array<std::int32_t, kRssSeparatorMostRuns> w{};
  std::int16_t count = 0;
  build(w, count, elements);
  return {w.begin(), w.begin() + count};
}
std::vector<std::int32_t> Runs(void (*build)(std::span<std::int32_t>, std::int16_t&, std::span<const std::int32_t>,
                                             bool),
                               const std::vector<std::int32_t>& elements, bool finder3) {
  std::array<std::int32_t, kRssSeparatorMostRuns> w{};
  std::int16_t count = 0;
  build(w, count, elements, finder3);
  return {w.begin(), w.begin() + count};
}

// The first 13 digits whose right finder value is 3 (from start upwards).
std::string FindRightFinder3(bool linkage, std::uint64_t start) {
  for (std::uint64_t v = start;; ++v) {
    std::string digits = std::to_string(v);
    digits.insert(0, 13 - digits.size(), '0');
    if (ListsOf(digits, linkage).finder3) return digits;
  }
}

// The Stacked separator may differ from zint's only in the run of alternating modules that starts
// at module 4: it alternates from the forced light module 3 here, from module 1 in zint 2.11.
void ExpectStackedSeparatorAsZints(const std::string& ours, const std::string& zints, const std::string& top,
                                   const std::string& bottom) {
  ASSERT_EQ(ours.size(), zints.size());
  std::size_t runEnd = 4;
  while (runEnd < 46 && top[runEnd] != bottom[runEnd]) ++runEnd;
  for (std::size_t k = 0; k < ours.size(); ++k) {
    if (k >= 4 && k < runEnd) {
      // zint's module 3 is cleared after its run was laid, so its alternation is checked from 5
      if (k > 4) {
        EXPECT_NE(zints[k], zints[k - 1]) << "zint's run alternates at " << k;
      }
      continue;
    }
    EXPECT_EQ(ours[k], zints[k]) << "module " << k << "\nours " << ours << "\nzint " << zints;
  }
}

void CompareWithZint(const std::string& digits) {
  SCOPED_TRACE("GTIN digits " + digits);
  const Rss14Lists lists = ListsOf(digits, false);
  const auto linear = ExpandElementRows(lists.linear);
  ASSERT_EQ(linear.size(), 1u);
  ASSERT_EQ(linear[0].size(), 96u);

  // Omnidirectional (and Truncated: the same modules, only lower)
  const auto omni = ZintSymbol(BARCODE_DBAR_OMN, digits);
  ASSERT_EQ(omni.error, "");
  ASSERT_EQ(omni.rows.size(), 1u);
  EXPECT_EQ(linear[0], omni.rows[0]);

  // Stacked: top row, separator, bottom row
  const auto rows = ExpandElementRows(lists.stacked);
  ASSERT_EQ(rows.size(), 2u);
  const auto stk = ZintSymbol(BARCODE_DBAR_STK, digits);
  ASSERT_EQ(stk.rows.size(), 3u);
  EXPECT_EQ(rows[0], stk.rows[0]);
  EXPECT_EQ(rows[1], stk.rows[2]);
  const auto sep = ExpandSeparatorRows(Runs(BuildStackedSeparator, lists.stacked));
  ASSERT_EQ(sep.size(), 1u);
  ExpectStackedSeparatorAsZints(sep[0], stk.rows[1], rows[0], rows[1]);

  // Stacked Omnidirectional: top row, three separators, bottom row
  const auto omnstk = ZintSymbol(BARCODE_DBAR_OMNSTK, digits);
  ASSERT_EQ(omnstk.rows.size(), 5u);
  const auto seps = ExpandSeparatorRows(Runs(BuildStackedOmniSeparators, lists.stacked, lists.finder3));
  ASSERT_EQ(seps.size(), 3u);
  EXPECT_EQ(rows[0], omnstk.rows[0]);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(seps[i], omnstk.rows[1 + i]) << "separator row " << i + 1;
  EXPECT_EQ(rows[1], omnstk.rows[4]);
}

TEST(Rss14, ModuleRowsEqualZints) {
  CompareWithZint("0490123456789");  // (01)04901234567894
  const std::string finder3 = FindRightFinder3(false, 4901234567890);
  ASSERT_TRUE(ListsOf(finder3, false).finder3);
  CompareWithZint(finder3);
  std::mt19937_64 random(4537077);  // fixed seed: failures replay
  for (int i = 0; i < 60; ++i) {
    std::string digits = std::to_string(random() % 10'000'000'000'000);
    CompareWithZint(digits.insert(0, 13 - digits.size(), '0'));
  }
}

// zint's composite over the GTIN: the separator row above the linear row that holds `linear`,
// cut to it. Empty when no row holds it.
std::string ZintCompositeSeparator(int symbology, const std::string& digits, const std::string& linear) {
  const auto z = ZintSymbol(symbology, "[21]A1", ZintOptions{.primary = digits, .option1 = 1});
  EXPECT_EQ(z.error, "");
  for (std::size_t r = 1; r < z.rows.size(); ++r) {
    const std::size_t at = z.rows[r].find(linear);
    if (at != std::string::npos) return z.rows[r - 1].substr(at, linear.size());
  }
  return "";
}

TEST(Rss14, CompositeSeparatorsEqualZints) {
  for (const std::string& digits : {std::string("0490123456789"), FindRightFinder3(true, 4901234567890)}) {
    SCOPED_TRACE("GTIN digits " + digits);
    const Rss14Lists lists = ListsOf(digits, true);
    const std::string linear = ExpandElementRows(lists.linear)[0];
    const auto sep = ExpandSeparatorRows(Runs(BuildRss14CompositeSeparator, lists.linear, lists.finder3));
    ASSERT_EQ(sep.size(), 1u);
    ASSERT_EQ(sep[0].size(), 96u);
    // zint 2.11 leaves out the exception for right finder value 3 in this row (it applies it in the
    // third Stacked Omnidirectional row only); with the exception applied, its row is ours.
    std::string zints = ZintCompositeSeparator(BARCODE_DBAR_OMN_CC, digits, linear);
    ASSERT_EQ(zints.size(), 96u);
    if (lists.finder3) {
      EXPECT_EQ(zints.substr(74, 2), "10") << "zint: the dark module over the finder's narrow space";
      zints[75] = zints[74];
      zints[74] = '0';
    }
    EXPECT_EQ(sep[0], zints);

    const std::string top = ExpandElementRows(lists.stacked)[0];
    const auto stackedSep = ExpandSeparatorRows(Runs(BuildStackedCompositeSeparator, lists.stacked));
    ASSERT_EQ(stackedSep.size(), 1u);
    ASSERT_EQ(stackedSep[0].size(), 50u);
    EXPECT_EQ(stackedSep[0], ZintCompositeSeparator(BARCODE_DBAR_STK_CC, digits, top)) << "Stacked";
    EXPECT_EQ(stackedSep[0], ZintCompositeSeparator(BARCODE_DBAR_OMNSTK_CC, digits, top)) << "Stacked Omnidirectional";
  }
  EXPECT_TRUE(ListsOf(FindRightFinder3(true, 4901234567890), true).finder3);
}

// ---- zxing-cpp reads the four versions drawn from the lists

TEST(Rss14, ZxingReadsAllFourVersions) {
  const Rss14Lists lists = ListsOf("0490123456789", false);
  const auto linear = ExpandElementRows(lists.linear);
  const auto rows = ExpandElementRows(lists.stacked);
  const auto sep = ExpandSeparatorRows(Runs(BuildStackedSeparator, lists.stacked));
  const auto seps = ExpandSeparatorRows(Runs(BuildStackedOmniSeparators, lists.stacked, lists.finder3));
  struct Version {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> heights;  // modules (ISO/IEC 24724 minimum heights)
  };
  const Version versions[] = {
      {"Omnidirectional", {linear[0]}, {33}},
      {"Truncated", {linear[0]}, {13}},
      {"Stacked", {rows[0], sep[0], rows[1]}, {5, 1, 7}},
      {"Stacked Omnidirectional", {rows[0], seps[0], seps[1], seps[2], rows[1]}, {33, 1, 1, 1, 33}},
  };
  for (const Version& v : versions) {
    const auto found = testing_support::Decode(DrawModuleRows(v.rows, v.heights, 3));
    ASSERT_EQ(found.size(), 1u) << v.name;
    EXPECT_EQ(found[0].format, "DataBar") << v.name;
    EXPECT_EQ(found[0].text, "04901234567894") << v.name;
  }
}

}  // namespace
