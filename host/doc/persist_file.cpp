// Document files: the page as SVG, with the model as canonical JSON in <metadata>.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/doc/persist.h"
#include "host/render/render.h"

namespace host::doc {

namespace {

constexpr const char* kOpen = "<qavi:document xmlns:qavi=\"urn:qavi7:document\">";
constexpr const char* kClose = "</qavi:document>";

std::string Escape(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

bool Unescape(const std::string& s, std::string* out) {
  out->clear();
  out->reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      *out += s[i];
      continue;
    }
    static constexpr std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    bool known = false;
    for (auto& [name, ch] : kEntities)
      if (s.compare(i, std::strlen(name), name) == 0) {
        *out += ch;
        i += std::strlen(name) - 1;
        known = true;
        break;
      }
    if (!known) return false;
  }
  return true;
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

bool WriteDocumentFile(const Document& doc, const std::string& path, std::string* error) {
  std::string svg = render::SvgText(doc, render::DocumentArea(doc));
  // The metadata goes first inside the root element.
  const auto root = svg.find("<svg");
  const auto rootEnd = root == std::string::npos ? root : svg.find('>', root);
  if (rootEnd == std::string::npos) {
    if (error) *error = "the renderer made no SVG";
    return false;
  }
  svg.insert(rootEnd + 1, std::string("\n<metadata>") + kOpen + "\n" + Escape(CanonicalJson(doc)) + "\n" + kClose +
                              "</metadata>");
  // Written beside the target first, so that a failed write leaves the old file as it was.
  const std::string tmp = path + ".saving";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      if (error) *error = "cannot write " + path;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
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
  const auto begin = open + std::strlen(kOpen);
  std::string json;
  if (!Unescape(text.substr(begin, close - begin), &json)) return fail("the model in the metadata is damaged");
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded()) return fail("the model in the metadata is not valid JSON");
  std::string why;
  if (!FromJson(j, doc, &why)) return fail("the model is not valid: " + why);
  (*doc)->filePath = path;
  (*doc)->fileFormat = FormatForPath(path).name;
  (*doc)->modified = false;
  return true;
}

}  // namespace host::doc
