// DataBar element widths: the standard's worked values and, per character group half of DataBar-14,
// Expanded and Limited, every value against a brute-force enumeration of the valid width sets.
#include "symbologies/databar/rss_element_widths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <vector>

#include "symbologies/databar/rss14.h"
#include "symbologies/databar/rss_expanded_geometry.h"
#include "symbologies/databar/rss_limited.h"

namespace {

struct ElementWidthsRow {
  int value, modules, elements, maxWidth, noNarrow;
  std::array<std::int32_t, 4> widths;
  const char* source;
};

TEST(RssElementWidths, WorkedValues) {
  const ElementWidthsRow rows[] = {
      {.value = 0,
       .modules = 12,
       .elements = 4,
       .maxWidth = 8,
       .noNarrow = 1,
       .widths = {1, 1, 2, 8},
       .source = "outside group 1 odd half, first value"},
      {.value = 160,
       .modules = 12,
       .elements = 4,
       .maxWidth = 8,
       .noNarrow = 1,
       .widths = {8, 2, 1, 1},
       .source = "outside group 1 odd half, last value"},
      {.value = 0,
       .modules = 10,
       .elements = 4,
       .maxWidth = 6,
       .noNarrow = 0,
       .widths = {1, 1, 2, 6},
       .source = "10 modules, a narrow element required"},
  };
  for (const auto& row : rows) {
    std::array<std::int32_t, 4> widths{};
    ComputeRssElementWidths(widths, row.value, row.modules, row.elements, row.maxWidth, row.noNarrow);
    EXPECT_EQ(widths, row.widths) << row.source;
  }
}

// Every width set of `elements` elements of 1 to maxWidth modules summing to modules, with at least
// one element one module wide unless noNarrow.
std::set<std::vector<std::int32_t>> EnumerateWidthSets(int modules, int elements, int maxWidth, int noNarrow) {
  std::set<std::vector<std::int32_t>> sets;
  std::vector<std::int32_t> w(static_cast<std::size_t>(elements), 1);
  const auto walk = [&](auto&& self, int at, int left) -> void {
    if (at == elements - 1) {
      if (left < 1 || left > maxWidth) return;
      w[static_cast<std::size_t>(at)] = left;
      if (noNarrow || std::find(w.begin(), w.end(), 1) != w.end()) sets.insert(w);
      return;
    }
    for (int x = 1; x <= maxWidth && x < left; ++x) {
      w[static_cast<std::size_t>(at)] = x;
      self(self, at + 1, left - x);
    }
  };
  walk(walk, 0, modules);
  return sets;
}

struct GroupHalf {
  const char* name;
  int modules, maxWidth, noNarrow, total;
};

std::vector<GroupHalf> Rss14GroupHalves() {
  std::vector<GroupHalf> halves;
  for (const auto& g : kRss14OutsideGroups) {
    halves.push_back({"outside odd", g.oddModules, g.widestOdd, 1, g.oddTotal});
    halves.push_back({"outside even", g.evenModules, g.widestEven, 0, g.evenTotal});
  }
  for (const auto& g : kRss14InsideGroups) {
    halves.push_back({"inside odd", g.oddModules, g.widestOdd, 0, g.oddTotal});
    halves.push_back({"inside even", g.evenModules, g.widestEven, 1, g.evenTotal});
  }
  return halves;
}

// Value v of a half is the v-th valid width set in ascending order: so the widths sum to the modules,
// none is wider than allowed, the narrow rule holds and distinct values give distinct sets. The
// standard's totals count every valid set except in the odd halves of inside groups 8 and 9, which
// use the first 48 of 52 and the first 81 of 100 (4 x 84 + 20 x 35 + 48 x 10 + 81 x 1 = 1597 values).
TEST(RssElementWidths, EveryValueOfEveryDataBar14GroupHalfIsItsValidWidthSetInOrder) {
  for (const GroupHalf& half : Rss14GroupHalves()) {
    SCOPED_TRACE(testing::Message() << half.name << " " << half.modules << " modules, widest " << half.maxWidth);
    const auto valid = EnumerateWidthSets(half.modules, 4, half.maxWidth, half.noNarrow);
    const bool subset = std::string(half.name) == "inside odd" && half.modules >= 9;
    EXPECT_EQ(static_cast<int>(valid.size()), subset ? (half.modules == 9 ? 52 : 100) : half.total);
    auto next = valid.begin();
    for (int value = 0; value < half.total && next != valid.end(); ++value, ++next) {
      std::vector<std::int32_t> widths(4);
      ComputeRssElementWidths(widths, value, half.modules, 4, half.maxWidth, half.noNarrow);
      ASSERT_EQ(widths, *next) << "value " << value;
    }
  }
}

}  // namespace

namespace rss_widths_expanded_limited {

struct Half {
  const char* name;
  int modules, elements, maxWidth, noNarrow, total;
};

// The halves of the Expanded and Limited groups and of the Limited check character.
std::vector<Half> ExpandedAndLimitedHalves() {
  std::vector<Half> halves;
  for (const auto& g : kExpandedGroups) {
    halves.push_back({"Expanded odd", g.oddModules, 4, g.widestOdd, 0, g.oddTotal});
    halves.push_back({"Expanded even", g.evenModules, 4, g.widestEven, 1, g.evenTotal});
  }
  for (const auto& g : kLimitedGroups) {
    halves.push_back({"Limited odd", g.oddModules, 7, g.widestOdd, 1, g.oddTotal});
    halves.push_back({"Limited even", g.evenModules, 7, g.widestEven, 0, g.evenTotal});
  }
  halves.push_back({"Limited check half", 8, 6, 3, 1, 21});
  return halves;
}

// The same property as DataBar-14's: value v of a half is its v-th valid width set in ascending
// order, for every value the groups use.
TEST(RssElementWidths, EveryValueOfEveryExpandedAndLimitedHalfIsItsValidWidthSetInOrder) {
  for (const Half& half : ExpandedAndLimitedHalves()) {
    SCOPED_TRACE(testing::Message() << half.name << " " << half.modules << " modules, widest " << half.maxWidth);
    const auto valid = EnumerateWidthSets(half.modules, half.elements, half.maxWidth, half.noNarrow);
    EXPECT_GE(static_cast<int>(valid.size()), half.total);
    auto next = valid.begin();
    for (int value = 0; value < half.total && next != valid.end(); ++value, ++next) {
      std::vector<std::int32_t> widths(static_cast<std::size_t>(half.elements));
      ComputeRssElementWidths(widths, value, half.modules, half.elements, half.maxWidth, half.noNarrow);
      ASSERT_EQ(widths, *next) << "value " << value;
    }
  }
}

}  // namespace rss_widths_expanded_limited
