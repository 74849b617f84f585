// The text engine: text frames as art, the story behind them, ranges of its text with character
// and paragraph features, and what the layout put into each line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/art_types.h"
#include "platform/suites/font.h"

enum AITextOrientation : std::int16_t { kHorizontalTextOrientation = 0, kVerticalTextOrientation = 1 };

// Paragraph justification, in the text engine's numbering.
enum ATEParagraphJustification : std::int32_t {
  kLeftJustify = 0,
  kRightJustify = 1,
  kCenterJustify = 2,
  kFullJustifyLastLineLeft = 3,
  kFullJustifyLastLineRight = 4,
  kFullJustifyLastLineCenter = 5,
  kFullJustify = 6,
};

// A range of a story's text: UTF-16 offsets [start, end) into the story of `frame`.
struct ATETextRange {
  AIArtHandle frame = nullptr;
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const ATETextRange&, const ATETextRange&) = default;
};

// Character features. Reading gives the fields common to the whole range (unset where the range
// differs); setting changes only the fields that are set.
struct ATECharFeatures {
  std::optional<AIFontKey> font;
  std::optional<AIReal> fontSize;          // points
  std::optional<std::int32_t> tracking;    // 1/1000 em
  std::optional<AIReal> horizontalScale;   // 1.0 = 100 %
  std::optional<AIReal> verticalScale;
  std::optional<bool> autoLeading;
  std::optional<AIReal> leading;           // points
  std::optional<AIColor> fillColor;        // gray, CMYK or RGB
  std::optional<bool> fillOverprint;
};

struct ATEParaFeatures {
  std::optional<ATEParagraphJustification> justification;
};

// One run of equal character features within a range.
struct ATETextRun {
  ATETextRange range;
  ATECharFeatures features;  // every field set
};

// Text frames as art.
struct AITextFrameSuite {
  static constexpr const char* kName = "AI Text Frame Suite";
  static constexpr std::int32_t kVersion = 4;
  // A new empty frame placed relative to prep (as the art suite's NewArt). Point text starts at
  // anchor; area text fills the closed path `path`; path text runs along `path`. The path art is
  // taken into the frame (it leaves the art tree). kBadParameterErr for a path whose line (curves
  // followed in straight pieces) has more points than a document's file keeps of a story (32,767).
  virtual AIErr NewPointText(AIPaintOrder order, AIArtHandle prep, AITextOrientation orientation, AIRealPoint anchor,
                             AIArtHandle* frame) const = 0;
  virtual AIErr NewInPathText(AIPaintOrder order, AIArtHandle prep, AITextOrientation orientation, AIArtHandle path,
                              AIArtHandle* frame) const = 0;
  virtual AIErr NewOnPathText(AIPaintOrder order, AIArtHandle prep, AITextOrientation orientation, AIArtHandle path,
                              AIArtHandle* frame) const = 0;
  virtual AIErr GetType(AIArtHandle frame, AITextFrameType* type) const = 0;
  virtual AIErr GetOrientation(AIArtHandle frame, AITextOrientation* orientation) const = 0;
  virtual AIErr SetOrientation(AIArtHandle frame, AITextOrientation orientation) const = 0;
  // The whole story of the frame.
  virtual AIErr GetStoryRange(AIArtHandle frame, ATETextRange* range) const = 0;
  // Threads: whether the frame shares its story with other frames, its position in the thread
  // (0 for the first), and the frames of the thread in order.
  virtual AIErr PartOfLinkedText(AIArtHandle frame, AIBoolean* linked) const = 0;
  virtual AIErr GetFrameIndex(AIArtHandle frame, std::int32_t* index) const = 0;
  virtual AIErr GetThreadFrames(AIArtHandle frame, std::vector<AIArtHandle>* frames) const = 0;
  // Appends the thread of `next` (area or path text, not yet linked) to the thread of `frame`:
  // its text follows the story's. kBadParameterErr for point text, and when the thread would hold
  // more frames or path points than a document's file keeps (1,024 frames, 32,767 points).
  virtual AIErr Link(AIArtHandle frame, AIArtHandle next) const = 0;
  // The layout: the text of each line of this frame (a line feed that ends a line is in its
  // text, a paragraph's return is not), whether text is left over after the thread's last frame,
  // and the laid-out bounds in document coordinates.
  virtual AIErr GetLineTexts(AIArtHandle frame, std::vector<std::u16string>* lines) const = 0;
  virtual AIErr HasOverflow(AIArtHandle frame, AIBoolean* overflow) const = 0;
  virtual AIErr GetLayoutBounds(AIArtHandle frame, AIRealRect* bounds) const = 0;
  // Replaces the frame by a group of compound paths, one per character, placed where the frame
  // was, with the frame's tags; the frame's handle becomes invalid.
  virtual AIErr CreateOutline(AIArtHandle frame, AIArtHandle* group) const = 0;

 protected:
  ~AITextFrameSuite() = default;
};

// Ranges of a story's text.
struct ATETextRangeSuite {
  static constexpr const char* kName = "ATE TextRange Suite";
  static constexpr std::int32_t kVersion = 2;
  virtual AIErr GetContents(const ATETextRange& range, std::u16string* text) const = 0;
  // Replaces the range's text; the range then covers the new text. The new text takes the
  // features of the character before the range (of the story's first character at its start).
  // kBadParameterErr for a range outside the story.
  virtual AIErr Replace(ATETextRange* range, const char16_t* text, std::size_t units) const = 0;
  virtual AIErr GetRuns(const ATETextRange& range, std::vector<ATETextRun>* runs) const = 0;
  virtual AIErr GetCharFeatures(const ATETextRange& range, ATECharFeatures* features) const = 0;
  virtual AIErr SetLocalCharFeatures(const ATETextRange& range, const ATECharFeatures& features) const = 0;
  virtual AIErr GetParaFeatures(const ATETextRange& range, ATEParaFeatures* features) const = 0;
  virtual AIErr SetLocalParaFeatures(const ATETextRange& range, const ATEParaFeatures& features) const = 0;

 protected:
  ~ATETextRangeSuite() = default;
};

// The story: reflow suspension. Every suspension must be balanced by one resumption; while
// suspended, the layout stays as it was.
struct ATEStorySuite {
  static constexpr const char* kName = "ATE Story Suite";
  static constexpr std::int32_t kVersion = 1;
  virtual AIErr SuspendReflow(AIArtHandle frame) const = 0;
  // kBadParameterErr without a suspension to end.
  virtual AIErr ResumeReflow(AIArtHandle frame) const = 0;

 protected:
  ~ATEStorySuite() = default;
};

// The text focus of the current document: the story the user is editing and its selection. It is
// state of the user interface: undo does not restore it and documents do not keep it.
struct AITextFocusSuite {
  static constexpr const char* kName = "AI Text Focus Suite";
  static constexpr std::int32_t kVersion = 1;
  virtual AIErr HasTextFocus(AIBoolean* focus) const = 0;
  // The focused story as its thread's first frame; a null handle without a focus.
  virtual AIErr GetTextFocus(AIArtHandle* frame) const = 0;
  // The selection ranges of the focused story (frame: its first frame); empty without a focus.
  virtual AIErr GetTextSelection(std::vector<ATETextRange>* ranges) const = 0;
  // Gives the focus to the story of range.frame with the range as its only selection (replacing
  // the selection). kBadParameterErr for a range outside the story.
  virtual AIErr SetTextSelection(const ATETextRange& range) const = 0;
  virtual AIErr LoseTextFocus() const = 0;

 protected:
  ~AITextFocusSuite() = default;
};
