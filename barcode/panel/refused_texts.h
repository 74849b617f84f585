// The texts a barcode panel refused as longer than its record holds, kept as typed for the panel
// they were typed in. While the data are refused the record holds none, so that the panel's block,
// its "Last Setting" and anything made of it never carry other data than the fields show; the
// texts themselves live here, in the host's preferences, so that the panel shows them again (and
// refuses them again) after a switch to another panel and back, a new document and the next start.
// They go when data that fit are taken, or when a symbol or a preset gives the panel other values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RefusedText {
  int id = 0;        // the field's control
  std::string text;  // as typed, UTF-8
  friend bool operator==(const RefusedText&, const RefusedText&) = default;
};

// The most bytes of one field's text kept (a data field typed longer than that is not kept).
inline constexpr std::size_t kRefusedTextMostBytes = 65535;

// Keeps the fields' texts for panel type; false when the host's preferences could not take them
// (or a text is longer than kRefusedTextMostBytes).
bool KeepRefusedTexts(std::int16_t type, const std::vector<RefusedText>& texts);
// The texts kept for type; none when nothing is kept or what is kept cannot be read whole.
std::vector<RefusedText> RefusedTextsOf(std::int16_t type);
void DropRefusedTexts(std::int16_t type);

// The kept texts as one value ("id:bytes:text" after another) and back; Parse returns false for a
// value that is not whole.
std::string JoinRefusedTexts(const std::vector<RefusedText>& texts);
bool ParseRefusedTexts(std::string_view value, std::vector<RefusedText>* texts);
