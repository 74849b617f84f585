#include "symbologies/matrix/matrix_typed_data.h"

std::size_t MatrixCommentAt(std::string_view text, std::size_t i) {
  if (i + 2 >= text.size() || text[i] != '<' || text[i + 1] != ';') return 0;
  const std::size_t end = text.find('>', i + 2);
  return end == std::string_view::npos ? 0 : end + 1 - i;
}

const MatrixMnemonic* MatrixMnemonicAt(std::string_view text, std::size_t i) {
  if (i >= text.size() || text[i] != '<') return nullptr;
  for (const MatrixMnemonic& m : kMatrixMnemonics)
    if (text.compare(i, m.name.size(), m.name) == 0) return &m;
  return nullptr;
}

std::int32_t WalkMatrixTypedData(std::string_view text, std::string_view skipped, std::span<std::uint8_t> out,
                                 bool refuseHighMnemonics) {
  if (out.empty()) return -1;
  const std::size_t room = out.size() - 1;
  std::size_t o = 0;
  const auto fail = [&] {
    out[0] = 0;  // refused whole: no part of the text stays behind
    return -1;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    std::uint8_t byte = b;
    std::size_t used = 1;
    bool typedItself = true;
    if (const std::size_t comment = MatrixCommentAt(text, i)) {
      i += comment;
      continue;
    }
    if (const MatrixMnemonic* m = MatrixMnemonicAt(text, i)) {
      if (refuseHighMnemonics && m->byte >= 0x80) return fail();
      byte = m->byte;
      used = m->name.size();
      typedItself = false;
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size()) {
      const auto next = static_cast<std::uint8_t>(text[i + 1]);
      byte = static_cast<std::uint8_t>(b == 0xC2 ? next : next + 0x40);
      used = 2;
      typedItself = false;
    }
    i += used;
    if (typedItself && skipped.find(static_cast<char>(byte)) != std::string_view::npos) continue;
    if (o == room) return fail();
    out[o++] = byte;
  }
  out[o] = 0;
  return static_cast<std::int32_t>(o);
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
  const MatrixDisplayForm form = !rewritten           ? MatrixDisplayForm::kUnchanged
                                 : out.size() > most ? MatrixDisplayForm::kDoesNotFit
                                                     : MatrixDisplayForm::kRewritten;
  if (form != MatrixDisplayForm::kRewritten) out.clear();
  return form;
}
