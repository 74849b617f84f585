#include "host/doc/model.h"

#include <algorithm>

#include "host/text/doc_text.h"

namespace host::doc {

ArtList::ArtList(ArtList&& other) noexcept : slots_(std::move(other.slots_)), head_(other.head_) {
  other.slots_.clear();
  other.head_ = 0;
}

ArtList& ArtList::operator=(ArtList&& other) noexcept {
  if (this != &other) {
    slots_ = std::move(other.slots_);
    head_ = other.head_;
    other.slots_.clear();
    other.head_ = 0;
  }
  return *this;
}

ArtList::~ArtList() = default;

void ArtList::clear() {
  slots_.clear();
  head_ = 0;
}

void ArtList::Renumber(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (slots_[i]) slots_[i]->slot = static_cast<std::uint32_t>(i);
}

void ArtList::push_back(value_type art) {
  slots_.push_back(std::move(art));
  Renumber(slots_.size() - 1, slots_.size());
}

ArtList::iterator ArtList::insert(const_iterator pos, value_type art) {
  const auto i = static_cast<std::size_t>(pos - begin());
  const std::size_t n = size();
  if (n == 0 || i > n / 2) {
    auto at = slots_.insert(pos, std::move(art));
    Renumber(head_ + i, slots_.size());
    return at;
  }
  if (head_ == 0) {
    // Room before the first object, as much as the objects take (amortised like the vector's own
    // growth at the end).
    const std::size_t room = std::max<std::size_t>(n, 4);
    std::vector<value_type> grown;
    grown.reserve(room + slots_.capacity());
    grown.resize(room);
    for (auto& a : slots_) grown.push_back(std::move(a));
    slots_ = std::move(grown);
    head_ = room;
    Renumber(head_, slots_.size());
  }
  // The objects before the place move one slot towards the front.
  const auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
  std::move(first, first + static_cast<std::ptrdiff_t>(i), first - 1);
  --head_;
  auto at = slots_.begin() + static_cast<std::ptrdiff_t>(head_ + i);
  *at = std::move(art);
  Renumber(head_, head_ + i + 1);
  return at;
}

ArtList::iterator ArtList::erase(const_iterator pos) {
  const auto i = static_cast<std::size_t>(pos - begin());
  const std::size_t n = size();
  if (i >= n / 2) {
    auto after = slots_.erase(pos);
    Renumber(head_ + i, slots_.size());
    return after;
  }
  // The objects before the place move one slot towards the back, over the one that goes.
  const auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
  std::move_backward(first, first + static_cast<std::ptrdiff_t>(i), first + static_cast<std::ptrdiff_t>(i) + 1);
  first->reset();
  ++head_;
  if (head_ == slots_.size()) clear();
  else Renumber(head_, head_ + i);
  return begin() + static_cast<std::ptrdiff_t>(i);
}

std::size_t ArtList::IndexOf(const Art* art) const {
  const std::size_t at = art ? art->slot : 0;
  return at >= head_ && at < slots_.size() && slots_[at].get() == art ? at - head_ : size();
}

std::unique_ptr<Art> Art::Clone(std::uint32_t* next) const {
  auto copy = std::make_unique<Art>();
  copy->id = next ? (*next)++ : id;
  copy->type = type;
  copy->attr = attr;
  copy->layerGroup = layerGroup;
  copy->tags = tags;
  copy->opacity = opacity;
  copy->blendMode = blendMode;
  copy->mask = mask;
  copy->segments = segments;
  copy->closed = closed;
  copy->guide = guide;
  copy->centerPointVisible = centerPointVisible;
  copy->style = style;
  copy->matrix = matrix;
  copy->file = file;
  copy->width = width;
  copy->height = height;
  copy->dpiX = dpiX;
  copy->dpiY = dpiY;
  copy->pixels = pixels;
  copy->text = text;
  if (next) {
    // A copy with fresh ids leaves its thread (the ids it names are the original's).
    copy->text.threadHead = 0;
    copy->text.thread.clear();
  }
  copy->children.reserve(children.size());
  for (auto& c : children) {
    auto cc = c->Clone(next);
    cc->parent = copy.get();
    copy->children.push_back(std::move(cc));
  }
  return copy;
}

const Tag* Art::FindTag(const std::string& key) const {
  for (auto& t : tags)
    if (t.key == key) return &t;
  return nullptr;
}

Tag* Art::FindTag(const std::string& key) {
  return const_cast<Tag*>(static_cast<const Art*>(this)->FindTag(key));
}

bool Art::Selected() const {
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
  for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->group = o.layers[i]->group->Clone();
}

Content& Content::operator=(const Content& o) {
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

Document::Document(Content content) : content_(std::move(content)) { Reindex(); }

void Document::Reindex() {
  index_.clear();
  selected_.clear();
  for (auto& l : content_.layers) Index(*l->group);
}

void Document::Index(Art& art) {
  index_[art.id] = &art;
  if (art.Has(kArtSelected)) selected_.insert(&art);
  for (auto& c : art.children) {
    c->parent = &art;
    Index(*c);
  }
}

void Document::Unindex(const Art& art) {
  index_.erase(art.id);
  selected_.erase(const_cast<Art*>(&art));
  for (auto& c : art.children) Unindex(*c);
}

Art* Document::Find(std::uint32_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

Layer& Document::AddLayer(const std::string& name) {
  auto layer = std::make_unique<Layer>();
  layer->name = name;
  layer->group = std::make_unique<Art>();
  layer->group->id = content_.nextId++;
  layer->group->layerGroup = true;
  Index(*layer->group);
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
    parent = prep;
    *at = order == kPlaceInsideOnTop ? 0 : parent->children.size();
  } else if (order == kPlaceAbove || order == kPlaceBelow) {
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
  for (const Art* a = &prep; a; a = a->parent)
    if (a == &art) return false;  // not into itself
  return CanPlace(art.type, order, &prep);
}

bool Document::Insert(std::unique_ptr<Art>& art, AIPaintOrder order, Art* prep) {
  std::size_t at = 0;
  Art* parent = PlaceFor(art->type, order, prep, &at);
  if (!parent) return false;
  art->parent = parent;
  Index(*art);
  parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), std::move(art));
  return true;
}

Art* Document::NewArt(AIArtType type, AIPaintOrder order, Art* prep) {
  auto art = std::make_unique<Art>();
  art->id = content_.nextId;
  art->type = type;
  if (type == kPathArt) art->style = content_.currentStyle;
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
  Art* raw = art.get();
  if (!Insert(art, order, prep)) return nullptr;
  content_.nextId += 1 + static_cast<std::uint32_t>(raw->children.size());
  return raw;
}

Art* Document::Duplicate(const Art& art, AIPaintOrder order, Art* prep) {
  if (art.layerGroup) return nullptr;
  std::uint32_t next = content_.nextId;
  auto copy = art.Clone(&next);
  Art* raw = copy.get();
  if (!Insert(copy, order, prep)) return nullptr;
  content_.nextId = next;
  return raw;
}

bool Document::Move(Art& art, AIPaintOrder order, Art& prep) {
  if (!CanMove(art, order, prep)) return false;
  Art* parent = art.parent;
  const auto at = static_cast<std::ptrdiff_t>(parent->children.IndexOf(&art));
  auto it = parent->children.begin() + at;
  std::unique_ptr<Art> owned = std::move(*it);
  parent->children.erase(it);
  Unindex(*owned);
  if (Insert(owned, order, &prep)) return true;
  // Refused: back where it was.
  Index(*owned);
  parent->children.insert(parent->children.begin() + at, std::move(owned));
  return false;
}

void Document::Dispose(Art& art) {
  if (art.layerGroup || !art.parent) return;
  text::LeaveThreads(*this, art);
  Art* parent = art.parent;
  Unindex(art);
  const std::size_t at = parent->children.IndexOf(&art);
  if (at < parent->children.size()) parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(at));
}

std::vector<Art*> Document::AllArt() const {
  std::vector<Art*> out;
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
  if (!index_.contains(art.id) || index_.at(art.id) != &art) return;  // not in the document
  if (art.Has(kArtSelected)) selected_.insert(&art);
  else selected_.erase(&art);
}

void Document::DeselectAll() {
  for (Art* a : selected_) a->attr &= ~kArtSelected;
  selected_.clear();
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
  std::sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < arts.size(); ++i) arts[i] = keyed[i].second;
}

std::vector<SpotColor>::iterator Document::FindSpot(const std::string& name) {
  return std::find_if(content_.spots.begin(), content_.spots.end(), [&](auto& s) { return s.name == name; });
}

}  // namespace host::doc
