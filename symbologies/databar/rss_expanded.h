// GS1 DataBar Expanded and Expanded Stacked encodation (ISO/IEC 24724): the data check of typed
// element strings with the GTIN check digit, the choice of the encodation method and the bit string
// padded to whole 12-bit symbol characters. The cores are pure; EncodeRssExpanded is the edge that
// writes the work record's texts, the Expanded bit string and `ExpandedState`.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/globals.h"
#include "symbologies/databar/gs1_bit_fields.h"
#include "symbologies/gs1/gs1_check.h"

inline constexpr int kExpandedMostSymbolCharacters = 22;  // the check character and 21 data characters
inline constexpr int kExpandedMostDataCharacters = kExpandedMostSymbolCharacters - 1;

// The outcome of the typed data: the display text (brackets kept, "<FNC 1>" removed, the GTIN check
// digit completed), the typed text with the completed check digits (what the panel keeps), the
// encoded data (FNC1 = 127; after a GTIN its first 13 digits without AI and
// check digit, then the rest), the GTIN flag, the check digit (' ' without a GTIN) and the final
// check-digit flag; the GS1 fault when the GS1 check refused the element strings.
struct RssExpandedData {
  bool valid = false;
  std::string text;
  std::string typed;
  std::string encoded;
  bool ai01 = false;
  char checkDigit = '?';
  int checkFlag = 0;
  Gs1Fault gs1Fault;
  std::string fault;  // a refusal that is no GS1 fault: text read two ways under a clear flag
};
// Steps 1-4 of the data check. checkFlag: 1 when a GTIN typed without AI brackets carries its check
// digit; 0 (records of earlier versions) when a leading (01) may be its 13 digits: the text is then
// read both as typed and so, the reading that holds taken and text that holds both ways refused
// (fault). It becomes 1 when AI brackets are found, a check digit was completed or a GTIN leads. The text is read once (ReadGs1Text, gs1_reading.h, which completes the check
// digits): the symbol encodes the reading's element strings (FNC1 = 127 where a separator is needed;
// a leading (01) as its 13 digits) and shows its printed text. Refuses what the reading refuses (the fault goes to gs1Fault)
// and texts that would grow past capacity.
RssExpandedData ParseRssExpandedData(std::string_view data, int checkFlag, std::string_view excluded,
                                     std::size_t capacity = 255);

// The encodation methods by their bit prefixes (after the linkage bit).
struct ExpandedBits {
  int result = -1;              // 0 encoded, -1 refused
  std::string method;           // "1", "00", "0100", "0101", "01100", "01101", "0111000" ... "0111111"
  BitString bits;               // the linkage bit, the method, its fields and the padding
  int symbolCharacters = 0;     // data characters + the check character; 0 when refused
  // Why it was refused, in the panel's words: the symbol characters the data need beside the 22 a
  // symbol holds, or a character general-purpose encodation has no code for; "" when encoded.
  std::string fault;
};
// The bit string of encoded data (ai01: it starts with the GTIN's 13 digits), methods tried in the
// order of ISO/IEC 24724's compressed methods first; stacked pads to an even symbol-character count.
ExpandedBits EncodeExpandedBitString(std::string_view encoded, bool ai01, bool stacked, bool linkage);

// The refusal of data that need more symbol characters than a symbol holds: "データ量が上限を超えています:
// 24 / 22 シンボルキャラクタ"; needed 0 when the count is not known (a field past what the bit buffer
// holds): "…（22 シンボルキャラクタまで）".
std::string ExpandedCapacityFault(int needed);

// Pads bits to whole 12-bit data characters (stacked: an odd number of them, so that the symbol
// characters are even; at least minimum), with "0000" first when numericEnd, then "00100" repeated,
// and fills the variable-length field (the first two characters that are neither "0" nor "1"): its
// first bit 1 for an odd symbol-character count, the second for more than 14. 1, or 0 when more than
// 21 data characters would be needed; then needed (when given) receives the symbol characters the
// bits would take.
int PadExpandedBits(BitString& bits, bool numericEnd, int minimum, bool stacked, int* needed = nullptr);

// The edge: data is the caller's length-prefixed copy of the linear data, given the completed check
// digits (the typed text stays, a typed "<FNC 1>" with it); checkFlag (in and out) the parameter record's check-digit flag; excluded the panel's excluded
// characters (null for none); checkDigit (at least 2 bytes) the GTIN check digit, a space without a
// GTIN, or "?" when refused. Writes the work record's display text, encoded data, the Expanded bit
// string and `ExpandedState` (the count 0 after a refusal), and notes a GS1 fault
// (gs1_fault_note.h) or the bit string's refusal (ExpandedBits::fault). Returns 1 accepted, 0 refused.
int EncodeRssExpanded(PascalText& data, std::int16_t& checkFlag, bool stacked, bool linkage, const char* excluded,
                      char* checkDigit);

// The bit string of the work record's encoded data into its Expanded bit-string buffer and
// `ExpandedState`: 0, -1 refused (its fault noted), -108 when the buffer is missing.
int EncodeExpandedBits(bool stacked, bool linkage);
