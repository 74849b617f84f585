/*
 * Fills a table whose row k holds 2 to the power k in base 928, most significant digit first, each
 * row doubling the one before from its last digit.
 */
#include "symbologies/databar/base928.h"

void ComputeBase928Powers(Base928PowerTable& table) {
  for (auto& digit : table[0]) digit = 0;
  table[0][kBase928PowerDigits - 1] = 1;
  for (int k = 1; k < kBase928PowerRows; ++k) {
    std::int32_t carry = 0;
    for (int d = kBase928PowerDigits - 1; d >= 0; --d) {
      // v is at most 2 x 927 + 1 = 1855, so the carry is 0 or 1. Example: row 10 is 1024 = 1 x 928
      // + 96, ending in digits 1 and 96.
      const std::int32_t v = 2 * table[k - 1][d] + carry;
      table[k][d] = v % 928;
      carry = v / 928;
    }
  }
}

void BuildBase928PowerTable() {
  if (gQaviGlobals) ComputeBase928Powers(gQaviGlobals->base928Powers);
}
