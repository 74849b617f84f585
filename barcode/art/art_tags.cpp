/*
 * Stores typed values as string tags on art and reads them back. Numbers are written as text and
 * parsed strictly, so a malformed value is counted as a fault and leaves the caller's value
 * untouched instead of failing the read. Short string values are cut to kTagValueMaxBytes of whole
 * UTF-8 text on both writing and reading. Long-text tags are written whole and rejected on reading
 * when too long. ParamTagKeys maps short parameter keys to the key layout a group was tagged with,
 * and the assign-tag helpers walk and copy keys with the assign prefix.
 */
#include "barcode/art/art_tags.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/tag.h"

namespace {

const AITagSuite* Tags() { return HostSuite<AITagSuite>(); }

AIErr WriteText(AIArtHandle art, const char* key, std::string_view text) {
  // The host's tag suite takes a C text: copy into a bounded buffer with its end zero.
  char value[kTagValueMaxBytes + 1];
  const std::string_view kept = BoundedTagText(text);
  // BoundedTagText keeps the copy within the buffer and leaves room for the terminating zero.
  std::memcpy(value, kept.data(), kept.size());
  value[kept.size()] = '\0';
  return Tags()->SetTag(art, key, kTagString, value);
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  // The six C whitespace characters are skipped before a number, but only spaces and tabs are
  // allowed after it.
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\f' || text[i] == '\v'))
    ++i;
  return text.substr(i);
}

// Whether only spaces and tabs follow pos: a number is written whole, so anything else after it
// ("12x", "1.5.2") is no number this program wrote.
bool OnlyBlanksFrom(std::string_view text, const char* pos) {
  for (const char* end = text.data() + text.size(); pos < end; ++pos)
    if (*pos != ' ' && *pos != '\t') return false;
  return true;
}

// "%ld" read whole: blanks, an optional sign, digits, then nothing but blanks.
std::optional<long long> ParseInteger(std::string_view text) {
  text = SkipBlanks(text);
  // from_chars accepts no leading plus, so one is dropped, while "+-5" keeps its plus and fails.
  // For example, " +12 " gives 12, and "12x" and "" give nothing.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || !OnlyBlanksFrom(text, end)) return std::nullopt;
  return v;
}

// Counts malformed numeric tag values across all reads; nothing here resets it.
std::size_t gTagValueFaults = 0;

template <class T>
std::optional<T> ParseInRange(std::string_view text) {
  const auto v = ParseInteger(text);
  // For example, "40000" parses but is out of int16 range, so ParseShortTagText returns nothing.
  if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(*v);
}

}  // namespace

// ---- value texts

std::string RealTagText(double value) {
  // Infinities and NaN are written as 0.000000.
  if (!std::isfinite(value)) value = 0;
  char buf[400];  // "%.6lf" of the largest double: 309 digits, point, 6 decimals, sign
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
  std::string text(buf, ec == std::errc() ? end : buf);
  // A leading minus is stored as an underscore, so -1.5 becomes "_1.500000"; ParseRealTagText maps
  // it back.
  if (!text.empty() && text[0] == '-') text[0] = '_';
  return text;
}

double OlderFixedPointValue(double stored) {
  // Rounds to float, then truncates toward zero to a multiple of 1/65536. For example, 1.00001
  // gives about 65536.655 steps, which is cut to 65536, giving 1.0. Values outside the 32-bit step
  // range keep only the float rounding.
  const auto single = static_cast<double>(static_cast<float>(stored));
  const double fixed = std::trunc(single * 65536.0);
  if (!std::isfinite(fixed) || std::fabs(fixed) > 2147483647.0) return single;
  return static_cast<double>(static_cast<std::int32_t>(fixed)) / 65536.0;
}

std::optional<double> ParseRealTagText(std::string_view text) {
  std::string copy(SkipBlanks(text));
  if (!copy.empty() && copy[0] == '_') copy[0] = '-';
  std::string_view t = copy;
  if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // Non-finite results, such as "inf" or an overflowing exponent, are rejected like malformed
  // text.
  if (ec != std::errc() || !OnlyBlanksFrom(t, end) || !std::isfinite(v)) return std::nullopt;
  return v;
}

