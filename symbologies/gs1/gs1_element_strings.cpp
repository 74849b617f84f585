#include "symbologies/gs1/gs1_element_strings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/check_digits.h"
#include "barcode/text_utils.h"

namespace {

// Longest AI of the GS1 AI list (4 digits) plus room the walk accepts: six characters.
constexpr std::size_t kLongestAi = 6;

// The walk of both completions: secondDigits are the allowed second digits of the AI ("0" for the
// SSCC, "12" for a GTIN), fieldDigits the number of data digits before the check digit. A key
// field is its run of characters (skippable ones passed over): exactly fieldDigits digits, then the
// end of the run or a character that is no digit. The places where check digits go, in order.
class KeyWalk {
 public:
  KeyWalk(std::string_view skippable, std::string_view secondDigits, std::size_t fieldDigits)
      : skippable_(skippable), secondDigits_(secondDigits), fieldDigits_(fieldDigits) {}

  // A key's field starts here.
  void Open() {
    open_ = true;
    digits_.clear();
    done_ = false;
  }
  // The next character c, at i, of an open field.
  void Take(char c, std::size_t i) {
    if (!open_ || done_) return;
    if (skippable_.find(c) != std::string_view::npos) return;
    if (IsAsciiDigit(c) && digits_.size() < fieldDigits_) {
      digits_.push_back(c);
      after_ = i + 1;
      return;
    }
    // a digit past the field's: the check digit as typed, never changed; another character ends it
    if (!IsAsciiDigit(c)) Close();
    open_ = false;
  }
  // The field's end.
  void Close() {
    if (open_ && !done_ && digits_.size() == fieldDigits_) spots_.push_back({after_, Mod10Weight3CheckDigit(digits_)});
    done_ = true;
    open_ = false;
  }
  bool IsKeyAi(std::string_view ai) const {
    return ai.size() == 2 && ai[0] == '0' && secondDigits_.find(ai[1]) != std::string_view::npos;
  }

  struct Spot {
    std::size_t at;
    char digit;
  };
  std::vector<Spot> spots_;

 private:
  std::string_view skippable_, secondDigits_;
  std::size_t fieldDigits_;
  bool open_ = false, done_ = false;
  std::string digits_;
  std::size_t after_ = 0;  // after the last field digit
};

// The spots of a text with AIs set off by delimiter: runs of other characters are AI, data, AI,
// data, ... in turn (as CopyWithGs1Separators splits them).
void WalkDelimited(std::string_view text, char delimiter, KeyWalk& walk) {
  bool inRun = false, runIsAi = true;
  std::string ai;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsMatchingAiBracket(c, delimiter)) {
      if (inRun) {
        if (!runIsAi) walk.Close();
        runIsAi = !runIsAi;
        inRun = false;
      }
      continue;
    }
    if (!inRun) {
      inRun = true;
      if (runIsAi) {
        ai.clear();
      } else if (walk.IsKeyAi(ai)) {
        walk.Open();
      }
    }
    if (runIsAi) {
      if (ai.size() < 3) ai += c;  // enough to tell a two-digit AI from a longer run
    } else {
      walk.Take(c, i);
    }
  }
  if (inRun && !runIsAi) walk.Close();
}

// The spot of a text without delimiters: only a key that opens it ("01" and the digits) is known.
void WalkUndelimited(std::string_view text, std::string_view skippable, KeyWalk& walk) {
  std::string ai;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (ai.size() < 2) {
      if (skippable.find(c) != std::string_view::npos) continue;
      ai += c;
      if (ai.size() == 2) {
        if (!walk.IsKeyAi(ai)) return;
        walk.Open();
      }
      continue;
    }
    walk.Take(c, i);
  }
  walk.Close();
}

int CompleteKeyCheckDigit(std::span<char> buffer, char delimiter, std::string_view skippable,
                          std::string_view secondDigits, std::size_t fieldDigits) {
  if (buffer.empty()) return 1;
  const std::size_t length = strnlen(buffer.data(), buffer.size());
  if (length == buffer.size()) return 1;  // no end zero inside the buffer: not a text we can touch
  const std::string_view text(buffer.data(), length);
  KeyWalk walk(skippable, secondDigits, fieldDigits);
  if (delimiter != '\0')
    WalkDelimited(text, delimiter, walk);
  else
    WalkUndelimited(text, skippable, walk);
  if (walk.spots_.empty() || length + walk.spots_.size() + 1 > buffer.size()) return 1;  // every digit or none
  std::string out;
  out.reserve(length + walk.spots_.size());
  std::size_t from = 0;
  for (const KeyWalk::Spot& s : walk.spots_) {
    out.append(text.substr(from, s.at - from));
    out += s.digit;
    from = s.at;
  }
  out.append(text.substr(from));
  std::memcpy(buffer.data(), out.c_str(), out.size() + 1);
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
