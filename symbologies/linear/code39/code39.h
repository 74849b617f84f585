// Code 39: the encoder (start/stop "*", optional Full ASCII expansion, excluded characters, the
// modulus 43 check character) and the data check of the panel's block. Pure: results are
// returned; the work record is filled by the panel's steps (code39_art.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/code39/code39_tables.h"
#include "symbologies/linear/common/wide_narrow.h"

// Length limits: data framed by the check (252 bytes), the symbol text with both "*" (2 to 251
// characters), the Full ASCII expansion (251) and the symbol character sequence (1 to 254).
inline constexpr std::size_t kCode39MaxDataBytes = 252;
inline constexpr std::size_t kCode39MaxSymbolText = 251;
inline constexpr std::size_t kCode39MaxExpansion = 251;
inline constexpr std::size_t kCode39MaxSequence = 254;

struct Code39Encoding {
  bool valid = false;
  std::string symbolText;  // the symbol text with the check character placed or inserted
  std::string text;        // the human-readable text, "*" included
  std::string encoded;     // the symbol characters from start to stop character
  std::string check;       // "" without a check option, else the check character, or "?" when refused
  std::string fault;       // why the data are refused, in the panel's words; "" when valid
  // Check option 1: the check character typed when it was not the right one (the user is told of
  // the correction); "" otherwise.
  std::string correctedFrom;
};

// Encodes a symbol text that begins and ends with "*". Characters listed in `excluded` are shown
// but not encoded. Full ASCII expands every other character by Code39FullAsciiTable; without it a
// "*" or a character outside the 43 data characters and the lower-case letters is refused. Check
// option 1 takes the last encoded data character as the given check character: its whole
// expansion leaves the sequence and the computed character takes its place in the text; any other
// non-zero option inserts the computed character before the stop character. A check kind other
// than 0 with a check option is refused. framedHere: the caller put the two "*" around the data as
// typed (a refused character is then named where it stands in them).
Code39Encoding EncodeCode39(std::string_view symbolText, bool fullAscii, std::int16_t checkOption,
                            std::int16_t checkKind, std::string_view excluded, bool framedHere = false);

// The data check of the block: mnemonics parsed in Full ASCII mode, the data framed by "*" unless
// the block says the data carry them (framed data of more than 252 bytes are refused), then
// EncodeCode39 with the block's options.
Code39Encoding CheckCode39(const Code39Params& p);

// ---- geometry (the wide/narrow builder with 9 elements and 5 bars per character)

inline constexpr WideNarrowShape kCode39Shape{kCode39Elements, kCode39Bars, &Code39CharTable};

// Appends the 5 bars of one character's 9-bit pattern and moves the pen over its 9 elements.
inline void AddCode39CharacterBars(std::vector<LinearBar>* bars, double& pen, std::uint16_t pattern, double wide,
                                   double narrow) {
  AddWideNarrowCharacterBars(bars, pen, pattern, kCode39Elements, wide, narrow);
}

// The symbol width in mm (unscaled) of the encoded characters by the block's size basis.
double MeasureCode39Size(const Code39Params& p, std::string_view encoded);

// Entries and text records of the drawing for the encoded characters and the readable text.
std::int32_t Code39PathCount(const Code39Params& p, std::string_view encoded);
std::int32_t Code39TextCount(const Code39Params& p, std::string_view text);

// Fills the allocated drawing (BuildWideNarrowGeometry) and finishes it at the placement.
AIErr BuildCode39Geometry(const Code39Params& p, std::string_view text, std::string_view encoded,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// The narrowest bar and the narrowest space between two bars the block draws, at its scale (the bound
// of its bar-width correction): the narrow bar and space, and the gap between characters where it is
// narrower.
inline NarrowestElements Code39Narrowest(const Code39Params& p) {
  return NarrowAndGapElements(p.narrowWidth, p.charGap, p.scale);
}
