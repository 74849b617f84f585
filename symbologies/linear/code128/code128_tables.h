// Code 128's fixed facts: the internal code string's function codes, the typed mnemonics, the
// preparation classes of every code, the encoding table (symbol value and the code sets a code is
// valid in) and the bar/space patterns of the symbol characters.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// ---- the internal code string
// Bytes 0-127 stand for their ASCII characters; 247-254 are the function codes below. Bytes
// 128-246 belong to no code set; typed bytes 247-255 never reach the string as themselves (the
// mnemonic parser turns them into kCode128NoSet).
inline constexpr std::uint8_t kCode128CodeA = 247;  // CODE A: switch to set A
inline constexpr std::uint8_t kCode128CodeB = 248;  // CODE B
inline constexpr std::uint8_t kCode128CodeC = 249;  // CODE C
inline constexpr std::uint8_t kCode128Shift = 250;  // SHIFT: the next code in the other of A and B
inline constexpr std::uint8_t kCode128Fnc1 = 251;
inline constexpr std::uint8_t kCode128Fnc2 = 252;
inline constexpr std::uint8_t kCode128Fnc3 = 253;
inline constexpr std::uint8_t kCode128Fnc4 = 254;
inline constexpr std::uint8_t kCode128NoSet = 128;  // a character of no code set

// The longest code string (typed data and prepared string alike).
inline constexpr std::size_t kCode128MaxCodes = 249;

constexpr bool IsCode128Switch(std::uint8_t code) { return code >= kCode128CodeA && code <= kCode128CodeC; }

// ---- mnemonics
struct Code128Mnemonic {
  std::string_view name;
  std::uint8_t code;
};

// The 41 names (case-sensitive): the ASCII control characters 0-31 and DEL, then the function
// codes; after them the 5 alternate names of 9 and 28-31.
inline constexpr std::array<Code128Mnemonic, 46> Code128Mnemonics = {{
    {"<NUL>", 0},         {"<SOH>", 1},         {"<STX>", 2},         {"<ETX>", 3},         {"<EOT>", 4},
    {"<ENQ>", 5},         {"<ACK>", 6},         {"<BEL>", 7},         {"<BS>", 8},          {"<HT>", 9},
    {"<LF>", 10},         {"<VT>", 11},         {"<FF>", 12},         {"<CR>", 13},         {"<SO>", 14},
    {"<SI>", 15},         {"<DLE>", 16},        {"<DC1>", 17},        {"<DC2>", 18},        {"<DC3>", 19},
    {"<DC4>", 20},        {"<NAK>", 21},        {"<SYN>", 22},        {"<ETB>", 23},        {"<CAN>", 24},
    {"<EM>", 25},         {"<SUB>", 26},        {"<ESC>", 27},        {"<FS>", 28},         {"<GS>", 29},
    {"<RS>", 30},         {"<US>", 31},         {"<DEL>", 127},
    {"<CODE A>", kCode128CodeA}, {"<CODE B>", kCode128CodeB}, {"<CODE C>", kCode128CodeC},
    {"<SHIFT>", kCode128Shift},  {"<FNC 1>", kCode128Fnc1},   {"<FNC 2>", kCode128Fnc2},
    {"<FNC 3>", kCode128Fnc3},   {"<FNC 4>", kCode128Fnc4},
    // alternates
    {"<TAB>", 9},         {"<IS4>", 28},        {"<IS3>", 29},        {"<IS2>", 30},        {"<IS1>", 31},
}};
static_assert(Code128Mnemonics.size() == 41 + 5);

// ---- code sets
inline constexpr std::uint16_t kCode128SetA = 1;
inline constexpr std::uint16_t kCode128SetB = 2;
inline constexpr std::uint16_t kCode128SetC = 4;

namespace code128_detail {

constexpr std::array<std::uint16_t, 256> MakeCharClasses() {
  std::array<std::uint16_t, 256> c{};
  for (int i = 0; i < 32; ++i) c[i] = kCode128SetA;
  for (int i = 32; i < 96; ++i) c[i] = kCode128SetA | kCode128SetB;
  for (int i = '0'; i <= '9'; ++i) c[i] = kCode128SetA | kCode128SetB | kCode128SetC;
  for (int i = 96; i < 128; ++i) c[i] = kCode128SetB;
  c[kCode128CodeA] = kCode128SetB | kCode128SetC;
  c[kCode128CodeB] = kCode128SetA | kCode128SetC;
  c[kCode128CodeC] = kCode128SetA | kCode128SetB;
  c[kCode128Shift] = c[kCode128Fnc2] = c[kCode128Fnc3] = kCode128SetA | kCode128SetB;
  c[kCode128Fnc1] = kCode128SetA | kCode128SetB | kCode128SetC;
  c[kCode128Fnc4] = kCode128SetA;
  return c;
}

}  // namespace code128_detail

