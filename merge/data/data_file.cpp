#include "merge/data/data_file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "merge/data/data_file_io.h"
#include "merge/data/data_text.h"
#include "merge/data/encoding_votes.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

// The field that holds the file's first non-ASCII byte (at offset at), as its bytes: from the
// TAB, comma or line end before it to the one after it, at most kShownFieldBytes on either side.
constexpr std::int64_t kShownFieldBytes = 48;
AIErr FirstDifferingField(std::FILE* stream, std::int64_t at, std::string* field) {
  const std::int64_t from = std::max<std::int64_t>(0, at - kShownFieldBytes);
  if (!os::SeekFile(stream, from)) return kDataReadErr;
  std::string window(static_cast<std::size_t>(at - from + kShownFieldBytes), '\0');
  bool failed = false;
  window.resize(DataFiles().Read(stream, window.data(), window.size(), &failed));
  if (failed) return kDataReadErr;
  const auto ends = [](char c) { return c == '\t' || c == ',' || c == '\r' || c == '\n'; };
  // A file changed since it was scanned may come shorter: the window holds what it holds.
  std::size_t first = std::min(static_cast<std::size_t>(at - from), window.size()), last = first;
  while (first > 0 && !ends(window[first - 1])) --first;
  while (last < window.size() && !ends(window[last])) ++last;
  field->assign(window, first, last - first);
  return kNoErr;
}

// The user's answer to the question, kept beside the work record for the rest of the session: the
// file, a key of the field the question showed, and the encoding chosen.
struct EncodingAnswer {
  std::string path;
  std::uint64_t field = 0;
  std::int32_t encoding = 0;
};
EncodingAnswer gEncodingAnswer;

