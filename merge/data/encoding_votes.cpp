#include "merge/data/encoding_votes.h"

#include <algorithm>
#include <cstring>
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
static_assert(static_cast<std::size_t>(Script::kNko) < kLetterScripts);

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

// The Greek letters that product lists and technical files write on their own, as units and
// symbols: the 24 letters of both cases and the letter-like symbols ϑ ϕ ϖ. The rest of the block
// (accented and archaic letters, Coptic, lunate sigma ϲ) stands alone in no such file; its bytes
// are those of half-width names (ϲ is ﾏｲ).
constexpr ScriptRange kTechnicalGreek[] = {
    {0x0391, 0x03A9, Script::kGreek},  // Α–Ω
    {0x03B1, 0x03C9, Script::kGreek},  // α–ω
    {0x03D1, 0x03D1, Script::kGreek},  // ϑ
    {0x03D5, 0x03D6, Script::kGreek},  // ϕ ϖ
};
static_assert(std::size(kTechnicalGreek) == 4);

// The blocks of three-byte UTF-8 characters (U+0800–U+FFFF) that the files of this product's users
// hold: Japanese text, Western names and the signs of product lists. A three-byte character outside
// them (an Indic or South-East Asian script, Phags-pa, Saurashtra, Yi, Hangul, a rare CJK extension,
// a private use character) is no text of theirs; as Shift_JIS such bytes are a level-2 kanji and the
// character after it (遙子 is ꡎq, 凜々 is ꣁX). Unicode 15.0 blocks.
struct CodeRange {
  char32_t first, last;
};
constexpr CodeRange kUsualWide[] = {
    {0x1E00, 0x1FFF},  // Latin Extended Additional, Greek Extended: ễ in Nguyễn
    {0x2000, 0x20CF},  // General Punctuation to Currency Symbols: – ’ … €
    {0x2100, 0x27FF},  // Letterlike Symbols to Supplemental Arrows-A: ℃ № → ∞ ① ■ ★ ✓
    {0x2900, 0x2BFF},  // Supplemental Arrows-B to Miscellaneous Symbols and Arrows
    {0x2E80, 0x2FDF},  // CJK Radicals Supplement, Kangxi Radicals
    {0x3000, 0x30FF},  // CJK Symbols and Punctuation, Hiragana, Katakana
    {0x3190, 0x319F},  // Kanbun
    {0x31F0, 0x33FF},  // Katakana Phonetic Extensions to CJK Compatibility: ㈱ ㌔
    {0x4E00, 0x9FFF},  // CJK Unified Ideographs
    {0xF900, 0xFAFF},  // CJK Compatibility Ideographs: 﨑
    {0xFE30, 0xFE4F},  // CJK Compatibility Forms
    {0xFF00, 0xFFEF},  // Halfwidth and Fullwidth Forms
};
static_assert(std::size(kUsualWide) == 12);

// The signs among them: punctuation, super- and subscripts, currency, letterlike signs, number
// forms, arrows, mathematical and technical signs, shapes and dingbats.
constexpr CodeRange kSignsWide[] = {{0x2000, 0x20CF}, {0x2100, 0x27FF}, {0x2900, 0x2BFF}};
static_assert(std::size(kSignsWide) == 3);

// Hangul: Jamo, Compatibility Jamo, Jamo Extended-A, Syllables, Jamo Extended-B.
constexpr CodeRange kHangulWide[] = {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}};
static_assert(std::size(kHangulWide) == 4);

// What each shape of run says: the reading it makes likelier, and how strongly. A strong vote is
// one that makes the other reading plainly implausible; a weak one leaves both readings text, and a
// file whose evidence is weak asks.
constexpr ShapeVote kShapeVotes[] = {
    // 山田, あ, €: as Shift_JIS half-width kana glued to level-2 kanji (螻ｱ逕ｰ), no text anyone writes.
    {RunShape::kWide, VoteStrength::kStrong, VoteStrength::kNone},
    // 遙子, 凜々: as UTF-8 a Phags-pa or Saurashtra letter and an ASCII letter (ꡎq, ꣁX).
    {RunShape::kWideRare, VoteStrength::kNone, VoteStrength::kStrong},
    // 佐藤 reads as 菴占陸, ああ as 縺ゅ≠: either may be meant (a three-byte character once decided
    // UTF-8 alone).
    {RunShape::kWideEither, VoteStrength::kWeak, VoteStrength::kNone},
    // 莉子, 菫子 read as 从q, 俎q: a CP932 name of level-2 kanji, or a UTF-8 character glued to an
    // ASCII letter. Weak, and no sign of a pasted record among records that read as Shift_JIS only.
    {RunShape::kWideGlued, VoteStrength::kWeak, VoteStrength::kNone},
    // ﾂ before a kanji reads as a C1 control, ﾌ after a delimiter as a combining mark on nothing.
    {RunShape::kNotText, VoteStrength::kNone, VoteStrength::kStrong},
    // café, Müller, Zoë; as Shift_JIS half-width kana glued into a Latin word (cafﾃｩ, Mﾃｼller).
    {RunShape::kLatinInWord, VoteStrength::kStrong, VoteStrength::kNone},
    // ﾐｶ ﾕｶ ﾅｵ ﾏｲ in cells of their own read as ж ն ŵ ϲ: a letter of a script that is written in
    // words, standing alone (no vote when the file writes words of the script). Either may be
    // meant (ﾅｵ is a name, ή a word): a file of such letters alone asks. Among records that read
    // only as UTF-8 such a letter is still told as a record pasted from a Shift_JIS file
    // (EncodingEvidence::Decide). Once strong: ж, ή or ŵ alone was read as Shift_JIS untold.
    {RunShape::kLoneLetter, VoteStrength::kNone, VoteStrength::kWeak},
    // Ω, α, ɪ in a cell of their own: units, symbols and phonetics stand alone in technical files;
    // as Shift_JIS ﾎｩ, ﾎｱ, ﾉｪ, and ﾎｼ (μ) is a name. Once a strong vote for Shift_JIS, as for ж.
    {RunShape::kLoneTechnical, VoteStrength::kWeak, VoteStrength::kNone},
    // 100Ω, μF, 25°C, £2, m², ±0: a unit or sign glued to its number or its letters; as Shift_JIS
    // half-width kana glued to ASCII (100ﾎｩ, ﾎｼF, 25ﾂｰC, ﾂ｣2), which no one writes. Once weak.
    // B₁₂ (B竄≫ｂ) and α-Tocopherol (ﾎｱ-Tocopherol) too: once asked.
    {RunShape::kGlued, VoteStrength::kStrong, VoteStrength::kNone},
    // ﾐｶﾏｲ reads as жϲ: no word mixes scripts so.
    {RunShape::kMixedScripts, VoteStrength::kNone, VoteStrength::kStrong},
    // Жук, Μαρία, Ελλάδα; as Shift_JIS ﾐ, a kanji, a Greek letter and ｺ. A Greek or Cyrillic word of
    // three letters or more (μία, вода) too: as Shift_JIS the same half-width kana ﾎ, ﾏ, ﾐ or ﾑ
    // every other character. Accented Greek is Greek: Μαρία was once two scripts side by side.
    {RunShape::kScriptWord, VoteStrength::kStrong, VoteStrength::kNone},
    // éé / ﾃｩﾃｩ, é / ﾃｩ alone, © / ﾂｩ, жж / ﾐｶﾐｶ: either may be meant.
    {RunShape::kOther, VoteStrength::kNone, VoteStrength::kNone},
    // ½ inch, Type α, © 2024: one sign or letter set off by a space among ASCII; as Shift_JIS two
    // half-width kana beside an ASCII word (ﾂｽ inch, Type ﾎｱ), which no one writes.
    {RunShape::kSpaced, VoteStrength::kStrong, VoteStrength::kNone},
    // Ž, Я alone: a capital letter as an initial or a grade; as Shift_JIS ﾅｽ (a word), ﾐｯ. Either may
    // be meant: no vote (a lone capital once voted Shift_JIS as ж does).
    {RunShape::kLoneCapital, VoteStrength::kNone, VoteStrength::kNone},
    // 하나, 회사: Hangul, a script these files hold; as Shift_JIS rare kanji of the extensions beside
    // others (﨑俯ｘ), no more plausible. Once a strong vote for Shift_JIS, as a rare script.
    {RunShape::kHangul, VoteStrength::kStrong, VoteStrength::kNone},
};
static_assert(std::size(kShapeVotes) == 15);

