// The widths of one half of a GS1 DataBar character: the value within its character group spread
// over a number of modules and elements, as ISO/IEC 24724 defines it (its getRSSwidths routine).
// Every DataBar engine and the composite component use it.
#pragma once
#include <array>
#include <cstdint>
#include <span>

// Fills widths[0 .. elements - 1] (elements <= widths.size()) with the element widths of value:
// modules the number of modules they share, elements 4 (DataBar-14 and Expanded halves), 7 (Limited
// halves) or 6 (the Limited check character), maxWidth the widest element allowed, noNarrow 0 when
// at least one element must be one module wide and 1 when that is not required. value must lie
// within its group (0 to the group's odd or even total - 1).
void ComputeRssElementWidths(std::span<std::int32_t> widths, int value, int modules, int elements, int maxWidth,
                             int noNarrow);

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
