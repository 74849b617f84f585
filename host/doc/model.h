// The stand-in host's document model: plain C++ values that tests can seed and read directly.
// The document suites are thin adapters over it; saving, opening and rendering read it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/doc/art_values.h"
#include "host/render/image.h"
#include "host/text/story.h"
#include "platform/art_types.h"

namespace host::doc {

// A colour as the document keeps it: spot colours, patterns and gradients by name.
struct Color {
  AIColorTag kind = kGrayColor;
  std::array<double, 4> v{};  // gray: v[0]; CMYK: v[0..3]; RGB: v[0..2]
  std::string name;           // spot colour, pattern or gradient
  double tint = 0;            // spot colour: 0 full colour, 1 white
  friend bool operator==(const Color&, const Color&) = default;

  static Color Gray(double g) { return {kGrayColor, {g, 0, 0, 0}, {}, 0}; }
  static Color Cmyk(double c, double m, double y, double k) { return {kFourColor, {c, m, y, k}, {}, 0}; }
  static Color Rgb(double r, double g, double b) { return {kThreeColor, {r, g, b, 0}, {}, 0}; }
  static Color Spot(std::string name, double tint) { return {kCustomColor, {}, std::move(name), tint}; }
};

struct PathStyle {
  bool fill = true;
  Color fillColor = Color::Gray(1);
  bool fillOverprint = false;
  bool stroke = false;
  Color strokeColor = Color::Gray(1);
  bool strokeOverprint = false;
  double width = 1;
  std::vector<double> dash;  // empty: solid
  double dashOffset = 0;
  AILineCap cap = kAIButtCap;
  AILineJoin join = kAIMiterJoin;
  double miterLimit = 4;
  bool evenOdd = false;
  friend bool operator==(const PathStyle&, const PathStyle&) = default;
};

// Text of a text frame, laid out by the text engine.
struct TextContent {
  AITextFrameType frameType = kPointTextType;
  // The text engine's story: this frame's own frame first. A thread is kept by its first frame:
  // the following frames name it (threadHead) and it lists them (thread), in order.
  text::Story story;
  std::uint32_t threadHead = 0;
  std::vector<std::uint32_t> thread;
  friend bool operator==(const TextContent&, const TextContent&) = default;
};

struct Art;

// The objects inside a container, in stacking order, the top (front) one first. It reads like a
// vector, but it keeps room before its first object as well as after its last, so that putting an
// object on top (where new objects go) or at the bottom, or taking one from either end, costs the
// same however many objects the container holds; a place in between costs the shift of the
// objects on its nearer side. Each object knows its slot in the list (Art::slot, kept by the list
// as objects come, go and shift), so that its index, and with it its siblings, are found at once.
class ArtList {
 public:
  using value_type = std::unique_ptr<Art>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;
  using reverse_iterator = std::vector<value_type>::reverse_iterator;
  using const_reverse_iterator = std::vector<value_type>::const_reverse_iterator;

  ArtList() = default;
  ArtList(ArtList&& other) noexcept = default;
  ArtList& operator=(ArtList&& other) noexcept = default;
  ArtList(const ArtList&) = delete;
  ArtList& operator=(const ArtList&) = delete;
  ~ArtList();

