// The walk of typed element strings that the DataBar Expanded linear data and the composite
// component's 2-D data share: "(01)04901234567894(10)ABC" as typed in the panel into the text
// printed under the symbol and the data it encodes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/gs1/gs1_check.h"

struct Gs1TypedWalk {
  bool ok = false;
  bool explicitFnc1 = false;  // "<FNC 1>" was typed: no separator was inserted
  std::string display;        // the typed text without "<FNC 1>"; brackets and excluded characters kept
  std::string encoded;        // the element strings without brackets, FNC1 = 127 (kGs1Fnc1)
  std::vector<std::size_t> displayAt;  // the display position of every encoded character (an FNC1: the next)
};

// Walks typed data with skip (the excluded characters and the AI bracket pair, FindAiBracket) and the
// bracket found (0 for none):
// - "<FNC 1>" puts FNC1 into the encoded data only and turns off the separators below;
// - every other character goes to the display text, and unless skip holds it to the encoded data;
//   a byte from 128 up or a character without a general-purpose code refuses the data;
// - without "<FNC 1>", FNC1 follows every field of no predefined length that another AI follows
//   (CopyWithGs1Separators). Typed text that this cannot split into AIs and fields (no bracket
//   after any text, or no AI within six characters, as "17070401" typed without brackets) is one
//   walk: its characters as they are, no FNC1 inserted.
// Refused (ok false) also when nothing is left to encode.
Gs1TypedWalk WalkGs1TypedData(std::string_view typed, std::string_view skip, char bracket);

// The GS1 check of typed data (CheckGs1ElementStrings) with every "<FNC 1>" left out; kNone when
// bracket is 0 (data typed without AI brackets keep the walk above).
Gs1Fault CheckGs1TypedData(std::string_view typed, std::string_view skip, char bracket);
