// A reader of QR Code Model 1 symbols of this test suite's own, which no reader or encoder at hand
// handles, written from the Model 1 figures of ISO/IEC 18004:2000 (Annex M) apart from the encoder:
// the function cells it knows, the format word under 0x2825, unmasking, the strips walked from the
// right, zero syndromes per block and the bit stream parsed back to the data.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "symbologies/matrix/qr_family/qr_coding.h"
#include "tests/matrix/qr/qr_mask_reference.h"
#include "tests/matrix/qr_family/qr_test_env.h"

namespace qr_model1_test {

struct Model1Blocks {
  int blocks, total, data;
};
// Annex M's block table: blocks, codewords per block, data codewords per block (versions 1-14).
constexpr Model1Blocks kModel1Table[14][4] = {
    {{1, 26, 19}, {1, 26, 16}, {1, 26, 13}, {1, 26, 9}},       {{1, 46, 36}, {1, 46, 30}, {1, 46, 24}, {1, 46, 16}},
    {{1, 72, 57}, {1, 72, 44}, {1, 72, 36}, {1, 72, 24}},      {{1, 100, 80}, {1, 100, 60}, {1, 100, 50}, {1, 100, 34}},
    {{1, 134, 108}, {1, 134, 82}, {1, 134, 68}, {2, 67, 23}},  {{1, 170, 136}, {2, 85, 53}, {2, 85, 43}, {2, 85, 29}},
    {{1, 212, 170}, {2, 106, 66}, {2, 106, 54}, {3, 70, 24}},  {{2, 128, 104}, {2, 128, 80}, {2, 128, 64}, {3, 85, 29}},
    {{2, 153, 123}, {2, 153, 93}, {3, 102, 52}, {3, 102, 34}}, {{2, 179, 145}, {2, 179, 111}, {3, 119, 61}, {4, 89, 31}},
    {{2, 208, 168}, {4, 104, 64}, {4, 104, 52}, {5, 83, 29}},  {{2, 238, 192}, {4, 119, 73}, {4, 119, 61}, {5, 95, 33}},
    {{3, 180, 144}, {4, 135, 83}, {4, 135, 69}, {6, 90, 32}},  {{3, 203, 163}, {4, 152, 92}, {5, 122, 62}, {6, 101, 35}},
};

// The reader's own picture of the Model 1 function cells.
inline bool Model1Function(int n, int version, int r, int c) {
  if ((r < 8 && c < 8) || (r < 8 && c >= n - 8) || (r >= n - 8 && c < 8)) return true;  // finders, separators
  if ((r == 8 && (c < 9 || c >= n - 8)) || (c == 8 && (r < 9 || r >= n - 8))) return true;  // format, dark module
  if (r == 6 || c == 6) return true;                                                       // timing
  if (r >= n - 2 && c >= n - 2) return true;                                               // corner
  for (int start = version % 2 ? 17 : 13; version > 1 && start < n - 8; start += 8)
    for (int p = start; p < start + 4 && p < n - 8; ++p)
      if ((r == p && c >= n - 2) || (c == p && r >= n - 2)) return true;  // edge extensions
  return false;
}

struct Model1Read {
  int level = -1, mask = -1;
  bool syndromesZero = false;
  std::string data;
};

// Reads the data of a Model 1 symbol of a known version; nullopt where the reading fails.
inline std::optional<Model1Read> ReadModel1(const ModuleMatrix& m, int version) {
  const int n = m.rows;
  Model1Read out;
  // format word (the copy around the top-left finder): 14 ... 9 along row 8, 8 at (8, 7), 7 at (8, 8), 6 at (7, 8), 5 ... 0 up column 8
  std::uint32_t word = 0;
  for (int i = 0; i <= 5; ++i) word |= static_cast<std::uint32_t>(m.Dark(8, i)) << (14 - i);
  word |= static_cast<std::uint32_t>(m.Dark(8, 7)) << 8;
  word |= static_cast<std::uint32_t>(m.Dark(8, 8)) << 7;
  word |= static_cast<std::uint32_t>(m.Dark(7, 8)) << 6;
  for (int i = 0; i <= 5; ++i) word |= static_cast<std::uint32_t>(m.Dark(i, 8)) << i;
  word ^= 0x2825;
  int best = -1, bestDistance = 99;
  for (std::uint32_t data = 0; data < 32; ++data) {
    std::uint32_t v = data << 10;
    for (int b = 14; b >= 10; --b)
      if (v & (1u << b)) v ^= 0x537u << (b - 10);
    const int distance = __builtin_popcount(((data << 10) | v) ^ word);
    if (distance < bestDistance) best = static_cast<int>(data), bestDistance = distance;
  }
  if (bestDistance > 3) return std::nullopt;
  static constexpr int kLevelOfBits[4] = {1, 0, 3, 2};  // 00 M, 01 L, 10 H, 11 Q
  out.level = kLevelOfBits[best >> 3];
  out.mask = best & 7;

  // the strips: two columns at the right edge and left of column 9, else four; every strip read
  // from the bottom up, each row from its right column to its left
  std::vector<int> bits;
  for (int f = n - 1; f >= 0;) {
    if (f == 6) f = 5;
    const int width = (f >= n - 3 || f <= 8) ? 2 : 4;
    for (int r = f == n - 1 ? n - 3 : n - 1; r >= 0; --r)
      for (int c = f; c > f - width && c >= 0; --c) {
        if (Model1Function(n, version, r, c)) continue;
        bits.push_back(m.Dark(r, c) ^ qr_test::ReferenceQrMaskBit(out.mask, r, c));
      }
    f -= width;
  }
  const Model1Blocks& t = kModel1Table[version - 1][out.level];
  const std::size_t count = static_cast<std::size_t>(t.blocks) * t.total;
  if (bits.size() < count * 8 - 4) return std::nullopt;
  std::vector<std::uint8_t> codewords(count, 0);
  for (std::size_t k = 0; k < count * 8 - 4; ++k)
    if (bits[k]) codewords[(k + 4) / 8] |= static_cast<std::uint8_t>(0x80 >> ((k + 4) % 8));

  // blocks: every block's data in order, then every block's error correction
  const int ecc = t.total - t.data;
  out.syndromesZero = true;
  std::vector<std::uint8_t> data;
  for (int b = 0; b < t.blocks; ++b) {
    std::vector<std::uint8_t> block(codewords.begin() + b * t.data, codewords.begin() + (b + 1) * t.data);
    data.insert(data.end(), block.begin(), block.end());
    const auto at = codewords.begin() + t.blocks * t.data + b * ecc;
    block.insert(block.end(), at, at + ecc);
    for (std::uint8_t s : qr_test::Syndromes(block, ecc)) out.syndromesZero &= s == 0;
  }

  // the stream: 4 zero bits, then segments until the terminator or the end
  const std::string stream = qr_test::BitsOf(data, data.size());
  std::size_t at = 0;
  const auto take = [&](int width) -> int {
    if (at + static_cast<std::size_t>(width) > stream.size()) return -1;
    const int v = std::stoi(stream.substr(at, static_cast<std::size_t>(width)), nullptr, 2);
    at += static_cast<std::size_t>(width);
    return v;
  };
  if (take(4) != 0) return std::nullopt;
  const bool large = version >= 10;
  static const char* kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  for (;;) {
    const int mode = take(4);
    if (mode <= 0) break;
    if (mode == 1) {
      int left = take(large ? 12 : 10);
      for (; left >= 3; left -= 3) out.data += std::to_string(1000 + take(10)).substr(1);
      if (left == 2) out.data += std::to_string(100 + take(7)).substr(1);
      if (left == 1) out.data += std::to_string(take(4));
    } else if (mode == 2) {
      int left = take(large ? 11 : 9);
      for (; left >= 2; left -= 2) {
        const int v = take(11);
        out.data += kAlnum[v / 45];
        out.data += kAlnum[v % 45];
      }
      if (left == 1) out.data += kAlnum[take(6)];
    } else if (mode == 4) {
      for (int left = take(large ? 16 : 8); left > 0; --left) out.data += static_cast<char>(take(8));
    } else {
      return std::nullopt;  // the tests encode no kanji
    }
  }
  return out;
}

}  // namespace qr_model1_test
