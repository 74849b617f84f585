// The text of a data file as the module uses it: UTF-8 that the host takes, made by one rule for
// every reader (the panels' field and line lists, fields read for names, the texts, images and
// symbols of filled copies, the items applied one by one), so that what a panel shows of a field
// is what a copy prints.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plugin/text_encoding.h"

struct DataFileFormat;

struct DataTextRule {
  std::int32_t fileEncoding = 1;        // the file's encoding: 1 UTF-8, else Shift_JIS
  std::int32_t shiftJisEncoding = 256;  // the host's code of Shift_JIS
  // The fix-ups of Shift_JIS text (ShiftJisToUtf8): by default "\" reads as the yen sign and the
  // overline as "~" (the host maps the bytes 0x5C and 0x7E to "\" and the overline).
  unsigned fixUps = kYenForBackslash | kTildeForOverline;
  // The bytes were cut from a longer text: an incomplete last character is dropped, not replaced.
  bool cut = false;
};

// The rule of the data file the format describes.
DataTextRule DataTextRuleOf(const DataFileFormat& format);

// The bytes of a field or line as UTF-8 by the file's encoding, the one decision made for the
// whole file (DetectTextEncoding), never a guess per field:
// - a UTF-8 file: WellFormedUtf8 (a surrogate pair written as two three-byte forms becomes its
//   character, any other form the host refuses U+FFFD), no fix-ups;
// - a Shift_JIS file: ShiftJisToUtf8 with the rule's fix-ups (a character the host cannot convert,
//   a lead byte with its trail byte counting as one, becomes U+FFFD);
// then the field's line breaks (CR LF, a lone CR or LF) each become one LF, and every other
// control character below U+0020 but TAB (a NUL, say), and DEL, becomes U+FFFD: no control byte reaches a
// text frame. The result always passes IsWellFormedUtf8. (Symbols take DataTextForSymbol.)
std::string DataTextToUtf8(std::string_view bytes, const DataTextRule& rule);

// The bytes of a field as a symbol takes them: UTF-8 by the same decoding and fix-ups, but with
// every control character and line break as the file holds it (a symbol's own walk takes them as
// the bytes they are, as the panels' mnemonics give them), and nothing when a byte could not be
// decoded (text frames show U+FFFD for it; a symbol would carry U+FFFD in place of the file's data)
// or the field holds a NUL (no symbol's data can hold it). A U+FFFD the file itself holds stays.
std::optional<std::string> DataTextForSymbol(std::string_view bytes, const DataTextRule& rule);

// Which of UTF-8 and Shift_JIS reads bytes with fewer characters lost (each one U+FFFD): UTF-8
// (WellFormedUtf8) and Shift_JIS (ShiftJisToUtf8, a lead byte with its trail counting as one). cut:
// the bytes were cut from a longer text, whose incomplete last character is not counted. Bytes that
// are UTF-8 throughout lose nothing and are not read as Shift_JIS; bytes of which at least as many
// start no Shift_JIS character as UTF-8 loses characters (CountShiftJisStrays) are not given to the
// host: shiftJis is then that count, enough to tell that UTF-8 loses no more.
struct DecodingLosses {
  std::size_t utf8 = 0;
  std::size_t shiftJis = 0;
  bool wellFormedUtf8 = false;  // the bytes are UTF-8 as the host takes it (IsWellFormedUtf8)
  // Whether Shift_JIS loses fewer (a tie is UTF-8's).
  bool ShiftJisWins() const { return shiftJis < utf8; }
};
DecodingLosses DecodingLossesOf(std::string_view bytes, std::int32_t shiftJisEncoding, bool cut);

// The text with every yen sign U+00A5 as the backslash a Shift_JIS data file holds in its place.
std::string YenSignsAsBackslashes(std::string_view text);
// Whether the work record's data file is Shift_JIS (its "\" reaches texts as the yen sign).
bool ShiftJisDataFile();
