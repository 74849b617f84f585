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
    // The Shift_JIS readings of a field that reads whole only as Shift_JIS: a strong vote against
    // Shift_JIS says that the field reads as text in neither encoding (told). Windows-1252 text
    // whose accented letters all form Shift_JIS characters was read as Shift_JIS untold: Crème
    // brûlée as Cr鑪e br璉馥, façade as fa軋de, Renée as Ren馥, Škoda as 殻oda.
    {RunShape::kWideInWord, VoteStrength::kStrong, VoteStrength::kNone},
    // Größe as Gr, a user-defined character and e: no font shows it.
    {RunShape::kUserDefined, VoteStrength::kStrong, VoteStrength::kNone},
    // Österreich, Straße, m² as ﾖsterreich, Straﾟe, mｲ.
    {RunShape::kKanaInWord, VoteStrength::kStrong, VoteStrength::kNone},
    // 25°C, ½ inch, £2.50, MÜLLER, 45° as 25ｰC, ｽ inch, ｣2.50, MﾜLLER, 45ｰ.
    {RunShape::kLoneHalfWidth, VoteStrength::kStrong, VoteStrength::kNone},
};
static_assert(std::size(kShapeVotes) == 19);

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

// Whether the Shift_JIS reading of the run ends with a lead byte that takes the byte after the run as
// its trail.
bool TakesTrailAfter(std::string_view run) {
  const auto* b = reinterpret_cast<const unsigned char*>(run.data());
  std::size_t i = 0;
  while (i + 1 < run.size()) i += IsShiftJisLead(b[i]) ? 2 : 1;
  return i + 1 == run.size() && IsShiftJisLead(b[i]);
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

// What stands beside a character of a Shift_JIS reading.
enum class Beside : std::uint8_t { kEdge, kSpace, kDigit, kUpper, kLower, kSign, kKana, kWide };

Beside BesideAscii(unsigned char c) {
  if (c == 0) return Beside::kEdge;
  if (c == ' ') return Beside::kSpace;
  if (c >= '0' && c <= '9') return Beside::kDigit;
  if (c >= 'A' && c <= 'Z') return Beside::kUpper;
  if (c >= 'a' && c <= 'z') return Beside::kLower;
  return Beside::kSign;  // punctuation, a separator, a line end
}
bool IsLetter(Beside b) { return b == Beside::kUpper || b == Beside::kLower; }
bool IsAlnum(Beside b) { return IsLetter(b) || b == Beside::kDigit; }
bool IsJapanese(Beside b) { return b == Beside::kKana || b == Beside::kWide; }

// One character of a Shift_JIS reading: a half-width byte, or a double-byte code.
struct ReadCharacter {
  std::uint16_t code = 0;  // the byte (half-width) or lead << 8 | trail
  bool wide = false;
};

constexpr unsigned char kProlongedSoundMark = 0xB0;  // ｰ

}  // namespace

