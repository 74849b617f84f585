#include "plugin/presets/preset_file_format.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/character_encoding.h"

namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Whether only blanks (spaces and tabs) follow pos: every version writes its numbers whole, so
// anything else after a number ("5cm", "12x", "1.5.2") is no number the program wrote.
bool OnlyBlanksFrom(std::string_view text, const char* pos) {
  for (const char* end = text.data() + text.size(); pos < end; ++pos)
    if (*pos != ' ' && *pos != '\t') return false;
  return true;
}

// The integer text holds, read whole: leading white space, an optional sign, digits, then nothing
// but blanks. false when no digit follows, anything else follows the digits, or the number lies
// outside [lo, hi] (it is never clamped into the field).
bool ParseInteger(std::string_view text, long long lo, long long hi, long long* out) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), magnitude);
  if (ec != std::errc() || !OnlyBlanksFrom(text, end) || magnitude > (1ULL << 62)) return false;
  const long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// The real text holds, read whole in the C locale: leading white space, an optional "+", the
// number, then nothing but blanks; false when none, anything else follows, or it is not finite.
bool ParseReal(std::string_view text, double* out) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-') ++i;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
  if (ec != std::errc() || !OnlyBlanksFrom(text, end) || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

void AppendInteger(std::string& text, long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  text.append(buf, r.ptr);
}

// "%.6f" in the C locale.
void AppendReal(std::string& text, double v) {
  char buf[400];  // 309 integer digits of the largest double, the point and six decimals
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  if (r.ec == std::errc()) text.append(buf, r.ptr);
  else text.append("0.000000");
}

std::size_t gPresetValueFaults = 0;

template <class T>
void StoreInteger(std::string_view value, void* out) {
  long long v = 0;
  if (ParseInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &v)) {
    const T t = static_cast<T>(v);
    std::memcpy(out, &t, sizeof t);
  } else {
    NotePresetValueFault();
  }
}

// The values a colour of kind needs: gray one, CMYK four, RGB three, a spot colour its tint.
int ColorValuesNeeded(long long kind) {
  switch (kind) {
    case 0: case 3: return 1;
    case 1: return 4;
    case 5: return 3;
    default: return 0;
  }
}

// The colour line: the kind, then comma-separated values, as "%hd,%lf,%lf,%lf,%lf" writes them;
// values past those the kind needs that are missing read as 0. A kind or a value that is not a
// number whole (or a kind outside 16 bits), more than four values, or fewer than the kind needs,
// leaves the colour and notes a fault.
void StoreColor(std::string_view value, PresetColor* color) {
  if (gQaviGlobals) gQaviGlobals->missingSwatchName[0] = '\0';
  std::size_t at = value.find(',');
  long long kind = 0;
  if (!ParseInteger(value.substr(0, at), std::numeric_limits<std::int16_t>::min(),
                    std::numeric_limits<std::int16_t>::max(), &kind))
    return NotePresetValueFault();
  double v[4] = {};
  int parsed = 0;
  while (at != std::string_view::npos) {
    const std::size_t next = value.find(',', at + 1);
    const std::string_view field =
        value.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    if (parsed == 4 || !ParseReal(field, &v[parsed])) return NotePresetValueFault();
    ++parsed;
    at = next;
  }
  if (parsed < ColorValuesNeeded(kind)) return NotePresetValueFault();
  color->kind = static_cast<std::int32_t>(kind);
  color->reference = nullptr;
  switch (kind) {
    case 0: color->values[0] = v[0]; break;
    case 1: for (int k = 0; k < 4; ++k) color->values[k] = v[k]; break;
    case 3: color->tint = v[0]; break;
    case 5: for (int k = 0; k < 3; ++k) color->values[k] = v[k]; break;
    default: break;
  }
}

void AppendColor(std::string& text, const PresetColor& c) {
  AppendInteger(text, static_cast<std::int16_t>(c.kind));
  auto reals = [&](double a, double b, double d, double e) {
    for (double x : {a, b, d, e}) {
      text += ',';
      AppendReal(text, x);
    }
  };
  switch (c.kind) {
    case 0: reals(c.values[0], 0, 0, 0); break;
    case 1: reals(c.values[0], c.values[1], c.values[2], c.values[3]); break;
    case 5: reals(c.values[0], c.values[1], c.values[2], 0); break;
    case 3: text += ','; AppendReal(text, c.tint); break;
    case 2: case 4: break;
    default: reals(0, 0, 0, 0); break;
  }
}

