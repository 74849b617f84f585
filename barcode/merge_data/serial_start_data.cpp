/*
 * Works out how a serial sequence's start text becomes each copy's text: which digits form the
 * number (digits whose literal flag reads them as themselves), where a two-part value's "&" join
 * sits, and where typed check characters lie. KeepOneSerialRun and MarkTypedCheckCharacters set a
 * start's flags and check span. ReadsAsSequenceValue, KeepsExcludedDigits and SerialCopyWithCheck
 * then judge or complete a copy's value against that start.
 */
#include "barcode/merge_data/serial_start_data.h"

#include <algorithm>

#include "barcode/text_utils.h"

// Each "&" of main is doubled, so only the "&" added before a non-empty second part stands alone:
// "a&b" with "7" gives "a&&b&7".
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

// Cuts out the marked check span; a checkDigitAt past the end leaves the value whole.
std::string SequenceStartValue(const SerialStartData& start) {
  std::string value = start.value;
  if (start.checkDigitAt < value.size()) value.erase(start.checkDigitAt, start.checkDigitBytes);
  return value;
}

std::size_t SerialJoinAt(std::string_view joined) { return AmpersandSeparatorAt(joined); }

namespace {

bool IsNumberDigitAt(std::string_view text, const std::vector<bool>& literal, std::size_t i) {
  return text[i] >= '0' && text[i] <= '9' && ReadAsItself(literal, i);
}

// literal's flags of bytes [begin, end) (empty stays empty: every byte read as itself).
std::vector<bool> LiteralSlice(const std::vector<bool>& literal, std::size_t begin, std::size_t end) {
  if (literal.empty()) return {};
  std::vector<bool> slice(end - begin, false);
  for (std::size_t i = begin; i < end && i < literal.size(); ++i) slice[i - begin] = literal[i];
  return slice;
}

// ReadsAsSequenceValue for one number.
bool ReadsAsOneNumber(std::string_view s, const std::vector<bool>& startLiteral, std::string_view value,
                      const std::vector<bool>& valueLiteral) {
  // value must be s with exactly `added` extra digits at the carry place, the first number digit
  // of s. For example, s "A99" and value "A100" give one digit added at index 1.
  if (value.size() < s.size()) return false;
  const std::size_t added = value.size() - s.size();
  const std::size_t place = std::min(SerialCarryPlace(s, startLiteral), s.size());
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < value.size(); ++i) {
    const bool asItself = ReadAsItself(valueLiteral, i);
    if (i >= place && i < place + added) {
      if (!digit(value[i]) || !asItself) return false;
      continue;
    }
    // Past the added bytes, j steps back so each value byte faces its start byte. A number digit
    // may become any digit; every other byte and its flag must match.
    const std::size_t j = i < place ? i : i - added;
    const bool startAsItself = ReadAsItself(startLiteral, j);
    if (startAsItself && digit(s[j])) {
      if (!digit(value[i]) || !asItself) return false;
    } else if (value[i] != s[j] || asItself != startAsItself) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::size_t SerialCarryPlace(std::string_view text, const std::vector<bool>& literal) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsNumberDigitAt(text, literal, i)) return i;
  return text.size();
}

// Flags the join and each digit after it except the first skipDigits: "12&3456" with skipDigits 1
// flags "&" and "456". No join flags nothing.
std::vector<bool> SecondPartNumberBytes(std::string_view joined, std::size_t skipDigits) {
  std::vector<bool> number(joined.size(), false);
  const std::size_t join = SerialJoinAt(joined);
  if (join == std::string::npos) return number;
  number[join] = true;
  std::size_t seen = 0;
  for (std::size_t i = join + 1; i < joined.size(); ++i) {
    if (joined[i] < '0' || joined[i] > '9') continue;
    number[i] = seen++ >= skipDigits;
  }
  return number;
}

std::string SerialNumberDigits(std::string_view text, const std::vector<bool>& literal) {
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsNumberDigitAt(text, literal, i)) digits.push_back(text[i]);
  return digits;
}

bool ReadsAsSequenceValue(const SerialSequenceStart& start, std::string_view value,
                          const std::vector<bool>& valueLiteral) {
  const std::string& s = start.value;
  const std::size_t startJoin = start.twoParts ? SerialJoinAt(s) : std::string::npos;
  if (startJoin == std::string::npos) return ReadsAsOneNumber(s, start.literal, value, valueLiteral);
  // Each part a number of its own; the join stays where it is read as itself.
  const std::size_t valueJoin = SerialJoinAt(value);
  // A two-part value needs its own join read as itself; each side is then matched with its own
  // slice of flags.
  if (valueJoin == std::string::npos || !ReadAsItself(valueLiteral, valueJoin)) return false;
  return ReadsAsOneNumber(std::string_view(s).substr(0, startJoin), LiteralSlice(start.literal, 0, startJoin),
                          value.substr(0, valueJoin), LiteralSlice(valueLiteral, 0, valueJoin)) &&
         ReadsAsOneNumber(std::string_view(s).substr(startJoin + 1),
                          LiteralSlice(start.literal, startJoin + 1, std::max(s.size(), start.literal.size())),
                          value.substr(valueJoin + 1),
                          LiteralSlice(valueLiteral, valueJoin + 1, std::max(value.size(), valueLiteral.size())));
}

