// Code 39: the encoder (start/stop "*", optional Full ASCII expansion, excluded characters, the
// modulus 43 check character) and the data check of the panel's block. Pure: results are
// returned; the work record is filled by the panel's steps (code39_art.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "symbologies/linear/code39_params.h"
#include "symbologies/linear/code39_tables.h"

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
};

// Encodes a symbol text that begins and ends with "*". Characters listed in `excluded` are shown
// but not encoded. Full ASCII expands every other character by Code39FullAsciiTable; without it a
// "*" or a character outside the 43 data characters and the lower-case letters is refused. Check
// option 1 takes the last encoded data character as the given check character: its whole
// expansion leaves the sequence and the computed character takes its place in the text; any other
// non-zero option inserts the computed character before the stop character. A check kind other
// than 0 with a check option is refused.
Code39Encoding EncodeCode39(std::string_view symbolText, bool fullAscii, std::int16_t checkOption,
                            std::int16_t checkKind, std::string_view excluded);

// The data check of the block: mnemonics parsed in Full ASCII mode, the data framed by "*" unless
// the block says the data carry them (framed data of more than 252 bytes are refused), then
// EncodeCode39 with the block's options.
Code39Encoding CheckCode39(const Code39Params& p);
