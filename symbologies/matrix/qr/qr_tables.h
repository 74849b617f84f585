// QR Code's block tables: Model 2 (ISO/IEC 18004 Table 9) and Model 1 (blocks, codewords per
// block, data codewords per block and the extra codewords of no block), and QR Code's descriptor of
// the shared coding layer.
#pragma once
#include <array>
#include <cstdint>

#include "symbologies/matrix/qr_family/qr_coding_tables.h"

inline constexpr int kQrMaxVersion = 40;
inline constexpr int kQrModel1MaxVersion = 14;
inline constexpr int kQrLevelCount = 4;  // L, M, Q, H

namespace qr_tables_detail {

// ISO/IEC 18004 Table 9, by level L, M, Q, H and version 1-40: error-correction codewords per block.
inline constexpr std::uint8_t kEccPerBlock[4][40] = {
    {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
// ISO/IEC 18004 Table 9: number of blocks (both groups), by level and version.
inline constexpr std::uint8_t kBlockCount[4][40] = {
    {1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Codewords of a Model 2 symbol: its data-region modules (ISO/IEC 18004 Table 1) over 8, from the
// symbol area less finder, separators, timing, alignment, format and version information.
constexpr int TotalCodewords(int version) {
  int modules = (16 * version + 128) * version + 64;
  if (version >= 2) {
    const int alignments = version / 7 + 2;
    modules -= (25 * alignments - 10) * alignments - 55;
    if (version >= 7) modules -= 36;
  }
  return modules / 8;
}

// The blocks of each level: the shorter ones first (group 1), each group 2 block one data codeword
// longer, every block with the same error-correction count.
constexpr std::array<QrBlockEntry, 40 * 4> MakeModel2Blocks() {
  std::array<QrBlockEntry, 40 * 4> t{};
  for (int v = 1; v <= 40; ++v)
    for (int level = 0; level < 4; ++level) {
      const int total = TotalCodewords(v);
      const int blocks = kBlockCount[level][v - 1];
      const int ecc = kEccPerBlock[level][v - 1];
      const int longBlocks = total % blocks;
      const int shortTotal = total / blocks;
      const auto u = [](int x) { return static_cast<std::uint16_t>(x); };
      t[(v - 1) * 4 + level] = {u(blocks - longBlocks), u(shortTotal),     u(shortTotal - ecc),
                                u(longBlocks),          u(longBlocks ? shortTotal + 1 : 0), u(longBlocks ? shortTotal + 1 - ecc : 0)};
    }
  return t;
}

}  // namespace qr_tables_detail

// Model 2 block table, index (version - 1) * 4 + level.
inline constexpr std::array<QrBlockEntry, 40 * 4> kQrModel2Blocks = qr_tables_detail::MakeModel2Blocks();
static_assert(kQrModel2Blocks[0 * 4 + 0].total1 == 26 && kQrModel2Blocks[0 * 4 + 0].data1 == 19);  // 1-L
static_assert(kQrModel2Blocks[4 * 4 + 2].blocks1 == 2 && kQrModel2Blocks[4 * 4 + 2].total1 == 33 &&
              kQrModel2Blocks[4 * 4 + 2].data1 == 15 && kQrModel2Blocks[4 * 4 + 2].blocks2 == 2 &&
              kQrModel2Blocks[4 * 4 + 2].total2 == 34 && kQrModel2Blocks[4 * 4 + 2].data2 == 16);  // 5-Q
static_assert(kQrModel2Blocks[39 * 4 + 3].blocks1 == 20 && kQrModel2Blocks[39 * 4 + 3].total1 == 45 &&
              kQrModel2Blocks[39 * 4 + 3].blocks2 == 61 && kQrModel2Blocks[39 * 4 + 3].data2 == 16);  // 40-H
static_assert(kQrModel2Blocks[39 * 4 + 0].TotalCodewords() == 3706);

// One Model 1 entry: b blocks of t codewords with d data codewords each, and e codeword places
// that belong to no block.
struct QrModel1Entry {
  std::uint16_t blocks, total, data, extra;
};

// Model 1 block table, versions 1-14 (sizes 21 to 73), levels L, M, Q, H; index (version - 1) * 4 + level.
inline constexpr std::array<QrModel1Entry, 14 * 4> kQrModel1Blocks = {{
    {1, 26, 19, 0},  {1, 26, 16, 0},  {1, 26, 13, 0},  {1, 26, 9, 0},     // 1 (21)
    {1, 46, 36, 0},  {1, 46, 30, 0},  {1, 46, 24, 0},  {1, 46, 16, 0},    // 2 (25)
    {1, 72, 57, 0},  {1, 72, 44, 0},  {1, 72, 36, 0},  {1, 72, 24, 0},    // 3 (29)
    {1, 100, 80, 0}, {1, 100, 60, 0}, {1, 100, 50, 0}, {1, 100, 34, 0},   // 4 (33)
    {1, 134, 108, 0}, {1, 134, 82, 0}, {1, 134, 68, 0}, {2, 67, 23, 0},   // 5 (37)
    {1, 170, 136, 0}, {2, 85, 53, 0}, {2, 85, 43, 0},  {2, 85, 29, 0},    // 6 (41)
    {1, 212, 170, 0}, {2, 106, 66, 0}, {2, 106, 54, 0}, {3, 70, 24, 2},   // 7 (45)
    {2, 128, 104, 0}, {2, 128, 80, 0}, {2, 128, 64, 0}, {3, 85, 29, 1},   // 8 (49)
    {2, 153, 123, 0}, {2, 153, 93, 0}, {3, 102, 52, 0}, {3, 102, 34, 0},  // 9 (53)
    {2, 179, 145, 0}, {2, 179, 111, 0}, {3, 119, 61, 1}, {4, 89, 31, 2},  // 10 (57)
    {2, 208, 168, 0}, {4, 104, 64, 0}, {4, 104, 52, 0}, {5, 83, 29, 1},   // 11 (61)
    {2, 238, 192, 0}, {4, 119, 73, 0}, {4, 119, 61, 0}, {5, 95, 33, 1},   // 12 (65)
    {3, 180, 144, 2}, {4, 135, 83, 2}, {4, 135, 69, 2}, {6, 90, 32, 2},   // 13 (69)
    {3, 203, 163, 1}, {4, 152, 92, 2}, {5, 122, 62, 0}, {6, 101, 35, 4},  // 14 (73)
}};

// QR Code's descriptor of the shared coding layer (Model 2 blocks; Model 1 shares the rest).
inline constexpr QrFamilyCoding kQrCoding = {1, 40, kQrVersionCodings, {1, 2, 4, 8}, 5, 4, kQrModel2Blocks};
