// A general-purpose decoder written from ISO/IEC 24724 (its alphanumeric and ISO/IEC 646 tables,
// latches and numeric pairs), independent of the encoder's table: the judge of the bit strings of
// DataBar Expanded and the composite component where no reader decodes them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "symbologies/databar/gs1_bit_fields.h"

namespace databar_testing {

// ISO/IEC 24724 general-purpose decodation of bits from mode; an FNC1 as the pair partner of a last
// single digit is padding and dropped with the trailing FNC1 of the result (kept with keepLastFnc1,
// for a caller that gives a leading FNC1 a meaning of its own).
inline std::optional<std::string> DecodeGeneralPurpose(std::string_view bits, int mode, bool keepLastFnc1 = false) {
  std::string out;
  std::size_t at = 0;
  const auto left = [&] { return bits.size() - at; };
  const auto read = [&](std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = 2 * v + (bits[at + i] == '1' ? 1u : 0u);
    at += n;
    return v;
  };
  const auto peek = [&](std::size_t n) {
    const std::size_t keep = at;
    const std::uint32_t v = read(n);
    at = keep;
    return v;
  };
  const std::string alnumPunctuation = "*,-./";
  const std::string isoPunctuation = "!\"%&'()*+,-./:;<=>?_ ";
  while (true) {
    if (mode == 0) {
      if (left() < 4) break;
      if (left() < 7) {  // a last digit in 4 bits, the rest padding; "0000" is padding alone
        const std::uint32_t v = read(4);
        if (v == 0) break;
        if (v > 10) return std::nullopt;
        out += static_cast<char>('0' + v - 1);
        break;
      }
      if (peek(4) == 0) {
        at += 4;
        mode = 1;
        continue;
      }
      const std::uint32_t v = read(7) - 8;
      for (std::uint32_t d : {v / 11, v % 11}) {
        if (d > 10) return std::nullopt;
        out += d == 10 ? kGs1Fnc1 : static_cast<char>('0' + d);
      }
      continue;
    }
    // alphanumeric and ISO/IEC 646 share the 5-bit codes and the latch to numeric
    if (left() < 5) break;
    if (peek(3) == 0) {
      at += 3;
      mode = 0;
      continue;
    }
    const std::uint32_t five = peek(5);
    if (five == 4) {
      at += 5;
      mode = mode == 1 ? 2 : 1;
      continue;
    }
    if (five < 16) {
      at += 5;
      if (five == 15) {
        out += kGs1Fnc1;
        mode = 0;
      } else {
        out += static_cast<char>('0' + five - 5);
      }
      continue;
    }
    if (mode == 1) {
      if (left() < 6) return std::nullopt;
      const std::uint32_t v = read(6);
      if (v >= 32 && v <= 57)
        out += static_cast<char>('A' + v - 32);
      else if (v >= 58 && v <= 62)
        out += alnumPunctuation[v - 58];
      else
        return std::nullopt;
      continue;
    }
    if (left() < 7) return std::nullopt;
    const std::uint32_t seven = peek(7);
    if (seven >= 64 && seven <= 89) {
      at += 7;
      out += static_cast<char>('A' + seven - 64);
    } else if (seven >= 90 && seven <= 115) {
      at += 7;
      out += static_cast<char>('a' + seven - 90);
    } else {
      if (left() < 8) return std::nullopt;
      const std::uint32_t v = read(8);
      if (v < 232 || v > 252) return std::nullopt;
      out += isoPunctuation[v - 232];
    }
  }
  if (!keepLastFnc1 && !out.empty() && out.back() == kGs1Fnc1) out.pop_back();
  return out;
}

}  // namespace databar_testing
