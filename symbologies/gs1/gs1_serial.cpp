#include "symbologies/gs1/gs1_serial.h"

#include <algorithm>
#include <vector>

#include "barcode/check_digits.h"
#include "barcode/merge_data/serial_start_data.h"
#include "barcode/text_utils.h"
#include "symbologies/gs1/gs1_ai_table.h"
#include "symbologies/gs1/gs1_reading.h"

namespace {

constexpr std::size_t kNoPlace = std::string::npos;

// The typed position of every printed character of the reading of typed (the printed text is the
// typed one without "<FNC 1>", with the check digits the reading completed); kNoPlace for a
// completed check digit, which nobody typed.
std::vector<std::size_t> TypedPlaces(const Gs1Reading& reading, std::string_view typed) {
  std::vector<bool> completed(reading.printed.size(), false);
  for (const Gs1Element& e : reading.elements)
    if (e.completed && !e.valueAt.empty() && e.valueAt.back() < completed.size()) completed[e.valueAt.back()] = true;
  std::vector<std::size_t> places(reading.printed.size(), kNoPlace);
  std::size_t i = 0;
  for (std::size_t p = 0; p < places.size(); ++p) {
    if (completed[p]) continue;
    while (typed.substr(i, kGs1TypedFnc1.size()) == kGs1TypedFnc1) i += kGs1TypedFnc1.size();
    if (i >= typed.size()) break;
    places[p] = i++;
  }
  return places;
}

// The GS1 reading of typed and the typed place of each printed character; nothing when typed is
// not read as GS1 text.
struct TypedGs1Reading {
  Gs1Reading reading;
  std::vector<std::size_t> places;

