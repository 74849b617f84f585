// MSI Plessey: digits as their four BCD bits, each a bar and a space (1: wide bar, narrow space;
// 0: narrow bar, wide space), with one or two check digits of four kinds. No inter-character gap.
// Pure: results are returned; the panel steps are in msi_art.h.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "symbologies/linear/two_of_five/code2of5.h"

// The eight elements of each digit, most significant bit first, 1 = wide, bar first: each BCD bit
// b as the pair 10 (b = 1) or 01 (b = 0).
inline constexpr std::array<std::uint8_t, 10> MsiPlssyDigitPatterns = {
    0b01010101,  // 0
    0b01010110,  // 1
    0b01011001,  // 2
    0b01011010,  // 3
    0b01100101,  // 4
    0b01100110,  // 5
    0b01101001,  // 6
    0b01101010,  // 7
    0b10010101,  // 8
    0b10010110,  // 9
};
static_assert(MsiPlssyDigitPatterns.size() == 10);

// Check kinds of the MSI Plessey panel, in the list's order: the captions and the check digits.
enum class MsiCheckKind : std::int16_t {
  kMod10 = 0,        // "モジュラス10"
  kMod10Double = 1,  // "モジュラス10 ダブル": modulus 10, then modulus 10 over digits + first check
  kMod11 = 2,        // "モジュラス11": weights 2 to 7
  kMod11Mod10 = 3,   // "モジュラス11, モジュラス10"
};
// The captions of the MSI Plessey kinds (MsiCheckKind), in the list's order.
inline constexpr std::array<std::string_view, 4> kMsiCheckKindCaptions = {"モジュラス10", "モジュラス10 ダブル",
                                                                          "モジュラス11", "モジュラス11, モジュラス10"};

// Encodes data with the check option (0 none, 1 check and correct: the last one or two digits are
// the given check digits, any other non-zero: append) and an MSI check kind (0-3). check: "" without
// an option, else the check digits, or "?" ("??" for the two-digit kinds) when refused. Spaces and
// hyphens may group the digits and stay in the text only (EncodedDigitData). Refuses data empty or
// over 251 bytes, holding any other character, a single byte with option 1, no digit left, a kind
// outside 0-3 with an option and a modulus 11 remainder of 1.
TwoOf5Encoding EncodeMsiPlssy(std::string_view data, std::int16_t checkOption, std::int16_t checkKind);

// Appends the four bars of one digit pattern from the pen (which moves over its eight elements).
// With bars null only the pen moves.
void AddMsiPlssyDigit(std::vector<LinearBar>* bars, double& pen, std::uint8_t pattern, double wide, double narrow);

// Start W n, the digits, stop N w N; per digit the span of its eight elements (trailing space
// included). Non-digits lay out nothing.
TofFamilyRun LayoutMsiPlssy(std::string_view digits, double narrow, double wide);

double MeasureMsiPlssySize(const TofParams& p, std::string_view digits);
// Entries: 4 per digit, a start bar and two stop bars, box and bearers.
std::int32_t MsiPlssyPathCount(const TofParams& p, std::string_view digits);

AIErr BuildMsiPlssyGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                            const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);
