// A composite-component decoder written from ISO/IEC 24723 apart from the encoder: the codewords of
// CC-A (base 928) and CC-B (byte compaction) back to the bit string, Reed-Solomon checked by its
// syndromes, and the bit string of the encodation methods "10" (date and lot), "11" (AI 90 with the
// next-AI indicator) and "0" back to the element string (FNC1 = 127). zxing-cpp does not read the
// component; this decoder judges it.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/composite/composite_rows.h"
#include "tests/databar/general_purpose_decoder.h"

namespace databar_testing {

// The codewords (data then error correction) evaluated at 3^1 ... 3^k over GF(929): all zero for a
// valid PDF417-family block.
inline bool Gf929SyndromesZero(std::span<const std::uint32_t> codewords, int k) {
  std::uint32_t alpha = 1;
  for (int i = 1; i <= k; ++i) {
    alpha = alpha * 3 % 929;
    std::uint64_t v = 0;
    for (std::uint32_t c : codewords) v = (v * alpha + c) % 929;
    if (v != 0) return false;
  }
  return true;
}

// CC-A: groups of 69 bits in 7 base-928 codewords, a last group of n bits in n / 10 + 1.
inline std::optional<std::string> CcaBits(std::span<const std::uint32_t> data, std::size_t bitCount) {
  std::string bits;
  std::size_t at = 0;
  for (std::size_t g = 0; g < bitCount; g += 69) {
    const std::size_t groupBits = std::min<std::size_t>(69, bitCount - g);
    const std::size_t c = groupBits / 10 + 1;
    if (at + c > data.size()) return std::nullopt;
    unsigned __int128 value = 0;
    for (std::size_t i = 0; i < c; ++i) value = value * 928 + data[at + i];
    at += c;
    std::string group(groupBits, '0');
    for (std::size_t i = groupBits; i-- > 0; value >>= 1) group[i] = (value & 1) ? '1' : '0';
    if (value != 0) return std::nullopt;
    bits += group;
  }
  return at == data.size() ? std::optional(bits) : std::nullopt;
}

// CC-B: 920, then 924 (whole groups of six bytes) or 901, five base-900 codewords per six bytes and
// one codeword per further byte; trailing 900 are padding.
inline std::optional<std::string> CcbBits(std::span<const std::uint32_t> data) {
  if (data.size() < 3 || data[0] != 920 || (data[1] != 924 && data[1] != 901)) return std::nullopt;
  std::size_t n = data.size();
  while (n > 2 && data[n - 1] == 900) --n;
  const std::span<const std::uint32_t> d = data.subspan(2, n - 2);
  const std::size_t groups = data[1] == 924 ? d.size() / 5 : (d.size() - 1) / 5;
  if (data[1] == 924 && d.size() % 5 != 0) return std::nullopt;
  std::string bits;
  const auto byte = [&](std::uint64_t b) {
    for (int k = 7; k >= 0; --k) bits += (b >> k) & 1 ? '1' : '0';
  };
  for (std::size_t g = 0; g < groups; ++g) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 5; ++i) v = v * 900 + d[5 * g + i];
    for (int k = 5; k >= 0; --k) byte(v >> (8 * k) & 0xFF);
  }
  for (std::size_t i = 5 * groups; i < d.size(); ++i) {
    if (d[i] > 255) return std::nullopt;
    byte(d[i]);
  }
  return bits;
}

