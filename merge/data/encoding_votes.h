// Which reading of a data file without a mark is text: the whole file streamed in segments that
// both UTF-8 and Shift_JIS begin and end cleanly, each record judged by whether it reads whole in
// each encoding, and the runs of non-ASCII bytes of a record that reads whole both ways judged by
// how each reading looks among the ASCII around them.
//
// A file that reads whole only as Shift_JIS can be Western (Windows-1252) text too, its accented
// letters and apostrophes pairs of Shift_JIS bytes (Tom’s is Tom痴, CAFÉ is CAFﾉ): a field that reads
// so is judged by its whole reading, Japanese written as Japanese against Western text.
//
// A file that is well-formed UTF-8 can be Shift_JIS too: two half-width katakana whose first is
// ﾂ–ﾟ (C2–DF) and second ｡–ｿ (A1–BF) are one two-byte UTF-8 character (ﾐｶ is ж, ﾕｶ is ն, ﾅｵ is
// ŵ), an accented Latin letter is two half-width katakana (é is ﾃｩ), and a JIS level-2 kanji whose
// second byte is 80–BF followed by a character whose second byte is ASCII is a three-byte UTF-8
// character and an ASCII letter (莉子 is 从q). Validity cannot tell them apart; the look of the
// text can, and where it cannot the user is asked. Only evidence that the other reading is plainly
// implausible decides without a question.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "merge/data/record_tokenizer.h"

// How one run of non-ASCII bytes (with the ASCII bytes on either side) reads, in a record that
// reads whole both as UTF-8 and as Shift_JIS.
enum class RunShape : std::uint8_t {
  kWide,           // UTF-8 of three or four bytes whose Shift_JIS reading puts half-width kana among kanji: 山田 is 螻ｱ逕ｰ
  kWideRare,       // UTF-8 of three bytes in a script these files never hold, all kanji as Shift_JIS: ꡎq is 遙子
  kWideEither,     // UTF-8 of three bytes that reads as Japanese or symbols, all kanji as Shift_JIS: 佐藤 is 菴占陸
  kWideGlued,      // the same, its last kanji's trail the ASCII letter after it: 从q is 莉子
  kNotText,        // UTF-8 gives a C1 control, or a combining mark on nothing
  kLatinInWord,    // UTF-8 gives accented Latin letters glued to a Latin word: café, Müller, Zoë
  kLoneLetter,     // UTF-8 gives one small letter standing alone, of a script written in words: ж, ն, ŵ, ϲ
  kLoneTechnical,  // UTF-8 gives one Greek or IPA letter standing alone, as technical files write them: Ω, α, ɪ
  kGlued,          // UTF-8 gives one Greek or IPA letter or one sign glued to ASCII letters or digits: 100Ω, μF, 25°C,
                   // B₁₂; or one Greek letter or sign joined to ASCII text by a hyphen: α-Tocopherol
  kMixedScripts,   // UTF-8 gives letters of two scripts side by side: жϲ (IPA, Latin and technical Greek are one: θɪŋk)
  kScriptWord,     // UTF-8 gives a word of one script whose Shift_JIS reading mixes half- and full-width (Жук),
                   // or a Greek or Cyrillic word of three letters or more (μία, вода)
  kOther,          // both readings look like text, or neither does
  kSpaced,         // UTF-8 gives one sign or Greek or IPA letter set off by a space in text: ½ inch, Type α
  kLoneCapital,    // UTF-8 gives one capital letter standing alone: Ž, Я (as Shift_JIS ﾅｽ, ﾐｯ)
  kHangul,         // UTF-8 gives Hangul: 하나 (as Shift_JIS rare kanji beside others, 﨑俯ｘ)
};

// A run's shape, with the script of its letters for a letter standing alone or a word of two or more
// letters (kLoneLetter, kLatinInWord, kScriptWord, or kOther for a word both readings take as text:
// жаба / ﾐｶﾐｰﾐｱﾐｰ): a lone letter of a script the file also writes in words is no evidence (и in
// "Дом и сад").
struct RunReading {
  RunShape shape = RunShape::kOther;
  std::uint8_t script = 0;  // 0 none
};
inline constexpr std::size_t kLetterScripts = 16;  // script numbers are below this

