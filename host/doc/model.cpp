/*
 * Holds a document's object tree and the lookups kept beside it. ArtList stores children in a
 * vector with empty slots at its front, so an insertion or erasure in the front half shifts only
 * the objects before the place, and each object's slot field lets IndexOf find it without a
 * search. ArtIndex maps ids to objects through pages of kPageSize entries, found in an
 * open-addressing table of page numbers. Document keeps both in step with the tree: Insert, Move
 * and Take pass objects through Index and Unindex, which also maintain the selected set and count
 * selection changes.
 */
#include "host/doc/model.h"

#include <algorithm>
#include <bit>

#include "host/text/doc_text.h"

namespace host::doc {

ArtList::~ArtList() = default;

// An empty list owns no Rep; the first insertion makes one and clear drops it.
ArtList::Rep& ArtList::Made() {
  if (!rep_) rep_ = std::make_unique<Rep>();
  return *rep_;
}

// The head empty slots come first, so head + n lets the list hold n objects in all without
// growing.
void ArtList::reserve(std::size_t n) { Made().slots.reserve(rep_->head + n); }

void ArtList::clear() { rep_.reset(); }

// Each object's slot is its position in slots, head counted; every move of objects renumbers the
// range it touched, which IndexOf relies on.
void ArtList::Renumber(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (rep_->slots[i]) rep_->slots[i]->slot = static_cast<std::uint32_t>(i);
}

void ArtList::push_back(value_type art) {
  auto& slots = Made().slots;
  slots.push_back(std::move(art));
  Renumber(slots.size() - 1, slots.size());
}

ArtList::iterator ArtList::insert(const_iterator pos, value_type art) {
  const auto i = static_cast<std::size_t>(pos - begin());
  const std::size_t n = size();
  Rep& r = Made();
  // Back half or empty list: the vector's own insert shifts the objects after the place, which are
  // then renumbered.
  if (n == 0 || i > n / 2) {
    auto at = r.slots.insert(r.slots.begin() + static_cast<std::ptrdiff_t>(r.head + i), std::move(art));
    Renumber(r.head + i, r.slots.size());
    return at;
  }
  // For example n = 10, i = 2, head = 0: ten empty slots go in front (head 10), the objects at 10
  // and 11 move to 9 and 10, head becomes 9 and the new object lands at 11.
  if (r.head == 0) {
    // Room before the first object, as much as the objects take (amortised like the vector's own
    // growth at the end).
    const std::size_t room = std::max<std::size_t>(n, 4);
    std::vector<value_type> grown;
    // Keeps the spare capacity the vector had at its back beyond the new front room.
    grown.reserve(room + r.slots.capacity());
    grown.resize(room);
    for (auto& a : r.slots) grown.push_back(std::move(a));
    r.slots = std::move(grown);
    r.head = room;
    Renumber(r.head, r.slots.size());
  }
  // The objects before the place move one slot towards the front.
  const auto first = r.slots.begin() + static_cast<std::ptrdiff_t>(r.head);
  std::move(first, first + static_cast<std::ptrdiff_t>(i), first - 1);
  --r.head;
  auto at = r.slots.begin() + static_cast<std::ptrdiff_t>(r.head + i);
  *at = std::move(art);
  // Only the shifted objects and the new one changed slot.
  Renumber(r.head, r.head + i + 1);
  return at;
}

ArtList::iterator ArtList::erase(const_iterator pos) {
  const auto i = static_cast<std::size_t>(pos - begin());
  const std::size_t n = size();
  Rep& r = *rep_;
  // A one-object list always takes this path (0 >= 0), so the front path runs only with two or
  // more objects.
  if (i >= n / 2) {
    auto after = r.slots.erase(r.slots.begin() + static_cast<std::ptrdiff_t>(r.head + i));
    Renumber(r.head + i, r.slots.size());
    // When the last object goes the Rep is dropped, as for a fresh list.
    if (r.slots.size() == r.head) {
      clear();
      return end();
    }
    return after;
  }
  // The objects before the place move one slot towards the back, over the one that goes.
  const auto first = r.slots.begin() + static_cast<std::ptrdiff_t>(r.head);
  // Example n = 6, i = 1, head = 0: slots[0] moves onto slots[1], destroying the erased object,
  // slots[0] is emptied, head becomes 1, and the result points at the object that followed.
  std::move_backward(first, first + static_cast<std::ptrdiff_t>(i), first + static_cast<std::ptrdiff_t>(i) + 1);
  first->reset();
  ++r.head;
  Renumber(r.head, r.head + i);
  return begin() + static_cast<std::ptrdiff_t>(i);
}

ArtList::value_type ArtList::release(const_iterator pos) {
  // Turns the const iterator into a mutable one; the object is moved out first, so erase drops
  // only an empty pointer.
  auto at = begin() + (pos - begin());
  value_type art = std::move(*at);
  erase(at);
  return art;
}

std::size_t ArtList::IndexOf(const Art* art) const {
  if (!rep_ || !art) return size();
  const std::size_t at = art->slot;
  // Constant time through the object's slot, checked against that slot's content; a null object,
  // an empty list or an object held elsewhere gives size().
  return at >= rep_->head && at < rep_->slots.size() && rep_->slots[at].get() == art ? at - rep_->head : size();
}

// ---- index

ArtIndex::Page* ArtIndex::FindPage(std::uint32_t number) const {
  if (numbers_.empty()) return nullptr;
  // Probing ends at the first empty slot; PageFor keeps at most three quarters of the slots used,
  // so one always exists.
  for (std::size_t i = Home(number);; i = (i + 1) & Mask()) {
    if (!pages_[i]) return nullptr;
    if (numbers_[i] == number) return pages_[i];
  }
}

Art* ArtIndex::Find(std::uint32_t id) const {
  // The high bits of the id choose the page, the low bits the entry inside it.
  const Page* page = FindPage(id >> kPageBits);
  return page ? page->arts[id & (kPageSize - 1)] : nullptr;
}

void ArtIndex::Place(std::uint32_t number, Page* page) {
  // Takes the first empty slot from the home; the number must not be in the table yet.
  std::size_t i = Home(number);
  while (pages_[i]) i = (i + 1) & Mask();
  numbers_[i] = number;
  pages_[i] = page;
}

ArtIndex::Page& ArtIndex::PageFor(std::uint32_t number) {
  if (Page* page = FindPage(number)) return *page;
  // Grows before the new page passes three quarters: at 16 slots the thirteenth page (4 × 13 = 52
  // > 48) doubles the table to 32; an empty table starts at 16.
  if (4 * (pageCount_ + 1) > 3 * numbers_.size()) Resize(std::max<std::size_t>(16, numbers_.size() * 2));
  auto made = std::make_unique<Page>();
  Place(number, made.get());
  ++pageCount_;
  // The table owns its pages through raw pointers; DropPage and Clear delete them.
  return *made.release();
}

void ArtIndex::Put(Art* art) {
  Page& page = PageFor(art->id >> kPageBits);
  Art*& slot = page.arts[art->id & (kPageSize - 1)];
  // Counts rise only when the entry was empty, so a second object under the same id replaces the
  // first without changing them.
  if (!slot) {
    ++page.count;
    ++count_;
  }
  slot = art;
}

void ArtIndex::Erase(std::uint32_t id) {
  Page* page = FindPage(id >> kPageBits);
  if (!page) return;
  Art*& slot = page->arts[id & (kPageSize - 1)];
  if (!slot) return;
  slot = nullptr;
  --count_;
  // A page goes as soon as its last object does.
  if (--page->count == 0) DropPage(id >> kPageBits);
}

void ArtIndex::DropPage(std::uint32_t number) {
  std::size_t i = Home(number);
  while (numbers_[i] != number || !pages_[i]) i = (i + 1) & Mask();
  delete pages_[i];
  --pageCount_;
  // Linear probing without tombstones: the entries after the hole that may not stay behind it
  // move into it.
  for (std::size_t j = (i + 1) & Mask(); pages_[j]; j = (j + 1) & Mask()) {
    const std::size_t home = Home(numbers_[j]);
    // The entry at j may move to i when its home is not cyclically within (i, j].
    const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (stays) continue;
    numbers_[i] = numbers_[j];
    pages_[i] = pages_[j];
    i = j;
  }
  numbers_[i] = 0;
  pages_[i] = nullptr;
  // A table far larger than its pages (after a large symbol went) is made smaller.
  if (numbers_.size() > 64 && 8 * pageCount_ < numbers_.size()) Resize(numbers_.size() / 4);
}

void ArtIndex::Clear() {
  for (Page* p : pages_) delete p;
  numbers_.clear();
  pages_.clear();
  pageCount_ = 0;
  count_ = 0;
  shift_ = 64;
}

void ArtIndex::Resize(std::size_t slots) {
  std::vector<std::uint32_t> oldNumbers = std::move(numbers_);
  std::vector<Page*> oldPages = std::move(pages_);
  numbers_.assign(slots, 0);
  pages_.assign(slots, nullptr);
  // The shift comes from the power of two that slots is; 16 and its doublings and quarterings all
  // are.
  shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots));
  for (std::size_t i = 0; i < oldPages.size(); ++i)
    if (oldPages[i]) Place(oldNumbers[i], oldPages[i]);
}

