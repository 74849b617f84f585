// Check-character routines shared by the encoders.
//
// Weights run from the rightmost character of the text to the leftmost. In the digit routines,
// characters other than the decimal digits (and, for Code 11, '-') add nothing to the sum but still
// take their place in the weight sequence.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// The decimal digit test of every encoder: ASCII '0'-'9' only, on the byte taken as unsigned, so a
// UTF-8 lead or continuation byte of typed text is never mistaken for a digit (nor handed to a
// locale-dependent classification with a negative value).
constexpr bool IsAsciiDigit(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= '0' && u <= '9';
}

// Modulus 10 with weights 3, 1, 3, 1, ... from the rightmost character leftwards (the EAN/UPC family,
// ITF-14, GS1 keys). Characters other than ASCII digits add nothing but still take their place in the
// weight sequence. Returns the check digit '0'-'9' ((10 - sum mod 10) mod 10).
char Mod10Weight3CheckDigit(std::string_view text);

// "モジュラス11/ウェイト2~7": weights 2, 3, 4, 5, 6, 7, 2, 3, ...; r = sum mod 11. Writes '0' for
// r = 0, else the digit 11 - r, and returns 1; r = 1 (which would need a two-digit "10") writes
// nothing and returns 0.
int Mod11Weight2To7CheckDigit(std::string_view text, char* digit);

// Code 11's check character: weights 1, 2, ..., highestWeight, 1, 2, ...; a digit counts its value
// and '-' counts 10. r = sum mod 11 is written as the digit r, or '-' for 10. Always returns 1.
// The C character uses highest weight 10; the K character, computed over the data with C appended,
// highest weight 9. A highest weight below 1 counts as 1.
inline constexpr int kCode11WeightC = 10;
inline constexpr int kCode11WeightK = 9;
int Code11CheckDigit(std::string_view text, int highestWeight, char* character);

// "加重モジュラス11": weights taken cyclically from the first weight table; when r = sum mod 11 is 1
// the sum is taken again with the second table, and when r is still 1 there is no digit (returns
// 0). Otherwise writes '0' for r = 0, else 11 - r, and returns 1.
int WeightedMod11CheckDigit(std::string_view text, char* digit);

// "7DR", "7DSR", "9DR", "9DSR": the digits of the text, in order (others skipped), form one decimal
// number N of any length; r = N mod divisor. Without subtract the digit is r, with it divisor - r
// (0 when r is 0). A text without digits gives '0'. Returns 1, or 0 for a divisor other than 7 or 9
// (nothing written).
int DivisionRemainderCheckDigit(std::string_view text, int divisor, bool subtract, char* digit);

// ---- check characters over symbol character values (the encoder maps its characters to values)

// Code 39's 43 data characters in the order of their check values 0 to 42 (ISO/IEC 16388 Table 1).
inline constexpr std::string_view kCode39CheckAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
static_assert(kCode39CheckAlphabet.size() == 43);

// Code 39's modulus 43 check character: the sum of the character values mod 43, written as the
// character of that value. Returns 1, or 0 (nothing written) when a character is not one of the 43.
int Mod43CheckCharacter(std::string_view text, char* character);

// Code 93's check character values: weights 1, 2, ..., highestWeight, 1, 2, ... from the right over
// symbol values 0 to 46; the value is sum mod 47. C uses highest weight 20; K, computed over the
// values with C appended, 15. Values above 46 count as 0.
inline constexpr int kCode93WeightC = 20;
inline constexpr int kCode93WeightK = 15;
int Mod47CheckValue(std::span<const std::uint8_t> values, int highestWeight);

// Code 128's check symbol value: the start symbol's value (values[0]) with weight 1, then each
// following symbol value times its position (1, 2, ...), mod 103. Empty input gives 0.
int Mod103CheckValue(std::span<const std::uint8_t> values);