void NoteTagValueFault() { ++gTagValueFaults; }

std::size_t TagValueFaults() { return gTagValueFaults; }

std::optional<std::int16_t> ParseShortTagText(std::string_view text) { return ParseInRange<std::int16_t>(text); }

std::optional<std::int32_t> ParseLongTagText(std::string_view text) { return ParseInRange<std::int32_t>(text); }

std::string_view BoundedTagText(std::string_view text) { return Utf8Prefix(text, kTagValueMaxBytes); }

// ---- writers

AIErr WriteBoolTag(AIArtHandle art, const char* key, bool flag) { return WriteText(art, key, flag ? "1" : "0"); }

AIErr WriteShortTag(AIArtHandle art, const char* key, std::int16_t value) {
  return WriteText(art, key, std::to_string(value));
}

AIErr WriteLongTag(AIArtHandle art, const char* key, std::int32_t value) {
  return WriteText(art, key, std::to_string(value));
}

AIErr WriteStringTag(AIArtHandle art, const char* key, std::string_view text) { return WriteText(art, key, text); }

AIErr WritePascalTag(AIArtHandle art, const char* key, const std::uint8_t* text) {
  return WriteText(art, key, text ? PascalView(text) : std::string_view());
}

AIErr WritePascalTagLenient(AIArtHandle art, const char* key, const std::uint8_t* text) {
  // A key that already holds a non-string value is left alone, and that counts as success.
  const AIErr err = WritePascalTag(art, key, text);
  return err == kTagWrongTypeErr ? kNoErr : err;
}

AIErr WriteRealTag(AIArtHandle art, const char* key, double value) { return WriteText(art, key, RealTagText(value)); }

AIErr WriteLongTextTag(AIArtHandle art, const char* key, std::string_view text) {
  // Cut at the first zero byte because the host takes a C string, but not bounded to
  // kTagValueMaxBytes.
  const std::string value(text.substr(0, text.find('\0')));
  return Tags()->SetTag(art, key, kTagString, value.c_str());
}

// ---- readers

AIErr ReadStringTag(AIArtHandle art, const char* key, std::string* value) {
  std::string text;
  if (AIErr err = Tags()->GetTag(art, key, kTagString, &text); err != kNoErr) return err;
  // Longer values, such as those written by WriteLongTextTag, are cut to the same UTF-8 prefix a
  // writer would keep.
  text.resize(BoundedTagText(text).size());
  *value = std::move(text);
  return kNoErr;
}

AIErr ReadLongTextTag(AIArtHandle art, const char* key, std::size_t capacity, std::string* value) {
  std::string text;
  if (AIErr err = Tags()->GetTag(art, key, kTagString, &text); err != kNoErr) return err;
  // A value that is too long fails the read instead of being shortened, and *value is left
  // unchanged.
  if (text.size() > capacity) return kTagTooLongErr;
  *value = std::move(text);
  return kNoErr;
}

AIErr ReadStringTag(AIArtHandle art, const char* key, std::span<char> out) {
  std::string text;
  if (AIErr err = ReadStringTag(art, key, &text); err != kNoErr) return err;
  CopyUtf8Bounded(out, text);
  return kNoErr;
}