// ---- objects

const ArtDetail& Art::NoDetail() {
  static const ArtDetail none;
  return none;
}

ArtDetail& Art::EditDetail() {
  if (!detail_) detail_ = std::make_unique<ArtDetail>();
  return *detail_;
}

std::unique_ptr<Art> Art::Clone(std::uint32_t* next) const {
  auto copy = std::make_unique<Art>();
  // With next, the copy and everything in it take consecutive ids from *next in preorder, leaving
  // *next past the last; without it every id is kept, as Content's copy needs.
  copy->id = next ? (*next)++ : id;
  copy->attr = attr;
  copy->type = type;
  copy->blendMode = blendMode;
  copy->layerGroup = layerGroup;
  copy->closed = closed;
  copy->guide = guide;
  copy->centerPointVisible = centerPointVisible;
  copy->opacity = opacity;
  copy->style = style;
  copy->tags = tags;
  copy->segments = segments;
  if (detail_) {
    copy->detail_ = std::make_unique<ArtDetail>(*detail_);
    if (next) {
      // A copy with fresh ids leaves its thread (the ids it names are the original's).
      copy->detail_->text.threadHead = 0;
      copy->detail_->text.thread.clear();
    }
  }
  if (!children.empty()) {
    copy->children.reserve(children.size());
    for (auto& c : children) {
      auto cc = c->Clone(next);
      // Children point at their new parent; the top copy's parent is left for whoever places it.
      cc->parent = copy.get();
      copy->children.push_back(std::move(cc));
    }
  }
  return copy;
}

