#include "merge/data/record_tokenizer.h"

#include <algorithm>
#include <limits>

#include "barcode/text_utils.h"
#include "merge/data/data_file_io.h"
#include "platform/win/os.h"

namespace {

unsigned char SeparatorByte(FieldSeparator separator) { return separator == FieldSeparator::kComma ? ',' : '\t'; }

}  // namespace

FieldSeparator SeparatorOfCode(std::int16_t separatorInUse) {
  return separatorInUse == 2 ? FieldSeparator::kComma : FieldSeparator::kTab;
}

RecordTokenizer::RecordTokenizer(std::FILE* stream, std::size_t blockBytes)
    : stream_(stream), blockBytes_(std::max<std::size_t>(blockBytes, 1)), block_(std::make_unique<unsigned char[]>(blockBytes_)) {
  const std::int64_t at = os::TellFile(stream);
  if (at < 0) failed_ = true;
  else blockStart_ = at;
}

RecordTokenizer::~RecordTokenizer() = default;

int RecordTokenizer::Refill() {
  if (failed_) return kFailed;
  blockStart_ += static_cast<std::int64_t>(size_);
  pos_ = 0;
  size_ = DataFiles().Read(stream_, block_.get(), blockBytes_, &failed_);
  if (failed_) {
    size_ = 0;
    return kFailed;
  }
  return size_ == 0 ? kEnd : block_[0];
}

AIErr RecordTokenizer::SeekTo(std::int64_t offset) {
  if (offset < 0 || !stream_) return kDataReadErr;
  if (offset >= blockStart_ && offset <= blockStart_ + static_cast<std::int64_t>(size_)) {
    pos_ = static_cast<std::size_t>(offset - blockStart_);
    return kNoErr;
  }
  if (!os::SeekFile(stream_, offset)) return kDataReadErr;
  failed_ = false;
  blockStart_ = offset;
  pos_ = size_ = 0;
  return kNoErr;
}

AIErr RecordTokenizer::Sync() {
  if (!stream_ || !os::SeekFile(stream_, Offset())) return kDataReadErr;
  // The stream now stands where the block would be read from next.
  blockStart_ = Offset();
  pos_ = size_ = 0;
  return kNoErr;
}

AIErr RecordTokenizer::ScanLineEnds(const std::function<bool(const LineEnd&)>& onLineEnd, std::int64_t firstLine) {
  LineEnd end;
  end.line = firstLine;
  std::int64_t previousNext = -1;
  for (;;) {
    if (pos_ == size_) {
      const int c = Refill();
      if (c == kEnd) return kDataEndOfFileErr;
      if (c == kFailed) return kDataReadErr;
    }
    // Run through the block to the next CR or LF.
    const unsigned char* const base = block_.get();
    const unsigned char* p = base + pos_;
    const unsigned char* const stop = base + size_;
    while (p != stop && *p != '\r' && *p != '\n') ++p;
    pos_ = static_cast<std::size_t>(p - base);
    if (p == stop) continue;
    const unsigned char c = *p;
    const std::int64_t at = Offset();
    ++pos_;
    if (c == '\r') {
      const int next = Peek();  // may read the next block
      if (next == kFailed) return kDataReadErr;
      if (next == '\n') ++pos_;
    }
    end.afterLineEnd = at == previousNext;
    end.next = previousNext = Offset();
    if (!onLineEnd(end)) return kNoErr;
    ++end.line;
  }
}

