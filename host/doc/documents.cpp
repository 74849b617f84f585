/*
 * Keeps the host's open documents, each in an entry with a serial number, its finished undo steps
 * and at most one open step, plus the index of the current one. Handles for plug-ins pack an
 * entry's serial into the high 32 bits and an object or layer group id into the low ones, with bit
 * 31 marking layer handles, so a handle resolves only while its document is open. Before each
 * change a Begin call opens a step when none is open and records what that change can reach.
 * CloseSteps files open steps into the history and trims it, and the undo calls rebuild the
 * content from a step.
 */
#include "host/doc/documents.h"

#include <algorithm>
#include <filesystem>

#include "host/doc/persist.h"
#include "host/host_app.h"

namespace host::doc {

// Art and layer handles put the serial above the low 32 bits of a pointer-sized value, which needs
// pointers of at least 64 bits.
static_assert(sizeof(void*) >= 8, "handles carry a document serial and an object id");

namespace {
// Layer handles set this bit in the id half, and art handles are refused for ids above kMaxId, so
// Resolve and ResolveLayer tell the two kinds apart by this bit alone.
constexpr std::uintptr_t kLayerBit = std::uintptr_t{1} << 31;  // object ids stay below 2^31
constexpr std::uint32_t kMaxId = kMaxArtId;

// Serial in the high word, id in the low: serial 3 and id 5 give 0x0000000300000005.
std::uintptr_t Pack(std::uint32_t serial, std::uint32_t id) { return (std::uintptr_t{serial} << 32) | id; }
}  // namespace

DocumentList& Documents(HostApp& app) {
  // Made on the first call and kept in the app, so every later call returns the same list.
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

// current_ is -1 when no document is current, which gives null here.
Document* DocumentList::Current() const {
  return current_ >= 0 && static_cast<std::size_t>(current_) < entries_.size() ? entries_[current_]->doc.get()
                                                                                : nullptr;
}

void DocumentList::Activate(const Document& doc) {
  // A document not in the list leaves the current one as it was.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->doc.get() == &doc) current_ = static_cast<std::int32_t>(i);
}

Document& DocumentList::Adopt(std::unique_ptr<Document> doc) {
  auto e = std::make_unique<Entry>();
  // Serials start at 1 and only grow, so a closed document's serial is not given out again and its
  // stale handles resolve to null rather than to another document.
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

namespace {
// The path a file is known by, for telling whether two paths name one file.
std::filesystem::path SameFileKey(const std::string& path) {
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists; when it fails, the spelling is
  // only normalised.
  auto p = std::filesystem::weakly_canonical(path, ec);
  return ec ? std::filesystem::path(path).lexically_normal() : p;
}
}  // namespace

Document* DocumentList::FindByFile(const std::string& path) const {
  const auto key = SameFileKey(path);
  for (auto& e : entries_)
    if (!e->doc->filePath.empty() && SameFileKey(e->doc->filePath) == key) return e->doc.get();
  return nullptr;
}

AIErr DocumentList::Open(const std::string& path, Document** out, std::string* error, bool asCopy) {
  *out = nullptr;
  std::unique_ptr<Document> doc;
  std::string why;
  if (!ReadDocumentFile(path, &doc, &why)) {
    app_.journal.Record("document.open " + path + " failed: " + why);
    if (error) *error = why;
    return kFileErr;
  }
  if (asCopy) {
    // Without a file path the copy is never found by FindByFile.
    doc->filePath.clear();
    doc->fileFormat.clear();
  }
  app_.journal.Record(std::string(asCopy ? "document.open-copy " : "document.open ") + path);
  *out = &Adopt(std::move(doc));
  return kNoErr;
}

AIErr DocumentList::Save(Document& doc, const std::string& path, std::string* error) {
  std::string why;
  if (AIErr e = WriteDocumentFile(doc, path, &why); e != kNoErr) {
    app_.journal.Record("document.save " + path + " failed: " + why);
    if (error) *error = why;
    return e;
  }
  // The document takes the new file, format and unmodified state only after the write succeeded;
  // on failure it stays as it was.
  doc.filePath = path;
  doc.fileFormat = FormatForPath(path).name;
  doc.modified = false;
  app_.journal.Record("document.save " + path);
  return kNoErr;
}

AIErr DocumentList::WriteCopy(const Document& doc, const std::string& path, TargetLink links, std::string* error) {
  std::string why;
  if (AIErr e = WriteDocumentFile(doc, path, &why, links); e != kNoErr) {
    app_.journal.Record("document.writeCopy " + path + " failed: " + why);
    if (error) *error = why;
    return e;
  }
  app_.journal.Record("document.writeCopy " + path);
  return kNoErr;
}

void DocumentList::Close(const Document& doc) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e->doc.get() == &doc; });
  if (it == entries_.end()) return;
  const auto i = static_cast<std::int32_t>(it - entries_.begin());
  // Erasing the entry frees the document and its undo history, so pointers to that Document dangle
  // after this.
  entries_.erase(it);
  // Keeps current_ on the same document when one before it closes, and moves it to the previous
  // one when the current one closes. With three documents and current 2, closing 0 gives 1;
  // closing 0 while current is 0 gives -1, which the next line turns back into 0 if any remain.
  if (current_ >= i) --current_;
  if (current_ < 0 && !entries_.empty()) current_ = 0;
  app_.journal.Record("document.close");
}

