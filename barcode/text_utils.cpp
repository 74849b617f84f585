#include "barcode/text_utils.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/suites/character_encoding.h"
#include "plugin/strings.h"

namespace {

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A character that can never delimit an application identifier.
bool NeverDelimiter(unsigned char c) { return c >= 0x80 || IsAsciiAlnum(c); }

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

// Unicode 14.0, general category Nd: the zero of every run of ten decimal digits beyond ASCII
// (each run holds the digits 0-9 in order).
constexpr char32_t kDecimalDigitZeros[] = {
    0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,  0x0C66,  0x0CE6,
    0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,  0x19D0,
    0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,  0xA9F0,
    0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450,
    0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60, 0x16AC0,
    0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
};
static_assert(std::size(kDecimalDigitZeros) == 65);

bool IsNonAsciiDecimalDigit(char32_t cp) {
  // The last run whose zero is not above cp holds it when cp is within its ten.
  const auto* after = std::upper_bound(std::begin(kDecimalDigitZeros), std::end(kDecimalDigitZeros), cp);
  return after != std::begin(kDecimalDigitZeros) && cp - *(after - 1) < 10;
}

}  // namespace

std::size_t Utf8CharacterAt(std::string_view text, std::size_t i, char32_t* cp) {
  const std::string_view rest = text.substr(i, 4);
  for (std::size_t length = 2; length <= rest.size(); ++length)
    if (IsWellFormedUtf8(rest.substr(0, length))) {
      const auto lead = static_cast<unsigned char>(rest[0]);
      char32_t value = lead & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(rest[k]) & 0x3F);
      *cp = value;
      return length;
    }
  return 0;
}

namespace {

// JIS X 0208:1997 Table 1 (with the 1990 additions 84-5 and 84-6): the assigned cells of each row
// that is not wholly assigned or wholly empty; rows 1, 16-46 and 48-83 hold all 94 cells.
struct JisCells {
  int row;
  int first, last;
};
constexpr JisCells kJisX0208PartRows[] = {
    {2, 1, 14},  {2, 26, 33}, {2, 42, 48}, {2, 60, 74}, {2, 82, 89}, {2, 94, 94},  // symbols
    {3, 16, 25}, {3, 33, 58}, {3, 65, 90},                                         // digits, Latin letters
    {4, 1, 83},  {5, 1, 86},                                                       // hiragana, katakana
    {6, 1, 24},  {6, 33, 56}, {7, 1, 33},  {7, 49, 81},                            // Greek, Cyrillic
    {8, 1, 32},                                                                    // box drawing
    {47, 1, 51}, {84, 1, 6},                                                       // ends of the kanji levels
};
static_assert(std::size(kJisX0208PartRows) == 18);

// The JIS X 0208 cells that code page 932 maps to other characters than JIS X 0208 does (Unicode's
// CP932.TXT against JIS0208.TXT): 1-32 ＼ (\\), 1-33 ～ (〜), 1-34 ∥ (‖), 1-61 － (−), 1-81 ￠ (¢),
// 1-82 ￡ (£), 2-44 ￢ (¬), the JIS X 0208 character in brackets.
constexpr unsigned kCp932OtherThanJisX0208[] = {0x815F, 0x8160, 0x8161, 0x817C, 0x8191, 0x8192, 0x81CA};
static_assert(std::size(kCp932OtherThanJisX0208) == 7);

bool IsJisX0208Cell(int row, int cell) {
  if (row == 1 || (row >= 16 && row <= 46) || (row >= 48 && row <= 83)) return true;
  for (const JisCells& c : kJisX0208PartRows)
    if (c.row == row && cell >= c.first && cell <= c.last) return true;
  return false;
}

}  // namespace

ShiftJisCharacter ReadShiftJisCharacter(std::span<const std::uint8_t> sjis) {
  if (sjis.empty()) return {};
  const unsigned lead = sjis[0];
  if (lead < 0x80 || (lead >= 0xA1 && lead <= 0xDF)) return {1, JisReading::kAsWritten};
  if (!IsShiftJisLead(static_cast<unsigned char>(lead)) || sjis.size() < 2) return {1, JisReading::kNoCharacter};
  const unsigned trail = sjis[1];
  if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC))) return {1, JisReading::kNoCharacter};
  // Shift_JIS to row and cell: each lead byte holds two rows, the trail 0x9F upwards the second.
  int row = static_cast<int>(lead <= 0x9F ? lead - 0x81 : lead - 0xC1) * 2 + 1;
  int cell = 0;
  if (trail >= 0x9F) {
    ++row;
    cell = static_cast<int>(trail) - 0x9E;
  } else {
    cell = static_cast<int>(trail) - 0x3F - (trail >= 0x80 ? 1 : 0);
  }
  if (!IsJisX0208Cell(row, cell)) return {2, JisReading::kNoCharacter};
  const unsigned code = lead << 8 | trail;
  const bool other = std::find(std::begin(kCp932OtherThanJisX0208), std::end(kCp932OtherThanJisX0208), code) !=
                     std::end(kCp932OtherThanJisX0208);
  return {2, other ? JisReading::kOtherCharacter : JisReading::kAsWritten};
}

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

bool HasNonAsciiDecimalDigit(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 0 : Utf8CharacterAt(text, i, &cp);
    if (length > 0 && IsNonAsciiDecimalDigit(cp)) return true;
    i += length > 0 ? length : 1;
  }
  return false;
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

void CopyPascalString(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination) {
  if (destination.empty()) return;
  std::size_t length = source.empty() ? 0 : source[0];
  length = std::min({length, source.empty() ? std::size_t{0} : source.size() - 1, destination.size() - 1});
  if (length > 0) std::memmove(&destination[1], &source[1], length);
  destination[0] = static_cast<std::uint8_t>(length);
}

std::size_t AmpersandSeparatorAt(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (i + 1 < text.size() && text[i + 1] == '&') {
      ++i;  // a "&" of the main part, doubled
      continue;
    }
    return i;
  }
  return std::string_view::npos;
}

void SplitAmpersandParts(std::string_view text, std::string* main, std::string* second) {
  main->clear();
  second->clear();
  const std::size_t at = AmpersandSeparatorAt(text);
  const std::size_t end = std::min(at, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    main->push_back(text[i]);
    if (text[i] == '&') ++i;  // doubled
  }
  if (at != std::string_view::npos) second->assign(text.substr(at + 1));
}

std::string OverlayNumberSuffix(std::string_view templ, std::int64_t number) {
  const std::string digits = std::to_string(number);
  if (digits.size() >= templ.size()) return digits;
  std::string out(templ);
  out.replace(out.size() - digits.size(), digits.size(), digits);
  return out;
}
