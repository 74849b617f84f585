/*
 * Converts text between UTF-8 and the host's UTF-16 through the host's Unicode string suite,
 * formats printf-style texts from typed values, and tests, cuts and repairs UTF-8 and Shift_JIS
 * byte texts. FormatToString converts its format to UTF-16, parses each conversion itself and
 * hands only single numeric conversions to snprintf, then converts the result back to UTF-8; a %s
 * value is appended as UTF-16 and never read as a C string. The buffer helpers stay within their
 * span and cut only where a UTF-8 sequence starts.
 */
#include "plugin/strings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "plugin/ai_error.h"
#include "plugin/suites.h"
#include "platform/suites/unicode_string.h"

// ---- host text

std::u16string ToHostText(std::string_view utf8) {
  // Without the suite nothing can be converted, so this throws rather than returning an empty
  // text; a failing FromUtf8 is thrown by ai::Check.
  const auto* unicode = HostSuite<AIUnicodeStringSuite>();
  if (!unicode) throw ai::Error(kCantHappenErr, "no Unicode string suite");
  std::u16string out;
  ai::Check(unicode->FromUtf8(utf8.data(), utf8.size(), &out));
  return out;
}

std::string FromHostText(std::u16string_view utf16) {
  const auto* unicode = HostSuite<AIUnicodeStringSuite>();
  if (!unicode) throw ai::Error(kCantHappenErr, "no Unicode string suite");
  std::string out;
  ai::Check(unicode->ToUtf8(utf16.data(), utf16.size(), &out));
  return out;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t n = maxBytes;
  // Step back over continuation bytes so that the cut falls before a lead byte.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

bool CopyUtf8Bounded(std::span<char> out, std::string_view text) {
  if (out.empty()) return false;
  // One byte of out is kept for the end zero; the result is false when the text had to be cut.
  const std::string_view kept = Utf8Prefix(text, out.size() - 1);
  // An empty view may have no storage at all; memcpy is never handed a null source.
  if (!kept.empty()) std::memcpy(out.data(), kept.data(), kept.size());
  out[kept.size()] = '\0';
  return kept.size() == text.size();
}

// ---- formatting

namespace {

struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  char conversion = 0;
};

// Parses the conversion after '%' at position i (ASCII only); returns false for a malformed one.
bool ParseConversion(std::u16string_view f, std::size_t& i, Conversion& conv) {
  while (i < f.size() && std::u16string_view(u"-+ #0").find(f[i]) != std::u16string_view::npos)
    conv.flags += static_cast<char>(f[i++]);
  auto number = [&](int& out) {
    out = 0;
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
      out = out * 10 + (f[i++] - u'0');
      if (out > 4096) return false;  // a width or precision past any field of the module
    }
    return true;
  };
  // A width can only begin with 1 to 9, because a leading 0 was already taken as a flag; any digit
  // run past 4096 makes the conversion malformed, and so does a '*', which matches no accepted
  // character.
  if (i < f.size() && f[i] >= u'1' && f[i] <= u'9' && !number(conv.width)) return false;
  if (i < f.size() && f[i] == u'.') {
    ++i;
    if (!number(conv.precision)) return false;
  }
  while (i < f.size() && std::u16string_view(u"hlLqjzt").find(f[i]) != std::u16string_view::npos) ++i;
  if (i >= f.size()) return false;
  const char16_t c = f[i++];
  if (std::u16string_view(u"diuoxXcsfFeEgG").find(c) == std::u16string_view::npos) return false;
  conv.conversion = static_cast<char>(c);
  return true;
}

// Rebuilds a single conversion for snprintf, with "ll" for integers (held as long long or unsigned
// long long) and no length for doubles: flags "-0", width 8, precision 3 and 'x' give "%-08.3llx".
std::string NarrowFormat(const Conversion& s, const char* length) {
  std::string n = "%";
  n += s.flags;
  if (s.width >= 0) n += std::to_string(s.width);
  if (s.precision >= 0) {
    n += '.';
    n += std::to_string(s.precision);
  }
  n += length;
  n += s.conversion;
  return n;
}

void AppendAscii(std::u16string& out, const char* s) {
  for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
}

