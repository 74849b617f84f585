/*
 * Divides a two-word decimal number in place by a small divisor and returns the remainder.
 */
#include "symbologies/databar/big_decimal.h"

#include <cassert>

std::uint32_t DivideBigDecimal(LongDecimal& number, std::uint32_t divisor) {
  assert(divisor >= 1 && divisor <= kLongDecimalMaxDivisor);
  assert(number[0] < kLongDecimalWordBase && number[1] < kLongDecimalWordBase);
  // below 10^16 < 2^64: one division of the whole number instead of one a digit
  const std::uint64_t value = std::uint64_t{number[0]} * kLongDecimalWordBase + number[1];
  const std::uint64_t quotient = value / divisor;
  number[0] = static_cast<std::uint32_t>(quotient / kLongDecimalWordBase);
  number[1] = static_cast<std::uint32_t>(quotient % kLongDecimalWordBase);
  // Example: {1, 0}, that is 10^8, divided by 4 537 077 gives quotient {0, 22} and remainder 100
  // 000 000 - 99 815 694 = 184 306.
  return static_cast<std::uint32_t>(value - quotient * divisor);
}
