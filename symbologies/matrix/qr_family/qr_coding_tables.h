// The fixed facts of the QR-family coding layer: the alphanumeric value table, GF(256) for
// Reed-Solomon, and the per-version coding parameters of QR Code, Micro QR and rMQR (mode- and
// count-indicator lengths, mode indicators, terminator) that make one engine's descriptor.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// ---- alphanumeric mode: ISO/IEC 18004 Table 5, the 45-character set by byte value, -1 outside it
namespace qr_coding_detail {
constexpr std::array<std::int8_t, 128> MakeAlphanumericValues() {
  std::array<std::int8_t, 128> v{};
  for (auto& x : v) x = -1;
  for (int c = '0'; c <= '9'; ++c) v[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'Z'; ++c) v[c] = static_cast<std::int8_t>(c - 'A' + 10);
  constexpr const char* kSymbols = " $%*+-./:";  // values 36 to 44
  for (int i = 0; kSymbols[i]; ++i) v[static_cast<unsigned char>(kSymbols[i])] = static_cast<std::int8_t>(36 + i);
  return v;
}
}  // namespace qr_coding_detail

inline constexpr std::array<std::int8_t, 128> kQrAlphanumericValues = qr_coding_detail::MakeAlphanumericValues();
static_assert(kQrAlphanumericValues['Z'] == 35 && kQrAlphanumericValues[':'] == 44 && kQrAlphanumericValues['a'] == -1);

// ---- GF(256) with the primitive polynomial 0x11D (x^8 + x^4 + x^3 + x^2 + 1) and generator 2
struct QrGaloisField {
  std::array<std::int16_t, 256> log{};  // log[0] = -1
  std::array<std::int16_t, 256> exp{};  // exp[i] = 2^i for i in 0..254; exp[255] = exp[0]
};

namespace qr_coding_detail {
constexpr QrGaloisField MakeGaloisField() {
  QrGaloisField f;
  int x = 1;
  for (int i = 0; i < 255; ++i) {
    f.exp[i] = static_cast<std::int16_t>(x);
    f.log[x] = static_cast<std::int16_t>(i);
    x <<= 1;
    if (x & 0x100) x ^= 0x11D;
  }
  f.exp[255] = f.exp[0];
  f.log[0] = -1;
  return f;
}
}  // namespace qr_coding_detail

inline constexpr QrGaloisField kQrGaloisField = qr_coding_detail::MakeGaloisField();
static_assert(kQrGaloisField.exp[8] == 0x1D && kQrGaloisField.log[0x1D] == 8);

// ---- the coding parameters of one version of one engine
// Index of the data modes in the per-mode arrays below.
enum class QrDataMode : std::uint8_t { kNumeric = 0, kAlphanumeric = 1, kByte = 2, kKanji = 3 };

struct QrVersionCoding {
  std::uint8_t modeBits;                    // mode-indicator length m
  std::array<std::uint8_t, 4> countBits;    // numeric, alphanumeric, byte, kanji; 0: mode not allowed
  std::uint8_t terminatorBits;              // zero bits of the terminator, at most
};

// One block-table entry: group 1 blocks, total and data codewords per block, then group 2's
// (zeros when the version has no second group).
struct QrBlockEntry {
  std::uint16_t blocks1, total1, data1, blocks2, total2, data2;
  constexpr int TotalCodewords() const { return blocks1 * total1 + blocks2 * total2; }
  constexpr int DataCodewords() const { return blocks1 * data1 + blocks2 * data2; }
  constexpr int EccPerBlock() const { return total1 - data1; }
  constexpr int BlockCount() const { return blocks1 + blocks2; }
};

// One engine's descriptor: what the shared optimiser, packers and padder need of it.
struct QrFamilyCoding {
  std::uint8_t firstVersion, lastVersion;
  std::span<const QrVersionCoding> versions;  // index version - firstVersion
  std::array<std::uint8_t, 4> modeIndicators;  // written in modeBits, by QrDataMode
  std::int8_t fnc1Indicator;                   // FNC1 in first position, -1 when the engine has none
  std::uint8_t levels;                         // error-correction levels per version in `blocks`
  std::span<const QrBlockEntry> blocks;        // index (version - firstVersion) * levels + level; empty
                                               // until the engine's block table is supplied
  constexpr bool Has(int version) const { return version >= firstVersion && version <= lastVersion; }
  constexpr const QrVersionCoding& At(int version) const { return versions[version - firstVersion]; }  // Has(version)
};

