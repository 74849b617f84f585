// NW-7's tables: the element patterns and check values of its characters (with the alternative
// start/stop letters), the start/stop set of the panel, and the eleven check kinds.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "symbologies/linear/common/check_kinds.h"
#include "symbologies/linear/common/wide_narrow_char.h"

inline constexpr int kNw7Elements = 7;
inline constexpr int kNw7Bars = 4;

// The NW-7 (Codabar) character set of ANSI/AIM BC3 (USS-Codabar), Table 1: the 20 characters in
// the order of their check values 0-19 and their 7 elements, bar first, 1 = wide.
inline constexpr std::string_view kNw7ValueAlphabet = "0123456789-$:/.+ABCD";
inline constexpr std::array<std::uint8_t, 20> kNw7ValuePatterns = {
    0b0000011, 0b0000110, 0b0001001, 0b1100000, 0b0010010,  // 0 1 2 3 4
    0b1000010, 0b0100001, 0b0100100, 0b0110000, 0b1001000,  // 5 6 7 8 9
    0b0001100, 0b0011000, 0b1000101, 0b1010001, 0b1010100,  // - $ : / .
    0b0010101, 0b0011010, 0b0101001, 0b0001011, 0b0001110,  // + A B C D
};
static_assert(kNw7ValuePatterns.size() == kNw7ValueAlphabet.size());

// Characters that stand for one of the table's characters: lower-case start/stop letters, the
// alternative start/stop letters T/N/*/E (and lower case), and the backslash for "$".
inline constexpr std::array<std::pair<char, char>, 12> kNw7Aliases = {{
    {'a', 'A'}, {'b', 'B'}, {'c', 'C'}, {'d', 'D'}, {'T', 'A'}, {'t', 'A'},
    {'N', 'B'}, {'n', 'B'}, {'*', 'C'}, {'E', 'D'}, {'e', 'D'}, {'\\', '$'},
}};

// Indexed by the 7-bit code; pattern 0 and value -1 where a code cannot be encoded.
inline constexpr std::array<WideNarrowChar, 128> Nw7CharTable = [] {
  std::array<WideNarrowChar, 128> table{};
  for (std::size_t v = 0; v < kNw7ValueAlphabet.size(); ++v)
    table[static_cast<unsigned char>(kNw7ValueAlphabet[v])] = {kNw7ValuePatterns[v], static_cast<std::int16_t>(v)};
  for (const auto& [alias, of] : kNw7Aliases)
    table[static_cast<unsigned char>(alias)] = table[static_cast<unsigned char>(of)];
  return table;
}();
static_assert(Nw7CharTable.size() == 128);
static_assert(Nw7CharTable['+'].value == 15 && Nw7CharTable['t'].pattern == 0b0011010 && Nw7CharTable['E'].value == 19);

// Entries 1-8 of the start and stop character lists; 0 means the data carry them.
inline constexpr std::string_view kNw7StartStopSet = "ABCDabcd";
static_assert(kNw7StartStopSet.size() == 8);
// The letters of kNw7StartStopSet, tested without a search (a call a character in the encoder).
constexpr bool IsNw7StartStop(char c) { return (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd'); }
// Whether c draws a start/stop pattern (values 16-19): A-D, T, N, *, E in either case. Between start
// and stop a reader would end the symbol there.
constexpr bool HasNw7StartStopPattern(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 128 && Nw7CharTable[code].value >= 16;
}
static_assert([] {
  for (int c = 0; c < 256; ++c)
    if (IsNw7StartStop(static_cast<char>(c)) != (kNw7StartStopSet.find(static_cast<char>(c)) != std::string_view::npos))
      return false;
  return true;
}());

// One NW-7 check kind: its caption and, for the digit kinds, the shared algorithm; none for
// modulus 16 over the table values of the whole symbol, start and stop included.
struct Nw7CheckKind {
  std::string_view caption;
  std::optional<CheckAlgorithm> digits;
};
inline constexpr std::array<Nw7CheckKind, 11> Nw7CheckKinds = {{
    {"モジュラス10/ウェイト2,1(分割)", CheckAlgorithm::kMod10Weight21Split},  // 0
    {"モジュラス10/ウェイト2,1(一括)", CheckAlgorithm::kMod10Weight21Whole},  // 1
    {"モジュラス10/ウェイト3,1", CheckAlgorithm::kMod10Weight31},             // 2
    {"モジュラス11/ウェイト2~7", CheckAlgorithm::kMod11Weight2To7},           // 3
    {"モジュラス11/ウェイト1,2,3...", CheckAlgorithm::kMod11Ascending},       // 4
    {"加重モジュラス11", CheckAlgorithm::kWeightedMod11},                     // 5
    {"モジュラス16", std::nullopt},                                            // 6
    {"7DR", CheckAlgorithm::kDivide7},                                          // 7
    {"7DSR", CheckAlgorithm::kDivide7Subtract},                                 // 8
    {"9DR", CheckAlgorithm::kDivide9},                                          // 9
    {"9DSR", CheckAlgorithm::kDivide9Subtract},                                 // 10
}};
static_assert(Nw7CheckKinds.size() == 11);
inline constexpr std::int16_t kNw7Modulus16Kind = 6;
static_assert(!Nw7CheckKinds[kNw7Modulus16Kind].digits);
