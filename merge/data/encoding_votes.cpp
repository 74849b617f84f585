#include "merge/data/encoding_votes.h"

#include <iterator>

#include "plugin/strings.h"
#include "plugin/text_encoding.h"

namespace {

// The scripts of the two-byte UTF-8 characters (U+0080–U+07FF), by Unicode 15.0 block.
enum class Script : std::uint8_t {
  kSymbol,     // punctuation, signs, modifiers: no letter
  kControl,    // C1 controls: no text
  kCombining,  // combining diacritical marks
  kLatin1,
  kLatinExtended,
  kIpa,
  kGreek,
  kCyrillic,
  kArmenian,
  kHebrew,
  kArabic,
  kSyriac,
  kThaana,
  kNko,
};

struct ScriptRange {
  char32_t first, last;
  Script script;
};
// Unicode 15.0 blocks U+0080–U+07FF (the Latin-1 Supplement split into its letters and the rest).
constexpr ScriptRange kScripts[] = {
    {0x0080, 0x009F, Script::kControl},        // C1 controls
    {0x00A0, 0x00BF, Script::kSymbol},         // Latin-1 punctuation and symbols
    {0x00C0, 0x00D6, Script::kLatin1},         // À–Ö
    {0x00D7, 0x00D7, Script::kSymbol},         // ×
    {0x00D8, 0x00F6, Script::kLatin1},         // Ø–ö
    {0x00F7, 0x00F7, Script::kSymbol},         // ÷
    {0x00F8, 0x00FF, Script::kLatin1},         // ø–ÿ
    {0x0100, 0x024F, Script::kLatinExtended},  // Latin Extended-A and -B
    {0x0250, 0x02AF, Script::kIpa},            // IPA Extensions
    {0x02B0, 0x02FF, Script::kSymbol},         // Spacing Modifier Letters
    {0x0300, 0x036F, Script::kCombining},      // Combining Diacritical Marks
    {0x0370, 0x03FF, Script::kGreek},          // Greek and Coptic
    {0x0400, 0x052F, Script::kCyrillic},       // Cyrillic, Cyrillic Supplement
    {0x0530, 0x058F, Script::kArmenian},       // Armenian
    {0x0590, 0x05FF, Script::kHebrew},         // Hebrew
    {0x0600, 0x06FF, Script::kArabic},         // Arabic
    {0x0700, 0x074F, Script::kSyriac},         // Syriac
    {0x0750, 0x077F, Script::kArabic},         // Arabic Supplement
    {0x0780, 0x07BF, Script::kThaana},         // Thaana
    {0x07C0, 0x07FF, Script::kNko},            // NKo
};
static_assert(std::size(kScripts) == 20);

Script ScriptOf(char32_t c) {
  for (const ScriptRange& r : kScripts)
    if (c >= r.first && c <= r.last) return r.script;
  return Script::kSymbol;
}

bool IsLetter(Script s) { return s != Script::kSymbol && s != Script::kControl && s != Script::kCombining; }
bool IsLatin(Script s) { return s == Script::kLatin1 || s == Script::kLatinExtended; }
bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsShiftJisTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Whether the Shift_JIS reading of the run holds a double-byte character (its last lead byte may
// take the ASCII byte after the run as its trail).
bool HasDoubleByte(std::string_view run, unsigned char after) {
  const auto* b = reinterpret_cast<const unsigned char*>(run.data());
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (!IsShiftJisLead(b[i])) continue;
    const unsigned char next = i + 1 < run.size() ? b[i + 1] : after;
    if (IsShiftJisTrail(next)) return true;
  }
  return false;
}

// What each shape of run says: the reading it makes likelier. kWide also decides on its own.
struct ShapeVote {
  RunShape shape;
  std::int8_t utf8, shiftJis;
};
constexpr ShapeVote kShapeVotes[] = {
    {RunShape::kWide, 1, 0},           // 山田, €, – are UTF-8 text; as Shift_JIS they are level-2 kanji beside kana
    {RunShape::kNotText, 0, 1},        // ﾂ before a kanji reads as a C1 control
    {RunShape::kLatinInWord, 1, 0},    // café, Müller, Zoë; as Shift_JIS cafﾃｩ, Mﾃｼller, Zoﾃｫ
    {RunShape::kLoneLetter, 0, 1},     // ﾐｶ ﾕｶ ﾅｵ in cells of their own read as ж ն ŵ
    {RunShape::kMixedScripts, 0, 1},   // ﾐｶﾏｲ reads as жϲ
    {RunShape::kScriptWord, 1, 0},     // Жук; as Shift_JIS ﾐ, a kanji, a Greek letter and ｺ
    {RunShape::kOther, 0, 0},          // éé / ﾃｩﾃｩ, © / ﾂｩ, Ωmega / ﾎｩmega: either may be meant
};
static_assert(std::size(kShapeVotes) == 7);

}  // namespace

