/*
 * Carries out the script's document actions on the host's current document, each returning an
 * empty text on success or the reason it failed. Options arrive as "key=value" words and are all
 * checked before anything changes, so a bad option leaves the documents as they were. Opening a
 * document or changing the selection then notifies the plug-in, and a plug-in error code becomes
 * the failure text; Dump streams the model's JSON through the host's whole-file writer and appends
 * the text focus to the root object.
 */
#include "cli/document_actions.h"

#include <charconv>
#include <cmath>

#include "host/doc/documents.h"
#include "host/doc/output.h"
#include "host/doc/json_write.h"
#include "host/doc/persist.h"
#include "host/render/render.h"
#include "host/whole_file.h"
#include "platform/suites/notifier.h"

namespace cli {

namespace {

// Points per millimetre: an inch is 25.4 mm and 72 pt, so the A4 default of 210 × 297 mm becomes
// about 595.28 × 841.89 pt.
constexpr double kDocPointsPerMm = 72 / 25.4;
constexpr double kA4WidthMm = 210, kA4HeightMm = 297;
constexpr double kMaxSideMm = 5779.558;  // 16383 pt

// Reads "key=number" (locale-independent); false when the text is not a number.
bool ReadNumber(const std::string& text, double* out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, *out);
  // The whole text must be consumed and the value finite: "12mm" stops early and fails, and "inf"
  // or "nan" parse but are refused.
  return ec == std::errc() && p == end && std::isfinite(*out);
}

host::doc::Document* Current(host::HostApp& app) { return host::doc::Documents(app).Current(); }

std::string Notify(host::PluginDriver& driver, const char* type) {
  AIErr e = driver.Notify(type);
  // kNoErr gives the empty success text; any other code is reported with the notifier's name, so
  // the failure says which message the plug-in refused.
  return e == kNoErr ? "" : "the plug-in returned " + std::to_string(e) + " to the notification \"" + type + "\"";
}

}  // namespace

std::string DocumentNew(host::HostApp& app, host::PluginDriver& driver, const std::vector<std::string>& options) {
  double width = kA4WidthMm, height = kA4HeightMm;
  AIDocumentColorModel model = kDocCMYKColorModel;
  for (auto& o : options) {
    const auto eq = o.find('=');
    // A word without '=' gets an empty value, which fails both the number and the colour checks; a
    // repeated key is accepted and the last one wins.
    const std::string key = o.substr(0, eq), value = eq == std::string::npos ? "" : o.substr(eq + 1);
    if (key == "width" || key == "height") {
      double v = 0;
      if (!ReadNumber(value, &v) || v <= 0 || v > kMaxSideMm)
        return key + " takes a length in millimetres above 0 and at most 5779.558";
      (key == "width" ? width : height) = v;
    } else if (key == "color") {
      if (value == "cmyk") model = kDocCMYKColorModel;
      else if (value == "rgb") model = kDocRGBColorModel;
      else if (value == "gray") model = kDocGrayColorModel;
      else return "color takes cmyk, rgb or gray";
    } else {
      return "document new takes width=MM, height=MM and color=cmyk|rgb|gray";
    }
  }
  // Sizes become points only after every option has passed, so a bad option creates no document.
  host::doc::Documents(app).New(width * kDocPointsPerMm, height * kDocPointsPerMm, model);
  return Notify(driver, kAIDocumentOpenedNotifier);
}

std::string DocumentOpen(host::HostApp& app, host::PluginDriver& driver, const std::filesystem::path& path) {
  host::doc::Document* doc = nullptr;
  std::string why;
  if (host::doc::Documents(app).Open(path.string(), &doc, &why) != kNoErr) return why;
  return Notify(driver, kAIDocumentOpenedNotifier);
}

std::string DocumentSave(host::HostApp& app, const std::filesystem::path& path) {
  auto* doc = Current(app);
  if (!doc) return "no document is open";
  std::string why;
  return host::doc::SaveDocument(app, *doc, path.string(), &why) == kNoErr ? "" : why;
}

std::string DocumentClose(host::HostApp& app) {
  auto* doc = Current(app);
  if (!doc) return "no document is open";
  host::doc::Documents(app).Close(*doc);
  return "";
}

