// The check-digit kinds of the linear symbologies as one engine: each algorithm once, and per
// symbology an explicit map from the kind number its panel shows to the algorithm.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The algorithms. Positions count over the digits from the right, the rightmost being position 1.
enum class CheckAlgorithm : std::uint8_t {
  kMod10Weight21Split,  // odd positions x2, even x1, a product of 10 or more adds its two digits (Luhn)
  kMod10Weight21Whole,  // as above, products added whole
  kMod10Weight31,       // odd positions x3, even x1
  kMod11Weight2To7,     // weights 2..7 repeating; remainder 1 refuses
  kMod11Ascending,      // position p weighs p; remainder 1 refuses
  kWeightedMod11,       // two weight tables; remainder 1 twice refuses
  kDivide7,             // "7DR": the number mod 7
  kDivide7Subtract,     // "7DSR": 7 minus that, 0 for 0
  kDivide9,             // "9DR"
  kDivide9Subtract,     // "9DSR"
};

// The check digit '0'-'9' of the algorithm over digits (ASCII '0'-'9' only; any other byte adds
// nothing but takes its position), or nothing when the algorithm refuses these digits. The
// division kinds are exact for numbers of any length.
std::optional<char> ComputeCheckDigit(CheckAlgorithm algorithm, std::string_view digits);

// One kind of a panel's kind list: the caption of its combo-box item and its algorithm.
struct CheckKind {
  std::string_view caption;
  CheckAlgorithm algorithm;
};

// The ten kinds of the 2 of 5 family ("種類:" list), in the list's order.
inline constexpr std::array<CheckKind, 10> TofCheckKinds = {{
    {"モジュラス10/ウェイト2,1(分割)", CheckAlgorithm::kMod10Weight21Split},  // 0
    {"モジュラス10/ウェイト2,1(一括)", CheckAlgorithm::kMod10Weight21Whole},  // 1
    {"モジュラス10/ウェイト3,1", CheckAlgorithm::kMod10Weight31},             // 2
    {"モジュラス11/ウェイト2~7", CheckAlgorithm::kMod11Weight2To7},           // 3
    {"モジュラス11/ウェイト1,2,3...", CheckAlgorithm::kMod11Ascending},       // 4
    {"加重モジュラス11", CheckAlgorithm::kWeightedMod11},                     // 5
    {"7DR", CheckAlgorithm::kDivide7},                                          // 6
    {"7DSR", CheckAlgorithm::kDivide7Subtract},                                 // 7
    {"9DR", CheckAlgorithm::kDivide9},                                          // 8
    {"9DSR", CheckAlgorithm::kDivide9Subtract},                                 // 9
}};
static_assert(TofCheckKinds.size() == 10);

// The algorithm of a kind number in a kind map; nothing for a number outside the map.
template <std::size_t N>
constexpr std::optional<CheckAlgorithm> AlgorithmOfKind(const std::array<CheckKind, N>& kinds, int kind) {
  if (kind < 0 || static_cast<std::size_t>(kind) >= N) return std::nullopt;
  return kinds[static_cast<std::size_t>(kind)].algorithm;
}

// The check digit of a 2 of 5 family kind (0-9); nothing for another kind or a refusal.
std::optional<char> TofCheckDigit(int kind, std::string_view digits);