  // The typed place of the value character k of e (kNoPlace for one nobody typed).
  std::size_t PlaceOf(const Gs1Element& e, std::size_t k) const {
    const std::size_t printed = e.valueAt[k];
    return printed < places.size() ? places[printed] : kNoPlace;
  }
};

std::optional<TypedGs1Reading> ReadTyped(std::string_view typed, std::string_view excluded, char reserved) {
  TypedGs1Reading r{ReadGs1Text(typed, excluded, reserved), {}};
  if (!r.reading.Ok()) return std::nullopt;
  r.places = TypedPlaces(r.reading, typed);
  return r;
}

// The digits of e's key as typed, when e is a key typed with its check digit: their count, else 0.
std::size_t TypedKeyDigits(const Gs1Element& e) {
  const std::size_t digits = Gs1ContentOf(e.ai.view()).keyDigits;
  if (digits == 0 || e.completed || e.value.size() < digits) return 0;
  for (std::size_t k = 0; k < digits; ++k)
    if (!IsAsciiDigit(e.value[k])) return 0;
  return digits;
}

bool IsDateElement(const Gs1Element& e) { return Gs1ContentOf(e.ai.view()).date != Gs1DateForm::kNone; }

// The AIs whose value is a key followed by a serial component of the user's: GDTI, GCN, GRAI.
bool KeyWithSerial(std::string_view ai) { return ai == "253" || ai == "255" || ai == "8003"; }

// Marks the typed places of e's value characters from..to that are digits.
void MarkDigits(const TypedGs1Reading& r, const Gs1Element& e, std::size_t from, std::size_t to, std::vector<bool>* marks) {
  for (std::size_t k = from; k < to && k < e.valueAt.size(); ++k) {
    const std::size_t at = r.PlaceOf(e, k);
    if (at != kNoPlace && at < marks->size() && IsAsciiDigit(e.value[k])) (*marks)[at] = true;
  }
}

bool HasDigitFrom(const Gs1Element& e, std::size_t from) {
  const std::string_view v = e.value.view();
  for (std::size_t k = from; k < v.size(); ++k)
    if (IsAsciiDigit(v[k])) return true;
  return false;
}

// value with the check digit of every key of the start (read as r from start) typed with it
// computed for the digits value holds there: value is start with the digits of one run changed,
// new digits of a carry right before it, so a place before the first byte that differs stays where
// it is and every later one moved on by the digits added. Nothing when a key's digit has no digit
// there.
std::optional<std::string> WithKeyCheckDigits(const TypedGs1Reading& r, std::string_view start, std::string_view value) {
  if (value.size() < start.size()) return std::nullopt;
  std::size_t same = 0;
  while (same < start.size() && start[same] == value[same]) ++same;
  const std::size_t added = value.size() - start.size();
  const auto placeInValue = [&](std::size_t at) { return at < same ? at : at + added; };
  std::string copy(value);
  for (const Gs1Element& e : r.reading.elements) {
    const std::size_t digits = TypedKeyDigits(e);
    if (digits == 0) continue;
    std::string key;
    std::size_t checkAt = kNoPlace;
    for (std::size_t k = 0; k < digits; ++k) {
      const std::size_t at = r.PlaceOf(e, k);
      if (at == kNoPlace) return std::nullopt;
      const std::size_t in = placeInValue(at);
      if (in >= copy.size() || !IsAsciiDigit(copy[in])) return std::nullopt;
      if (k + 1 < digits) key.push_back(copy[in]);
      else checkAt = in;
    }
    copy[checkAt] = Mod10Weight3CheckDigit(key);
  }
  return copy;
}

// The reading of typed, a start or a copy's value advanced from start: a value that holds its
// start's key check digits is read with each computed for it.
std::optional<TypedGs1Reading> ReadStartOrCopy(std::string_view typed, std::string_view excluded, char reserved,
                                               std::string_view start) {
  if (std::optional<TypedGs1Reading> r = ReadTyped(typed, excluded, reserved)) return r;
  if (start.empty() || start == typed) return std::nullopt;
  const std::optional<TypedGs1Reading> s = ReadTyped(start, excluded, reserved);
  if (!s) return std::nullopt;
  const std::optional<std::string> repaired = WithKeyCheckDigits(*s, start, typed);
  if (!repaired) return std::nullopt;
  // The same length as typed, only digits changed: every typed place is the repaired text's.
  return ReadTyped(*repaired, excluded, reserved);
}

std::vector<std::string> AisOf(const Gs1Reading& reading) {
  std::vector<std::string> ais;
  for (const Gs1Element& e : reading.elements) ais.push_back(e.ai);
  return ais;
}

// The main part of a JoinSerialParts text as typed (its doubled "&" single again), as the data form
// reads it (SplitAmpersandParts).
std::string MainPartOf(std::string_view joined) {
  std::string main, second;
  SplitAmpersandParts(joined, &main, &second);
  return main;
}

// The flags of a joined text from those of its parts: the main part's spread over its doubled "&"
// (never a digit), the join read as itself, then the second part's.
std::vector<bool> JoinedFlags(std::string_view joined, std::size_t join, const std::vector<bool>& main,
                              const std::vector<bool>& second) {
  std::vector<bool> flags;
  flags.reserve(joined.size());
  for (std::size_t i = 0, m = 0; i < join; ++i, ++m) {
    flags.push_back(m < main.size() && main[m]);
    if (joined[i] == '&') {
      flags.push_back(false);
      ++i;
    }
  }
  flags.push_back(true);
  flags.insert(flags.end(), second.begin(), second.end());
  return flags;
}

// The second part of a joined text (after its join); empty when it has none.
std::string_view SecondPartOf(std::string_view joined) {
  const std::size_t join = SerialJoinAt(joined);
  return join == std::string::npos ? std::string_view() : joined.substr(join + 1);
}

}  // namespace

std::vector<bool> Gs1SerialNumberBytes(std::string_view typed, std::string_view excluded, char reserved,
                                       std::string_view start) {
  std::vector<bool> number(typed.size(), false);
  const std::optional<TypedGs1Reading> r = ReadStartOrCopy(typed, excluded, reserved, start);
  if (!r) return number;
  for (const Gs1Element& e : r->reading.elements) {
    if (IsDateElement(e)) continue;
    const std::size_t key = TypedKeyDigits(e);
    if (key == 0) {
      MarkDigits(*r, e, 0, e.value.size(), &number);
      continue;
    }
    // The key's digits but its check digit, then whatever follows it (a serial component).
    MarkDigits(*r, e, 0, key - 1, &number);
    MarkDigits(*r, e, key, e.value.size(), &number);
  }
  return number;
}