RunShape ShapeOfRun(std::string_view run, unsigned char before, unsigned char after) {
  const auto* b = reinterpret_cast<const unsigned char*>(run.data());
  const bool glued = IsAsciiLetter(before) || IsAsciiLetter(after);
  std::size_t letters = 0;
  bool latinOnly = true, mixed = false, first = true;
  Script script = Script::kSymbol;
  Script last = Script::kSymbol;
  for (std::size_t i = 0; i < run.size();) {
    // Two-byte characters only: a lead of three or four bytes is a wide character.
    if (b[i] >= 0xE0) return RunShape::kWide;
    if (b[i] < 0xC2 || i + 1 >= run.size() || (b[i + 1] & 0xC0) != 0x80) return RunShape::kOther;
    const char32_t c = ((b[i] & 0x1Fu) << 6) | (b[i + 1] & 0x3Fu);
    i += 2;
    const Script s = ScriptOf(c);
    if (s == Script::kControl) return RunShape::kNotText;
    if (s == Script::kCombining && first && !IsAsciiLetter(before)) return RunShape::kNotText;
    first = false;
    last = s;
    if (s == Script::kCombining) continue;
    if (!IsLetter(s)) {
      latinOnly = false;
      continue;
    }
    latinOnly = latinOnly && IsLatin(s);
    // Latin-1 and the extended Latin letters are one script (Łó in Łódź).
    const Script family = IsLatin(s) ? Script::kLatin1 : s;
    if (letters++ == 0) script = s;
    else if (family != (IsLatin(script) ? Script::kLatin1 : script)) mixed = true;
  }
  if (mixed) return RunShape::kMixedScripts;
  if (letters == 0) return RunShape::kOther;
  if (glued && latinOnly) return RunShape::kLatinInWord;
  if (!glued && letters == 1 && run.size() == 2 && script != Script::kLatin1) return RunShape::kLoneLetter;
  if (letters >= 2 && IsLetter(last) && HasDoubleByte(run, after)) return RunShape::kScriptWord;
  return RunShape::kOther;
}

void EncodingVotes::Add(RunShape shape) {
  for (const ShapeVote& v : kShapeVotes) {
    if (v.shape != shape) continue;
    utf8 += v.utf8;
    shiftJis += v.shiftJis;
  }
  if (shape == RunShape::kWide) wide = true;
}

EncodingVotes::Verdict EncodingVotes::Decide() const {
  if (wide || (utf8 > 0 && shiftJis == 0)) return Verdict::kUtf8;
  if (shiftJis > 0 && utf8 == 0) return Verdict::kShiftJis;
  return Verdict::kAsk;
}

void SegmentSplitter::Feed(std::string_view block) {
  std::size_t last = block.size();
  while (last > 0 && static_cast<unsigned char>(block[last - 1]) >= 0x40) --last;
  if (last == 0) {
    carry_.append(block);
    if (carry_.size() < kMaxCarry) return;
    // Cut before the last byte that starts a UTF-8 character, so that at least UTF-8 stays whole.
    std::size_t cut = carry_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(carry_[cut]) & 0xC0) == 0x80) --cut;
    if (cut == 0) cut = carry_.size();
    onSegment_(std::string_view(carry_).substr(0, cut), true);
    carry_.erase(0, cut);
    return;
  }
  if (carry_.empty()) {
    onSegment_(block.substr(0, last), false);
  } else {
    carry_.append(block.substr(0, last));
    onSegment_(carry_, false);
  }
  carry_.assign(block.substr(last));
}

void SegmentSplitter::Finish() {
  if (!carry_.empty()) onSegment_(carry_, false);
  carry_.clear();
}

EncodingScan::EncodingScan()
    : splitter_([this](std::string_view segment, bool cut) { Segment(segment, cut); }) {}

void EncodingScan::Feed(std::string_view block) {
  if (firstNonAscii_ < 0) {
    // ASCII reads the same either way: the scan starts at the first byte that does not.
    std::size_t i = 0;
    while (i < block.size() && static_cast<unsigned char>(block[i]) < 0x80) ++i;
    if (i > 0) before_ = static_cast<unsigned char>(block[i - 1]);
    if (i == block.size()) {
      offset_ += static_cast<std::int64_t>(block.size());
      return;
    }
    firstNonAscii_ = offset_ + static_cast<std::int64_t>(i);
    block.remove_prefix(i);
    offset_ += static_cast<std::int64_t>(i);
  }
  offset_ += static_cast<std::int64_t>(block.size());
  splitter_.Feed(block);
}

void EncodingScan::Finish() { splitter_.Finish(); }

void EncodingScan::Segment(std::string_view segment, bool cut) {
  if (segment.empty()) return;
  if (!IsWellFormedUtf8(segment)) {
    wellFormedUtf8_ = false;
    std::size_t lost = 0;
    ::WellFormedUtf8(segment, &lost);
    utf8Losses_ += lost;
  }
  shiftJisStrays_ += CountShiftJisStrays(segment);
  // The runs are judged while the file still reads both ways.
  if (wellFormedUtf8_ && shiftJisStrays_ == 0 && !votes_.wide) {
    const auto* b = reinterpret_cast<const unsigned char*>(segment.data());
    for (std::size_t i = 0; i < segment.size();) {
      if (b[i] < 0x80) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < segment.size() && b[end] >= 0x80) ++end;
      const unsigned char before = i > 0 ? b[i - 1] : before_;
      const unsigned char after = end < segment.size() ? b[end] : 0;
      const bool divided = (i == 0 && cutBefore_) || (end == segment.size() && cut);
      if (!divided) votes_.Add(ShapeOfRun(segment.substr(i, end - i), before, after));
      i = end;
    }
  }
  before_ = static_cast<unsigned char>(segment.back());
  cutBefore_ = cut;
}
