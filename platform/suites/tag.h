// Tags: named, typed values on art, kept in the order they were first set.
#pragma once
#include "platform/art_types.h"

struct AITagSuite {
  static constexpr const char* kName = "AI Tag Suite";
  static constexpr std::int32_t kVersion = 4;
  // type is kTagString (value: const char*, UTF-8), kTagInteger (const std::int32_t*) or kTagReal
  // (const AIReal*). Setting an existing key keeps its position; 'TGDT' when it has another type.
  virtual AIErr SetTag(AIArtHandle art, const char* key, const char* type, const void* value) const = 0;
  // value: std::string* for strings, std::int32_t* or AIReal*. 'TGNF' for a missing key, 'TGDT'
  // for another type.
  virtual AIErr GetTag(AIArtHandle art, const char* key, const char* type, void* value) const = 0;
  virtual AIErr GetTagType(AIArtHandle art, const char* key, const char** type) const = 0;
  virtual AIErr RemoveTag(AIArtHandle art, const char* key) const = 0;
  virtual AIErr CountTags(AIArtHandle art, std::int32_t* count) const = 0;
  // The key of the n-th tag (0-based); the text stays valid until the tags change.
  virtual AIErr GetNthTagInfo(AIArtHandle art, std::int32_t n, const char** key) const = 0;

 protected:
  ~AITagSuite() = default;
};
