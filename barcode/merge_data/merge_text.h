// The data-merge data form of the QR family (QR Code, Micro QR, rMQR): a record field made UTF-8
// by the block's text mode, for the rows' putMergeData step. (The length-prefixed and "&" forms of
// the other rows are in the symbologies and barcode/text_utils.h.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Room of the conversion (the end zero included): a field is taken up to 131,071 bytes.
inline constexpr std::size_t kQrMergeTextBytes = 131072;

// The field as UTF-8 for a QR-family block of textMode. With a text mode other than -1 and 5 the
// field is converted from Shift_JIS unless it is valid UTF-8 or pure ASCII; with -1 or 5 it is
// converted unless it is valid UTF-8 holding at least one multi-byte sequence (so pure ASCII is
// converted too, "\" becoming the yen sign). ConvertTextEncoding makes the conversion: a result
// that does not fit is cut at a character boundary; a failed one is empty.
std::string MakeQrFamilyFieldUtf8(std::string_view field, std::int16_t textMode);

// The QR family's rule for a record field (a row's takeMergeField): the field as it is when its
// conversion (MakeQrFamilyFieldUtf8 with textMode) fits the room bytes of the block's data; else
// nothing, the too-long fault of room noted (the data form would store no data in its place).
std::optional<std::string> TakeQrFamilyMergeField(std::string_view field, std::int16_t textMode, std::size_t room);