// The element string of a component's bit string.
inline std::optional<std::string> DecodeCompositeBits(std::string_view bits) {
  std::size_t at = 0;
  const auto read = [&](std::size_t n) -> std::optional<std::uint32_t> {
    if (at + n > bits.size()) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = 2 * v + (bits[at + i] == '1' ? 1u : 0u);
    at += n;
    return v;
  };
  const std::string fnc1(1, kGs1Fnc1);
  const auto stripTrailingFnc1 = [](std::string s) {
    if (!s.empty() && s.back() == kGs1Fnc1) s.pop_back();
    return s;
  };
  const auto method = read(1);
  if (!method) return std::nullopt;
  if (*method == 0) return DecodeGeneralPurpose(bits.substr(1), 0);  // method "0"
  const auto second = read(1);
  if (!second) return std::nullopt;
  if (*second == 0) {
    // method "10": a date of AI 11 or 17 (or "11": none), then AI 10 unless an FNC1 comes first
    const std::size_t dateAt = at;
    const auto flag = read(2);
    if (!flag) return std::nullopt;
    if (*flag == 3) {
      const auto gp = DecodeGeneralPurpose(bits.substr(at), 0);
      return gp ? std::optional("10" + *gp) : std::nullopt;
    }
    at = dateAt;
    const auto date = read(16);
    const auto ai = read(1);
    if (!date || !ai || *date >= 38400) return std::nullopt;
    const std::uint32_t yy = *date / 384, mm = *date / 32 % 12 + 1, dd = *date % 32;
    const auto two = [](std::uint32_t v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); };
    const std::string head = (*ai ? "17" : "11") + two(yy) + two(mm) + two(dd);
    const auto gp = DecodeGeneralPurpose(bits.substr(at), 0, true);
    if (!gp) return std::nullopt;
    if (!gp->empty() && gp->front() == kGs1Fnc1) return stripTrailingFnc1(head + gp->substr(1));
    return stripTrailingFnc1(head + "10" + *gp);
  }
  // method "11": AI 90
  int mode = 0;  // 0 numeric, 1 alphanumeric, 3 the AI 90 alpha field
  const auto m1 = read(1);
  if (!m1) return std::nullopt;
  if (*m1 == 0) {
    mode = 1;
  } else {
    const auto m2 = read(1);
    if (!m2) return std::nullopt;
    mode = *m2 == 0 ? 0 : 3;
  }
  std::string nextAi;
  const auto n1 = read(1);
  if (!n1) return std::nullopt;
  if (*n1 == 1) {
    const auto n2 = read(1);
    if (!n2) return std::nullopt;
    nextAi = *n2 == 0 ? "21" : "8004";
  }
  const auto number5 = read(5);
  if (!number5) return std::nullopt;
  std::uint32_t number = 0;
  char letter = 0;
  if (*number5 == 31) {
    const auto n = read(10);
    const auto l = read(5);
    if (!n || !l || *l > 25) return std::nullopt;
    number = *n;
    letter = static_cast<char>('A' + *l);
  } else {
    const auto l = read(4);
    if (!l) return std::nullopt;
    number = *number5;
    letter = "BDHIJKLNPQRSTVWZ"[*l];
  }
  std::string data = "90" + (number > 0 ? std::to_string(number) : std::string()) + letter;
  const std::size_t restAt = data.size();
  int gpMode = mode == 1 ? 1 : 0;
  if (mode == 3) {
    // capitals in 5 bits, digits in 6 (52 + digit), "11111" the FNC1 that ends AI 90's data
    while (bits.size() - at >= 5) {
      const std::size_t keep = at;
      const std::uint32_t v = *read(5);
      if (v == 31) {
        data += fnc1;
        break;
      }
      if (v < 26) {
        data += static_cast<char>('A' + v);
        continue;
      }
      at = keep;
      const auto d = read(6);
      if (!d || *d < 52 || *d > 61) return std::nullopt;
      data += static_cast<char>('0' + *d - 52);
    }
    gpMode = 0;
  }
  const auto gp = DecodeGeneralPurpose(bits.substr(at), gpMode);
  if (!gp) return std::nullopt;
  data += *gp;
  if (!nextAi.empty()) {
    // the AI the indicator stands for follows the FNC1 that ends AI 90's data
    const std::size_t end = data.find(kGs1Fnc1, restAt);
    if (end == std::string::npos) return std::nullopt;
    data.insert(end + 1, nextAi);
  }
  return stripTrailingFnc1(data);
}

// The component a prepared `CompositeState` draws: its codewords as the module computes them, then
// read back by this decoder (error correction, bits, element string); nothing with the reason in
// why when it does not decode, else why holds the bit string.
inline std::optional<std::string> ReadComponentState(const CompositeState& state, std::string& why) {
  std::array<std::uint32_t, 4 * kCcbMostRows> codewords{};
  const int total = ComputeCompositeCodewords(state, Base928Powers(), codewords);
  if (total == 0) {
    why = "no codewords";
    return std::nullopt;
  }
  std::size_t data = 0;
  if (state.kind == kCompositeCcA) {
    for (int g = 0; g < state.bitCapacity; g += 69) data += static_cast<std::size_t>(std::min(69, state.bitCapacity - g) / 10 + 1);
  } else {
    data = static_cast<std::size_t>(state.dataCodewords);
  }
  const std::span<const std::uint32_t> all(codewords.data(), static_cast<std::size_t>(total));
  if (!Gf929SyndromesZero(all, total - static_cast<int>(data))) {
    why = "error correction";
    return std::nullopt;
  }
  const auto bits = state.kind == kCompositeCcA ? CcaBits(all.first(data), static_cast<std::size_t>(state.bitCapacity))
                                                : CcbBits(all.first(data));
  if (!bits) {
    why = "codewords";
    return std::nullopt;
  }
  why = *bits;
  return DecodeCompositeBits(*bits);
}

}  // namespace databar_testing