namespace qr_coding_detail {
// ISO/IEC 18004 Table 3: count-indicator lengths by version band (1-9, 10-26, 27-40).
constexpr std::array<QrVersionCoding, 40> MakeQrVersionCodings() {
  std::array<QrVersionCoding, 40> v{};
  for (int i = 0; i < 40; ++i) {
    const int version = i + 1;
    if (version <= 9)
      v[i] = {4, {10, 9, 8, 8}, 4};
    else if (version <= 26)
      v[i] = {4, {12, 11, 16, 10}, 4};
    else
      v[i] = {4, {14, 13, 16, 12}, 4};
  }
  return v;
}

// ISO/IEC 23941 Table 3: rMQR count-indicator lengths, versions R7x43 ... R17x139 in order.
inline constexpr std::array<std::uint8_t, 32> kRmqrNumericCount = {4, 5, 6, 7, 7, 5, 6, 7, 7, 8, 4, 6, 7, 7, 8, 8,
                                                                   5, 6, 7, 7, 8, 8, 7, 7, 8, 8, 9, 7, 8, 8, 8, 9};
inline constexpr std::array<std::uint8_t, 32> kRmqrAlphanumericCount = {3, 5, 5, 6, 6, 5, 5, 6, 6, 7, 4, 5, 6, 6, 7, 7,
                                                                        5, 6, 6, 7, 7, 8, 6, 7, 7, 7, 8, 6, 7, 7, 8, 8};
inline constexpr std::array<std::uint8_t, 32> kRmqrByteCount = {3, 4, 5, 5, 6, 4, 5, 5, 6, 6, 3, 5, 5, 6, 6, 7,
                                                                4, 5, 6, 6, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 7, 8};
inline constexpr std::array<std::uint8_t, 32> kRmqrKanjiCount = {2, 3, 4, 5, 5, 3, 4, 5, 5, 6, 2, 4, 5, 5, 6, 6,
                                                                 3, 5, 5, 6, 6, 7, 5, 5, 6, 6, 7, 5, 6, 6, 6, 7};
constexpr std::array<QrVersionCoding, 32> MakeRmqrVersionCodings() {
  std::array<QrVersionCoding, 32> v{};
  for (std::size_t i = 0; i < 32; ++i)
    v[i] = {3, {kRmqrNumericCount[i], kRmqrAlphanumericCount[i], kRmqrByteCount[i], kRmqrKanjiCount[i]}, 3};
  return v;
}
}  // namespace qr_coding_detail

inline constexpr std::array<QrVersionCoding, 40> kQrVersionCodings = qr_coding_detail::MakeQrVersionCodings();

// ISO/IEC 18004 Table 2 and Table 3 for Micro QR M1 to M4: mode indicator version - 1 bits long,
// M1 numeric only, M2 without byte and kanji; terminators 3, 5, 7 and 9 bits.
inline constexpr std::array<QrVersionCoding, 4> kMicroQrVersionCodings = {{
    {0, {3, 0, 0, 0}, 3},
    {1, {4, 3, 0, 0}, 5},
    {2, {5, 4, 4, 3}, 7},
    {3, {6, 5, 5, 4}, 9},
}};

inline constexpr std::array<QrVersionCoding, 32> kRmqrVersionCodings = qr_coding_detail::MakeRmqrVersionCodings();
static_assert(kRmqrVersionCodings[9].countBits == std::array<std::uint8_t, 4>{8, 7, 6, 6});    // R9x139
static_assert(kRmqrVersionCodings[10].countBits == std::array<std::uint8_t, 4>{4, 4, 3, 2});   // R11x27
static_assert(kRmqrVersionCodings[31].countBits == std::array<std::uint8_t, 4>{9, 8, 8, 7});   // R17x139
static_assert(kRmqrVersionCodings[25].countBits == std::array<std::uint8_t, 4>{8, 7, 7, 6});   // R15x99
static_assert(kRmqrVersionCodings[27].countBits == std::array<std::uint8_t, 4>{7, 6, 6, 5});   // R17x43
static_assert(kRmqrVersionCodings[29].countBits == std::array<std::uint8_t, 4>{8, 7, 7, 6});   // R17x77

// ISO/IEC 18004 Table 9 for Micro QR, one block each, index (version - 1) * 3 + level (L, M, Q).
// M1 offers error detection only and repeats its entry; M2 and M3 have no Q, whose place repeats M.
inline constexpr std::array<QrBlockEntry, 4 * 3> kMicroQrBlocks = {{
    {1, 5, 3, 0, 0, 0},   {1, 5, 3, 0, 0, 0},   {1, 5, 3, 0, 0, 0},    // M1 (11 x 11)
    {1, 10, 5, 0, 0, 0},  {1, 10, 4, 0, 0, 0},  {1, 10, 4, 0, 0, 0},   // M2 (13 x 13)
    {1, 17, 11, 0, 0, 0}, {1, 17, 9, 0, 0, 0},  {1, 17, 9, 0, 0, 0},   // M3 (15 x 15)
    {1, 24, 16, 0, 0, 0}, {1, 24, 14, 0, 0, 0}, {1, 24, 10, 0, 0, 0},  // M4 (17 x 17)
}};