const Tag* Art::FindTag(std::string_view key) const {
  for (auto& t : tags)
    if (t.key == key) return &t;
  return nullptr;
}

Tag* Art::FindTag(std::string_view key) {
  // The tag belongs to this object, which is not const here, so the const search is reused.
  return const_cast<Tag*>(static_cast<const Art*>(this)->FindTag(key));
}

bool Art::Selected() const {
  // A container counts as selected when anything at any depth inside it is.
  if (Has(kArtSelected)) return true;
  for (auto& c : children)
    if (c->Selected()) return true;
  return false;
}

Content Content::WithoutArt() const {
  const Content& c = *this;
  Content out;
  out.colorModel = c.colorModel;
  out.alignToPixelGrid = c.alignToPixelGrid;
  out.rulerUnits = c.rulerUnits;
  out.currentLayer = c.currentLayer;
  out.artboards = c.artboards;
  out.activeArtboard = c.activeArtboard;
  out.artboardLimit = c.artboardLimit;
  out.viewBounds = c.viewBounds;
  out.canvas = c.canvas;
  out.bleed = c.bleed;
  out.currentStyle = c.currentStyle;
  out.swatches = c.swatches;
  out.spots = c.spots;
  out.patterns = c.patterns;
  out.gradients = c.gradients;
  out.nextId = c.nextId;
  // Each layer keeps only its group's own fields; the objects inside are left out.
  for (auto& l : c.layers) {
    auto copy = std::make_unique<Layer>();
    copy->name = l->name;
    copy->visible = l->visible;
    copy->locked = l->locked;
    copy->group = std::make_unique<Art>();
    const Art& g = *l->group;
    copy->group->id = g.id;
    copy->group->type = g.type;
    copy->group->attr = g.attr;
    copy->group->layerGroup = g.layerGroup;
    copy->group->tags = g.tags;
    copy->group->opacity = g.opacity;
    out.layers.push_back(std::move(copy));
  }
  return out;
}

