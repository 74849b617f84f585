#include "merge/data/data_text.h"

#include <algorithm>

#include "merge/data/data_file.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"

namespace {

constexpr std::string_view kYenSign = "\xC2\xA5";  // U+00A5
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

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

namespace {

// text with its line breaks as LF and its other control characters but TAB (DEL among them) as U+FFFD.
std::string WithoutControls(std::string text) {
  const auto control = [](char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == '\x7F';
  };
  if (std::none_of(text.begin(), text.end(), control)) return text;
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (control(c)) {
      out += kReplacementCharacter;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The bytes as UTF-8 by the file's encoding and the rule's fix-ups, each character that cannot be
// decoded as U+FFFD, counted in *lost.
std::string DecodedText(std::string_view bytes, const DataTextRule& rule, std::size_t* lost) {
  if (rule.fileEncoding == kEncodingUtf8) return WellFormedUtf8(rule.cut ? WithoutCutUtf8(bytes) : bytes, lost);
  return ShiftJisToUtf8(rule.cut ? WithoutCutShiftJis(bytes) : bytes, rule.shiftJisEncoding, rule.fixUps, lost);
}

}  // namespace

std::string DataTextToUtf8(std::string_view bytes, const DataTextRule& rule) {
  return WithoutControls(DecodedText(bytes, rule, nullptr));
}

std::optional<std::string> DataTextForSymbol(std::string_view bytes, const DataTextRule& rule) {
  std::size_t lost = 0;
  std::string text = DecodedText(bytes, rule, &lost);
  if (lost > 0 || text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

DecodingLosses DecodingLossesOf(std::string_view bytes, std::int32_t shiftJisEncoding, bool cut) {
  DecodingLosses losses;
  const std::string_view utf8 = cut ? WithoutCutUtf8(bytes) : bytes;
  losses.wellFormedUtf8 = IsWellFormedUtf8(utf8);
  if (losses.wellFormedUtf8) return losses;
  WellFormedUtf8(utf8, &losses.utf8);
  // The host is asked only when Shift_JIS may lose fewer: what it cannot map only adds losses.
  const std::string_view sjis = cut ? WithoutCutShiftJis(bytes) : bytes;
  losses.shiftJis = CountShiftJisStrays(sjis);
  if (losses.shiftJis < losses.utf8) ShiftJisToUtf8(sjis, shiftJisEncoding, kNoFixUps, &losses.shiftJis);
  return losses;
}

std::string YenSignsAsBackslashes(std::string_view text) { return ReplaceAll(text, kYenSign, "\\"); }

bool ShiftJisDataFile() { return gQaviGlobals && gQaviGlobals->dataFileEncoding != kEncodingUtf8; }
