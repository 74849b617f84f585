// Long decimal division: a number of up to 16 decimal digits held as two eight-digit words, divided
// in place by a small divisor. The DataBar engines split their 14-digit values into character values
// with it.
#pragma once
#include <array>
#include <cstdint>

// A long decimal number: {high, low}, each word 0 to 99 999 999; the value is high x 10^8 + low.
using LongDecimal = std::array<std::uint32_t, 2>;

inline constexpr std::uint32_t kLongDecimalWordBase = 100'000'000;  // 10^8: eight digits a word
// The largest divisor: DataBar-14's 4 537 077. Every step's 10 x remainder + digit stays below
// 10 x 4 537 077 + 9 < 2^32.
inline constexpr std::uint32_t kLongDecimalMaxDivisor = 4'537'077;

// Divides number by divisor (1 to kLongDecimalMaxDivisor) digit by digit from the most significant,
// stores the quotient over number (again two eight-digit words) and returns the remainder
// (0 to divisor - 1).
std::uint32_t DivideBigDecimal(LongDecimal& number, std::uint32_t divisor);
