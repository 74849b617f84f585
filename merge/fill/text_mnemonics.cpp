#include "merge/fill/text_mnemonics.h"

#include <algorithm>

#include "barcode/control_mnemonics.h"

std::string DecodeTextMnemonics(std::string_view text) {
  if (text.size() < 3) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '<') {
      const MnemonicAt at = MatchMnemonicAt(text, i);
      if (at.kind == MnemonicAt::kMnemonic) out.push_back(at.byte);
      if (at.kind != MnemonicAt::kNone) {
        i += at.length;
        continue;
      }
    } else if (c == '\r' || c == '\n') {
      const char other = c == '\r' ? '\n' : '\r';
      if (i + 1 < text.size() && text[i + 1] == other) {
        out.append(text.substr(i, 2));  // CR LF or LF CR as it is
        i += 2;
      } else {
        out.append("\r\n");
        ++i;
      }
      continue;
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

std::string ControlNamesAsReplacement(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t next = text.find('<', i);
    if (next == std::string_view::npos) break;
    out.append(text.substr(i, next - i));
    const MnemonicAt at = MatchMnemonicAt(text, next);
    const std::size_t length = at.kind == MnemonicAt::kNone ? 1 : at.length;
    const bool kept = at.kind != MnemonicAt::kMnemonic || at.byte == '\0' || at.byte == '\t' || at.byte == '\r' ||
                      at.byte == '\n';  // a NUL's name stays, to be refused whole
    if (kept)
      out.append(text.substr(next, length));
    else
      out.append("\xEF\xBF\xBD");  // U+FFFD
    i = next + length;
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

namespace {

constexpr std::string_view kEmptyComment = "<;>";

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Whether the decoding reads the "<" at i of literal, once literal is encoded exactly, as the start
// of a mnemonic or a comment. The encoding turns control bytes into names: a name inside the four
// or five characters after the "<" makes no mnemonic either way, but its ">" closes a comment, so a
// comment is closed by a ">" or a control byte at or after i + 2 (lastCloser: the last of them).
bool ReadAsMnemonicOrComment(std::string_view literal, std::size_t i, std::size_t lastCloser) {
  if (i + 2 < literal.size() && literal[i + 1] == ';') return lastCloser != std::string_view::npos && lastCloser >= i + 2;
  return MatchMnemonicAt(literal, i).kind == MnemonicAt::kMnemonic;
}

// The encodings of text as names. exact: a CR and an LF each their own name and every "<" read as a
// name or comment escaped (EncodeLiteralText); otherwise every line break one "<CR><LF>".
std::string EncodeMnemonics(std::string_view text, bool exact) {
  std::size_t lastCloser = std::string_view::npos;
  if (exact)
    for (std::size_t k = 0; k < text.size(); ++k)
      if (text[k] == '>' || IsControlByte(static_cast<unsigned char>(text[k]))) lastCloser = k;
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && out.size() <= kEncodedMnemonicsMaxBytes) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!exact && (c == '\r' || c == '\n')) {
      const char other = c == '\r' ? '\n' : '\r';
      out.append("<CR><LF>");
      i += i + 1 < text.size() && text[i + 1] == other ? 2 : 1;
    } else if (IsControlByte(c)) {
      out.append(kTypedDataMnemonics[c == 0x7F ? 32 : c]);
      ++i;
    } else if (exact && c == '<') {
      out.push_back('<');
      if (ReadAsMnemonicOrComment(text, i, lastCloser)) out.append(kEmptyComment);
      ++i;
    } else {
      // A whole character at a time, so that the output never ends inside one.
      std::size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80 && c >= 0xC0) ++n;
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace

std::string EncodeTextMnemonics(std::string_view text) { return EncodeMnemonics(text, false); }

std::string EncodeLiteralText(std::string_view text) { return EncodeMnemonics(text, true); }
