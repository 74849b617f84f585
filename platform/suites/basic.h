// The basic suite: every other host service is acquired through it by name and version.
#pragma once
#include "platform/host_types.h"

struct SPBasicSuite {
  // Acquires a suite. kSuiteNotFoundErr for an unknown name, kSuiteVersionErr for a version the host
  // does not have. Every successful acquisition must be balanced by one ReleaseSuite.
  virtual AIErr AcquireSuite(const char* name, std::int32_t version, const void** suite) = 0;
  virtual AIErr ReleaseSuite(const char* name, std::int32_t version) = 0;
  virtual AIBoolean IsEqual(const char* a, const char* b) = 0;
  // Anonymous memory (not in the named-block ledger).
  virtual AIErr AllocateBlock(std::size_t size, void** block) = 0;
  virtual AIErr FreeBlock(void* block) = 0;

 protected:
  ~SPBasicSuite() = default;
};

// Typed acquisition: AcquireSuite<AIMenuSuite>(basic, &menu).
template <class Suite>
AIErr AcquireSuite(SPBasicSuite* basic, const Suite** out) {
  const void* p = nullptr;
  AIErr err = basic->AcquireSuite(Suite::kName, Suite::kVersion, &p);
  *out = err == kNoErr ? static_cast<const Suite*>(p) : nullptr;
  return err;
}
