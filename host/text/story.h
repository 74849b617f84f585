// A story: UTF-16 text in paragraphs, character features in runs, paragraph features, and the
// frames (a thread) it flows through. The layout is computed on demand and kept until the next
// change; while reflow is suspended the last layout stays in force.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_types.h"

namespace host::text {

struct StoryLayout;

// A fill colour as the text engine keeps it: gray (1.0 = black), RGB (1.0 = full) or CMYK.
struct TextColor {
  enum class Model : std::uint8_t { kGray = 0, kRgb = 1, kCmyk = 2 };
  Model model = Model::kGray;
  std::array<double, 4> values{1, 0, 0, 0};
  // A spot colour keeps its name and tint; values then hold its appearance.
  std::string spot;
  double tint = 0;
  friend bool operator==(const TextColor&, const TextColor&) = default;
};

struct CharFeatures {
  std::string font = "DejaVuSans";  // PostScript name of a face of the font list
  double size = 12;                 // points
  std::int32_t tracking = 0;        // 1/1000 em, added after every character
  double horizontalScale = 1;       // 1.0 = 100 %
  double verticalScale = 1;
  bool autoLeading = true;          // 120 % of the size
  double leading = 0;               // points, when autoLeading is off
  TextColor fill;
  bool fillOverprint = false;
  friend bool operator==(const CharFeatures&, const CharFeatures&) = default;
};

// Paragraph justification, in the text engine's numbering.
enum class Justification : std::int32_t {
  kLeft = 0,
  kRight = 1,
  kCenter = 2,
  kFullLastLineLeft = 3,
  kFullLastLineRight = 4,
  kFullLastLineCenter = 5,
  kFullJustify = 6,
};

struct ParaFeatures {
  Justification justification = Justification::kLeft;
  friend bool operator==(const ParaFeatures&, const ParaFeatures&) = default;
};

struct CharRun {
  std::uint32_t length = 0;  // UTF-16 units
  CharFeatures features;
  friend bool operator==(const CharRun&, const CharRun&) = default;
};

enum class FrameKind : std::int32_t { kPoint = 0, kArea = 1, kPath = 2 };
enum class Orientation : std::int32_t { kHorizontal = 0, kVertical = 1 };

// One frame of a story. Coordinates are the frame's own (y grows upwards); the matrix maps them
// into the document. Point text starts at the origin; area text fills `area`; path text runs
// along `path` (a polyline).
struct Frame {
  FrameKind kind = FrameKind::kPoint;
  Orientation orientation = Orientation::kHorizontal;
  AIRealMatrix matrix;
  AIRealRect area;
  std::vector<AIRealPoint> path;
  friend bool operator==(const Frame&, const Frame&) = default;
};

// The largest story the engine takes, in UTF-16 units; longer texts are cut.
constexpr std::size_t kMaxStoryUnits = 1u << 22;
// The most frames a story flows through (a thread: its first frame and the frames linked after
// it), and the most points the paths of all its frames hold: what a document keeps of a thread. A
// document file holds no more (its reading refuses more), and linking frames makes no more.
constexpr std::size_t kMaxThreadFrames = 1024;
constexpr std::size_t kMaxPathPoints = 32767;

class Story {
 public:
  Story();
  ~Story();
  Story(const Story&);
  Story& operator=(const Story&);

  const std::u16string& Text() const { return text_; }
  std::size_t Size() const { return text_.size(); }

  // Replaces [start, start + length) with text. The new text takes the character features of the
  // character before start (of the first replaced character at the very start; the story's
  // insertion features when it is empty) and joins that character's paragraph. kBadParameterErr
  // when the range is not inside the story. Text past kMaxStoryUnits is dropped.
  AIErr Replace(std::size_t start, std::size_t length, std::u16string_view text);
  AIErr Insert(std::size_t at, std::u16string_view text) { return Replace(at, 0, text); }
  void Clear() { Replace(0, Size(), u""); }

  // The runs of [start, start + length), cut to the range. An empty range gives the one run of
  // length 0 that text inserted there would take.
  std::vector<CharRun> Runs(std::size_t start, std::size_t length) const;
  const std::vector<CharRun>& Runs() const { return runs_; }
  // Applies change to the features of every run in the range (runs are split at its ends and
  // equal neighbours merged). On an empty story it changes the insertion features.
  AIErr ModifyCharFeatures(std::size_t start, std::size_t length, const std::function<void(CharFeatures&)>& change);
  AIErr SetCharFeatures(std::size_t start, std::size_t length, const CharFeatures& f) {
    return ModifyCharFeatures(start, length, [&](CharFeatures& c) { c = f; });
  }

  // Paragraphs end with a carriage return (U+000D); a line feed is a line break inside one. A line
  // feed right after or right before a return (CR LF, LF CR, paired from the left) is part of that
  // paragraph end: the layout makes the pair one break.
  std::size_t ParagraphCount() const { return paras_.size(); }
  const ParaFeatures& Paragraph(std::size_t index) const { return paras_.at(index); }
  std::size_t ParagraphAt(std::size_t position) const;
  // Sets the features of every paragraph the range touches.
  AIErr SetParaFeatures(std::size_t start, std::size_t length, const ParaFeatures& f);
  // Sets the features of the paragraph of that index (0 the first), so that a story's paragraphs
  // are set one after the other in a single walk. kBadParameterErr past the last paragraph.
  AIErr SetParagraph(std::size_t index, const ParaFeatures& f);

  // The thread of frames, in order.
  std::vector<Frame>& Frames() { Touch(); return frames_; }
  const std::vector<Frame>& Frames() const { return frames_; }

  // Reflow suspension, balanced: Resume without a Suspend gives kBadParameterErr.
  void SuspendReflow() { ++suspended_; }
  AIErr ResumeReflow();
  bool ReflowSuspended() const { return suspended_ > 0; }

  // The layout of the story through its frames (recomputed after a change, unless suspended).
  const StoryLayout& Layout() const;
  // Whether a layout is kept (current or not), and letting it go: it is made again when asked for.
  bool KeepsLayout() const { return layout_ != nullptr; }
  void ForgetLayout() const;

  // Same text, features, paragraphs and frames (the layout and the suspension do not count).
  friend bool operator==(const Story& a, const Story& b) {
    return a.text_ == b.text_ && a.runs_ == b.runs_ && a.insertion_ == b.insertion_ && a.paras_ == b.paras_ &&
           a.frames_ == b.frames_;
  }

 private:
  void Touch();
  void MergeRuns();
  void SplitRunAt(std::size_t position);

  std::u16string text_;
  std::vector<CharRun> runs_;  // lengths add up to the text's; empty for an empty story
  // Where the last change of features began (a run's index and its offset): a story changed run by
  // run in order is walked from there. Reset whenever the runs are rebuilt.
  std::size_t hintRun_ = 0, hintAt_ = 0;
  CharFeatures insertion_;     // features of text typed into an empty story
  std::vector<ParaFeatures> paras_{ParaFeatures{}};
  std::vector<Frame> frames_;
  int suspended_ = 0;
  mutable std::unique_ptr<StoryLayout> layout_;
  mutable bool stale_ = true;
};

}  // namespace host::text
