// Code 39's tables: the element patterns and check values of its characters and the Full ASCII
// sequences that stand for the 128 ASCII characters.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "barcode/check_digits.h"
#include "symbologies/linear/common/wide_narrow_char.h"

inline constexpr int kCode39Elements = 9;
inline constexpr int kCode39Bars = 5;

// ISO/IEC 16388 Table 1: the patterns of the 43 data characters in the order of their check values
// (kCode39CheckAlphabet: "0"-"9", "A"-"Z", "-", ".", space, "$", "/", "+", "%").
inline constexpr std::array<std::uint16_t, 43> kCode39ValuePatterns = {
    0b000110100, 0b100100001, 0b001100001, 0b101100000, 0b000110001,  // 0 1 2 3 4
    0b100110000, 0b001110000, 0b000100101, 0b100100100, 0b001100100,  // 5 6 7 8 9
    0b100001001, 0b001001001, 0b101001000, 0b000011001, 0b100011000,  // A B C D E
    0b001011000, 0b000001101, 0b100001100, 0b001001100, 0b000011100,  // F G H I J
    0b100000011, 0b001000011, 0b101000010, 0b000010011, 0b100010010,  // K L M N O
    0b001010010, 0b000000111, 0b100000110, 0b001000110, 0b000010110,  // P Q R S T
    0b110000001, 0b011000001, 0b111000000, 0b010010001, 0b110010000,  // U V W X Y
    0b011010000, 0b010000101, 0b110000100, 0b011000100, 0b010101000,  // Z - . space $
    0b010100010, 0b010001010, 0b000101010,                             // / + %
};
static_assert(kCode39ValuePatterns.size() == kCode39CheckAlphabet.size());
// ISO/IEC 16388 Table 1: the start/stop character "*".
inline constexpr std::uint16_t kCode39StartStopPattern = 0b010010100;

// Indexed by the 7-bit code: the 43 data characters with their values, the lower-case letters with
// the pattern and value of their capitals, "*" with its pattern and no value.
inline constexpr std::array<WideNarrowChar, 128> Code39CharTable = [] {
  std::array<WideNarrowChar, 128> table{};
  for (std::size_t v = 0; v < kCode39CheckAlphabet.size(); ++v) {
    const auto code = static_cast<unsigned char>(kCode39CheckAlphabet[v]);
    table[code] = {kCode39ValuePatterns[v], static_cast<std::int16_t>(v)};
    if (code >= 'A' && code <= 'Z') table[code + ('a' - 'A')] = table[code];
  }
  table['*'] = {kCode39StartStopPattern, -1};
  return table;
}();
static_assert(Code39CharTable.size() == 128);
static_assert(Code39CharTable['W'].value == 32 && Code39CharTable['w'].pattern == 0b111000000);
static_assert(Code39CharTable['%'].value == 42 && Code39CharTable['#'].pattern == 0);

// ISO/IEC 16388 Annex (Full ASCII): the one- or two-character Code 39 sequence of each ASCII code.
inline constexpr std::array<std::string_view, 128> Code39FullAsciiTable = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",  // 0-15
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",  // 16-31
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",  // 32-47
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",  // 48-63
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",   // 64-79
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",  // 80-95
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",  // 96-111
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",  // 112-127
};
static_assert(Code39FullAsciiTable.size() == 128);
