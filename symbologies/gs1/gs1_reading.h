// The one reading of typed GS1 text: "(01)04901234567894(17)251231(10)ABC" as typed into a GS1 panel
// (or a data-merge field) becomes the list of element strings (AI, value) and the places where the
// symbol needs a separator. Every GS1 symbology (GS1-128 and its utility-payment form, GS1 QR Code,
// GS1 rMQR, GS1 Data Matrix, GS1 DataBar Expanded and Expanded Stacked, the composite component's 2-D
// data, the linear data of the other DataBar kinds) takes this reading after the check digits were
// completed: the check, the encoder, the usage count and the printed line all work from it, and no
// family reads the typed text again.
//
// The rule of GS1 text, the same in every family:
// - the AI delimiter is the first character of the text that AddAiBracketPair accepts (outside a
//   typed "<FNC 1>"); with a bracket pair each AI stands in its pair, with a delimiter that is its own
//   partner (a space) runs of it split the text into AI, value, AI, value, ...; without one the text
//   is read as a reader reads a symbol: AI by AI from the table, a value of predefined length by its
//   length, any other value up to a typed "<FNC 1>" or the end;
// - "<", ";" and ">" are data (they are GS1 characters): no "<;...>" comment is read;
// - a typed "<FNC 1>" stands only where a separator belongs (after a value whose AI has no predefined
//   length, with another AI after it); anywhere else it is refused;
// - a control-character mnemonic ("<CR>", "<GS>", "<NBSP>", ...) or another function character is
//   refused: GS1 data hold none;
// - excluded characters typed as themselves are printed, not encoded;
// - a character the symbology writes as its own separator ("%" in GS1 QR Code and rMQR) is refused as
//   the delimiter and among the excluded characters;
// - text in which no AI is found is refused ("AI がありません").
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/gs1/gs1_check.h"

// The typed function character that stands for a separator.
inline constexpr std::string_view kGs1TypedFnc1 = "<FNC 1>";

// One element string as read, with the positions of its characters in the printed text.
struct Gs1Element {
  std::string ai;
  std::string value;
  bool separatorAfter = false;     // another AI follows a value of no predefined length
  std::vector<std::size_t> aiAt;   // printed position of every AI character
  std::vector<std::size_t> valueAt;  // printed position of every value character
};

struct Gs1Reading {
  Gs1Fault fault;                    // the first fault in the order of the text; kNone when read
  char delimiter = 0;                // the AI delimiter found (0: none, the text read without)
  std::vector<Gs1Element> elements;  // empty when refused
  std::string printed;               // the typed text without "<FNC 1>": delimiters and excluded characters kept

  bool Ok() const { return !fault && !elements.empty(); }
  // The element strings as a symbol encodes them: AI, value, the separator byte where one is needed.
  std::string Encoded(char separator) const;
  // The same with the printed position of every encoded character (a separator: the position of the
  // AI character that follows it).
  std::string Encoded(char separator, std::vector<std::size_t>& printedAt) const;
  // The printed text with the separator byte inserted before the first character of every AI that
  // follows a separated value (the delimiters and excluded characters still there).
  std::string PrintedWithSeparators(char separator) const;
};

// Reads typed text. excluded: the characters typed as themselves that are printed, not encoded (the
// delimiter pair is added by the reading). reserved: the character the symbology writes as its
// separator (0: none), refused as the delimiter and among the excluded characters.
Gs1Reading ReadGs1Text(std::string_view typed, std::string_view excluded, char reserved = 0);

// The reading with the delimiter given (0: the text read without one); for the check of bytes.
Gs1Reading ReadGs1TextWith(std::string_view typed, char delimiter, std::string_view excluded);

// The printed text of the reading of typed (the typed text without "<FNC 1>"), for the symbol's text line.
std::string Gs1PrintedText(std::string_view typed);