Script ScriptOf(char32_t c) {
  for (const ScriptRange& r : kScripts)
    if (c >= r.first && c <= r.last) return r.script;
  return Script::kSymbol;
}

template <class Range>
bool InRanges(const Range& ranges, char32_t c) {
  return std::any_of(std::begin(ranges), std::end(ranges), [c](const auto& r) { return c >= r.first && c <= r.last; });
}

bool IsLetter(Script s) { return s != Script::kSymbol && s != Script::kControl && s != Script::kCombining; }
bool IsLatin(Script s) { return s == Script::kLatin1 || s == Script::kLatinExtended; }
bool IsTechnical(char32_t c, Script s) { return s == Script::kIpa || (s == Script::kGreek && InRanges(kTechnicalGreek, c)); }
// Latin-1 and the extended Latin letters are one script (Łó in Łódź).
Script FamilyOf(Script s) { return IsLatin(s) ? Script::kLatin1 : s; }
// Whether a letter of U+0080–U+07FF is a capital: Latin-1, the cased pairs of Latin Extended
// (capital first in a pair, by the block's layout), Greek, Cyrillic and Armenian.
bool IsCapital(char32_t c) {
  if (c >= 0x00C0 && c <= 0x00DE) return c != 0x00D7;
  if (c >= 0x0100 && c <= 0x0137) return c % 2 == 0;
  if (c >= 0x0139 && c <= 0x0148) return c % 2 == 1;
  if (c >= 0x014A && c <= 0x0177) return c % 2 == 0;
  if (c == 0x0178) return true;
  if (c >= 0x0179 && c <= 0x017E) return c % 2 == 1;
  if (c >= 0x01CD && c <= 0x01DC) return c % 2 == 1;
  if (c >= 0x01DE && c <= 0x01EF) return c % 2 == 0;
  if (c >= 0x01F8 && c <= 0x024F) return c % 2 == 0;
  if (c == 0x0386 || (c >= 0x0388 && c <= 0x038F) || (c >= 0x0391 && c <= 0x03AB)) return true;
  if (c >= 0x0400 && c <= 0x042F) return true;
  if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F)) return c % 2 == 0;
  if (c >= 0x04C1 && c <= 0x04CE) return c % 2 == 1;
  return c >= 0x0531 && c <= 0x0556;
}
bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiAlnum(unsigned char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }
bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsShiftJisTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
bool IsHalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }
bool IsUserDefinedLead(unsigned char c) { return c >= 0xF0 && c <= 0xF9; }
// The bytes of the UTF-8 character a lead byte starts (1 for any other byte).
std::size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

std::uint8_t ScriptNumber(Script s) { return static_cast<std::uint8_t>(FamilyOf(s)); }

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

// A run holding a UTF-8 character of three or four bytes. Its Shift_JIS reading (the ASCII byte
// after it may be the trail of its last character) is implausible when it puts a half-width kana
// next to the double-byte characters that a three-byte lead begins, or holds a user-defined
// character; otherwise it is kanji and full-width signs, and the UTF-8 reading decides. Signs alone
// (₁₂, ™, ≥) glued to an ASCII letter or digit are a unit or index in ASCII text (B₁₂); as
// Shift_JIS a rare kanji glued to an ASCII letter (B竄≫ｂ), which no one writes.
RunShape ShapeOfWideRun(std::string_view run, unsigned char before, unsigned char after) {
  const auto* b = reinterpret_cast<const unsigned char*>(run.data());
  bool borrows = false;  // the last double-byte character's trail is the ASCII byte after the run
  for (std::size_t i = 0; i < run.size();) {
    if (IsHalfWidthKana(b[i]) || IsUserDefinedLead(b[i])) return RunShape::kWide;
    borrows = IsShiftJisLead(b[i]) && i + 1 == run.size();
    i += IsShiftJisLead(b[i]) ? 2 : 1;
  }
  bool hangul = false, signs = true;
  for (std::size_t i = 0; i < run.size();) {
    const std::size_t length = Utf8Length(b[i]);
    signs = signs && length == 3;
    if (length == 3 && i + 2 < run.size()) {
      const char32_t c = ((b[i] & 0x0Fu) << 12) | ((b[i + 1] & 0x3Fu) << 6) | (b[i + 2] & 0x3Fu);
      if (InRanges(kHangulWide, c)) hangul = true;
      else if (!InRanges(kUsualWide, c)) return RunShape::kWideRare;
      signs = signs && InRanges(kSignsWide, c);
    }
    i += length;
  }
  if (hangul) return RunShape::kHangul;
  // A typographic apostrophe or quote between two letters of a word (Kid’s, O’Brien, l‘eau): as
  // Shift_JIS two kanji glued into the word, the second taking its letter (Kid窶冱), which no one
  // writes.
  if (run.size() == 3 && b[0] == 0xE2 && b[1] == 0x80 && (b[2] >= 0x98 && b[2] <= 0x9B) && IsAsciiLetter(before) &&
      IsAsciiLetter(after))
    return RunShape::kGlued;
  if (borrows) return RunShape::kWideGlued;
  return signs && (IsAsciiAlnum(before) || IsAsciiAlnum(after)) ? RunShape::kGlued : RunShape::kWideEither;
}

}  // namespace

