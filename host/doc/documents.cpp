#include "host/doc/documents.h"

#include <algorithm>

#include "host/doc/persist.h"
#include "host/host_app.h"

namespace host::doc {

static_assert(sizeof(void*) >= 8, "handles carry a document serial and an object id");

namespace {
constexpr std::uintptr_t kLayerBit = std::uintptr_t{1} << 31;  // object ids stay below 2^31
constexpr std::uint32_t kMaxId = (1u << 31) - 1;

std::uintptr_t Pack(std::uint32_t serial, std::uint32_t id) { return (std::uintptr_t{serial} << 32) | id; }
}  // namespace

DocumentList& Documents(HostApp& app) {
  if (!app.documents) app.documents = std::make_shared<DocumentList>(app);
  return *app.documents;
}

DocumentList::Entry* DocumentList::EntryOf(const Document& doc) const {
  for (auto& e : entries_)
    if (e->doc.get() == &doc) return e.get();
  return nullptr;
}

DocumentList::Entry* DocumentList::EntryOf(std::uint32_t serial) const {
  for (auto& e : entries_)
    if (e->serial == serial) return e.get();
  return nullptr;
}

Document* DocumentList::Current() const {
  return current_ >= 0 && static_cast<std::size_t>(current_) < entries_.size() ? entries_[current_]->doc.get()
                                                                                : nullptr;
}

void DocumentList::Activate(const Document& doc) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->doc.get() == &doc) current_ = static_cast<std::int32_t>(i);
}

Document& DocumentList::Adopt(std::unique_ptr<Document> doc) {
  auto e = std::make_unique<Entry>();
  e->serial = nextSerial_++;
  e->doc = std::move(doc);
  entries_.push_back(std::move(e));
  current_ = static_cast<std::int32_t>(entries_.size()) - 1;
  return *entries_.back()->doc;
}

Document& DocumentList::New(double widthPt, double heightPt, AIDocumentColorModel model) {
  app_.journal.Record("document.new");
  return Adopt(std::make_unique<Document>(widthPt, heightPt, model));
}

AIErr DocumentList::Open(const std::string& path, Document** out, std::string* error) {
  *out = nullptr;
  std::unique_ptr<Document> doc;
  std::string why;
  if (!ReadDocumentFile(path, &doc, &why)) {
    app_.journal.Record("document.open " + path + " failed: " + why);
    if (error) *error = why;
    return kFileErr;
  }
  app_.journal.Record("document.open " + path);
  *out = &Adopt(std::move(doc));
  return kNoErr;
}

AIErr DocumentList::Save(Document& doc, const std::string& path, std::string* error) {
  std::string why;
  if (!WriteDocumentFile(doc, path, &why)) {
    app_.journal.Record("document.save " + path + " failed: " + why);
    if (error) *error = why;
    return kFileErr;
  }
  doc.filePath = path;
  doc.fileFormat = kDocumentFormat;
  doc.modified = false;
  app_.journal.Record("document.save " + path);
  return kNoErr;
}

void DocumentList::Close(const Document& doc) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e->doc.get() == &doc; });
  if (it == entries_.end()) return;
  const auto i = static_cast<std::int32_t>(it - entries_.begin());
  entries_.erase(it);
  if (current_ >= i) --current_;
  if (current_ < 0 && !entries_.empty()) current_ = 0;
  app_.journal.Record("document.close");
}

AIArtHandle DocumentList::Handle(const Document& doc, const Art& art) const {
  Entry* e = EntryOf(doc);
  if (!e || art.id == 0 || art.id > kMaxId) return nullptr;
  return reinterpret_cast<AIArtHandle>(Pack(e->serial, art.id));
}

