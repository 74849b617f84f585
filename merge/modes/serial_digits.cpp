#include "merge/modes/serial_digits.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "barcode/merge_data/serial_start_data.h"

namespace {

constexpr std::size_t kSerialChunkDigits = 8;
constexpr std::int64_t kSerialChunkBase = 100'000'000;  // 10^8

// Chunk index (0 the lowest) of a digit string cut into 8-digit chunks from the right; empty past
// its top.
std::string_view SerialChunk(std::string_view digits, std::size_t index) {
  const std::size_t skip = index * kSerialChunkDigits;
  if (skip >= digits.size()) return {};
  const std::size_t end = digits.size() - skip;
  const std::size_t begin = end > kSerialChunkDigits ? end - kSerialChunkDigits : 0;
  return digits.substr(begin, end - begin);
}

std::int64_t SerialChunkValue(std::string_view chunk) {
  std::int64_t value = 0;
  for (char c : chunk) value = value * 10 + (c - '0');
  return value;
}

// The number as written, compared by value (leading zeros do not count).
int CompareDecimal(std::string_view a, std::string_view b) {
  while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
  while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// value zero-padded to width digits (more when it needs them).
std::string PaddedDecimal(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

bool IsNumberDigit(const std::string& text, const std::vector<bool>& literal, std::size_t i) {
  return text[i] >= '0' && text[i] <= '9' && ReadAsItself(literal, i);
}

// Puts digits back into the places of text's number from the right; digits left over go to its
// carry place (right before the number's first digit), read as themselves.
void MergeNumberDigits(std::string* text, std::vector<bool>* literal, std::string_view digits) {
  const std::size_t place = std::min(SerialCarryPlace(*text, *literal), text->size());
  std::size_t next = digits.size();  // digits are taken from the right
  for (std::size_t i = text->size(); i > 0 && next > 0; --i)
    if (IsNumberDigit(*text, *literal, i - 1)) (*text)[i - 1] = digits[--next];
  if (next == 0) return;
  text->insert(place, digits.substr(0, next));
  if (!literal->empty()) literal->insert(literal->begin() + static_cast<std::ptrdiff_t>(place), next, true);
}

}  // namespace

bool ExtractDigits(std::string_view text, std::string* digits) {
  digits->clear();
  for (char c : text)
    if (c >= '0' && c <= '9') digits->push_back(c);
  return digits->empty();
}

void MergeDigitsIntoText(std::string* text, std::string_view digits) {
  std::vector<bool> literal;
  MergeNumberDigits(text, &literal, digits);
}

AIErr AddDecimalStrings(std::string* text, std::string_view step, bool subtract) {
  std::vector<bool> literal;
  return AddDecimalStrings(text, &literal, step, subtract);
}

AIErr AddDecimalStrings(std::string* text, std::vector<bool>* literal, std::string_view step, bool subtract) {
  try {
    const std::string d = SerialNumberDigits(*text, *literal);
    std::string e;
    if (d.empty() || ExtractDigits(step, &e)) return kNoDigitsErr;
    // A step's value is its number: "00000001" adds 1 and never widens the text's number.
    e.erase(0, std::min(e.find_first_not_of('0'), e.size() - 1));
    // The result never goes below zero.
    if (subtract && CompareDecimal(d, e) < 0) return kNoErr;

    const std::size_t chunks = std::max(d.size() / kSerialChunkDigits, e.size() / kSerialChunkDigits) + 1;
    std::vector<std::string> parts(chunks);
    std::int64_t carry = 0;
    for (std::size_t i = 0; i < chunks; ++i) {
      const std::string_view dChunk = SerialChunk(d, i);
      const std::int64_t x = SerialChunkValue(dChunk);
      const std::int64_t y = SerialChunkValue(SerialChunk(e, i));
      std::int64_t u = subtract ? x - y - carry : x + y + carry;
      carry = 0;
      if (i + 1 < chunks) {
        // A lower chunk keeps 8 digits and hands on a carry or a borrow.
        if (u >= kSerialChunkBase) {
          u -= kSerialChunkBase;
          carry = 1;
        } else if (u < 0) {
          u += kSerialChunkBase;
          carry = 1;
        }
        parts[i] = PaddedDecimal(u, kSerialChunkDigits);
      } else {
        // The top chunk: one digit wider than it was, less a leading "0", so that the number
        // keeps its width unless it grows.
        std::string top = PaddedDecimal(u, dChunk.size() + 1);
        if (top.front() == '0') top.erase(0, 1);
        parts[i] = std::move(top);
      }
    }
    std::string result;
    result.reserve(chunks * kSerialChunkDigits + 1);
    for (std::size_t i = chunks; i > 0; --i) result += parts[i - 1];
    MergeNumberDigits(text, literal, result);
    return kNoErr;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr CountDigitRun(std::string* text, std::uint64_t by, std::size_t run) {
  try {
    std::vector<bool> literal;
    SerialRunChoice chosen;
    chosen.run[0] = run;
    KeepOneSerialRun(*text, &literal, false, chosen);
    return AddDecimalStrings(text, &literal, std::to_string(by), false);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr CountFirstDigitRun(std::string* text, std::uint64_t by) { return CountDigitRun(text, by, 0); }

namespace {

// Adds (or takes away) a step's number to a part's number; kBelowZeroErr when it would go below 0.
AIErr AdvancePart(std::string* part, std::vector<bool>* literal, const SerialStepPart& step) {
  if (step.down) {
    const std::string d = SerialNumberDigits(*part, *literal);
    if (!d.empty() && CompareDecimal(d, step.digits) < 0) return kBelowZeroErr;
  }
  return AddDecimalStrings(part, literal, step.digits, step.down);
}

}  // namespace

AIErr AdvanceSerialValue(std::string* text, std::vector<bool>* literal, const SerialStep& step, bool twoParts) {
  const std::size_t join = twoParts ? SerialJoinAt(*text) : std::string::npos;
  if (join == std::string::npos) {
    if (step.part[0].digits == "0" && !SerialNumberDigits(*text, *literal).empty()) return kNoDigitsErr;
    return AdvancePart(text, literal, step.part[0]);
  }
  try {
    // The parts apart, each with its flags.
    std::string first = text->substr(0, join), second = text->substr(join + 1);
    std::vector<bool> firstLiteral, secondLiteral;
    if (!literal->empty()) {
      literal->resize(std::max(literal->size(), text->size()), false);
      firstLiteral.assign(literal->begin(), literal->begin() + static_cast<std::ptrdiff_t>(join));
      secondLiteral.assign(literal->begin() + static_cast<std::ptrdiff_t>(join) + 1, literal->end());
    }
    // Adds part's step to a part; counts the part as advanced when it holds a number and its step is
    // not 0 (a step of 0 leaves it as it is).
    bool advanced = false;
    const auto advance = [&advanced](std::string* part, std::vector<bool>* partLiteral, const SerialStepPart& partStep) {
      const AIErr err = AdvancePart(part, partLiteral, partStep);
      if (err == kNoErr && partStep.digits != "0") advanced = true;
      return err == kNoDigitsErr ? kNoErr : err;
    };
    AIErr err = kNoErr;
    if (step.twoParts) {
      // "a&b": the main part by a, the second by b; a side without a digit stays as it is.
      err = advance(&first, &firstLiteral, step.part[0]);
      if (err == kNoErr) err = advance(&second, &secondLiteral, step.part[1]);
    } else if (!SerialNumberDigits(second, secondLiteral).empty()) {
      err = advance(&second, &secondLiteral, step.part[0]);
    } else {
      err = advance(&first, &firstLiteral, step.part[0]);
    }
    if (err != kNoErr) return err;
    *text = first + '&' + second;
    if (!literal->empty()) {
      *literal = std::move(firstLiteral);
      literal->push_back(true);
      literal->insert(literal->end(), secondLiteral.begin(), secondLiteral.end());
    }
    return advanced ? kNoErr : kNoDigitsErr;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr AdvanceSerialValue(std::string* text, std::vector<bool>* literal, std::string_view step, bool twoParts) {
  SerialStepForm form;
  form.start = *text;
  form.literal = *literal;
  form.twoParts = twoParts;
  return AdvanceSerialValue(text, literal, ReadSerialStep(step, form), twoParts);
}

AIErr SpinSerialStep(std::string* step, bool down) {
  const std::size_t join = SerialJoinAt(*step);
  if (join == std::string::npos && step->size() > 1 && step->front() == '-' &&
      step->find_first_not_of("0123456789", 1) == std::string::npos) {
    // A step counting down: up brings it toward 0 (its sign gone at 0), down takes it further.
    std::string magnitude = step->substr(1);
    const AIErr err = AddDecimalStrings(&magnitude, "1", !down);
    if (err != kNoErr) return err;
    *step = magnitude.find_first_not_of('0') == std::string::npos ? magnitude : "-" + magnitude;
    return kNoErr;
  }
  if (join == std::string::npos) return AddDecimalStrings(step, "1", down);
  std::string second = step->substr(join + 1);
  const AIErr err = AddDecimalStrings(&second, "1", down);
  if (err == kNoErr) step->replace(join + 1, std::string::npos, second);
  return err;
}

std::string StepTemplateOf(std::string_view start) {
  std::string step(start);
  for (char& c : step)
    if (c >= '0' && c <= '9') c = '0';
  return step;
}
