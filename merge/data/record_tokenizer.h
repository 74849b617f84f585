// The one reader of the data-file format under every data-merge reader.
//
// A data file is text, one record per line, as a spreadsheet writes it. A record ends at CR LF, a
// lone CR or a lone LF (LF followed by CR is two line ends) outside a quoted field; the last record
// needs no line end. Fields are separated by a tab or a comma. A field that starts with a double
// quote is quoted: it runs to its closing quote (a quote not doubled) across separators, CR and LF,
// a doubled quote inside giving one quote, and what follows the closing quote up to the field's
// end is taken as it stands. A quote anywhere else is a plain character (27" as typed). A quoted
// field whose closing quote never comes before the end of the file is read as a plain field from
// its opening quote, so that one stray quote cannot swallow the rest of the file; the tokenizer
// counts such fields (UnclosedQuotes) for its readers to tell.
//
// From the start of a file, at most one field can be unclosed: every quote after it pairs up, so
// every later quoted field closes. Only that field costs a read to the end of the file.
//
// The tokenizer reads a stdio stream in blocks through the data-file I/O (never a call per byte),
// keeps 64-bit offsets, and has three modes: counting record ends (to seek or count records, or line
// ends with FieldSeparator::kNone), seeking and reading single fields, and reading a whole record
// with a byte cap per field, a set of fields to keep and unquoting on or off. While it reads, the
// stream's own position runs ahead by up to a block; Sync() sets the stream to the tokenizer's
// offset for a reader that goes on with it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_types.h"

inline constexpr AIErr kDataEndOfFileErr = FourCC("!eOF");  // no such record or field in the file
inline constexpr AIErr kDataOpenErr = FourCC("!oPn");       // the file cannot be opened
inline constexpr AIErr kDataReadErr = -1;                   // a read, seek or position error

enum class FieldSeparator : std::uint8_t {
  kTab,
  kComma,
  kNone,  // the whole line is one field: tabs, commas and quotes are plain bytes, every line end ends it
  kTabOrComma,  // either separates (deciding which a file uses)
};

// The most bytes of a field's text that its readers keep: more than a frame's story takes (132,094
// UTF-16 units, at three bytes a unit, and a character more), every symbol and any name made from a
// field, so that a field cut here is one that no story takes whole and is refused and told there.
inline constexpr std::size_t kFieldTextMaxBytes = 3 * (132094 + 1) + 3;

// The separator of the work record's code: 2 the comma, anything else the tab.
FieldSeparator SeparatorOfCode(std::int16_t separatorInUse);

// What becomes of a field's bytes.
struct FieldLimits {
  std::size_t cap = 255;          // bytes kept of a field's text; the rest is read past
  std::size_t cutTo = 255;        // a text of cap bytes or more is cut to this many (at most cap)
  std::int32_t trimEncoding = 0;  // then loses a cut character of this encoding (1 UTF-8, 256 Shift_JIS)
  bool unquote = true;            // the text of a quoted field, not its bytes in the file
};

// How a field ended.
enum class FieldEnd : std::uint8_t { kSeparator, kLineEnd, kEndOfFile };

// One field of a record read whole.
struct RecordField {
  std::int32_t number = 0;      // 1-based
  std::int64_t offset = 0;      // where its first byte is
  std::int64_t length = 0;      // its bytes in the file, quotes included
  std::int64_t textLength = 0;  // the bytes of its text (unquoted by the limits), however many were kept
  std::string text;             // the kept text, cut by the limits
};

// One record end (a line end outside a quoted field) met while counting.
struct LineEnd {
  std::int64_t line = 0;      // the number of the record that ends here (the first one is given)
  std::int64_t next = 0;      // the offset at which the next record starts
  bool afterLineEnd = false;  // this line end directly follows another one met in the same scan
};

class RecordTokenizer {
 public:
  // Reads stream from its current position, blockBytes at a time. A stream whose position cannot
  // be told fails the first read with kDataReadErr.
  explicit RecordTokenizer(std::FILE* stream, std::size_t blockBytes = kBlockBytes);
  // The read size of a tokenizer that scans a file; a reader of one record at a time (which hands
  // the stream back after it) takes kRecordBlockBytes, so that a record costs what it holds.
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  static constexpr std::size_t kRecordBlockBytes = 4 * 1024;
  ~RecordTokenizer();
  RecordTokenizer(const RecordTokenizer&) = delete;
  RecordTokenizer& operator=(const RecordTokenizer&) = delete;

