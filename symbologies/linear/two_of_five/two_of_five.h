// Interleaved 2 of 5: the data check and encoder (digits only, an optional check digit of one of
// the ten kinds, a leading "0" for an even digit count), the bar layout of digit pairs, the width,
// and the geometry through the linear frame. Pure: results are returned; the work record is
// filled by the panel's steps (two_of_five_art.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/linear/common/linear_frame.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// ISO/IEC 16390 Table 1: the five elements of each digit, most significant bit first, 1 = wide.
inline constexpr std::array<std::uint8_t, 10> TwoOf5DigitPatterns = {
    0b00110,  // 0
    0b10001,  // 1
    0b01001,  // 2
    0b11000,  // 3
    0b00101,  // 4
    0b10100,  // 5
    0b01100,  // 6
    0b00011,  // 7
    0b10010,  // 8
    0b01010,  // 9
};
static_assert(TwoOf5DigitPatterns.size() == 10);

// Data of 1 to 251 bytes.
inline constexpr std::size_t kTwoOf5MaxDataBytes = 251;

struct TwoOf5Encoding {
  bool valid = false;
  std::string text;    // the data as typed (separators kept), with the leading "0" and the check digit
  std::string digits;  // the digits to encode, an even count, check digit included
  std::string check;   // "" without a check option, else the check digit, or "?" when refused
  // Check option 1: the check characters typed when they were not the right ones, as typed (the
  // user is told of the correction); "" otherwise.
  std::string correctedFrom;
  // Interleaved 2 of 5: a "0" was put before digits of an odd count (the user is told).
  bool leadingZero = false;
};

// Encodes data with the check option (0 none, 1 check and correct: the last digit is the given
// check digit and is replaced, any other non-zero: append) and the check kind (TofCheckKinds).
// Spaces and hyphens may group the digits and stay in the text only (EncodedDigitData). Refuses
// (valid false, text and digits empty) data that are empty or longer than 251 bytes, hold any other
// character than digits, spaces and hyphens, a single byte with option 1, data without a digit
// (after dropping the given check digit), a kind outside 0-9 with a check option and a kind that
// refuses the digits.
TwoOf5Encoding EncodeTwoOf5(std::string_view data, std::int16_t checkOption, std::int16_t checkKind);

// Appends the five bars of one digit pair (bars from barPattern, spaces from spacePattern, each
// most significant bit first, 1 = wide) to bars, left edges measured like the pen; the pen moves
// right over the ten elements. With bars null only the pen moves.
void AddTwoOf5DigitPair(std::vector<LinearBar>* bars, double& pen, std::uint8_t barPattern, std::uint8_t spacePattern,
                        double wide, double narrow);

// The bars of start pattern, digit pairs and stop pattern from the left edge of the start pattern,
// and the run width. Digits must be an even count of ASCII digits; otherwise nothing (empty bars).
struct TwoOf5Run {
  std::vector<LinearBar> bars;
  double runWidth = 0;
};
TwoOf5Run LayoutTwoOf5(std::string_view digits, double narrow, double wide);

// The symbol width in mm (unscaled) for the encoded digits by the size basis: 2 the bars alone, 1
// with margins, 0 with margins and, for a frame, both bearer widths.
double MeasureTwoOf5Size(const TofParams& p, std::string_view digits);

// Entries of the drawing: 5 per digit pair, start and stop bars, the box and the bearer paths.
std::int32_t TwoOf5PathCount(const TofParams& p, std::string_view digits);

// Fills the allocated drawing for the encoded digits and readable text and finishes it at the
// placement (which may move). 0, or kBadParameterErr (nothing drawn) for digits that are not an
// even count of ASCII digits or a drawing too small.
AIErr BuildTwoOf5Geometry(const TofParams& p, std::string_view text, std::string_view digits,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);
