// Document files: the page as SVG, with the model as canonical JSON in <metadata>.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/doc/json_write.h"
#include "host/doc/persist.h"
#include "host/render/render.h"
#include "host/whole_file.h"

namespace host::doc {

namespace {

constexpr const char* kOpen = "<qavi:document xmlns:qavi=\"urn:qavi7:document\">";
constexpr const char* kClose = "</qavi:document>";

// Turns the entities of text[begin, end) back into characters, in place (the text only shrinks);
// returns the new end, or npos when an entity is unknown.
std::size_t UnescapeInPlace(std::string& text, std::size_t begin, std::size_t end) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::size_t to = begin;
  for (std::size_t i = begin; i < end;) {
    const std::size_t amp = text.find('&', i);
    const std::size_t stop = amp < end ? amp : end;
    if (to != i) std::memmove(&text[to], &text[i], stop - i);
    to += stop - i;
    i = stop;
    if (i == end) break;
    bool known = false;
    for (auto& [name, ch] : kEntities)
      if (text.compare(i, name.size(), name) == 0 && i + name.size() <= end) {
        text[to++] = ch;
        i += name.size();
        known = true;
        break;
      }
    if (!known) return std::string::npos;
  }
  return to;
}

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

AIErr WriteDocumentFile(const Document& doc, const std::string& path, std::string* error) {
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
      error);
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (static_cast<std::size_t>(in.gcount()) != text.size()) return fail("cannot read " + path);
  const auto open = text.find(kOpen);
  const auto close = open == std::string::npos ? open : text.find(kClose, open);
  if (close == std::string::npos) return fail("not a document of this host (no model in its metadata)");
  // The model, indented (files of earlier versions) or not: its entities turned back in place.
  const auto begin = open + std::strlen(kOpen);
  const auto end = UnescapeInPlace(text, begin, close);
  if (end == std::string::npos) return fail("the model in the metadata is damaged");
  auto j = nlohmann::json::parse(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                 text.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
  if (j.is_discarded()) return fail("the model in the metadata is not valid JSON");
  std::string why;
  if (!FromJson(j, doc, &why)) return fail("the model is not valid: " + why);
  (*doc)->filePath = path;
  (*doc)->fileFormat = FormatForPath(path).name;
  (*doc)->modified = false;
  return true;
}

}  // namespace host::doc
