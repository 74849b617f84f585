// Conversions between UTF-8 and Shift_JIS through the host's character-encoding service, with the
// module's fix-ups for the yen sign and the overline.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/host_types.h"

// Host encoding codes.
inline constexpr std::int32_t kEncodingUtf8 = 1;
inline constexpr std::int32_t kEncodingShiftJis = 256;

// Makes the C text in buffer UTF-8. With skipIfUtf8 set, a text that is valid UTF-8 or pure ASCII
// is left alone. Otherwise the host converts it from sourceEncoding; on success every "\" becomes
// the yen sign and every overline "~". When the result does not fit, it is cut after the fix-ups
// at the last whole character that fits; on any other failure the text becomes empty. Returns the
// buffer.
char* ConvertTextEncoding(std::span<char> buffer, bool skipIfUtf8, std::int32_t sourceEncoding);

// text as UTF-8: kept when it is well-formed UTF-8, else read as Shift_JIS by ConvertTextEncoding
// (the data of symbols made with Shift_JIS bytes).
std::string Utf8OrShiftJis(std::string_view text);

// Converts the UTF-8 C text in buffer to targetEncoding when every character can be represented:
// a text with "\" (and, with refuseYen, the yen sign) is refused. The converted bytes replace the
// text. Returns the buffer, or null (text unchanged) when refused or the host fails.
char* ConvertIfEncodable(std::span<char> buffer, bool refuseYen, std::int32_t targetEncoding);

// Replaces the UTF-8 C text in buffer by its Shift_JIS bytes. Returns 0, or the host's result when
// it could not convert the whole text exactly, in which case the text is left empty.
AIErr ConvertTextInPlace(std::span<char> buffer);

// The fix-ups of Shift_JIS text read as UTF-8 (ShiftJisToUtf8): the host reads the byte 0x5C as
// "\" and 0x7E as the overline; the module shows them as the yen sign and "~".
inline constexpr unsigned kNoFixUps = 0;
inline constexpr unsigned kYenForBackslash = 1;
inline constexpr unsigned kTildeForOverline = 2;

// sjis read as Shift_JIS (sourceEncoding: the host's code) into UTF-8 through the host, losing
// nothing the host can convert: a character it cannot convert (a lead byte with its trail byte
// counting as one, or a byte that starts no character) becomes U+FFFD; then the fix-ups asked for.
// *replaced (when given) counts the U+FFFD put in.
std::string ShiftJisToUtf8(std::string_view sjis, std::int32_t sourceEncoding, unsigned fixUps,
                           std::size_t* replaced = nullptr);
// The bytes of sjis that start no Shift_JIS character (neither a lead byte with its trail byte nor
// a single-byte one): each is a U+FFFD of ShiftJisToUtf8, whatever the host maps.
std::size_t CountShiftJisStrays(std::string_view sjis);