RunReading ReadRun(std::string_view run, unsigned char before, unsigned char after) {
  const auto* b = reinterpret_cast<const unsigned char*>(run.data());
  for (std::size_t i = 0; i < run.size(); i += Utf8Length(b[i]))
    if (b[i] >= 0xE0) return {ShapeOfWideRun(run, before, after), 0};
  const bool gluedToLetter = IsAsciiLetter(before) || IsAsciiLetter(after);
  const bool gluedToAlnum = IsAsciiAlnum(before) || IsAsciiAlnum(after);
  // Joined by a hyphen to ASCII text: α-Tocopherol, Ω-Clip, ½-inch.
  const bool hyphened = before == '-' || after == '-';
  // In text: a space between the run and ASCII.
  const bool spaced = before == ' ' || after == ' ';
  std::size_t letters = 0, signs = 0, characters = 0;
  bool latinOnly = true, first = true, technical = false, capital = false;
  // The scripts of its letters (by family: Latin-1 and Latin Extended are one), and whether every
  // Greek letter is one technical files write.
  std::uint32_t families = 0;
  bool technicalGreek = true;
  Script script = Script::kSymbol;
  Script last = Script::kSymbol;
  for (std::size_t i = 0; i < run.size();) {
    if (b[i] < 0xC2 || i + 1 >= run.size() || (b[i + 1] & 0xC0) != 0x80) return {};
    const char32_t c = ((b[i] & 0x1Fu) << 6) | (b[i + 1] & 0x3Fu);
    i += 2;
    ++characters;
    const Script s = ScriptOf(c);
    if (s == Script::kControl) return {RunShape::kNotText, 0};
    if (s == Script::kCombining && first && !IsAsciiLetter(before)) return {RunShape::kNotText, 0};
    first = false;
    last = s;
    if (s == Script::kCombining) continue;
    if (!IsLetter(s)) {
      latinOnly = false;
      ++signs;
      continue;
    }
    latinOnly = latinOnly && IsLatin(s);
    technical = IsTechnical(c, s);
    capital = IsCapital(c);
    if (s == Script::kGreek && !InRanges(kTechnicalGreek, c)) technicalGreek = false;
    families |= 1u << static_cast<unsigned>(FamilyOf(s));
    if (letters++ == 0) script = s;
  }
  // Letters of one script, each as itself; phonetic transcriptions write IPA, Latin and the
  // technical Greek letters together (θɪŋk, ðæt, ʃɪp).
  const auto bit = [](Script s) { return 1u << static_cast<unsigned>(s); };
  const std::uint32_t transcription = bit(Script::kLatin1) | bit(Script::kIpa) | bit(Script::kGreek);
  const bool oneScript = (families & (families - 1)) == 0 ||
                         ((families & ~transcription) == 0 && technicalGreek &&
                          (families & (bit(Script::kIpa) | bit(Script::kLatin1))) != 0);
  if (!oneScript) return {RunShape::kMixedScripts, 0};
  if (letters == 0) {
    // Only the signs of Latin-1 are units and prices (ʲ, a modifier letter, is ﾊｲ).
    if (characters != 1 || signs != 1 || b[0] != 0xC2) return {};
    return {gluedToAlnum || hyphened ? RunShape::kGlued : spaced ? RunShape::kSpaced : RunShape::kOther, 0};
  }
  if (gluedToLetter && latinOnly) return {RunShape::kLatinInWord, ScriptNumber(script)};
  if (characters == 1 && technical) {
    if (gluedToAlnum || (hyphened && script == Script::kGreek)) return {RunShape::kGlued, 0};
    // A Greek letter set off in text (Type α); a phonetic letter stands so only in a transcription.
    return {spaced && script == Script::kGreek ? RunShape::kSpaced : RunShape::kLoneTechnical, 0};
  }
  if (!gluedToLetter && characters == 1 && script != Script::kLatin1)
    return capital ? RunReading{RunShape::kLoneCapital, 0} : RunReading{RunShape::kLoneLetter, ScriptNumber(script)};
  // A word of one script, whether or not its Shift_JIS reading gives it away.
  if (letters < 2) return {};
  const bool longWord = letters >= 3 && (script == Script::kGreek || script == Script::kCyrillic);
  const bool gives = longWord || (IsLetter(last) && HasDoubleByte(run, after));
  return {gives ? RunShape::kScriptWord : RunShape::kOther, ScriptNumber(script)};
}

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
constexpr unsigned char kProlongedSoundMark = 0xB0;  // ｰ

// A cluster of a Shift_JIS reading: characters beyond ASCII side by side, and the ASCII characters
// on either side of it (0 at the text's ends).
struct Cluster {
  std::size_t characters = 0, halfWidth = 0;
  bool japaneseSign = false, userDefined = false;
  std::uint16_t first = 0;  // its first character (a byte, or lead << 8 | trail)
  unsigned char left = 0, right = 0;
};

// What a cluster says of the reading (ShiftJisLook).
void LookAt(const Cluster& c, ShiftJisLook* look) {
  if (c.japaneseSign) look->japanese = true;
  if (c.userDefined) look->noText = true;
  const bool leftLetter = IsAsciiLetter(c.left), rightLetter = IsAsciiLetter(c.right);
  const bool glued = leftLetter || rightLetter;
  if (c.characters >= 2) {
    // A word of kanji or kana standing on its own, or glued to ASCII on one side (Tｼｬﾂ, 500mlﾍﾟｯﾄ,
    // USB充電器): Japanese. Western text gives no more than two accented letters side by side, each
    // in a Latin word: two kanji glued to its letters (br璉馥: brûlée), two half-width kana between
    // its capitals (NﾚﾑEZ: NÚÑEZ).
    const bool enclosed = leftLetter && rightLetter;
    if (!glued || c.characters >= 3 || (c.halfWidth > 0 && !enclosed)) look->japanese = true;
    else look->gluedToLatin = true;
    return;
  }
  if (c.halfWidth == 0) {
    // One kanji: a word of its own (幅, 1個, 500円), inside a Latin word (Cr鑪e: Crème), or glued
    // to one (Tom痴: Tom’s, S縊: São, 殻oda: Škoda; 新model, A型).
    if (leftLetter && rightLetter && (IsAsciiLower(c.left) || IsAsciiLower(c.right))) look->noText = true;
    else if (glued) look->gluedToLatin = true;
    else if (!c.userDefined) look->japanese = true;
    return;
  }
  // One half-width character: glued to a small letter (ﾖsterreich, Straﾟe); a prolonged sound mark
  // after ASCII text, not a dash typed between digits (25ｰC, 45ｰ, 180 ｰC, but 1ｰ2ｰ3); inside an
  // ASCII word or number (MﾜLLER, 100ｵH), beside a space (ｽ inch, Ratio ｾ), before digits (｣2.50);
  // glued to a capital (CAFﾉ, ﾉCOLE). After digits alone it may be a counter (10ｺ).
  const bool mark = c.first == kProlongedSoundMark;
  const auto alnum = [](unsigned char a) { return IsAsciiAlnum(a); };
  if (IsAsciiLower(c.left) || IsAsciiLower(c.right) ||
      (mark && (alnum(c.left) || c.left == ' ') && !IsDigit(c.right)) ||
      (!mark && alnum(c.left) && alnum(c.right)) || c.left == ' ' || c.right == ' ' || (!mark && IsDigit(c.right)))
    look->noText = true;
  else if (glued)
    look->gluedToLatin = true;
}

}  // namespace

ShiftJisLook LookOfShiftJis(std::string_view text, unsigned char before) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  ShiftJisLook look;
  Cluster cluster;
  unsigned char last = before;  // the last ASCII character
  for (std::size_t i = 0; i < text.size();) {
    if (b[i] < 0x80) {
      if (cluster.characters > 0) {
        cluster.right = b[i];
        LookAt(cluster, &look);
        cluster = Cluster();
      }
      last = b[i++];
      continue;
    }
    if (cluster.characters++ == 0) {
      cluster.left = last;
      cluster.first = b[i];
    }
    if (!IsShiftJisLead(b[i]) || i + 1 == text.size()) {
      cluster.halfWidth += 1;
      ++i;
      continue;
    }
    const auto code = static_cast<std::uint16_t>(b[i] << 8 | b[i + 1]);
    if (cluster.characters == 1) cluster.first = code;
    // Rows 1 to 13: signs, full-width letters and digits, kana, Greek, Cyrillic, box drawing and the
    // NEC signs (①, ㈱), as Japanese text types them.
    if (b[i] <= 0x87) cluster.japaneseSign = true;
    if (IsUserDefinedLead(b[i])) cluster.userDefined = true;
    i += 2;
  }
  if (cluster.characters > 0) LookAt(cluster, &look);
  return look;
}

