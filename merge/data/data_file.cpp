#include "merge/data/data_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "merge/data/data_file_io.h"
#include "merge/data/data_text.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

bool IsSjisLeadByte(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Whether the bytes also read as Shift_JIS with a double-byte character as their last multi-byte
// item (the doubtful case, in which the user is asked).
bool ReadsAsShiftJis(std::string_view bytes) {
  enum { kOutside, kAfterLead, kAfterTrail } state = kOutside;
  bool doubleByteLast = true;
  for (const char byte : bytes) {
    const int c = static_cast<unsigned char>(byte);
    if (state != kAfterLead && IsSjisLeadByte(c)) {
      state = kAfterLead;
      doubleByteLast = true;
    } else if (state == kAfterLead && ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC))) {
      state = kAfterTrail;
      doubleByteLast = true;
    } else {
      if (c >= 0x80 && !(c >= 0xA0 && c <= 0xDF)) return false;
      if (c >= 0xA0) doubleByteLast = false;  // a half-width katakana
      state = kOutside;
    }
  }
  return state != kAfterLead && doubleByteLast;
}

bool HasMultiByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool UserSaysUtf8() {
  const auto* user = HostSuite<AIUserSuite>();
  AIBoolean yes = false;
  try {
    return user && user->YesNoAlert(ToHostText(kEncodingQuestion).c_str(), &yes) == kNoErr && yes;
  } catch (const ai::Error&) {
    return false;
  }
}

// Field *fieldNumber of the record at the reader's position (its start); see ReadField.
AIErr ReadFieldAt(RecordTokenizer& reader, const DataFileFormat& format, std::int32_t* fieldNumber,
                  std::span<char> text, bool lastFieldFallback) {
  const std::int64_t start = reader.Offset();
  if (*fieldNumber == -1) {
    text[0] = '\0';
    return kNoErr;
  }
  const std::int64_t wanted = *fieldNumber < 2 ? 1 : *fieldNumber;
  std::int64_t passed = 0;
  FieldEnd end = FieldEnd::kSeparator;
  if (AIErr e = reader.SkipSeparators(format.separator, wanted - 1, &passed, &end); e != kNoErr) return e;
  if (end == FieldEnd::kSeparator && wanted >= 2) {
    const int next = reader.Peek();
    if (next == RecordTokenizer::kFailed) return kDataReadErr;
    if (next == RecordTokenizer::kEnd) return kDataEndOfFileErr;  // the text stays as it was
  } else if (end != FieldEnd::kSeparator) {
    // The record has passed + 1 fields.
    if (!lastFieldFallback) {
      text[0] = '\0';
      return kNoErr;
    }
    *fieldNumber = static_cast<std::int32_t>(passed + 1);
    if (AIErr e = reader.SeekTo(start); e != kNoErr) return e;
    if (AIErr e = reader.SkipSeparators(format.separator, passed, &passed, &end); e != kNoErr) return e;
  }
  const FieldLimits limits{
      .cap = kFieldCapBytes, .cutTo = kFieldCutBytes, .trimEncoding = format.TrimEncoding(), .unquote = true};
  RecordField field;
  if (AIErr e = reader.ReadField(format.separator, limits, &field, &end); e != kNoErr) return e;
  DataTextRule rule = DataTextRuleOf(format);
  rule.cut = field.textLength >= static_cast<std::int64_t>(limits.cap);
  CopyUtf8Bounded(text.first(kFieldTextBytes), DataTextToUtf8(field.text, rule));
  return kNoErr;
}

}  // namespace

std::int32_t DataFileFormat::TrimEncoding() const {
  return encoding == shiftJisEncoding ? kEncodingShiftJis : kEncodingUtf8;
}

DataFileFormat CurrentDataFileFormat() {
  DataFileFormat format;
  if (const QaviGlobals* g = gQaviGlobals) {
    format.separator = SeparatorOfCode(g->separatorInUse);
    format.encoding = g->dataFileEncoding;
    format.shiftJisEncoding = g->fallbackEncoding;
  }
  return format;
}