std::string ExportDocument(host::HostApp& app, const std::filesystem::path& path, const std::vector<std::string>& options) {
  auto* doc = Current(app);
  if (!doc) return "no document is open";
  double dpi = 300;
  for (auto& o : options) {
    // Every option must be "dpi=N": any other word fails the whole export, and of several dpi
    // words the last is used.
    if (o.rfind("dpi=", 0) != 0 || !ReadNumber(o.substr(4), &dpi) || dpi <= 0 || dpi > 2400)
      return "export takes dpi=N (above 0, at most 2400)";
  }
  std::string why;
  if (!host::render::Export(*doc, path.string(), dpi, &why)) return why;
  app.journal.Record("document.export " + path.string());
  return "";
}

std::string Select(host::HostApp& app, host::PluginDriver& driver, const std::string& what) {
  auto* doc = Current(app);
  if (!doc) return "no document is open";
  if (what != "all" && what != "none") return "select takes all or none";
  // Both choices start by clearing the selection, so "all" replaces what was selected rather than
  // adding to it.
  doc->DeselectAll();
  if (what == "all") {
    // What the user can select: objects that are neither locked nor hidden, on editable, visible layers.
    for (auto* a : doc->AllArt()) {
      auto* layer = doc->LayerOf(*a);
      bool free = layer && layer->visible && !layer->locked;
      // The walk starts at the object itself and climbs its parents, so one locked or hidden
      // ancestor, such as a locked group, keeps the object out; it stops at once when the layer
      // has already ruled it out.
      for (auto* p = a; p && free; p = p->parent) free = !p->Has(kArtLocked) && !p->Has(kArtHidden);
      if (free) doc->SetAttr(*a, a->attr | kArtSelected);
    }
  }
  return Notify(driver, kAIArtSelectionChangedNotifier);
}

std::string Dump(host::HostApp& app, const std::filesystem::path& path) {
  auto* doc = Current(app);
  if (!doc) return "no document is open";
  // The model streamed into the file a chunk at a time (never held whole, as a tree or as text),
  // written whole beside it and moved over it. The text focus is the user interface's, not the
  // document's: dumped, never saved; it goes into the root object after the model's keys.
  std::string why;
  const AIErr e = host::WriteFileWhole(
      path.string(),
      [&](std::FILE* file, std::string*) {
        bool ok = true;
        std::string buffer;
        // Each chunk goes out but its last byte, so that the root's closing brace stays at hand.
        auto flush = [&](std::string& text) {
          // A chunk of fewer than two bytes is kept whole, since writing all but its last byte
          // would write nothing.
          if (text.size() < 2) return;
          const std::size_t out = text.size() - 1;
          if (ok && std::fwrite(text.data(), 1, out, file) != out) ok = false;
          // The unwritten byte stays at the front of the buffer, so after the model the buffer's
          // last byte is the root's closing brace.
          text.erase(0, out);
        };
        host::doc::JsonWriter writer(&buffer, false, flush);
        host::doc::WriteModelJson(*doc, writer);
        // The focus is spliced in only when the buffer still ends with '}'; otherwise it is left
        // out.
        if (doc->textFocus && !buffer.empty() && buffer.back() == '}') {
          nlohmann::json ranges = nlohmann::json::array();
          for (auto& [from, to] : doc->textFocus->ranges) ranges.push_back({from, to});
          const nlohmann::json focus = {{"story", doc->textFocus->frame}, {"selection", std::move(ranges)}};
          buffer.pop_back();
          buffer += ",\"textFocus\":" + focus.dump() + "}";
        }
        buffer.push_back('\n');
        // The result is false if any earlier chunk failed to write, since flush only records that
        // in ok.
        return ok && std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size();
      },
      host::TargetLink::kWrittenThrough, &why);
  return e == kNoErr ? "" : why;
}

std::string UndoLastStep(host::HostApp& app) {
  auto* doc = Current(app);
  if (!doc) return "no document is open";
  return host::doc::Documents(app).UndoLastStep(*doc) ? "" : "there is nothing to undo";
}

}  // namespace cli
