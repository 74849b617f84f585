/*
 * Turns typed matrix data, with its mnemonics and "<;" ... ">" comments, into the bytes a symbol
 * encodes, into readable text and into a display form. WalkMatrixTypedData first runs
 * ChooseMatrixCharset over the whole text, which also refuses malformed UTF-8, and then makes a
 * second pass that writes bytes in the chosen form. Both passes try a comment before a mnemonic,
 * through MatrixCommentAt and MatrixMnemonicAt, so they agree on where each token ends.
 * MatrixLiteralBytes uses the walk only for its literal flags, while MatrixReadableText and
 * MatrixDisplayFormOf are separate single passes.
 */
#include "symbologies/matrix/matrix_typed_data.h"

#include <algorithm>
#include <optional>

#include "barcode/text_utils.h"

std::size_t MatrixCommentAt(std::string_view text, std::size_t i) {
  // The search for ">" starts at i + 2, so "<;>" is a three-byte comment, and "<;" with no later
  // ">" gives 0.
  if (i + 2 >= text.size() || text[i] != '<' || text[i + 1] != ';') return 0;
  const std::size_t end = text.find('>', i + 2);
  // For "ab<;x>c" at i = 2, end is 5 and the length is 4.
  return end == std::string_view::npos ? 0 : end + 1 - i;
}

const MatrixMnemonic* MatrixMnemonicAt(std::string_view text, std::size_t i) {
  if (i >= text.size() || text[i] != '<') return nullptr;
  // When one name is a prefix of another, table order decides which one matches. A name cut off by
  // the end of the text compares unequal, so it never matches.
  for (const MatrixMnemonic& m : kMatrixMnemonics)
    if (text.compare(i, m.name.size(), m.name) == 0) return &m;
  return nullptr;
}

namespace {

// The form of a typed text: UTF-8 when a character beyond U+00FF stands in it (mnemonics and
// comments apart); nothing when a byte of 128 or more starts no well-formed character.
std::optional<MatrixCharset> ChooseMatrixCharset(std::string_view text) {
  // Latin-1 holds until a code point above U+00FF is seen, and it never goes back, so one such
  // character makes the whole text UTF-8.
  MatrixCharset charset = MatrixCharset::kLatin1;
  for (std::size_t i = 0; i < text.size();) {
    // a comment and a mnemonic start with "<": other characters are looked at once
    const bool angle = text[i] == '<';
    if (const std::size_t comment = angle ? MatrixCommentAt(text, i) : 0) {
      i += comment;
    } else if (const MatrixMnemonic* m = angle ? MatrixMnemonicAt(text, i) : nullptr) {
      i += m->name.size();
    } else if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      ++i;
    } else {
      char32_t cp = 0;
      const std::size_t length = Utf8CharacterAt(text, i, &cp);
      // A length of 0 refuses the whole text, so the walk writes no byte of it.
      if (length == 0) return std::nullopt;
      if (cp > 0xFF) charset = MatrixCharset::kUtf8;
      i += length;
    }
  }
  return charset;
}

}  // namespace

