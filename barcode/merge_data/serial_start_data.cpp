#include "barcode/merge_data/serial_start_data.h"

#include <algorithm>

std::string JoinSerialParts(std::string_view main, std::string_view second) {
  std::string joined;
  for (char c : main) {
    joined.push_back(c);
    if (c == '&') joined.push_back('&');
  }
  if (!second.empty()) {
    joined.push_back('&');
    joined += second;
  }
  return joined;
}

std::size_t CountSerialDigits(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') ++n;
  return n;
}

std::string SequenceStartValue(const SerialStartData& start) {
  std::string value = start.value;
  if (start.checkDigitAt < value.size()) value.erase(start.checkDigitAt, start.checkDigitBytes);
  return value;
}

std::size_t SerialCarryPlace(const std::vector<bool>& literal) {
  std::size_t place = 0;
  while (place < literal.size() && !literal[place]) ++place;
  return place;
}

bool ReadsAsSequenceValue(const SerialSequenceStart& start, std::string_view value,
                          const std::vector<bool>& valueLiteral) {
  const std::string& s = start.value;
  if (value.size() < s.size()) return false;
  const std::size_t added = value.size() - s.size();
  const std::size_t place = std::min(SerialCarryPlace(start.literal), s.size());
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < value.size(); ++i) {
    const bool asItself = ReadAsItself(valueLiteral, i);
    if (i >= place && i < place + added) {
      if (!digit(value[i]) || !asItself) return false;
      continue;
    }
    const std::size_t j = i < place ? i : i - added;
    const bool startAsItself = ReadAsItself(start.literal, j);
    if (startAsItself && digit(s[j])) {
      if (!digit(value[i]) || !asItself) return false;
    } else if (value[i] != s[j] || asItself != startAsItself) {
      return false;
    }
  }
  return true;
}

void MarkTypedCheckCharacters(SerialStartData* start, std::size_t count, std::size_t begin, std::size_t end,
                              const std::function<bool(char)>& isEncoded) {
  end = std::min(end, start->value.size());
  std::size_t first = std::string::npos, last = std::string::npos, found = 0;
  for (std::size_t i = end; i > begin && found < count; --i) {
    if (!isEncoded(start->value[i - 1])) continue;
    if (found++ == 0) last = i - 1;
    first = i - 1;
  }
  if (count == 0 || found < count) return;
  start->checkDigitAt = first;
  start->checkDigitBytes = last - first + 1;
}

bool KeepsExcludedDigits(std::string_view start, std::string_view value, std::string_view excluded) {
  const auto excludedDigit = [excluded](char c) {
    return c >= '0' && c <= '9' && excluded.find(c) != std::string_view::npos;
  };
  for (std::size_t k = 1; k <= value.size(); ++k) {
    const char v = value[value.size() - k];
    const char s = k <= start.size() ? start[start.size() - k] : '\0';
    if ((excludedDigit(v) || excludedDigit(s)) && v != s) return false;
  }
  return true;
}

std::optional<std::string> SerialCopyWithCheck(const SerialStartData& start, std::string_view value,
                                               const SerialCheckCharacters& check) {
  if (start.checkDigitAt >= start.value.size()) return std::string(value);
  const std::size_t bytes = std::min(start.checkDigitBytes, start.value.size() - start.checkDigitAt);
  const std::size_t after = start.value.size() - start.checkDigitAt - bytes;
  if (bytes == 0 || value.size() < after) return std::nullopt;
  // The typed characters back in their place, then each replaced by its computed one: one check
  // character takes the first byte, two the first and the last.
  const std::size_t at = value.size() - after;
  std::string data(value.substr(0, at));
  data.append(start.value, start.checkDigitAt, bytes);
  data.append(value.substr(at));
  const std::optional<std::string> computed = check(data);
  if (!computed || computed->empty() || computed->size() > 2 || (computed->size() == 2) != (bytes > 1))
    return std::nullopt;
  data[at] = computed->front();
  data[at + bytes - 1] = computed->back();
  return data;
}

std::size_t JoinedLastDigitAt(std::string_view main) {
  std::size_t at = std::string_view::npos, ampersands = 0, before = 0;
  for (std::size_t i = 0; i < main.size(); ++i) {
    if (main[i] >= '0' && main[i] <= '9') {
      at = i;
      before = ampersands;
    } else if (main[i] == '&') {
      ++ampersands;
    }
  }
  return at == std::string_view::npos ? std::string::npos : at + before;
}
