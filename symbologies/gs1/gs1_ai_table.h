// The GS1 application identifiers: every AI with the form of its data field (the character set and
// length of each part), the one table that the check of typed element strings (gs1_check.h) reads
// for every GS1 symbology and the data merge.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The character sets of GS1 data fields.
enum class Gs1CharSet : std::uint8_t {
  kNumeric,  // the digits 0-9
  kCset82,   // the 82 characters of ISO/IEC 646 that GS1 allows in alphanumeric fields
  kCset39,   // the capitals, digits, "#", "-" and "/" (component and part identifiers)
  kCset64,   // the letters, digits, "-" and "_" of file-safe base64, with "=" as padding
  kMinus,    // only "-" (the sign after a temperature)
};

// True when c belongs to set.
bool InGs1CharSet(char c, Gs1CharSet set);

// One part of a data field: min to max characters of one set. A field is at most three parts; every
// part but the last has a fixed length (min == max) or is whole (left out or given with all its max
// characters, as the time after a date); the last may also vary (min 0 for a part that may be left
// out, 1 for one that may not).
struct Gs1FieldPart {
  Gs1CharSet set = Gs1CharSet::kNumeric;
  std::uint8_t min = 0;
  std::uint8_t max = 0;  // 0: no such part
  bool whole = false;    // 0 or max characters
};
inline constexpr std::size_t kGs1MostFieldParts = 3;

// The data field of an AI.
struct Gs1FieldForm {
  std::array<Gs1FieldPart, kGs1MostFieldParts> parts{};

  std::size_t PartCount() const;
  std::size_t MinLength() const;
  std::size_t MaxLength() const;
  // Whether the field has a part of variable length (its length is then any from MinLength() to
  // MaxLength()); else it takes only the lengths of FixedLengths().
  bool Variable() const;
  // The lengths of a field without a variable part, shortest first (one for a fixed field).
  std::vector<std::size_t> FixedLengths() const;
  bool LengthAllowed(std::size_t length) const;
  // The set of the character at position at (0-based); positions past MaxLength() take the last
  // part's set.
  Gs1CharSet SetAt(std::size_t at) const;
};

// The date forms of GS1 data fields (GS1 General Specifications, section 7.12).
enum class Gs1DateForm : std::uint8_t {
  kNone,
  kYymmdd,    // YYMMDD
  kYymmd0,    // YYMMDD, day "00" standing for the month as a whole
  kYyyymmdd,  // YYYYMMDD
};

// What GS1 asks of a field's digits beyond their set and length: a key ending in its GS1 modulo-10
// check digit, dates that exist.
struct Gs1FieldContent {
  std::uint8_t keyDigits = 0;  // the field's first keyDigits digits end in their check digit; 0: no key
  Gs1DateForm date = Gs1DateForm::kNone;  // a date opens the field
  std::uint8_t secondDateAt = 0;          // a second date of the same form here, when the field holds it; 0: none
  bool zeroFirst = false;                 // the key opens with a filler digit that is always 0
};

// AIs that GS1 forbids in one symbol together (GS1 General Specifications, Release 24.0, section
// 4.14.1, "invalid pairs"): a trade item's GTIN beside the GTIN of the trade items it contains.
struct Gs1AiPair {
  std::string_view first;
  std::string_view second;
};
inline constexpr std::array<Gs1AiPair, 1> kGs1InvalidPairs = {{{"01", "02"}}};

// The content rules of ai (no key, no date for an AI that has none or is not in the table).
Gs1FieldContent Gs1ContentOf(std::string_view ai);

// The AI's data field; nothing when ai (the digits typed between the brackets) is not an AI of the
// table, with its full number of digits ("01" is, "1", "001" and "0100" are not).
std::optional<Gs1FieldForm> FindGs1Ai(std::string_view ai);

// For the tests: every AI of the table in order (2 to 4 digits each), to be walked with the index
// from 0 until it gives nothing.
struct Gs1AiListing {
  std::array<char, 5> ai{};  // zero-terminated
  Gs1FieldForm form;
  Gs1FieldContent content;
  std::string_view Ai() const { return {ai.data()}; }
};
std::optional<Gs1AiListing> Gs1AiAt(std::size_t index);