namespace {

bool IsCp1252Capital(unsigned char c) {
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
bool IsCp1252Small(unsigned char c) { return c == 0x9A || c == 0x9C || c == 0x9E || (c >= 0xDF && c != 0xF7); }
bool IsWesternLetter(unsigned char c) { return IsAsciiLetter(c) || IsCp1252Capital(c) || IsCp1252Small(c); }
bool IsWesternCapital(unsigned char c) { return (c >= 'A' && c <= 'Z') || IsCp1252Capital(c); }
unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Whether the sign at i of Windows-1252 text stands where Western text has it. at(k): the byte at k
// (the one before the text at -1, 0 past its ends).
template <class At>
bool SignFits(unsigned char c, std::ptrdiff_t i, const At& at, std::string_view text) {
  const unsigned char prev = at(i - 1), next = at(i + 1), prev2 = at(i - 2), next2 = at(i + 2);
  const auto digit = [](unsigned char a) { return IsDigit(a); };
  const auto letter = [](unsigned char a) { return IsWesternLetter(a); };
  const auto number = [&](unsigned char a, unsigned char b) { return digit(a) || (a == ' ' && digit(b)); };
  const auto later = [&](char sign) { return text.find(sign, static_cast<std::size_t>(i) + 1) != std::string_view::npos; };
  const auto earlier = [&](char sign) {
    return i > 0 && text.substr(0, static_cast<std::size_t>(i)).find(sign) != std::string_view::npos;
  };
  switch (c) {
    case 0x92: {  // ’: Tom’s, don’t, I’m, we’d, we’ll, you’re, I’ve (TOM’S); O’Brien, d’Artagnan, l’eau; ‘quoted’
      if (!letter(prev)) return false;
      // After a word of two letters or more, or I; the ending's letters as small as the letter
      // before it, or it capital.
      const bool word = letter(prev2) || prev == 'I';
      const bool caps = IsWesternCapital(prev);
      const auto is = [&](unsigned char a, char small) {
        return a == static_cast<unsigned char>(small) || (caps && AsciiLower(a) == static_cast<unsigned char>(small));
      };
      if (word && (is(next, 's') || is(next, 't') || is(next, 'm') || is(next, 'd')) && !letter(next2)) return true;
      if (word && ((is(next, 'l') && is(next2, 'l')) || (is(next, 'r') && is(next2, 'e')) || (is(next, 'v') && is(next2, 'e'))) &&
          !letter(at(i + 3)))
        return true;
      // An elided one-letter word before a capital or a vowel.
      static constexpr std::string_view kElided = "ODLdljnsctm", kVowels = "aeiouhy";
      if (!letter(prev2) && kElided.find(static_cast<char>(prev)) != std::string_view::npos &&
          (IsWesternCapital(next) || kVowels.find(static_cast<char>(next)) != std::string_view::npos || IsCp1252Small(next)))
        return true;
      return earlier('\x91') && !letter(next);
    }
    case 0x91:  // ‘ and “ open a quotation closed later, „ one closed by “ or ”
      return (letter(next) || digit(next)) && later('\x92');
    case 0x93:
      return (letter(next) || digit(next)) && later('\x94');
    case 0x84:
      return (letter(next) || digit(next)) && (later('\x93') || later('\x94'));
    case 0x94:
      return earlier('\x93') || earlier('\x84');
    case 0x99:  // ™ ® after a name, before a space or a punctuation mark
    case 0xAE:
      return letter(prev) && (next == 0 || next == ' ' || std::string_view(".,;:!?)/-").find(static_cast<char>(next)) !=
                                                               std::string_view::npos);
    case 0xA9:  // © beside a name or a year
      return prev < 0x80 && next < 0x80 && (IsAsciiAlnum(prev) || prev == ' ' || IsAsciiAlnum(next) || next == ' ');
    case 0xA1:  // ¡Hola, ¿Qué
    case 0xBF:
      return letter(next) && !letter(prev);
    case 0x80:  // €, ¢, £, ¥ before or after a number
    case 0xA2:
    case 0xA3:
    case 0xA5:
      return number(next, next2) || number(prev, prev2);
    case 0xA7:  // § 5
      return digit(next) || next == ' ';
    case 0xAA:  // 1ª, 3º, Nº 5
    case 0xBA:
      return (digit(prev) && !IsAsciiAlnum(next)) ||
             ((prev == 'N' || prev == 'n') && !letter(prev2) && !letter(next));
    case 0xB0:  // 25°C, 45°, 180 °C
      return number(prev, prev2) && !digit(next);
    case 0xB1:  // ±0.5
      return number(next, next2);
    case 0xB2:  // m², cm³, 10¹
    case 0xB3:
    case 0xB9:
      return IsAsciiAlnum(prev) && !letter(next);
    case 0xB5:  // µm, 100µH
      return !letter(prev) && (IsAsciiLetter(next) || digit(prev));
    case 0xBC:  // 9½, ½ inch, Ratio ¾
    case 0xBD:
    case 0xBE:
      return (digit(prev) && !IsAsciiAlnum(next)) ||
             ((prev == 0 || prev == ' ') && (next == 0 || next == ' ' || next == '-' || next == '"'));
    case 0xD7:  // 2×1.5, M6×20, 3 × 4
      return number(prev, prev2) && number(next, next2);
    case 0xAB:  // «Bonjour», « oui »
      return letter(next) || next == ' ';
    case 0xBB:
      return letter(prev) || prev == ' ';
    case 0x96:  // – and — between spaces or digits, … after a word, a non-breaking space in a number
    case 0x97:
      return (prev == ' ' && next == ' ') || (digit(prev) && digit(next));
    case 0x85:
      return letter(prev) && !letter(next);
    case 0xA0:
      return IsAsciiAlnum(prev) && IsAsciiAlnum(next);
    case 0xB7:  // · between letters (l·l)
      return letter(prev) && letter(next);
    default:
      return false;
  }
}

}  // namespace

bool ReadsAsWesternText(std::string_view bytes, unsigned char before) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto size = static_cast<std::ptrdiff_t>(bytes.size());
  const auto at = [&](std::ptrdiff_t k) -> unsigned char { return k == -1 ? before : k < 0 || k >= size ? 0 : b[k]; };
  // Latin text: an ASCII letter or digit in it (or just before it), a character beyond ASCII.
  bool sawHigh = false, sawAlnum = IsAsciiAlnum(before);
  // The word being read: its ASCII and accented letters, its capitals, whether it starts with one,
  // and how many accented letters end it.
  std::size_t ascii = 0, accented = 0, capitals = 0, together = 0;
  bool capitalFirst = false;
  // A word with an accented letter is a Latin word: ASCII letters too, no more accented ones than
  // one more than those, small letters, capitalized or in capitals (Crème, Österreich, MÜLLER; not
  // iPhoneàx or USBà).
  const auto wordFits = [&] {
    const std::size_t letters = ascii + accented;
    const bool fits = accented == 0 || (ascii >= 1 && accented <= ascii + 1 &&
                                        (capitals == 0 || (capitals == 1 && capitalFirst) || capitals == letters));
    ascii = accented = capitals = together = 0;
    capitalFirst = false;
    return fits;
  };
  for (std::ptrdiff_t i = 0; i < size; ++i) {
    const unsigned char c = b[i];
    if (IsWesternLetter(c)) {
      if (IsWesternCapital(c)) {
        capitalFirst = capitalFirst || ascii + accented == 0;
        ++capitals;
      }
      if (c < 0x80) {
        ++ascii;
        together = 0;
        sawAlnum = true;
        continue;
      }
      sawHigh = true;
      ++accented;
      // At most two side by side, of Latin-1 (ção, NÚÑEZ); Š Œ Ž Ÿ only before a small letter
      // (Škoda, Œuvre).
      if (++together > 2 || (together == 2 && (c < 0xC0 || at(i - 1) < 0xC0))) return false;
      if (c < 0xC0 && IsCp1252Capital(c) && !(IsWesternLetter(at(i + 1)) && !IsWesternCapital(at(i + 1)))) return false;
      continue;
    }
    if (!wordFits()) return false;
    if (c < 0x80) {
      sawAlnum = sawAlnum || IsDigit(c);
      continue;
    }
    sawHigh = true;
    if (!SignFits(c, i, at, bytes)) return false;
  }
  return wordFits() && sawHigh && sawAlnum;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  // 80–9F; 0: undefined.
  static constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size() + 8);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
      continue;
    }
    const std::uint32_t code = c >= 0xA0 ? c : kHigh[c - 0x80];
    AppendUtf8(&out, code != 0 ? code : 0xFFFD);
  }
  return out;
}

