#include "symbologies/gs1/gs1_serial.h"

#include <vector>

#include "barcode/text_utils.h"
#include "barcode/check_digits.h"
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

std::size_t TypedPlace(const std::vector<std::size_t>& places, std::size_t printed) {
  return printed < places.size() ? places[printed] : kNoPlace;
}

bool HasDigitFrom(const Gs1Element& e, std::size_t from) {
  const std::string_view v = e.value.view();
  for (std::size_t k = from; k < v.size(); ++k)
    if (IsAsciiDigit(v[k])) return true;
  return false;
}

// The AIs whose value is a key followed by a serial component of the user's: GDTI, GCN, GRAI.
bool KeyWithSerial(std::string_view ai) { return ai == "253" || ai == "255" || ai == "8003"; }

// Where the serial number of an element's value may stand: after the key of a key-plus-serial AI
// whose serial component holds a digit, else the whole value.
std::size_t NumberFrom(const Gs1Element& e) {
  if (!KeyWithSerial(e.ai.view())) return 0;
  const std::size_t key = Gs1ContentOf(e.ai.view()).keyDigits;
  return HasDigitFrom(e, key) ? key : 0;
}

// The element whose value holds the serial number: the serial number (21) when its value holds a
// digit; else the last element with a digit in its value that is no date (a date counted on would
// make days that do not exist); in a key-plus-serial AI, the digits after the key count when there
// are any.
const Gs1Element* NumberedElement(const Gs1Reading& reading) {
  for (const Gs1Element& e : reading.elements)
    if (e.ai == "21" && HasDigitFrom(e, 0)) return &e;
  const Gs1Element* numbered = nullptr;
  for (const Gs1Element& e : reading.elements)
    if (Gs1ContentOf(e.ai.view()).date == Gs1DateForm::kNone && HasDigitFrom(e, 0)) numbered = &e;
  return numbered;
}

// The GS1 reading of typed and the typed place of each printed character; nothing when typed is
// not read as GS1 text.
struct TypedGs1Reading {
  Gs1Reading reading;
  std::vector<std::size_t> places;
};

std::optional<TypedGs1Reading> ReadTyped(std::string_view typed, std::string_view excluded, char reserved) {
  TypedGs1Reading r{ReadGs1Text(typed, excluded, reserved), {}};
  if (!r.reading.Ok()) return std::nullopt;
  r.places = TypedPlaces(r.reading, typed);
  return r;
}

// The typed places of the key digits of the numbered element when its key's check digit, typed, is
// the last digit of its value (the check digit last); false otherwise.
bool NumberedKey(const TypedGs1Reading& r, std::string_view typed, std::vector<std::size_t>* key) {
  const Gs1Element* e = NumberedElement(r.reading);
  if (!e || e->completed || NumberFrom(*e) > 0) return false;
  const std::size_t digits = Gs1ContentOf(e->ai).keyDigits;
  if (digits == 0 || e->valueAt.size() < digits) return false;
  std::size_t lastDigit = kNoPlace;
  for (std::size_t k = 0; k < e->valueAt.size(); ++k)
    if (IsAsciiDigit(e->value[k])) lastDigit = k;
  if (lastDigit != digits - 1) return false;
  key->clear();
  for (std::size_t k = 0; k < digits; ++k) {
    const std::size_t at = TypedPlace(r.places, e->valueAt[k]);
    if (at == kNoPlace || at >= typed.size()) return false;
    key->push_back(at);
  }
  return true;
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

// The typed place of the check digit of the key that holds the serial number of typed (its last
// digit, typed); kNoPlace when there is none.
std::size_t NumberedKeyCheckAt(std::string_view typed, std::string_view excluded) {
  const std::optional<TypedGs1Reading> r = ReadTyped(typed, excluded, 0);
  std::vector<std::size_t> key;
  return r && NumberedKey(*r, typed, &key) ? key.back() : kNoPlace;
}

// A copy of a second part whose number is a key typed with its check digit (which the number leaves
// as typed: Gs1TwoPartSerialNumberBytes): that check digit computed for the copy's key. The key's
// digits stand as far from the end of the copy as from the end of the start. Nothing when the copy
// holds no such key there.
std::optional<std::string> WithSecondPartCheck(std::string_view start, std::string copy, std::string_view excluded) {
  const std::optional<TypedGs1Reading> r = ReadTyped(start, excluded, 0);
  std::vector<std::size_t> key;
  if (!r || !NumberedKey(*r, start, &key)) return copy;
  if (copy.size() < start.size()) return std::nullopt;
  const std::size_t shift = copy.size() - start.size();
  std::string digits;
  for (std::size_t i = 0; i + 1 < key.size(); ++i) {
    const char c = copy[key[i] + shift];
    if (!IsAsciiDigit(c)) return std::nullopt;
    digits.push_back(c);
  }
  copy[key.back() + shift] = Mod10Weight3CheckDigit(digits);
  return copy;
}

}  // namespace

