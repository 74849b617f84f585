// The tables of PDF417 (ISO/IEC 15438): the bar-space patterns of the three row clusters, the
// start and stop patterns, the text sub-mode tables, the error-correction codeword counts and the
// generator coefficients.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr std::size_t kPdf417ClusterCount = 3;     // clusters 0, 3, 6 as rows 0, 1, 2 (mod 3)
inline constexpr std::size_t kPdf417CodewordValues = 929;  // codeword values 0 to 928 (GF(929))
inline constexpr std::uint32_t kPdf417Modulus = 929;
inline constexpr std::size_t kPdf417PatternWidths = 8;  // bar, space, ... space: 17 modules

// Pdf417CodewordPatterns[cluster][value]: eight widths of 1 to 6 modules, one hexadecimal digit each,
// the first (a bar) in the most significant digit. Cluster 0, 1, 2 is ISO/IEC 15438's 0, 3, 6.
extern const std::array<std::array<std::uint32_t, kPdf417CodewordValues>, kPdf417ClusterCount> Pdf417CodewordPatterns;

// Width i (0 to 7, bar first) of a codeword's pattern in a cluster (0 to 2).
constexpr std::int32_t Pdf417PatternWidth(std::uint32_t pattern, std::size_t i) {
  return static_cast<std::int32_t>((pattern >> (4 * (kPdf417PatternWidths - 1 - i))) & 0xF);
}

// ISO/IEC 15438 start and stop patterns (17 and 18 modules).
inline constexpr std::array<std::int32_t, 8> kPdf417StartPattern = {8, 1, 1, 1, 1, 1, 1, 3};
inline constexpr std::array<std::int32_t, 9> kPdf417StopPattern = {7, 1, 1, 3, 1, 1, 1, 2, 1};

// Mode codewords.
inline constexpr std::uint32_t kPdf417TextLatch = 900;
inline constexpr std::uint32_t kPdf417ByteLatch = 901;
inline constexpr std::uint32_t kPdf417NumericLatch = 902;
inline constexpr std::uint32_t kPdf417ByteShift = 913;
inline constexpr std::uint32_t kPdf417ByteLatch6 = 924;  // byte compaction, length a multiple of 6
inline constexpr std::uint32_t kPdf417Pad = 900;

// Byte compaction's full group: six bytes as a 48-bit big-endian value (below 900^5) become five
// base-900 codewords, the most significant first.
constexpr std::array<std::uint32_t, 5> Pdf417ByteGroupCodewords(std::uint64_t value48) {
  std::array<std::uint32_t, 5> base900{};
  for (std::size_t d = 5; d-- > 0; value48 /= 900) base900[d] = static_cast<std::uint32_t>(value48 % 900);
  return base900;
}

// Text compaction sub-modes.
enum class Pdf417SubMode : std::int32_t { kAlpha = 0, kLower = 1, kMixed = 2, kPunctuation = 3 };

// ISO/IEC 15438 text compaction sub-mode tables: the character of each value 0 to 29, 0 where the
// value is a sub-mode control (Alpha/Lower 27-29, Mixed 25 and 27-29, Punctuation 29).
// clang-format off
inline constexpr std::array<std::array<char, 30>, 4> kPdf417TextTables = {{
    // Alpha: A-Z, space; 27 lower latch, 28 mixed latch, 29 punctuation shift
    {'A','B','C','D','E','F','G','H','I','J','K','L','M','N','O','P','Q','R','S','T','U','V','W','X','Y','Z',' ', 0, 0, 0},
    // Lower: a-z, space; 27 alpha shift, 28 mixed latch, 29 punctuation shift
    {'a','b','c','d','e','f','g','h','i','j','k','l','m','n','o','p','q','r','s','t','u','v','w','x','y','z',' ', 0, 0, 0},
    // Mixed: 25 punctuation latch, 26 space, 27 lower latch, 28 alpha latch, 29 punctuation shift
    {'0','1','2','3','4','5','6','7','8','9','&','\r','\t',',',':','#','-','.','$','/','+','%','*','=','^', 0, ' ', 0, 0, 0},
    // Punctuation: 29 alpha latch
    {';','<','>','@','[','\\',']','_','`','~','!','\r','\t',',',':','\n','-','.','$','/','"','|','*','(',')','?','{','}','\'', 0},
}};
// clang-format on
inline constexpr std::int32_t kPdf417SubModeControl27 = 27;  // Alpha, Mixed: lower latch; Lower: alpha shift
inline constexpr std::int32_t kPdf417SubModeControl28 = 28;  // Alpha, Lower: mixed latch; Mixed: alpha latch
inline constexpr std::int32_t kPdf417PunctuationShift = 29;

// A byte's text class and value: the first of Alpha, Lower, Mixed, Punctuation that holds it.
struct Pdf417TextClass {
  bool isText = false;
  Pdf417SubMode subMode = Pdf417SubMode::kAlpha;
  std::int32_t value = 0;
};
Pdf417TextClass ClassifyPdf417Text(std::uint8_t byte);
// Whether a sub-mode's own table holds the byte, and with which value (-1 when not).
std::int32_t Pdf417TextValueIn(Pdf417SubMode subMode, std::uint8_t byte);

// Error-correction levels 0 to 8 and their codeword counts 2 << level.
inline constexpr std::int32_t kPdf417MaxLevel = 8;
constexpr std::int32_t Pdf417EccCount(std::int32_t level) { return 2 << level; }

// Reed-Solomon over GF(929), shared by PDF417 and the composite component of GS1 DataBar: the
// generator coefficients a0 ... a(k-1) of (x - 3)(x - 3^2)...(x - 3^k) without its leading 1 (a(j)
// is the coefficient of x^j), k = a.size() (at most 512).
void ComputeGf929Generator(std::span<std::uint32_t> a);
// Appends the a.size() error-correction codewords of codewords[0, count) after them (highest power
// first), with a from ComputeGf929Generator. The caller makes room for count + a.size() codewords.
void AppendGf929Remainder(std::span<std::uint32_t> codewords, std::size_t count, std::span<const std::uint32_t> a);

// The generator coefficients a0 ... a(k-1) of a level: the product of (x - 3^i) for i = 1 to k,
// modulo 929, without its leading 1 (a(j) is the coefficient of x^j). Level 0 is 27, 917.
std::array<std::uint32_t, 512> ComputePdf417Coefficients(std::int32_t level);
// The nine levels' coefficients, computed once.
const std::array<std::uint32_t, 512>& Pdf417Coefficients(std::int32_t level);

