// The values an art object holds, made to cost what they hold: a document holds millions of
// paths (one per module of every symbol), most of them four corner points with one tag and the
// style of the path they were duplicated from. So texts and styles are shared between copies
// (copying one counts a reference, changing one copies it first), a path's few corner points and an
// object's one tag sit inside the object, and only what is larger goes to blocks of its own.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/art_types.h"

namespace host::doc {

// An immutable text shared by its copies; the empty text holds no block.
class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string_view text);
  SharedText(const char* text) : SharedText(std::string_view(text ? text : "")) {}
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
  SharedText(const SharedText& other) noexcept : rep_(other.rep_) { Retain(); }
  SharedText(SharedText&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
  SharedText& operator=(const SharedText& other) noexcept {
    SharedText(other).swap(*this);
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    SharedText(std::move(other)).swap(*this);
    return *this;
  }
  ~SharedText() { Release(); }
  void swap(SharedText& other) noexcept { std::swap(rep_, other.rep_); }

  std::string_view view() const { return rep_ ? std::string_view(rep_->text, rep_->size) : std::string_view(); }
  operator std::string_view() const { return view(); }
  operator std::string() const { return str(); }
  std::string str() const { return std::string(view()); }
  const char* c_str() const { return rep_ ? rep_->text : ""; }
  std::size_t size() const { return rep_ ? rep_->size : 0; }
  bool empty() const { return size() == 0; }
  // Bytes of the shared block (counted once by each holder, as an estimate).
  std::size_t BlockBytes() const { return rep_ ? sizeof(Rep) + rep_->size : 0; }
  friend bool operator==(const SharedText& a, std::string_view b) { return a.view() == b; }

 private:
  struct Rep {
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
    char text[1];  // size bytes and a terminating zero
  };
  void Retain() const noexcept {
    if (rep_) rep_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() noexcept;
  Rep* rep_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const SharedText& text);

// A value shared by its copies until one of them changes it (copy on write); a box that holds none
// reads as the value's default.
template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(const T& value) : rep_(new Rep{{1}, value}) {}
  Shared(const Shared& other) noexcept : rep_(other.rep_) {
    if (rep_) rep_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  Shared(Shared&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
  Shared& operator=(const Shared& other) noexcept {
    Shared(other).swap(*this);
    return *this;
  }
  Shared& operator=(Shared&& other) noexcept {
    Shared(std::move(other)).swap(*this);
    return *this;
  }
  Shared& operator=(const T& value) {
    Shared(value).swap(*this);
    return *this;
  }
  ~Shared() {
    if (rep_ && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete rep_;
  }
  void swap(Shared& other) noexcept { std::swap(rep_, other.rep_); }

  const T& operator*() const { return rep_ ? rep_->value : Default(); }
  const T* operator->() const { return &**this; }
  // The value to change: a copy of its own first when others share it.
  T& Edit() {
    if (!rep_) rep_ = new Rep{{1}, T{}};
    else if (rep_->refs.load(std::memory_order_acquire) != 1) *this = Shared(rep_->value);
    return rep_->value;
  }
  // Whether a and b are the same box (then they certainly hold the same value).
  bool SameAs(const Shared& other) const { return rep_ == other.rep_; }
  friend bool operator==(const Shared& a, const Shared& b) { return a.rep_ == b.rep_ || *a == *b; }
  friend bool operator==(const Shared& a, const T& b) { return *a == b; }

 private:
  struct Rep {
    std::atomic<std::uint32_t> refs;
    T value;
  };
  static const T& Default() {
    static const T value{};
    return value;
  }
  Rep* rep_ = nullptr;
};

struct Tag {
  enum class Type : std::uint8_t { kString, kInteger, kReal };
  Tag() = default;
  Tag(SharedText key, Type type = Type::kString, SharedText text = {}, std::int32_t integer = 0, double real = 0)
      : key(std::move(key)), text(std::move(text)), real(real), integer(integer), type(type) {}
  SharedText key;
  SharedText text;
  double real = 0;
  std::int32_t integer = 0;
  Type type = Type::kString;
  friend bool operator==(const Tag&, const Tag&) = default;
};

// The tags of an object, in order. One tag (a barcode's path carries one) sits inside the list;
// more go to a block.
class TagList {
 public:
  TagList() = default;
  TagList(std::initializer_list<Tag> tags);
  TagList(const TagList& other);
  TagList(TagList&& other) noexcept;
  TagList& operator=(const TagList& other);
  TagList& operator=(TagList&& other) noexcept;
  ~TagList();

  Tag* begin() { return data(); }
  Tag* end() { return data() + size_; }
  const Tag* begin() const { return data(); }
  const Tag* end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Tag& operator[](std::size_t i) { return data()[i]; }
  const Tag& operator[](std::size_t i) const { return data()[i]; }
  Tag& back() { return data()[size_ - 1]; }
  void push_back(Tag tag);
  void clear();
  // Takes away the tags pred holds true for, keeping the order of the others; how many went.
  template <class Pred>
  std::size_t EraseIf(Pred pred) {
    Tag* d = data();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i)
      if (!pred(d[i])) {
        if (kept != i) d[kept] = std::move(d[i]);
        ++kept;
      }
    const std::size_t gone = size_ - kept;
    while (size_ > kept) d[--size_].~Tag();
    return gone;
  }
  // Bytes held outside the list (its block), the texts not counted.
  std::size_t BlockBytes() const { return capacity_ > 1 ? capacity_ * sizeof(Tag) : 0; }
  friend bool operator==(const TagList& a, const TagList& b);

 private:
  Tag* data() { return capacity_ > 1 ? heap_ : reinterpret_cast<Tag*>(one_); }
  const Tag* data() const { return capacity_ > 1 ? heap_ : reinterpret_cast<const Tag*>(one_); }
  void Reserve(std::size_t n);
  union {
    Tag* heap_;
    alignas(Tag) unsigned char one_[sizeof(Tag)];
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 1;  // 1: the tag inside
};

// The segments of a path. Up to four corner points whose control points are their anchors (a bar
// or a module of a symbol) are held inside as their anchors alone; any other path holds a block of
// whole segments. Segments are read as whole segments either way.
class PathSegments {
 public:
  static constexpr std::size_t kInside = 4;

  PathSegments() = default;
  PathSegments(std::initializer_list<AIPathSegment> segments) { Assign(segments); }
  PathSegments(const PathSegments& other) { Assign(other); }
  PathSegments& operator=(const PathSegments& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  PathSegments(PathSegments&& other) noexcept;
  PathSegments& operator=(PathSegments&& other) noexcept;
  PathSegments& operator=(std::initializer_list<AIPathSegment> segments) {
    Assign(segments);
    return *this;
  }
  PathSegments& operator=(std::span<const AIPathSegment> segments) {
    Assign(segments);
    return *this;
  }
  ~PathSegments() { Free(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  AIPathSegment operator[](std::size_t i) const {
    if (Block()) return heap_[i];
    const AIRealPoint p{xy_[2 * i], xy_[2 * i + 1]};
    return {p, p, p, 1};
  }
  AIPathSegment back() const { return (*this)[size_ - 1]; }
  void Set(std::size_t i, const AIPathSegment& s);
  void push_back(const AIPathSegment& s);
  // Grows with copies of fill, or shrinks, to n segments.
  void resize(std::size_t n, const AIPathSegment& fill = {});
  void clear() { Assign(std::span<const AIPathSegment>()); }
  // Bytes held outside the object (the block of whole segments).
  std::size_t BlockBytes() const { return capacity_ * sizeof(AIPathSegment); }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = AIPathSegment;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = AIPathSegment;
    const_iterator(const PathSegments* segments, std::size_t i) : segments_(segments), i_(i) {}
    AIPathSegment operator*() const { return (*segments_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) { return {segments_, i_++}; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }

   private:
    const PathSegments* segments_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }
  friend bool operator==(const PathSegments& a, const PathSegments& b);

 private:
  // Whether s is a corner whose control points are its anchor, kept as its anchor alone.
  static bool AnchorOnly(const AIPathSegment& s) { return s.corner == 1 && s.in == s.p && s.out == s.p; }
  template <class Range>
  void Assign(const Range& segments);
  // Turns the anchors inside into a block of whole segments with room for n.
  void ToBlock(std::size_t n);
  void Free();
  void SetAnchor(std::size_t i, const AIRealPoint& p) {
    xy_[2 * i] = p.h;
    xy_[2 * i + 1] = p.v;
  }
  union {
    double xy_[2 * kInside];  // the anchors inside: h, v of each
    AIPathSegment* heap_;
  };
  bool Block() const { return capacity_ != 0; }
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;  // of the block; 0: the anchors are inside
};

}  // namespace host::doc