std::vector<bool> Gs1SerialNumberBytes(std::string_view typed, std::string_view excluded, char reserved) {
  std::vector<bool> number(typed.size(), false);
  std::optional<TypedGs1Reading> r = ReadTyped(typed, excluded, reserved);
  std::size_t added = kNoPlace;
  if (!r) {
    // A key's check digit the sequence advances without (MarkGs1SerialCheckDigit) stood right after
    // the last digit: the text is read with it, any digit that the check takes.
    const std::size_t last = typed.find_last_of("0123456789");
    if (last == std::string_view::npos) return number;
    for (char d = '0'; d <= '9' && !r; ++d) {
      std::string withCheck(typed);
      withCheck.insert(last + 1, 1, d);
      r = ReadTyped(withCheck, excluded, reserved);
    }
    if (!r) return number;
    added = last + 1;
  }
  const Gs1Element* e = NumberedElement(r->reading);
  if (!e) return number;
  for (std::size_t k = NumberFrom(*e); k < e->valueAt.size(); ++k) {
    std::size_t at = TypedPlace(r->places, e->valueAt[k]);
    if (at == kNoPlace || at == added || !IsAsciiDigit(e->value[k])) continue;
    if (added != kNoPlace && at > added) --at;
    if (at < number.size()) number[at] = true;
  }
  return number;
}

void MarkGs1SerialCheckDigit(SerialStartData* start, std::string_view excluded, char reserved) {
  const std::optional<TypedGs1Reading> r = ReadTyped(start->value, excluded, reserved);
  std::vector<std::size_t> key;
  if (!r || !NumberedKey(*r, start->value, &key)) return;
  start->checkDigitAt = key.back();
  start->checkDigitBytes = 1;
}

std::optional<std::string> Gs1SerialCopy(const SerialStartData& start, std::string_view value,
                                         std::string_view excluded, char reserved) {
  // The start's element strings, also with a typed "<FNC 1>": a copy keeps its AIs in their order.
  const std::optional<TypedGs1Reading> read = ReadTyped(start.value, excluded, reserved);
  if (!read) return std::string(value);
  std::vector<std::size_t> key;
  if (start.checkDigitAt < start.value.size() && !NumberedKey(*read, start.value, &key)) return std::nullopt;
  const std::optional<std::string> copy = SerialCopyWithCheck(start, value, [&](std::string_view data) {
    // The key's digits stand as far from the end of the copy as from the end of the start.
    if (data.size() < start.value.size()) return std::optional<std::string>();
    const std::size_t shift = data.size() - start.value.size();
    std::string digits;
    for (std::size_t i = 0; i + 1 < key.size(); ++i) {
      const char c = data[key[i] + shift];
      if (!IsAsciiDigit(c)) return std::optional<std::string>();
      digits.push_back(c);
    }
    return std::optional<std::string>(std::string(1, Mod10Weight3CheckDigit(digits)));
  });
  if (!copy) return std::nullopt;
  const Gs1Reading copied = ReadGs1Text(*copy, excluded, reserved);
  if (!copied.Ok() || AisOf(copied) != AisOf(read->reading)) return std::nullopt;
  return copy;
}

