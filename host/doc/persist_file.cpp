// Document files: the page as SVG, with the model as canonical JSON in <metadata>.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

#include "host/doc/json_write.h"
#include "host/doc/persist.h"
#include "host/render/render.h"
#include "host/text/doc_text.h"
#include "host/whole_file.h"

namespace host::doc {

namespace {

constexpr const char* kOpen = "<qavi:document xmlns:qavi=\"urn:qavi7:document\">";
constexpr const char* kClose = "</qavi:document>";

constexpr std::string_view kOpenTag = kOpen;
constexpr std::string_view kCloseTag = kClose;

// The model's JSON as a file holds it: the text after the model's opening tag, with the five XML
// entities turned back into characters, up to the '<' of the closing tag. The file is read in
// chunks and never held whole.
class ModelTextBuf final : public std::streambuf {
 public:
  explicit ModelTextBuf(std::FILE* file) : file_(file) {}

  // Reads on to just after the model's opening tag; false when the file holds none.
  bool FindModel() {
    for (;;) {
      const std::string_view held(raw_.data() + begin_, end_ - begin_);
      const std::size_t at = held.find(kOpenTag);
      if (at != std::string_view::npos) {
        begin_ += at + kOpenTag.size();
        return true;
      }
      // A tag cut by the end of what is held is completed by the next chunk.
      if (held.size() >= kOpenTag.size()) begin_ = end_ - (kOpenTag.size() - 1);
      if (!Fill()) return false;
    }
  }
  // An entity that is none of the five was met.
  bool Damaged() const { return damaged_; }
  // The text ended at the model's closing tag (not at another tag or at the end of the file).
  bool Closed() const { return closed_; }

 protected:
  int_type underflow() override {
    std::size_t n = 0;
    while (n < out_.size() && !ended_) {
      if (begin_ == end_ && !Fill()) {
        ended_ = true;
        break;
      }
      const char c = raw_[begin_];
      if (c == '<') {
        ended_ = true;
        Hold(kCloseTag.size());
        closed_ = std::string_view(raw_.data() + begin_, end_ - begin_).starts_with(kCloseTag);
      } else if (c == '&') {
        Hold(kLongestEntity);
        const std::string_view rest(raw_.data() + begin_, end_ - begin_);
        bool known = false;
        for (auto& [name, ch] : kEntities)
          if (rest.starts_with(name)) {
            out_[n++] = ch;
            begin_ += name.size();
            known = true;
            break;
          }
        if (!known) damaged_ = ended_ = true;
      } else {
        // The run of plain bytes up to the next tag or entity goes over at once.
        const char* const from = raw_.data() + begin_;
        const std::size_t room = std::min(out_.size() - n, end_ - begin_);
        const std::size_t run = static_cast<std::size_t>(
            std::find_if(from, from + room, [](char b) { return b == '<' || b == '&'; }) - from);
        std::memcpy(out_.data() + n, from, run);
        n += run;
        begin_ += run;
      }
    }
    setg(out_.data(), out_.data(), out_.data() + n);
    return n == 0 ? traits_type::eof() : traits_type::to_int_type(out_[0]);
  }

 private:
  static constexpr std::size_t kChunkBytes = 1 << 16;
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  static constexpr std::size_t kLongestEntity = 6;

  // Moves what is held to the front and reads more after it; false when nothing more came.
  bool Fill() {
    if (begin_ > 0) {
      std::copy(raw_.begin() + static_cast<std::ptrdiff_t>(begin_), raw_.begin() + static_cast<std::ptrdiff_t>(end_),
                raw_.begin());
      end_ -= begin_;
      begin_ = 0;
    }
    const std::size_t got = std::fread(raw_.data() + end_, 1, raw_.size() - end_, file_);
    end_ += got;
    return got > 0;
  }
  // At least n bytes held from the next one, as far as the file has them.
  void Hold(std::size_t n) {
    while (end_ - begin_ < n && Fill()) {
    }
  }

