/*
 * Builds one human-readable line of a symbol as a point-text frame. It takes the entry's text, or
 * the work record's long display text, converts it to UTF-16 and cuts it to the buffer's unit
 * limit, then hands it to the host's text engine while a scoped ReflowHold keeps reflow suspended.
 * Host failures arrive as ai::Error thrown by ai::Check, and allocation failures as
 * std::bad_alloc; the function's catch clauses turn both back into result codes.
 */
#include "barcode/art/art_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "barcode/art/art_paint.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/font.h"
#include "platform/suites/text.h"

// The buffer takes up to kTextLineUnitLimit units plus an end zero, that is (131072 + 1) * 2
// bytes, so a smaller buffer fails to compile here.
static_assert(kTextBuffer4Bytes >= (kTextLineUnitLimit + 1) * sizeof(char16_t),
              "the UTF-16 text buffer holds the longest line and its end zero");

namespace {

// The text of the entry as UTF-8.
std::string_view LineText(const TextInfo& entry) {
  // The long display text lives outside the entry, and strnlen bounds the read at
  // kLongOcrTextBytes even if it has no end zero; without a work record or long text the line is
  // empty.
  if (!IsLongDisplayText(entry)) return TextInfoText(entry);
  const char* longText = gQaviGlobals ? gQaviGlobals->longOCRText : nullptr;
  return longText ? std::string_view(longText, strnlen(longText, kLongOcrTextBytes)) : std::string_view{};
}

// The UTF-16 text cut to the unit limit, never between the halves of a surrogate pair.
std::size_t BoundedUnits(const std::u16string& text) {
  std::size_t n = std::min(text.size(), kTextLineUnitLimit);
  // Only when the text is actually cut, a high surrogate left as the last unit goes too: 131080
  // units with a high surrogate at index 131071 keep 131071 units.
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  return n;
}

std::int32_t TruncatedTracking(double tracking) {
  // Non-finite tracking becomes 0; finite values are truncated toward zero and clamped into the
  // int32 range before the cast (-12.7 gives -12, 1e12 gives 2147483647).
  if (!std::isfinite(tracking)) return 0;
  const double t = std::trunc(tracking);
  return static_cast<std::int32_t>(std::clamp(t, double{std::numeric_limits<std::int32_t>::min()},
                                              double{std::numeric_limits<std::int32_t>::max()}));
}

ATEParagraphJustification JustificationOf(std::int16_t value) {
  // Any value outside kLeftJustify..kFullJustify falls back to left justification.
  return value >= kLeftJustify && value <= kFullJustify ? static_cast<ATEParagraphJustification>(value) : kLeftJustify;
}

// Resumes the story's reflow when the text has been set (or setting it failed).
class ReflowHold {
 public:
  explicit ReflowHold(AIArtHandle frame) : frame_(frame) {
    // held_ records whether the suspend succeeded, so ResumeReflow is called only for a suspend
    // that happened.
    held_ = HostSuite<ATEStorySuite>()->SuspendReflow(frame) == kNoErr;
  }
  ~ReflowHold() { Release(); }
  ReflowHold(const ReflowHold&) = delete;
  ReflowHold& operator=(const ReflowHold&) = delete;
  // Release runs at most once: an explicit call returns the resume's error, while the destructor's
  // call on an exception path drops it.
  AIErr Release() {
    if (!held_) return kNoErr;
    held_ = false;
    return HostSuite<ATEStorySuite>()->ResumeReflow(frame_);
  }

 private:
  AIArtHandle frame_;
  bool held_ = false;
};

}  // namespace

bool IsLongDisplayText(const TextInfo& entry) { return entry.text[0] == 0xFF && entry.text[1] == 0xFF; }

AIErr BuildHumanReadableText(const TextInfo& entry, AIArtHandle* group, bool inverted, std::int16_t colorModel,
                             const AIColor& color, bool overprint, AIArtHandle* frame) try {
  *frame = nullptr;
  // The line goes through the work record's UTF-16 buffer; without it no frame is made, so that a
  // symbol never silently loses its digits.
  char* buffer = gQaviGlobals ? gQaviGlobals->textBuffer4 : nullptr;
  // Checked before any art is made, so this error leaves nothing behind.
  if (!buffer) return kOutOfMemoryErr;

  if (entry.groupLevel == 1) {
    AIArtHandle sub = nullptr;
    // *group now names the new sub-group, which the caller gets back.
    ai::Check(HostSuite<AIArtSuite>()->NewArt(kGroupArt, kPlaceInsideOnTop, *group, &sub));
    *group = sub;
  }
  AIArtHandle art = nullptr;
  ai::Check(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceInsideOnTop, *group, kHorizontalTextOrientation,
                                                        AIRealPoint{0, 0}, &art));
  *frame = art;

  const std::u16string wide = ToHostText(LineText(entry));
  const std::size_t units = BoundedUnits(wide);
  auto* text = reinterpret_cast<char16_t*>(buffer);
  std::copy_n(wide.data(), units, text);
  text[units] = u'\0';

  {
    // Text, paragraph and character features are all set under one suspended reflow; if a Check
    // throws first, the destructor resumes it.
    ReflowHold hold(art);
    const auto* ranges = HostSuite<ATETextRangeSuite>();
    ATETextRange range;
    ai::Check(HostSuite<AITextFrameSuite>()->GetStoryRange(art, &range));
    ai::Check(ranges->Replace(&range, text, units));

    ATEParaFeatures paragraph;
    paragraph.justification = JustificationOf(entry.justification);
    ai::Check(ranges->SetLocalParaFeatures(range, paragraph));

    ATECharFeatures characters;
    // A negative index leaves the font unset, so the story keeps its own font.
    if (entry.fontIndex >= 0) {
      AIFontKey font = nullptr;
      ai::Check(HostSuite<AIFontSuite>()->IndexFontList(entry.fontIndex, &font));
      characters.font = font;
    }
    characters.fontSize = entry.fontSize;
    // The entry holds percent: 100 becomes a scale of 1.0.
    characters.horizontalScale = entry.horizontalScale / 100;
    characters.verticalScale = 1.0;
    // A leading of 0 asks for automatic leading; any other value is set explicitly.
    characters.autoLeading = entry.leading == 0;
    if (entry.leading != 0) characters.leading = entry.leading;
    characters.tracking = TruncatedTracking(entry.tracking);
    const AIColor fill = inverted ? WhiteOf(color) : color;
    characters.fillColor = fill;
    characters.fillOverprint = Overprints(overprint, colorModel, fill);
    ai::Check(ranges->SetLocalCharFeatures(range, characters));
    // Resumed explicitly so that a resume error is reported instead of dropped by the destructor.
    ai::Check(hold.Release());
  }

  const AIRealMatrix matrix{entry.a, entry.b, entry.c, entry.d, entry.x, entry.y};
  // The matrix is applied after the text is set, with line scale 1.0.
  ai::Check(HostSuite<AIArtSuite>()->TransformArt(art, matrix, 1.0, kTransformObjects));
  return kNoErr;
} catch (const ai::Error& e) {
  return e.code();
} catch (const std::bad_alloc&) {
  return kOutOfMemoryErr;
}