// Converts UTF-8 text into encoding, cut to fit capacity - 1 bytes (the end zero); empty when the
// host refuses the text.
std::string ConvertFromUtf8(std::string_view text, std::int32_t encoding, std::size_t maxBytes) {
  const auto* suite = HostSuite<AICharacterEncodingSuite>();
  if (!suite || text.empty()) return {};
  std::string out(text.size() * 2 + 16, '\0');  // no target grows a UTF-8 text beyond twice its size
  std::size_t written = 0;
  AIErr e = suite->ConvertBuffer(text.data(), text.size(), kAIUTF8CharacterEncoding, out.data(), out.size(), encoding,
                                 &written);
  if (e != kNoErr && e != kEncodingLossyErr) return {};
  out.resize(written);
  const std::size_t keep = encoding == kAIShiftJISCharacterEncoding ? ShiftJisPrefixLength(out, maxBytes)
                                                                    : std::min(out.size(), maxBytes);
  out.resize(keep);
  return out;
}

std::int32_t LegacyEncoding() { return gQaviGlobals ? gQaviGlobals->fallbackEncoding : kAIShiftJISCharacterEncoding; }

}  // namespace

std::size_t ShiftJisPrefixLength(std::string_view text, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;  // lead bytes
    if (i + n > maxBytes) break;
    i += n;
  }
  return std::min(i, text.size());
}

void StartPresetRecord(std::string& text, std::string_view name) {
  text.assign(kPresetEscapedRecordStart);
  const std::size_t at = text.size();
  text.append(Utf8Prefix(name, 255));
  for (std::size_t i = at; i < text.size(); ++i)
    if (text[i] == '\t' || text[i] == '\r' || text[i] == '\n') text[i] = ' ';
  text.append("\r\n");
}

namespace {

// One line of a record from pos: its text up to its first CR or LF, and where the next line starts
// (after CR LF, LF or CR; an editor or a transfer may have made the line ends any of them). ended is
// false for a line the text ends in without a line end.
struct RecordLine {
  std::string_view text;
  std::string_view end;  // its line end: CR LF, LF or CR; empty for a line the text ends in
  std::size_t next = 0;
  bool ended = false;
};
RecordLine LineAt(std::string_view record, std::size_t pos) {
  RecordLine line;
  const std::size_t end = std::min(record.find_first_of("\r\n", pos), record.size());
  line.text = record.substr(pos, end - pos);
  line.ended = end < record.size();
  line.end = record.substr(end, !line.ended ? 0 : record.substr(end, 2) == "\r\n" ? 2 : 1);
  line.next = end + line.end.size();
  return line;
}

// The second line of a record this version wrote in the earlier form: it tells the record ends with
// its end line, so that one cut short is told from an earlier version's record (which has none).
// Earlier versions skip it, as a key they never ask for.
constexpr std::string_view kOlderFormMark = "~\t1";

// Whether the record, in the earlier form, is one this version wrote (its second line the mark).
bool IsMarkedOlderForm(std::string_view record) {
  if (!record.starts_with(kPresetRecordStart) || record.starts_with(kPresetEscapedRecordStart)) return false;
  const RecordLine name = LineAt(record, 0);
  const RecordLine mark = LineAt(record, name.next);
  return name.ended && mark.ended && mark.text == kOlderFormMark;
}

// Whether an earlier version reads value, in a value line of a record of the earlier form, as the
// very bytes it holds: its reader ends a line at CR or LF, starts a record at "$" TAB, and takes a
// text as a C text (up to a NUL). Everything else, "\" and a "$" before any other byte included,
// it keeps as it stands.
bool EarlierFormKeeps(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
         value.find(kPresetRecordStart) == std::string_view::npos;
}

// The record in the earlier form (one TAB before the name, every text as it stands, the mark after
// the name line and the end line kept) when every one of its values is one that form keeps; false
// for any other record. The record written is the one measured against the limit: a record whose
// earlier form is too long is refused as such, never let through in its escaped form.
bool OlderFormOf(std::string_view escaped, std::string* older) {
  if (!escaped.starts_with(kPresetEscapedRecordStart)) return false;
  RecordLine line = LineAt(escaped, 0);
  older->assign(kPresetRecordStart);
  older->append(line.text.substr(kPresetEscapedRecordStart.size()));
  older->append("\r\n");
  older->append(kOlderFormMark);
  older->append("\r\n");
  for (;;) {
    line = LineAt(escaped, line.next);
    if (!line.ended) return false;
    if (line.text == "$") break;
    const std::size_t tab = line.text.find('\t');
    std::string value;
    if (tab == std::string_view::npos || !UnescapePresetText(line.text.substr(tab + 1), &value) ||
        !EarlierFormKeeps(value))
      return false;
    older->append(line.text.substr(0, tab + 1)).append(value).append("\r\n");
  }
  older->append(kPresetRecordEnd);
  return true;
}

}  // namespace