void AppendPadded(std::u16string& out, std::u16string_view text, const Conversion& s) {
  // Padding is counted in UTF-16 units, not in bytes or characters.
  const std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
  const std::size_t pad = width > text.size() ? width - text.size() : 0;
  const bool left = s.flags.find('-') != std::string::npos;
  if (!left) out.append(pad, u' ');
  out += text;
  if (left) out.append(pad, u' ');
}

}  // namespace

std::string FormatToString(const char* format, std::span<const FormatArg> args) {
  const std::u16string f = ToHostText(format ? format : "");
  std::u16string out;
  std::size_t next = 0;
  auto take = [&]() -> const FormatArg::Value& {
    // Too few values throw; values left over after the format ends are ignored.
    if (next >= args.size()) throw ai::Error(kBadParameterErr, "too few values for the format");
    return args[next++].value();
  };
  // Width and precision are capped at 4096 by ParseConversion, so one numeric field always fits
  // this buffer.
  char buf[4200];  // widest field: 4096 and a sign, or a double in %f with its digits
  for (std::size_t i = 0; i < f.size();) {
    if (f[i] != u'%') {
      out += f[i++];
      continue;
    }
    ++i;
    // "%%" writes one '%' and takes no value.
    if (i < f.size() && f[i] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    Conversion s;
    if (!ParseConversion(f, i, s)) throw ai::Error(kBadParameterErr, "malformed format");
    const FormatArg::Value& v = take();
    switch (s.conversion) {
      case 's': {
        const auto* text = std::get_if<std::u16string_view>(&v);
        // A %s value must already be UTF-16; a value of any other type throws instead of being
        // converted.
        if (!text) throw ai::Error(kBadParameterErr, "%s takes a UTF-16 text");
        std::u16string_view t = *text;
        if (s.precision >= 0 && t.size() > static_cast<std::size_t>(s.precision)) {
          std::size_t n = static_cast<std::size_t>(s.precision);
          // With precision 3 and a high surrogate at t[2], n drops to 2, so half a pair is never
          // written.
          if (n > 0 && t[n - 1] >= 0xD800 && t[n - 1] <= 0xDBFF) --n;  // keep surrogate pairs whole
          t = t.substr(0, n);
        }
        AppendPadded(out, t, s);
        break;
      }
      case 'c': {
        const auto* i64 = std::get_if<long long>(&v);
        const auto* u64 = std::get_if<unsigned long long>(&v);
        if (!i64 && !u64) throw ai::Error(kBadParameterErr, "%c takes a character code");
        // The code is kept as one UTF-16 unit.
        const char16_t c = static_cast<char16_t>(i64 ? *i64 : static_cast<long long>(*u64));
        AppendPadded(out, std::u16string_view(&c, 1), s);
        break;
      }
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': {
        double d = 0;
        if (const auto* x = std::get_if<double>(&v)) d = *x;
        else if (const auto* a = std::get_if<long long>(&v)) d = static_cast<double>(*a);
        else if (const auto* b = std::get_if<unsigned long long>(&v)) d = static_cast<double>(*b);
        else throw ai::Error(kBadParameterErr, "a real conversion takes a number");
        std::snprintf(buf, sizeof buf, NarrowFormat(s, "").c_str(), d);
        AppendAscii(out, buf);
        break;
      }
      default: {  // d i u o x X
        const std::string narrow = NarrowFormat(s, "ll");
        if (const auto* a = std::get_if<long long>(&v)) std::snprintf(buf, sizeof buf, narrow.c_str(), *a);
        else if (const auto* b = std::get_if<unsigned long long>(&v)) std::snprintf(buf, sizeof buf, narrow.c_str(), *b);
        else throw ai::Error(kBadParameterErr, "an integer conversion takes an integer");
        AppendAscii(out, buf);
        break;
      }
    }
  }
  return FromHostText(out);
}

int FormatBounded(char (&out)[kFormatBoundedBytes], const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(out, kFormatBoundedBytes, format, ap);
  va_end(ap);
  // -1 when vsnprintf fails or the text did not fit; out then holds vsnprintf's cut, zero-ended
  // text.
  if (n < 0 || static_cast<std::size_t>(n) >= kFormatBoundedBytes) return -1;
  return n;
}