Content::Content(const Content& o) : Content(o.WithoutArt()) {
  // Each stub group is replaced by a full clone with the same ids.
  for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->group = o.layers[i]->group->Clone();
}

Content& Content::operator=(const Content& o) {
  // Self-assignment is skipped; otherwise a full copy is built and then assigned in.
  if (this != &o) *this = Content(o);
  return *this;
}

Document::Document(double widthPt, double heightPt, AIDocumentColorModel model) {
  content_.colorModel = model;
  content_.artboards.push_back({{0, heightPt, widthPt, 0}, "Artboard 1"});
  // The window shows the page with a margin around it.
  content_.viewBounds = {-36, heightPt + 36, widthPt + 36, -36};
  AddLayer("Layer 1");
}

Document::Document(Content content) : content_(std::move(content)) {
  // Rebuilds the index, the selected set and every parent pointer below the layer groups from the
  // tree as given.
  Reindex();
  selectionNotified = selectionChanges;  // what a document opens with is no change
}

void Document::Reindex() {
  index_.Clear();
  selected_.clear();
  for (auto& l : content_.layers) Index(*l->group);
  // One change on top of those Index counted for each selected object.
  ++selectionChanges;
}

void Document::Index(Art& art) {
  index_.Put(&art);
  if (art.Has(kArtSelected) && selected_.insert(&art).second) ++selectionChanges;
  for (auto& c : art.children) {
    // Parent pointers of the whole subtree are set here; the object's own parent is set by Insert.
    c->parent = &art;
    Index(*c);
  }
}

void Document::Unindex(const Art& art) {
  index_.Erase(art.id);
  // Dropping a selected object from the set counts as a selection change.
  if (selected_.erase(const_cast<Art*>(&art))) ++selectionChanges;
  for (auto& c : art.children) Unindex(*c);
}

Art* Document::Find(std::uint32_t id) const { return index_.Find(id); }

Layer& Document::AddLayer(const std::string& name) {
  auto layer = std::make_unique<Layer>();
  layer->name = name;
  layer->group = std::make_unique<Art>();
  layer->group->id = content_.nextId++;
  layer->group->layerGroup = true;
  Index(*layer->group);
  // The new layer goes in at index 0 and becomes current; every other layer's index rises by one.
  content_.layers.insert(content_.layers.begin(), std::move(layer));
  content_.currentLayer = 0;
  return *content_.layers.front();
}

std::int32_t Document::LayerIndex(const Layer& layer) const {
  for (std::size_t i = 0; i < content_.layers.size(); ++i)
    if (content_.layers[i].get() == &layer) return static_cast<std::int32_t>(i);
  return -1;
}

Layer* Document::CurrentLayer() const {
  auto i = content_.currentLayer;
  return i >= 0 && static_cast<std::size_t>(i) < content_.layers.size() ? content_.layers[i].get() : nullptr;
}

Layer* Document::LayerOf(const Art& art) const {
  const Art* a = &art;
  while (a->parent) a = a->parent;
  for (auto& l : content_.layers)
    if (l->group.get() == a) return l.get();
  return nullptr;
}

Art* Document::PlaceFor(AIArtType type, AIPaintOrder order, Art* prep, std::size_t* at) const {
  if (!prep) {
    Layer* layer = CurrentLayer();
    if (!layer) return nullptr;
    prep = layer->group.get();
    if (order == kPlaceAbove || order == kPlaceBelow) order = kPlaceInsideOnTop;
  }
  Art* parent = nullptr;
  if (order == kPlaceInsideOnTop || order == kPlaceInsideOnBottom) {
    if (!prep->IsContainer()) return nullptr;
    // Inside on top is index 0 of the children, inside on bottom the end.
    parent = prep;
    *at = order == kPlaceInsideOnTop ? 0 : parent->children.size();
  } else if (order == kPlaceAbove || order == kPlaceBelow) {
    // Above takes prep's own index, so the new object stands before it; below takes the index
    // after it.
    parent = prep->parent;
    if (!parent) return nullptr;  // nothing beside a layer group
    *at = parent->children.IndexOf(prep) + (order == kPlaceBelow ? 1 : 0);
  } else {
    return nullptr;
  }
  // A compound path holds paths only.
  if (parent->type == kCompoundPathArt && type != kPathArt) return nullptr;
  return parent;
}