// The run's reading. before and after are the ASCII bytes around it (0 at the file's ends).
RunReading ReadRun(std::string_view run, unsigned char before, unsigned char after);
inline RunShape ShapeOfRun(std::string_view run, unsigned char before, unsigned char after) {
  return ReadRun(run, before, after).shape;
}

// How the Shift_JIS reading of a field that reads whole only as Shift_JIS (not as UTF-8) looks, as a
// person reads it: the whole reading, each character with its neighbours.
struct ShiftJisLook {
  // Japanese written as Japanese: kana, Japanese signs and full-width forms (（ ） ： 【 】 「 」 、 ・ ～
  // ／, the full-width space), a word of kanji or half-width kana, a kanji standing as a word; whatever
  // ASCII letters or digits are glued to them (幅（mm）, 500mlﾍﾟｯﾄ, iPhoneｹｰｽ, Taro　Yamada).
  bool japanese = false;
  // A shape no text holds in any encoding read so: a user-defined character, a kanji inside a Latin
  // word (Cr鑪e), one half-width kana glued to a small letter (ﾖsterreich), one half-width kana alone
  // in ASCII text (25ｰC, ｽ inch, MﾜLLER, ｣2.50).
  bool noText = false;
  // A kanji or kana glued to a Latin word outside such Japanese: what Windows-1252 letters read as
  // (Tom痴, S縊, 殻oda, CAFﾉ, NﾚﾑEZ); also CP932's 新model and A型, whose bytes are no Western text
  // (0x90, Œ^).
  bool gluedToLatin = false;
};
// The look of the Shift_JIS reading of text, bytes that each start a Shift_JIS character and end
// at a character's end; before: the byte before them (0: none).
ShiftJisLook LookOfShiftJis(std::string_view text, unsigned char before);

// Whether the bytes read as Windows-1252 give Western text as people write it, every character
// beyond ASCII where such text has it: accented letters in or at the edges of Latin words of
// ASCII letters in either case (café, Österreich, MÜLLER, NÚÑEZ), a right quote between a letter
// and s, t, m, d, ll, re, ve (Tom’s, don’t) or in a name (O’Brien, l’eau), ½ ¼ ¾ º ª ° after a digit
// or a fraction standing alone (9½, 3º, 25°C, ½ inch), © ® ™ beside a name, signs before or after
// a number (£2.50, ±0.5, 2×1.5, m², 100µH); an ASCII letter or digit among them (or before them).
// A byte Windows-1252 leaves undefined (81 8D 8F 90 9D) is none. before: the byte before them (0:
// none, or the text starts a field).
bool ReadsAsWesternText(std::string_view bytes, unsigned char before = 0);
// The bytes read as Windows-1252, as UTF-8 (an undefined byte as U+FFFD).
std::string Cp1252ToUtf8(std::string_view bytes);

// How much a shape says for a reading: nothing, a little (a file decided by such votes alone
// asks), or that the other reading is plainly implausible.
enum class VoteStrength : std::uint8_t { kNone, kWeak, kStrong };
struct ShapeVote {
  RunShape shape;
  VoteStrength utf8, shiftJis;
};
// The votes of a shape (one row of the table in encoding_votes.cpp).
ShapeVote VoteOf(RunShape shape);

// Votes summed over runs.
struct VoteCounts {
  std::int64_t utf8Strong = 0, utf8Weak = 0, shiftJisStrong = 0, shiftJisWeak = 0;
  void Add(const ShapeVote& vote, std::int64_t count = 1);
  void Add(const VoteCounts& other);
  bool ForUtf8() const { return utf8Strong + utf8Weak > 0; }
  bool ForShiftJis() const { return shiftJisStrong + shiftJisWeak > 0; }
};

// The runs of one record.
struct RecordRuns {
  VoteCounts votes;  // every shape's votes but those of kLoneLetter
  std::array<std::int64_t, kLetterScripts> loneLetters{};  // kLoneLetter runs, by script
  std::array<bool, kLetterScripts> words{};                // the scripts the record writes words in
  std::int64_t gluedWide = 0;                              // kWideGlued runs (their votes are in votes)
  void Add(const RunReading& reading);
  void Add(const RecordRuns& other);
};

