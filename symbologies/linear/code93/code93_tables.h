// The characters of Code 93 (AIM USS Code 93): the 47 symbol characters with their 9-module
// patterns and check values, the start/stop pattern, and the Full ASCII table. The four shift
// characters are held internally as "{" ($), "|" (%), "}" (/) and "~" (+).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

struct Code93Char {
  std::int16_t pattern = 0;  // 9 modules, the first in bit 8, 1 = bar
  std::int16_t value = -1;   // check value 0-46, -1 for no symbol character
};

inline constexpr int kCode93Modules = 9;
inline constexpr char kCode93ShiftDollar = '{';
inline constexpr char kCode93ShiftPercent = '|';
inline constexpr char kCode93ShiftSlash = '}';
inline constexpr char kCode93ShiftPlus = '~';

// The characters in the order of their values 0 to 46, with their element widths (bar, space, bar,
// space, bar, space, in modules).
struct Code93Row {
  char code;
  std::string_view widths;
};
inline constexpr std::array<Code93Row, 47> kCode93Rows{{
    {'0', "131112"}, {'1', "111213"}, {'2', "111312"}, {'3', "111411"}, {'4', "121113"}, {'5', "121212"},
    {'6', "121311"}, {'7', "111114"}, {'8', "131211"}, {'9', "141111"}, {'A', "211113"}, {'B', "211212"},
    {'C', "211311"}, {'D', "221112"}, {'E', "221211"}, {'F', "231111"}, {'G', "112113"}, {'H', "112212"},
    {'I', "112311"}, {'J', "122112"}, {'K', "132111"}, {'L', "111123"}, {'M', "111222"}, {'N', "111321"},
    {'O', "121122"}, {'P', "131121"}, {'Q', "212112"}, {'R', "212211"}, {'S', "211122"}, {'T', "211221"},
    {'U', "221121"}, {'V', "222111"}, {'W', "112122"}, {'X', "112221"}, {'Y', "122121"}, {'Z', "123111"},
    {'-', "121131"}, {'.', "311112"}, {' ', "311211"}, {'$', "321111"}, {'/', "112131"}, {'+', "113121"},
    {'%', "211131"}, {kCode93ShiftDollar, "121221"}, {kCode93ShiftPercent, "312111"},
    {kCode93ShiftSlash, "311121"}, {kCode93ShiftPlus, "122211"},
}};
static_assert(kCode93Rows.size() == 47);

constexpr std::int16_t Code93PatternOf(std::string_view widths) {
  int bits = 0;
  for (std::size_t i = 0; i < widths.size(); ++i)
    for (int k = 0; k < widths[i] - '0'; ++k) bits = bits << 1 | (i % 2 == 0 ? 1 : 0);
  return static_cast<std::int16_t>(bits);
}

// Start and stop character: 1 0 1 0 1 1 1 1 0; the stop character is followed by a one-module
// termination bar.
inline constexpr std::int16_t kCode93StartStopPattern = Code93PatternOf("111141");
static_assert(kCode93StartStopPattern == 0b101011110);

inline constexpr std::array<Code93Char, 128> Code93CharTable = [] {
  std::array<Code93Char, 128> t{};
  for (std::size_t v = 0; v < kCode93Rows.size(); ++v)
    t[static_cast<unsigned char>(kCode93Rows[v].code)] = {Code93PatternOf(kCode93Rows[v].widths),
                                                           static_cast<std::int16_t>(v)};
  return t;
}();
static_assert(Code93CharTable.size() == 128);
static_assert(Code93CharTable['0'].pattern == 0b100010100 && Code93CharTable['~'].value == 46);

// The shift characters' display names, in the order $, %, /, +.
inline constexpr std::array<std::string_view, 4> kCode93ShiftNames{"($)", "(%)", "(/)", "(+)"};

// Every byte 0 to 127 as internal Code 93 characters (the Code 93 Full ASCII table).
inline constexpr std::array<std::string_view, 128> Code93FullAsciiTable{
    "|U", "{A", "{B", "{C", "{D", "{E", "{F", "{G", "{H", "{I", "{J", "{K", "{L", "{M", "{N", "{O",  // 0-15
    "{P", "{Q", "{R", "{S", "{T", "{U", "{V", "{W", "{X", "{Y", "{Z", "|A", "|B", "|C", "|D", "|E",  // 16-31
    " ",  "}A", "}B", "}C", "$",  "%",  "}F", "}G", "}H", "}I", "}J", "+",  "}L", "-",  ".",  "/",   // 32-47
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "}Z", "|F", "|G", "|H", "|I", "|J",  // 48-63
    "|V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",   // 64-79
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "|K", "|L", "|M", "|N", "|O",  // 80-95
    "|W", "~A", "~B", "~C", "~D", "~E", "~F", "~G", "~H", "~I", "~J", "~K", "~L", "~M", "~N", "~O",  // 96-111
    "~P", "~Q", "~R", "~S", "~T", "~U", "~V", "~W", "~X", "~Y", "~Z", "|P", "|Q", "|R", "|S", "|T",  // 112-127
};
static_assert(Code93FullAsciiTable.size() == 128);