// ---- length-prefixed texts

unsigned char* ToPascalString(char* buffer) {
  // The text moves right by one byte over its own end zero and its length goes in front, so the
  // result has no end zero; texts over 255 bytes return null with the buffer unchanged.
  const std::size_t n = std::strlen(buffer);
  if (n > 255) return nullptr;
  std::memmove(buffer + 1, buffer, n);
  buffer[0] = static_cast<char>(n);
  return reinterpret_cast<unsigned char*>(buffer);
}

// ---- replacement and tests

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  // An empty find would match everywhere, so the text is returned unchanged.
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  // Matches are found left to right without overlap: "aaaa" with find "aa" and replacement "b"
  // gives "bb".
  for (std::size_t at; (at = text.find(find, from)) != std::string_view::npos; from = at + find.size()) {
    out.append(text.substr(from, at - from));
    out.append(replacement);
  }
  out.append(text.substr(from));
  return out;
}

// Returns 1 when a single byte A1 to DF stands outside a recognised double-byte pair, else 0.
int HasHalfWidthKana(std::string_view sjis) {
  const auto* s = reinterpret_cast<const unsigned char*>(sjis.data());
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const unsigned a = s[i];
    if (i + 1 < sjis.size()) {
      const unsigned b = s[i + 1];
      const bool lead = (a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xFC);
      const bool trail = (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
      const unsigned code = a * 256 + b;
      // A lead and trail pair is skipped whole only when its code lies in the two ranges; any
      // other pair is read byte by byte, so its second byte can still count.
      if (lead && trail && ((code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF))) {
        ++i;
        continue;
      }
    }
    if (a >= 0xA1 && a <= 0xDF) return 1;
  }
  return 0;
}