  iterator begin() { return rep_ ? rep_->slots.begin() + Head() : iterator(); }
  iterator end() { return rep_ ? rep_->slots.end() : iterator(); }
  const_iterator begin() const { return rep_ ? rep_->slots.cbegin() + Head() : const_iterator(); }
  const_iterator end() const { return rep_ ? rep_->slots.cend() : const_iterator(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  std::size_t size() const { return rep_ ? rep_->slots.size() - rep_->head : 0; }
  bool empty() const { return size() == 0; }
  value_type& operator[](std::size_t i) { return rep_->slots[rep_->head + i]; }
  const value_type& operator[](std::size_t i) const { return rep_->slots[rep_->head + i]; }
  value_type& front() { return (*this)[0]; }
  const value_type& front() const { return (*this)[0]; }
  value_type& back() { return rep_->slots.back(); }
  const value_type& back() const { return rep_->slots.back(); }
  // Slots held, the room on both sides included.
  std::size_t capacity() const { return rep_ ? rep_->slots.capacity() : 0; }
  void reserve(std::size_t n);
  void push_back(value_type art);
  void clear();
  // Puts art before pos; returns where it went.
  iterator insert(const_iterator pos, value_type art);
  // Takes the object at pos away (destroying it); returns the place after it.
  iterator erase(const_iterator pos);
  // Takes the object at pos out of the list and hands it over.
  value_type release(const_iterator pos);
  // The index of art among the objects, from the slot it knows; size() when art is not one of them.
  std::size_t IndexOf(const Art* art) const;

 private:
  // The objects are slots[head..]; the slots before are empty. Made with the first object, so that
  // an object that holds none (a path) carries no more than a pointer.
  struct Rep {
    std::vector<value_type> slots;
    std::size_t head = 0;
  };
  std::ptrdiff_t Head() const { return static_cast<std::ptrdiff_t>(rep_->head); }
  Rep& Made();
  // Tells the objects in slots [from, to) their slots.
  void Renumber(std::size_t from, std::size_t to);
  std::unique_ptr<Rep> rep_;
};

// What only some objects carry, kept apart so that the others (paths, groups, compound paths) do
// not: the opacity mask (an art tree held by the object, shared: never changed in place, so copies
// may share it); for placed and raster objects and text frames their matrix; for placed and raster
// objects their file, natural size, resolution and, for raster, the embedded pixels (shared, never
// changed in place), which draw without the file; for text frames their text.
struct ArtDetail {
  std::shared_ptr<const Art> mask;
  AIRealMatrix matrix;
  std::string file;
  double width = 0, height = 0;
  double dpiX = 72, dpiY = 72;
  std::shared_ptr<const render::Pixels> pixels;
  TextContent text;
};

// One art object. Children are in stacking order, the top (front) one first. What every object
// carries is kept small (a document holds millions of module paths); the rest is its detail.
struct Art {
  std::uint32_t id = 0;
  std::int32_t attr = 0;   // AIArtUserAttr bits as set on this object itself
  std::uint32_t slot = 0;  // where the parent's list holds it (kept by the list)
  AIArtType type = kGroupArt;
  // Blend style: blend mode (AIBlendingMode, 0 to 15) and opacity 0..1; the opacity mask is in
  // the detail.
  std::int32_t blendMode : 8 = 0;
  bool layerGroup : 1 = false;
  // Paths (and the members of compound paths).
  bool closed : 1 = false;
  bool guide : 1 = false;
  bool centerPointVisible : 1 = false;  // shown at the path's centre when selected
  double opacity = 1;
  Art* parent = nullptr;
  ArtList children;
  Shared<PathStyle> style;  // paths; shared with the path it was duplicated from until changed
  TagList tags;
  PathSegments segments;

  // The detail: read, or (made on first use) to change.
  const ArtDetail& Detail() const { return detail_ ? *detail_ : NoDetail(); }
  ArtDetail& EditDetail();
  bool HasDetail() const { return detail_ != nullptr; }

  // Objects of undetermined type (kUnknownArt) count as containers: they may hold objects.
  bool IsContainer() const {
    return type == kGroupArt || type == kCompoundPathArt || type == kPluginArt || type == kUnknownArt;
  }
  // A deep copy with the same ids (snapshots) or, with renumber, fresh ids drawn from next. An
  // object without children is one allocation: what it shares is shared by the copy.
  std::unique_ptr<Art> Clone(std::uint32_t* next = nullptr) const;
  const Tag* FindTag(std::string_view key) const;
  Tag* FindTag(std::string_view key);
  // Selected itself, or (a container) any descendant selected.
  bool Selected() const;
  bool Has(std::int32_t bit) const { return (attr & bit) != 0; }

  // Objects are made in the blocks of the art store (art_blocks.h).
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block) noexcept;

 private:
  static const ArtDetail& NoDetail();
  std::unique_ptr<ArtDetail> detail_;
};
// A module path of a symbol (four corners, one tag, a shared style) is this one block.
static_assert(sizeof(Art) <= 168, "an art object fits a block of 168 bytes of the art store");

struct Layer {
  std::string name;
  bool visible = true;
  bool locked = false;
  std::unique_ptr<Art> group;  // layerGroup, holds the layer's objects
};

struct Artboard {
  AIRealRect rect;
  std::string name;
  friend bool operator==(const Artboard&, const Artboard&) = default;
};

struct Swatch {
  std::string name;
  Color color;
  friend bool operator==(const Swatch&, const Swatch&) = default;
};

struct SpotColor {
  std::string name;
  AICustomColor def;
};

// Half the side of the default canvas, in points.
inline constexpr double kCanvasHalf = 8191.5;
// The highest object id: ids stay below 2^31 (handles carry them in 31 bits).
inline constexpr std::uint32_t kMaxArtId = (1u << 31) - 1;

// Everything an undo step restores and a saved file carries.
struct Content {
  AIDocumentColorModel colorModel = kDocCMYKColorModel;
  bool alignToPixelGrid = false;
  AIUnits rulerUnits = kMillimetersUnits;
  std::vector<std::unique_ptr<Layer>> layers;  // top first
  std::int32_t currentLayer = 0;
  std::vector<Artboard> artboards;
  std::int32_t activeArtboard = 0;
  std::int32_t artboardLimit = 1000;  // as saved; the host's own limit applies (see ArtboardLimit)
  AIRealRect viewBounds;
  // The largest area artboards may cover, and the bleed offsets (left, top, right, bottom; each
  // grows the artboard outwards).
  AIRealRect canvas{-kCanvasHalf, kCanvasHalf, kCanvasHalf, -kCanvasHalf};
  AIRealRect bleed;
  Shared<PathStyle> currentStyle;  // new paths share it
  std::vector<Swatch> swatches;
  std::vector<SpotColor> spots;
  std::vector<std::string> patterns;
  std::vector<std::string> gradients;
  std::uint32_t nextId = 1;  // kMaxArtId + 1 when every id is given out