Art* DocumentList::Resolve(AIArtHandle h, Document** doc) const {
  const auto v = reinterpret_cast<std::uintptr_t>(h);
  if (v & kLayerBit) return nullptr;
  Entry* e = EntryOf(static_cast<std::uint32_t>(v >> 32));
  if (!e) return nullptr;
  Art* art = e->doc->Find(static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
  if (art && doc) *doc = e->doc.get();
  return art;
}

AIDocumentHandle DocumentList::Handle(const Document& doc) const {
  Entry* e = EntryOf(doc);
  return e ? reinterpret_cast<AIDocumentHandle>(std::uintptr_t{e->serial}) : nullptr;
}

Document* DocumentList::Resolve(AIDocumentHandle h) const {
  const auto v = reinterpret_cast<std::uintptr_t>(h);
  if (v == 0 || v > 0xFFFFFFFFu) return nullptr;
  Entry* e = EntryOf(static_cast<std::uint32_t>(v));
  return e ? e->doc.get() : nullptr;
}

AILayerHandle DocumentList::LayerHandle(const Document& doc, const Layer& layer) const {
  Entry* e = EntryOf(doc);
  if (!e) return nullptr;
  return reinterpret_cast<AILayerHandle>(Pack(e->serial, layer.group->id) | kLayerBit);
}

Layer* DocumentList::ResolveLayer(AILayerHandle h, Document** doc) const {
  const auto v = reinterpret_cast<std::uintptr_t>(h);
  if (!(v & kLayerBit)) return nullptr;
  Entry* e = EntryOf(static_cast<std::uint32_t>(v >> 32));
  if (!e) return nullptr;
  const auto id = static_cast<std::uint32_t>(v & (kLayerBit - 1));
  for (auto& l : e->doc->content().layers)
    if (l->group->id == id) {
      if (doc) *doc = e->doc.get();
      return l.get();
    }
  return nullptr;
}

void DocumentList::BeginChange(Document& doc) {
  Entry* e = EntryOf(doc);
  doc.modified = true;
  if (!e || e->open) return;
  e->open = UndoStep{};
  e->open->before = doc.content();
  if (pendingText_) {
    e->open->undoText = pendingText_->first;
    e->open->redoText = pendingText_->second;
    pendingText_.reset();
  }
  app_.journal.Record("undo.open");
}

void DocumentList::SetUndoText(std::u16string undo, std::u16string redo) {
  app_.journal.Record("undo.text " + ToUtf8(undo));
  Document* doc = Current();
  Entry* e = doc ? EntryOf(*doc) : nullptr;
  if (e && e->open) {
    e->open->undoText = std::move(undo);
    e->open->redoText = std::move(redo);
  } else {
    pendingText_.emplace(std::move(undo), std::move(redo));
  }
}

bool DocumentList::UndoOpenStep() {
  Document* doc = Current();
  Entry* e = doc ? EntryOf(*doc) : nullptr;
  if (!e || !e->open) return false;
  // The next id is kept, so that ids of undone objects are never given out again.
  const auto next = doc->content().nextId;
  doc->content() = std::move(e->open->before);
  doc->content().nextId = next;
  doc->Reindex();
  e->open.reset();
  app_.journal.Record("undo.changes");
  return true;
}

void DocumentList::CloseSteps() {
  for (auto& e : entries_) {
    if (!e->open) continue;
    app_.journal.Record("undo.step " + ToUtf8(e->open->undoText));
    e->past.push_back(std::move(*e->open));
    e->open.reset();
  }
  pendingText_.reset();
}

bool DocumentList::UndoLastStep(Document& doc) {
  Entry* e = EntryOf(doc);
  if (!e) return false;
  if (e->open) {
    e->past.push_back(std::move(*e->open));
    e->open.reset();
  }
  if (e->past.empty()) return false;
  const auto next = doc.content().nextId;
  doc.content() = std::move(e->past.back().before);
  doc.content().nextId = next;
  doc.Reindex();
  app_.journal.Record("undo.last " + ToUtf8(e->past.back().undoText));
  e->past.pop_back();
  doc.modified = true;
  return true;
}

std::size_t DocumentList::PastSteps(const Document& doc) const {
  Entry* e = EntryOf(doc);
  return e ? e->past.size() : 0;
}

std::optional<UndoStep> DocumentList::LastStep(const Document& doc) const {
  Entry* e = EntryOf(doc);
  if (!e || e->past.empty()) return std::nullopt;
  return e->past.back();
}

}  // namespace host::doc
