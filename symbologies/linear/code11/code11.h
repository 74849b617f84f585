// Code 11: the digits and "-", each five elements (bar, space, bar, space, bar) with one or two wide
// ones, the check characters C and K, and the geometry through the linear frame. Pure: results are
// returned; the panel steps are in code11_art.h.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/check_digits.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/common/linear_frame.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

// The usual Code 11 table: five elements, most significant bit first, 1 = wide.
struct Code11Pattern {
  std::uint8_t elements;
  bool singleWide;  // one wide element, drawn with the first wide ratio (0, 9 and "-")
};
inline constexpr std::array<Code11Pattern, 11> Code11Patterns = {{
    {0b00001, true},   // 0 nnnnw
    {0b10001, false},  // 1 wnnnw
    {0b01001, false},  // 2 nwnnw
    {0b11000, false},  // 3 wwnnn
    {0b00101, false},  // 4 nnwnw
    {0b10100, false},  // 5 wnwnn
    {0b01100, false},  // 6 nwwnn
    {0b00011, false},  // 7 nnnww
    {0b10010, false},  // 8 wnnwn
    {0b10000, true},   // 9 wnnnn
    {0b00100, true},   // - nnwnn
}};
static_assert(Code11Patterns.size() == 11);
// Start and stop: nnwwn, wide elements with the second ratio.
inline constexpr Code11Pattern kCode11StartStop{0b00110, false};

// Code 11's encoded characters: the digits and "-".
constexpr bool IsCode11Character(char c) { return IsAsciiDigit(c) || c == '-'; }

// Encodes data with the check option (0 none, 1 check and correct: the last one or two encodable
// characters are the given check characters, any other non-zero: append) and the check count (0
// C, 1 C and K). `digits` holds the encoded characters with the check characters. check: "" without
// an option, else C or C and K. Spaces may group the characters and stay in the text only
// (EncodedDigitData). Refuses data empty or over 251 bytes, holding any character other than
// digits, "-" and spaces, with option 1 shorter than the check characters plus one, without an
// encodable character left, and a count other than 0 or 1 with an option.
TwoOf5Encoding EncodeCode11(std::string_view data, std::int16_t checkOption, std::int16_t checkCount);

// Start, gap, each character and a gap, stop; lengths as the arguments (narrow, narrow x ratio 1,
// narrow x ratio 2, gap). Characters outside Code 11 lay out nothing.
struct Code11Run {
  std::vector<LinearBar> bars;
  double runWidth = 0;
};
Code11Run LayoutCode11(std::string_view encoded, double narrow, double wide1, double wide2, double gap);

double MeasureCode11Size(const Code11Params& p, std::string_view encoded);
// Entries: 3 per character, 3 start and 3 stop bars, box and bearers.
std::int32_t Code11PathCount(const Code11Params& p, std::string_view encoded);

// Fills the allocated drawing (one centred text line by placement) and finishes it at the placement.
AIErr BuildCode11Geometry(const Code11Params& p, std::string_view text, std::string_view encoded,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// The narrowest bar and the narrowest space between two bars the block draws, at its scale (the bound
// of its bar-width correction): the narrow bar and space (both wide ratios are 2 or more), and the
// gap after the start and after every character where it is narrower.
inline NarrowestElements Code11Narrowest(const Code11Params& p) {
  return NarrowAndGapElements(p.narrowWidth, p.charGap, p.scale);
}
