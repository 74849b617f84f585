/*
 * Splits a stdio stream into tab- or comma-separated records by reading it in blocks into block_,
 * where pos_, size_ and blockStart_ together give Offset(), the file offset of the next byte.
 * Refill, Peek and Get feed every scanner. ScanRecordEnds only counts record ends, while TakeField
 * picks the quoted or plain path, with TakeQuoted and TakePlain adding bytes to a RecordField
 * through Keep, and ReadField and ReadRecord apply the limits. A field read leaves the position
 * before its separator or line end, so TakeFieldEnd or a ++pos_ must take it before the next
 * field. unclosedAt_ and failed_ carry state from one call to the next.
 */
#include "merge/data/record_tokenizer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "barcode/text_utils.h"
#include "merge/data/data_file_io.h"
#include "platform/win/os.h"

namespace {

// The two bytes that end a field besides CR and LF (the same byte twice for one separator; LF,
// which ends it anyway, for none).
struct FieldStops {
  unsigned char a, b;
  // For kNone both stop bytes are LF, so only CR and LF end a field.
  bool operator()(unsigned char c) const { return c == '\r' || c == '\n' || c == a || c == b; }
};
FieldStops StopsOf(FieldSeparator separator) {
  switch (separator) {
    case FieldSeparator::kTab: return {'\t', '\t'};
    case FieldSeparator::kComma: return {',', ','};
    case FieldSeparator::kTabOrComma: return {'\t', ','};
    case FieldSeparator::kNone: break;
  }
  return {'\n', '\n'};
}

// The limits applied to a field's kept text: a text of cap bytes or more (textLength) is cut to
// cutTo and loses a cut character of trimEncoding.
void FinishFieldText(std::string* text, std::int64_t textLength, const FieldLimits& limits) {
  // textLength counts every byte of the text, kept or not, so with cap 255 a 300-byte field holds
  // 255 kept bytes and is then cut to min(cutTo, 255); cap 0 turns cutting off.
  if (limits.cap > 0 && textLength >= static_cast<std::int64_t>(limits.cap)) {
    text->resize(std::min(limits.cutTo, text->size()));
    if (limits.trimEncoding != 0) TrimPartialCharacter(*text, limits.trimEncoding);
  }
}

}  // namespace

FieldSeparator SeparatorOfCode(std::int16_t separatorInUse) {
  return separatorInUse == 2 ? FieldSeparator::kComma : FieldSeparator::kTab;
}

RecordTokenizer::RecordTokenizer(std::FILE* stream, std::size_t blockBytes)
    : stream_(stream), blockBytes_(std::max<std::size_t>(blockBytes, 1)), block_(std::make_unique_for_overwrite<unsigned char[]>(blockBytes_)) {
  const std::int64_t at = os::TellFile(stream);
  // A failed tell makes every Refill return kFailed until a SeekTo succeeds.
  if (at < 0) failed_ = true;
  else blockStart_ = at;
}

RecordTokenizer::~RecordTokenizer() = default;

int RecordTokenizer::Refill() {
  if (failed_) return kFailed;
  // Adding the old block's size keeps Offset() continuous; this relies on the stream standing
  // right after the previous block.
  blockStart_ += static_cast<std::int64_t>(size_);
  pos_ = 0;
  size_ = DataFiles().Read(stream_, block_.get(), blockBytes_, &failed_);
  if (failed_) {
    size_ = 0;
    return kFailed;
  }
  // The first byte of the new block, which is what Peek returns when it has to refill.
  return size_ == 0 ? kEnd : block_[0];
}

AIErr RecordTokenizer::SeekTo(std::int64_t offset) {
  if (offset < 0 || !stream_) return kDataReadErr;
  // Any offset within the block, or one past its end, only moves pos_ without seeking; at the end,
  // pos_ equals size_ and the next Peek reads on from where the stream stands.
  if (offset >= blockStart_ && offset <= blockStart_ + static_cast<std::int64_t>(size_)) {
    pos_ = static_cast<std::size_t>(offset - blockStart_);
    return kNoErr;
  }
  if (!os::SeekFile(stream_, offset)) return kDataReadErr;
  failed_ = false;
  blockStart_ = offset;
  // With size_ 0, the next Refill adds nothing to blockStart_ and reads from offset.
  pos_ = size_ = 0;
  return kNoErr;
}

