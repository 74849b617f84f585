// Which reading of a data file without a mark is text: the whole file streamed in segments that
// both UTF-8 and Shift_JIS begin and end cleanly, the losses of each reading counted, and, for a
// file that reads whole both ways, the runs of non-ASCII bytes judged by how each reading looks
// among the ASCII around them.
//
// A file that is well-formed UTF-8 can be Shift_JIS too: two half-width katakana whose first is
// ﾂ–ﾟ (C2–DF) and second ｡–ｿ (A1–BF) are one two-byte UTF-8 character (ﾐｶ is ж, ﾕｶ is ն, ﾅｵ is
// ŵ), and an accented Latin letter is two half-width katakana (é is ﾃｩ). Validity cannot tell them
// apart; the look of the text can, and where it cannot the user is asked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// How one run of non-ASCII bytes (with the ASCII bytes on either side) reads, for a file that is
// well-formed UTF-8 so far and whose bytes all start Shift_JIS characters.
enum class RunShape : std::uint8_t {
  kWide,            // a UTF-8 character of three or four bytes: Japanese, €, –, ’ ...
  kNotText,         // UTF-8 gives a C1 control, or a combining mark on nothing
  kLatinInWord,     // UTF-8 gives an accented Latin letter inside a Latin word: café, Müller, Zoë
  kLoneLetter,      // UTF-8 gives one letter among non-letters, not of Latin-1: ж, ϲ, ն, ŵ
  kMixedScripts,    // UTF-8 gives letters of two scripts side by side: жϲ
  kScriptWord,      // UTF-8 gives a word of one script whose Shift_JIS reading mixes half- and full-width: Жук
  kOther,           // both readings look like text, or neither does
};

// The run's shape. before and after are the ASCII bytes around it (0 at the file's ends).
RunShape ShapeOfRun(std::string_view run, unsigned char before, unsigned char after);

// What each shape says, summed over the file.
struct EncodingVotes {
  std::int64_t utf8 = 0;
  std::int64_t shiftJis = 0;
  bool wide = false;  // a run of kWide: UTF-8 whatever else the file holds
  void Add(RunShape shape);
  enum class Verdict : std::uint8_t { kUtf8, kShiftJis, kAsk };
  // UTF-8 with a wide character; else the side that has votes when the other has none; else the
  // user is asked (no votes, or votes both ways).
  Verdict Decide() const;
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

// The first pass over a file without a mark, from its first byte: where its first non-ASCII byte
// is, whether it is well-formed UTF-8 throughout, the characters each reading loses (Shift_JIS:
// only its bytes that start no character; the host's mapping is a second pass), and the votes of
// its runs while both readings hold.
class EncodingScan {
 public:
  EncodingScan();
  void Feed(std::string_view block);
  void Finish();

  bool SawNonAscii() const { return firstNonAscii_ >= 0; }
  std::int64_t FirstNonAscii() const { return firstNonAscii_; }
  bool WellFormedUtf8() const { return wellFormedUtf8_; }
  std::size_t Utf8Losses() const { return utf8Losses_; }
  std::size_t ShiftJisStrays() const { return shiftJisStrays_; }
  // The votes, which count only while the file reads both ways (WellFormedUtf8, no strays). A run
  // that a 64 KB cut divides has no vote.
  const EncodingVotes& Votes() const { return votes_; }

 private:
  void Segment(std::string_view segment, bool cut);

  std::int64_t offset_ = 0;  // bytes fed
  std::int64_t firstNonAscii_ = -1;
  unsigned char before_ = 0;  // the byte before the next segment
  bool cutBefore_ = false;    // the last segment was cut inside a run
  bool wellFormedUtf8_ = true;
  std::size_t utf8Losses_ = 0;
  std::size_t shiftJisStrays_ = 0;
  EncodingVotes votes_;
  SegmentSplitter splitter_;
};