AIErr ReadPascalTag(AIArtHandle art, const char* key, std::uint8_t (&out)[256]) {
  std::string text;
  if (AIErr err = ReadStringTag(art, key, &text); err != kNoErr) return err;
  // Stored as a length byte followed by the bytes, with no terminating zero.
  out[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(out + 1, text.data(), text.size());
  return kNoErr;
}

AIErr ReadBoolTag(AIArtHandle art, const char* key, bool* flag) {
  std::string text;
  if (AIErr err = ReadStringTag(art, key, &text); err != kNoErr) return err;
  *flag = text == "1";
  return kNoErr;
}

AIErr ReadShortTag(AIArtHandle art, const char* key, std::int16_t* value) {
  std::string text;
  if (AIErr err = ReadStringTag(art, key, &text); err != kNoErr) return err;
  // A malformed or out-of-range value keeps *value and is counted, and the read still returns
  // kNoErr.
  if (const auto v = ParseShortTagText(text)) *value = *v;
  else NoteTagValueFault();
  return kNoErr;
}

AIErr ReadLongTag(AIArtHandle art, const char* key, std::int32_t* value) {
  std::string text;
  if (AIErr err = ReadStringTag(art, key, &text); err != kNoErr) return err;
  if (const auto v = ParseLongTagText(text)) *value = *v;
  else NoteTagValueFault();
  return kNoErr;
}

AIErr ReadRealTag(AIArtHandle art, const char* key, double* value) {
  std::string text;
  if (AIErr err = ReadStringTag(art, key, &text); err != kNoErr) return err;
  if (const auto v = ParseRealTagText(text)) *value = *v;
  else NoteTagValueFault();
  return kNoErr;
}

// ---- key layouts

namespace {
bool IsCurrentLayoutValue(std::string_view value, std::string_view currentValue) {
  if (!currentValue.empty()) return value == currentValue;
  // With no current value given, any of these three marker values counts as the current layout.
  return value == "QAVI4" || value == "QAVI5" || value == "QAVI7";
}
}  // namespace

ParamTagKeys::ParamTagKeys(std::string_view markerKey, std::string_view markerValue, std::string_view currentValue)
    : markerKey_(markerKey), older_(!markerKey.empty() && !IsCurrentLayoutValue(markerValue, currentValue)) {}

AIErr ParamTagKeys::Read(AIArtHandle art, std::string_view markerKey, ParamTagKeys* keys,
                         std::string_view currentValue) {
  const std::string key(markerKey);
  std::string value;
  if (AIErr err = ReadStringTag(art, key.c_str(), &value); err != kNoErr) return err;
  *keys = ParamTagKeys(markerKey, value, currentValue);
  return kNoErr;
}

std::string ParamTagKeys::Key(std::string_view shortKey) const {
  // For example, with older_ set and marker key "Xm", short key "bc" becomes "Xbc". In the current
  // layout, or for a two-letter key when twoLetterKeysBare_ is set, the short key is used as
  // given.
  if (!older_ || (twoLetterKeysBare_ && shortKey.size() == 2)) return std::string(shortKey);
  std::string key = markerKey_;
  key.pop_back();
  key += shortKey;
  return key;
}

AIErr VisitAssignTags(AIArtHandle art, const std::function<AIErr(const std::string& key)>& visit) {
  const auto* tags = Tags();
  std::int32_t count = 0;
  if (AIErr err = tags->CountTags(art, &count); err != kNoErr) return err;
  // Tags are visited from the last index down to the first, and a visitor error stops the walk.
  for (std::int32_t n = count - 1; n >= 0; --n) {
    const char* keyText = nullptr;
    if (AIErr err = tags->GetNthTagInfo(art, n, &keyText); err != kNoErr) return err;
    // Null keys and keys without the assign prefix are skipped.
    if (!keyText || !std::string_view(keyText).starts_with(kAssignTagPrefix)) continue;
    const std::string key(keyText);  // the host's text lives only until the tags change
    if (AIErr err = visit(key); err != kNoErr) return err;
  }
  return kNoErr;
}

AIErr CopyAssignTags(AIArtHandle source, AIArtHandle destination) {
  return VisitAssignTags(source, [&](const std::string& key) {
    std::string value;
    // Values pass through the bounded string reader, so long values arrive cut to
    // kTagValueMaxBytes.
    if (AIErr err = ReadStringTag(source, key.c_str(), &value); err != kNoErr) return err;
    return WriteStringTag(destination, key.c_str(), value);
  });
}
