// Matrix 2 of 5 and NEC 2 of 5: the twins on the Code 2 of 5 encoder. A digit is five elements, bar,
// space, bar, space, bar, two of them wide; the inter-character gap stands after the start, after
// every digit and before the stop. They differ in the digit patterns and the start and stop.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "symbologies/linear/two_of_five/code2of5.h"

// NEC 2 of 5's digit patterns, most significant bit first, 1 = wide; bar, space, bar, space, bar.
inline constexpr std::array<std::uint8_t, 10> NecTofDigitPatterns = {
    0b11000,  // 0
    0b00011,  // 1
    0b00101,  // 2
    0b00110,  // 3
    0b01001,  // 4
    0b01010,  // 5
    0b01100,  // 6
    0b10001,  // 7
    0b10010,  // 8
    0b10100,  // 9
};
static_assert(NecTofDigitPatterns.size() == 10);

// Matrix 2 of 5's start and stop character W n N n N: three bars appended from the pen, which ends
// at the right edge of the third bar. With bars null only the pen moves.
void AddMtrxTofStartStop(std::vector<LinearBar>* bars, double& pen, double wide, double narrow);

// The runs: start, gap, each digit and a gap, stop; per digit the span of its five elements.
// Non-digits lay out nothing.
TofFamilyRun LayoutMtrxTof(std::string_view digits, double narrow, double wide, double gap);
TofFamilyRun LayoutNecTof(std::string_view digits, double narrow, double wide, double gap);

double MeasureMtrxTofSize(const TofParams& p, std::string_view digits);
double MeasureNecTofSize(const TofParams& p, std::string_view digits);

// Entries: 3 per digit, start and stop bars (Matrix 3 + 3, NEC 2 + 2), box and bearers.
std::int32_t MtrxTofPathCount(const TofParams& p, std::string_view digits);
std::int32_t NecTofPathCount(const TofParams& p, std::string_view digits);

AIErr BuildMtrxTofGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                           const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);
AIErr BuildNecTofGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);