bool Document::CanPlace(AIArtType type, AIPaintOrder order, const Art* prep) const {
  std::size_t at = 0;
  return PlaceFor(type, order, const_cast<Art*>(prep), &at) != nullptr;
}

const Art* Document::ContainerFor(AIArtType type, AIPaintOrder order, const Art* prep) const {
  std::size_t at = 0;
  return PlaceFor(type, order, const_cast<Art*>(prep), &at);
}

bool Document::CanMove(const Art& art, AIPaintOrder order, const Art& prep) const {
  if (art.layerGroup || !art.parent || &art == &prep) return false;
  // Walking up from prep refuses a move into the object itself or anything inside it.
  for (const Art* a = &prep; a; a = a->parent)
    if (a == &art) return false;  // not into itself
  return CanPlace(art.type, order, &prep);
}

bool Document::Insert(std::unique_ptr<Art>& art, AIPaintOrder order, Art* prep) {
  std::size_t at = 0;
  // art is taken by reference: on refusal it stays with the caller, on success it moves into the
  // parent.
  Art* parent = PlaceFor(art->type, order, prep, &at);
  if (!parent) return false;
  art->parent = parent;
  Index(*art);
  parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), std::move(art));
  return true;
}

namespace {
// The objects of art and everything inside it: the ids a copy of it takes.
std::uint64_t CountArt(const Art& art) {
  std::uint64_t n = 1;
  for (const auto& c : art.children) n += CountArt(*c);
  return n;
}
}  // namespace

bool Document::IdsLeft(std::uint64_t count) const {
  // In 64 bits kMaxArtId - nextId + 1 cannot overflow; with nextId equal to kMaxArtId exactly one
  // id is left.
  return content_.nextId <= kMaxArtId && count <= std::uint64_t{kMaxArtId} - content_.nextId + 1;
}

bool Document::IdsLeftForCopy(const Art& art) const { return IdsLeft(CountArt(art)); }

Art* Document::NewArt(AIArtType type, AIPaintOrder order, Art* prep) {
  // A plug-in object takes three ids: its own and its two groups'.
  if (!IdsLeft(type == kPluginArt ? 3 : 1)) return nullptr;
  auto art = std::make_unique<Art>();
  art->id = content_.nextId;
  art->type = type;
  if (type == kPathArt) art->style = content_.currentStyle;  // shared until changed
  if (type == kPluginArt) {
    // A plug-in group holds its edit group (what it is made from) and its result group (what it
    // shows), in that order.
    for (std::uint32_t k = 1; k <= 2; ++k) {
      auto group = std::make_unique<Art>();
      group->id = content_.nextId + k;
      group->parent = art.get();
      art->children.push_back(std::move(group));
    }
  }
  // The raw pointer is taken before Insert moves art away.
  Art* raw = art.get();
  if (!Insert(art, order, prep)) return nullptr;
  // nextId moves only once the object is placed, so a refused placement uses no ids.
  content_.nextId += 1 + static_cast<std::uint32_t>(raw->children.size());
  return raw;
}

Art* Document::Duplicate(const Art& art, AIPaintOrder order, Art* prep) {
  if (art.layerGroup || !IdsLeftForCopy(art)) return nullptr;
  std::uint32_t next = content_.nextId;
  auto copy = art.Clone(&next);
  Art* raw = copy.get();
  if (!Insert(copy, order, prep)) return nullptr;
  // The clone's ids are committed only after it is placed.
  content_.nextId = next;
  return raw;
}

