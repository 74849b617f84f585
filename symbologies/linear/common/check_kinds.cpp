/*
 * Computes the check digit of each linear check algorithm. ComputeCheckDigit runs the Mod 10 and
 * ascending Mod 11 algorithms here and adapts the shared pointer-writing routines through
 * FromRoutine. TofCheckDigit first maps a 2 of 5 kind number to its algorithm.
 */
#include "symbologies/linear/common/check_kinds.h"

#include "barcode/check_digits.h"

namespace {

// A non-digit adds 0, but the caller's loop still counts its position.
unsigned DigitValue(char c) { return IsAsciiDigit(c) ? static_cast<unsigned>(c - '0') : 0; }

// Modulus 10 over alternating weights, oddWeight at position 1, 1 at position 2, ...
char Mod10Alternating(std::string_view digits, unsigned oddWeight, bool splitProducts) {
  unsigned sum = 0;
  bool odd = true;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, odd = !odd) {
    unsigned product = DigitValue(*it) * (odd ? oddWeight : 1);
    // With weight 2 a product is at most 18, so this gives its digit sum: 7 x 2 = 14 becomes 1 + 4
    // = 5.
    if (splitProducts && product >= 10) product = 1 + (product - 10);
    sum += product;
  }
  // The outer % 10 turns a sum that is already a multiple of 10 into '0'. For example, "12" gives
  // 2 x 2 + 1 = 5, so the digit is '5'.
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Position p weighs p; r = sum mod 11, 1 refuses, 0 gives '0', else 11 - r. The sum is kept modulo
// 11 as it grows, so any length is exact.
std::optional<char> Mod11Ascending(std::string_view digits) {
  unsigned r = 0;
  unsigned weight = 1;
  // The weight runs 1 to 11 and then wraps to 1. Because weight % 11 equals p mod 11, position 11
  // adds nothing.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = weight % 11 + 1)
    r = (r + (weight % 11) * DigitValue(*it)) % 11;
  // A remainder of 1 would need 11 - 1 = 10, which is not a single digit.
  if (r == 1) return std::nullopt;
  // For example, "3" gives r = 3, so the digit is '8'.
  return static_cast<char>('0' + (r == 0 ? 0 : 11 - r));
}

// Runs one of the shared check-digit routines, which write the digit through a pointer.
template <class Routine>
std::optional<char> FromRoutine(Routine routine) {
  // The '0' is returned only when the routine succeeds.
  char digit = '0';
  if (!routine(&digit)) return std::nullopt;
  return digit;
}

}  // namespace

std::optional<char> ComputeCheckDigit(CheckAlgorithm algorithm, std::string_view digits) {
  switch (algorithm) {
    case CheckAlgorithm::kMod10Weight21Split: return Mod10Alternating(digits, 2, true);
    case CheckAlgorithm::kMod10Weight21Whole: return Mod10Alternating(digits, 2, false);
    case CheckAlgorithm::kMod10Weight31: return Mod10Alternating(digits, 3, false);
    case CheckAlgorithm::kMod11Weight2To7: return FromRoutine([&](char* d) { return Mod11Weight2To7CheckDigit(digits, d); });
    case CheckAlgorithm::kMod11Ascending: return Mod11Ascending(digits);
    case CheckAlgorithm::kWeightedMod11: return FromRoutine([&](char* d) { return WeightedMod11CheckDigit(digits, d); });
    case CheckAlgorithm::kDivide7: return FromRoutine([&](char* d) { return DivisionRemainderCheckDigit(digits, 7, false, d); });
    case CheckAlgorithm::kDivide7Subtract:
      return FromRoutine([&](char* d) { return DivisionRemainderCheckDigit(digits, 7, true, d); });
    case CheckAlgorithm::kDivide9: return FromRoutine([&](char* d) { return DivisionRemainderCheckDigit(digits, 9, false, d); });
    case CheckAlgorithm::kDivide9Subtract:
      return FromRoutine([&](char* d) { return DivisionRemainderCheckDigit(digits, 9, true, d); });
  }
  return std::nullopt;
}

std::optional<char> TofCheckDigit(int kind, std::string_view digits) {
  // Any kind outside 0-9 gives nothing.
  const std::optional<CheckAlgorithm> algorithm = AlgorithmOfKind(TofCheckKinds, kind);
  if (!algorithm) return std::nullopt;
  return ComputeCheckDigit(*algorithm, digits);
}
