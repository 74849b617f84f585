// A story in a document's JSON: its frame, text, character runs and paragraphs.
#pragma once
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/doc/json_bounded.h"
#include "host/text/story.h"

namespace host::text {

// Canonical form: fixed key order through nlohmann's sorted objects, run lengths in UTF-16 units.
// With frames, those stand for the story's own (StoryFrames: as the arts stand now).
nlohmann::json StoryJson(const Story& story, const std::vector<Frame>* frames = nullptr);

// The entries of a story's long lists (its runs, its paragraphs' features and its frames) as they
// are read, each checked as it comes: a reading of a document file takes them one by one as each
// is read whole (json_bounded::Handover), so that those lists are never held as a tree.
class StoryEntries {
 public:
  // The lists whose entries Add takes, as StoryShape holds them.
  static std::span<const doc::json_bounded::Shape* const> Lists();
  // Takes the next entry of the story's list of that shape (one of Lists()); throws
  // std::runtime_error with the reason when the entry is not valid or the frames' path points
  // would be more than kMaxPathPoints.
  void Add(const doc::json_bounded::Shape* list, const nlohmann::json& entry);

 private:
  friend Story StoryFromJson(const nlohmann::json& j, StoryEntries entries);
  std::vector<CharRun> runs_;
  std::vector<Justification> paragraphs_;
  std::vector<Frame> frames_;
  std::size_t points_ = 0;
};

// Reads what StoryJson wrote: the entries read already (a reading of a file), then those the
// JSON's lists hold. The JSON is outside input: a wrong type or a text whose runs do not cover it
// throws std::runtime_error with the reason; numbers are clamped to the ranges the engine takes
// (size 0.1..1296 pt, tracking -1000..10000, scales 1 %..10000 %, leading 0..5000 pt); paragraph
// features beyond the text's paragraphs are dropped, missing ones take the defaults.
Story StoryFromJson(const nlohmann::json& j, StoryEntries entries = {});
// What StoryFromJson reads, for a bounded reading of a document file (json_bounded): its keys, and
// its lists no longer than it takes them (kMaxThreadFrames frames).
const doc::json_bounded::Shape& StoryShape();

// Bounds of the values a story takes.
inline constexpr double kMinFontSize = 0.1, kMaxFontSize = 1296;
inline constexpr std::int32_t kMinTracking = -1000, kMaxTracking = 10000;
inline constexpr double kMinScale = 0.01, kMaxScale = 100;
inline constexpr double kMaxLeading = 5000;

}  // namespace host::text