ShapeVote VoteOf(RunShape shape) {
  for (const ShapeVote& v : kShapeVotes)
    if (v.shape == shape) return v;
  return {shape, VoteStrength::kNone, VoteStrength::kNone};
}

void VoteCounts::Add(const ShapeVote& vote, std::int64_t count) {
  (vote.utf8 == VoteStrength::kStrong ? utf8Strong : utf8Weak) += vote.utf8 == VoteStrength::kNone ? 0 : count;
  (vote.shiftJis == VoteStrength::kStrong ? shiftJisStrong : shiftJisWeak) +=
      vote.shiftJis == VoteStrength::kNone ? 0 : count;
}

void VoteCounts::Add(const VoteCounts& other) {
  utf8Strong += other.utf8Strong;
  utf8Weak += other.utf8Weak;
  shiftJisStrong += other.shiftJisStrong;
  shiftJisWeak += other.shiftJisWeak;
}

void RecordRuns::Add(const RunReading& reading) {
  const std::size_t script = reading.script < kLetterScripts ? reading.script : 0;
  if (reading.shape == RunShape::kLoneLetter) {
    ++loneLetters[script];
    return;
  }
  // kLatinInWord, kScriptWord and words whose two readings both look like text.
  if (reading.shape != RunShape::kLoneLetter && script != 0) words[script] = true;
  if (reading.shape == RunShape::kWideGlued) ++gluedWide;
  votes.Add(VoteOf(reading.shape));
}

void RecordRuns::Add(const RecordRuns& other) {
  votes.Add(other.votes);
  gluedWide += other.gluedWide;
  for (std::size_t s = 0; s < kLetterScripts; ++s) {
    loneLetters[s] += other.loneLetters[s];
    words[s] = words[s] || other.words[s];
  }
}

void EncodingEvidence::AddPastedField(std::int64_t offset, bool restUtf8, bool part) {
  if (pasted_.records == 0) {
    pastedRestUtf8_ = restUtf8;
    pastedPart_ = part;
  }
  pasted_.Add(offset);
}

void EncodingEvidence::AddRecord(std::int64_t offset, bool utf8Whole, bool shiftJisWhole, const RecordRuns& runs,
                                 const RecordFaults& faults) {
  if (utf8Whole)
    for (std::size_t s = 0; s < kLetterScripts; ++s) words_[s] = words_[s] || runs.words[s];
  // Where a record told is shown: the field at fault, else its first non-ASCII byte.
  const auto at = [offset](std::int64_t field) { return field >= 0 ? field : offset; };
  // A field that reads as no text in either encoding is told before the rest of its record.
  const std::int64_t noText = faults.neither >= 0 ? faults.neither : faults.notText;
  if (!utf8Whole && !shiftJisWhole) {
    // No field of it reads in neither, one reads only as Shift_JIS as no text: told as that one.
    if (faults.neither < 0 && faults.notText >= 0) {
      if (notText_.records == 0) notTextTold_ = faults.notTextTold;
      notText_.Add(faults.notText);
    }
    return neither_.Add(at(noText));
  }
  if (!shiftJisWhole) return utf8Only_.Add(at(faults.notShiftJis));
  if (!utf8Whole) {
    if (faults.notText >= 0 && notText_.records == 0) notTextTold_ = faults.notTextTold;
    if (faults.notText >= 0) notText_.Add(faults.notText);
    return shiftJisOnly_.Add(at(faults.notText >= 0 ? faults.notText : faults.notUtf8));
  }
  both_.Add(offset);
  votes_.Add(runs.votes);
  if (runs.votes.utf8Strong > 0) utf8Strong_.Add(offset);
  if (runs.votes.utf8Strong + runs.votes.utf8Weak > runs.gluedWide) utf8Voting_.Add(offset);
  if (runs.votes.shiftJisStrong > 0) shiftJisStrong_.Add(offset);
  if (runs.votes.ForShiftJis()) shiftJisVoting_.Add(offset);
  for (std::size_t s = 0; s < kLetterScripts; ++s) {
    if (runs.loneLetters[s] == 0) continue;
    if (loneLetters_[s] == 0) firstLone_[s] = offset;
    loneLetters_[s] += runs.loneLetters[s];
  }
}

VoteCounts EncodingEvidence::Votes() const {
  VoteCounts votes = votes_;
  for (std::size_t s = 0; s < kLetterScripts; ++s)
    if (!words_[s]) votes.Add(VoteOf(RunShape::kLoneLetter), loneLetters_[s]);
  return votes;
}

