// The base-928 power table of the composite component.
#include <gtest/gtest.h>

#include "symbologies/databar/composite/base928.h"

namespace {

// Both the table a caller fills and the one the composite draws with (computed at its first use).
TEST(Base928PowerTable, RowKIsTwoToTheKInBase928) {
  Base928PowerTable computed;
  ComputeBase928Powers(computed);
  const Base928PowerTable* tables[] = {&computed, &Base928Powers()};
  for (const Base928PowerTable* table : tables) {
    // Independent oracle: 2^k in 128-bit arithmetic, split into base-928 digits.
    for (int k = 0; k < kBase928PowerRows; ++k) {
      unsigned __int128 value = static_cast<unsigned __int128>(1) << k;
      for (int d = kBase928PowerDigits - 1; d >= 0; --d) {
        EXPECT_EQ((*table)[k][d], static_cast<std::int32_t>(value % 928)) << "row " << k << " digit " << d;
        value /= 928;
      }
      EXPECT_EQ(value, 0u) << "row " << k << " fits seven digits";
    }
    EXPECT_EQ((*table)[0][6], 1);
    EXPECT_EQ((*table)[10][5], 1);  // 1024 = 1 * 928 + 96
    EXPECT_EQ((*table)[10][6], 96);
  }
}

}  // namespace