void FinishPresetRecord(std::string& text) {
  text.append(kPresetRecordEnd);
  // Earlier versions know no escapes: a record whose texts need none is written in their form.
  if (std::string older; OlderFormOf(text, &older)) text = std::move(older);
}

namespace {

// Where the line starting at pos ends (its CR or LF, or the end of the text), and where the next
// one starts: after the end byte one further CR or LF is skipped, so CR LF, CR and LF all end a line.
std::size_t NextLine(std::string_view text, std::size_t end) {
  if (end < text.size()) ++end;
  if (end < text.size() && (text[end] == '\r' || text[end] == '\n')) ++end;
  return end;
}

bool IsEscapeLetter(char c) {
  return c == '\\' || c == 't' || c == 'r' || c == 'n' || c == '0' || c == 'd';
}

}  // namespace

bool IsEscapedPresetRecord(std::string_view record) { return record.starts_with(kPresetEscapedRecordStart); }

bool IsWholePresetRecord(std::string_view record) {
  if (!record.starts_with(kPresetRecordStart)) return false;
  const bool escaped = IsEscapedPresetRecord(record);
  if (!escaped && !IsMarkedOlderForm(record)) {
    // An earlier file's record ends at a line's end, and holds more than its name line: every record
    // has values, and a record of the earlier form this version wrote, cut before its mark line, is
    // its name line alone.
    const RecordLine name = LineAt(record, 0);
    return name.ended && name.next < record.size() && (record.back() == '\r' || record.back() == '\n');
  }
  // The name line ("$" TAB TAB name, or "$" TAB name and the mark), value lines key TAB value, then
  // the end line "$" and nothing after it; each line ended by CR LF, LF or CR. An escaped value holds
  // no TAB and no "$", and its escapes are well-formed.
  // Every line ends as the name line does (a file converted whole), so that a record cut between
  // the CR and the LF of its end line is still told as cut.
  RecordLine line = LineAt(record, 0);
  const std::string_view end = line.end;
  if (!line.ended) return false;
  if (!escaped) line = LineAt(record, line.next);
  for (;;) {
    line = LineAt(record, line.next);
    if (line.end != end) return false;
    if (line.text == "$") return line.next == record.size();
    // A line without a TAB is a key whose empty value an editor trimmed the TAB of.
    const std::size_t tab = std::min(line.text.find('\t'), line.text.size());
    if (tab == 0) return false;
    if (!escaped) continue;
    const std::string_view value = line.text.substr(std::min(tab + 1, line.text.size()));
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\t' || value[i] == '$') return false;
      if (value[i] == kPresetEscape && (++i == value.size() || !IsEscapeLetter(value[i]))) return false;
    }
  }
}

std::size_t PresetRecordLength(std::string_view text, bool atEnd) {
  if (IsEscapedPresetRecord(text) || IsMarkedOlderForm(text)) {
    // No value line is "$" alone (a line starts with its key): the first such line after the name
    // line is the end line, and the record ends with its line end.
    const std::string_view end = LineAt(text, 0).end;
    for (RecordLine line = LineAt(text, 0); line.ended;) {
      line = LineAt(text, line.next);
      if (line.text == "$" && line.end == end) return line.next;
    }
    return text.size();
  }
  const std::size_t n = text.size();
  if (atEnd && text.starts_with(kPresetRecordStart) && n >= 2 && text[n - 1] == '$' &&
      (text[n - 2] == '\r' || text[n - 2] == '\n'))
    return n - 1;
  return n;
}

std::string_view PresetRecordName(std::string_view record) {
  if (IsEscapedPresetRecord(record)) record.remove_prefix(kPresetEscapedRecordStart.size());
  else if (record.starts_with(kPresetRecordStart)) record.remove_prefix(kPresetRecordStart.size());
  else return {};
  return record.substr(0, record.find_first_of("\r\n"));
}

