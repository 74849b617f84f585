// Typed data of the symbologies that encode digits only (the 2 of 5 family, MSI Plessey, ITF,
// Code 11, POSTNET, JAN/EAN and UPC with their add-ons, the book and magazine codes' fields, the
// utility-payment GS1-128): which characters the bars carry, which may stand among them for the eye
// alone and stay in the printed text, and which refuse the data. A letter typed for a digit (an O for a
// zero, an l for a one) is never left out of the bars while it stays in the text: the symbol would
// carry other data than the text shows and the check digit would be computed over them. The data
// merge reads a data file's field of these families through the same encoders, so that a text makes
// the same symbol, or is refused, on the panel and in a run alike.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct DigitDataRule {
  std::string_view encoded;     // characters the bars carry besides the digits
  std::string_view separators;  // characters that group the digits in the text only (never a digit)
};

// The 2 of 5 family, MSI Plessey, ITF in the free mode and POSTNET: a space or "-" groups digits.
inline constexpr DigitDataRule kDigitsGroupedBySpaceOrHyphen{"", " -"};
// ITF in the GS1 standard mode (a GTIN-14): digits, grouped by spaces at most.
inline constexpr DigitDataRule kDigitsGroupedBySpace{"", " "};
// Code 11: the digits and "-" are encoded; a space groups them.
inline constexpr DigitDataRule kCode11Characters{"-", " "};
// The book code's ISBN after its prefix: digits, grouped by "-".
inline constexpr DigitDataRule kDigitsGroupedByHyphen{"", "-"};
// Fields of a fixed number of digits (the book code's prefixes, the magazine code's fields): digits
// and nothing else.
inline constexpr DigitDataRule kDigitsOnly{"", ""};

// The characters the bars carry, in order, the separators left out (possibly none); nothing when
// the data hold any other character: a letter, a full-width digit, any byte of a multi-byte
// character, a control character, or a space before the first character or after the last (it
// groups nothing; every symbology refuses such a space and names it, CharacterFault).
std::optional<std::string> EncodedDigitData(std::string_view data, DigitDataRule rule);
// The byte offset of the first character EncodedDigitData refuses; npos when it takes them all.
std::size_t FirstRefusedDigitByte(std::string_view data, DigitDataRule rule);
// The fault a refusing check notes for data the rule refuses (CharacterFault at its first refused
// character, field naming the field); "" when the rule takes them all.
std::string DigitDataFault(std::string_view field, std::string_view data, DigitDataRule rule);
// The fault of a digit symbology's refused data as far as the rule tells it: empty data, or the
// first character the rule refuses; "" for any other refusal (its encoder's own).
std::string DigitFieldFault(std::string_view data, DigitDataRule rule);
