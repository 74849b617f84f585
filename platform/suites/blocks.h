// Named memory blocks: every block carries a debug name that the host keeps in its ledger.
#pragma once
#include "platform/host_types.h"

struct SPBlocksSuite {
  static constexpr const char* kName = "SP Blocks Suite";
  static constexpr std::int32_t kVersion = 2;
  // A new block's bytes are unspecified (the stand-in fills them with a poison byte).
  // kOutOfMemoryErr when the host cannot or will not allocate.
  virtual AIErr AllocateBlock(std::size_t size, const char* name, void** block) const = 0;
  // Frees a block from AllocateBlock; null is accepted and does nothing.
  virtual AIErr FreeBlock(void* block) const = 0;
  // Contents up to the smaller size are kept; the name is replaced.
  virtual AIErr ReallocateBlock(void* block, std::size_t newSize, const char* name, void** newBlock) const = 0;
  virtual std::size_t BlockSize(const void* block) const = 0;

 protected:
  ~SPBlocksSuite() = default;
};
