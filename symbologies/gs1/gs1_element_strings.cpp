#include "symbologies/gs1/gs1_element_strings.h"

#include <algorithm>
#include <string>

#include "barcode/text_utils.h"

namespace {

// Longest AI of the GS1 AI list (4 digits) plus room the walk accepts: six characters.
constexpr std::size_t kLongestAi = 6;

}  // namespace

bool HasPredefinedLength(std::string_view ai) {
  return std::any_of(Gs1PredefinedLengthAis.begin(), Gs1PredefinedLengthAis.end(),
                     [&](std::string_view prefix) { return ai.starts_with(prefix); });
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
