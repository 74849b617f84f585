#include "barcode/text_utils.h"

#include <algorithm>
#include <cstring>

#include "platform/suites/character_encoding.h"

namespace {

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A character that can never delimit an application identifier.
bool NeverDelimiter(unsigned char c) { return c >= 0x80 || IsAsciiAlnum(c); }

// The bracket partner of c, or c itself.
char AiBracketPartner(char c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '<': return '>';
    case '>': return '<';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    default: return c;
  }
}

bool IsShiftJisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A UTF-8 lead byte pattern: the bits under mask equal value.
struct Utf8Lead {
  unsigned char mask;
  unsigned char value;
  std::size_t length;  // bytes of the whole sequence
};
// Leads of 2- to 6-byte sequences, tested in this order.
constexpr Utf8Lead kUtf8Leads[] = {
    {0xE0, 0xC0, 2},  // 110xxxxx
    {0xF0, 0xE0, 3},  // 1110xxxx
    {0xF8, 0xF0, 4},  // 11110xxx
    {0xFC, 0xF8, 5},  // 111110xx
    {0xFE, 0xFC, 6},  // 1111110x
};
static_assert(std::size(kUtf8Leads) == 5);

}  // namespace

int IsShiftJisKanjiOnly(std::span<const std::uint8_t> raw) {
  if (raw.empty() || raw.size() % 2 != 0) return 0;
  for (std::size_t i = 0; i < raw.size(); i += 2) {
    const unsigned lead = raw[i];
    const unsigned trail = raw[i + 1];
    if (!IsShiftJisLead(static_cast<unsigned char>(lead))) return 0;
    if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC))) return 0;
    // ISO/IEC 18004:2015 8.4.5: kanji mode codes 0x8140-0x9FFC and 0xE040-0xEBBF.
    const unsigned code = lead << 8 | trail;
    if (!((code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF))) return 0;
  }
  return 1;
}

int EscapeBackslashAsYen(std::span<char> buffer) {
  if (buffer.empty()) return 0;
  std::size_t length = std::find(buffer.begin(), buffer.end(), '\0') - buffer.begin();
  if (length == 0 || length > kYenEscapeMaxInputBytes || length == buffer.size()) return 0;
  // The text may grow to 63 bytes, and never past the end zero's place in the caller's buffer.
  const std::size_t limit = std::min(kYenEscapeMaxResultBytes, buffer.size() - 1);
  int replaced = 0;
  for (std::size_t i = 0; i < length && length < limit; ++i) {
    if (buffer[i] != '\\') continue;
    std::memmove(&buffer[i + 2], &buffer[i + 1], length - i - 1);
    buffer[i] = '\xC2';
    buffer[i + 1] = '\xA5';
    ++length;
    ++i;
    replaced = 1;
  }
  buffer[length] = '\0';
  return replaced;
}

int AddAiBracketPair(char c, std::string& set) {
  const auto u = static_cast<unsigned char>(c);
  if (NeverDelimiter(u) || c == ':') return 0;
  set += c;
  set += AiBracketPartner(c);
  return 1;
}

int IsMatchingAiBracket(char c, char delimiter) {
  if (delimiter == '\0' || NeverDelimiter(static_cast<unsigned char>(c))) return 0;
  return c == delimiter || c == AiBracketPartner(delimiter) ? 1 : 0;
}

std::size_t PartialUtf8TailBytes(std::string_view text) {
  const std::size_t n = text.size();
  for (const Utf8Lead& lead : kUtf8Leads) {
    // From lead.length - 1 bytes before the end down to the last byte.
    for (std::size_t back = lead.length - 1; back >= 1; --back) {
      if (back > n) continue;
      const auto b = static_cast<unsigned char>(text[n - back]);
      if ((b & lead.mask) == lead.value) return back;
    }
  }
  return 0;
}

std::size_t TrimPartialUtf8(std::string& text) {
  const std::size_t cut = PartialUtf8TailBytes(text);
  text.resize(text.size() - cut);
  return cut;
}

std::size_t TrimPartialCharacter(std::string& text, std::int32_t encoding) {
  if (encoding == kAIUTF8CharacterEncoding) return TrimPartialUtf8(text);
  if (encoding != kAIShiftJISCharacterEncoding) return 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsShiftJisLead(static_cast<unsigned char>(text[i]))) continue;
    if (i + 1 == text.size()) {
      text.pop_back();
      return 1;
    }
    ++i;  // the trail byte
  }
  return 0;
}

void UnquoteCsvField(std::string& text) {
  if (text.size() <= 1) return;
  if (text == "\"\"") {
    text.clear();
    return;
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      if (++i == text.size()) break;  // a dropped quote at the end keeps nothing after it
    }
    text[out++] = text[i];
  }
  text.resize(out);
}

void CopyPascalString(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination) {
  if (destination.empty()) return;
  std::size_t length = source.empty() ? 0 : source[0];
  length = std::min({length, source.empty() ? std::size_t{0} : source.size() - 1, destination.size() - 1});
  if (length > 0) std::memmove(&destination[1], &source[1], length);
  destination[0] = static_cast<std::uint8_t>(length);
}

void SplitAmpersandData(std::string_view text, std::string* main, std::string* second) {
  text = text.substr(0, std::min(text.size(), kAmpersandDataMaxBytes));
  main->clear();
  second->clear();
  const std::size_t last = text.empty() ? 0 : text.size() - 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      main->push_back(text[i]);
    } else if (i != 0 && i + 1 < last && text[i + 1] == '&') {
      main->push_back('&');
      ++i;
    } else {
      second->assign(text.substr(i + 1));
      return;
    }
  }
}

std::string OverlayNumberSuffix(std::string_view templ, std::int64_t number) {
  const std::string digits = std::to_string(number);
  if (digits.size() >= templ.size()) return digits;
  std::string out(templ);
  out.replace(out.size() - digits.size(), digits.size(), digits);
  return out;
}
