/*
 * Implements the compact art values: a reference-counted text block, a tag list that keeps one tag
 * inline and spills to a malloc'd block, and a segment list that keeps up to four anchor-only
 * corners as bare coordinates, else whole segments in a block. Each list reads its capacity field
 * to know which union member is live: capacity 1 means the inline tag, capacity 0 means the inline
 * anchors. Any code that changes storage must set that field in step.
 */
#include "host/doc/art_values.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace host::doc {

// ---- SharedText

SharedText::SharedText(std::string_view text) {
  // The empty text allocates nothing; rep_ stays null, which view, c_str and size read as empty.
  if (text.empty()) return;
  // One allocation holds the header, the characters and a terminating zero: for "abc",
  // offsetof(Rep, text) + 4 bytes.
  void* block = ::operator new(offsetof(Rep, text) + text.size() + 1);
  rep_ = static_cast<Rep*>(block);
  // The raw block holds no object yet, so the atomic is constructed in place.
  new (&rep_->refs) std::atomic<std::uint32_t>(1);
  rep_->size = static_cast<std::uint32_t>(text.size());
  std::memcpy(rep_->text, text.data(), text.size());
  rep_->text[text.size()] = '\0';
}

void SharedText::Release() noexcept {
  // Only the holder that drops the count from 1 destroys and frees the block.
  if (rep_ && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    rep_->refs.~atomic();
    ::operator delete(rep_);
  }
  // Nulled on every path, so a released text reads as empty.
  rep_ = nullptr;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view(); }

// ---- TagList

TagList::TagList(std::initializer_list<Tag> tags) {
  Reserve(tags.size());
  for (const Tag& t : tags) push_back(t);
}

TagList::TagList(const TagList& other) {
  Reserve(other.size_);
  for (const Tag& t : other) push_back(t);
}

TagList::TagList(TagList&& other) noexcept {
  // A block is taken over by pointer, and the source is reset to the empty inline state (capacity
  // 1, size 0), so its destructor frees nothing.
  if (other.capacity_ > 1) {
    heap_ = other.heap_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.capacity_ = 1;
    other.size_ = 0;
    return;
  }
  if (other.size_ == 1) {
    // The inline tag is move-constructed into this list's own inline space.
    new (one_) Tag(std::move(other[0]));
    size_ = 1;
    other.clear();
  }
}

