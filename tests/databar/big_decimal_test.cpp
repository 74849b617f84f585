// Long decimal division against the worked values and 64-bit division.
#include "symbologies/databar/big_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// Splits a value into the two words a LongDecimal holds, high word first, so that FromLongDecimal
// (high × base + low) gives back the same value for any v whose high word fits 32 bits.
LongDecimal ToLongDecimal(std::uint64_t v) {
  return {static_cast<std::uint32_t>(v / kLongDecimalWordBase), static_cast<std::uint32_t>(v % kLongDecimalWordBase)};
}
std::uint64_t FromLongDecimal(const LongDecimal& n) { return std::uint64_t{n[0]} * kLongDecimalWordBase + n[1]; }

TEST(DivideBigDecimal, WorkedValues) {
  struct Row {
    LongDecimal number;
    std::uint32_t divisor;
    LongDecimal quotient;
    std::uint32_t remainder;
    const char* source;
  };
  const Row rows[] = {
      {{99'999'999, 99'999'999}, 900, {111'111, 11'111'111}, 99, "the largest number by the base-900 divisor"},
      {{0, 12'345'678}, 1597, {0, 12'345'678 / 1597}, 12'345'678 % 1597, "high word 0: plain 32-bit division"},
      {{0, 99'999'999}, 4'537'077, {0, 99'999'999 / 4'537'077}, 99'999'999 % 4'537'077, "high word 0, largest divisor"},
  };
  // DivideBigDecimal divides n in place and returns the remainder, so the remainder is checked
  // first and n is compared to the quotient only afterwards.
  for (const Row& row : rows) {
    LongDecimal n = row.number;
    EXPECT_EQ(DivideBigDecimal(n, row.divisor), row.remainder) << row.source;
    EXPECT_EQ(n, row.quotient) << row.source;
  }
}

TEST(DivideBigDecimal, EqualsSixtyFourBitDivisionOverSixteenDigitNumbers) {
  std::mt19937_64 random(20261213);  // fixed seed: failures replay
  std::uniform_int_distribution<std::uint64_t> sixteenDigits(0, 9'999'999'999'999'999);
  for (std::uint32_t divisor : {4'537'077u, 2'013'571u}) {
    // Fixed edge values (zero, the largest sixteen-digit number, one below the first divisor, and
    // two values beside a power of ten) are tried before the random ones.
    std::vector<std::uint64_t> numbers = {0, 9'999'999'999'999'999, 4'537'076, 99'999'999, 100'000'000};
    for (int i = 0; i < 20000; ++i) numbers.push_back(sixteenDigits(random));
    for (std::uint64_t v : numbers) {
      LongDecimal n = ToLongDecimal(v);
      const std::uint32_t remainder = DivideBigDecimal(n, divisor);
      ASSERT_EQ(remainder, v % divisor) << v << " / " << divisor;
      ASSERT_EQ(FromLongDecimal(n), v / divisor) << v << " / " << divisor;
      // The quotient must also come back normalized: its low word below the word base, not merely
      // equal in value.
      ASSERT_LT(n[1], kLongDecimalWordBase);
    }
  }
}

}  // namespace

namespace {

// Every divisor size the callers use, not only the two DataBar-14 constants: seeded 16-digit numbers
// over seeded divisors from 1 to the largest, against 128-bit division.
TEST(DivideBigDecimal, EqualsWideDivisionOverSeededDivisors) {
  std::mt19937_64 random(417);  // fixed seed: failures replay
  std::uniform_int_distribution<std::uint64_t> sixteenDigits(0, 9'999'999'999'999'999);
  std::uniform_int_distribution<std::uint32_t> divisors(1, kLongDecimalMaxDivisor);
  for (int i = 0; i < 20000; ++i) {
    // The first iteration pins the largest number with divisor 900 and the second with
    // kLongDecimalMaxDivisor, so both extremes are tried whatever the seed draws.
    const std::uint64_t v = i == 0 ? 9'999'999'999'999'999 : sixteenDigits(random);
    const std::uint32_t divisor = i < 2 ? (i == 0 ? 900 : kLongDecimalMaxDivisor) : divisors(random);
    LongDecimal n = ToLongDecimal(v);
    const std::uint32_t remainder = DivideBigDecimal(n, divisor);
    // A 128-bit oracle, so the check does not share the 64-bit path of the previous test.
    const unsigned __int128 wide = v;
    ASSERT_EQ(remainder, static_cast<std::uint32_t>(wide % divisor)) << v << " / " << divisor;
    ASSERT_EQ(FromLongDecimal(n), static_cast<std::uint64_t>(wide / divisor)) << v << " / " << divisor;
  }
}

}  // namespace
