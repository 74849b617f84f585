#include "merge/fill/text_mnemonics.h"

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

std::string EncodeTextMnemonics(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && out.size() <= kEncodedMnemonicsMaxBytes) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      const char other = c == '\r' ? '\n' : '\r';
      out.append("<CR><LF>");
      i += i + 1 < text.size() && text[i + 1] == other ? 2 : 1;
    } else if (c < 0x20 || c == 0x7F) {
      out.append(kTypedDataMnemonics[c == 0x7F ? 32 : c]);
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