AIErr RecordTokenizer::Sync() {
  if (!stream_ || !os::SeekFile(stream_, Offset())) return kDataReadErr;
  // The stream now stands where the block would be read from next.
  blockStart_ = Offset();
  // The buffered block is dropped, so the next read comes from the stream's new position.
  pos_ = size_ = 0;
  return kNoErr;
}

AIErr RecordTokenizer::ScanRecordEnds(FieldSeparator separator, const std::function<bool(const LineEnd&)>& onEnd,
                                      std::int64_t firstRecord) {
  LineEnd end;
  end.line = firstRecord;
  // -1 matches no offset, so the first line end of a scan never has afterLineEnd set.
  std::int64_t previousNext = -1;
  const bool fields = separator != FieldSeparator::kNone;
  const FieldStops stops = StopsOf(separator);
  bool fieldStart = true;  // the next byte starts a field
  for (;;) {
    if (pos_ == size_) {
      const int c = Refill();
      if (c == kEnd) return kDataEndOfFileErr;
      if (c == kFailed) return kDataReadErr;
    }
    // Quotes are looked at only where a field starts; anywhere else the stop search runs past
    // them.
    if (fields && fieldStart) {
      fieldStart = false;
      if (block_[pos_] == '"') {
        // A quoted field: passed whole, or from its opening quote as a plain one when unclosed.
        RecordField field;
        FieldEnd fieldEnd = FieldEnd::kEndOfFile;
        // Without limits nothing is kept, and the position stays at the field's separator or line
        // end, which the loop then meets as a stop; an unclosed field is re-read as plain from its
        // quote.
        if (AIErr e = TakeField(separator, nullptr, &field, &fieldEnd); e != kNoErr) return e;
        continue;
      }
    }
    // Run through the block to the next CR or LF (or separator, after which a field starts).
    const unsigned char* const base = block_.get();
    const unsigned char* p = base + pos_;
    const unsigned char* const stop = base + size_;
    while (p != stop && !stops(*p)) ++p;
    pos_ = static_cast<std::size_t>(p - base);
    // The block ran out with no stop: the next pass refills it, and fieldStart stays false so the
    // block boundary is not taken as a field start.
    if (p == stop) continue;
    const unsigned char c = *p;
    fieldStart = true;
    if (c != '\r' && c != '\n') {
      ++pos_;  // the separator
      continue;
    }
    const std::int64_t at = Offset();
    ++pos_;
    if (c == '\r') {
      const int next = Peek();  // may read the next block
      if (next == kFailed) return kDataReadErr;
      // CR LF is one record end; LF followed by CR gives two.
      if (next == '\n') ++pos_;
    }
    // True for an empty line, for example "a\n\nb": the first LF gives next 2, and the second LF,
    // at 2, equals previousNext.
    end.afterLineEnd = at == previousNext;
    end.next = previousNext = Offset();
    // Stopping here leaves the position at the start of the next record, past the whole line end.
    if (!onEnd(end)) return kNoErr;
    ++end.line;
  }
}

AIErr RecordTokenizer::CountLineEnds(FieldSeparator separator, std::int64_t* lineEnds, bool* lastLineEndAtEnd) {
  std::int64_t count = 0;
  std::int64_t lastNext = -1;
  const AIErr e = ScanRecordEnds(separator, [&](const LineEnd& end) {
    ++count;
    lastNext = end.next;
    return true;
  });
  *lineEnds = count;
  *lastLineEndAtEnd = lastNext >= 0 && lastNext == Offset();
  return e;
}