namespace {

// The raw value of key in a record: the bytes after the line's first TAB up to its CR or LF. A line
// without a TAB is its key alone, with an empty value: an editor that trims the blanks at the ends of
// lines leaves an empty value's "key" TAB as "key".
bool FindRawPresetValue(std::string_view record, std::string_view key, std::string_view* value) {
  if (key.empty()) return false;
  // The name line never matches.
  const std::size_t nameEnd = std::min(record.find_first_of("\r\n"), record.size());
  std::size_t pos = !record.empty() && record[0] == '$' ? NextLine(record, nameEnd) : 0;
  while (pos < record.size()) {
    if (record[pos] == '$') return false;  // the next record, or the record's end line
    const std::size_t end = std::min(record.find_first_of("\r\n", pos), record.size());
    const std::string_view line = record.substr(pos, end - pos);
    const std::size_t tab = line.find('\t');
    if (line.substr(0, tab) == key) {
      *value = tab == std::string_view::npos ? line.substr(line.size()) : line.substr(tab + 1);
      return true;
    }
    pos = NextLine(record, end);
  }
  return false;
}

}  // namespace

int FindPresetValue(std::string_view record, std::string_view key, std::string* value) {
  std::string_view raw;
  if (!FindRawPresetValue(record, key, &raw)) return 0;
  if (!IsEscapedPresetRecord(record)) {
    value->assign(raw);
    return 1;
  }
  std::string text;
  if (!UnescapePresetText(raw, &text)) return 0;
  *value = std::move(text);
  return 1;
}

std::string EscapePresetText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\0': out += "\\0"; break;
      case '$': out += "\\d"; break;
      default: out += c; break;
    }
  }
  return out;
}

bool UnescapePresetText(std::string_view escaped, std::string* out) {
  out->clear();
  out->reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c != kPresetEscape) {
      *out += c;
      continue;
    }
    if (++i == escaped.size()) return false;
    switch (escaped[i]) {
      case '\\': *out += '\\'; break;
      case 't': *out += '\t'; break;
      case 'r': *out += '\r'; break;
      case 'n': *out += '\n'; break;
      case '0': *out += '\0'; break;
      case 'd': *out += '$'; break;
      default: return false;
    }
  }
  return true;
}

void AppendPresetText(std::string& text, std::string_view value) { text.append(EscapePresetText(value)); }

void WritePresetValue(std::string& text, std::string_view key, PresetValueType type, const void* value) {
  switch (type) {
    case PresetValueType::kLongText:
    case PresetValueType::kLongTextHost:
    case PresetValueType::kPascalLegacy:
      return;  // read-only types
    default:
      break;
  }
  text.append(key);
  text += '\t';
  switch (type) {
    case PresetValueType::kLong:
    case PresetValueType::kInt:
      AppendInteger(text, *static_cast<const std::int32_t*>(value));
      break;
    case PresetValueType::kShort:
      AppendInteger(text, *static_cast<const std::int16_t*>(value));
      break;
    case PresetValueType::kText:
      AppendPresetText(text, static_cast<const char*>(value));
      break;
    case PresetValueType::kPascal: {
      const auto* p = static_cast<const unsigned char*>(value);
      AppendPresetText(text, PascalView(p));
      break;
    }
    case PresetValueType::kFlag:
      text += *static_cast<const std::int32_t*>(value) != 0 ? '1' : '0';
      break;
    case PresetValueType::kFloat:
      AppendReal(text, *static_cast<const float*>(value));
      break;
    case PresetValueType::kDouble:
      AppendReal(text, *static_cast<const double*>(value));
      break;
    case PresetValueType::kFixed:
      AppendReal(text, *static_cast<const std::int32_t*>(value) / 65536.0);
      break;
    case PresetValueType::kColor:
      AppendColor(text, *static_cast<const PresetColor*>(value));
      break;
    default:
      break;
  }
  text.append("\r\n");
}

