#include "merge/fill/text_fill.h"

#include <algorithm>
#include <new>
#include <vector>

#include "barcode/control_mnemonics.h"
#include "barcode/text_utils.h"
#include "merge/assign/assign_values.h"
#include "merge/fill/fill_omissions.h"
#include "merge/fill/serial_choice.h"
#include "merge/fill/text_mnemonics.h"
#include "merge/fit/text_fit.h"
#include "merge/modes/serial_digits.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/text.h"
#include "platform/suites/transform_art.h"
#include "platform/suites/unicode_string.h"
#include "platform/suites/user.h"

namespace {

AIRealMatrix TranslationOf(double dx, double dy) {
  AIRealMatrix m;
  m.tx = dx;
  m.ty = -dy;
  return m;
}

AIErr Translate(AIArtHandle art, double dx, double dy, std::int32_t flags) {
  return HostSuite<AITransformArtSuite>()->TransformArt(art, TranslationOf(dx, dy), 1.0, flags);
}

// The story's text replaced, with its reflow held back and always resumed.
AIErr ReplaceStory(AIArtHandle frame, std::u16string_view units) {
  const auto* story = HostSuite<ATEStorySuite>();
  const auto* ranges = HostSuite<ATETextRangeSuite>();
  if (AIErr err = story->SuspendReflow(frame); err != kNoErr) return err;
  ATETextRange range;
  AIErr err = HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &range);
  if (err == kNoErr && range.end > range.start) err = ranges->Replace(&range, u"", 0);
  if (err == kNoErr && !units.empty()) err = ranges->Replace(&range, units.data(), units.size());
  const AIErr resumed = story->ResumeReflow(frame);
  return err != kNoErr ? err : resumed;
}

}  // namespace

AIErr FilledStoryText(std::string_view text, std::u16string* units) {
  units->clear();
  const std::string decoded = DecodeTextMnemonics(text);
  if (AIErr err = HostSuite<AIUnicodeStringSuite>()->FromUtf8(decoded.data(), decoded.size(), units); err != kNoErr)
    return err;
  if (units->size() > kFilledTextMaxUnits) {
    units->clear();
    return kStoryTooLongErr;
  }
  return kNoErr;
}

AIErr MoveArt(AIArtHandle art, double dx, double dy) { return Translate(art, dx, dy, kMoveArtFlags); }

AIErr MoveArtTree(AIArtHandle art, double dx, double dy) {
  const auto* arts = HostSuite<AIArtSuite>();
  std::int16_t type = kUnknownArt;
  if (AIErr err = arts->GetArtType(art, &type); err != kNoErr) return err;
  if (type != kGroupArt && type != kCompoundPathArt && type != kUnknownArt)
    return Translate(art, dx, dy, kMoveArtTreeFlags);
  AIArtHandle child = nullptr;
  if (AIErr err = arts->GetArtFirstChild(art, &child); err != kNoErr) return err;
  while (child) {
    if (AIErr err = MoveArtTree(child, dx, dy); err != kNoErr) return err;
    if (AIErr err = arts->GetArtSibling(child, &child); err != kNoErr) return err;
  }
  return kNoErr;
}

AIErr GetTextFrameAnchorPoint(AIArtHandle frame, AIRealPoint* point) {
  AITextFrameType type = kPointTextType;
  if (AIErr err = HostSuite<AITextFrameSuite>()->GetType(frame, &type); err != kNoErr) return err;
  const auto* arts = HostSuite<AIArtSuite>();
  if (type == kPointTextType) {
    // Point text starts at the origin of its matrix.
    AIRealMatrix m;
    if (AIErr err = arts->GetArtMatrix(frame, &m); err != kNoErr) return err;
    *point = {m.tx, m.ty};
    return kNoErr;
  }
  // The bounds of area and path text are those of their shape or path.
  AIRealRect bounds;
  if (AIErr err = arts->GetArtBounds(frame, &bounds); err != kNoErr) return err;
  *point = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  return kNoErr;
}

