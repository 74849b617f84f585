// Paths: segments and the closed flag; path styles.
#pragma once
#include "platform/art_types.h"

struct AIPathSuite {
  static constexpr const char* kName = "AI Path Suite";
  static constexpr std::int32_t kVersion = 13;
  virtual AIErr GetPathSegmentCount(AIArtHandle path, std::int16_t* count) const = 0;
  // Changes the number of segments; new ones repeat the last segment (or the origin).
  virtual AIErr SetPathSegmentCount(AIArtHandle path, std::int16_t count) const = 0;
  // Reads or writes count segments from index start; out-of-range requests are refused.
  virtual AIErr GetPathSegments(AIArtHandle path, std::int16_t start, std::int16_t count, AIPathSegment* segs) const = 0;
  virtual AIErr SetPathSegments(AIArtHandle path, std::int16_t start, std::int16_t count,
                                const AIPathSegment* segs) const = 0;
  virtual AIErr GetPathClosed(AIArtHandle path, AIBoolean* closed) const = 0;
  virtual AIErr SetPathClosed(AIArtHandle path, AIBoolean closed) const = 0;
  // Guides are drawn by the host's window only, never exported.
  virtual AIErr GetPathGuide(AIArtHandle path, AIBoolean* guide) const = 0;
  virtual AIErr SetPathGuide(AIArtHandle path, AIBoolean guide) const = 0;

 protected:
  ~AIPathSuite() = default;
};

struct AIPathStyleSuite {
  static constexpr const char* kName = "AI Path Style Suite";
  static constexpr std::int32_t kVersion = 14;
  // The style of a path, or of a compound path (its members' style).
  virtual AIErr GetPathStyle(AIArtHandle path, AIPathStyle* style) const = 0;
  virtual AIErr SetPathStyle(AIArtHandle path, const AIPathStyle& style) const = 0;
  // The style new paths start from in the current document.
  virtual AIErr GetCurrentPathStyle(AIPathStyle* style) const = 0;
  virtual AIErr SetCurrentPathStyle(const AIPathStyle& style) const = 0;

 protected:
  ~AIPathStyleSuite() = default;
};
