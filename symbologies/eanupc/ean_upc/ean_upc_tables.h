// Bar and parity tables of the EAN/UPC family (JAN-13, JAN-8, UPC-A, UPC-E, add-ons, book and
// magazine codes). One copy, shared by every engine of the family.
//
// The symbol characters follow the number sets A, B and C of ISO/IEC 15420:2009 (Table 1: sets A, B,
// C, the "L", "G" and "R" patterns) and the parities of its Table 2 (first digit of an EAN-13) and of
// Annex B (two- and five-digit add-ons). Lengths are millimetres at the nominal module of 0.33 mm.
#pragma once
#include <array>
#include <cstdint>

// The nominal module width in millimetres.
inline constexpr double kEanModuleMm = 0.33;

// One symbol character (or guard) as three edges, measured from the side of the character at which a
// bar touches its edge, going into the character: the far edge of that bar, the near edge of the
// other bar and the far edge of the other bar. Sets A and B (left half, add-on) are measured from the
// character's right edge leftwards, set C (right half) from its left edge rightwards.
struct EanBarRow {
  double edgeBarEnd;
  double otherBarStart;
  double otherBarEnd;
};

// Set A ("L" patterns), digits 0-9. The rows of 1 and 2 carry bars 0.025 mm narrower, those of 7 and 8
// bars 0.025 mm wider than nominal: the print-gain compensation ISO/IEC 15420 recommends for these
// four characters, whose bar and space of one module sit next to each other.
inline constexpr std::array<EanBarRow, 10> EanBarsSetA{{
    {0.33, 0.66, 1.32},     // 0  0001101
    {0.305, 0.99, 1.625},   // 1  0011001
    {0.635, 1.32, 1.625},   // 2  0010011
    {0.33, 0.66, 1.98},     // 3  0111101
    {0.66, 1.65, 1.98},     // 4  0100011
    {0.33, 1.32, 1.98},     // 5  0110001
    {1.32, 1.65, 1.98},     // 6  0101111
    {0.685, 0.99, 2.005},   // 7  0111011
    {1.015, 1.32, 2.005},   // 8  0110111
    {0.66, 0.99, 1.32},     // 9  0001011
}};

// Set C ("R" patterns), digits 0-9, measured from the left edge; set B ("G") is set C mirrored and so,
// measured from the right edge, has the same numbers. Bars of 1 and 2 are 0.025 mm wider, those of 7
// and 8 narrower than nominal (the same compensation, mirrored in colour).
inline constexpr std::array<EanBarRow, 10> EanBarsSetC{{
    {0.99, 1.65, 1.98},     // 0  1110010
    {0.685, 1.32, 2.005},   // 1  1100110
    {0.685, 0.99, 1.675},   // 2  1101100
    {0.33, 1.65, 1.98},     // 3  1000010
    {0.33, 0.66, 1.65},     // 4  1011100
    {0.33, 0.99, 1.98},     // 5  1001110
    {0.33, 0.66, 0.99},     // 6  1010000
    {0.305, 1.32, 1.625},   // 7  1000100
    {0.305, 0.99, 1.295},   // 8  1001000
    {0.99, 1.32, 1.65},     // 9  1110100
}};
inline constexpr const std::array<EanBarRow, 10>& EanBarsSetB = EanBarsSetC;

// Normal guard 101: left guard measured from its right edge, right guard from its left edge.
inline constexpr EanBarRow EanGuardLeft{0.33, 0.66, 0.99};
inline constexpr EanBarRow EanGuardRight{0.33, 0.66, 0.99};
// Add-on start pattern 1011, measured from its right edge: the two-module bar, then the single bar.
inline constexpr EanBarRow EanAddOnGuard{0.66, 0.99, 1.32};
// Centre guard 01010: centres of its two bars, right of the sixth left character's right edge.
inline constexpr std::array<double, 2> EanCentreGuardBarCentres{0.495, 1.155};
// Add-on delineator 01 after every add-on character but the last: centre of its bar right of the
// character's right edge.
inline constexpr double EanAddOnSeparatorBarCentre = 0.495;

