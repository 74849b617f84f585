// Breaking a GS1 human-readable text into one line per element string, for the QR Code, rMQR and
// Data Matrix text under or beside the symbol.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Copies source into destination with a carriage return (0x0D) where a new element string starts,
// and ends it with a zero byte. When separator does not occur, the source is copied unchanged.
// Otherwise the first byte is copied as it is, and each later occurrence of the separator:
// - "(", "<", "[", "{" (a delimiter that only opens an AI): gets a carriage return before it;
// - any other (a delimiter that opens and closes an AI): the 1st, 3rd, ... occurrence counted from
//   the second byte stays; the 2nd, 4th, ... gets a carriage return before it, and a space
//   separator is replaced by the carriage return.
// Returns the length written (without the zero), or -1 when the result and its zero do not fit
// the destination (which then holds an empty text when it has room for the zero).
std::int32_t BreakTextAtSeparator(std::span<char> destination, std::string_view source, char separator);
