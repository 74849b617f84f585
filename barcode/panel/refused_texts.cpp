/*
 * Stores field texts for each panel type in the host's preferences, under one prefix and the key
 * "type<n>". All of a type's texts go into a single string of "id:bytes:text" records. Join writes
 * that form, and Parse reads it back in full or not at all. Keep checks the texts before writing,
 * RefusedTextsOf returns nothing for an unreadable value, and Drop removes the key only when it
 * can first be read.
 */
#include "barcode/panel/refused_texts.h"

#include <charconv>

#include "platform/suites/preference.h"
#include "plugin/strings.h"
#include "plugin/suites.h"

namespace {

constexpr const char* kRefusedTextsPrefix = "BarcodeQAVI7_RefusedTexts";
// More fields than any panel reads with its data.
constexpr std::size_t kMostFields = 8;

std::string KeyOf(std::int16_t type) { return "type" + std::to_string(type); }

// The number that starts text, up to the separator ':'; the text after it.
bool TakeNumber(std::string_view& text, std::size_t* number) {
  const std::size_t colon = text.find(':');
  // Requires one to nine characters before the colon.
  if (colon == std::string_view::npos || colon == 0 || colon > 9) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + colon, *number);
  // from_chars must consume everything up to the colon, so "12a:" fails.
  if (error != std::errc() || end != text.data() + colon) return false;
  text.remove_prefix(colon + 1);
  return true;
}

}  // namespace

std::string JoinRefusedTexts(const std::vector<RefusedText>& texts) {
  std::string value;
  // The byte count, not a delimiter, bounds each text, so a text may itself contain ':'. For
  // example, {3, "a:b"} gives "3:3:a:b".
  for (const RefusedText& t : texts) value += std::to_string(t.id) + ":" + std::to_string(t.text.size()) + ":" + t.text;
  return value;
}

bool ParseRefusedTexts(std::string_view value, std::vector<RefusedText>* texts) {
  std::vector<RefusedText> read;
  while (!value.empty()) {
    std::size_t id = 0, bytes = 0;
    // Fails past kMostFields records or on any malformed number, so a partial value never replaces
    // *texts.
    if (read.size() == kMostFields || !TakeNumber(value, &id) || !TakeNumber(value, &bytes)) return false;
    if (id > 0xFFFF || bytes > kRefusedTextMostBytes || bytes > value.size()) return false;
    const std::string_view text = value.substr(0, bytes);
    if (!IsWellFormedUtf8(text)) return false;
    read.push_back({static_cast<int>(id), std::string(text)});
    value.remove_prefix(bytes);
  }
  *texts = std::move(read);
  return true;
}

bool KeepRefusedTexts(std::int16_t type, const std::vector<RefusedText>& texts) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  if (!prefs || texts.empty() || texts.size() > kMostFields) return false;
  for (const RefusedText& t : texts)
    if (t.text.size() > kRefusedTextMostBytes || t.text.find('\0') != std::string::npos) return false;
  return prefs->PutStringPreference(kRefusedTextsPrefix, KeyOf(type).c_str(), JoinRefusedTexts(texts).c_str()) == kNoErr;
}

std::vector<RefusedText> RefusedTextsOf(std::int16_t type) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  std::string value;
  std::vector<RefusedText> texts;
  if (!prefs || prefs->GetStringPreference(kRefusedTextsPrefix, KeyOf(type).c_str(), &value) != kNoErr) return texts;
  if (!ParseRefusedTexts(value, &texts)) texts.clear();
  return texts;
}

void DropRefusedTexts(std::int16_t type) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  std::string value;
  if (prefs && prefs->GetStringPreference(kRefusedTextsPrefix, KeyOf(type).c_str(), &value) == kNoErr)
    prefs->RemovePreference(kRefusedTextsPrefix, KeyOf(type).c_str());
}
