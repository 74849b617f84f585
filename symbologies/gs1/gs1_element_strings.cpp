#include "symbologies/gs1/gs1_element_strings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/check_digits.h"
#include "barcode/text_utils.h"

namespace {

// Longest AI of the GS1 AI list (4 digits) plus room the walk accepts: six characters.
constexpr std::size_t kLongestAi = 6;

// Where the check digit of the key goes, found by one walk over the text.
struct CheckDigitSpot {
  bool found = false;
  bool overwrite = false;  // replace the given check digit; else insert
  std::size_t at = 0;
  char digit = '0';
};

// The walk of both completions: secondDigits are the allowed second digits of the AI ("0" for the
// SSCC, "12" for a GTIN), fieldDigits the number of data digits before the check digit.
CheckDigitSpot FindCheckDigitSpot(std::string_view text, char delimiter, std::string_view skippable,
                                  std::string_view secondDigits, std::size_t fieldDigits) {
  CheckDigitSpot spot;
  std::size_t k = 0;  // digits counted, never reset
  bool inField = false;
  std::string field;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char c = end ? '\0' : text[i];
    if (field.size() == fieldDigits) {
      // The character after the last field digit decides; skippable characters are passed over.
      spot.digit = Mod10Weight3CheckDigit(field);
      if (!end && IsAsciiDigit(c)) {
        spot = {true, true, i, spot.digit};
      } else if (!end && IsMatchingAiBracket(c, delimiter)) {
        spot = {true, false, i, spot.digit};
      } else if (!end && skippable.find(c) != std::string_view::npos) {
        continue;
      } else {
        // End of the walk right after the field (skippable characters aside): the digit goes there.
        std::size_t after = i;
        while (after > 0 && !IsAsciiDigit(text[after - 1])) --after;
        spot = {true, false, after, spot.digit};
      }
      return spot;
    }
    if (end) return spot;
    if (IsAsciiDigit(c)) {
      ++k;
      if (k == 1 && c != '0') return spot;
      if (k == 2 && secondDigits.find(c) == std::string_view::npos) return spot;
      if (k == 3) inField = true;
      if (k >= 3) {
        if (!inField) return spot;  // a delimiter came in between the field digits
        field.push_back(c);
      }
    } else if (IsMatchingAiBracket(c, delimiter)) {
      inField = false;
    } else if (skippable.find(c) == std::string_view::npos) {
      return spot;
    }
  }
  return spot;
}

int CompleteKeyCheckDigit(std::span<char> buffer, char delimiter, std::string_view skippable,
                          std::string_view secondDigits, std::size_t fieldDigits) {
  if (buffer.empty()) return 1;
  const std::size_t length = strnlen(buffer.data(), buffer.size());
  if (length == buffer.size()) return 1;  // no end zero inside the buffer: not a text we can touch
  const CheckDigitSpot spot =
      FindCheckDigitSpot({buffer.data(), length}, delimiter, skippable, secondDigits, fieldDigits);
  if (!spot.found) return 1;
  if (spot.overwrite) {
    buffer[spot.at] = spot.digit;
    return 1;
  }
  if (length + 2 > buffer.size()) return 1;  // the digit and the end zero would not fit
  std::memmove(buffer.data() + spot.at + 1, buffer.data() + spot.at, length - spot.at + 1);
  buffer[spot.at] = spot.digit;
  return 1;
}

}  // namespace

bool HasPredefinedLength(std::string_view ai) {
  return std::any_of(Gs1PredefinedLengthAis.begin(), Gs1PredefinedLengthAis.end(),
                     [&](std::string_view prefix) { return ai.starts_with(prefix); });
}

int CompleteSsccCheckDigit(std::span<char> buffer, char delimiter, std::string_view skippable) {
  return CompleteKeyCheckDigit(buffer, delimiter, skippable, "0", 17);
}

int CompleteGtinCheckDigit(std::span<char> buffer, char delimiter, std::string_view skippable) {
  return CompleteKeyCheckDigit(buffer, delimiter, skippable, "12", 13);
}

Gs1SeparatorWalk CopyWithGs1Separators(std::span<const std::uint8_t> source, std::span<std::uint8_t> out,
                                       std::size_t& written, std::uint8_t separator, char delimiter) {
  written = 0;
  const auto put = [&](std::uint8_t byte) {
    if (written == out.size()) return false;
    out[written++] = byte;
    return true;
  };

  bool inRun = false;       // inside a run of characters other than delimiters
  bool runIsAi = true;      // the current (or next) run is an AI; runs alternate AI, data, ...
  bool runClosed = false;   // some run was followed by a delimiter
  std::string ai;           // the AI being copied, or the last one
  bool dataSeen = false;    // a data run followed the last AI
  for (const std::uint8_t byte : source) {
    const char c = static_cast<char>(byte);
    if (IsMatchingAiBracket(c, delimiter)) {
      if (inRun) {
        runClosed = true;
        runIsAi = !runIsAi;
        inRun = false;
      }
      if (!put(byte)) return Gs1SeparatorWalk::kNoRoom;
      continue;
    }
    if (!inRun) {
      inRun = true;
      if (runIsAi) {
        // A new AI after a data field: the field of an AI without predefined length ends with FNC1.
        if (dataSeen && !HasPredefinedLength(ai) && !put(separator)) return Gs1SeparatorWalk::kNoRoom;
        ai.clear();
        dataSeen = false;
      } else {
        dataSeen = true;
      }
    }
    if (runIsAi) {
      if (ai.size() == kLongestAi) return Gs1SeparatorWalk::kAiTooLong;
      ai.push_back(c);
    }
    if (!put(byte)) return Gs1SeparatorWalk::kNoRoom;
  }
  return runClosed ? Gs1SeparatorWalk::kSeparated : Gs1SeparatorWalk::kNoDelimitedRun;
}

int InsertGs1Separators(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                        std::uint8_t separator, char delimiter) {
  if (destination.empty()) return 0;
  destination[0] = 0;
  if (source.empty() || source[0] == 0) return 0;
  const std::size_t sourceLength = std::min<std::size_t>(source[0], source.size() - 1);
  const std::size_t room = std::min<std::size_t>(255, destination.size() - 1);
  std::size_t written = 0;
  const Gs1SeparatorWalk walk = CopyWithGs1Separators(source.subspan(1, sourceLength), destination.subspan(1, room),
                                                      written, separator, delimiter);
  destination[0] = static_cast<std::uint8_t>(written);
  return walk == Gs1SeparatorWalk::kSeparated ? 1 : 0;
}

char FindAiBracket(std::string_view data, std::string& skip) {
  for (char c : data) {
    std::string pair;
    if (AddAiBracketPair(c, pair)) {
      skip += pair;
      return c;
    }
  }
  return '\0';
}
