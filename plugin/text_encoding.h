// Conversions between UTF-8 and Shift_JIS through the host's character-encoding service, with the
// module's fix-ups for the yen sign and the overline.
#pragma once
#include <cstdint>
#include <span>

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

// Converts the UTF-8 C text in buffer to targetEncoding when every character can be represented:
// a text with "\" (and, with refuseYen, the yen sign) is refused. The converted bytes replace the
// text. Returns the buffer, or null (text unchanged) when refused or the host fails.
char* ConvertIfEncodable(std::span<char> buffer, bool refuseYen, std::int32_t targetEncoding);

// Replaces the UTF-8 C text in buffer by its Shift_JIS bytes. Returns 0, or the host's result when
// it could not convert the whole text exactly, in which case the text is left empty.
AIErr ConvertTextInPlace(std::span<char> buffer);
