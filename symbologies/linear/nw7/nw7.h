// NW-7: the encoder (start and stop characters, excluded characters, a check character of one of
// eleven kinds) and the data check of the panel's block. Pure: results are returned; the work
// record is filled by the panel's steps (nw7_art.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/linear/nw7/nw7_tables.h"
#include "symbologies/linear/common/wide_narrow.h"

// The symbol text (start and stop included) holds 2 to 251 characters; the work sequence at most
// 254.
inline constexpr std::size_t kNw7MaxSymbolText = 251;
inline constexpr std::size_t kNw7MaxSequence = 254;

struct Nw7Encoding {
  bool valid = false;
  std::string symbolText;  // with the check character placed or inserted
  std::string text;        // the human-readable text: the whole symbol text
  std::string encoded;     // the symbol characters from start to stop character
  std::string check;       // "" without a check option, else the check character, or "?" when refused
  std::string fault;       // why the data are refused, in the panel's words; "" when valid
  // Check option 1: the check character typed when it was not the right one (the user is told of
  // the correction); "" otherwise.
  std::string correctedFrom;
};

// Encodes a symbol text whose first and last characters are start/stop letters (A-D, a-d).
// Characters listed in `excluded` are shown but not encoded, except the start and stop characters,
// which always are; an excluded letter inside the data is skipped before the test that refuses a
// start/stop letter there. Kinds 0-5 count every character of the work sequence as a position and
// add only digits; kind 6 sums the table values of the whole symbol; 7-10 divide the digits.
// Check option 1 takes the last data character as the given check character and replaces it in the
// text; any other non-zero option inserts the check character before the stop character.
// typedFrom: where the data as typed begin in symbolText (1 after a start letter put before them),
// so that a refused character is named where the user typed it.
Nw7Encoding EncodeNw7(std::string_view symbolText, std::int16_t checkOption, std::int16_t checkKind,
                      std::string_view excluded, std::size_t typedFrom = 0);

// The data check of the block: start character, data and stop character (a symbol text longer than
// 251 characters is refused), then EncodeNw7 with the block's options.
Nw7Encoding CheckNw7(const Nw7Params& p);

// ---- geometry (the wide/narrow builder with 7 elements and 4 bars per character)

inline constexpr WideNarrowShape kNw7Shape{kNw7Elements, kNw7Bars, &Nw7CharTable};

// Appends the 4 bars of one character's 7-bit pattern and moves the pen over its 7 elements.
inline void AddNw7CharacterBars(std::vector<LinearBar>* bars, double& pen, std::uint16_t pattern, double wide,
                                double narrow) {
  AddWideNarrowCharacterBars(bars, pen, pattern, kNw7Elements, wide, narrow);
}

double MeasureNw7Size(const Nw7Params& p, std::string_view encoded);
std::int32_t Nw7PathCount(const Nw7Params& p, std::string_view encoded);
std::int32_t Nw7TextCount(const Nw7Params& p, std::string_view text);
AIErr BuildNw7Geometry(const Nw7Params& p, std::string_view text, std::string_view encoded,
                       const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// The narrowest bar and the narrowest space between two bars the block draws, at its scale (the bound
// of its bar-width correction): the narrow bar and space, and the gap between characters where it is
// narrower.
inline NarrowestElements Nw7Narrowest(const Nw7Params& p) {
  return NarrowAndGapElements(p.narrowWidth, p.charGap, p.scale);
}