AIErr RecordTokenizer::SkipSeparators(FieldSeparator separator, std::int64_t count, std::int64_t* passed,
                                      FieldEnd* end) {
  *passed = 0;
  *end = FieldEnd::kSeparator;
  RecordField field;
  while (*passed < count) {
    if (AIErr e = TakeField(separator, nullptr, &field, end); e != kNoErr) return e;
    if (*end != FieldEnd::kSeparator) return kNoErr;
    // The position stands at the separator byte inside the current block, so stepping pos_ takes
    // it without a read.
    ++pos_;  // the separator, in the block (TakePlain stopped at it)
    ++*passed;
  }
  return kNoErr;
}

void RecordTokenizer::Keep(const FieldLimits* limits, RecordField* field, const unsigned char* bytes,
                           std::size_t count) {
  if (!limits) return;
  // textLength grows by every byte even past cap; for example, with cap 255, text at 250 and count
  // 10, five bytes are appended and textLength rises by 10.
  field->textLength += static_cast<std::int64_t>(count);
  if (field->text.size() >= limits->cap) return;
  const std::size_t room = limits->cap - field->text.size();
  field->text.append(reinterpret_cast<const char*>(bytes), std::min(room, count));
}

AIErr RecordTokenizer::TakePlain(FieldSeparator separator, const FieldLimits* limits, RecordField* field,
                                 FieldEnd* end) {
  const FieldStops stops = StopsOf(separator);
  for (;;) {
    if (pos_ == size_) {
      const int c = Refill();
      if (c == kFailed) return kDataReadErr;
      if (c == kEnd) {
        *end = FieldEnd::kEndOfFile;
        return kNoErr;
      }
    }
    // Take the bytes of this block up to the field's end.
    const unsigned char* const base = block_.get();
    const unsigned char* p = base + pos_;
    const unsigned char* const stop = base + size_;
    while (p != stop && !stops(*p)) ++p;
    const std::size_t taken = static_cast<std::size_t>(p - (base + pos_));
    Keep(limits, field, base + pos_, taken);
    field->length += static_cast<std::int64_t>(taken);
    // length counts the file bytes; the position is left on the stop byte, which is not taken.
    pos_ += taken;
    if (p != stop) {
      *end = *p == '\r' || *p == '\n' ? FieldEnd::kLineEnd : FieldEnd::kSeparator;
      return kNoErr;
    }
  }
}

AIErr RecordTokenizer::TakeQuoted(const FieldLimits* limits, RecordField* field, bool* closed) {
  *closed = false;
  // raw keeps the quotes as they stand in the file; with null limits Keep stores nothing anyway.
  const bool raw = limits && !limits->unquote;
  for (;;) {
    if (pos_ == size_) {
      const int c = Refill();
      if (c == kFailed) return kDataReadErr;
      if (c == kEnd) return kNoErr;
    }
    const unsigned char* const base = block_.get();
    const unsigned char* const from = base + pos_;
    // Separators, CR and LF inside the quotes are data, so memchr jumps straight to the next
    // quote.
    const auto* quote = static_cast<const unsigned char*>(std::memchr(from, '"', size_ - pos_));
    const std::size_t taken = quote ? static_cast<std::size_t>(quote - from) : size_ - pos_;
    Keep(limits, field, from, taken);
    field->length += static_cast<std::int64_t>(taken);
    pos_ += taken;
    if (!quote) continue;
    // A quote: doubled, it stands for one; alone, it closes the field.
    ++pos_;
    ++field->length;
    // The Peek may refill, so a quote that is the last byte of a block is handled the same way.
    const int next = Peek();
    if (next == kFailed) return kDataReadErr;
    static constexpr unsigned char kQuotes[] = {'"', '"'};
    if (next != '"') {
      if (raw) Keep(limits, field, kQuotes, 1);
      *closed = true;
      return kNoErr;
    }
    ++pos_;
    ++field->length;
    // A doubled quote becomes one unquoted quote or two raw ones, so a""b" unquoted gives a"b.
    Keep(limits, field, kQuotes, raw ? 2 : 1);
  }
}

