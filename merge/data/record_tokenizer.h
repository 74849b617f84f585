// The one reader of the data-file format under every data-merge reader.
//
// A data file is text, one record per line. A record ends at CR LF, a lone CR or a lone LF (LF
// followed by CR is two line ends); the last record needs no line end. Fields are separated by a
// tab or a comma. With the comma, double quotes are counted and a comma separates only at an even
// count; with the tab every tab separates. CR and LF end the record inside quotes too: no field
// spans lines, so a spreadsheet cell holding a line break becomes two records (users write line
// breaks in their data as "<CR>" and "<LF>").
//
// Quotes are counted from the record start while seeking a field and from the field start while
// reading one. The two counts always agree in parity: a field starts right after a comma that
// separated, where the count from the record start was even.
//
// The tokenizer reads a stdio stream in blocks through the data-file I/O (never a call per byte),
// keeps 64-bit offsets, and has three modes: counting line ends (to seek or count records), seeking
// and reading single fields, and reading a whole record with a byte cap per field, a set of fields
// to keep and unquoting on or off. While it reads, the stream's own position runs ahead by up to a
// block; Sync() sets the stream to the tokenizer's offset for a reader that goes on with it.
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
  kNone,  // the whole line is one field: tabs, commas and quotes are plain bytes
};

// The separator of the work record's code: 2 the comma, anything else the tab.
FieldSeparator SeparatorOfCode(std::int16_t separatorInUse);

// What becomes of a field's bytes.
struct FieldLimits {
  std::size_t cap = 255;          // bytes kept of a field; the rest is read past
  std::size_t cutTo = 255;        // a field of cap bytes or more is cut to this many (at most cap)
  std::int32_t trimEncoding = 0;  // then loses a cut character of this encoding (1 UTF-8, 256 Shift_JIS)
  bool unquote = true;            // the kept text loses its quotes (UnquoteCsvField)
};

// How a field ended.
enum class FieldEnd : std::uint8_t { kSeparator, kLineEnd, kEndOfFile };

// One field of a record read whole.
struct RecordField {
  std::int32_t number = 0;  // 1-based
  std::int64_t offset = 0;  // where its first byte is
  std::int64_t length = 0;  // its bytes in the file, quotes included, however many were kept
  std::string text;         // the kept bytes, cut and unquoted by the limits
};

// One line end met while counting.
struct LineEnd {
  std::int64_t line = 0;      // the number of the line that ends here (the first line is given)
  std::int64_t next = 0;      // the offset at which the next line starts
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

  // Reads on from here and calls onLineEnd for every line end (CR LF counting once), numbering the
  // lines from firstLine, until onLineEnd returns false (result 0, the position at the start of the
  // next line), the end of the file (kDataEndOfFileErr, the position at the end) or a read error
  // (kDataReadErr).
  AIErr ScanLineEnds(const std::function<bool(const LineEnd&)>& onLineEnd, std::int64_t firstLine = 1);
  // Counts the line ends from here to the end of the file; kDataEndOfFileErr when it got there,
  // kDataReadErr otherwise. *lastLineEndAtEnd tells whether the file's last bytes are a line end.
  AIErr CountLineEnds(std::int64_t* lineEnds, bool* lastLineEndAtEnd);

  // ---- fields

  // Passes up to count separators of the record from here (quotes counted from here). Returns 0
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

  std::FILE* stream_;
  std::size_t blockBytes_;
  std::unique_ptr<unsigned char[]> block_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  std::int64_t blockStart_ = 0;  // file offset of block_[0]
  bool failed_ = false;
};

// The limits applied to a field's kept bytes: a field of cap bytes or more is cut to cutTo and
// loses a cut character of trimEncoding; then it is unquoted when asked. Shared by every reader
// that keeps raw bytes of its own.
void FinishFieldText(std::string* text, std::int64_t length, const FieldLimits& limits);