RunShape ShapeOfShiftJisRun(std::string_view run, unsigned char before, bool beforeTaken, std::string_view after) {
  const auto* b = reinterpret_cast<const unsigned char*>(run.data());
  const auto byteAfter = [&](std::size_t i) { return i < after.size() ? static_cast<unsigned char>(after[i]) : 0; };
  // The run's characters; the last lead byte may take the first byte after the run as its trail.
  ReadCharacter characters[64];
  std::size_t count = 0;
  bool taken = false;      // the first byte after the run is a trail
  bool truncated = false;  // more of the run follows the characters judged
  for (std::size_t i = 0; i < run.size();) {
    // A long run is judged by its first characters (a Western word's run is one or two letters).
    if (count == std::size(characters)) {
      truncated = true;
      break;
    }
    if (IsHalfWidthKana(b[i])) {
      characters[count++] = {b[i], false};
      ++i;
      continue;
    }
    const unsigned char trail = i + 1 < run.size() ? b[i + 1] : byteAfter(0);
    if (!IsShiftJisLead(b[i]) || !IsShiftJisTrail(trail)) return RunShape::kOther;  // no Shift_JIS text
    characters[count++] = {static_cast<std::uint16_t>(b[i] << 8 | trail), true};
    taken = i + 1 == run.size();
    i += 2;
  }
  const std::size_t next = taken ? 1 : 0;  // the first byte after the run's last character
  const auto besideAt = [&](std::size_t k, bool left) -> Beside {
    if (left && k > 0) return characters[k - 1].wide ? Beside::kWide : Beside::kKana;
    if (!left && k + 1 < count) return characters[k + 1].wide ? Beside::kWide : Beside::kKana;
    if (left) return beforeTaken ? Beside::kWide : BesideAscii(before);
    if (truncated) return Beside::kWide;
    const unsigned char c = byteAfter(next);
    if (c >= 0x80) return IsHalfWidthKana(c) ? Beside::kKana : Beside::kWide;
    return BesideAscii(c);
  };
  for (std::size_t k = 0; k < count; ++k) {
    const ReadCharacter& ch = characters[k];
    const Beside left = besideAt(k, true), right = besideAt(k, false);
    const bool byLower = left == Beside::kLower || right == Beside::kLower;
    if (ch.wide) {
      if (ch.code >= 0xF040 && ch.code <= 0xF9FC) return RunShape::kUserDefined;
      // Between two letters of one word, one of them small: Cr鑪e, fa軋de.
      if (IsLetter(left) && IsLetter(right) && byLower) return RunShape::kWideInWord;
      // JIS level 2's later rows, the extensions and user-defined characters (lead E0–FC: the small
      // accented letters of Windows-1252) glued to a small letter: Ren馥, Jo縊.
      if ((ch.code >> 8) >= 0xE0 && byLower) return RunShape::kWideInWord;
      // Its trail an ASCII letter, and two small letters after it: the accented letter of a word
      // and the rest of the word (殻oda); 新iPhone is a kanji before a name.
      const unsigned char trail = static_cast<unsigned char>(ch.code & 0xFF);
      if (k + 1 == count && !truncated && IsAsciiLetter(trail) && BesideAscii(byteAfter(next)) == Beside::kLower &&
          BesideAscii(byteAfter(next + 1)) == Beside::kLower)
        return RunShape::kWideInWord;
      continue;
    }
    // Half-width: glued to a small letter (ﾖsterreich, Straﾟe), as a word's kana never is.
    if (byLower) return RunShape::kKanaInWord;
    const bool mark = ch.code == kProlongedSoundMark;
    // A prolonged sound mark follows kana; after ASCII text it is a sign (25ｰC, 45ｰ, 180 ｰC), but
    // a dash typed in kana between digits is an address's (1ｰ2ｰ3).
    if (mark && (IsAlnum(left) || left == Beside::kSpace) && right != Beside::kDigit) return RunShape::kLoneHalfWidth;
    if (IsJapanese(left) || IsJapanese(right)) continue;
    // One half-width character alone: inside an ASCII word or number (MﾜLLER, 100ｵH), beside a
    // space (ｽ inch, Ratio ｾ) or before digits (｣2.50, ｱ0.5).
    if (IsAlnum(left) && IsAlnum(right) && !mark) return RunShape::kLoneHalfWidth;
    if (left == Beside::kSpace || right == Beside::kSpace) return RunShape::kLoneHalfWidth;
    if (right == Beside::kDigit && !mark) return RunShape::kLoneHalfWidth;
  }
  return RunShape::kOther;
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
    if (faults.neither < 0 && faults.notText >= 0) notText_.Add(faults.notText);
    return neither_.Add(at(noText));
  }
  if (!shiftJisWhole) return utf8Only_.Add(at(faults.notShiftJis));
  if (!utf8Whole) {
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
    if (verdict.at == notText_.first) verdict.told = Told::kNotText;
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
    // ASCII reads the same either way: the scan starts at the first byte that does not.
    std::size_t i = 0;
    while (i < block.size() && static_cast<unsigned char>(block[i]) < 0x80) ++i;
    if (i > 0) before_ = static_cast<unsigned char>(block[i - 1]);
    if (i == block.size()) {
      offset_ += static_cast<std::int64_t>(block.size());
      return;
    }
    firstNonAscii_ = segmentOffset_ = offset_ + static_cast<std::int64_t>(i);
    block.remove_prefix(i);
    offset_ += static_cast<std::int64_t>(i);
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
      // ASCII only: kept for the field and record ends it holds.
      if (piece.endsRecord || piece.breaksEnd > piece.breaksBegin) pieces_.push_back(piece);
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
    if (p.firstHigh < p.end) ReadPiece(segment, p, cut);
    else if (p.breaksEnd > p.breaksBegin) EndField();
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
  if (high == to) return;
  Record& r = record_;
  if (r.fieldFirst < 0) r.fieldFirst = segmentOffset_ + static_cast<std::int64_t>(high);
  const std::string_view bytes = segment.substr(high, to - high);
  if (!r.fieldUtf8Lost && !IsWellFormedUtf8(bytes)) {
    std::size_t lost = 1;
    if (bytes.find('\xED') != std::string_view::npos) ::WellFormedUtf8(bytes, &lost);
    r.fieldUtf8Lost = lost > 0;
  }
  r.fieldShiftJisLost = r.fieldShiftJisLost || unmapped || CountShiftJisStrays(bytes) > 0;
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
    // The Shift_JIS reading of a run that is no UTF-8, while the field reads so: as no text, for a
    // field that reads only so. (A run that reads as UTF-8 in such a field is a part pasted from a
    // UTF-8 file when it looks like text so, below: Mﾃｼller beside CP932 text is Müller.)
    if (!divided && !r.fieldShiftJisLost && !r.fieldNotText && !IsWellFormedUtf8(run)) {
      const std::string_view following = segment.substr(end, std::min<std::size_t>(to - end, 3));
      const RunShape shape = ShapeOfShiftJisRun(run, before, r.takenAt >= 0 && r.takenAt == runAt - 1, following);
      r.fieldNotText = VoteOf(shape).utf8 == VoteStrength::kStrong;
    }
    if (TakesTrailAfter(run) && end < to) r.takenAt = segmentOffset_ + static_cast<std::int64_t>(end);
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

void EncodingScan::EndField() {
  Record& r = record_;
  if (r.fieldFirst >= 0) {
    // The first field at fault each way.
    RecordFaults& f = r.faults;
    const auto note = [&](std::int64_t& at, bool fault) {
      if (fault && at < 0) at = r.fieldFirst;
    };
    note(f.notUtf8, r.fieldUtf8Lost);
    note(f.notShiftJis, r.fieldShiftJisLost);
    note(f.neither, r.fieldUtf8Lost && r.fieldShiftJisLost);
    note(f.notText, r.fieldUtf8Lost && !r.fieldShiftJisLost && r.fieldNotText);
  }
  if (r.fieldFirst >= 0 && !r.fieldUtf8Lost)
    for (std::size_t s = 0; s < kLetterScripts; ++s) r.runs.words[s] = r.runs.words[s] || r.fieldWords[s];
  if (r.fieldFirst >= 0 && !r.fieldUtf8Lost && !r.fieldShiftJisLost) {
    r.runs.Add(r.fieldRuns);
    if (r.fieldRuns.votes.utf8Strong > 0 && r.utf8Field < 0) r.utf8Field = r.fieldFirst;
    if (r.fieldRuns.votes.shiftJisStrong > 0 && r.shiftJisField < 0) r.shiftJisField = r.fieldFirst;
  }
  r.fieldFirst = -1;
  r.fieldUtf8Lost = r.fieldShiftJisLost = r.fieldNotText = false;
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
