/*
 * Computes the base-928 table of powers of two, row k holding 2^k with the most significant digit
 * first, and hands it out through Base928Powers, which builds it once.
 */
#include "symbologies/databar/composite/base928.h"

void ComputeBase928Powers(Base928PowerTable& table) {
  for (auto& digit : table[0]) digit = 0;
  table[0][kBase928PowerDigits - 1] = 1;
  for (int k = 1; k < kBase928PowerRows; ++k) {
    std::int32_t carry = 0;
    for (int d = kBase928PowerDigits - 1; d >= 0; --d) {
      const std::int32_t v = 2 * table[k - 1][d] + carry;
      table[k][d] = v % 928;
      carry = v / 928;
    }
  }
}

namespace {

struct ComputedBase928Powers {
  Base928PowerTable powers;
  ComputedBase928Powers() { ComputeBase928Powers(powers); }
};

}  // namespace

const Base928PowerTable& Base928Powers() {
  // The function-local static is built on the first call only, and C++ makes that initialization
  // thread-safe.
  static const ComputedBase928Powers table;
  return table.powers;
}
