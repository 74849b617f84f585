#include "symbologies/gs1/gs1_serial.h"

#include <vector>

#include "barcode/check_digits.h"
#include "symbologies/gs1/gs1_ai_table.h"
#include "symbologies/gs1/gs1_reading.h"

namespace {

// The reading of typed text whose printed positions are its own (no "<FNC 1>" typed); nothing
// when it is not read.
std::optional<Gs1Reading> ReadAsTyped(std::string_view typed, std::string_view excluded, char reserved) {
  if (typed.find(kGs1TypedFnc1) != std::string_view::npos) return std::nullopt;
  Gs1Reading reading = ReadGs1Text(typed, excluded, reserved);
  if (!reading.Ok()) return std::nullopt;
  return reading;
}

// The element whose key ends at the last digit of typed; the key's digit positions into *key.
bool KeyEndingLastDigit(const Gs1Reading& reading, std::string_view typed, std::vector<std::size_t>* key) {
  const std::size_t last = typed.find_last_of("0123456789");
  for (const Gs1Element& e : reading.elements) {
    const std::size_t digits = Gs1ContentOf(e.ai).keyDigits;
    if (digits == 0 || e.valueAt.size() < digits || e.valueAt[digits - 1] != last) continue;
    key->assign(e.valueAt.begin(), e.valueAt.begin() + static_cast<std::ptrdiff_t>(digits));
    return true;
  }
  return false;
}

std::vector<std::string> AisOf(const Gs1Reading& reading) {
  std::vector<std::string> ais;
  for (const Gs1Element& e : reading.elements) ais.push_back(e.ai);
  return ais;
}

}  // namespace

void MarkGs1SerialCheckDigit(SerialStartData* start, std::string_view excluded, char reserved) {
  const std::optional<Gs1Reading> reading = ReadAsTyped(start->value, excluded, reserved);
  std::vector<std::size_t> key;
  if (!reading || !KeyEndingLastDigit(*reading, start->value, &key)) return;
  start->checkDigitAt = key.back();
  start->checkDigitBytes = 1;
}

std::optional<std::string> Gs1SerialCopy(const SerialStartData& start, std::string_view value,
                                         std::string_view excluded, char reserved) {
  // The start's element strings, also with a typed "<FNC 1>": a copy keeps its AIs in their order.
  const Gs1Reading read = ReadGs1Text(start.value, excluded, reserved);
  if (!read.Ok()) return std::string(value);
  // A check digit is marked only in text without a typed "<FNC 1>", whose printed positions are its
  // typed ones (MarkGs1SerialCheckDigit).
  std::vector<std::size_t> key;
  if (start.checkDigitAt < start.value.size() && !KeyEndingLastDigit(read, start.value, &key)) return std::nullopt;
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
  if (!copied.Ok() || AisOf(copied) != AisOf(read)) return std::nullopt;
  return copy;
}