// What a file's records say of its encoding, and what becomes of it.
struct EncodingVerdict {
  enum class Kind : std::uint8_t {
    kUtf8,      // decided: UTF-8
    kShiftJis,  // decided: Shift_JIS
    kAsk,       // every record reads whole both ways and the evidence is weak or points both ways
    kNeither,   // a record reads whole in neither encoding, or has a field that reads whole only as
                // Shift_JIS and is Western text or no text that way (kNotText to kWesternOrShiftJis): told,
                // or asked with both readings, naming it
    kDisagree,  // the records disagree (one pasted in the other encoding): told, naming it
  };
  Kind kind = Kind::kUtf8;
  std::int64_t at = -1;     // kNeither, kDisagree: the first non-ASCII byte of the record to name
  bool restUtf8 = false;    // kDisagree: the other records read as UTF-8 (else as Shift_JIS)
  // kDisagree: what the record told is.
  enum class Told : std::uint8_t {
    kReadsOnly,  // it reads whole only in the other encoding
    kLooks,      // it reads whole both ways, and looks like text only in the other encoding
    kField,      // a field of it looks like text only in the other encoding, the rest of it reads only so
    kPart,       // a part of a field looks like text only in the other encoding, the rest reads only so
    kNotText,    // kNeither: a field of it reads whole only as Shift_JIS, and so reads as no text (a縺b),
                 // and as no Western text either (an undefined byte of Windows-1252)
    kEucJp,      // kNeither: the same, its bytes EUC-JP kana, half-width ､ and ･ as Shift_JIS (あい as ､｢､､)
    kWestern,    // kNeither: the same, its Shift_JIS reading kanji or kana glued to Latin words and no
                 // Japanese, its Windows-1252 reading Western text (Tom’s as Tom痴, CAFÉ as CAFﾉ)
    kWesternOrShiftJis,  // kNeither: the same, but its Shift_JIS reading is no such shape either: both
                         // readings plausible, asked (Piso 3º as Piso 3ｺ, 3 pieces)
  };
  Told told = Told::kReadsOnly;
  // The field at fault of the first record that reads not whole as UTF-8 (RecordFaults).
  std::int64_t firstNotUtf8 = -1;
  bool bothWays = true;     // every record holding non-ASCII bytes reads whole both ways
  bool utf8Whole = true;    // every such record reads whole as UTF-8
};

// Where a record is at fault, field by field: the first non-ASCII byte of its first field that reads
// not whole as UTF-8, not whole as Shift_JIS, whole in neither, and whole only as Shift_JIS but as no
// Japanese text (-1: none). A record told is shown at such a field, not at its first non-ASCII byte.
struct RecordFaults {
  std::int64_t notUtf8 = -1, notShiftJis = -1, neither = -1, notText = -1;
  // What the field at notText is (kNotText, kEucJp, kWestern, kWesternOrShiftJis).
  EncodingVerdict::Told notTextTold = EncodingVerdict::Told::kNotText;
};

// The records of a file without a mark, added one by one, and the verdict they give:
// - a record that reads whole in neither encoding, or with a field that reads whole only as
//   Shift_JIS and so as Western text or no text (RecordFaults::notText), is told or asked (kNeither),
//   the first of them;
// - records that read whole in one encoding only, some in each, disagree: with the records that
//   vote for each reading counted on its side, the first of the fewer is told (kDisagree);
// - records that read whole in one encoding only decide it, unless a record that reads whole both
//   ways has a strong vote for the other: the first such record is told (kDisagree);
// - a file whose records all read whole both ways is decided by strong votes for one reading with
//   no vote for the other; weak votes alone, or votes both ways, ask (kAsk).
// A lone letter (kLoneLetter) votes only when the file writes no word of its script.
class EncodingEvidence {
 public:
  // A record whose first non-ASCII byte is at offset; runs counts only when it reads whole both ways,
  // but for the scripts it writes words in (runs.words), which count whenever it reads whole as
  // UTF-8: a lone letter of such a script is no evidence (ή, и in a list of Greek or Cyrillic words
  // whose longer words read only as UTF-8).
  // faults: its fields at fault, where a record told is shown (without them, at offset).
  void AddRecord(std::int64_t offset, bool utf8Whole, bool shiftJisWhole, const RecordRuns& runs,
                 const RecordFaults& faults = {});
  // A field whose first non-ASCII byte is at offset reads whole both ways and votes strongly for one
  // encoding (for UTF-8 unless restUtf8) while the rest of its record reads whole only in the other;
  // part: a run of a field at offset does so, the rest of the field reading only the other way.
  void AddPastedField(std::int64_t offset, bool restUtf8, bool part = false);
  EncodingVerdict Decide() const;
  // The votes of the records that read whole both ways, lone letters included as Decide counts them.
  VoteCounts Votes() const;

