// Small text routines of the encoders, the book code, the preset manager and the data merge:
// the kanji-mode test of QR-family raw data and how readers read a Shift_JIS character, the yen escape of the book code's price text, the
// delimiters that mark GS1 application identifiers in typed data, and trimming, unquoting and
// numbering helpers. No state, no host calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// ---- text checks

// 1 when raw (the QR family's raw data with its byte length) is a non-empty, even number of bytes
// and every byte pair is a Shift_JIS double-byte character of QR Code's kanji-mode ranges (lead
// 0x81-0x9F or 0xE0-0xFC, trail 0x40-0x7E or 0x80-0xFC, the pair within 0x8140-0x9FFC or
// 0xE040-0xEBBF); else 0.
int IsShiftJisKanjiOnly(std::span<const std::uint8_t> raw);

// How a reader that decodes Shift_JIS by JIS X 0201 and JIS X 0208 reads a character of the
// host's Shift_JIS (code page 932).
enum class JisReading : std::uint8_t {
  kAsWritten,       // as code page 932 does: a byte below 0x80, half-width katakana (0xA1-0xDF), and
                    // every double-byte code of a cell JIS X 0208 assigns but seven
  kOtherCharacter,  // the seven cells code page 932 maps to other characters: 815F 8160 8161 817C
                    // 8191 8192 81CA, which are ＼ ～ ∥ － ￠ ￡ ￢ in code page 932 and \ 〜 ‖ − ¢ £ ¬
                    // in JIS X 0208
  kNoCharacter,     // a code of no JIS X 0208 cell (the Windows extensions: NEC row 13 such as ① and
                    // ㈱, the NEC-selected and IBM extensions such as 﨑 and 髙; user-defined codes), a
                    // byte of neither standard or a lead byte without its trail: readers show a
                    // replacement character
};
struct ShiftJisCharacter {
  std::size_t bytes = 0;  // 1 or 2 (a lead byte without a valid trail counts alone)
  JisReading reading = JisReading::kAsWritten;
};
// The character at the start of sjis; {0, kAsWritten} for an empty text.
ShiftJisCharacter ReadShiftJisCharacter(std::span<const std::uint8_t> sjis);

// The well-formed UTF-8 character at text[i] (its code point into *cp) and its length; 0 when none
// starts there. Only for a byte of 0x80 or more at text[i]: ASCII is one byte, as it is.
std::size_t Utf8CharacterAt(std::string_view text, std::size_t i, char32_t* cp);

// True when the UTF-8 text holds a decimal digit other than ASCII '0'-'9': the full-width digits
// that input methods type, Arabic-Indic digits and every other digit of Unicode's decimal-number
// category. No digit symbology encodes them, and a text that shows one would read as other data
// than the symbol holds. Bytes that form no well-formed UTF-8 character are skipped.
bool HasNonAsciiDecimalDigit(std::string_view text);

// The book code's price text: in the C text held by buffer, every '\' from the left becomes the
// UTF-8 yen sign C2 A5, the rest of the text moving one byte to the right, while the text is shorter
// than 63 bytes (and the end zero still fits the buffer). Empty texts and texts of more than 61 bytes
// are left alone. Returns 1 when something was replaced.
inline constexpr std::size_t kYenEscapeMaxInputBytes = 61;
inline constexpr std::size_t kYenEscapeMaxResultBytes = 63;
int EscapeBackslashAsYen(std::span<char> buffer);

// The delimiter of GS1 application identifiers in typed data. ASCII letters and digits, ':' and bytes
// from 0x80 up are never delimiters: returns 0 and adds nothing. Any other character is appended to
// set followed by its partner ('(' ')', '<' '>', '[' ']', '{' '}' in either order; every other
// character is its own partner and is appended twice); returns 1.
int AddAiBracketPair(char c, std::string& set);

// The bracket partner of c ('(' and ')', '<' and '>', '[' and ']', '{' and '}', either way), or c
// itself.
char AiBracketPartner(char c);

// 1 when c is the delimiter or its partner (the four bracket pairs in both directions); 0 for ASCII
// letters and digits, bytes from 0x80 up, and always when the delimiter is 0 (no delimiter found).
int IsMatchingAiBracket(char c, char delimiter);

// ---- text utilities

// The number of bytes at the end of text that a cut UTF-8 sequence leaves: the lead byte of a
// 2- to 6-byte sequence found too close to the end (a 2-byte lead as the last byte; a 3-byte lead
// 2 bytes from the end, then as the last byte; a 4-byte lead 3, 2, then 1 byte from the end; and so
// on to 6-byte leads), the first test that holds deciding. 0 when none is found. Complete sequences
// and continuation bytes are not examined.
std::size_t PartialUtf8TailBytes(std::string_view text);
// Ends text before such a cut sequence; returns the number of bytes removed (0 to 5).
std::size_t TrimPartialUtf8(std::string& text);

// For Shift_JIS (encoding 256): walking from the start, a lead byte (0x81-0x9F, 0xE0-0xFC) takes the
// next byte with it; a lead byte that is the last byte is removed. For UTF-8 (encoding 1):
// TrimPartialUtf8. Any other encoding: nothing. Returns the number of bytes removed.
std::size_t TrimPartialCharacter(std::string& text, std::int32_t encoding);

// Copies the length-prefixed text of source (length byte and that many bytes) into destination,
// cut to what the source holds and what the destination can take; the length byte tells what was
// copied. Nothing happens when destination is empty; an empty source gives an empty text.
void CopyPascalString(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination);

// The separator of a text of a main part and a second part: its first single "&"; a doubled "&&"
// stands for one "&" of the main part wherever it stands (first and last bytes too), so that a main
// part ending in "&" reads back whole. npos when the text has no separator.
std::size_t AmpersandSeparatorAt(std::string_view text);

// A data-merge field of a symbology with a second part (an add-on, a price code, a composite
// component), split whole at its separator (AmpersandSeparatorAt): the text before it goes to
// *main, each doubled "&&" one "&" again, everything after it to *second unchanged. Without a
// separator *second is empty. A field is never cut: the rows refuse one longer than the part's
// length-prefixed form holds (kAmpersandDataMaxBytes).
inline constexpr std::size_t kAmpersandDataMaxBytes = 255;
void SplitAmpersandParts(std::string_view text, std::string* main, std::string* second);

// The number in decimal written over the end of templ, keeping its length ("0000" and 12 give
// "0012"); when the number is at least as long as the template, the number alone.
std::string OverlayNumberSuffix(std::string_view templ, std::int64_t number);