AIErr RecordTokenizer::TakeField(FieldSeparator separator, const FieldLimits* limits, RecordField* field,
                                 FieldEnd* end) {
  field->offset = Offset();
  field->length = 0;
  field->textLength = 0;
  field->text.clear();
  *end = FieldEnd::kEndOfFile;
  // With kNone a leading quote is never an opening one: kEnd skips both quote branches.
  const int first = separator == FieldSeparator::kNone ? kEnd : Peek();
  if (first == kFailed) return kDataReadErr;
  // A field already found unclosed goes straight to plain reading instead of scanning to the end
  // of the file again.
  if (first == '"' && field->offset != unclosedAt_) {
    ++pos_;
    field->length = 1;
    if (limits && !limits->unquote) Keep(limits, field, reinterpret_cast<const unsigned char*>("\""), 1);
    bool closed = false;
    if (AIErr e = TakeQuoted(limits, field, &closed); e != kNoErr) return e;
    // After the closing quote, the rest up to the field's end is added as plain bytes, and
    // TakePlain sets *end.
    if (closed) return TakePlain(separator, limits, field, end);
    // No closing quote before the end of the file: the field is read again as a plain one.
    ++unclosedQuotes_;
    unclosedAt_ = field->offset;
    // Rewinds to the opening quote so that TakePlain reads the field again from its quote.
    if (AIErr e = SeekTo(field->offset); e != kNoErr) return e;
    field->length = 0;
    field->textLength = 0;
    field->text.clear();
  } else if (first == '"') {
    ++unclosedQuotes_;  // met again: read as plain from its quote, as before
  }
  return TakePlain(separator, limits, field, end);
}

AIErr RecordTokenizer::ReadField(FieldSeparator separator, const FieldLimits& limits, RecordField* field,
                                 FieldEnd* end) {
  if (AIErr e = TakeField(separator, &limits, field, end); e != kNoErr) return e;
  // The cut applies once, to the whole field, using the full textLength.
  FinishFieldText(&field->text, field->textLength, limits);
  return kNoErr;
}

AIErr RecordTokenizer::TakeFieldEnd(FieldEnd end) {
  if (end == FieldEnd::kEndOfFile) return kNoErr;
  // Takes the separator byte or the CR or LF itself.
  const int c = Get();
  if (c == kFailed) return kDataReadErr;
  if (end == FieldEnd::kLineEnd && c == '\r') {
    const int next = Peek();
    if (next == kFailed) return kDataReadErr;
    if (next == '\n') ++pos_;
  }
  return kNoErr;
}

AIErr RecordTokenizer::ReadRecord(FieldSeparator separator, const FieldLimits& limits,
                                  const std::function<bool(std::int32_t)>& keep, std::int32_t maxFields,
                                  std::vector<RecordField>* fields, bool* endOfData) {
  fields->clear();
  *endOfData = false;
  std::int32_t number = 1;
  // Skipped fields are read into this one, which TakeField resets each time, and no text is kept
  // for them.
  RecordField passedOver;
  for (;;) {
    // A maxFields of 0 or less stores no field.
    const bool stored = number <= maxFields && (!keep || keep(number));
    RecordField field;
    FieldEnd end = FieldEnd::kEndOfFile;
    const AIErr read = stored ? ReadField(separator, limits, &field, &end) : TakeField(separator, nullptr, &passedOver, &end);
    if (read != kNoErr) return read;
    if (stored) {
      field.number = number;
      fields->push_back(std::move(field));
    }
    if (AIErr e = TakeFieldEnd(end); e != kNoErr) return e;
    if (end != FieldEnd::kSeparator) {
      *endOfData = end == FieldEnd::kEndOfFile;
      return kNoErr;
    }
    // The number stops at the int32 maximum, so later fields share that number instead of
    // overflowing.
    if (number < std::numeric_limits<std::int32_t>::max()) ++number;
  }
}
