// Where art objects live: blocks of one size carved from slabs of 2 MiB, each asked of the system
// as one region it may back with a single large page.
//
// A symbol regenerated in place is built whole while the symbol it replaces still stands (a failure
// must leave the document as it was), and an undo step keeps the replaced one: the new symbol's
// objects land in memory the process has never touched. A 16-part QR Code set is a quarter of a
// million module paths, 42 MiB of objects; in pages of 4 KiB that is 11,000 first touches, each a
// trap into the system (15-30 µs each on a virtual machine: 0.2-0.5 s, more than building the
// symbol). In slabs backed by 2 MiB pages it is about twenty. (The first slab is backed page by
// page, so that a process of a few objects keeps a few pages.)
//
// Blocks given back are used again first, in the slab that holds them; a slab whose blocks are all
// free is kept for the next objects while the empty slabs are no more than the ones in use, and
// given back to the system beyond that. One thread makes and frees art at a time (the host's
// model is single-threaded); a short lock keeps the store whole even so.
#pragma once
#include <cstddef>

namespace host::doc::art_blocks {

// A block for one art object of `bytes` bytes (at most BlockBytes()); throws std::bad_alloc when
// the system gives no more memory.
void* Take(std::size_t bytes);
// Gives back a block Take made; null is ignored.
void Give(void* block) noexcept;

// The size of a block.
std::size_t BlockBytes();
// Bytes of the blocks that hold objects now.
std::size_t BytesInUse();
// Bytes of the slabs held from the system (in use, free and kept empty).
std::size_t BytesHeld();
// Bytes of the slabs that hold no object, kept for the next ones.
std::size_t BytesKeptEmpty();
// Slabs asked of the system so far.
std::size_t SlabsMade();
// Whether objects are made in slabs; false in the sanitizer build, whose checks need each object
// to be a heap block of its own.
bool InSlabs();

}  // namespace host::doc::art_blocks