  // The offset of the next byte to be read.
  std::int64_t Offset() const { return blockStart_ + static_cast<std::int64_t>(pos_); }
  // Moves to offset (0 or more). kDataReadErr when the stream cannot be positioned.
  AIErr SeekTo(std::int64_t offset);
  // Sets the stream's position to Offset(), for readers that go on with the stream itself.
  AIErr Sync();

  // The next byte (0-255) without taking it; kEnd at the end of the file, kFailed on a read error.
  static constexpr int kEnd = -1;
  static constexpr int kFailed = -2;
  int Peek() {
    if (pos_ < size_) return block_[pos_];
    return Refill();
  }
  int Get() {
    const int c = Peek();
    if (c >= 0) ++pos_;
    return c;
  }

  // ---- counting mode

  // Reads on from here (the start of a record) and calls onEnd for every record end of the
  // separator's fields (CR LF counting once; with kNone every line end), numbering the records from
  // firstRecord, until onEnd returns false (result 0, the position at the start of the next record),
  // the end of the file (kDataEndOfFileErr, the position at the end) or a read error (kDataReadErr).
  AIErr ScanRecordEnds(FieldSeparator separator, const std::function<bool(const LineEnd&)>& onEnd,
                       std::int64_t firstRecord = 1);
  // ScanRecordEnds over lines: every line end, quotes or not.
  AIErr ScanLineEnds(const std::function<bool(const LineEnd&)>& onLineEnd, std::int64_t firstLine = 1) {
    return ScanRecordEnds(FieldSeparator::kNone, onLineEnd, firstLine);
  }
  // Counts the record ends from here to the end of the file; kDataEndOfFileErr when it got there,
  // kDataReadErr otherwise. *lastLineEndAtEnd tells whether the file's last bytes end a record.
  AIErr CountLineEnds(FieldSeparator separator, std::int64_t* lineEnds, bool* lastLineEndAtEnd);

  // The quoted fields read as plain ones so far because their closing quote never came.
  std::int64_t UnclosedQuotes() const { return unclosedQuotes_; }

  // ---- fields

  // Passes up to count separators of the record from here (a field start). Returns 0
  // with *end set: kSeparator when all count were passed (the position right after the last one),
  // otherwise how the record ended first (the position at its line end, which is not taken).
  // *passed is the number of separators passed. kDataReadErr on a read error.
  AIErr SkipSeparators(FieldSeparator separator, std::int64_t count, std::int64_t* passed, FieldEnd* end);
  // Reads the field that starts here into *field (its text by the limits; offset and length set),
  // stopping before its separator or line end. *end tells what follows. kDataReadErr on a read error.
  AIErr ReadField(FieldSeparator separator, const FieldLimits& limits, RecordField* field, FieldEnd* end);
  // Takes the separator, line end (CR LF as one) or nothing that ended a field.
  AIErr TakeFieldEnd(FieldEnd end);

  // ---- whole records

  // Reads the record that starts here, field by field, and goes past its line end. keep (when set)
  // chooses the field numbers whose text is stored; fields after maxFields are read past and not
  // stored. *endOfData is set when the end of the file ended the record. kDataReadErr on a read
  // error (the fields read so far stay in *fields).
  AIErr ReadRecord(FieldSeparator separator, const FieldLimits& limits, const std::function<bool(std::int32_t)>& keep,
                   std::int32_t maxFields, std::vector<RecordField>* fields, bool* endOfData);

 private:
  int Refill();
  // Takes the field that starts here by the quote rule, its text by limits into field (limits
  // null: only passed), stopping before its separator or line end; *end tells which.
  AIErr TakeField(FieldSeparator separator, const FieldLimits* limits, RecordField* field, FieldEnd* end);
  // From just after an opening quote, the bytes to the closing quote (taken) into field; *closed
  // false when the end of the file came first.
  AIErr TakeQuoted(const FieldLimits* limits, RecordField* field, bool* closed);
  // Plain bytes from here to the separator, CR, LF or the end of the file (not taken) into field.
  AIErr TakePlain(FieldSeparator separator, const FieldLimits* limits, RecordField* field, FieldEnd* end);
  void Keep(const FieldLimits* limits, RecordField* field, const unsigned char* bytes, std::size_t count);

  std::FILE* stream_;
  std::size_t blockBytes_;
  std::unique_ptr<unsigned char[]> block_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  std::int64_t blockStart_ = 0;  // file offset of block_[0]
  bool failed_ = false;
  std::int64_t unclosedQuotes_ = 0;
  std::int64_t unclosedAt_ = -1;  // the opening quote of the last field found unclosed
};