namespace {

std::int64_t Earlier(std::int64_t a, std::int64_t b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

}  // namespace

EncodingVerdict EncodingEvidence::Decide() const {
  EncodingVerdict verdict;
  verdict.bothWays = utf8Only_.records == 0 && shiftJisOnly_.records == 0 && neither_.records == 0;
  verdict.utf8Whole = shiftJisOnly_.records == 0 && neither_.records == 0;
  verdict.firstNotUtf8 = Earlier(shiftJisOnly_.first, neither_.first);
  using Kind = EncodingVerdict::Kind;
  using Told = EncodingVerdict::Told;
  const auto decided = [&](Kind kind) {
    verdict.kind = kind;
    return verdict;
  };
  const auto told = [&](std::int64_t at, bool restUtf8, Told what) {
    verdict.at = at;
    verdict.restUtf8 = restUtf8;
    verdict.told = what;
    return decided(Kind::kDisagree);
  };
  // Records that read whole in neither encoding, or only as Shift_JIS and so as no text: the first.
  if (neither_.records > 0 || notText_.records > 0) {
    verdict.at = Earlier(neither_.first, notText_.first);
    if (verdict.at == notText_.first) verdict.told = notTextTold_;
    return decided(Kind::kNeither);
  }
  // A field pasted in the other encoding into a record that reads whole only in one: the record
  // reads whole, but the field is printed in a reading the table calls implausible (Mﾃｼller).
  if (pasted_.records > 0) return told(pasted_.first, pastedRestUtf8_, pastedPart_ ? Told::kPart : Told::kField);
  // The records that read whole both ways and vote for Shift_JIS, strongly or at all, lone
  // letters of scripts the file writes no word in included: beside records that read one way
  // only, such a letter is told as a strong vote is (ﾐｶ pasted among UTF-8 records); in a file
  // that reads whole both ways it only asks (Votes).
  std::int64_t firstShiftJisStrong = shiftJisStrong_.first, loneLetters = 0;
  for (std::size_t s = 0; s < kLetterScripts; ++s) {
    if (loneLetters_[s] == 0 || words_[s]) continue;
    firstShiftJisStrong = Earlier(firstShiftJisStrong, firstLone_[s]);
    loneLetters += loneLetters_[s];
  }
  const std::int64_t firstShiftJisVote = Earlier(shiftJisVoting_.first, firstShiftJisStrong);
  if (utf8Only_.records > 0 && shiftJisOnly_.records > 0) {
    // Each side: the records that read in its encoding only and those that vote for it. The fewer
    // are the pasted ones, and of as many those that come later: the first of them is told.
    const std::int64_t utf8Side = utf8Only_.records + utf8Voting_.records;
    const std::int64_t shiftJisSide = shiftJisOnly_.records + shiftJisVoting_.records + loneLetters;
    const std::int64_t utf8First = Earlier(utf8Only_.first, utf8Voting_.first);
    const std::int64_t shiftJisFirst = Earlier(shiftJisOnly_.first, firstShiftJisVote);
    const bool fewerShiftJis = shiftJisSide < utf8Side || (shiftJisSide == utf8Side && shiftJisFirst > utf8First);
    // The record told reads only in its encoding, or votes for it.
    const std::int64_t at = fewerShiftJis ? shiftJisFirst : utf8First;
    const bool only = at == (fewerShiftJis ? shiftJisOnly_.first : utf8Only_.first);
    return told(at, fewerShiftJis, only ? Told::kReadsOnly : Told::kLooks);
  }
  // Records in one encoding only decide it, unless a record that reads both ways votes strongly for
  // the other, or such records with weaker votes are at least as many (a short name of level-2
  // kanji, whose UTF-8 reading takes the ASCII letter after it, counts with neither: 太郎 and 莉子
  // are one list of plain names).
  if (shiftJisOnly_.records > 0) {
    if (utf8Strong_.records > 0) return told(utf8Strong_.first, false, Told::kLooks);
    if (utf8Voting_.records >= shiftJisOnly_.records) return told(utf8Voting_.first, false, Told::kLooks);
    return decided(Kind::kShiftJis);
  }
  if (utf8Only_.records > 0) {
    if (firstShiftJisStrong >= 0) return told(firstShiftJisStrong, true, Told::kLooks);
    if (shiftJisVoting_.records >= utf8Only_.records) return told(firstShiftJisVote, true, Told::kLooks);
    return decided(Kind::kUtf8);
  }
  // Every record reads both ways: strong votes one way and none the other decide.
  const VoteCounts votes = Votes();
  if (votes.utf8Strong > 0 && !votes.ForShiftJis()) return decided(Kind::kUtf8);
  if (votes.shiftJisStrong > 0 && !votes.ForUtf8()) return decided(Kind::kShiftJis);
  return decided(Kind::kAsk);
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

EncodingScan::EncodingScan(ShiftJisLosses shiftJisLosses)
    : shiftJisLosses_(std::move(shiftJisLosses)),
      splitter_([this](std::string_view segment, bool cut) { Segment(segment, cut); }) {}

void EncodingScan::Break(std::int64_t at, std::int64_t length, bool endsRecord) {
  breaks_.push_back({at, length, endsRecord});
}

void EncodingScan::Feed(std::string_view block) {
  if (firstNonAscii_ < 0) {
    // ASCII reads the same either way: the scan starts at the first byte that does not, but for
    // the ASCII of its field before it (back to a TAB, a comma or a line end), which the field's
    // whole reading reads (CAFÉ, Ratio ¾, 180 °C: the letters and digits before).
    std::size_t i = 0;
    while (i < block.size() && static_cast<unsigned char>(block[i]) < 0x80) ++i;
    const auto ends = [](char c) { return c == '\t' || c == ',' || c == '\r' || c == '\n'; };
    std::size_t field = i;
    while (field > 0 && !ends(block[field - 1])) --field;
    if (field > 0) {
      asciiBefore_.clear();
      before_ = static_cast<unsigned char>(block[field - 1]);
    }
    asciiBefore_.append(block.substr(field, i - field));
    if (asciiBefore_.size() > kAsciiKept) {
      const std::size_t dropped = asciiBefore_.size() - kAsciiKept;
      before_ = static_cast<unsigned char>(asciiBefore_[dropped - 1]);
      asciiBefore_.erase(0, dropped);
    }
    offset_ += static_cast<std::int64_t>(i);
    if (i == block.size()) return;
    firstNonAscii_ = offset_;
    segmentOffset_ = offset_ - static_cast<std::int64_t>(asciiBefore_.size());
    block.remove_prefix(i);
    offset_ += static_cast<std::int64_t>(block.size());
    // Fed with the bytes after it: one segment as far as they go to a byte below 0x40.
    asciiBefore_.append(block);
    splitter_.Feed(asciiBefore_);
    asciiBefore_ = std::string();
    return;
  }
  offset_ += static_cast<std::int64_t>(block.size());
  splitter_.Feed(block);
}

void EncodingScan::Finish() {
  splitter_.Finish();
  EndRecord();
}

void EncodingScan::Segment(std::string_view segment, bool cut) {
  if (segment.empty()) return;
  const auto* b = reinterpret_cast<const unsigned char*>(segment.data());
  // The ends handed for the segment's bytes (those of bytes before it, skipped ASCII, go).
  const std::int64_t segmentEnd = segmentOffset_ + static_cast<std::int64_t>(segment.size());
  segmentBreaks_.clear();
  while (!breaks_.empty() && breaks_.front().at < segmentEnd) {
    const FileBreak& e = breaks_.front();
    if (e.at >= segmentOffset_)
      segmentBreaks_.push_back({static_cast<std::size_t>(e.at - segmentOffset_), static_cast<std::size_t>(e.length), e.endsRecord});
    breaks_.pop_front();
  }
  // The segment's stretches between record ends that hold a non-ASCII byte, and the record ends:
  // how each stretch reads is found once.
  pieces_.clear();
  bool unmapped = false;  // a stretch whose every byte starts a Shift_JIS character
  std::size_t next = 0;   // the next of segmentBreaks_
  for (std::size_t at = 0; at < segment.size();) {
    Piece piece;
    piece.begin = at;
    piece.breaksBegin = next;
    while (next < segmentBreaks_.size() && !segmentBreaks_[next].endsRecord) ++next;
    piece.breaksEnd = next;
    piece.endsRecord = next < segmentBreaks_.size();
    piece.end = piece.endsRecord ? segmentBreaks_[next].at : segment.size();
    piece.firstHigh = segment.size();
    for (std::size_t i = at; i < piece.end; ++i)
      if (b[i] >= 0x80) {
        piece.firstHigh = i;
        break;
      }
    // A CR LF cut after its CR leaves the LF to the next segment, an ASCII byte of the next record.
    at = piece.endsRecord ? std::min(segment.size(), piece.end + segmentBreaks_[next++].length) : segment.size();
    if (piece.firstHigh == segment.size()) {
      // ASCII only: kept for the field and record ends it holds, and first in the segment for the
      // field it may go on with.
      if (piece.endsRecord || piece.breaksEnd > piece.breaksBegin || piece.begin == 0 || piece.end == segment.size())
        pieces_.push_back(piece);
      continue;
    }
    const std::string_view bytes = segment.substr(piece.firstHigh, piece.end - piece.firstHigh);
    piece.utf8Whole = IsWellFormedUtf8(bytes);
    piece.shiftJisStrays = CountShiftJisStrays(bytes) > 0;
    unmapped = unmapped || !piece.shiftJisStrays;
    pieces_.push_back(piece);
  }
  // What the host cannot map, asked once for the stretches whose every byte starts a Shift_JIS
  // character (each followed by a line end), and stretch by stretch only when it loses some.
  if (shiftJisLosses_ && unmapped) {
    const auto bytesOf = [&](const Piece& p) { return segment.substr(p.firstHigh, p.end - p.firstHigh); };
    const auto asked = [](const Piece& p) { return p.firstHigh < p.end && !p.shiftJisStrays; };
    batch_.clear();
    for (const Piece& p : pieces_)
      if (asked(p)) batch_.append(bytesOf(p)).push_back('\n');
    if (shiftJisLosses_(batch_) > 0)
      for (Piece& p : pieces_)
        if (asked(p)) p.unmapped = p.shiftJisStrays = shiftJisLosses_(bytesOf(p)) > 0;
  }
  for (const Piece& p : pieces_) {
    if (p.firstHigh < p.end) {
      ReadPiece(segment, p, cut);
    } else {
      // ASCII only: the text of a field that goes on from the last segment or into the next is kept.
      const std::size_t firstEnd = p.breaksEnd > p.breaksBegin ? segmentBreaks_[p.breaksBegin].at : p.end;
      if (record_.fieldFirst >= 0 || !record_.fieldText.empty() || firstEnd == segment.size())
        KeepFieldText(segment, p.begin, firstEnd);
      if (p.breaksEnd > p.breaksBegin) {
        EndField();
        const SegmentBreak& last = segmentBreaks_[p.breaksEnd - 1];
        if (p.end == segment.size() && !p.endsRecord) KeepFieldText(segment, last.at + last.length, p.end);
      }
    }
    if (p.endsRecord) EndRecord();
  }
  before_ = static_cast<unsigned char>(segment.back());
  cutBefore_ = cut;
  segmentOffset_ += static_cast<std::int64_t>(segment.size());
}

void EncodingScan::ReadPiece(std::string_view segment, const Piece& piece, bool cut) {
  Record& r = record_;
  if (r.firstNonAscii < 0) r.firstNonAscii = segmentOffset_ + static_cast<std::int64_t>(piece.firstHigh);
  if (!r.utf8Lost && !piece.utf8Whole) {
    // A surrogate pair written as two three-byte forms (ED A0–BF ...) reads whole: WellFormedUtf8
    // joins it. Without one, the bytes lose a character.
    const std::string_view bytes = segment.substr(piece.firstHigh, piece.end - piece.firstHigh);
    std::size_t lost = 1;
    if (bytes.find('\xED') != std::string_view::npos) ::WellFormedUtf8(bytes, &lost);
    r.utf8Lost = lost > 0;
  }
  r.shiftJisLost = r.shiftJisLost || piece.shiftJisStrays;
  // Field by field, as the reader ends them: each judged on its own, so that a field pasted in the
  // other encoding is seen in a record that reads whole one way.
  std::size_t at = piece.begin;
  for (std::size_t i = piece.breaksBegin; i < piece.breaksEnd; ++i) {
    const std::size_t end = segmentBreaks_[i].at;
    ReadFieldPart(segment, at, end, cut, piece.unmapped);
    EndField();
    at = end + segmentBreaks_[i].length;
  }
  ReadFieldPart(segment, at, piece.end, cut, piece.unmapped);
}

// unmapped: the host cannot map the Shift_JIS reading of the stretch the part is in (each field of
// it then counts as not read whole as Shift_JIS).
void EncodingScan::ReadFieldPart(std::string_view segment, std::size_t from, std::size_t to, bool cut, bool unmapped) {
  const auto* b = reinterpret_cast<const unsigned char*>(segment.data());
  std::size_t high = from;
  while (high < to && b[high] < 0x80) ++high;
  Record& r = record_;
  if (high == to) {
    // ASCII of a field that holds a non-ASCII byte, or that may go on in the next segment.
    if (r.fieldFirst >= 0 || to == segment.size()) KeepFieldText(segment, from, to);
    return;
  }
  if (r.fieldFirst < 0) r.fieldFirst = segmentOffset_ + static_cast<std::int64_t>(high);
  const std::string_view bytes = segment.substr(high, to - high);
  if (!r.fieldUtf8Lost && !IsWellFormedUtf8(bytes)) {
    std::size_t lost = 1;
    if (bytes.find('\xED') != std::string_view::npos) ::WellFormedUtf8(bytes, &lost);
    r.fieldUtf8Lost = lost > 0;
  }
  r.fieldShiftJisLost = r.fieldShiftJisLost || unmapped || CountShiftJisStrays(bytes) > 0;
  // The field's text, for its whole reading as Shift_JIS and as Windows-1252 when it ends (a cut of
  // 64 KB inside a run leaves it unjudged).
  if ((from == 0 && cutBefore_) || (to == segment.size() && cut)) r.fieldDivided = true;
  KeepFieldText(segment, from, to);
  // A NUL is no character of a text in either encoding: a field that holds one beside non-ASCII
  // bytes is a UTF-16 file's (its mark and line ends lost) or no text file's, never Shift_JIS text
  // (DC 00 is ﾜ and a NUL).
  if (std::memchr(segment.data() + from, '\0', to - from) != nullptr)
    r.fieldUtf8Lost = r.fieldShiftJisLost = r.utf8Lost = r.shiftJisLost = true;
  // The runs are judged while the field still reads both ways; the scripts of its words are noted
  // while it reads as UTF-8. In a field that reads whole one way only, a run that reads whole both
  // ways and looks like text only the other way is noted as the field is (Müller in a cell beside
  // CP932 text: a field's cell holds what was pasted into it whole).
  for (std::size_t i = high; i < to;) {
    if (b[i] < 0x80) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < to && b[end] >= 0x80) ++end;
    const unsigned char before = i > 0 ? b[i - 1] : before_;
    const unsigned char after = end < segment.size() ? b[end] : 0;
    const bool divided = (i == 0 && cutBefore_) || (end == segment.size() && cut);
    const std::string_view run = segment.substr(i, end - i);
    const std::int64_t runAt = segmentOffset_ + static_cast<std::int64_t>(i);
    NoteEucJp(run, divided);
    const bool bothWays = !r.fieldUtf8Lost && !r.fieldShiftJisLost;
    if (!divided && (!r.fieldUtf8Lost || IsWellFormedUtf8(run))) {
      const RunReading reading = ReadRun(run, before, after);
      if (!r.fieldUtf8Lost && reading.shape != RunShape::kLoneLetter && reading.script > 0 &&
          reading.script < kLetterScripts)
        r.fieldWords[reading.script] = true;
      if (bothWays) {
        r.fieldRuns.Add(reading);
      } else if (CountShiftJisStrays(run) == 0) {
        const ShapeVote vote = VoteOf(reading.shape);
        const std::int64_t at = runAt;
        if (vote.utf8 == VoteStrength::kStrong && r.utf8Field < 0) {
          r.utf8Field = at;
          r.utf8Part = true;
        }
        if (vote.shiftJis == VoteStrength::kStrong && r.shiftJisField < 0) {
          r.shiftJisField = at;
          r.shiftJisPart = true;
        }
      }
    }
    i = end;
  }
}

void EncodingScan::KeepFieldText(std::string_view segment, std::size_t from, std::size_t to) {
  Record& r = record_;
  if (r.fieldShiftJisLost || r.fieldText.size() >= kFieldTextKept) return;
  if (r.fieldText.empty()) {
    // The byte before it, none when the text starts the field.
    const unsigned char before = from > 0 ? static_cast<unsigned char>(segment[from - 1]) : before_;
    r.fieldBefore = before == '\t' || before == ',' || before == '\r' || before == '\n' ? 0 : before;
  }
  r.fieldText.append(segment.substr(from, std::min(to - from, kFieldTextKept - r.fieldText.size())));
}

void EncodingScan::NoteEucJp(std::string_view run, bool divided) {
  Record& r = record_;
  if (r.eucBroken) return;
  if (divided || run.size() % 2 != 0) {
    r.eucBroken = true;
    return;
  }
  for (std::size_t i = 0; i < run.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(run[i]), trail = static_cast<unsigned char>(run[i + 1]);
    if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) {
      r.eucBroken = true;
      return;
    }
    ++r.eucPairs;
    r.eucKana += lead == 0xA4 || lead == 0xA5 ? 1 : 0;
  }
}

