// Queries for art by type and attributes; lists of handles that the caller releases.
#pragma once
#include "platform/art_types.h"

// An object matches when its type is type (kAnyArt: any) and (attributes & whichAttr) == attr.
struct AIMatchingArtSpec {
  std::int16_t type = kAnyArt;
  std::int32_t whichAttr = 0;
  std::int32_t attr = 0;
};

// A list of handles: (*list)[0 .. count-1]. Release it with AIMdMemorySuite::MdMemoryDisposeHandle;
// the host reports a list that is never released.
using AIArtHandleList = AIArtHandle**;

struct AIMatchingArtSuite {
  static constexpr const char* kName = "AI Matching Art Suite";
  static constexpr std::int32_t kVersion = 7;
  // All art of the current document matching any of the specs, in document order (a group before
  // its contents; layer groups are not listed). No match gives a null list and count 0.
  virtual AIErr GetMatchingArt(const AIMatchingArtSpec* specs, std::int16_t numSpecs, AIArtHandleList* matches,
                               std::int32_t* count) const = 0;
  // Selected art of the current document (a group counts when any descendant is selected).
  virtual AIErr GetSelectedArt(AIArtHandleList* matches, std::int32_t* count) const = 0;
  virtual AIErr DeselectAll() const = 0;

 protected:
  ~AIMatchingArtSuite() = default;
};

struct AIMdMemorySuite {
  static constexpr const char* kName = "AI MdMemory Suite";
  static constexpr std::int32_t kVersion = 3;
  virtual AIErr MdMemoryDisposeHandle(void* handle) const = 0;

 protected:
  ~AIMdMemorySuite() = default;
};
