// The widths of one half of a GS1 DataBar character: the value within its character group spread
// over a number of modules and elements, as ISO/IEC 24724 defines it (its getRSSwidths routine).
// Every DataBar engine and the composite component use it.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <span>

namespace rss_element_widths_detail {

// C(n, r) by alternating multiplication and division in integers, as the standard's combins does;
// 1 when r <= 0 (or r >= n).
constexpr int RssCombinationsOf(int n, int r) {
  const int minDenominator = n - r > r ? r : n - r;
  const int maxDenominator = n - r > r ? n - r : r;
  int value = 1;
  int j = 1;
  for (int i = n; i > maxDenominator; --i) {
    value *= i;
    if (j <= minDenominator) value /= j++;
  }
  for (; j <= minDenominator; ++j) value /= j;
  return value;
}

// RssCombinationsOf for n and r below kCombinationsRoom (the widths never need more than 17 modules
// of 8 elements), computed once at compile time by the same steps.
constexpr int kCombinationsRoom = 24;
struct RssCombinationTable {
  int value[kCombinationsRoom][kCombinationsRoom] = {};
  constexpr RssCombinationTable() {
    for (int n = 0; n < kCombinationsRoom; ++n)
      for (int r = 0; r < kCombinationsRoom; ++r) value[n][r] = RssCombinationsOf(n, r);
  }
};
inline constexpr RssCombinationTable kRssCombinations;
static_assert(kRssCombinations.value[17][4] == 2380 && kRssCombinations.value[5][0] == 1);

constexpr int RssCombinations(int n, int r) {
  if (n >= 0 && r >= 0 && n < kCombinationsRoom && r < kCombinationsRoom) return kRssCombinations.value[n][r];
  return RssCombinationsOf(n, r);
}

}  // namespace rss_element_widths_detail

// Fills widths[0 .. elements - 1] (elements <= widths.size()) with the element widths of value:
// modules the number of modules they share, elements 4 (DataBar-14 and Expanded halves), 7 (Limited
// halves) or 6 (the Limited check character), maxWidth the widest element allowed, noNarrow 0 when
// at least one element must be one module wide and 1 when that is not required. value must lie
// within its group (0 to the group's odd or even total - 1). Usable at compile time, where tables
// of whole groups are made from it.
constexpr void ComputeRssElementWidths(std::span<std::int32_t> widths, int value, int modules, int elements,
                                       int maxWidth, int noNarrow) {
  using namespace rss_element_widths_detail;
  assert(elements >= 2 && static_cast<std::size_t>(elements) <= widths.size());
  int n = modules;
  unsigned narrowMask = 0;  // bit k: element k is one module wide
  int bar = 0;
  for (; bar < elements - 1; ++bar) {
    const int left = elements - bar;  // elements from this one to the last
    int width = 1;
    int subValue = 0;
    narrowMask |= 1u << bar;
    // Widest possible candidate leaves one module to each remaining element; a value within its
    // group always stops earlier.
    for (; width <= n - (left - 1); ++width, narrowMask &= ~(1u << bar)) {
      // combinations of the remaining elements with this one w wide
      subValue = RssCombinations(n - width - 1, left - 2);
      // less those without a narrow element, when one is required and none was narrow yet
      if (!noNarrow && !narrowMask && n - width - (left - 1) >= left - 1)
        subValue -= RssCombinations(n - width - left, left - 2);
      // less those in which a remaining element is wider than allowed: the sum over the widest
      // element w from maxWidth + 1 to n - width - (left - 2) of C(n - width - w - 1, left - 3),
      // which is C(n - width - maxWidth - 1, left - 2) (the sum of C(m, r) for m = r ... M is
      // C(M + 1, r + 1)), nothing when no remaining element can be that wide
      if (left - 1 > 1) {
        const int top = n - width - maxWidth - 1;
        const int lessValue = top >= left - 2 ? RssCombinations(top, left - 2) : 0;
        subValue -= lessValue * (left - 1);
      } else if (n - width > maxWidth) {
        --subValue;
      }
      value -= subValue;
      if (value < 0) break;
    }
    assert(value < 0 && "value beyond its character group");
    value += subValue;
    n -= width;
    widths[bar] = width;
  }
  widths[bar] = n;
}

// 3^k mod modulus for k = 0 .. N - 1: the checksum weights of the DataBar engines (mod 79 for
// DataBar-14, 211 for Expanded, 89 for Limited).
template <std::size_t N>
constexpr std::array<int, N> PowersOfThreeModulo(int modulus) {
  std::array<int, N> w{};
  int v = 1;
  for (int& e : w) {
    e = v;
    v = v * 3 % modulus;
  }
  return w;
}
