#include "merge/data/data_text.h"

#include <algorithm>

#include "merge/data/data_file.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"

namespace {

constexpr std::string_view kYenSign = "\xC2\xA5";  // U+00A5

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// text less an incomplete UTF-8 sequence at its end.
std::string_view WithoutCutUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t lead = text.size();
  // The last lead byte within the longest sequence.
  for (std::size_t back = 1; back <= std::min<std::size_t>(6, text.size()); ++back) {
    const unsigned c = s[text.size() - back];
    if ((c & 0xC0) == 0x80) continue;
    if (c >= 0xC0) lead = text.size() - back;
    break;
  }
  if (lead == text.size()) return text;
  const unsigned c = s[lead];
  const std::size_t length = c >= 0xFC ? 6 : c >= 0xF8 ? 5 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  return text.size() - lead < length ? text.substr(0, lead) : text;
}

// text less a Shift_JIS lead byte left alone at its end.
std::string_view WithoutCutShiftJis(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lead = (s[i] >= 0x81 && s[i] <= 0x9F) || (s[i] >= 0xE0 && s[i] <= 0xFC);
    if (!lead) continue;
    if (i + 1 == text.size()) return text.substr(0, i);
    ++i;
  }
  return text;
}

}  // namespace

DataTextRule DataTextRuleOf(const DataFileFormat& format) {
  DataTextRule rule;
  rule.fileEncoding = format.encoding == kEncodingUtf8 ? kEncodingUtf8 : format.shiftJisEncoding;
  rule.shiftJisEncoding = format.shiftJisEncoding;
  return rule;
}

std::string DataTextToUtf8(std::string_view bytes, const DataTextRule& rule) {
  const std::string_view utf8 = rule.cut ? WithoutCutUtf8(bytes) : bytes;
  // 1.
  if (IsValidUtf8(utf8, 0) == 1) return WellFormedUtf8(utf8);
  const bool utf8File = rule.fileEncoding == kEncodingUtf8;
  // 2.
  if (utf8File && IsAscii(bytes)) return std::string(bytes);
  // 3.
  std::size_t lost = 0;
  std::string sjis = ShiftJisToUtf8(rule.cut ? WithoutCutShiftJis(bytes) : bytes, rule.shiftJisEncoding,
                                    rule.fixUps, &lost);
  if (utf8File && lost > 0) {
    std::size_t replaced = 0;
    std::string asUtf8 = WellFormedUtf8(utf8, &replaced);
    if (replaced <= lost) return asUtf8;
  }
  return sjis;
}

std::string YenSignsAsBackslashes(std::string_view text) { return ReplaceAll(text, kYenSign, "\\"); }

bool ShiftJisDataFile() { return gQaviGlobals && gQaviGlobals->dataFileEncoding != kEncodingUtf8; }