TagList& TagList::operator=(const TagList& other) {
  if (this != &other) {
    // Copying first leaves this list unchanged if the copy throws.
    TagList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TagList& TagList::operator=(TagList&& other) noexcept {
  if (this != &other) {
    // Destroy, then placement-construct: the move constructor handles both representations.
    this->~TagList();
    new (this) TagList(std::move(other));
  }
  return *this;
}

TagList::~TagList() {
  clear();
  if (capacity_ > 1) std::free(heap_);
  capacity_ = 1;
}

void TagList::clear() {
  Tag* d = data();
  while (size_ > 0) d[--size_].~Tag();
}

void TagList::Reserve(std::size_t n) {
  if (n <= capacity_) return;
  // Capacity at least doubles: a second tag on the inline one gives room 2, a third gives 4.
  const std::size_t room = std::max<std::size_t>(n, 2 * capacity_);
  auto* block = static_cast<Tag*>(std::malloc(room * sizeof(Tag)));
  if (!block) throw std::bad_alloc();
  Tag* d = data();
  for (std::size_t i = 0; i < size_; ++i) {
    // Tag holds reference-counted texts, so each is move-constructed into the raw block and its
    // old copy destroyed.
    new (block + i) Tag(std::move(d[i]));
    d[i].~Tag();
  }
  if (capacity_ > 1) std::free(heap_);
  heap_ = block;
  capacity_ = static_cast<std::uint32_t>(room);
}

void TagList::push_back(Tag tag) {
  Reserve(size_ + 1);
  new (data() + size_) Tag(std::move(tag));
  ++size_;
}

bool operator==(const TagList& a, const TagList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

// ---- PathSegments

PathSegments::PathSegments(PathSegments&& other) noexcept { *this = std::move(other); }

PathSegments& PathSegments::operator=(PathSegments&& other) noexcept {
  if (this == &other) return *this;
  Free();
  // capacity_ says which union member is live: the block pointer, or all eight inline coordinates.
  if (other.Block()) heap_ = other.heap_;
  else std::copy_n(other.xy_, 2 * kInside, xy_);
  size_ = other.size_;
  capacity_ = other.capacity_;
  // Capacity 0 makes the source read as inline, so its Free leaves the moved block alone.
  other.size_ = other.capacity_ = 0;
  return *this;
}

void PathSegments::Free() {
  if (Block()) std::free(heap_);
  capacity_ = 0;
  std::fill_n(xy_, 2 * kInside, 0.0);
}

template <class Range>
void PathSegments::Assign(const Range& segments) {
  const std::size_t n = std::size(segments);
  // The inline form needs at most four segments, all anchor-only; a single control point anywhere
  // sends the whole path to a block.
  bool inside = n <= kInside;
  for (auto it = std::begin(segments); inside && it != std::end(segments); ++it) inside = AnchorOnly(*it);
  if (inside) {
    Free();
    std::size_t i = 0;
    for (auto it = std::begin(segments); it != std::end(segments); ++it) SetAnchor(i++, (*it).p);
    size_ = static_cast<std::uint32_t>(n);
    return;
  }
  if (capacity_ < n) {
    // The new block is filled before the old storage is freed, so a failed allocation leaves the
    // path as it was.
    auto* block = static_cast<AIPathSegment*>(std::malloc(std::max<std::size_t>(n, 1) * sizeof(AIPathSegment)));
    if (!block) throw std::bad_alloc();
    std::size_t i = 0;
    for (auto it = std::begin(segments); it != std::end(segments); ++it) block[i++] = *it;
    Free();
    heap_ = block;
    capacity_ = static_cast<std::uint32_t>(std::max<std::size_t>(n, 1));
  } else {
    std::size_t i = 0;
    // Reached only with capacity_ >= n >= 1, so heap_ is the live member.
    for (auto it = std::begin(segments); it != std::end(segments); ++it) heap_[i++] = *it;
  }
  size_ = static_cast<std::uint32_t>(n);
}

// Assign is defined only here, so each range type the header passes is instantiated explicitly.
template void PathSegments::Assign(const PathSegments&);
template void PathSegments::Assign(const std::initializer_list<AIPathSegment>&);
template void PathSegments::Assign(const std::span<const AIPathSegment>&);

void PathSegments::ToBlock(std::size_t n) {
  // The first block holds at least eight segments: four anchors plus a fifth give room 8.
  const std::size_t room = std::max<std::size_t>({n, 2 * static_cast<std::size_t>(capacity_), kInside * 2});
  auto* block = static_cast<AIPathSegment*>(std::malloc(room * sizeof(AIPathSegment)));
  if (!block) throw std::bad_alloc();
  // operator[] expands each inline anchor into a whole corner segment; it must read before Free
  // zeroes the coordinates.
  for (std::size_t i = 0; i < size_; ++i) block[i] = (*this)[i];
  const std::uint32_t size = size_;
  Free();
  heap_ = block;
  capacity_ = static_cast<std::uint32_t>(room);
  size_ = size;
}

void PathSegments::Set(std::size_t i, const AIPathSegment& s) {
  if (Block()) {
    heap_[i] = s;
  } else if (AnchorOnly(s)) {
    SetAnchor(i, s.p);
  } else {
    ToBlock(size_);
    heap_[i] = s;
  }
}

void PathSegments::push_back(const AIPathSegment& s) {
  if (!Block() && size_ < kInside && AnchorOnly(s)) {
    SetAnchor(size_++, s.p);
    return;
  }
  // Anchors inside that take a segment they cannot hold (a fifth, or one with control points)
  // move to a block first.
  if (!Block() || size_ == capacity_) ToBlock(size_ + 1);
  heap_[size_++] = s;
}

void PathSegments::resize(std::size_t n, const AIPathSegment& fill) {
  // Shrinking only lowers size_; a block keeps its capacity.
  if (n <= size_) {
    size_ = static_cast<std::uint32_t>(n);
    return;
  }
  while (size_ < n) push_back(fill);
}

bool operator==(const PathSegments& a, const PathSegments& b) {
  // Compared as whole segments, so an inline path equals a block path with the same segments.
  if (a.size_ != b.size_) return false;
  for (std::size_t i = 0; i < a.size_; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

}  // namespace host::doc