AIErr SetTextFrameText(AIArtHandle frame, std::optional<std::string_view> text, double dx, double dy,
                       const AssignmentInfo* options) {
  try {
    std::int32_t index = 0;
    if (AIErr err = HostSuite<AITextFrameSuite>()->GetFrameIndex(frame, &index); err != kNoErr) return err;
    // A NUL written "<NUL>" goes into no copy: the frame is left empty and its record named.
    if (index == 0 && text && NamesNulMnemonic(*text)) {
      NoteObjectLeftOut(kNulInTextRefusedText);
      text = std::string_view();
    }
    if (index == 0 && text) {
      std::u16string units;
      // A text longer than a story takes (a field past it, or cut on reading past it) goes into no
      // copy either: the frame is left empty and its record named (it was cut at the bound).
      AIErr made = FilledStoryText(*text, &units);
      if (made == kStoryTooLongErr) {
        NoteObjectLeftOut(kTextTooLongRefusedText);
        text = std::string_view();
        made = kNoErr;
      }
      if (made != kNoErr) return made;
      if (AIErr err = ReplaceStory(frame, units); err != kNoErr) return err;
      if (!text->empty()) {
        // Fitted with the text the story received (mnemonics decoded, comments gone): the record's
        // own bytes are a length the laid-out lines never reach.
        const std::string received = FromHostText(units);
        const QaviGlobals* g = gQaviGlobals;
        AIErr err = kNoErr;
        bool fitted = false;
        if (!options) {
          fitted = g && g->runAutoTextWidth;
          if (fitted) err = FitTextByTracking(frame, received);
        } else if (options->fitMode >= 0 && !(g && g->ignoreAutoTextWidth)) {
          fitted = true;
          err = FitTextByAssignment(frame, received, *options);
        }
        if (err != kNoErr) return err;
        // A text that runs past its frame is named at the run's end: nobody sees each copy. Where a
        // text-width fitting ran, its bounds decide how far the text may shrink, and what they
        // leave is the designer's choice.
        AIBoolean overflow = 0;
        if (!fitted && HostSuite<AITextFrameSuite>()->HasOverflow(frame, &overflow) == kNoErr && overflow)
          NoteTextOverflow();
      }
    }
    if (dx == 0 && dy == 0) return kNoErr;
    return Translate(frame, dx, dy, kMoveTextFlags);
  } catch (const ai::Error& e) {
    return e.code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr DuplicateThreadedTextFrames(AIArtHandle frame, AIArtHandle* firstCopy, double dx, double dy) {
  *firstCopy = nullptr;
  const auto* frames = HostSuite<AITextFrameSuite>();
  const auto* arts = HostSuite<AIArtSuite>();
  std::int32_t index = 0;
  if (AIErr err = frames->GetFrameIndex(frame, &index); err != kNoErr) return err;
  if (index != 0) return kNoErr;
  std::vector<AIArtHandle> thread;
  if (AIErr err = frames->GetThreadFrames(frame, &thread); err != kNoErr) return err;
  AIArtHandle previous = nullptr;
  for (AIArtHandle member : thread) {
    AIArtHandle copy = nullptr;
    if (AIErr err = arts->DuplicateArt(member, kPlaceBelow, frame, &copy); err != kNoErr) return err;
    if (AIErr err = Translate(copy, dx, dy, kMoveTextFlags); err != kNoErr) return err;
    // A frame duplicated alone holds its own story; linking the copies makes one thread again.
    if (previous) {
      if (AIErr err = frames->Link(previous, copy); err != kNoErr) return err;
    } else {
      *firstCopy = copy;
    }
    previous = copy;
  }
  return kNoErr;
}

AIErr RenumberText(std::string* text, std::int32_t pageNumber, std::string_view choice) {
  bool noDigits = false;
  const std::optional<std::size_t> run = PageNumberRunOf(*text, choice, &noDigits);
  if (noDigits) {
    *text = std::to_string(pageNumber);
    return kNoErr;
  }
  // A text of several runs of digits with none chosen is never counted by a run's place.
  if (!run) return kPageNumberRunErr;
  // Every page counts from the template's own text, page 1 by 0: a page knows its number without
  // the pages before it, and each page-number frame counts from its own text.
  return CountDigitRun(text, static_cast<std::uint64_t>(std::max(pageNumber, 1) - 1), *run);
}

AIErr ReadPageNumberText(AIArtHandle frame, std::string* text) {
  try {
    ATETextRange range;
    if (AIErr err = HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &range); err != kNoErr) return err;
    std::u16string units;
    if (AIErr err = HostSuite<ATETextRangeSuite>()->GetContents(range, &units); err != kNoErr) return err;
    *text = std::string(Utf8Prefix(FromHostText(units), kRenumberTextMaxBytes));
    return kNoErr;
  } catch (const ai::Error& e) {
    return e.code();
  }
}

AIErr ReadTextAndRenumber(AIArtHandle frame, std::string* text, PageContext* page) {
  if (AIErr err = ReadPageNumberText(frame, text); err != kNoErr) return err;
  std::string choice;
  if (AIErr err = ReadSerialRunChoiceTag(frame, &choice); err != kNoErr) return err;
  const std::string before = *text;
  const AIErr err = RenumberText(text, page->pageNumber, choice);
  if (err == kPageNumberRunErr) {
    // Refused before the run (CheckPageNumberChoices); a frame made since is told here, once.
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(PageNumberChoiceMessage(before)).c_str());
    NoteErrorTold(err);
  }
  return err;
}