  Content() = default;
  // A deep copy.
  Content(const Content& other);
  Content& operator=(const Content& other);
  Content(Content&&) = default;
  Content& operator=(Content&&) = default;
  // The settings and the layers (their groups' own state), without the objects on the layers.
  Content WithoutArt() const;
};

// The objects of a document by id. Ids are handed out in order, so the objects made together (a
// symbol's paths) have neighbouring ids: the index keeps them in pages of kPageSize ids, each page
// a plain array of objects, and finds a page by its number in an open-addressing table of the
// pages in use. Objects with neighbouring ids are neighbours in memory (a symbol's paths are put,
// found and taken along a page), an object costs a slot of 8 bytes, and a page goes when its last
// object does, so that the index holds about what the document holds however many ids were used.
class ArtIndex {
 public:
  ArtIndex() = default;
  ArtIndex(const ArtIndex&) = delete;
  ArtIndex& operator=(const ArtIndex&) = delete;
  ~ArtIndex() { Clear(); }

  Art* Find(std::uint32_t id) const;
  // Adds art, or puts art in the place of the object of its id.
  void Put(Art* art);
  void Erase(std::uint32_t id);
  void Clear();
  std::size_t Size() const { return count_; }
  // Pages held (each page holds at least one object).
  std::size_t Pages() const { return pageCount_; }

  static constexpr unsigned kPageBits = 6;
  static constexpr std::uint32_t kPageSize = 1u << kPageBits;

 private:
  struct Page {
    Art* arts[kPageSize] = {};
    std::uint32_t count = 0;
  };
  std::size_t Mask() const { return numbers_.size() - 1; }
  std::size_t Home(std::uint32_t number) const {
    return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  Page* FindPage(std::uint32_t number) const;
  // The page of number, made when there is none.
  Page& PageFor(std::uint32_t number);
  // Takes the (empty) page of number away.
  void DropPage(std::uint32_t number);
  // Puts page into a free slot; the table has room.
  void Place(std::uint32_t number, Page* page);
  void Resize(std::size_t slots);
  // Both a power of two long, at most three quarters full; a free slot holds no page.
  std::vector<std::uint32_t> numbers_;
  std::vector<Page*> pages_;
  std::size_t pageCount_ = 0;
  std::size_t count_ = 0;
  unsigned shift_ = 64;
};

class Document {
 public:
  // An empty document of one layer ("Layer 1") and one artboard ("Artboard 1") of the given size
  // with its bottom-left corner at the origin.
  Document(double widthPt, double heightPt, AIDocumentColorModel model);
  explicit Document(Content content);

  Content& content() { return content_; }
  const Content& content() const { return content_; }
  // Call after changing content() wholesale (undo, open): rebuilds the id index.
  void Reindex();