std::vector<bool> Gs1TwoPartSerialNumberBytes(std::string_view joined, std::string_view mainExcluded,
                                              std::string_view secondExcluded) {
  const std::size_t join = SerialJoinAt(joined);
  if (join == std::string::npos) return Gs1SerialNumberBytes(joined, mainExcluded);
  const std::vector<bool> main = Gs1SerialNumberBytes(MainPartOf(joined), mainExcluded);
  std::vector<bool> number;
  number.reserve(joined.size());
  // A doubled "&" of the main part is one character of it, never a digit.
  for (std::size_t i = 0, m = 0; i < join; ++i, ++m) {
    number.push_back(m < main.size() && main[m]);
    if (joined[i] == '&') {
      number.push_back(false);
      ++i;
    }
  }
  number.push_back(true);  // the join, read as itself
  // A key's check digit typed at the end of the second part's number is no digit of it: each copy
  // gets its own (Gs1TwoPartSerialCopy), as the linear key's does. A sequence value holds the start's
  // check digit there, which its key no longer takes: it is read with the digit its key takes.
  std::string secondPart(joined.substr(join + 1));
  std::size_t check = NumberedKeyCheckAt(secondPart, secondExcluded);
  if (const std::size_t last = secondPart.find_last_of("0123456789"); check == kNoPlace && last != std::string::npos) {
    const char typed = secondPart[last];
    for (char d = '0'; d <= '9' && check == kNoPlace; ++d) {
      secondPart[last] = d;
      check = NumberedKeyCheckAt(secondPart, secondExcluded);
    }
    if (check != last) {
      check = kNoPlace;
      secondPart[last] = typed;
    }
  }
  std::vector<bool> second = Gs1SerialNumberBytes(secondPart, secondExcluded);
  if (check < second.size()) second[check] = false;
  number.insert(number.end(), second.begin(), second.end());
  return number;
}

void MarkGs1TwoPartSerialCheckDigit(SerialStartData* start, std::string_view mainExcluded) {
  const std::size_t join = SerialJoinAt(start->value);
  if (join == std::string::npos) return MarkGs1SerialCheckDigit(start, mainExcluded);
  SerialStartData main{MainPartOf(start->value), start->checkDigitWarning};
  MarkGs1SerialCheckDigit(&main, mainExcluded);
  if (main.checkDigitAt >= main.value.size()) return;
  // Its place in the joined text: one more for every doubled "&" before it.
  std::size_t at = main.checkDigitAt;
  for (std::size_t i = 0; i < main.checkDigitAt; ++i)
    if (main.value[i] == '&') ++at;
  start->checkDigitAt = at;
  start->checkDigitBytes = 1;
}

std::optional<std::string> Gs1TwoPartSerialCopy(const SerialStartData& start, std::string_view value,
                                                std::string_view mainExcluded, std::string_view secondExcluded) {
  const std::size_t startJoin = SerialJoinAt(start.value);
  if (startJoin == std::string::npos) return Gs1SerialCopy(start, value, mainExcluded);
  const std::size_t valueJoin = SerialJoinAt(value);
  if (valueJoin == std::string::npos) return std::nullopt;
  // Each part by the one GS1 rule: the main part with the check digit of its key, the second
  // (composite data) as it is; each keeps the start's AIs.
  SerialStartData main{MainPartOf(start.value), start.checkDigitWarning};
  MarkGs1SerialCheckDigit(&main, mainExcluded);
  const std::optional<std::string> mainCopy = Gs1SerialCopy(main, MainPartOf(value), mainExcluded);
  const SerialStartData second{start.value.substr(startJoin + 1), false};
  const std::optional<std::string> secondValue =
      WithSecondPartCheck(second.value, std::string(value.substr(valueJoin + 1)), secondExcluded);
  if (!secondValue) return std::nullopt;
  const std::optional<std::string> secondCopy = Gs1SerialCopy(second, *secondValue, secondExcluded);
  if (!mainCopy || !secondCopy) return std::nullopt;
  // A part that is no GS1 text is refused in a composite: its copy would go unchecked.
  if (!ReadGs1Text(*mainCopy, mainExcluded).Ok() || !ReadGs1Text(*secondCopy, secondExcluded).Ok()) return std::nullopt;
  return JoinSerialParts(*mainCopy, *secondCopy);
}