AIArtHandle DocumentList::Handle(const Document& doc, const Art& art) const {
  Entry* e = EntryOf(doc);
  // Id 0 and ids above kMaxId get no handle, which keeps bit 31 of the id half free for layer
  // handles.
  if (!e || art.id == 0 || art.id > kMaxId) return nullptr;
  return reinterpret_cast<AIArtHandle>(Pack(e->serial, art.id));
}

Art* DocumentList::Resolve(AIArtHandle h, Document** doc) const {
  const auto v = reinterpret_cast<std::uintptr_t>(h);
  if (v & kLayerBit) return nullptr;
  Entry* e = EntryOf(static_cast<std::uint32_t>(v >> 32));
  if (!e) return nullptr;
  Art* art = e->doc->Find(static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
  // doc is written only when the object is found.
  if (art && doc) *doc = e->doc.get();
  return art;
}

AIDocumentHandle DocumentList::Handle(const Document& doc) const {
  Entry* e = EntryOf(doc);
  // A document handle is the serial alone, so its high 32 bits are zero, unlike art and layer
  // handles.
  return e ? reinterpret_cast<AIDocumentHandle>(std::uintptr_t{e->serial}) : nullptr;
}

Document* DocumentList::Resolve(AIDocumentHandle h) const {
  const auto v = reinterpret_cast<std::uintptr_t>(h);
  // Zero and anything wider than 32 bits, such as an art or layer handle, are refused.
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
  // Drops bit 31 to get the layer group's id back.
  const auto id = static_cast<std::uint32_t>(v & (kLayerBit - 1));
  for (auto& l : e->doc->content().layers)
    if (l->group->id == id) {
      if (doc) *doc = e->doc.get();
      return l.get();
    }
  return nullptr;
}

namespace {

// Estimates the settings part of a step: the Content itself, its artboard, swatch and spot arrays,
// artboard names, and for each layer its Layer, its group Art and its name, without the layer's
// objects.
std::size_t SettingsBytes(const Content& c) {
  std::size_t n = sizeof(Content) + c.artboards.size() * sizeof(Artboard) + c.swatches.size() * sizeof(Swatch) +
                  c.spots.size() * sizeof(SpotColor);
  for (auto& a : c.artboards) n += a.name.capacity();
  for (auto& l : c.layers) n += sizeof(Layer) + sizeof(Art) + l->name.capacity();
  return n;
}

// The object at the top of a layer that holds art; null for a layer group or art on no layer.
const Art* TopLevelOf(const Art& art) {
  // Walks up until the parent is a layer group, so a path inside a group on a layer gives the
  // group. A chain that ends without meeting a layer group gives null.
  if (art.layerGroup) return nullptr;
  const Art* top = &art;
  while (top->parent && !top->parent->layerGroup) top = top->parent;
  return top->parent ? top : nullptr;
}

// The document before the step, from the document now (whose objects it takes) and what the step
// recorded (which it uses up).
Content Rebuild(Content&& now, UndoStep&& step) {
  // A whole step already holds the entire earlier document, so the current content is discarded.
  if (step.whole) return std::move(step.before);
  // The layers of out come from before and hold no objects; each is refilled below from the live
  // layer with the same group id.
  Content out = std::move(step.before);
  for (auto& layer : out.layers) {
    Art& group = *layer->group;
    Art* liveGroup = nullptr;
    for (auto& l : now.layers)
      if (l->group->id == group.id) liveGroup = l->group.get();
    if (!liveGroup) continue;  // cannot happen: a layer is never taken away within a step
    // Prefers the step's copy of an object, which is how it was before the step, over the live
    // one.
    auto take = [&](std::unique_ptr<Art> obj) {
      if (auto s = step.saved.find(obj->id); s != step.saved.end()) obj = std::move(s->second);
      obj->parent = &group;
      group.children.push_back(std::move(obj));
    };
    if (auto order = step.topLevel.find(group.id); order != step.topLevel.end()) {
      // Objects were taken away or restacked: the recorded order, from the copies or the layer.
      std::unordered_map<std::uint32_t, std::unique_ptr<Art>*> live;
      // Maps ids to slots in the live list; taking an object moves it out and leaves its slot
      // null.
      for (auto& c : liveGroup->children) live.emplace(c->id, &c);
      // Only ids recorded by RecordLayerOrder come back, so objects made during the step are left
      // out and objects taken away return from their saved copies.
      for (std::uint32_t id : order->second) {
        if (auto s = step.saved.find(id); s != step.saved.end()) {
          auto obj = std::move(s->second);
          obj->parent = &group;
          group.children.push_back(std::move(obj));
        } else if (auto l = live.find(id); l != live.end() && *l->second) {
          take(std::move(*l->second));
        }
      }
    } else {
      // Only new objects came: the layer's objects but those, in their order.
      group.children.reserve(liveGroup->children.size());
      // Objects with ids from firstNewId on were made during the step and are dropped; the rest
      // keep their current order.
      for (auto& c : liveGroup->children)
        if (c->id < step.firstNewId) take(std::move(c));
    }
  }
  return out;
}

}  // namespace

std::size_t ApproximateBytes(const Art& a) {
  // Children count as their pointer slots here plus each child's own estimate below; story entries
  // count 8 bytes each.
  std::size_t n = sizeof(Art) + a.segments.BlockBytes() + a.children.capacity() * sizeof(void*) + a.tags.BlockBytes();
  if (a.HasDetail()) {
    const ArtDetail& d = a.Detail();
    n += sizeof(ArtDetail) + d.file.capacity() + d.text.story.Size() * 8 + d.text.thread.capacity() * sizeof(std::uint32_t);
  }
  for (auto& t : a.tags) n += t.key.BlockBytes() + t.text.BlockBytes();
  for (auto& c : a.children) n += ApproximateBytes(*c);
  return n;
}

DocumentList::Entry* DocumentList::OpenStep(Document& doc) {
  Entry* e = EntryOf(doc);
  // Every change marks the document modified, even when it is not in the list or a step is already
  // open.
  doc.modified = true;
  // An open step is used as it is: only the first change after a boundary captures the settings.
  if (!e || e->open) return e;
  e->open = UndoStep{};
  UndoStep& step = *e->open;
  const Content& c = doc.content();
  step.before = c.WithoutArt();
  // Every object with an id from here on is made during this step.
  step.firstNewId = c.nextId;
  step.bytes += SettingsBytes(step.before);
  // Text set while no step was open labels this step and is used up.
  if (pendingText_) {
    step.undoText = pendingText_->first;
    step.redoText = pendingText_->second;
    pendingText_.reset();
  }
  app_.journal.Record("undo.open");
  return e;
}

void DocumentList::RecordWhole(Entry& e, const Document& doc) {
  UndoStep& step = *e.open;
  if (step.whole) return;
  Content copy = doc.content();
  // Rebuild gives the document as it was at the step's start from a copy of the current content
  // plus what the step recorded so far, so changes already made in the step do not reach the whole
  // record. The maps moved out by Rebuild are then cleared and the bytes counted afresh.
  step.before = Rebuild(std::move(copy), std::move(step));
  step.whole = true;
  step.saved.clear();
  step.topLevel.clear();
  step.bytes = SettingsBytes(step.before);
  for (auto& l : step.before.layers) step.bytes += ApproximateBytes(*l->group);
}

void DocumentList::BeginChange(Document& doc) {
  if (Entry* e = OpenStep(doc)) RecordWhole(*e, doc);
}

void DocumentList::BeginSettingsChange(Document& doc) { OpenStep(doc); }

void DocumentList::BeginArtChange(Document& doc, const Art& art) {
  Entry* e = OpenStep(doc);
  if (!e || e->open->whole) return;
  // A layer group's change may reach every object on the layer, so the whole document is recorded.
  if (art.layerGroup) return RecordWhole(*e, doc);  // everything on the layer may change
  const Art* top = TopLevelOf(art);
  UndoStep& step = *e->open;
  // Nothing is copied for art on no layer, for an object made during the step (Rebuild drops it
  // anyway), or for one already copied, whose first copy is the state before the step.
  if (!top || top->id >= step.firstNewId || step.saved.contains(top->id)) return;
  auto copy = top->Clone();
  step.bytes += ApproximateBytes(*copy);
  step.saved.emplace(top->id, std::move(copy));
}

void DocumentList::RecordLayerOrder(Entry& e, const Art& layerGroup) {
  UndoStep& step = *e.open;
  // Only a layer's first recorded order counts; later calls would capture orders from inside the
  // step.
  if (step.whole || step.topLevel.contains(layerGroup.id)) return;
  auto& ids = step.topLevel[layerGroup.id];
  ids.reserve(layerGroup.children.size());
  // Objects made during the step are not part of the document before it.
  for (auto& obj : layerGroup.children)
    if (obj->id < step.firstNewId) ids.push_back(obj->id);
  step.bytes += ids.capacity() * sizeof(std::uint32_t);
}

void DocumentList::BeginChildrenChange(Document& doc, const Art& container) {
  // New objects at the top of a layer are told apart by their ids.
  if (container.layerGroup) OpenStep(doc);
  else BeginArtChange(doc, container);
}

void DocumentList::BeginMove(Document& doc, const Art& art, const Art& container) {
  BeginArtChange(doc, art);
  Entry* e = EntryOf(doc);
  // e is null when doc is not in the list, and then no layer order can be recorded.
  if (!e || !e->open) return;
  // Leaving a layer restacks it, and arriving at a layer restacks that one too, while arriving
  // inside other art changes that art's top-level object.
  if (art.parent && art.parent->layerGroup) RecordLayerOrder(*e, *art.parent);
  if (container.layerGroup) RecordLayerOrder(*e, container);
  else BeginArtChange(doc, container);
}

void DocumentList::BeginDisposal(Document& doc, const Art& art) {
  BeginArtChange(doc, art);
  if (Entry* e = EntryOf(doc); e && e->open && art.parent && art.parent->layerGroup) RecordLayerOrder(*e, *art.parent);
  // A frame that leaves its thread changes the frames that stay.
  std::vector<const Art*> todo{&art};
  // Walks art and everything inside it; for each text frame, the thread's head and every frame
  // listed in its thread are recorded through their top-level objects.
  while (!todo.empty()) {
    const Art* a = todo.back();
    todo.pop_back();
    for (auto& c : a->children) todo.push_back(c.get());
    if (a->type != kTextFrameArt) continue;
    if (a->Detail().text.threadHead)
      if (const Art* head = doc.Find(a->Detail().text.threadHead)) BeginArtChange(doc, *head);
    for (std::uint32_t id : a->Detail().text.thread)
      if (const Art* f = doc.Find(id)) BeginArtChange(doc, *f);
  }
}

void DocumentList::Dispose(Document& doc, Art& art) {
  // Only objects directly on a layer can be kept themselves; for others e stays null and the plain
  // path below is taken.
  Entry* e = art.parent && art.parent->layerGroup ? OpenStep(doc) : nullptr;
  UndoStep* step = e && !e->open->whole ? &*e->open : nullptr;
  if (!step || art.id >= step->firstNewId || step->saved.contains(art.id)) {
    BeginDisposal(doc, art);
    doc.Dispose(art);
    return;
  }
  // The place is held, so that the frames of art's threads recorded below do not copy art.
  auto& kept = step->saved[art.id];
  BeginDisposal(doc, art);
  // Take moves art out of the document into the step, saving a copy.
  kept = doc.Take(art);
  if (kept) step->bytes += ApproximateBytes(*kept);
  else step->saved.erase(art.id);  // not in its layer's list: nothing was taken
}

UndoLimits DocumentList::Limits() const {
  UndoLimits limits;
  std::int32_t v = 0;
  // A preference counts only when it reads without error and is positive; otherwise the UndoLimits
  // default stays.
  if (app_.preferences.Get("undo", "steps", &v) == kNoErr && v > 0) limits.steps = static_cast<std::size_t>(v);
  if (app_.preferences.Get("undo", "megabytes", &v) == kNoErr && v > 0)
    limits.bytes = static_cast<std::size_t>(v) << 20;
  return limits;
}

void DocumentList::Trim(Entry& e) {
  const UndoLimits limits = Limits();
  std::size_t bytes = 0;
  for (auto& s : e.past) bytes += s.bytes;
  std::size_t n = 0;
  // The newest step stays, whatever it holds.
  while (e.past.size() > 1 && (e.past.size() > limits.steps || bytes > limits.bytes)) {
    bytes -= e.past.front().bytes;
    e.past.pop_front();
    ++n;
  }
  if (n == 0) return;
  dropped_ += n;
  app_.journal.Record("undo.dropped " + std::to_string(n));
}

void DocumentList::SetUndoText(std::u16string undo, std::u16string redo) {
  app_.journal.Record("undo.text " + ToUtf8(undo));
  Document* doc = Current();
  Entry* e = doc ? EntryOf(*doc) : nullptr;
  // Without an open step on the current document, the texts wait for the next step OpenStep opens,
  // whichever document it belongs to.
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
  doc->content() = Rebuild(std::move(doc->content()), std::move(*e->open));
  doc->content().nextId = next;
  doc->Reindex();
  // The open step was consumed by Rebuild and is dropped; it does not enter the history.
  e->open.reset();
  app_.journal.Record("undo.changes");
  return true;
}

void DocumentList::CloseStepOf(Entry& e) {
  if (!e.open) return;
  app_.journal.Record("undo.step " + ToUtf8(e.open->undoText));
  e.past.push_back(std::move(*e.open));
  e.open.reset();
  // Trim runs only when a step is filed, so histories shrink at step boundaries.
  Trim(e);
}

void DocumentList::CloseSteps() {
  for (auto& e : entries_) CloseStepOf(*e);
  // Pending text is dropped at the boundary so it cannot label a later step.
  pendingText_.reset();
}

void DocumentList::CloseStep(Document& doc) {
  if (Entry* e = EntryOf(doc)) CloseStepOf(*e);
}

std::size_t DocumentList::HeldSteps() const {
  std::size_t n = 0;
  // An open step counts as one.
  for (auto& e : entries_) n += e->past.size() + (e->open ? 1 : 0);
  return n;
}

bool DocumentList::UndoLastStep(Document& doc) {
  Entry* e = EntryOf(doc);
  if (!e) return false;
  if (e->open) {
    // The open step is filed without Trim and is then undone at once as the last step.
    e->past.push_back(std::move(*e->open));
    e->open.reset();
  }
  if (e->past.empty()) return false;
  const auto next = doc.content().nextId;
  UndoStep step = std::move(e->past.back());
  // The undone step leaves the history and is destroyed at the end of this call.
  e->past.pop_back();
  doc.content() = Rebuild(std::move(doc.content()), std::move(step));
  doc.content().nextId = next;
  doc.Reindex();
  app_.journal.Record("undo.last " + ToUtf8(step.undoText));
  doc.modified = true;
  // The objects selected are those of the restored step: the plug-in is told once the host is idle.
  app_.QueueSelectionNotification();
  return true;
}

std::size_t DocumentList::PastSteps(const Document& doc) const {
  Entry* e = EntryOf(doc);
  return e ? e->past.size() : 0;
}

const UndoStep* DocumentList::LastStep(const Document& doc) const {
  Entry* e = EntryOf(doc);
  return e && !e->past.empty() ? &e->past.back() : nullptr;
}

std::int32_t HostArtboardLimit(const HostApp& app) { return app.Options().majorVersion < 22 ? 100 : 1000; }

}  // namespace host::doc
