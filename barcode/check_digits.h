// Check-character routines shared by the encoders.
#pragma once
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
