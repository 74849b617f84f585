#include "barcode/check_digits.h"

#include <array>
#include <cstddef>

namespace {

// The value of an ASCII digit; 0 for every other byte.
unsigned DigitValue(char c) { return IsAsciiDigit(c) ? static_cast<unsigned>(c - '0') : 0; }

// Weighted sum of the digits with weights from table, cycled, starting at the rightmost character.
template <std::size_t N>
unsigned CyclicWeightedSum(std::string_view text, const std::array<unsigned, N>& table) {
  unsigned sum = 0;
  std::size_t k = 0;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    sum += table[k] * DigitValue(*it);
    if (++k == N) k = 0;
  }
  return sum;
}

// Modulus 11 results: r = 0 gives '0', otherwise 11 - r (r = 1 is refused by the callers).
char Mod11Digit(unsigned r) { return static_cast<char>('0' + (r == 0 ? 0 : 11 - r)); }

// Weighted modulus 11: the first table, and the second one tried when the first leaves 1.
constexpr std::array<unsigned, 12> kWeightedMod11First = {2, 6, 3, 5, 4, 8, 7, 10, 9, 5, 3, 6};
constexpr std::array<unsigned, 12> kWeightedMod11Second = {9, 5, 8, 6, 7, 3, 4, 10, 2, 6, 8, 5};

constexpr std::array<unsigned, 6> kMod11Weights2To7 = {2, 3, 4, 5, 6, 7};

// Digits per chunk of the long division: 10^6 * 8 stays far inside 32 bits.
constexpr std::size_t kRemainderChunkDigits = 6;

}  // namespace

char Mod10Weight3CheckDigit(std::string_view text) {
  // weight 3 on the last character, then 1 and 3 in turn towards the first (every character takes
  // its turn; only digits add): a pair of characters a step, 3 on the second of each pair
  unsigned sum = 0;
  std::size_t i = text.size();
  for (; i >= 2; i -= 2) sum += 3 * DigitValue(text[i - 1]) + DigitValue(text[i - 2]);
  if (i == 1) sum += 3 * DigitValue(text[0]);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

int Mod11Weight2To7CheckDigit(std::string_view text, char* digit) {
  const unsigned r = CyclicWeightedSum(text, kMod11Weights2To7) % 11;
  if (r == 1) return 0;
  *digit = Mod11Digit(r);
  return 1;
}

int Code11CheckDigit(std::string_view text, int highestWeight, char* character) {
  const unsigned top = highestWeight < 1 ? 1u : static_cast<unsigned>(highestWeight);
  unsigned sum = 0;
  unsigned weight = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    if (*it == '-') sum += weight * 10;
    else sum += weight * DigitValue(*it);
    weight = weight == top ? 1 : weight + 1;
  }
  const unsigned r = sum % 11;
  *character = r == 10 ? '-' : static_cast<char>('0' + r);
  return 1;
}

int WeightedMod11CheckDigit(std::string_view text, char* digit) {
  unsigned r = CyclicWeightedSum(text, kWeightedMod11First) % 11;
  if (r == 1) r = CyclicWeightedSum(text, kWeightedMod11Second) % 11;
  if (r == 1) return 0;
  *digit = Mod11Digit(r);
  return 1;
}

int DivisionRemainderCheckDigit(std::string_view text, int divisor, bool subtract, char* digit) {
  if (divisor != 7 && divisor != 9) return 0;
  const auto d = static_cast<std::uint32_t>(divisor);
  // Long division in chunks of up to six digits from the left: r = (r * 10^k + chunk) mod d.
  std::uint32_t r = 0;
  std::uint32_t chunk = 0;
  std::uint32_t scale = 1;
  std::size_t digits = 0;
  for (char c : text) {
    if (!IsAsciiDigit(c)) continue;
    chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
    scale *= 10;
    if (++digits == kRemainderChunkDigits) {
      r = (r * scale + chunk) % d;
      chunk = 0;
      scale = 1;
      digits = 0;
    }
  }
  r = (r * scale + chunk) % d;
  const std::uint32_t value = subtract && r != 0 ? d - r : r;
  *digit = static_cast<char>('0' + value);
  return 1;
}

int Mod43CheckCharacter(std::string_view text, char* character) {
  unsigned sum = 0;
  for (char c : text) {
    const std::size_t value = kCode39CheckAlphabet.find(c);
    if (value == std::string_view::npos) return 0;
    sum += static_cast<unsigned>(value);
  }
  *character = kCode39CheckAlphabet[sum % 43];
  return 1;
}

int Mod47CheckValue(std::span<const std::uint8_t> values, int highestWeight) {
  const unsigned top = highestWeight < 1 ? 1u : static_cast<unsigned>(highestWeight);
  unsigned sum = 0;
  unsigned weight = 1;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    if (*it < 47) sum += weight * *it;
    weight = weight == top ? 1 : weight + 1;
  }
  return static_cast<int>(sum % 47);
}

int Mod103CheckValue(std::span<const std::uint8_t> values) {
  if (values.empty()) return 0;
  std::uint64_t sum = values[0];
  for (std::size_t i = 1; i < values.size(); ++i) sum += i * values[i];
  return static_cast<int>(sum % 103);
}
