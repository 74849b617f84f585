/*
 * Builds JSON text straight into a caller's string, one value per call. Separate places each comma
 * from a per-container flag and the after-key state. String escapes the text and repairs bad
 * UTF-8, and Put adds XML entity escaping when asked. Written hands the buffer to the flush
 * callback only after a closed container, a text or a raw value, so runs of keys, numbers and
 * booleans can take it past kChunkBytes until one of those follows.
 */
#include "host/doc/json_write.h"

#include <charconv>
#include <cmath>

namespace host::doc {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // The lead byte sets n, the number of continuation bytes, and its payload bits; a stray
  // continuation byte or 0xF8 and above gives 0.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07;
  else return 0;
  // The last continuation byte sits at i + n, so a sequence cut off at the end of the text is
  // malformed.
  if (i + n >= text.size()) return 0;
  for (std::size_t k = 1; k <= n; ++k) {
    const auto d = static_cast<unsigned char>(text[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // The smallest code point each length may carry: C0 80 decodes to 0 and is refused as overlong,
  // and ED A0 80 decodes to the surrogate 0xD800.
  constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n + 1;
}

JsonWriter::JsonWriter(std::string* buffer, bool xml, std::function<void(std::string&)> flush)
    : out_(buffer), xml_(xml), flush_(std::move(flush)) {}

void JsonWriter::Written() {
  if (flush_ && out_->size() >= kChunkBytes) flush_(*out_);
}

void JsonWriter::Put(std::string_view text) {
  if (!xml_) {
    out_->append(text);
    return;
  }
  // Runs between entity characters go out in one append each: "a<b" becomes a, &lt;, b.
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '&' && c != '<' && c != '>') continue;
    out_->append(text, from, i - from);
    out_->append(c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;");
    from = i + 1;
  }
  out_->append(text, from, std::string_view::npos);
}

void JsonWriter::Separate() {
  // A value right after its key takes no comma; clearing the flag gives the next element one.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (started_.empty()) return;
  if (started_.back()) out_->push_back(',');
  started_.back() = true;
}

void JsonWriter::Open(char c) {
  Separate();
  out_->push_back(c);
  // Each open container gets a flag that turns true with its first element.
  started_.push_back(false);
}

void JsonWriter::Close(char c) {
  out_->push_back(c);
  started_.pop_back();
  Written();
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  out_->push_back('"');
  // The key is appended as is, escaped neither for JSON nor for XML.
  out_->append(key);
  out_->append("\":");
  afterKey_ = true;
  return *this;
}

void JsonWriter::String(std::string_view text) {
  Separate();
  out_->push_back('"');
  // Bytes that need no change collect in the run from..i and go out through Put, so they get XML
  // escaping; escapes and replacements are appended directly.
  std::size_t from = 0;
  auto flushPlain = [&](std::size_t to) {
    Put(text.substr(from, to - from));
    from = to;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (const std::size_t n = Utf8SequenceLength(text, i)) {
        i += n;
        continue;
      }
      flushPlain(i);
      // Only the first byte of a bad sequence is replaced and the scan resumes at the next byte:
      // F0 41 gives U+FFFD, then A.
      out_->append("\xEF\xBF\xBD");  // U+FFFD
      from = ++i;
      continue;
    }
    flushPlain(i);
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
      case '"': out_->append("\\\""); break;
      case '\\': out_->append("\\\\"); break;
      case '\b': out_->append("\\b"); break;
      case '\f': out_->append("\\f"); break;
      case '\n': out_->append("\\n"); break;
      case '\r': out_->append("\\r"); break;
      case '\t': out_->append("\\t"); break;
      default: out_->append({'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]});
    }
    from = ++i;
  }
  flushPlain(text.size());
  out_->push_back('"');
  Written();
}

void JsonWriter::Number(double v) {
  Separate();
  if (!std::isfinite(v)) {
    out_->append("null");
    return;
  }
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  const std::string_view text(buf, static_cast<std::size_t>(end - buf));
  out_->append(text);
  // An integral value such as 3.0 comes out as "3" and gets ".0"; 1e+20 already has an exponent.
  if (text.find_first_of(".e") == std::string_view::npos) out_->append(".0");
}

void JsonWriter::Integer(std::int64_t v) {
  Separate();
  // 24 bytes hold the 20 characters of the lowest int64 with its sign.
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out_->append(buf, static_cast<std::size_t>(end - buf));
}

void JsonWriter::Bool(bool v) {
  Separate();
  out_->append(v ? "true" : "false");
}

void JsonWriter::Raw(std::string_view json) {
  Separate();
  Put(json);
  Written();
}

}  // namespace host::doc