std::int32_t WalkMatrixTypedData(std::string_view text, std::string_view skipped, std::span<std::uint8_t> out,
                                 bool gs1Bytes, MatrixCharset* charset, std::vector<bool>* literal) {
  // Both outputs get defined values before any early return, so a refused text still leaves
  // charset at Latin-1 and every literal flag true.
  if (charset) *charset = MatrixCharset::kLatin1;
  if (literal) literal->assign(text.size(), true);
  const auto notLiteral = [literal](std::size_t from, std::size_t length) {
    if (literal) std::fill_n(literal->begin() + static_cast<std::ptrdiff_t>(from), length, false);
  };
  // With no room even for the terminator, nothing is written, not even out[0].
  if (out.empty()) return -1;
  // One byte is kept for the terminating 0 written after the loop, so an out of 4 bytes holds at
  // most 3 data bytes.
  const std::size_t room = out.size() - 1;
  std::size_t o = 0;
  const auto fail = [&] {
    out[0] = 0;  // refused whole: no part of the text stays behind
    return -1;
  };
  MatrixCharset form = MatrixCharset::kLatin1;
  if (!gs1Bytes) {
    const std::optional<MatrixCharset> chosen = ChooseMatrixCharset(text);
    if (!chosen) return fail();
    form = *chosen;
  }
  const bool utf8 = form == MatrixCharset::kUtf8;
  const auto put = [&](std::uint8_t byte) {
    if (o == room) return false;
    out[o++] = byte;
    return true;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    const bool angle = b == '<';
    if (const std::size_t comment = angle ? MatrixCommentAt(text, i) : 0) {
      notLiteral(i, comment);
      i += comment;
      continue;
    }
    if (const MatrixMnemonic* m = angle ? MatrixMnemonicAt(text, i) : nullptr) {
      notLiteral(i, m->name.size());
      i += m->name.size();
      // In Latin-1 form a mnemonic's byte goes out as one byte. In UTF-8 form a byte of 0x80 or
      // more takes two bytes, so <NBSP> (160) becomes 0xC2 0xA0.
      if (m->byte < 0x80 || !utf8) {
        if (gs1Bytes && m->byte >= 0x80) return fail();
        if (!put(m->byte)) return fail();
      } else if (!put(static_cast<std::uint8_t>(0xC0 | (m->byte >> 6))) ||
                 !put(static_cast<std::uint8_t>(0x80 | (m->byte & 0x3F)))) {
        return fail();
      }
      continue;
    }
    if (b < 0x80 || gs1Bytes) {
      ++i;
      // skipped only filters bytes typed as themselves, and in a GS1 work text that includes bytes
      // of 128 or more.
      if (skipped.find(static_cast<char>(b)) != std::string_view::npos) continue;
      if (!put(b)) return fail();
      continue;
    }
    // A character beyond ASCII (well-formed: the choice looked at every one).
    char32_t cp = 0;
    const std::size_t length = Utf8CharacterAt(text, i, &cp);
    if (utf8) {
      for (std::size_t k = 0; k < length; ++k)
        if (!put(static_cast<std::uint8_t>(text[i + k]))) return fail();
    } else if (!put(static_cast<std::uint8_t>(cp))) {
      return fail();
    }
    i += length;
  }
  // o never passes room, which is out.size() - 1, so the terminator always fits.
  out[o] = 0;
  if (charset) *charset = form;
  return static_cast<std::int32_t>(o);
}

std::vector<bool> MatrixLiteralBytes(std::string_view text) {
  std::vector<bool> literal;
  // Every character gives at most the bytes it is typed with.
  std::vector<std::uint8_t> scratch(text.size() + 1);
  // The walk's result is ignored. A malformed text is refused before the loop, so literal then
  // stays all true.
  WalkMatrixTypedData(text, {}, scratch, false, nullptr, &literal);
  return literal;
}

std::string MatrixReadableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t comment = MatrixCommentAt(text, i)) {
      i += comment;
      continue;
    }
    if (const MatrixMnemonic* m = MatrixMnemonicAt(text, i)) {
      // A byte of 0x80 or more is written in its two-byte UTF-8 form, so <SHY> (173) gives 0xC2
      // 0xAD, whatever form the walk would choose.
      if (m->byte >= 0x80) {
        out += static_cast<char>(0xC0 | (m->byte >> 6));
        out += static_cast<char>(0x80 | (m->byte & 0x3F));
      } else if (m->byte != 0) {
        out += static_cast<char>(m->byte);
      }
      i += m->name.size();
      continue;
    }
    if (text[i] != '\0') out += text[i];
    ++i;
  }
  return out;
}

MatrixDisplayForm MatrixDisplayFormOf(std::string_view text, std::size_t most, std::string& out) {
  out.clear();
  bool rewritten = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      const char pair = c == '\r' ? '\n' : '\r';
      // Only a differing pair joins into one break, so "\r\r" gives "<CR><LF><CR><LF>".
      if (i + 1 < text.size() && text[i + 1] == pair) ++i;  // CR LF or LF CR: one break
      out += "<CR><LF>";
      rewritten = true;
    } else if (c == '\t' || c == '\v') {
      out += c == '\t' ? "<HT>" : "<VT>";
      rewritten = true;
    } else if (c == '\xC2' && i + 1 < text.size() && (text[i + 1] == '\xA0' || text[i + 1] == '\xAD')) {
      out += text[++i] == '\xA0' ? "<NBSP>" : "<SHY>";
      rewritten = true;
    } else {
      out += c;
    }
  }
  // most bounds only a rewritten text: "a\tb" becomes "a<HT>b", six bytes, so a most of 5 gives
  // kDoesNotFit.
  const MatrixDisplayForm form = !rewritten           ? MatrixDisplayForm::kUnchanged
                                 : out.size() > most ? MatrixDisplayForm::kDoesNotFit
                                                     : MatrixDisplayForm::kRewritten;
  if (form != MatrixDisplayForm::kRewritten) out.clear();
  return form;
}
