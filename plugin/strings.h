// Text helpers shared by every subsystem: formatting, length-prefixed texts, replacement, and the
// UTF-8 / Shift_JIS tests. Text inside the module is UTF-8 bytes; UTF-16 only at the host boundary.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/host_types.h"

// ---- host text

// UTF-8 to UTF-16 and back through the host's Unicode strings; raise `ai::Error` with the host's
// code when the text is not valid.
std::u16string ToHostText(std::string_view utf8);
std::string FromHostText(std::u16string_view utf16);

// The longest prefix of text of at most maxBytes bytes that does not split a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

// Copies text into out as a C text, cut at a character boundary so that the end zero fits.
// Returns false when the text had to be cut (or out is empty).
bool CopyUtf8Bounded(std::span<char> out, std::string_view text);

// The bytes of a short list (excluded characters, a bracket pair), each tested in one step where a
// search of the list would be made for every character of a text.
class ByteSet {
 public:
  explicit ByteSet(std::string_view bytes) {
    for (char c : bytes) in_[static_cast<unsigned char>(c)] = true;
  }
  bool Contains(char c) const { return in_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> in_{};
};

// ---- formatting

// One value of a FormatString call. A %s value is UTF-16 (callers widen UTF-8 names first); a
// narrow string is refused at compile time so that nobody passes UTF-8 where UTF-16 is read.
class FormatArg {
 public:
  FormatArg(int v) : value_(static_cast<long long>(v)) {}
  FormatArg(long v) : value_(static_cast<long long>(v)) {}
  FormatArg(long long v) : value_(v) {}
  FormatArg(unsigned v) : value_(static_cast<unsigned long long>(v)) {}
  FormatArg(unsigned long v) : value_(static_cast<unsigned long long>(v)) {}
  FormatArg(unsigned long long v) : value_(v) {}
  FormatArg(std::int16_t v) : value_(static_cast<long long>(v)) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const char16_t* v) : value_(std::u16string_view(v ? v : u"")) {}
  FormatArg(std::u16string_view v) : value_(v) {}
  FormatArg(const std::u16string& v) : value_(std::u16string_view(v)) {}
  FormatArg(const char*) = delete;
  FormatArg(const std::string&) = delete;
  using Value = std::variant<long long, unsigned long long, double, std::u16string_view>;
  const Value& value() const { return value_; }

 private:
  Value value_;
};

// printf-style formatting with a UTF-8 format applied as a UTF-16 format: conversions
// d i u o x X c s f F e E g G and %%, flags "-+ #0", width and precision; length modifiers are
// accepted and ignored. Raises `ai::Error` for an invalid format text or a value that does not
// match its conversion.
std::string FormatToString(const char* format, std::span<const FormatArg> args);

template <class... A>
std::string FormatToString(const char* format, const A&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  return FormatToString(format, std::span<const FormatArg>(list, sizeof...(A)));
}

// FormatToString into the caller's byte buffer as a C text, cut at a character boundary when it
// does not fit. Returns 0, or 'Shrt' when the result was cut.
template <class... A>
AIErr FormatString(std::span<char> out, const char* format, const A&... args) {
  return CopyUtf8Bounded(out, FormatToString(format, args...)) ? kNoErr : kEncodingBufferTooShortErr;
}

inline constexpr std::size_t kFormatBoundedBytes = 129;

// Plain narrow printf formatting into 129 bytes (128 and the end zero). Returns the number of bytes
// written, or -1 on an error or when the result had to be cut.
int FormatBounded(char (&out)[kFormatBoundedBytes], const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- length-prefixed texts

// Makes the C text in buffer length-prefixed in place (length byte, then the bytes, no end zero).
// Returns the buffer, or null (buffer unchanged) when the text is longer than 255 bytes.
unsigned char* ToPascalString(char* buffer);

// The text of a length-prefixed buffer.
inline std::string_view PascalView(const unsigned char* p) {
  return {reinterpret_cast<const char*>(p + 1), p[0]};
}

// ---- replacement and tests

// Every occurrence of find in text replaced, the search resuming after each replacement.
// An empty find gives the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// 1 when the Shift_JIS text holds a half-width katakana byte (0xA1-0xDF outside a double-byte
// character), else 0.
int HasHalfWidthKana(std::string_view sjis);

// 0 for a malformed multi-byte sequence; 1 when at least one well-formed sequence of 2 to 6 bytes
// occurs; otherwise (empty or pure ASCII) defaultResult. Overlong forms are not refused.
int IsValidUtf8(std::string_view text, int defaultResult);

// True when text is well-formed UTF-8 as the host reads it: no overlong form, no surrogate, nothing
// above U+10FFFF, no cut sequence. Text from files must pass this before it reaches ToHostText.
bool IsWellFormedUtf8(std::string_view text);

// Appends the UTF-8 form of the code point cp (at most U+10FFFF) to out.
void AppendUtf8(std::string* out, std::uint32_t cp);

// text as UTF-8 that the host takes: a surrogate pair written as two three-byte forms (CESU-8)
// becomes its four-byte character; every other sequence IsWellFormedUtf8 refuses (an overlong form,
// a lone surrogate, a five- or six-byte form, a code point above U+10FFFF, a sequence cut short, a
// byte that starts none) becomes one U+FFFD. Well-formed text comes back unchanged. *replaced
// (when given) counts the U+FFFD put in.
std::string WellFormedUtf8(std::string_view text, std::size_t* replaced = nullptr);

// In the C text of buffer: every "\" becomes the yen sign U+00A5 / every overline U+203E becomes
// "~". The text stays a C text within the buffer, cut at a character boundary if it grew too long.
char* ReplaceBackslashWithYen(std::span<char> buffer);
char* ReplaceOverlineWithTilde(std::span<char> buffer);