  // The tree. prep null: the current layer's group. Inside orders need a container as prep.
  // Returns null when the place is impossible.
  // Ids are never reused: each object made takes the next one, and the counter never passes
  // kMaxArtId. NewArt and Duplicate also return null (nothing made) when the ids left are fewer than
  // the objects they would make (IdsLeft).
  Art* NewArt(AIArtType type, AIPaintOrder order = kPlaceInsideOnTop, Art* prep = nullptr);
  Art* Duplicate(const Art& art, AIPaintOrder order, Art* prep);
  // Whether count more objects can have ids of their own (the suites ask before they change
  // anything, and refuse with kTooManyObjectsErr).
  bool IdsLeft(std::uint64_t count) const;
  // Whether a copy of art (with everything inside it) can have ids of its own.
  bool IdsLeftForCopy(const Art& art) const;
  bool Move(Art& art, AIPaintOrder order, Art& prep);
  // Whether NewArt (or Duplicate) of an object of type, or Move of art, could place it so; the
  // suites ask before they open an undo step for a change.
  bool CanPlace(AIArtType type, AIPaintOrder order, const Art* prep) const;
  bool CanMove(const Art& art, AIPaintOrder order, const Art& prep) const;
  // The container that NewArt (or Duplicate, or Move) of an object of type would put it into; null
  // when the place is impossible.
  const Art* ContainerFor(AIArtType type, AIPaintOrder order, const Art* prep) const;
  void Dispose(Art& art);
  // Takes art out of the document as Dispose does, handing it over instead of destroying it; null
  // (and nothing changed) for a layer's group or an object in no container.
  std::unique_ptr<Art> Take(Art& art);
  Art* Find(std::uint32_t id) const;
  Layer* LayerOf(const Art& art) const;
  Layer* CurrentLayer() const;
  Layer& AddLayer(const std::string& name);  // at the top; takes an id (callers ask IdsLeft(1))
  std::int32_t LayerIndex(const Layer& layer) const;

  // Every object below the layers (not the layer groups), in document order (a group before its
  // contents), top layer first.
  std::vector<Art*> AllArt() const;
  // Sets the attributes of art itself. Selection goes through here (or through the tree's
  // Index, which reads the bit of art put into the document), so that finding the selection costs
  // what is selected, not what the document holds.
  void SetAttr(Art& art, std::int32_t attr);
  void DeselectAll();
  // Selects art with everything inside it, as a click on it does.
  void SelectWithContents(Art& art);
  // The objects selected themselves, and with them every container (but the layer groups) that
  // holds one: the objects that count as selected.
  std::unordered_set<const Art*> SelectedWithContainers() const;
  // Puts objects of the document into document order (top layer first, a container before its
  // contents), looking only at the objects given and their ancestors.
  void SortInDocumentOrder(std::vector<Art*>& arts) const;
  std::vector<SpotColor>::iterator FindSpot(const std::string& name);

  std::string filePath;
  std::string fileFormat;
  bool modified = false;
  // Not part of the document's content: whether it is kept in the cloud, and its view's page
  // tiling and guides.
  bool cloud = false;
  std::optional<AIRealRect> imageableArea;  // none: the active artboard
  bool showGuides = true;
  // The text focus: UI state, outside undo. The story is named by its first frame's id; the
  // selection ranges are UTF-16 offsets into it.
  struct TextFocus {
    std::uint32_t frame = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
  };
  std::optional<TextFocus> textFocus;
  std::int64_t redrawCount = 0;
  // Changes of which objects are selected (undo and reopening count as one), and the count at the
  // last selection notification: the host tells the plug-in of a selection an undo changed once it
  // is idle again.
  std::uint64_t selectionChanges = 0;
  std::uint64_t selectionNotified = 0;

 private:
  // The container a new object of type goes into, and its index there; null when impossible.
  Art* PlaceFor(AIArtType type, AIPaintOrder order, Art* prep, std::size_t* at) const;
  // Takes art only when the place is possible.
  bool Insert(std::unique_ptr<Art>& art, AIPaintOrder order, Art* prep);
  void Index(Art& art);
  void Unindex(const Art& art);
  Content content_;
  ArtIndex index_;
  std::unordered_set<Art*> selected_;  // objects whose own selected bit is set
};

}  // namespace host::doc