void MarkTypedCheckCharacters(SerialStartData* start, std::size_t count, std::size_t begin, std::size_t end,
                              const std::function<bool(char)>& isEncoded, const std::vector<bool>& literal) {
  // Walks back from end and picks the last count encoded bytes read as themselves; the span also
  // takes any bytes between them. For "123-4-5" with count 2 and digits encoded, it picks "5" and
  // "4", giving a span at 4 of 3 bytes.
  end = std::min(end, start->value.size());
  std::size_t first = std::string::npos, last = std::string::npos, found = 0;
  for (std::size_t i = end; i > begin && found < count; --i) {
    if (!ReadAsItself(literal, i - 1) || !isEncoded(start->value[i - 1])) continue;
    if (found++ == 0) last = i - 1;
    first = i - 1;
  }
  // A zero count, or fewer encoded bytes than count, leaves the previous span as it was.
  if (count == 0 || found < count) return;
  start->checkDigitAt = first;
  start->checkDigitBytes = last - first + 1;
}

bool KeepsExcludedDigits(const SerialSequenceStart& start, std::string_view value, const std::vector<bool>& valueLiteral,
                         std::string_view excluded) {
  const auto excludedDigit = [excluded](char c) {
    return c >= '0' && c <= '9' && excluded.find(c) != std::string_view::npos;
  };
  // Aligns the digit strings on their last digits, with '\0' for a missing place; where either
  // side holds an excluded digit, both must be equal. With excluded "4", start "139" and value
  // "140" fail at the tens.
  const auto keeps = [&](const std::string& from, const std::string& to) {
    for (std::size_t k = 1; k <= std::max(from.size(), to.size()); ++k) {
      const char v = k <= to.size() ? to[to.size() - k] : '\0';
      const char s = k <= from.size() ? from[from.size() - k] : '\0';
      if ((excludedDigit(v) || excludedDigit(s)) && v != s) return false;
    }
    return true;
  };
  const std::size_t startJoin = start.twoParts ? SerialJoinAt(start.value) : std::string::npos;
  const std::size_t valueJoin = start.twoParts ? SerialJoinAt(value) : std::string::npos;
  if (startJoin == std::string::npos || valueJoin == std::string::npos)
    return keeps(SerialNumberDigits(start.value, start.literal), SerialNumberDigits(value, valueLiteral));
  // Each part's number by itself.
  const std::string_view s = start.value;
  return keeps(SerialNumberDigits(s.substr(0, startJoin), start.literal),
               SerialNumberDigits(value.substr(0, valueJoin), valueLiteral)) &&
         keeps(SerialNumberDigits(s.substr(startJoin + 1), LiteralSlice(start.literal, startJoin + 1, start.literal.size())),
               SerialNumberDigits(value.substr(valueJoin + 1), LiteralSlice(valueLiteral, valueJoin + 1, valueLiteral.size())));
}

std::optional<std::string> SerialCopyWithCheck(const SerialStartData& start, std::string_view value,
                                               const SerialCheckCharacters& check) {
  if (start.checkDigitAt >= start.value.size()) return std::string(value);
  const std::size_t bytes = std::min(start.checkDigitBytes, start.value.size() - start.checkDigitAt);
  // after counts the start's bytes behind the span, and the span goes back at that distance from
  // value's end. A value shorter than after, or a zero-byte span, is refused.
  const std::size_t after = start.value.size() - start.checkDigitAt - bytes;
  if (bytes == 0 || value.size() < after) return std::nullopt;
  // The typed characters back in their place, then each replaced by its computed one: one check
  // character takes the first byte, two the first and the last.
  const std::size_t at = value.size() - after;
  std::string data(value.substr(0, at));
  data.append(start.value, start.checkDigitAt, bytes);
  data.append(value.substr(at));
  const std::optional<std::string> computed = check(data);
  // The check must give one character for a one-byte span and two for a longer one; anything else
  // refuses the copy.
  if (!computed || computed->empty() || computed->size() > 2 || (computed->size() == 2) != (bytes > 1))
    return std::nullopt;
  data[at] = computed->front();
  data[at + bytes - 1] = computed->back();
  return data;
}

std::size_t JoinedLastDigitAt(std::string_view main) {
  // Gives where main's last digit lands in JoinSerialParts' output, where each earlier "&" is
  // doubled: "a&1" gives 2 + 1 = 3. npos when there is no digit.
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

std::vector<std::pair<std::size_t, std::size_t>> SerialDigitRuns(std::string_view text, const std::vector<bool>& literal,
                                                                 std::size_t begin, std::size_t end) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  end = std::min(end, text.size());
  // Collects maximal runs of adjacent number digits as half-open ranges: "A12B3" gives [1,3) and
  // [4,5).
  for (std::size_t i = begin; i < end; ++i) {
    if (!IsNumberDigitAt(text, literal, i)) continue;
    if (!runs.empty() && runs.back().second == i) {
      runs.back().second = i + 1;
    } else {
      runs.emplace_back(i, i + 1);
    }
  }
  return runs;
}

void KeepOneSerialRun(std::string_view text, std::vector<bool>* literal, bool twoParts, const SerialRunChoice& choice) {
  if (literal->empty()) literal->assign(text.size(), true);
  if (literal->size() < text.size()) literal->resize(text.size(), false);
  const std::size_t join = twoParts ? SerialJoinAt(text) : std::string::npos;
  const auto keep = [&](std::size_t begin, std::size_t end, const std::optional<std::size_t>& chosen) {
    const auto runs = SerialDigitRuns(text, *literal, begin, end);
    // Without a choice only a part of one run keeps it: a run is never taken by its place.
    const std::size_t k = chosen ? *chosen : runs.size() == 1 ? 0 : runs.size();
    for (std::size_t r = 0; r < runs.size(); ++r)
      if (r != k)
        for (std::size_t i = runs[r].first; i < runs[r].second; ++i) (*literal)[i] = false;
  };
  if (join == std::string::npos) {
    keep(0, text.size(), choice.run[0]);
    return;
  }
  keep(0, join, choice.run[0]);
  keep(join + 1, text.size(), choice.run[1]);
}