 private:
  struct Side {
    std::int64_t records = 0;
    std::int64_t first = -1;
    void Add(std::int64_t offset) {
      if (records++ == 0) first = offset;
    }
  };
  Side utf8Only_, shiftJisOnly_, neither_, notText_, both_, pasted_;
  bool pastedRestUtf8_ = false, pastedPart_ = false;
  EncodingVerdict::Told notTextTold_ = EncodingVerdict::Told::kNotText;  // the first record of notText_
  // Of the records that read whole both ways: those with a strong vote, and with any vote, each way
  // (lone letters aside).
  Side utf8Strong_, utf8Voting_, shiftJisStrong_, shiftJisVoting_;
  VoteCounts votes_;
  std::array<std::int64_t, kLetterScripts> loneLetters_{}, firstLone_{};
  std::array<bool, kLetterScripts> words_{};
};

// Cuts a stream of blocks into segments that end after a byte below 0x40 (no such byte continues a
// UTF-8 or a Shift_JIS character, so both readings start each segment afresh) and gives each to
// the callback. A stretch without such a byte is cut anyway once it holds kMaxCarry bytes, before a
// byte that starts a UTF-8 character (a Shift_JIS pair may then count as lost), so memory stays
// bounded whatever the file holds.
class SegmentSplitter {
 public:
  static constexpr std::size_t kMaxCarry = 64 * 1024;
  // cut: the segment was cut where no byte below 0x40 came (its last run may go on in the next).
  using OnSegment = std::function<void(std::string_view segment, bool cut)>;
  explicit SegmentSplitter(OnSegment onSegment) : onSegment_(std::move(onSegment)) {}
  void Feed(std::string_view block);
  void Finish();

 private:
  std::string carry_;
  OnSegment onSegment_;
};

// The pass over a file, from its first byte (after a mark): where its first non-ASCII byte is, and
// record by record and field by field whether it reads whole as UTF-8 (nothing lost by
// WellFormedUtf8) and as Shift_JIS (every byte starts a character and the host maps them all), with
// the readings of its runs while it reads whole both ways. A run that a 64 KB cut divides has no
// vote. Records and fields end where the data file's reader ends them (FieldBreaks hands their
// ends to the scan ahead of the bytes): a quoted field holds its separators and line ends.
class EncodingScan {
 public:
  // The characters the host cannot map of bytes in which every byte starts a Shift_JIS character
  // (null: the host maps them all). It is asked once a segment, and record by record only for a
  // segment where it loses some.
  using ShiftJisLosses = std::function<std::size_t(std::string_view bytes)>;
  explicit EncodingScan(ShiftJisLosses shiftJisLosses = nullptr);
  // The end of a field (a separator, endsRecord false) or of a record (a line end of length bytes)
  // at offset at of the bytes fed, handed in order and before the bytes that hold it are fed.
  void Break(std::int64_t at, std::int64_t length, bool endsRecord);
  void Feed(std::string_view block);
  void Finish();

  bool SawNonAscii() const { return firstNonAscii_ >= 0; }
  std::int64_t FirstNonAscii() const { return firstNonAscii_; }
  const EncodingEvidence& Evidence() const { return evidence_; }

