// The QR tests' shared pieces: the engine's host surroundings checked by the test, a QR block,
// GF(256) arithmetic of their own for syndromes, and codewords as bits.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/matrix/qr_family/qr_coding.h"
#include "symbologies/matrix/qr/qr_params.h"
#include "tests/matrix/qr_family/qr_host_env.h"

namespace qr_test {

inline std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The host surroundings, checked: the blocks suite is had, and nothing is left over at the end.
class QrEngineEnv : public QrHostEnv {
 public:
  QrEngineEnv() { EXPECT_EQ(acquired(), kNoErr); }
  ~QrEngineEnv() {
    const std::vector<std::string> problems = Close();
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
  }
};

// A QR block on the heap (it is some 330 KB) with the fields the version choice reads.
inline std::unique_ptr<QrParams> QrBlockFor(std::int16_t model, std::int16_t level, std::int16_t mode,
                                            std::int16_t parts = 1) {
  auto p = std::make_unique<QrParams>();
  p->model = model;
  p->level = level;
  p->model1Version = -2;
  p->model2Version = -2;
  p->chosenVersion = -1;
  p->effectiveMode = mode;
  p->partsCount = parts;
  return p;
}

// GF(256) with 0x11D by shift and add, apart from the encoder's tables.
inline std::uint8_t GfMul(std::uint8_t a, std::uint8_t b) {
  int r = 0, x = a;
  for (int i = 0; i < 8; ++i) {
    if (b & (1 << i)) r ^= x;
    x <<= 1;
    if (x & 0x100) x ^= 0x11D;
  }
  return static_cast<std::uint8_t>(r);
}

// The syndromes S_j = C(α^j), j = 0 .. k-1, of a block (highest power first), by Horner's rule.
inline std::vector<std::uint8_t> Syndromes(const std::vector<std::uint8_t>& block, int k) {
  std::vector<std::uint8_t> s;
  std::uint8_t alpha = 1;  // α^j
  for (int j = 0; j < k; ++j) {
    std::uint8_t acc = 0;
    for (std::uint8_t c : block) acc = static_cast<std::uint8_t>(GfMul(acc, alpha) ^ c);
    s.push_back(acc);
    alpha = GfMul(alpha, 2);
  }
  return s;
}

// A module matrix as zint's module dump has it: one text per row, "1" dark, "0" light.
inline std::vector<std::string> RowsOf(const ModuleMatrix& m) {
  std::vector<std::string> rows;
  for (int r = 0; r < m.rows; ++r) {
    std::string row;
    for (int c = 0; c < m.columns; ++c) row += m.Dark(r, c) ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

// Codewords as their bits, most significant first.
inline std::string BitsOf(const std::vector<std::uint8_t>& codewords, std::size_t count) {
  std::string bits;
  for (std::size_t i = 0; i < count && i < codewords.size(); ++i)
    for (int b = 7; b >= 0; --b) bits.push_back((codewords[i] >> b) & 1 ? '1' : '0');
  return bits;
}

}  // namespace qr_test
