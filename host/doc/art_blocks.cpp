#include "host/doc/art_blocks.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

#include "host/doc/model.h"

namespace host::doc {

namespace {

// The address sanitizer checks each heap block on its own: there objects stay heap blocks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kInSlabs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kInSlabs = false;
#else
constexpr bool kInSlabs = true;
#endif
#else
constexpr bool kInSlabs = true;
#endif

constexpr std::size_t kSlabBytes = std::size_t{2} << 20;
constexpr std::size_t kBlockBytes = (sizeof(Art) + alignof(Art) - 1) / alignof(Art) * alignof(Art);

struct FreeBlock {
  FreeBlock* next;
};

// The head of a slab, at its start; its blocks follow.
struct Slab {
  Slab* prev = nullptr;  // in the list it is on (with room, or empty)
  Slab* next = nullptr;
  FreeBlock* free = nullptr;   // blocks given back
  std::uint32_t live = 0;      // blocks holding objects
  std::uint32_t carved = 0;    // blocks handed out at least once, from the front
  bool withRoom = false;       // on the list of slabs with room
};

constexpr std::size_t kFirstBlock = (sizeof(Slab) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                                    alignof(std::max_align_t);
constexpr std::uint32_t kBlocksPerSlab = static_cast<std::uint32_t>((kSlabBytes - kFirstBlock) / kBlockBytes);
static_assert(alignof(Art) <= alignof(std::max_align_t) && kBlockBytes >= sizeof(FreeBlock));

// A doubly linked list of slabs, newest first.
struct SlabList {
  Slab* head = nullptr;
  std::size_t count = 0;
  void Push(Slab* s) {
    s->prev = nullptr;
    s->next = head;
    if (head) head->prev = s;
    head = s;
    ++count;
  }
  void Unlink(Slab* s) {
    if (s->prev) s->prev->next = s->next;
    else head = s->next;
    if (s->next) s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    --count;
  }
};

struct Store {
  SlabList withRoom;  // slabs holding objects with blocks free or not yet carved
  SlabList empty;     // slabs holding no object, kept for the next ones
  std::size_t slabs = 0;
  std::size_t slabsMade = 0;
  std::size_t liveBlocks = 0;
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
};

// Never destroyed: objects may be freed by destructors that run after this file's.
Store& TheStore() {
  static Store* store = new Store;
  return *store;
}

class Locked {
 public:
  explicit Locked(Store& s) : s_(s) {
    while (s_.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Locked() { s_.busy.clear(std::memory_order_release); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  Store& s_;
};

Slab* SlabOf(void* block) {
  return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabBytes} - 1));
}

char* BlockAt(Slab* s, std::uint32_t i) { return reinterpret_cast<char*>(s) + kFirstBlock + i * kBlockBytes; }

// A slab of the system's memory at a multiple of its size; null when there is none. With large,
// it is backed by one large page where the system can.
Slab* NewSlab(bool large) {
  // Twice the size is mapped so that an aligned slab lies inside; the rest goes back.
  void* raw = mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kSlabBytes - 1) & ~(std::uintptr_t{kSlabBytes} - 1);
  if (aligned > start) munmap(raw, aligned - start);
  if (const std::uintptr_t end = start + 2 * kSlabBytes; end > aligned + kSlabBytes)
    munmap(reinterpret_cast<void*>(aligned + kSlabBytes), end - aligned - kSlabBytes);
  // Without large pages the slab still works, page by page.
  if (large) madvise(reinterpret_cast<void*>(aligned), kSlabBytes, MADV_HUGEPAGE);
  return new (reinterpret_cast<void*>(aligned)) Slab;
}

// Gives empty slabs back to the system while they outnumber the slabs in use.
void Trim(Store& st) {
  while (st.empty.head && st.empty.count > st.slabs - st.empty.count) {
    Slab* s = st.empty.head;
    st.empty.Unlink(s);
    --st.slabs;
    munmap(s, kSlabBytes);
  }
}

}  // namespace

namespace art_blocks {

void* Take(std::size_t bytes) {
  if (!kInSlabs) return ::operator new(bytes);
  if (bytes > kBlockBytes) throw std::bad_alloc();
  Store& st = TheStore();
  const Locked lock(st);
  Slab* s = st.withRoom.head;
  if (!s) {
    if ((s = st.empty.head)) {
      st.empty.Unlink(s);
    } else {
      // The first slab fills page by page: a process of a few objects keeps a few pages.
      if (!(s = NewSlab(st.slabs > 0))) throw std::bad_alloc();
      ++st.slabs;
      ++st.slabsMade;
    }
    st.withRoom.Push(s);
    s->withRoom = true;
  }
  void* block = nullptr;
  if (s->free) {
    block = s->free;
    s->free = s->free->next;
  } else {
    block = BlockAt(s, s->carved++);
  }
  ++s->live;
  ++st.liveBlocks;
  if (!s->free && s->carved == kBlocksPerSlab) {
    st.withRoom.Unlink(s);
    s->withRoom = false;
  }
  return block;
}

void Give(void* block) noexcept {
  if (!block) return;
  if (!kInSlabs) return ::operator delete(block);
  Store& st = TheStore();
  const Locked lock(st);
  Slab* s = SlabOf(block);
  auto* f = static_cast<FreeBlock*>(block);
  f->next = s->free;
  s->free = f;
  --s->live;
  --st.liveBlocks;
  if (s->live == 0) {
    if (s->withRoom) st.withRoom.Unlink(s);
    s->withRoom = false;
    st.empty.Push(s);
    Trim(st);
  } else if (!s->withRoom) {
    st.withRoom.Push(s);
    s->withRoom = true;
  }
}

std::size_t BlockBytes() { return kBlockBytes; }

std::size_t BytesInUse() {
  Store& st = TheStore();
  const Locked lock(st);
  return st.liveBlocks * kBlockBytes;
}

std::size_t BytesHeld() {
  Store& st = TheStore();
  const Locked lock(st);
  return st.slabs * kSlabBytes;
}

std::size_t BytesKeptEmpty() {
  Store& st = TheStore();
  const Locked lock(st);
  return st.empty.count * kSlabBytes;
}

std::size_t SlabsMade() {
  Store& st = TheStore();
  const Locked lock(st);
  return st.slabsMade;
}

bool InSlabs() { return kInSlabs; }

}  // namespace art_blocks

void* Art::operator new(std::size_t bytes) { return art_blocks::Take(bytes); }
void Art::operator delete(void* block) noexcept { art_blocks::Give(block); }

}  // namespace host::doc