AIErr RecordTokenizer::CountLineEnds(std::int64_t* lineEnds, bool* lastLineEndAtEnd) {
  std::int64_t count = 0;
  std::int64_t lastNext = -1;
  const AIErr e = ScanLineEnds([&](const LineEnd& end) {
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
  if (count <= 0) {
    *end = FieldEnd::kSeparator;
    return kNoErr;
  }
  const unsigned char sep = SeparatorByte(separator);
  const bool separates = separator != FieldSeparator::kNone;
  const bool countQuotes = separator == FieldSeparator::kComma;
  bool evenQuotes = true;
  for (;;) {
    const int c = Peek();
    if (c == kFailed) return kDataReadErr;
    if (c == kEnd) {
      *end = FieldEnd::kEndOfFile;
      return kNoErr;
    }
    if (c == '\r' || c == '\n') {
      *end = FieldEnd::kLineEnd;
      return kNoErr;
    }
    ++pos_;
    if (countQuotes && c == '"') {
      evenQuotes = !evenQuotes;
    } else if (separates && c == sep && evenQuotes && ++*passed == count) {
      *end = FieldEnd::kSeparator;
      return kNoErr;
    }
  }
}

AIErr RecordTokenizer::ReadField(FieldSeparator separator, const FieldLimits& limits, RecordField* field,
                                 FieldEnd* end) {
  field->offset = Offset();
  field->length = 0;
  field->text.clear();
  const unsigned char sep = SeparatorByte(separator);
  const bool separates = separator != FieldSeparator::kNone;
  const bool countQuotes = separator == FieldSeparator::kComma;
  bool evenQuotes = true;
  for (;;) {
    if (pos_ == size_) {
      const int c = Refill();
      if (c == kFailed) return kDataReadErr;
      if (c == kEnd) {
        *end = FieldEnd::kEndOfFile;
        break;
      }
    }
    // Take the bytes of this block up to the field's end.
    const unsigned char* const base = block_.get();
    const unsigned char* p = base + pos_;
    const unsigned char* const stop = base + size_;
    bool ended = false;
    for (; p != stop; ++p) {
      const unsigned char c = *p;
      if (c == '\r' || c == '\n') {
        *end = FieldEnd::kLineEnd;
        ended = true;
        break;
      }
      if (separates && c == sep && evenQuotes) {
        *end = FieldEnd::kSeparator;
        ended = true;
        break;
      }
      if (countQuotes && c == '"') evenQuotes = !evenQuotes;
    }
    const std::size_t taken = static_cast<std::size_t>(p - (base + pos_));
    if (field->text.size() < limits.cap) {
      const std::size_t room = limits.cap - field->text.size();
      field->text.append(reinterpret_cast<const char*>(base + pos_), std::min(room, taken));
    }
    field->length += static_cast<std::int64_t>(taken);
    pos_ += taken;
    if (ended) break;
  }
  FinishFieldText(&field->text, field->length, limits);
  return kNoErr;
}

AIErr RecordTokenizer::TakeFieldEnd(FieldEnd end) {
  if (end == FieldEnd::kEndOfFile) return kNoErr;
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
  const FieldLimits readPast{.cap = 0, .cutTo = 0, .trimEncoding = 0, .unquote = false};
  std::int32_t number = 1;
  for (;;) {
    const bool stored = number <= maxFields && (!keep || keep(number));
    RecordField field;
    FieldEnd end = FieldEnd::kEndOfFile;
    if (AIErr e = ReadField(separator, stored ? limits : readPast, &field, &end); e != kNoErr) return e;
    if (stored) {
      field.number = number;
      fields->push_back(std::move(field));
    }
    if (AIErr e = TakeFieldEnd(end); e != kNoErr) return e;
    if (end != FieldEnd::kSeparator) {
      *endOfData = end == FieldEnd::kEndOfFile;
      return kNoErr;
    }
    if (number < std::numeric_limits<std::int32_t>::max()) ++number;
  }
}

void FinishFieldText(std::string* text, std::int64_t length, const FieldLimits& limits) {
  if (limits.cap > 0 && length >= static_cast<std::int64_t>(limits.cap)) {
    text->resize(std::min(limits.cutTo, text->size()));
    if (limits.trimEncoding != 0) TrimPartialCharacter(*text, limits.trimEncoding);
  }
  if (limits.unquote && !text->empty()) UnquoteCsvField(*text);
}