 private:
  // A field's or record's end in the segment being read.
  struct SegmentBreak {
    std::size_t at = 0, length = 0;
    bool endsRecord = false;
  };
  // One stretch of a segment between record ends.
  struct Piece {
    std::size_t begin = 0, end = 0;
    std::size_t firstHigh = 0;    // its first non-ASCII byte (end: none)
    std::size_t breaksBegin = 0, breaksEnd = 0;  // its fields' ends (segmentBreaks_)
    bool endsRecord = false;      // a record end follows it
    bool utf8Whole = false;       // its bytes are well-formed UTF-8
    bool shiftJisStrays = false;  // a byte that starts no Shift_JIS character, or one the host cannot map
    bool unmapped = false;        // every byte starts a character, but the host cannot map them all
  };
  // The record being read.
  struct Record {
    std::int64_t firstNonAscii = -1;
    bool utf8Lost = false;
    bool shiftJisLost = false;
    RecordRuns runs;  // the runs of the fields that read whole both ways
    // The field being read (fields end at a TAB or a comma): its first non-ASCII byte, whether it
    // reads whole each way, its runs.
    std::int64_t fieldFirst = -1;
    bool fieldUtf8Lost = false, fieldShiftJisLost = false;
    RecordRuns fieldRuns;
    // The scripts the field writes words in as UTF-8, whether or not it reads as Shift_JIS too.
    std::array<bool, kLetterScripts> fieldWords{};
    // The first field that reads whole both ways with a strong vote for each encoding, or run that
    // does so in a field that reads whole one way only (a part).
    std::int64_t utf8Field = -1, shiftJisField = -1;
    bool utf8Part = false, shiftJisPart = false;
    // The field's text while it may read whole as Shift_JIS (its first kFieldTextKept bytes, from its
    // start as far as the segments hold it) and the byte before it, judged when it ends
    // (LookOfShiftJis, ReadsAsWesternText); whether a cut of 64 KB divided a run of it (no judgement).
    std::string fieldText;
    unsigned char fieldBefore = 0;
    bool fieldDivided = false;
    // The field's non-ASCII bytes as EUC-JP: its two-byte characters, those of the kana rows (A4, A5:
    // half-width ､ and ･ as Shift_JIS), and whether a run is no EUC-JP (a byte below A1, an odd run).
    std::int64_t eucPairs = 0, eucKana = 0;
    bool eucBroken = false;
    RecordFaults faults;
  };
  void Segment(std::string_view segment, bool cut);
  void ReadPiece(std::string_view segment, const Piece& piece, bool cut);
  void ReadFieldPart(std::string_view segment, std::size_t from, std::size_t to, bool cut, bool unmapped);
  // Keeps bytes from to to of the segment as the field's text (Record::fieldText).
  void KeepFieldText(std::string_view segment, std::size_t from, std::size_t to);
  static constexpr std::size_t kFieldTextKept = 1024;
  // Notes how a run of the field being read reads as EUC-JP (Record's euc counts).
  void NoteEucJp(std::string_view run, bool divided);
  void EndField();
  void EndRecord();

  struct FileBreak {
    std::int64_t at = 0, length = 0;
    bool endsRecord = false;
  };
  std::deque<FileBreak> breaks_;  // handed, not yet read
  std::vector<SegmentBreak> segmentBreaks_;
  ShiftJisLosses shiftJisLosses_;
  std::int64_t offset_ = 0;         // bytes fed
  std::int64_t segmentOffset_ = 0;  // where the next segment starts in the file
  std::int64_t firstNonAscii_ = -1;
  // Before the first non-ASCII byte: the ASCII of the field read so far that it may be in (at most
  // kAsciiKept bytes), the first segment's start.
  static constexpr std::size_t kAsciiKept = 64;
  std::string asciiBefore_;
  unsigned char before_ = 0;  // the byte before the next segment
  bool cutBefore_ = false;    // the last segment was cut inside a run
  Record record_;
  std::vector<Piece> pieces_;
  std::string batch_;
  EncodingEvidence evidence_;
  SegmentSplitter splitter_;
};

// The ends of a data file's fields and records as its reader finds them (RecordTokenizer, the quote
// rule of the separator the run reads the file with; FieldSeparator::kNone: every line one field),
// walked on a stream of their own and handed to a scan ahead of the bytes it is fed.
class FieldBreaks {
 public:
  // stream: the file, positioned at dataStart, the byte the scan is fed first.
  FieldBreaks(std::FILE* stream, FieldSeparator separator, std::int64_t dataStart);
  // Hands the scan every end before offset until of the bytes fed (and the one after it the walk
  // met). kDataReadErr on a read error.
  AIErr HandUntil(std::int64_t until, EncodingScan& scan);

 private:
  RecordTokenizer reader_;
  FieldSeparator separator_;
  std::int64_t dataStart_;
  bool done_ = false;
};