AIErr OpenDataFileAtFirstRecord(const QaviGlobals& g, DataFileHandle* file) {
  file->reset(OpenFileUtf8Path(std::string_view(g.dataFilePath, strnlen(g.dataFilePath, sizeof g.dataFilePath)), "rb"));
  if (!*file) return kDataOpenErr;
  unsigned char mark[kByteOrderMarkBytes] = {};
  bool failed = false;
  const std::size_t got = DataFiles().Read(file->get(), mark, sizeof mark, &failed);
  if (failed) return kDataReadErr;
  if (got == sizeof mark && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return kNoErr;
  return std::fseek(file->get(), 0, SEEK_SET) == 0 ? kNoErr : kDataReadErr;
}

AIErr PassByteOrderMark(RecordTokenizer& reader, std::int64_t* dataStart) {
  *dataStart = 0;
  static constexpr int kMark[kByteOrderMarkBytes] = {0xEF, 0xBB, 0xBF};
  for (const int expected : kMark) {
    const int c = reader.Get();
    if (c == RecordTokenizer::kFailed) return kDataReadErr;
    if (c != expected) return reader.SeekTo(0);
  }
  *dataStart = kByteOrderMarkBytes;
  return kNoErr;
}

AIErr PeekDataEnd(std::FILE* stream, bool* atEnd) {
  *atEnd = false;
  const int next = std::fgetc(stream);
  if (next == EOF) {
    if (std::ferror(stream)) return kDataReadErr;
    *atEnd = true;
    return kNoErr;
  }
  std::ungetc(next, stream);
  return kNoErr;
}

AIErr DetectTextEncoding(std::string_view path, std::int32_t* encoding, std::int32_t* hasBom) {
  const std::int32_t shiftJis = CurrentDataFileFormat().shiftJisEncoding;
  const bool shiftHeld = os::IsKeyDown(os::Key::kShift);
  *encoding = shiftHeld ? shiftJis : kEncodingUtf8;
  *hasBom = 0;
  // A UTF-16 file is read as the UTF-8 it holds, with a mark (OpenFileUtf8Path).
  if (const TextFileForm form = TextFileFormOf(path); form != TextFileForm::kBytes) {
    *encoding = kEncodingUtf8;
    *hasBom = static_cast<std::int32_t>(form);
    return kNoErr;
  }
  const DataFileHandle file(OpenFileUtf8Path(path, "rb"));
  if (!file) return kDataOpenErr;
  // The file's first bytes, as many as the test reads (and one more, which tells that it was cut).
  std::string sample;
  bool failed = false;
  for (char block[64 * 1024]; sample.size() <= kEncodingSampleBytes && !failed;) {
    const std::size_t want = std::min(sizeof block, kEncodingSampleBytes + 1 - sample.size());
    const std::size_t read = DataFiles().Read(file.get(), block, want, &failed);
    if (read == 0) break;
    sample.append(block, read);
  }
  if (failed) return kDataReadErr;
  const bool cut = sample.size() > kEncodingSampleBytes;
  sample.resize(std::min(sample.size(), kEncodingSampleBytes));
  if (sample.starts_with("\xEF\xBB\xBF")) {
    *encoding = kEncodingUtf8;
    *hasBom = 1;
    return kNoErr;
  }
  const DecodingLosses losses = DecodingLossesOf(sample, shiftJis, cut);
  if (losses.wellFormedUtf8) {
    // UTF-8 throughout (an ASCII file keeps the first guess). With Shift held, bytes that also read
    // as Shift_JIS double-byte characters bring the question.
    if (HasMultiByte(sample)) *encoding = kEncodingUtf8;
    if (shiftHeld && *encoding == kEncodingUtf8 && ReadsAsShiftJis(sample) && !UserSaysUtf8()) *encoding = shiftJis;
    return kDataEndOfFileErr;
  }
  // Bytes that are not UTF-8: the reading that loses fewer characters, UTF-8 on a tie.
  *encoding = losses.ShiftJisWins() ? shiftJis : kEncodingUtf8;
  return kNoErr;
}

AIErr DetectSeparator(std::string_view path, std::int16_t choice, std::int16_t* separator) {
  if (choice != 0) {
    *separator = choice;
    return kNoErr;
  }
  // The name's extension, compared only when the path has room for one.
  *separator = path.size() >= 4 && path.substr(path.size() - 4) == ".csv" ? 2 : 1;
  const DataFileHandle file(OpenFileUtf8Path(path, "rb"));
  if (!file) return kDataReadErr;
  RecordTokenizer reader(file.get());
  std::int64_t dataStart = 0;
  if (PassByteOrderMark(reader, &dataStart) != kNoErr) return kDataReadErr;
  // The first record, fields split at both, quoted ones read whole: a tab outside them makes the
  // file tab-separated, else a comma comma-separated.
  bool tab = false, comma = false;
  for (;;) {
    RecordField field;
    FieldEnd end = FieldEnd::kEndOfFile;
    const FieldLimits pass{.cap = 0, .cutTo = 0, .trimEncoding = 0, .unquote = true};
    if (reader.ReadField(FieldSeparator::kTabOrComma, pass, &field, &end) != kNoErr) return kDataReadErr;
    if (end != FieldEnd::kSeparator) break;
    const int c = reader.Get();
    if (c == RecordTokenizer::kFailed) return kDataReadErr;
    (c == '\t' ? tab : comma) = true;
  }
  if (!tab && !comma) return kDataEndOfFileErr;
  *separator = tab ? 1 : 2;
  return kNoErr;
}

AIErr SeekRecord(std::FILE* stream, std::int64_t n, std::int64_t* position) {
  if (!stream || !position) return kBadParameterErr;
  RecordTokenizer reader(stream);
  // The record that ends is record n - 1: record n starts after it.
  AIErr e = reader.ScanRecordEnds(CurrentDataFileFormat().separator,
                                  [n](const LineEnd& end) { return n < 2 || end.line + 1 < n; });
  if (e == kNoErr) {
    const int next = reader.Peek();
    if (next == RecordTokenizer::kFailed) e = kDataReadErr;
    else if (next == RecordTokenizer::kEnd) e = kDataEndOfFileErr;
    else *position = reader.Offset();
  }
  const AIErr synced = reader.Sync();
  return e == kNoErr ? synced : e;
}

AIErr ReadField(std::FILE* stream, std::int32_t* fieldNumber, std::span<char> text, bool lastFieldFallback) {
  if (!stream || !fieldNumber || text.size() < kFieldTextBytes) return kBadParameterErr;
  RecordTokenizer reader(stream);
  const std::int64_t start = reader.Offset();
  const AIErr e = ReadFieldAt(reader, CurrentDataFileFormat(), fieldNumber, text, lastFieldFallback);
  // Whatever happened, the stream goes back to the record's start.
  AIErr back = reader.SeekTo(start);
  if (back == kNoErr) back = reader.Sync();
  return e != kNoErr ? e : back;
}
