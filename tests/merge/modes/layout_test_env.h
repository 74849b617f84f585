// What the Layout mode's end-to-end tests read back from a run's outputs: the text of a PDF, a
// saved document and the regenerated symbols in it, each decoded on its own by zxing-cpp or where it
// stands on the page, and whether anything on a page is printed over another object.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "host/doc/geometry.h"
#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "host/render/render.h"
#include "tests/support/render_decode.h"

namespace layout_test {

// What a shell command prints on its standard output (its errors dropped).
inline std::string ShellText(const std::string& command) {
  std::string out;
  FILE* p = popen(("{ " + command + "; } 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// What pdftotext prints for the PDF (every page).
inline std::string PdfText(const std::filesystem::path& pdf) { return ShellText("pdftotext '" + pdf.string() + "' -"); }

// What pdftotext prints for all the PDFs, one after another: several are joined into one file by
// pdfunite first, so that a run's many print jobs are read with two program starts, not one each.
inline std::string PdfText(const std::vector<std::filesystem::path>& pdfs) {
  if (pdfs.size() < 2) return pdfs.empty() ? std::string() : PdfText(pdfs.front());
  static int serial = 0;
  const std::filesystem::path joined = std::filesystem::temp_directory_path() /
                                       ("qavi-joined-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".pdf");
  std::string command = "pdfunite";
  for (const std::filesystem::path& pdf : pdfs) command += " '" + pdf.string() + "'";
  command += " '" + joined.string() + "' && pdftotext '" + joined.string() + "' -";
  const std::string text = ShellText(command);
  std::error_code ec;
  std::filesystem::remove(joined, ec);
  return text;
}

inline std::string FileBytes(const std::filesystem::path& file) {
  // In one call: a character at a time through stream iterators is slow where the tests are built
  // without optimisation (the sanitizer build), and the journals read here grow run by run.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  return std::move(bytes).str();
}

// Where two texts first differ, a few lines of each from there ("" when they are equal).
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at);
  return "at byte " + std::to_string(at) + ":\n--- " + a.substr(from, 300) + "\n+++ " + b.substr(from, 300);
}

// The alerts a journal holds (one entry each, its text up to the end of its first line).
inline std::vector<std::string> JournalAlerts(const std::string& journal) {
  std::vector<std::string> alerts;
  for (std::size_t at = 0; (at = journal.find("alert.", at)) != std::string::npos; ++at)
    if (at == 0 || journal[at - 1] == '\n') alerts.push_back(journal.substr(at, journal.find('\n', at) - at));
  return alerts;
}

// The alerts a script's run added to its journal: "journal before.txt" before the run, "journal
// after.txt" at the end (with a suffix: before1.txt and after1.txt, ...).
inline std::vector<std::string> RunAlerts(const std::filesystem::path& out, const std::string& suffix = "") {
  const std::vector<std::string> before = JournalAlerts(FileBytes(out / ("before" + suffix + ".txt")));
  std::vector<std::string> after = JournalAlerts(FileBytes(out / ("after" + suffix + ".txt")));
  after.erase(after.begin(), after.begin() + static_cast<long>(std::min(before.size(), after.size())));
  return after;
}

inline std::unique_ptr<host::doc::Document> ReadDocument(const std::filesystem::path& file) {
  std::unique_ptr<host::doc::Document> doc;
  std::string why;
  EXPECT_TRUE(host::doc::ReadDocumentFile(file.string(), &doc, &why)) << why;
  return doc;
}

// Every barcode symbol group of the document (the groups tagged as a symbol's parent).
inline std::vector<const host::doc::Art*> SymbolGroups(const host::doc::Document& doc) {
  std::vector<const host::doc::Art*> groups;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (parent) groups.push_back(a);
  }
  return groups;
}

// The text of every barcode symbol group of the document, each rendered at dpi (600 unless the
// caller knows its symbols' narrowest elements need fewer) and read.
inline std::multiset<std::string> DecodedSymbols(const host::doc::Document& doc, double dpi = 600) {
  std::multiset<std::string> texts;
  for (const host::doc::Art* a : SymbolGroups(doc))
    for (const auto& d : testing_support::RenderAndDecode(doc, a, dpi)) texts.insert(d.text);
  return texts;
}

// Every barcode symbol of the document read where it is printed: the page's drawing (every object,
// so that art printed over a symbol spoils its reading) within the symbol's bounds and a margin for
// its light zones, read by zxing-cpp.
inline std::multiset<std::string> SymbolsReadOnThePage(const host::doc::Document& doc, double dpi = 600) {
  constexpr double kLightZonePt = 10;
  std::multiset<std::string> texts;
  for (const host::doc::Art* a : doc.AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    const auto b = host::doc::Bounds(*a, nullptr, true);
    if (!b) continue;
    const AIRealRect area{b->left - kLightZonePt, b->top + kLightZonePt, b->right + kLightZonePt, b->bottom - kLightZonePt};
    for (const auto& d : testing_support::Decode(host::render::RenderGray(doc, nullptr, area, dpi))) texts.insert(d.text);
  }
  return texts;
}

// The file names of the document's placed images.
inline std::multiset<std::string> PlacedImageNames(const host::doc::Document& doc) {
  std::multiset<std::string> names;
  for (const host::doc::Art* a : doc.AllArt())
    if (a->type == kPlacedArt) names.insert(std::filesystem::path(a->Detail().file).filename().string());
  return names;
}

// The pairs of the page's objects (each layer's top level: a symbol, an image, a text frame) whose
// drawn bounds overlap, named by their ids; bounds that only touch do not.
inline std::vector<std::string> OverlappingObjects(const host::doc::Document& doc) {
  constexpr double kTouchPt = 0.01;
  std::vector<std::pair<std::uint32_t, AIRealRect>> drawn;
  for (const auto& layer : doc.content().layers)
    for (const auto& a : layer->group->children)
      if (auto b = host::doc::Bounds(*a, nullptr, true)) drawn.push_back({a->id, *b});
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const AIRealRect& p = drawn[i].second;
      const AIRealRect& q = drawn[j].second;
      if (p.left < q.right - kTouchPt && q.left < p.right - kTouchPt && p.bottom < q.top - kTouchPt &&
          q.bottom < p.top - kTouchPt)
        pairs.push_back(std::to_string(drawn[i].first) + " and " + std::to_string(drawn[j].first));
    }
  return pairs;
}

// The EAN-13 text of 12 digits: the digits and their check digit.
inline std::string Ean13(const std::string& twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
  return twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace layout_test