// Parity of the six left characters of an EAN-13 by its first digit (ISO/IEC 15420 Table 2).
// Bit 5 is the second digit of the number, bit 0 the seventh; 1 = set A, 0 = set B.
inline constexpr std::array<std::uint8_t, 10> EanFirstDigitParity{
    0x3F,  // 0 AAAAAA
    0x34,  // 1 AABABB
    0x32,  // 2 AABBAB
    0x31,  // 3 AABBBA
    0x2C,  // 4 ABAABB
    0x26,  // 5 ABBAAB
    0x23,  // 6 ABBBAA
    0x2A,  // 7 ABABAB
    0x29,  // 8 ABABBA
    0x25,  // 9 ABBABA
};

// Two-digit add-on parity by the add-on's value modulo 4. Bit 1 is the first digit; 1 = set A.
inline constexpr std::array<std::uint8_t, 4> EanAddOn2Parity{
    3,  // 0 AA
    2,  // 1 AB
    1,  // 2 BA
    0,  // 3 BB
};

// Five-digit add-on parity by (3 (d1 + d3 + d5) + 9 (d2 + d4)) mod 10. Bit 4 is the first digit; 1 = set A.
inline constexpr std::array<std::uint8_t, 10> EanAddOn5Parity{
    0x07,  // 0 BBAAA
    0x0B,  // 1 BABAA
    0x0D,  // 2 BAABA
    0x0E,  // 3 BAAAB
    0x13,  // 4 ABBAA
    0x19,  // 5 AABBA
    0x1C,  // 6 AAABB
    0x15,  // 7 ABABA
    0x16,  // 8 ABAAB
    0x1A,  // 9 AABAB
};

// Widths in millimetres: a character is 7 modules, the main symbols 95 (EAN-13, UPC-A) modules,
// an add-on 4 + 7n + 2(n - 1) modules.
inline constexpr double kEanCharacterMm = 7 * kEanModuleMm;           // 2.31
inline constexpr double kEan13SymbolMm = 95 * kEanModuleMm;           // 31.35
inline constexpr double kEanAddOn2Mm = 20 * kEanModuleMm;             // 6.6
inline constexpr double kEanAddOn5Mm = 47 * kEanModuleMm;             // 15.51
inline constexpr double kEanAddOnCharacterPitchMm = 9 * kEanModuleMm;  // 2.97

namespace ean_table_checks {

// Modules of a row rounded to whole modules: the correction of 0.025 mm never moves an edge by half
// a module, so rounding recovers the nominal pattern.
constexpr int Modules(double mm) { return static_cast<int>(mm / kEanModuleMm + 0.5); }

// Dark modules of a character: its two bars.
constexpr int DarkModules(const EanBarRow& r) {
  return Modules(r.edgeBarEnd) + Modules(r.otherBarEnd) - Modules(r.otherBarStart);
}

constexpr bool WellFormed(const std::array<EanBarRow, 10>& set, int darkParity) {
  for (const EanBarRow& r : set) {
    const bool ordered = 0 < r.edgeBarEnd && r.edgeBarEnd < r.otherBarStart && r.otherBarStart < r.otherBarEnd;
    // Set A characters start (on the left) and set C characters end with a light module, so the
    // far bar never reaches the 7th module.
    if (!ordered || Modules(r.otherBarEnd) > 6 || DarkModules(r) % 2 != darkParity) return false;
  }
  for (std::size_t i = 0; i < set.size(); ++i)
    for (std::size_t j = i + 1; j < set.size(); ++j)
      if (Modules(set[i].edgeBarEnd) == Modules(set[j].edgeBarEnd) &&
          Modules(set[i].otherBarStart) == Modules(set[j].otherBarStart) &&
          Modules(set[i].otherBarEnd) == Modules(set[j].otherBarEnd))
        return false;
  return true;
}

}  // namespace ean_table_checks