void EncodingScan::EndField() {
  Record& r = record_;
  // EUC-JP text reads whole as Shift_JIS often, its kana as rows of half-width ､ and ･ beside kana
  // (ヤマダ as ･茹ﾞ･ﾀ): at least two such characters, half of the field's, are no CP932 text (a ･
  // between half-width words is one of four: ｼﾞｮﾝ･ｽﾐｽ).
  const bool eucJp = !r.eucBroken && r.eucKana >= 2 && r.eucKana * 2 >= r.eucPairs;
  // A field that reads whole only as Shift_JIS is judged by its whole reading: Japanese written as
  // Japanese is CP932; otherwise, where its Windows-1252 reading is Western text, it is told as
  // such when its Shift_JIS reading glues kanji or kana to Latin words or is no text, and asked,
  // showing both readings, when that reading is plausible too; where it is none, a Shift_JIS
  // reading that is no text is told.
  using Told = EncodingVerdict::Told;
  bool notText = false;
  Told told = Told::kNotText;
  if (r.fieldFirst >= 0 && r.fieldUtf8Lost && !r.fieldShiftJisLost) {
    if (eucJp) {
      notText = true;
      told = Told::kEucJp;
    } else if (!r.fieldDivided) {
      const ShiftJisLook look = LookOfShiftJis(r.fieldText, r.fieldBefore);
      if (look.japanese) {
      } else if (ReadsAsWesternText(r.fieldText, r.fieldBefore)) {
        notText = true;
        told = look.noText || look.gluedToLatin ? Told::kWestern : Told::kWesternOrShiftJis;
      } else {
        notText = look.noText;
      }
    }
  }
  if (notText && r.faults.notText < 0) r.faults.notTextTold = told;
  if (r.fieldFirst >= 0) {
    // The first field at fault each way.
    RecordFaults& f = r.faults;
    const auto note = [&](std::int64_t& at, bool fault) {
      if (fault && at < 0) at = r.fieldFirst;
    };
    note(f.notUtf8, r.fieldUtf8Lost);
    note(f.notShiftJis, r.fieldShiftJisLost);
    note(f.neither, r.fieldUtf8Lost && r.fieldShiftJisLost);
    note(f.notText, notText);
  }
  if (r.fieldFirst >= 0 && !r.fieldUtf8Lost)
    for (std::size_t s = 0; s < kLetterScripts; ++s) r.runs.words[s] = r.runs.words[s] || r.fieldWords[s];
  if (r.fieldFirst >= 0 && !r.fieldUtf8Lost && !r.fieldShiftJisLost) {
    r.runs.Add(r.fieldRuns);
    if (r.fieldRuns.votes.utf8Strong > 0 && r.utf8Field < 0) r.utf8Field = r.fieldFirst;
    if (r.fieldRuns.votes.shiftJisStrong > 0 && r.shiftJisField < 0) r.shiftJisField = r.fieldFirst;
  }
  r.fieldFirst = -1;
  r.fieldUtf8Lost = r.fieldShiftJisLost = r.fieldDivided = r.eucBroken = false;
  r.fieldText.clear();
  r.eucPairs = r.eucKana = 0;
  r.fieldRuns = RecordRuns();
  r.fieldWords = {};
}

