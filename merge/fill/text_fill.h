// Filled text frames and the moves of copies: a frame's story replaced by a record's text (control
// mnemonics decoded, fitted, moved to its cell), a threaded story duplicated as a new thread, page
// numbers renumbered, and the translations every copy takes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "merge/run/artboard_names.h"
#include "platform/art_types.h"
#include "platform/host_types.h"

struct AssignmentInfo;

// The most UTF-16 units a filled story takes; a longer text is refused (kStoryTooLongErr).
inline constexpr std::size_t kFilledTextMaxUnits = 132094;
inline constexpr AIErr kStoryTooLongErr = FourCC("!StL");
// The most bytes of a story's text read for renumbering.
inline constexpr std::size_t kRenumberTextMaxBytes = 132095;

// The transform flags of the moves (the host's numbers).
inline constexpr std::int32_t kMoveArtFlags = 0x46F;
inline constexpr std::int32_t kMoveArtTreeFlags = 0x6F;
inline constexpr std::int32_t kMoveTextFlags = 0x2F;

// Which page (artboard) a copy goes to and how far that page lies from the template's; one per run
// driver call. The name state (with the first artboard's name before the run) belongs to it and
// goes with it.
struct PageContext {
  std::int32_t pageCount = 0;   // pages (artboards) of the run
  std::int32_t pageIndex = 0;   // 0-based artboard being filled; 0 on the template's own page
  double offsetX = 0;           // this page's artboard from the template's, points
  double offsetY = 0;           // vertical, the host's axis (up positive)
  std::int32_t pageNumber = 0;  // 1-based; -1: page-number objects are left unfilled
  ArtboardNameState names;      // baseName: the first artboard's name before the run
  // Where the template's copies land on its own page (host axes): its first cell (none in a run
  // of one record, which places no grid) and the artboard it lies on; a copy lands there moved by
  // its cell's offset and this page's. An area not given is not judged (copy_reach.h).
  std::optional<AIRealRect> templateCell;
  std::optional<AIRealRect> templateArtboard;
};

// Translates art by (dx, -dy) (dy downwards) with the flags 0x46F and line scale 1.
AIErr MoveArt(AIArtHandle art, double dx, double dy);
// The same for a tree: paths and objects of type 4 or more are translated with the flags 0x6F;
// groups, compound paths and art of undetermined type pass the move to each child.
AIErr MoveArtTree(AIArtHandle art, double dx, double dy);

// The anchor of point text, or the centre of the bounds of the shape or path of area or path text.
AIErr GetTextFrameAnchorPoint(AIArtHandle frame, AIRealPoint* point);

// text as a story takes it: its mnemonics decoded (DecodeTextMnemonics), UTF-16. 0, the host's
// error, or kStoryTooLongErr (units empty) when it holds more than kFilledTextMaxUnits units: a
// story never takes part of a text.
AIErr FilledStoryText(std::string_view text, std::u16string* units);

// Fills frame with text:
// - a frame that is not the first of its thread, or no text: only moved;
// - otherwise, with the story's reflow held back, the story is emptied and takes the text with its
//   mnemonics decoded (DecodeTextMnemonics), at most kFilledTextMaxUnits UTF-16 units (never cut
//   inside a surrogate pair); a non-empty text is then fitted, with the text as the story received
//   it: without options by the panel's automatic fitting when the run has it on, with options of
//   fitMode 0 or more by the options unless the run ignores them; a fitting error is returned at
//   once;
// - the frame is moved by (dx, -dy) with the flags 0x2F unless both are 0.
// 0, or the host's or the text engine's error (an exception becomes its code).
AIErr SetTextFrameText(AIArtHandle frame, std::optional<std::string_view> text, double dx, double dy,
                       const AssignmentInfo* options);

// Duplicates the thread that frame begins: every frame of its story, in thread order, just below
// frame, moved by (dx, -dy) with the flags 0x2F, each copy after the first linked to the one before.
// A frame that is not the first of its thread does nothing (*firstCopy null). 0 or the host's error.
AIErr DuplicateThreadedTextFrames(AIArtHandle frame, AIArtHandle* firstCopy, double dx, double dy);

// A page number whose text holds several runs of digits, none of them chosen (PageNumberChoiceMessage).
inline constexpr AIErr kPageNumberRunErr = FourCC("pnRn");

// A page-number frame's text (the template's own) for page pageNumber: its run of digits (the only
// one, or the one the choice kept with the frame names, PageNumberRunOf) counted on by
// pageNumber - 1 (CountDigitRun), at any length, zero-padded to the run's width (a longer number
// widens it); page 1 shows the text as it is. A text without digits becomes the page number. 0,
// kPageNumberRunErr for a text of several runs none of which is chosen (it stays), or
// kOutOfMemoryErr.
AIErr RenumberText(std::string* text, std::int32_t pageNumber, std::string_view choice = {});
// The frame's whole story as UTF-8 (at most kRenumberTextMaxBytes, cut at a character boundary).
// 0 or the host's error.
AIErr ReadPageNumberText(AIArtHandle frame, std::string* text);
// The frame's story renumbered with the choice kept with the frame (kAssignTagRun). 0 or an error of
// those two.
AIErr ReadTextAndRenumber(AIArtHandle frame, std::string* text, PageContext* page);
