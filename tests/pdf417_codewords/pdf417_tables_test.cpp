// The PDF417 codeword layer that PDF417 and the composite share: the generator coefficients over
// GF(929), the pattern table's structure, and the remainder against the register written out step
// by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "symbologies/pdf417_codewords/pdf417_tables.h"

namespace {

TEST(Pdf417Tables, CoefficientsAreTheGeneratorsOfTheStandard) {
  // ISO/IEC 15438 Annex F: level 0 and level 1.
  const auto& l0 = Pdf417Coefficients(0);
  EXPECT_EQ(l0[0], 27u);
  EXPECT_EQ(l0[1], 917u);
  const auto& l1 = Pdf417Coefficients(1);
  EXPECT_EQ((std::vector<std::uint32_t>(l1.begin(), l1.begin() + 4)), (std::vector<std::uint32_t>{522, 568, 723, 809}));
  // Every level's generator vanishes at its roots 3^1 ... 3^k.
  for (int level = 0; level <= 8; ++level) {
    const auto& a = Pdf417Coefficients(level);
    const int k = Pdf417EccCount(level);
    std::uint32_t root = 1;
    for (int i = 1; i <= k; ++i) {
      root = root * 3 % 929;
      std::uint32_t value = 1;  // the leading coefficient, then Horner downwards
      for (int j = k - 1; j >= 0; --j) value = (value * root + a[static_cast<std::size_t>(j)]) % 929;
      ASSERT_EQ(value, 0u) << "level " << level << " root 3^" << i;
    }
  }
}

TEST(Pdf417Tables, EveryPatternHasTheStructureOfItsCluster) {
  for (std::size_t cluster = 0; cluster < 3; ++cluster) {
    std::vector<std::uint32_t> seen;
    for (std::size_t value = 0; value < 929; ++value) {
      const std::uint32_t p = Pdf417CodewordPatterns[cluster][value];
      int sum = 0;
      int w[8];
      for (std::size_t i = 0; i < 8; ++i) {
        w[i] = Pdf417PatternWidth(p, i);
        ASSERT_GE(w[i], 1) << cluster << "/" << value;
        ASSERT_LE(w[i], 6) << cluster << "/" << value;
        sum += w[i];
      }
      EXPECT_EQ(sum, 17) << cluster << "/" << value;
      EXPECT_EQ((w[0] - w[2] + w[4] - w[6] + 9) % 9, static_cast<int>(3 * cluster)) << cluster << "/" << value;
      seen.push_back(p);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "a pattern twice in cluster " << cluster;
  }
}

// The remainder step by step, every product reduced: the register as written out in the standard,
// the reference for the one that reduces once a step.
std::vector<std::uint32_t> ReferenceGf929Remainder(const std::vector<std::uint32_t>& data,
                                                   std::span<const std::uint32_t> a) {
  const std::size_t k = a.size();
  std::vector<std::uint32_t> e(k, 0);
  for (std::uint32_t c : data) {
    const std::uint32_t t = (c % 929 + e[k - 1]) % 929;
    for (std::size_t j = k - 1; j >= 1; --j) e[j] = (e[j - 1] + 929 - t * a[j] % 929) % 929;
    e[0] = (929 - t * a[0] % 929) % 929;
  }
  std::vector<std::uint32_t> out;
  for (std::size_t j = 0; j < k; ++j) out.push_back(e[k - 1 - j] ? 929 - e[k - 1 - j] : 0);
  return out;
}

TEST(Pdf417Tables, RemainderEqualsTheStepByStepRegisterAtEveryLevel) {
  std::mt19937 random(929417);  // fixed seed: failures replay
  for (int level = 0; level <= 8; ++level) {
    const std::size_t k = static_cast<std::size_t>(Pdf417EccCount(level));
    const std::span<const std::uint32_t> a(Pdf417Coefficients(level).data(), k);
    // short and full symbols, and (beyond any symbol) data longer than the register's window
    for (std::size_t count : {std::size_t{1}, std::size_t{17}, 928 - k, 2600 - k}) {
      std::vector<std::uint32_t> codewords(count + k);
      for (std::size_t i = 0; i < count; ++i) codewords[i] = random() % (i % 7 == 0 ? 1000 : 929);
      const std::vector<std::uint32_t> data(codewords.begin(), codewords.begin() + static_cast<std::ptrdiff_t>(count));
      AppendGf929Remainder(codewords, count, a);
      EXPECT_EQ(std::vector<std::uint32_t>(codewords.begin() + static_cast<std::ptrdiff_t>(count), codewords.end()),
                ReferenceGf929Remainder(data, a))
          << "level " << level << ", " << count << " data codewords";
    }
  }
}

TEST(Pdf417Tables, SixBytesBecomeFiveBase900Codewords) {
  // ISO/IEC 15438's byte compaction example "alcool", the smallest and the largest group.
  const auto value = [](const char* six) {
    std::uint64_t v = 0;
    for (int i = 0; i < 6; ++i) v = v << 8 | static_cast<std::uint8_t>(six[i]);
    return v;
  };
  EXPECT_EQ(Pdf417ByteGroupCodewords(value("alcool")), (std::array<std::uint32_t, 5>{163, 238, 432, 766, 244}));
  EXPECT_EQ(Pdf417ByteGroupCodewords(0), (std::array<std::uint32_t, 5>{}));
  EXPECT_EQ(Pdf417ByteGroupCodewords(0xFFFFFFFFFFFFull), (std::array<std::uint32_t, 5>{429, 11, 71, 222, 855}));
}

}  // namespace
