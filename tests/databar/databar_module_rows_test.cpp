// The separator rows of the DataBar family worked on as bits, 64 modules a word, against the rule
// spelt out module by module: random element rows of up to the widest Expanded row (rows that start
// dark, zero-width elements, finders across word boundaries, the moved module, light ends of any
// length), and the middle separator row at every width. zint's rows judge the real symbols
// (rss14_test, rss_expanded_geometry_test, composite_test); these rows reach the cases they don't.
#include "symbologies/databar/databar_module_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/databar/databar_rows.h"

namespace {

using databar_testing::ExpandSeparatorRows;

// The row's modules, "1" dark, from its elements.
std::string RowModules(const DataBarRow& row) {
  std::string m;
  bool dark = row.firstDark;
  for (std::int32_t w : row.elements) {
    m.append(static_cast<std::size_t>(std::abs(w)), dark ? '1' : '0');
    dark = !dark;
  }
  m.resize(static_cast<std::size_t>(row.modules), '0');
  return m;
}

// The separator rule module by module: light ends, the complement between them, over a finder's
// wide part a light module's separator the opposite of the one before, then the moved module.
std::string ReferenceSeparator(const DataBarRow& row, const std::vector<DataBarFinderSpan>& wide, int leading,
                               int trailing, int moved) {
  const std::string m = RowModules(row);
  const int n = row.modules;
  std::string s(static_cast<std::size_t>(n), '0');
  bool before = false;
  for (int k = 0; k < n; ++k) {
    const bool inside = k >= std::max(leading, 0) && k < n - trailing;
    bool overFinder = false;
    for (const DataBarFinderSpan& f : wide) overFinder = overFinder || (k >= f.first && k <= f.last);
    const bool dark = m[static_cast<std::size_t>(k)] == '1';
    const bool value = inside && !dark && !(overFinder && k > 0 && before);
    s[static_cast<std::size_t>(k)] = value ? '1' : '0';
    before = value;
  }
  if (moved >= 0 && moved < n) {
    const char had = s[static_cast<std::size_t>(moved)];
    s[static_cast<std::size_t>(moved)] = '0';
    if (moved + 1 < n) s[static_cast<std::size_t>(moved) + 1] = had;
  }
  return s;
}

TEST(DataBarModuleRows, SeparatorRunsFollowTheRuleModuleByModule) {
  std::mt19937 random(24724);  // fixed seed: failures replay
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<std::int32_t> elements;
    const int count = 1 + static_cast<int>(random() % 60);
    int modules = 0;
    for (int i = 0; i < count && modules < kDataBarMostRowModules - 9; ++i) {
      const auto w = static_cast<std::int32_t>(random() % 10);  // 0 now and then
      elements.push_back(w);
      modules += w;
    }
    if (random() % 4 == 0 && modules > 0) modules = static_cast<int>(random() % static_cast<unsigned>(modules));  // cut
    const DataBarRow row{elements, random() % 2 == 0, modules};
    std::vector<DataBarFinderSpan> wide;
    for (int f = static_cast<int>(random() % 4); f > 0 && modules > 13; --f) {
      const int first = static_cast<int>(random() % static_cast<unsigned>(modules - 12));
      wide.push_back({first, first + 12});
    }
    std::sort(wide.begin(), wide.end(), [](auto a, auto b) { return a.first < b.first; });
    wide.erase(std::unique(wide.begin(), wide.end(), [](auto a, auto b) { return a.last >= b.first; }), wide.end());
    const int leading = static_cast<int>(random() % 6), trailing = static_cast<int>(random() % 6);
    const int moved = random() % 3 == 0 && modules > 0 ? static_cast<int>(random() % static_cast<unsigned>(modules)) : -1;
    const bool further = random() % 2 == 0;

    std::vector<std::int32_t> runs(static_cast<std::size_t>(modules) + 2, 99);
    int n = 0;
    ASSERT_TRUE(AppendDataBarSeparatorRuns(row, wide, leading, trailing, further, runs, n, moved)) << trial;
    runs.resize(static_cast<std::size_t>(n));
    ASSERT_FALSE(runs.empty());
    if (further && runs[0] != 0) {
      EXPECT_LT(runs[0], 0) << "a further row's first run is negated; trial " << trial;
    }
    std::vector<std::int32_t> plain(runs);
    plain[0] = std::abs(plain[0]);
    const auto rows = ExpandSeparatorRows(plain);
    ASSERT_EQ(rows.size(), 1u) << trial;
    EXPECT_EQ(rows[0], ReferenceSeparator(row, wide, leading, trailing, moved))
        << "trial " << trial << ", " << modules << " modules, leading " << leading << ", trailing " << trailing
        << ", moved " << moved;
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_GT(runs[i], 0) << "runs alternate; trial " << trial;
  }
}

TEST(DataBarModuleRows, MiddleSeparatorAtEveryWidth) {
  for (int modules = 0; modules <= kDataBarMostRowModules; ++modules) {
    std::vector<std::int32_t> runs(static_cast<std::size_t>(modules) + 2);
    int n = 0;
    ASSERT_TRUE(AppendDataBarMiddleSeparatorRuns(modules, false, runs, n)) << modules;
    runs.resize(static_cast<std::size_t>(n));
    std::string expected(static_cast<std::size_t>(modules), '0');
    for (int m = 5; m < modules - 4; ++m) expected[static_cast<std::size_t>(m)] = m % 2 == 1 ? '1' : '0';
    EXPECT_EQ(ExpandSeparatorRows(runs)[0], expected) << modules << " modules";
  }
}

TEST(DataBarModuleRows, RunsThatDoNotFitAreRefused) {
  const std::vector<std::int32_t> elements = {3, 2, 2, 2, 2, 2, 3};
  const DataBarRow row{elements, false, 16};
  std::vector<std::int32_t> runs(3);
  int n = 0;
  EXPECT_FALSE(AppendDataBarSeparatorRuns(row, {}, 0, 0, false, runs, n));
  EXPECT_EQ(n, 3);
  n = 0;
  EXPECT_FALSE(AppendDataBarMiddleSeparatorRuns(20, false, runs, n));
  const DataBarRow wide{elements, false, kDataBarMostRowModules + 1};
  n = 0;
  std::vector<std::int32_t> room(600);
  EXPECT_FALSE(AppendDataBarSeparatorRuns(wide, {}, 4, 4, false, room, n)) << "wider than any row";
}

}  // namespace
