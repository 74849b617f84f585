#include "symbologies/databar/big_decimal.h"

#include <cassert>

std::uint32_t DivideBigDecimal(LongDecimal& number, std::uint32_t divisor) {
  assert(divisor >= 1 && divisor <= kLongDecimalMaxDivisor);
  assert(number[0] < kLongDecimalWordBase && number[1] < kLongDecimalWordBase);
  std::uint32_t remainder = 0;
  for (std::uint32_t& word : number) {
    std::uint32_t quotient = 0;
    for (std::uint32_t place = kLongDecimalWordBase / 10; place > 0; place /= 10) {
      const std::uint32_t t = 10 * remainder + word / place % 10;
      quotient = 10 * quotient + t / divisor;
      remainder = t % divisor;
    }
    word = quotient;
  }
  return remainder;
}
