// The one check of typed GS1 element strings, "(01)04901234567894(17)251231(10)ABC", against the AI
// table (gs1_ai_table.h): every GS1 symbology (GS1-128 and its utility-payment form, GS1 QR Code,
// GS1 rMQR, GS1 Data Matrix, GS1 DataBar Expanded, the composite component's 2-D data) runs it on
// its data after the check digits were completed, and refuses the data at the first fault it
// names; the data merge's GS1 fields go through the same symbology checks. Data typed without
// AI brackets are not checked here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/gs1/gs1_ai_table.h"

enum class Gs1FaultKind : std::uint8_t {
  kNone,
  kNoLeadingAi,      // the data do not open with an AI in brackets
  kEmptyBrackets,    // a bracket pair that holds nothing
  kNotAnAi,          // what a bracket pair holds is not an AI of the table ("ab", "1", "4330x")
  kUnclosedBracket,  // an opening bracket that no closing one follows
  kStrayBracket,     // a closing bracket inside a data field
  kEmptyField,       // an AI without data
  kCharacter,        // a character outside the set of its place in the field
  kWrongLength,      // a field of fixed length (or lengths: (7007) 6 or 12) with another length
  kTooShort,         // a variable field shorter than its least length ((253) needs 13)
  kTooLong,          // a variable field longer than its most
  kNoAi,             // text without brackets in which no AI is found
  kFnc1Place,        // a typed "<FNC 1>" where no separator belongs
  kMnemonic,         // a control-character mnemonic or function character: GS1 data hold none
  kReservedDelimiter,  // the symbology's own separator character typed as the AI delimiter
  kReservedExcluded,   // the symbology's own separator character among the excluded characters
  kGtinOnly,           // DataBar-14 and Limited linear data: another AI than (01), or a second one
  kLimitedIndicator,   // DataBar Limited: a GTIN of indicator digit other than 0 or 1
  kCheckDigit,       // a key whose last digit is not its GS1 check digit (gs1_content.h)
  kZeroFirst,        // a key whose first digit must be 0 ((8003): its filler digit) and is not
  kNoSuchMonth,      // a date of month 00 or past 12
  kNoSuchDay,        // a date of a day its month does not have (day 00 where not allowed, 31 June, 29 February of a common year)
  kRepeatedAi,       // an AI given again with another value
  kInvalidPair,      // an AI that GS1 forbids beside one given before (kGs1InvalidPairs)
  kKeyWithoutCheckDigit,  // a data-merge field's key typed without its check digit (ReadingRecordField)
  kComponentFull,    // the composite's 2-D data hold more than its largest component (character: "CC-A", "CC-B")
  kEdgeSpace,        // a space before the data or after them (character: "先頭" or "末尾"), which no AI reads
};

// The first fault of typed element strings.
struct Gs1Fault {
  Gs1FaultKind kind = Gs1FaultKind::kNone;
  std::string ai;                        // what the bracket pair held, as typed
  std::vector<std::size_t> lengths;      // kWrongLength: the lengths allowed; kTooShort, kTooLong: the least, the most
  bool numeric = false;                  // the field is all digits (lengths are told in digits)
  std::string character;                 // kCharacter: the character (a whole UTF-8 sequence); kMnemonic,
                                         // kReserved...: what was typed
  Gs1CharSet set = Gs1CharSet::kNumeric;  // kCharacter: the set of its place
  char expected = 0;                     // kCheckDigit: the right check digit
  int month = 0;                         // kNoSuchMonth, kNoSuchDay: the month typed
  int day = 0;                           // kNoSuchDay: the day typed
  std::string year;                      // kNoSuchDay on 29 February: the year as typed
  std::string other;                     // kInvalidPair: the AI given before
  std::string hint;                      // what to write instead, told after the fault in brackets

  explicit operator bool() const { return kind != Gs1FaultKind::kNone; }
};

// The fault of text, element strings typed with AIs set off by delimiter (the bracket found in the
// data, AddAiBracketPair; 0: none, nothing is checked) and skippable characters passed over: the
// fault of the one reading of GS1 text (ReadGs1TextWith, gs1_reading.h), which every GS1 symbology
// takes whole. With a bracket pair the text must be "(AI)data(AI)data...": a pair around each AI, no
// bracket inside a field; with a delimiter that is its own partner (a space) runs of delimiters split
// the text into AI, data, AI, data, ... Every AI must be one of the table with its full digits, every
// field have its length, every character lie in the set of its place, and its key and dates meet
// their content rules (CheckGs1FieldContent); no AI may come again with another value, nor beside
// one GS1 forbids it with (CheckGs1AgainstEarlier).
Gs1Fault CheckGs1ElementStrings(std::string_view text, char delimiter, std::string_view skippable);

// The check of an AI alone: kEmptyBrackets for "", kNotAnAi for what the table does not hold.
Gs1Fault CheckGs1Ai(std::string_view ai);
// The check of one element string: the AI against the table, then its value (characters, length,
// content rules). The rules over more than one element string are the reading's
// (CheckGs1AgainstEarlier, gs1_reading.h).
Gs1Fault CheckGs1ElementString(std::string_view ai, std::string_view value);
// The check of the value of an AI of the table whose field has form: its characters (in the order
// typed), then its length, then its content rules (CheckGs1FieldContent). False with the fault in
// fault; true (fault untouched) when the value passes.
bool CheckGs1Field(std::string_view ai, const Gs1FieldForm& form, std::string_view value, Gs1Fault& fault);

// The fault in the panels' words: "(3103): 6 桁が必要です"; "" for kNone.
std::string Gs1FaultText(const Gs1Fault& fault);
