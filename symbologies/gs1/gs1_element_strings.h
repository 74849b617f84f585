// GS1 element strings as typed by the user, "(01)04901234567894(17)060721(10)ABC": the AIs of
// predefined length and the FNC1 separators that must follow a data field of no predefined length.
// (The check digit of a key typed without it is completed by the one reading, gs1_reading.h.) Shared by Code 128 / GS1-128, Data Matrix, QR Code and GS1
// DataBar, which check the AIs and their fields against the GS1 AI table first (gs1_check.h).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbologies/gs1/gs1_check.h"

// GS1 General Specifications, Figure 5.10.1-1 ("predefined length" AIs): the two-character prefixes of
// every AI whose data field has a predefined length. An AI qualifies when it begins with one of them
// (310-369 and 410-417 do, 421 does not).
inline constexpr std::array<std::string_view, 22> Gs1PredefinedLengthAis = {
    "00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};
static_assert(Gs1PredefinedLengthAis.size() == 22);

// True when the AI text begins with one of Gs1PredefinedLengthAis.
bool HasPredefinedLength(std::string_view ai);

// Copies the length-prefixed source (length byte, then its bytes) into the length-prefixed
// destination, adding the separator byte (the caller's FNC1 code: 251 for GS1-128, 127 for GS1
// DataBar) after the opening delimiter of every AI that follows a data field whose AI has no
// predefined length; delimiters are copied unchanged. Runs of delimiters split the source into AI,
// data, AI, data, ... in turn. The destination holds at most min(255, destination.size() - 1) bytes.
// Returns 1, or 0 for an empty source, a source in which no delimiter follows text, an AI of more
// than six characters, or a result that would not fit the destination (the length byte then tells
// how much was copied; nothing is written past the destination).
int InsertGs1Separators(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                        std::uint8_t separator, char delimiter);

// The walk of InsertGs1Separators over texts of any length: copies source (all its bytes) into out
// with the separator added after the opening delimiter of every AI that follows a data field whose
// AI has no predefined length. written receives the bytes written; on a failure the copy stops there.
enum class Gs1SeparatorWalk {
  kSeparated,      // some run of text was followed by a delimiter
  kNoDelimitedRun, // no delimiter follows any text (nothing to separate: no element string)
  kAiTooLong,      // an AI of more than six characters
  kNoRoom,         // out is full
};
Gs1SeparatorWalk CopyWithGs1Separators(std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                                       std::size_t& written, std::uint8_t separator, char delimiter);

// The AI bracket of typed data: the first character AddAiBracketPair accepts, its pair appended to
// skip; 0 (skip unchanged) when the data has none.
char FindAiBracket(std::string_view data, std::string& skip);