int ReadPresetValue(std::string_view record, std::string_view key, PresetValueType type, void* out,
                    std::size_t capacity) {
  std::string found;
  if (!FindPresetValue(record, key, &found)) return 0;
  const std::string_view value(found);
  const bool longText = type == PresetValueType::kText || type == PresetValueType::kLongText ||
                        type == PresetValueType::kLongTextHost;
  if (!longText && value.size() > kPresetValueMaxBytes) {
    NotePresetValueFault();
    return 0;
  }
  switch (type) {
    case PresetValueType::kLong:
    case PresetValueType::kInt:
      StoreInteger<std::int32_t>(value, out);
      break;
    case PresetValueType::kShort:
      StoreInteger<std::int16_t>(value, out);
      break;
    case PresetValueType::kText:
      // Taken whole or not at all: a text its field cannot hold is never cut to fit.
      if (capacity > 0 && PresetTextFits(value, capacity))
        CopyUtf8Bounded(std::span<char>(static_cast<char*>(out), capacity), value);
      break;
    case PresetValueType::kLongText:
    case PresetValueType::kLongTextHost: {
      const std::int32_t encoding = type == PresetValueType::kLongText ? LegacyEncoding() : 16;
      const std::string converted = ConvertFromUtf8(value, encoding, kLongTextMaxBytes - 1);
      std::memcpy(out, converted.c_str(), converted.size() + 1);
      break;
    }
    case PresetValueType::kPascal:
    case PresetValueType::kPascalLegacy: {
      // A length-prefixed text is made from a C text: one with a NUL would be cut there.
      if (value.find('\0') != std::string_view::npos) {
        NotePresetValueFault();
        break;
      }
      const std::string text = type == PresetValueType::kPascal ? std::string(value)
                                                                : ConvertFromUtf8(value, LegacyEncoding(), 255);
      char buffer[257] = {};
      std::memcpy(buffer, text.data(), text.size());
      ToPascalString(buffer);
      std::memcpy(out, buffer, 256);
      break;
    }
    case PresetValueType::kFlag: {
      const std::int32_t flag = value == "0" ? 0 : 1;
      std::memcpy(out, &flag, sizeof flag);
      break;
    }
    case PresetValueType::kFloat: {
      double v = 0;
      if (ParseReal(value, &v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
        const float f = static_cast<float>(v);
        std::memcpy(out, &f, sizeof f);
      } else {
        NotePresetValueFault();
      }
      break;
    }
    case PresetValueType::kDouble: {
      double v = 0;
      if (ParseReal(value, &v)) std::memcpy(out, &v, sizeof v);
      else NotePresetValueFault();
      break;
    }
    case PresetValueType::kFixed: {
      double v = 0;
      // A real the 16.16 field cannot hold is out of the type's range, as an integer past its own.
      const double scaled = ParseReal(value, &v) ? std::trunc(static_cast<double>(static_cast<float>(v)) * 65536.0)
                                                 : std::numeric_limits<double>::quiet_NaN();
      if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        const auto fixed = static_cast<std::int32_t>(scaled);
        std::memcpy(out, &fixed, sizeof fixed);
      } else {
        NotePresetValueFault();
      }
      break;
    }
    case PresetValueType::kColor:
      StoreColor(value, static_cast<PresetColor*>(out));
      break;
  }
  return 1;
}

void NotePresetValueFault() { ++gPresetValueFaults; }

std::size_t PresetValueFaults() { return gPresetValueFaults; }

bool PresetTextFits(std::string_view text, std::size_t capacity) {
  if (text.size() < capacity && text.find('\0') == std::string_view::npos) return true;
  NotePresetValueFault();
  return false;
}

bool PresetRecordWithinLimits(std::string_view record, std::size_t valueMaxBytes) {
  if (record.size() > kPresetRecordMaxBytes) return false;
  const bool escaped = IsEscapedPresetRecord(record);
  // Every line after the name line: the bytes after its first TAB up to CR or LF.
  std::size_t pos = record.find_first_of("\r\n");
  while (pos != std::string_view::npos && pos < record.size()) {
    const std::size_t lineStart = record.find_first_not_of("\r\n", pos);
    if (lineStart == std::string_view::npos) break;
    std::size_t lineEnd = record.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = record.size();
    const std::string_view line = record.substr(lineStart, lineEnd - lineStart);
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos) {
      std::string value;
      const std::string_view raw = line.substr(tab + 1);
      if (escaped && !UnescapePresetText(raw, &value)) return false;
      if ((escaped ? value.size() : raw.size()) > valueMaxBytes) return false;
    }
    pos = lineEnd;
  }
  return true;
}