static_assert(std::size(EanBarsSetA) == 10 && std::size(EanBarsSetC) == 10);
static_assert(std::size(EanFirstDigitParity) == 10 && std::size(EanAddOn2Parity) == 4 &&
              std::size(EanAddOn5Parity) == 10);
// Set A characters have odd parity (3 or 5 dark modules), sets B and C even (2 or 4).
static_assert(ean_table_checks::WellFormed(EanBarsSetA, 1));
static_assert(ean_table_checks::WellFormed(EanBarsSetC, 0));
namespace ean_table_checks {

constexpr int SetBits(unsigned v) { return v == 0 ? 0 : static_cast<int>(v & 1) + SetBits(v >> 1); }

template <std::size_t N>
constexpr bool Distinct(const std::array<std::uint8_t, N>& t) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (t[i] == t[j]) return false;
  return true;
}

// Every first digit but 0 mixes three set-A and three set-B characters; 0 uses set A throughout.
constexpr bool FirstDigitParityWellFormed() {
  if (EanFirstDigitParity[0] != 0x3F) return false;
  for (std::size_t i = 1; i < EanFirstDigitParity.size(); ++i)
    if (EanFirstDigitParity[i] > 0x3F || SetBits(EanFirstDigitParity[i]) != 3) return false;
  return Distinct(EanFirstDigitParity);
}

// Every five-digit add-on parity has three set-A and two set-B characters.
constexpr bool AddOn5ParityWellFormed() {
  for (std::uint8_t p : EanAddOn5Parity)
    if (p > 0x1F || SetBits(p) != 3) return false;
  return Distinct(EanAddOn5Parity);
}

// The bars and spaces of a row at 100 %: the edge bar, the space and the other bar inside the
// character, and the space beyond the other bar, which meets the neighbouring character's (or a
// guard's) edge bar. Guards, the centre guard and the add-on delineators draw one-module bars and
// spaces only.
constexpr double RowBarsMin(const EanBarRow& r) {
  const double other = r.otherBarEnd - r.otherBarStart;
  return r.edgeBarEnd < other ? r.edgeBarEnd : other;
}
constexpr double RowSpacesMin(const EanBarRow& r) {
  const double inner = r.otherBarStart - r.edgeBarEnd, outer = kEanCharacterMm - r.otherBarEnd;
  return inner < outer ? inner : outer;
}
template <class RowMin>
constexpr double Narrowest(RowMin rowMin) {
  double least = kEanModuleMm;
  for (const auto* set : {&EanBarsSetA, &EanBarsSetC})
    for (const EanBarRow& r : *set) least = rowMin(r) < least ? rowMin(r) : least;
  return least;
}

}  // namespace ean_table_checks

// The narrowest bar and the narrowest space between two bars any symbol of the family draws at
// 100 %: 0.305 mm, the bars of 1 and 2 in set A and of 7 and 8 in sets B and C, and the spaces of 7
// and 8 in set A and of 1 and 2 in sets B and C (one module less the 0.025 mm compensation).
inline constexpr double kEanNarrowestBarMm = ean_table_checks::Narrowest(ean_table_checks::RowBarsMin);
inline constexpr double kEanNarrowestSpaceMm = ean_table_checks::Narrowest(ean_table_checks::RowSpacesMin);
static_assert(kEanNarrowestBarMm > 0.3049 && kEanNarrowestBarMm < 0.3051);
static_assert(kEanNarrowestSpaceMm > 0.3049 && kEanNarrowestSpaceMm < 0.3051);

static_assert(ean_table_checks::FirstDigitParityWellFormed());
static_assert(ean_table_checks::AddOn5ParityWellFormed());
static_assert(ean_table_checks::Distinct(EanAddOn2Parity));
