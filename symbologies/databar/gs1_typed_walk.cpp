/*
 * Turns typed GS1 element strings into three things: the text printed under the symbol, the data
 * it encodes, and the display position of each encoded character. WalkGs1TypedData uses typed
 * "<FNC 1>" markers when there are any. Otherwise it asks CopyWithGs1Separators to insert FNC1
 * bytes. Either way, one Pass over the chosen text fills the result. CheckGs1TypedData drops the
 * markers and hands the rest to the GS1 element-string check.
 */
#include "symbologies/databar/gs1_typed_walk.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/strings.h"
#include "symbologies/databar/gs1_bit_fields.h"
#include "symbologies/gs1/gs1_element_strings.h"

namespace gs1_typed_walk_detail {

constexpr std::string_view kTypedFnc1 = "<FNC 1>";

bool Refused(char c) {
  // Refused when the byte is 128 or above, or when its kGpIso646 general-purpose code is negative.
  return static_cast<unsigned char>(c) >= 128 || GeneralPurposeCode(static_cast<unsigned char>(c), kGpIso646).value < 0;
}

// One pass: "<FNC 1>" (typed, when fnc1Typed) or the FNC1 byte (inserted) go to the encoded data
// only; other characters to the display text and, unless skipped, to the encoded data.
bool Pass(std::string_view text, std::string_view skip, bool fnc1Typed, Gs1TypedWalk& w) {
  w.display.clear();
  w.encoded.clear();
  w.displayAt.clear();
  w.display.reserve(text.size());
  w.encoded.reserve(text.size());
  w.displayAt.reserve(text.size());
  const ByteSet skipped(skip);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool fnc1 = fnc1Typed ? text[i] == '<' && text.substr(i, kTypedFnc1.size()) == kTypedFnc1
                                : text[i] == kGs1Fnc1;
    if (fnc1) {
      w.encoded += kGs1Fnc1;
      // An FNC1 maps to the position of the next display character, e.g. the "(" of "(10)" in
      // "(01)…<FNC 1>(10)".
      w.displayAt.push_back(w.display.size());
      if (fnc1Typed) {
        w.explicitFnc1 = true;
        // Jumps to the marker's last character, so the loop's ++i resumes right after it.
        i += kTypedFnc1.size() - 1;
      }
      continue;
    }
    const char c = text[i];
    w.display += c;
    // A skipped character is shown but gets no encoded byte and no displayAt entry, which keeps
    // displayAt parallel to encoded.
    if (skipped.Contains(c)) continue;
    if (Refused(c)) return false;
    w.encoded += c;
    w.displayAt.push_back(w.display.size() - 1);
  }
  return true;
}

}  // namespace gs1_typed_walk_detail

Gs1TypedWalk WalkGs1TypedData(std::string_view typed, std::string_view skip, char bracket) {
  using namespace gs1_typed_walk_detail;
  Gs1TypedWalk w;
  if (typed.find(kTypedFnc1) != std::string_view::npos) {
    if (!Pass(typed, skip, true, w)) return {};
  } else {
    // FNC1 after every variable-length field that another AI follows; at most one per character.
    // Text that cannot be split so is walked as typed.
    std::vector<std::uint8_t> separated(2 * typed.size() + 2);
    std::size_t written = 0;
    const std::span<const std::uint8_t> source(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size());
    const bool split = CopyWithGs1Separators(source, separated, written, static_cast<std::uint8_t>(kGs1Fnc1),
                                             bracket) == Gs1SeparatorWalk::kSeparated;
    const std::string_view text =
        split ? std::string_view(reinterpret_cast<const char*>(separated.data()), written) : typed;
    // An unsplit text is walked with fnc1Typed true; since it holds no marker, no character is
    // taken as FNC1.
    if (!Pass(text, skip, !split, w)) return {};
  }
  // Text made only of skipped characters or markers leaves encoded empty and is refused.
  w.ok = !w.encoded.empty();
  return w;
}

Gs1Fault CheckGs1TypedData(std::string_view typed, std::string_view skip, char bracket) {
  using namespace gs1_typed_walk_detail;
  if (bracket == '\0') return {};
  if (typed.find(kTypedFnc1) == std::string_view::npos) return CheckGs1ElementStrings(typed, bracket, skip);
  std::string shown;
  for (std::size_t at = 0; at < typed.size();) {
    // min turns npos into typed.size(), so the last stretch is appended and the loop ends.
    const std::size_t fnc1 = std::min(typed.find(kTypedFnc1, at), typed.size());
    shown.append(typed.substr(at, fnc1 - at));
    at = fnc1 == typed.size() ? fnc1 : fnc1 + kTypedFnc1.size();
  }
  return CheckGs1ElementStrings(shown, bracket, skip);
}
