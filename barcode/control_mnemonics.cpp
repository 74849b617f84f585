/*
 * Reads and writes the control-character mnemonics of typed data. MatchMnemonicAt decides what
 * begins at a '<', using LookUpMnemonic over both tables. ParseControlMnemonics first drops the
 * line breaks with WithoutLineBreaks, then walks the result with MatchMnemonicAt; NamesNulMnemonic
 * walks the text the same way without building output. ControlBytesAsMnemonics goes the other way
 * and writes control bytes as their names.
 */
#include "barcode/control_mnemonics.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

std::optional<char> LookUpMnemonic(std::string_view name) {
  // Entries are tried in table order and the first match wins; the empty alternatives never match
  // a name of four or five characters.
  for (std::size_t entry = 0; entry < kTypedDataMnemonics.size(); ++entry)
    if (kTypedDataMnemonics[entry] == name || kTypedDataMnemonicAlternatives[entry] == name)
      return TypedDataMnemonicCode(entry);
  return std::nullopt;
}

}  // namespace

MnemonicAt MatchMnemonicAt(std::string_view s, std::size_t i) {
  if (i >= s.size() || s[i] != '<') return {};
  // "<;" needs two characters after the '<', so "<;>" is a three-byte comment while "<;" at the
  // very end is not a comment.
  if (i + 2 < s.size() && s[i + 1] == ';') {
    const std::size_t close = s.find('>', i + 2);
    if (close == std::string_view::npos) return {};
    return {MnemonicAt::kComment, close + 1 - i, 0};
  }
  std::size_t length = 0;
  // The fourth place is tested first: "<CR>" has its '>' at i + 3 and "<NUL>" at i + 4.
  if (i + 3 < s.size() && s[i + 3] == '>')
    length = 4;
  else if (i + 4 < s.size() && s[i + 4] == '>')
    length = 5;
  if (length == 0) return {};
  if (const std::optional<char> code = LookUpMnemonic(s.substr(i, length))) return {MnemonicAt::kMnemonic, length, *code};
  return {};
}

std::string WithoutLineBreaks(std::string_view data, std::vector<std::size_t>* placeOf) {
  std::string text;
  text.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r' || data[i] == '\n') continue;
    text.push_back(data[i]);
    if (placeOf) placeOf->push_back(i);
  }
  return text;
}

std::string ParseControlMnemonics(std::string_view data, std::vector<bool>* literal) {
  std::vector<std::size_t> placeOf;
  const std::string text = WithoutLineBreaks(data, literal ? &placeOf : nullptr);
  if (literal) literal->assign(data.size(), false);

  std::string out;
  out.reserve(text.size());
  const std::string_view s = text;
  std::size_t i = 0;
  while (i < s.size()) {
    const MnemonicAt at = MatchMnemonicAt(s, i);
    if (at.kind == MnemonicAt::kMnemonic) out.push_back(at.byte);
    if (at.kind != MnemonicAt::kNone) {
      i += at.length;
      continue;
    }
    // placeOf maps a position in the text without line breaks back to data, so the flag lands on
    // the original byte.
    if (literal) (*literal)[placeOf[i]] = true;
    out.push_back(s[i++]);
  }
  return out;
}

std::string ControlBytesAsMnemonics(std::string_view data, std::size_t maxBytes) {
  std::string out;
  out.reserve(std::min(data.size(), maxBytes));
  for (std::size_t i = 0; i < data.size();) {
    const auto b = static_cast<std::uint8_t>(data[i]);
    std::string_view piece;
    if (b < 32 || b == 127) {
      // Byte 127 is entry 32 of the table.
      piece = kTypedDataMnemonics[b == 127 ? 32 : b];
    } else {
      // A whole character: the byte and the continuation bytes after it.
      std::size_t end = i + 1;
      while (end < data.size() && (static_cast<std::uint8_t>(data[end]) & 0xC0) == 0x80) ++end;
      piece = data.substr(i, end - i);
    }
    // Nothing is split: the first mnemonic or character that would go past maxBytes ends the
    // output.
    if (out.size() + piece.size() > maxBytes) break;
    out += piece;
    i += b < 32 || b == 127 ? 1 : piece.size();
  }
  return out;
}

bool NamesNulMnemonic(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    const MnemonicAt m = MatchMnemonicAt(text, i);
    if (m.kind == MnemonicAt::kMnemonic && m.byte == '\0') return true;
    // Skipping a whole match keeps any names inside a comment from counting: "<;<NUL>>" is one
    // seven-byte comment and returns false.
    if (m.kind != MnemonicAt::kNone) i += m.length - 1;
  }
  return false;
}