bool Document::Move(Art& art, AIPaintOrder order, Art& prep) {
  if (!CanMove(art, order, prep)) return false;
  Art* parent = art.parent;
  const auto at = static_cast<std::ptrdiff_t>(parent->children.IndexOf(&art));
  auto it = parent->children.begin() + at;
  std::unique_ptr<Art> owned = std::move(*it);
  // The object leaves its parent before Insert works out the place, so a prep among the siblings
  // after it is found at its index without the object.
  parent->children.erase(it);
  // For a selected object, Unindex and the Index inside Insert each count a change, so a move
  // counts two.
  Unindex(*owned);
  if (Insert(owned, order, &prep)) return true;
  // Refused: back where it was.
  Index(*owned);
  // at is the old index, which still holds, as nothing else in the parent changed.
  parent->children.insert(parent->children.begin() + at, std::move(owned));
  return false;
}

void Document::Dispose(Art& art) { Take(art); }

std::unique_ptr<Art> Document::Take(Art& art) {
  if (art.layerGroup || !art.parent) return nullptr;
  // Text threads are left while the object is still indexed and in the tree.
  text::LeaveThreads(*this, art);
  Art* parent = art.parent;
  Unindex(art);
  const std::size_t at = parent->children.IndexOf(&art);
  if (at >= parent->children.size()) return nullptr;
  return parent->children.release(parent->children.begin() + static_cast<std::ptrdiff_t>(at));
}

std::vector<Art*> Document::AllArt() const {
  std::vector<Art*> out;
  // Preorder; the layer groups themselves are not listed.
  auto walk = [&](auto&& self, const Art& a) -> void {
    for (auto& c : a.children) {
      out.push_back(c.get());
      self(self, *c);
    }
  };
  for (auto& l : content_.layers) walk(walk, *l->group);
  return out;
}

void Document::SetAttr(Art& art, std::int32_t attr) {
  art.attr = attr;
  // An object that is not the one indexed under its id keeps its new attr but leaves the selected
  // set as it was.
  if (index_.Find(art.id) != &art) return;  // not in the document
  const bool changed = art.Has(kArtSelected) ? selected_.insert(&art).second : selected_.erase(&art) > 0;
  if (changed) ++selectionChanges;
}

void Document::DeselectAll() {
  for (Art* a : selected_) a->attr &= ~kArtSelected;
  // Counts one change however many objects it clears.
  if (!selected_.empty()) ++selectionChanges;
  selected_.clear();
}

void Document::SelectWithContents(Art& art) {
  std::vector<Art*> open{&art};
  while (!open.empty()) {
    Art* a = open.back();
    open.pop_back();
    SetAttr(*a, a->attr | kArtSelected);
    for (auto& child : a->children) open.push_back(child.get());
  }
}

std::unordered_set<const Art*> Document::SelectedWithContainers() const {
  std::unordered_set<const Art*> out;
  for (const Art* a : selected_)
    for (const Art* p = a; p && !p->layerGroup && out.insert(p).second; p = p->parent) {}
  return out;
}

void Document::SortInDocumentOrder(std::vector<Art*>& arts) const {
  // Each object's place: its layer's index, then its index among its parent's children, level by
  // level; a container's place is a prefix of its contents'.
  auto placeOf = [&](const Art* a) {
    std::vector<std::size_t> place;
    for (; a->parent; a = a->parent) place.push_back(a->parent->children.IndexOf(a));
    std::size_t layer = 0;
    while (layer < content_.layers.size() && content_.layers[layer]->group.get() != a) ++layer;
    place.push_back(layer);
    std::reverse(place.begin(), place.end());
    return place;
  };
  std::vector<std::pair<std::vector<std::size_t>, Art*>> keyed;
  keyed.reserve(arts.size());
  for (Art* a : arts) keyed.emplace_back(placeOf(a), a);
  // Keys compare lexicographically: the third child of the first object of layer 1 has {1, 0, 2},
  // which follows its container's {1, 0}.
  std::sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < arts.size(); ++i) arts[i] = keyed[i].second;
}

std::vector<SpotColor>::iterator Document::FindSpot(const std::string& name) {
  // The first spot with that name, or end when there is none.
  return std::find_if(content_.spots.begin(), content_.spots.end(), [&](auto& s) { return s.name == name; });
}

}  // namespace host::doc