void EncodingScan::EndRecord() {
  EndField();
  Record& r = record_;
  if (r.firstNonAscii < 0) return;  // ASCII reads the same either way
  evidence_.AddRecord(r.firstNonAscii, !r.utf8Lost, !r.shiftJisLost, r.runs, r.faults);
  // A record that reads whole one way only, with a field that looks like text only the other way.
  if (r.utf8Lost && !r.shiftJisLost && r.utf8Field >= 0) evidence_.AddPastedField(r.utf8Field, false, r.utf8Part);
  if (r.shiftJisLost && !r.utf8Lost && r.shiftJisField >= 0)
    evidence_.AddPastedField(r.shiftJisField, true, r.shiftJisPart);
  record_ = Record();
}

FieldBreaks::FieldBreaks(std::FILE* stream, FieldSeparator separator, std::int64_t dataStart)
    : reader_(stream), separator_(separator), dataStart_(dataStart) {}

AIErr FieldBreaks::HandUntil(std::int64_t until, EncodingScan& scan) {
  while (!done_ && reader_.Offset() - dataStart_ < until) {
    std::int64_t passed = 0;
    FieldEnd end = FieldEnd::kEndOfFile;
    if (reader_.SkipSeparators(separator_, 1, &passed, &end) != kNoErr) return kDataReadErr;
    if (end == FieldEnd::kSeparator) {
      scan.Break(reader_.Offset() - 1 - dataStart_, 1, false);
    } else if (end == FieldEnd::kLineEnd) {
      const std::int64_t at = reader_.Offset();
      if (reader_.TakeFieldEnd(end) != kNoErr) return kDataReadErr;
      scan.Break(at - dataStart_, reader_.Offset() - at, true);
    } else {
      done_ = true;
    }
  }
  return kNoErr;
}