// A key of a field's bytes (FNV-1a), to know the kept answer belongs to the file as it was asked.
std::uint64_t FieldKey(std::string_view bytes) {
  std::uint64_t key = 14695981039346656037ull;
  for (const char c : bytes) key = (key ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return key;
}

// The question, with the field both ways (each as its readers give it, cut where it was cut).
std::string EncodingQuestionOf(std::string_view field, std::int32_t shiftJis) {
  DataTextRule rule;
  rule.cut = true;
  rule.fileEncoding = kEncodingUtf8;
  const std::string utf8 = DataTextToUtf8(field, rule);
  rule.fileEncoding = rule.shiftJisEncoding = shiftJis;
  const std::string sjis = DataTextToUtf8(field, rule);
  std::string question = kEncodingQuestion;
  const std::size_t mark = question.rfind("［");
  question.insert(mark, "UTF-8 では「" + utf8 + "」、Shift_JIS では「" + sjis + "」と読めます。\n");
  return question;
}

// Asks which reading is meant; Yes is UTF-8, any other answer Shift_JIS.
bool UserSaysUtf8(const std::string& question) {
  const auto* user = HostSuite<AIUserSuite>();
  AIBoolean yes = false;
  try {
    return user && user->YesNoAlert(ToHostText(question).c_str(), &yes) == kNoErr && yes;
  } catch (const ai::Error&) {
    return false;
  }
}

// Reads the stream from its position to its end in blocks, giving each to feed. false on a read error.
template <class Feed>
bool ReadToEnd(std::FILE* stream, Feed feed) {
  std::vector<char> block(64 * 1024);
  for (;;) {
    bool failed = false;
    const std::size_t read = DataFiles().Read(stream, block.data(), block.size(), &failed);
    if (failed) return false;
    if (read == 0) return true;
    feed(std::string_view(block.data(), read));
  }
}

// The characters the Shift_JIS reading of the file from offset on loses (the host's mapping
// included), streamed in the scan's segments.
AIErr ShiftJisLossesFrom(std::FILE* stream, std::int64_t offset, std::int32_t shiftJis, std::size_t* losses) {
  *losses = 0;
  if (!os::SeekFile(stream, offset)) return kDataReadErr;
  SegmentSplitter splitter([&](std::string_view segment, bool) {
    std::size_t lost = 0;
    ShiftJisToUtf8(segment, shiftJis, kNoFixUps, &lost);
    *losses += lost;
  });
  if (!ReadToEnd(stream, [&](std::string_view block) { splitter.Feed(block); })) return kDataReadErr;
  splitter.Finish();
  return kNoErr;
}

// A file that reads whole both ways: the votes decide, or the user (with Shift held, always), whose
// answer is kept with the work record for this file and field.
AIErr DecideAmbiguousFile(std::string_view path, std::FILE* stream, const EncodingScan& scan, bool shiftHeld,
                          std::int32_t shiftJis, std::int32_t* encoding) {
  const EncodingVotes::Verdict verdict = shiftHeld ? EncodingVotes::Verdict::kAsk : scan.Votes().Decide();
  if (verdict != EncodingVotes::Verdict::kAsk) {
    *encoding = verdict == EncodingVotes::Verdict::kShiftJis ? shiftJis : kEncodingUtf8;
    return kNoErr;
  }
  std::string field;
  if (AIErr e = FirstDifferingField(stream, scan.FirstNonAscii(), &field); e != kNoErr) return e;
  EncodingAnswer& kept = gEncodingAnswer;
  const std::uint64_t key = FieldKey(field);
  if (!shiftHeld && kept.path == path && kept.field == key &&
      (kept.encoding == kEncodingUtf8 || kept.encoding == shiftJis)) {
    *encoding = kept.encoding;
    return kNoErr;
  }
  *encoding = UserSaysUtf8(EncodingQuestionOf(field, shiftJis)) ? kEncodingUtf8 : shiftJis;
  kept = {std::string(path), key, *encoding};
  return kNoErr;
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
  unsigned char mark[kByteOrderMarkBytes] = {};
  bool failed = false;
  const std::size_t got = DataFiles().Read(file.get(), mark, sizeof mark, &failed);
  if (failed) return kDataReadErr;
  if (got == sizeof mark && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
    *encoding = kEncodingUtf8;
    *hasBom = 1;
    return kNoErr;
  }
  // The whole file, from its first non-ASCII byte on.
  EncodingScan scan;
  scan.Feed(std::string_view(reinterpret_cast<const char*>(mark), got));
  if (!ReadToEnd(file.get(), [&](std::string_view block) { scan.Feed(block); })) return kDataReadErr;
  scan.Finish();
  if (!scan.SawNonAscii()) return kDataEndOfFileErr;  // ASCII keeps the first guess
  if (!scan.WellFormedUtf8()) {
    // Bytes that are not UTF-8: the reading that loses fewer characters, UTF-8 on a tie. The host
    // maps Shift_JIS only when it may lose fewer: what it cannot map only adds losses.
    std::size_t shiftJisLosses = scan.ShiftJisStrays();
    if (shiftJisLosses < scan.Utf8Losses()) {
      if (AIErr e = ShiftJisLossesFrom(file.get(), scan.FirstNonAscii(), shiftJis, &shiftJisLosses); e != kNoErr)
        return e;
    }
    *encoding = shiftJisLosses < scan.Utf8Losses() ? shiftJis : kEncodingUtf8;
    return kNoErr;
  }
  // UTF-8 throughout; Shift_JIS too only when every byte starts a character the host maps.
  *encoding = kEncodingUtf8;
  if (scan.ShiftJisStrays() > 0 || (scan.Votes().wide && !shiftHeld)) return kDataEndOfFileErr;
  std::size_t shiftJisLosses = 0;
  if (AIErr e = ShiftJisLossesFrom(file.get(), scan.FirstNonAscii(), shiftJis, &shiftJisLosses); e != kNoErr) return e;
  if (shiftJisLosses > 0) return kDataEndOfFileErr;
  if (AIErr e = DecideAmbiguousFile(path, file.get(), scan, shiftHeld, shiftJis, encoding); e != kNoErr) return e;
  return kDataEndOfFileErr;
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
  // Up to the first kSeparatorSampleRecords records, fields split at both, quoted ones read whole:
  // a separator outside them in every record that is not empty decides, the TAB before the comma.
  bool tabEvery = true, commaEvery = true;
  std::int64_t records = 0, filled = 0;
  const FieldLimits pass{.cap = 0, .cutTo = 0, .trimEncoding = 0, .unquote = true};
  for (bool more = true; more && records < kSeparatorSampleRecords; ++records) {
    bool tab = false, comma = false, empty = true;
    for (;;) {
      RecordField field;
      FieldEnd end = FieldEnd::kEndOfFile;
      if (reader.ReadField(FieldSeparator::kTabOrComma, pass, &field, &end) != kNoErr) return kDataReadErr;
      empty = empty && field.length == 0;
      if (end == FieldEnd::kSeparator) {
        const int c = reader.Get();
        if (c == RecordTokenizer::kFailed) return kDataReadErr;
        (c == '\t' ? tab : comma) = true;
        empty = false;
        continue;
      }
      if (reader.TakeFieldEnd(end) != kNoErr) return kDataReadErr;
      const int next = reader.Peek();
      if (next == RecordTokenizer::kFailed) return kDataReadErr;
      more = end == FieldEnd::kLineEnd && next != RecordTokenizer::kEnd;
      break;
    }
    if (empty) continue;
    ++filled;
    tabEvery = tabEvery && tab;
    commaEvery = commaEvery && comma;
  }
  if (filled == 0 || (!tabEvery && !commaEvery)) return kDataEndOfFileErr;
  *separator = tabEvery ? 1 : 2;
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