  std::FILE* file_;
  std::vector<char> raw_ = std::vector<char>(kChunkBytes);
  std::size_t begin_ = 0, end_ = 0;
  std::vector<char> out_ = std::vector<char>(kChunkBytes);
  bool ended_ = false, damaged_ = false, closed_ = false;
};

}  // namespace

const FileFormat& FormatForPath(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const FileFormat& f : kFileFormats)
    if (ext.size() > 1 && ext.substr(1) == f.extension && &f != &kFileFormats[0]) return f;
  return kFileFormats[0];
}

const FileFormat* FindFormat(const std::string& name) {
  for (const FileFormat& f : kFileFormats)
    if (name == f.name) return &f;
  return nullptr;
}

AIErr WriteDocumentFile(const Document& doc, const std::string& path, std::string* error, TargetLink links) {
  // A thread longer than a file holds would save into a file that does not open.
  if (std::string why; !text::ThreadsFit(doc, &why)) {
    if (error) *error = why;
    return kFileErr;
  }
  // Written whole or not at all (beside the target, flushed, renamed over it). The page's SVG and
  // the model's JSON go through one buffer, which is written out whenever it fills: the file is
  // never held whole.
  return WriteFileWhole(
      path,
      [&](std::FILE* file, std::string* why) {
        bool ok = true;
        int failure = 0;  // the errno of the first write that failed
        std::string buffer;
        buffer.reserve(JsonWriter::kChunkBytes + (JsonWriter::kChunkBytes >> 2));
        auto flush = [&](std::string& text) {
          if (ok && std::fwrite(text.data(), 1, text.size(), file) != text.size()) ok = false, failure = errno;
          text.clear();
        };
        // The model goes first inside the root element: what comes before the end of the root's
        // start tag is held until it has come.
        bool modelWritten = false;
        auto page = [&](std::string_view piece) {
          if (modelWritten) {
            buffer.append(piece);
            if (buffer.size() >= JsonWriter::kChunkBytes) flush(buffer);
            return;
          }
          buffer.append(piece);
          const auto root = buffer.find("<svg");
          const auto rootEnd = root == std::string::npos ? root : buffer.find('>', root);
          if (rootEnd == std::string::npos) return;
          const std::string rest = buffer.substr(rootEnd + 1);
          buffer.resize(rootEnd + 1);
          buffer.append("\n<metadata>").append(kOpen).append("\n");
          JsonWriter json(&buffer, true, flush);
          WriteModelJson(doc, json);
          buffer.append("\n").append(kClose).append("</metadata>").append(rest);
          modelWritten = true;
        };
        render::StreamSvg(doc, render::DocumentArea(doc), page);
        if (!modelWritten) {
          *why = "the renderer made no SVG";
          return false;
        }
        flush(buffer);
        errno = failure;
        return ok;
      },
      links, error);
}

bool ReadDocumentFile(const std::string& path, std::unique_ptr<Document>* doc, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail("cannot open " + path);
  if (size > kMaxDocumentFileBytes) return fail("the file is too large");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return fail("cannot open " + path);
  ModelTextBuf text(file.get());
  if (!text.FindModel()) return fail("not a document of this host (no model in its metadata)");
  // Only what the model keeps is built; a nesting too deep, a list too long or a container where
  // the model takes none ends the reading at once.
  std::istream in(&text);
  std::string why;
  bool invalid = false;
  const bool read = ReadModelJson(in, doc, &why, &invalid);
  if (text.Damaged()) return fail("the model in the metadata is damaged");
  if (std::ferror(file.get())) return fail("cannot read " + path);
  if (!read && !invalid) return fail("the model in the metadata is refused: " + why);
  // An object found not valid ends the reading where it stands, before the closing tag.
  if (!read) return fail("the model is not valid: " + why);
  if (!text.Closed()) {
    doc->reset();
    return fail("not a document of this host (no model in its metadata)");
  }
  (*doc)->filePath = path;
  (*doc)->fileFormat = FormatForPath(path).name;
  (*doc)->modified = false;
  return true;
}

}  // namespace host::doc