// ISO/IEC 23941 Table 8: rMQR blocks, index (version - 1) * 2 + level (M, H); versions R7x43 ...
// R17x139 in number order. Group 2 blocks are one data codeword longer.
inline constexpr std::array<QrBlockEntry, 32 * 2> kRmqrBlocks = {{
    {1, 13, 6, 0, 0, 0},  {1, 13, 3, 0, 0, 0},                          // 1 R7x43
    {1, 21, 12, 0, 0, 0}, {1, 21, 7, 0, 0, 0},                          // 2 R7x59
    {1, 32, 20, 0, 0, 0}, {1, 32, 10, 0, 0, 0},                         // 3 R7x77
    {1, 44, 28, 0, 0, 0}, {1, 44, 14, 0, 0, 0},                         // 4 R7x99
    {1, 68, 44, 0, 0, 0}, {2, 34, 12, 0, 0, 0},                         // 5 R7x139
    {1, 21, 12, 0, 0, 0}, {1, 21, 7, 0, 0, 0},                          // 6 R9x43
    {1, 33, 21, 0, 0, 0}, {1, 33, 11, 0, 0, 0},                         // 7 R9x59
    {1, 49, 31, 0, 0, 0}, {1, 24, 8, 1, 25, 9},                         // 8 R9x77
    {1, 66, 42, 0, 0, 0}, {2, 33, 11, 0, 0, 0},                         // 9 R9x99
    {1, 49, 31, 1, 50, 32}, {3, 33, 11, 0, 0, 0},                       // 10 R9x139
    {1, 15, 7, 0, 0, 0},  {1, 15, 5, 0, 0, 0},                          // 11 R11x27
    {1, 31, 19, 0, 0, 0}, {1, 31, 11, 0, 0, 0},                         // 12 R11x43
    {1, 47, 31, 0, 0, 0}, {1, 23, 7, 1, 24, 8},                         // 13 R11x59
    {1, 67, 43, 0, 0, 0}, {1, 33, 11, 1, 34, 12},                       // 14 R11x77
    {1, 44, 28, 1, 45, 29}, {1, 44, 14, 1, 45, 15},                     // 15 R11x99
    {2, 66, 42, 0, 0, 0}, {3, 44, 14, 0, 0, 0},                         // 16 R11x139
    {1, 21, 12, 0, 0, 0}, {1, 21, 7, 0, 0, 0},                          // 17 R13x27
    {1, 41, 27, 0, 0, 0}, {1, 41, 13, 0, 0, 0},                         // 18 R13x43
    {1, 60, 38, 0, 0, 0}, {2, 30, 10, 0, 0, 0},                         // 19 R13x59
    {1, 42, 26, 1, 43, 27}, {1, 42, 14, 1, 43, 15},                     // 20 R13x77
    {1, 56, 36, 1, 57, 37}, {1, 37, 11, 2, 38, 12},                     // 21 R13x99
    {2, 55, 35, 1, 56, 36}, {2, 41, 13, 2, 42, 14},                     // 22 R13x139
    {1, 51, 33, 0, 0, 0}, {1, 25, 7, 1, 26, 8},                         // 23 R15x43
    {1, 74, 48, 0, 0, 0}, {2, 37, 13, 0, 0, 0},                         // 24 R15x59
    {1, 51, 33, 1, 52, 34}, {2, 34, 10, 1, 35, 11},                     // 25 R15x77
    {2, 68, 44, 0, 0, 0}, {4, 34, 12, 0, 0, 0},                         // 26 R15x99
    {2, 66, 42, 1, 67, 43}, {1, 39, 13, 4, 40, 14},                     // 27 R15x139
    {1, 61, 39, 0, 0, 0}, {1, 30, 10, 1, 31, 11},                       // 28 R17x43
    {2, 44, 28, 0, 0, 0}, {2, 44, 14, 0, 0, 0},                         // 29 R17x59
    {2, 61, 39, 0, 0, 0}, {1, 40, 12, 2, 41, 13},                       // 30 R17x77
    {2, 53, 33, 1, 54, 34}, {4, 40, 14, 0, 0, 0},                       // 31 R17x99
    {4, 58, 38, 0, 0, 0}, {2, 38, 12, 4, 39, 13},                       // 32 R17x139
}};
static_assert(kRmqrBlocks[31 * 2 + 0].TotalCodewords() == 232 && kRmqrBlocks[31 * 2 + 1].TotalCodewords() == 232);
static_assert(kRmqrBlocks[21 * 2 + 0].DataCodewords() == 106 && kRmqrBlocks[21 * 2 + 1].DataCodewords() == 54);

// The three engines' coding. The QR Code block tables (Model 2 and Model 1) live in qr_tables.h.
inline constexpr QrFamilyCoding kMicroQrCoding = {1, 4, kMicroQrVersionCodings, {0, 1, 2, 3}, -1, 3, kMicroQrBlocks};
inline constexpr QrFamilyCoding kRmqrCoding = {1, 32, kRmqrVersionCodings, {1, 2, 3, 4}, 5, 2, kRmqrBlocks};