std::vector<bool> Gs1SerialCountedBytes(std::string_view typed, std::string_view excluded, char reserved) {
  std::vector<bool> counted(typed.size(), false);
  const std::optional<TypedGs1Reading> r = ReadTyped(typed, excluded, reserved);
  if (!r) return counted;
  for (const Gs1Element& e : r->reading.elements)
    if (e.ai == "21" && HasDigitFrom(e, 0)) {
      MarkDigits(*r, e, 0, e.value.size(), &counted);
      return counted;
    }
  for (const Gs1Element& e : r->reading.elements) {
    const std::string_view ai = e.ai.view();
    if (ai == "00") {
      // The SSCC's digits before its check digit (all of them when the reading completed it).
      const std::size_t key = TypedKeyDigits(e);
      MarkDigits(*r, e, 0, key == 0 ? e.value.size() : key - 1, &counted);
    } else if (ai == "8004") {
      MarkDigits(*r, e, 0, e.value.size(), &counted);
    } else if (KeyWithSerial(ai)) {
      MarkDigits(*r, e, Gs1ContentOf(ai).keyDigits, e.value.size(), &counted);
    }
  }
  return counted;
}

std::optional<std::string> Gs1SerialCopy(std::string_view start, std::string_view value, std::string_view excluded,
                                         char reserved) {
  const std::optional<TypedGs1Reading> read = ReadTyped(start, excluded, reserved);
  if (!read) return std::string(value);
  std::optional<std::string> copy = WithKeyCheckDigits(*read, start, value);
  if (!copy) return std::nullopt;
  const Gs1Reading copied = ReadGs1Text(*copy, excluded, reserved);
  if (!copied.Ok() || AisOf(copied) != AisOf(read->reading)) return std::nullopt;
  return copy;
}

std::vector<bool> Gs1TwoPartSerialNumberBytes(std::string_view joined, std::string_view mainExcluded,
                                              std::string_view secondExcluded, std::string_view start) {
  const std::size_t join = SerialJoinAt(joined);
  if (join == std::string::npos) return Gs1SerialNumberBytes(joined, mainExcluded, 0, start);
  const std::vector<bool> main = Gs1SerialNumberBytes(MainPartOf(joined), mainExcluded, 0,
                                                      start.empty() ? std::string() : MainPartOf(start));
  const std::vector<bool> second = Gs1SerialNumberBytes(joined.substr(join + 1), secondExcluded, 0, SecondPartOf(start));
  return JoinedFlags(joined, join, main, second);
}

std::vector<bool> Gs1TwoPartSerialCountedBytes(std::string_view joined, std::string_view mainExcluded,
                                               std::string_view secondExcluded) {
  const std::size_t join = SerialJoinAt(joined);
  if (join == std::string::npos) return Gs1SerialCountedBytes(joined, mainExcluded);
  const std::vector<bool> main = Gs1SerialCountedBytes(MainPartOf(joined), mainExcluded);
  std::vector<bool> flags = JoinedFlags(joined, join, main, Gs1SerialCountedBytes(joined.substr(join + 1), secondExcluded));
  flags[join] = false;
  return flags;
}

std::optional<std::string> Gs1TwoPartSerialCopy(std::string_view start, std::string_view value,
                                                std::string_view mainExcluded, std::string_view secondExcluded) {
  const std::size_t startJoin = SerialJoinAt(start);
  if (startJoin == std::string::npos) return Gs1SerialCopy(start, value, mainExcluded);
  const std::size_t valueJoin = SerialJoinAt(value);
  if (valueJoin == std::string::npos) return std::nullopt;
  // Each part by the one GS1 rule, each keeping the start's AIs.
  const std::optional<std::string> mainCopy = Gs1SerialCopy(MainPartOf(start), MainPartOf(value), mainExcluded);
  const std::optional<std::string> secondCopy =
      Gs1SerialCopy(start.substr(startJoin + 1), value.substr(valueJoin + 1), secondExcluded);
  if (!mainCopy || !secondCopy) return std::nullopt;
  // A part that is no GS1 text is refused in a composite: its copy would go unchecked.
  if (!ReadGs1Text(*mainCopy, mainExcluded).Ok() || !ReadGs1Text(*secondCopy, secondExcluded).Ok()) return std::nullopt;
  return JoinSerialParts(*mainCopy, *secondCopy);
}