// Strict UTF-8: only the shortest forms, no surrogates, nothing above U+10FFFF, no lead bytes C0,
// C1 or F5 and above; an empty text passes.
bool IsWellFormedUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The lead byte fixes the length and the range allowed for the second byte.
    std::size_t length = 0;
    // Narrowing the second byte's range is how overlong forms (E0, F0), surrogates (ED) and values
    // past U+10FFFF (F4) are refused.
    unsigned low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c == 0xE0) length = 3, low = 0xA0;
    else if (c == 0xED) length = 3, high = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) length = 3;
    else if (c == 0xF0) length = 4, low = 0x90;
    else if (c == 0xF4) length = 4, high = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) length = 4;
    else return false;
    // The length is checked before any continuation byte is read; a two-byte form is fully checked
    // by the range test alone.
    if (n - i < length || s[i + 1] < low || s[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if ((s[i + k] & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// The loose rule: lead bytes for forms up to six bytes long are accepted without value checks.
// Returns 0 for a malformed text, 1 when any multi-byte sequence occurs, and defaultResult for an
// all-ASCII or empty text.
int IsValidUtf8(std::string_view text, int defaultResult) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  bool multiByte = false;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned c = s[i];
    std::size_t follow;
    if (c < 0x80) follow = 0;
    else if ((c & 0xE0) == 0xC0) follow = 1;
    else if ((c & 0xF0) == 0xE0) follow = 2;
    else if ((c & 0xF8) == 0xF0) follow = 3;
    else if ((c & 0xFC) == 0xF8) follow = 4;
    else if ((c & 0xFE) == 0xFC) follow = 5;
    else return 0;
    if (i + follow >= text.size() && follow > 0) return 0;  // the sequence runs past the end
    for (std::size_t k = 1; k <= follow; ++k)
      if ((s[i + k] & 0xC0) != 0x80) return 0;
    multiByte = multiByte || follow > 0;
    i += follow + 1;
  }
  return multiByte ? 1 : defaultResult;
}

namespace {

char* ReplaceInBuffer(std::span<char> buffer, std::string_view find, std::string_view replacement) {
  if (buffer.empty()) return buffer.data();
  // Reads up to the first zero or the last byte but one, so the end zero always has room; a result
  // that grows past the buffer is silently cut by CopyUtf8Bounded.
  const std::string_view text(buffer.data(), strnlen(buffer.data(), buffer.size() - 1));
  CopyUtf8Bounded(buffer, ReplaceAll(text, find, replacement));
  return buffer.data();
}

}  // namespace

char* ReplaceBackslashWithYen(std::span<char> buffer) { return ReplaceInBuffer(buffer, "\\", "\xC2\xA5"); }

char* ReplaceOverlineWithTilde(std::span<char> buffer) { return ReplaceInBuffer(buffer, "\xE2\x80\xBE", "~"); }

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD


// The sequence that starts at s[i] by the loose rule (a lead byte C0-DF, E0-EF, F0-F7, F8-FB or
// FC-FD and its continuation bytes): its length, and its value in *cp when it is whole. 0 when the
// byte starts no sequence; the negated count of bytes taken when the sequence is cut short.
int LooseSequence(const unsigned char* s, std::size_t n, std::size_t i, std::uint32_t* cp) {
  const unsigned c = s[i];
  int length = 0;
  if (c >= 0xC0 && c <= 0xDF) length = 2;
  else if (c >= 0xE0 && c <= 0xEF) length = 3;
  else if (c >= 0xF0 && c <= 0xF7) length = 4;
  else if (c >= 0xF8 && c <= 0xFB) length = 5;
  else if (c >= 0xFC && c <= 0xFD) length = 6;
  else return 0;
  // The lead byte's value bits are those below its length marker: 0x7F >> 3 keeps four bits of a
  // three-byte lead such as E3.
  std::uint32_t value = c & (0x7Fu >> length);
  for (int k = 1; k < length; ++k) {
    // Returning -k tells the caller that k bytes, the lead and k - 1 continuation bytes, were
    // consumed.
    if (i + static_cast<std::size_t>(k) >= n || (s[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) return -k;
    value = (value << 6) | (s[i + static_cast<std::size_t>(k)] & 0x3F);
  }
  *cp = value;
  return length;
}

}  // namespace

void AppendUtf8(std::string* out, std::uint32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Returns the text unchanged when it is already strict UTF-8; otherwise each valid sequence is
// copied, each CESU-8 pair is re-encoded, and every other sequence or stray byte becomes one
// U+FFFD, counted in *replaced.
std::string WellFormedUtf8(std::string_view text, std::size_t* replaced) {
  if (replaced) *replaced = 0;
  if (IsWellFormedUtf8(text)) return std::string(text);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::string out;
  out.reserve(n + 8);
  std::size_t bad = 0;
  for (std::size_t i = 0; i < n;) {
    if (s[i] < 0x80) {
      out.push_back(static_cast<char>(s[i++]));
      continue;
    }
    std::uint32_t cp = 0;
    const int length = LooseSequence(s, n, i, &cp);
    if (length <= 0) {
      // A byte that starts no sequence, or a sequence cut short: one U+FFFD for what was taken.
      out += kReplacementCharacter;
      ++bad;
      // For E3 81 followed by 'a', LooseSequence returns -2: one U+FFFD replaces the two bytes and
      // 'a' is read next.
      i += length == 0 ? 1 : static_cast<std::size_t>(-length);
      continue;
    }
    const std::size_t step = static_cast<std::size_t>(length);
    // An overlong form such as C0 80 (value 0 in two bytes) is replaced whole by one U+FFFD.
    const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (length <= 4 && !overlong && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
      out.append(text.substr(i, step));
      i += step;
      continue;
    }
    if (length == 3 && cp >= 0xD800 && cp <= 0xDBFF) {
      // A surrogate pair written as two three-byte forms (CESU-8): the character it stands for.
      std::uint32_t low = 0;
      // ED A0 80 then ED B0 80 decode to D800 and DC00, which give 0x10000 + (0 << 10) + 0 =
      // U+10000, written as four bytes.
      if (i + 3 < n && LooseSequence(s, n, i + 3, &low) == 3 && low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(&out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
        i += 6;
        continue;
      }
    }
    // Five- and six-byte forms, values past U+10FFFF, lone surrogates and overlong forms are each
    // replaced by one U+FFFD for their whole length.
    out += kReplacementCharacter;
    ++bad;
    i += step;
  }
  if (replaced) *replaced = bad;
  return out;
}
