// The rectangular Micro QR Code's encoder and matrix (rMQR, ISO/IEC 23941): the 32 versions with
// their sizes and alignment columns, the four orders of the automatic version choice, capacities,
// the bit stream with the optional FNC1 indicator, padding, blocks, the function patterns,
// placement, the single mask and the two format-information copies. Pure: the version choice that
// fills the work record is rmqr_symbol.h.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_coding.h"

inline constexpr int kRmqrVersionCount = 32;
inline constexpr int kRmqrLevelCount = 2;  // M, H

// Height x width in modules of versions 1-32 (R7x43 ... R17x139), index version - 1.
struct RmqrSize {
  std::uint8_t height, width;
};
inline constexpr std::array<RmqrSize, kRmqrVersionCount> kRmqrSizes = {{
    {7, 43},  {7, 59},  {7, 77},  {7, 99},  {7, 139},             // 1-5
    {9, 43},  {9, 59},  {9, 77},  {9, 99},  {9, 139},             // 6-10
    {11, 27}, {11, 43}, {11, 59}, {11, 77}, {11, 99}, {11, 139},  // 11-16
    {13, 27}, {13, 43}, {13, 59}, {13, 77}, {13, 99}, {13, 139},  // 17-22
    {15, 43}, {15, 59}, {15, 77}, {15, 99}, {15, 139},            // 23-27
    {17, 43}, {17, 59}, {17, 77}, {17, 99}, {17, 139},            // 28-32
}};

// The centre columns of the alignment patterns of a width (ISO/IEC 23941 Table 2): none for 27.
std::span<const std::uint8_t> RmqrAlignmentColumns(int width);

// The orders of the automatic version choice ("高さを最小に", "幅を最小に", "面積を最小に",
// "許容量を最小に").
enum class RmqrVersionOrder : std::int16_t { kHeight = 0, kWidth = 1, kArea = 2, kCapacity = 3 };
// The versions each order tries, first to last: 0 by number; 1 the narrowest first (widths 27, 43,
// ... each from the lowest height); 2 by area, R7x99 before R9x77 at equal area; 3 by data
// codewords at level M.
inline constexpr std::array<std::array<std::uint8_t, kRmqrVersionCount>, 4> kRmqrVersionOrders = {{
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
     31, 32},
    {11, 17, 1, 6, 12, 18, 23, 28, 2, 7, 13, 19, 24, 29, 3, 8, 14, 20, 25, 30, 4, 9, 15, 21, 26, 31, 5, 10, 16, 22, 27,
     32},
    {11, 1, 17, 6, 2, 12, 7, 3, 18, 23, 13, 4, 8, 28, 19, 14, 24, 9, 5, 20, 29, 15, 25, 10, 21, 30, 26, 16, 31, 22, 27,
     32},
    {1, 11, 2, 6, 17, 12, 3, 7, 18, 4, 13, 8, 23, 19, 28, 9, 14, 5, 24, 20, 29, 15, 10, 25, 21, 30, 16, 26, 31, 22, 27,
     32},
}};

inline constexpr int kRmqrTotalCodewords = 1;
inline constexpr int kRmqrDataCodewords = 2;
// Total (kind 1) or data (kind 2) codewords of the version at level 0 M or 1 H; 0 outside the table.
int CountRmqrCodewords(int kind, int version, int level);

// The characters (bytes) of data the version holds in the mode: for the automatic modes the last
// segment of the optimised data starts at S after segments taking E bits, and S plus what the bits
// left after its mode and count indicators (and the FNC1 indicator with gs1) hold; never negative.
// 0 for a version or level outside the table; -1 when the analysis's memory cannot be had.
std::int32_t GetRmqrCharCapacity(std::span<const std::uint8_t> data, EncodingMode mode, int version, int level,
                                 bool gs1);

// ---- bit streams

// Each encodes the data in one segment of its mode (the mixed encoder: the optimised segments,
// kanji characters recognised with kAutoKanji) after the FNC1 indicator "101" when fnc1, and
// leaves the data codewords of the version and level, padded. gs1Percent: byte segments carry the
// GS1 "%" convention. 0; kCannotEncodeErr for empty data, a version or level outside the table, a
// character outside the mode or a stream that does not fit; kOutOfMemoryErr.
AIErr EncodeRmqrNumericSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1,
                               std::vector<std::uint8_t>& codewords);
AIErr EncodeRmqrAlphanumericSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1,
                                    std::vector<std::uint8_t>& codewords);
AIErr EncodeRmqrByteSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1, bool gs1Percent,
                            std::vector<std::uint8_t>& codewords);
AIErr EncodeRmqrKanjiSegment(int version, int level, std::span<const std::uint8_t> data, bool fnc1,
                             std::vector<std::uint8_t>& codewords);
AIErr EncodeRmqrMixedSegments(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data, bool fnc1,
                              bool gs1Percent, std::vector<std::uint8_t>& codewords);

// The terminator (at most 3 zero bits, as far as they fit), then zero bits to a codeword boundary.
// kCannotEncodeErr when the stream is longer than 8 x data codewords.
AIErr PadRmqrBits(QrBitStream& bits, int version, int level);
// The padded stream as the data codewords, filled with 0xEC, 0x11 alternately. kCannotEncodeErr
// when the stream is not whole codewords.
AIErr RmqrBitsToCodewords(const QrBitStream& bits, int version, int level, std::vector<std::uint8_t>& codewords);
// The data codewords dealt into the blocks, their error correction added, interleaved.
AIErr BuildRmqrEccBlocks(int version, int level, std::vector<std::uint8_t>& codewords);
// The symbol's final codeword sequence in the engine mode; gs1: FNC1 in first position and the
// "%" convention in byte segments.
AIErr EncodeRmqrData(int version, int level, EncodingMode mode, std::span<const std::uint8_t> data, bool gs1,
                     std::vector<std::uint8_t>& codewords);

// ---- matrix

// In this order: the finder with its separators (type 3), the sub-finder (type 8), the alignment
// patterns top and bottom (type 6), the corner patterns and then the timing patterns into the cells
// still free (types 9 and 5), and the two format areas reserved light (type 1). The matrix is
// height x width of a version and cleared.
void PlaceRmqrFunctionPatterns(ModuleMatrix& m);
// The codewords' bits, most significant first, in two-module columns from column w - 2 leftwards to
// columns 1 and 0, alternately upward (first) and downward, right cell before left. Stops after the
// last codeword.
void PlaceRmqrData(ModuleMatrix& m, std::span<const std::uint8_t> codewords);
// 1 where the mask inverts the cell at row i, column j: (i / 2 + j / 3) mod 2 = 0.
constexpr int RmqrMaskBit(int row, int column) { return (row / 2 + column / 3) % 2 == 0; }
// The 18 format bits of the finder side (subFinderSide false) or the sub-finder side: level x 32 +
// version - 1, BCH(18, 6) with generator 0x1F25, XOR 0x1FAB2 or 0x20A7B.
std::uint32_t RmqrFormatInfoBits(int version, int level, bool subFinderSide);
// Sets the dark bits of both copies into their reserved cells.
void PlaceRmqrFormatInfo(int version, int level, ModuleMatrix& m);
// The whole matrix of a final codeword sequence: patterns, data, the mask and the format
// information. kBadParameterErr for a version or level outside the table; kOutOfMemoryErr.
AIErr BuildRmqrMatrix(int version, int level, std::span<const std::uint8_t> codewords, ModuleMatrix& m);