// The preparation classes: which sets the code-set choice may put each code in. The digits are of
// set C here (two of them make one set-C value); FNC4 is taken as a set-A code.
inline constexpr std::array<std::uint16_t, 256> Code128CharClasses = code128_detail::MakeCharClasses();
static_assert(Code128CharClasses.size() == 256);

// One code of the encoding table: its symbol value and the sets it may be encoded in.
struct Code128Value {
  std::uint8_t value = 0;
  std::uint16_t sets = 0;
};

namespace code128_detail {

constexpr std::array<Code128Value, 256> MakeEncodingTable() {
  std::array<Code128Value, 256> t{};
  for (int i = 0; i < 32; ++i) t[i] = {static_cast<std::uint8_t>(i + 64), kCode128SetA};
  for (int i = 32; i < 96; ++i) t[i] = {static_cast<std::uint8_t>(i - 32), kCode128SetA | kCode128SetB};
  for (int i = 96; i < 128; ++i) t[i] = {static_cast<std::uint8_t>(i - 32), kCode128SetB};
  t[kCode128CodeA] = {101, kCode128SetB | kCode128SetC};
  t[kCode128CodeB] = {100, kCode128SetA | kCode128SetC};
  t[kCode128CodeC] = {99, kCode128SetA | kCode128SetB};
  t[kCode128Shift] = {98, kCode128SetA | kCode128SetB};
  t[kCode128Fnc1] = {102, kCode128SetA | kCode128SetB | kCode128SetC};
  t[kCode128Fnc2] = {97, kCode128SetA | kCode128SetB};
  t[kCode128Fnc3] = {96, kCode128SetA | kCode128SetB};
  t[kCode128Fnc4] = {101, kCode128SetA | kCode128SetB};  // 101 in set A, 100 in set B
  return t;
}

}  // namespace code128_detail

// The encoding table. Digits are not of set C here: in set C only digit pairs (values 0-99), FNC1
// and the switches to A and B are encoded.
inline constexpr std::array<Code128Value, 256> Code128EncodingTable = code128_detail::MakeEncodingTable();
static_assert(Code128EncodingTable.size() == 256);
inline constexpr std::uint8_t kCode128Fnc4ValueB = 100;

inline constexpr std::uint8_t kCode128StartA = 103;
inline constexpr std::uint8_t kCode128StartB = 104;
inline constexpr std::uint8_t kCode128StartC = 105;

// ISO/IEC 15417 Table 1: the element widths in modules (bar, space, bar, space, bar, space) of the
// symbol characters with values 0-102 and the start characters A, B, C (103-105). Every character
// is 11 modules, starting with a bar.
inline constexpr std::array<std::string_view, 106> Code128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  //  0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  // 10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  // 20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  // 30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  // 40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  // 50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  // 60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  // 70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  // 80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  // 90
    "114131", "311141", "411131", "211412", "211214", "211232",                                        // 100
};
static_assert(Code128Patterns.size() == 106);
// ISO/IEC 15417 Table 1: the stop character, 13 modules ending with a bar.
inline constexpr std::string_view kCode128StopPattern = "2331112";
inline constexpr int kCode128ModulesPerValue = 11;
inline constexpr int kCode128StopModules = 13;

namespace code128_detail {

constexpr bool PatternsWellFormed() {
  for (std::string_view p : Code128Patterns) {
    int modules = 0;
    int barModules = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      modules += p[i] - '0';
      if (i % 2 == 0) barModules += p[i] - '0';
    }
    // Even bar parity is the standard's self-check of every character.
    if (p.size() != 6 || modules != kCode128ModulesPerValue || barModules % 2 != 0) return false;
  }
  int stop = 0;
  for (char c : kCode128StopPattern) stop += c - '0';
  return stop == kCode128StopModules;
}

}  // namespace code128_detail
static_assert(code128_detail::PatternsWellFormed());
