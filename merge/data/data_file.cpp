#include "merge/data/data_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "merge/data/data_file_io.h"
#include "merge/data/data_text.h"
#include "merge/data/encoding_votes.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

// The user's answers to questions, kept beside the work record for the rest of the session: each
// file (its path and a hash of its bytes, so that an answer belongs to the file as it was asked)
// and the encoding chosen; the oldest goes when kKeptAnswers are kept.
struct EncodingAnswer {
  std::string path;
  std::uint64_t content = 0;
  std::int32_t encoding = 0;
};
constexpr std::size_t kKeptAnswers = 64;
std::vector<EncodingAnswer> gEncodingAnswers;

// A hash of bytes (FNV-1a), carried on from an earlier one.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::uint64_t HashOn(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// What a data file was when its encoding was decided: its size, its time of last change and a hash
// of its bytes; the newest kKeptStamps files (the serial mode's sequence file comes and goes beside
// the user's).
struct DecidedStamp {
  std::string path;
  std::int64_t size = -1;
  std::int64_t time = 0;
  std::uint64_t hash = 0;
};
constexpr std::size_t kKeptStamps = 8;
std::vector<DecidedStamp> gDecidedStamps;

// The live EncodingQuestionsWithheld scopes.
int gQuestionsWithheld = 0;

// The size and time of the file at path; false when it cannot be told.
bool SizeAndTime(std::string_view path, DecidedStamp* stamp) {
  std::error_code ec;
  const std::filesystem::path p{std::string(path)};
  const std::uintmax_t size = std::filesystem::file_size(p, ec);
  if (ec) return false;
  const auto time = std::filesystem::last_write_time(p, ec);
  if (ec) return false;
  stamp->path = path;
  stamp->size = static_cast<std::int64_t>(size);
  stamp->time = static_cast<std::int64_t>(time.time_since_epoch().count());
  return true;
}

// The hash of the bytes of the file at path (HashOn); false when it cannot be read.
bool HashOfFile(std::string_view path, std::uint64_t* hash) {
  std::ifstream in{std::filesystem::path(std::string(path)), std::ios::binary};
  if (!in) return false;
  std::uint64_t h = kHashStart;
  std::vector<char> block(64 * 1024);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    h = HashOn(h, std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad()) return false;
  *hash = h;
  return true;
}

// The stamp of the file at path as a read that began when the file was as before says saw it, hash
// the hash of every byte it read (HashOn). When the file's size or time is no longer as before (a
// save landed while it was read) or could not be told, a stamp that matches no file (size -1): the
// file is decided again before its records are read.
DecidedStamp StampOfRead(std::string_view path, const DecidedStamp& before, std::uint64_t hash) {
  DecidedStamp after;
  if (before.size < 0 || !SizeAndTime(path, &after) || after.size != before.size || after.time != before.time) {
    DecidedStamp stale;
    stale.path = path;
    return stale;
  }
  after.hash = hash;
  return after;
}

// Notes stamp (what its file was when the decision read it) as its file's.
void NoteDecided(DecidedStamp stamp) {
  std::erase_if(gDecidedStamps, [&](const DecidedStamp& s) { return s.path == stamp.path; });
  if (gDecidedStamps.size() >= kKeptStamps) gDecidedStamps.erase(gDecidedStamps.begin());
  gDecidedStamps.push_back(std::move(stamp));
}

// Whether the file at path is not as it was decided. A file whose size and time are as noted is
// taken as it was; one touched without a change (same hash) is noted again. A file never decided
// here has nothing to be compared with: its reading is the work record's as it stands.
bool ChangedSinceDecided(std::string_view path) {
  const auto noted = std::find_if(gDecidedStamps.begin(), gDecidedStamps.end(),
                                  [&](const DecidedStamp& s) { return s.path == path; });
  if (noted == gDecidedStamps.end()) return false;
  DecidedStamp now;
  if (!SizeAndTime(path, &now)) return true;
  if (now.size == noted->size && now.time == noted->time) return false;
  if (now.size != noted->size || !HashOfFile(path, &now.hash) || now.hash != noted->hash) return true;
  *noted = now;
  return false;
}

// The line that shows a field both ways (each as its readers give it, cut where it was cut), and
// as Windows-1252 too when western.
std::string FieldBothWays(std::string_view field, bool cut, std::int32_t shiftJis, bool western = false) {
  DataTextRule rule;
  rule.cut = cut;
  rule.fileEncoding = kEncodingUtf8;
  const std::string utf8 = DataTextToUtf8(field, rule);
  rule.fileEncoding = rule.shiftJisEncoding = shiftJis;
  const std::string sjis = DataTextToUtf8(field, rule);
  std::string line = "UTF-8 では「" + utf8 + "」、Shift_JIS では「" + sjis;
  if (western) line += "」、Windows-1252 では「" + Cp1252ToUtf8(field);
  return line + "」と読めます。\n";
}

// The question of a file that reads whole both ways, with the field both ways before its last line.
std::string EncodingQuestionOf(std::string_view field, bool cut, std::int32_t shiftJis) {
  std::string question = kEncodingQuestion;
  question.insert(question.rfind("［"), FieldBothWays(field, cut, shiftJis));
  return question;
}

// The question of a record that reads whole in neither encoding or in another one than the rest,
// saying what it is: where it reads, where the rest reads. marked: the file starts with the UTF-8
// mark, and the record does not read whole as UTF-8.
std::string ToldQuestionOf(const EncodingVerdict& verdict, bool marked, std::int64_t record, std::int64_t fieldNumber,
                           std::string_view field, bool cut, std::int32_t shiftJis) {
  using Told = EncodingVerdict::Told;
  const std::string where = "選択ファイルのレコード " + std::to_string(record);
  const std::string fieldName = "フィールド " + std::to_string(fieldNumber);
  const char* own = verdict.restUtf8 ? "Shift_JIS" : "UTF-8";
  const char* rest = verdict.restUtf8 ? "UTF-8" : "Shift_JIS";
  std::string question;
  if (verdict.kind == EncodingVerdict::Kind::kNeither) {
    // Text in neither encoding, or Western text read as Shift_JIS: what was found, the readings
    // (Windows-1252's only where it is Western text), what to do.
    const std::string at = where + "（" + fieldName + "）";
    bool western = true;
    switch (verdict.told) {
      case Told::kEucJp:
        western = false;
        question = at + "は UTF-8 としては読めず、Shift_JIS として読むと半角の「､」「･」がかなに混じります。EUC-JP で書かれているようです。\n";
        break;
      case Told::kNotText:
        western = false;
        question = at + "は UTF-8 としては読めず、Shift_JIS として読むと文字になりません（漢字やカナが英字の語に混じります）。\n";
        break;
      case Told::kWestern:
        question = at + "は UTF-8 としては読めず、Shift_JIS として読むと漢字やカナが英字の語に混じります。" + kEncodingWestern;
        break;
      case Told::kWesternOrShiftJis:
        question = at + "は UTF-8 としては読めず、Shift_JIS（日本語）としても Windows-1252（欧文）としても読めます。\n";
        break;
      default:
        western = ReadsAsWesternText(field);
        question = at + "には、UTF-8 としても Shift_JIS としても読めない文字があります。" + (western ? kEncodingWestern : "\n");
    }
    return question + FieldBothWays(field, cut, shiftJis, western) +
           (western ? kEncodingWesternAdvice : kEncodingResaveAdvice) + kEncodingToldChoice;
  }
  if (marked) {
    question = where + "（" + fieldName + "）は Shift_JIS としてしか読めません。ファイルは UTF-8 の印（BOM）で始まります。\n";
  } else if (verdict.told == Told::kPart) {
    question = where + " の" + fieldName + "には " + own + " として読むと自然な文字になる部分がありますが、ほかの部分は " + rest +
               " としてしか読めません。\n";
  } else if (verdict.told == Told::kField) {
    question = where + " の" + fieldName + "は " + own + " として読むと自然な文字になりますが、同じレコードのほかのフィールドは " +
               rest + " としてしか読めません。\n";
  } else if (verdict.told == Told::kReadsOnly) {
    question = where + "（" + fieldName + "）は " + own + " としてしか読めません。ほかのレコードは " + rest + " として読めます。\n";
  } else {
    question = where + "（" + fieldName + "）は " + own + " として読むと自然な文字になりますが、ほかのレコードは " + rest +
               " としてしか読めません。\n";
  }
  return question + FieldBothWays(field, cut, shiftJis) + kEncodingToldChoice;
}

// Where the byte at offset at lies as the run reads the file (the separator's fields, the reader's
// quote rule; record 1 starts at dataStart, after a mark): its record and field, numbered from 1,
// and the field's bytes around it, at most kShownFieldBytes on either side; *cut tells that the
// field goes on after what was taken. A file changed since it was scanned may come shorter: the
// bytes are what it holds.
constexpr std::int64_t kShownFieldBytes = 48;
AIErr FieldHolding(std::FILE* stream, FieldSeparator separator, std::int64_t dataStart, std::int64_t at,
                   std::int64_t* record, std::int64_t* field, std::string* shown, bool* cut) {
  *record = 1;
  *field = 1;
  shown->clear();
  *cut = false;
  if (!os::SeekFile(stream, dataStart)) return kDataReadErr;
  std::int64_t start = dataStart, fieldStart = dataStart, fieldEnd = dataStart;
  {
    RecordTokenizer reader(stream);
    const AIErr e = reader.ScanRecordEnds(separator, [&](const LineEnd& end) {
      if (end.next > at) return false;
      *record = end.line + 1;
      start = end.next;
      return true;
    });
    if (e == kDataReadErr) return e;
    // The fields of its record, by the quote rule, however long the record, to the one holding at.
    if (reader.SeekTo(start) != kNoErr) return kDataReadErr;
    for (;;) {
      fieldStart = reader.Offset();
      std::int64_t passed = 0;
      FieldEnd end = FieldEnd::kSeparator;
      if (reader.SkipSeparators(separator, 1, &passed, &end) == kDataReadErr) return kDataReadErr;
      fieldEnd = reader.Offset() - (passed > 0 ? 1 : 0);
      if (passed == 0 || reader.Offset() > at) break;
      ++*field;
    }
  }
  const std::int64_t from = std::max(fieldStart, at - kShownFieldBytes);
  const std::int64_t to = std::min(fieldEnd, at + kShownFieldBytes);
  if (to <= from) return kNoErr;
  if (!os::SeekFile(stream, from)) return kDataReadErr;
  shown->assign(static_cast<std::size_t>(to - from), '\0');
  bool failed = false;
  shown->resize(DataFiles().Read(stream, shown->data(), shown->size(), &failed));
  if (failed) return kDataReadErr;
  *cut = to < fieldEnd;
  return kNoErr;
}

// How the user answered a question: the encoding, or Cancel (told questions only).
enum class EncodingAnswerKind : std::uint8_t { kUtf8, kShiftJis, kStop };

// Yes UTF-8, No Shift_JIS; an alert that cannot be shown is no answer: the file is not read (it was
// read as Shift_JIS, a guess nobody made).
EncodingAnswerKind AskYesNo(const std::string& question) {
  const auto* user = HostSuite<AIUserSuite>();
  AIBoolean yes = false;
  try {
    if (!user || user->YesNoAlert(ToHostText(question).c_str(), &yes) != kNoErr) return EncodingAnswerKind::kStop;
    return yes ? EncodingAnswerKind::kUtf8 : EncodingAnswerKind::kShiftJis;
  } catch (const ai::Error&) {
    return EncodingAnswerKind::kStop;
  }
}

// Yes UTF-8, No Shift_JIS, anything else (Cancel, an alert that cannot be shown) stops.
EncodingAnswerKind AskYesNoCancel(const std::string& question) {
  const auto* user = HostSuite<AIUserSuite>();
  AIAnswer answer = AIAnswer::kCancel;
  try {
    if (!user || user->YesNoCancelAlert(ToHostText(question).c_str(), &answer) != kNoErr) return EncodingAnswerKind::kStop;
  } catch (const ai::Error&) {
    return EncodingAnswerKind::kStop;
  }
  return answer == AIAnswer::kYes  ? EncodingAnswerKind::kUtf8
         : answer == AIAnswer::kNo ? EncodingAnswerKind::kShiftJis
                                   : EncodingAnswerKind::kStop;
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

// Where a file's bytes switch to a character set of ISO-2022-JP (JIS X 0208, JIS X 0212, JIS X
// 0213, half-width kana, JIS X 0201 Roman): ESC $ @, ESC $ B, ESC $ ( ..., ESC ( I, ESC ( J.
struct JisEscapes {
  std::int64_t first = -1;  // the offset of the first such ESC
  void Feed(std::string_view bytes, std::int64_t offset) {
    if (first >= 0) return;
    // An escape cut by a block's end is looked for with the bytes before it.
    const std::string joined = carry_ + std::string(bytes.substr(0, std::min<std::size_t>(bytes.size(), 2)));
    if (const std::size_t at = Find(joined); at != std::string::npos) {
      first = offset - static_cast<std::int64_t>(carry_.size()) + static_cast<std::int64_t>(at);
      return;
    }
    if (const std::size_t at = Find(bytes); at != std::string::npos) {
      first = offset + static_cast<std::int64_t>(at);
      return;
    }
    carry_.assign(bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 2)));
  }

 private:
  static std::size_t Find(std::string_view bytes) {
    for (std::size_t at = bytes.find('\x1B'); at != std::string_view::npos; at = bytes.find('\x1B', at + 1)) {
      if (at + 2 >= bytes.size()) continue;
      const char set = bytes[at + 1], final = bytes[at + 2];
      if ((set == '$' && (final == '@' || final == 'B' || final == '(')) || (set == '(' && (final == 'I' || final == 'J')))
        return at;
    }
    return std::string_view::npos;
  }
  std::string carry_;
};

// Tells that the record holding the byte at offset at is written in ISO-2022-JP, which is read in
// neither encoding, and reads nothing: kStopErr (without a word in a refresh no click asked for).
AIErr TellJisFile(std::FILE* stream, FieldSeparator separator, std::int64_t dataStart, std::int64_t at) {
  if (gQuestionsWithheld > 0) return kStopErr;
  std::string field;
  bool cut = false;
  std::int64_t record = 1, fieldNumber = 1;
  if (AIErr e = FieldHolding(stream, separator, dataStart, at, &record, &fieldNumber, &field, &cut); e != kNoErr)
    return e;
  const std::string told = "選択ファイルのレコード " + std::to_string(record) + "（フィールド " +
                           std::to_string(fieldNumber) +
                           "）は ISO-2022-JP（JIS コード）で書かれています。このエンコーディングのファイルは読み込めません。\n" +
                           kEncodingResaveAdvice + "［組版QAVI7］";
  if (const auto* user = HostSuite<AIUserSuite>()) {
    try {
      user->ErrorAlert(ToHostText(told).c_str());
    } catch (const ai::Error&) {
    }
  }
  return kStopErr;
}

// A file the user is asked about: the file that reads whole both ways, the record told (its record
// and field as the run's separator ends them). The answer is kept for this file as it is (content:
// the hash of its bytes), and taken without asking when the same file is decided again, unless Shift
// is held. kStopErr when the user stopped.
AIErr AskAboutFile(std::string_view path, std::uint64_t content, std::FILE* stream, FieldSeparator separator,
                   const EncodingScan& scan, const EncodingVerdict& verdict, bool marked, bool shiftHeld,
                   std::int32_t shiftJis, std::int32_t* encoding) {
  const bool told = verdict.kind == EncodingVerdict::Kind::kNeither || verdict.kind == EncodingVerdict::Kind::kDisagree;
  const std::int64_t at = told ? verdict.at : scan.FirstNonAscii();
  const auto kept = std::find_if(gEncodingAnswers.begin(), gEncodingAnswers.end(), [&](const EncodingAnswer& a) {
    return a.path == path && a.content == content && (a.encoding == kEncodingUtf8 || a.encoding == shiftJis);
  });
  if (!shiftHeld && kept != gEncodingAnswers.end()) {
    *encoding = kept->encoding;
    return kNoErr;
  }
  // A refresh no click asked for asks nothing: the file stays undecided.
  if (gQuestionsWithheld > 0) return kStopErr;
  std::string field;
  bool cut = false;
  std::int64_t record = 1, fieldNumber = 1;
  if (AIErr e = FieldHolding(stream, separator, marked ? kByteOrderMarkBytes : 0, at, &record, &fieldNumber, &field, &cut);
      e != kNoErr)
    return e;
  EncodingAnswerKind answer = EncodingAnswerKind::kStop;
  if (told) {
    answer = AskYesNoCancel(ToldQuestionOf(verdict, marked, record, fieldNumber, field, cut, shiftJis));
  } else {
    answer = AskYesNo(EncodingQuestionOf(field, cut, shiftJis));
  }
  if (answer == EncodingAnswerKind::kStop) return kStopErr;
  *encoding = answer == EncodingAnswerKind::kUtf8 ? kEncodingUtf8 : shiftJis;
  if (kept != gEncodingAnswers.end()) gEncodingAnswers.erase(kept);
  if (gEncodingAnswers.size() >= kKeptAnswers) gEncodingAnswers.erase(gEncodingAnswers.begin());
  gEncodingAnswers.push_back({std::string(path), content, *encoding});
  return kNoErr;
}

// Field *fieldNumber of the record at the reader's position (its start); see ReadField.
AIErr ReadFieldAt(RecordTokenizer& reader, const DataFileFormat& format, std::int32_t* fieldNumber,
                  std::string* text, bool lastFieldFallback) {
  const std::int64_t start = reader.Offset();
  if (*fieldNumber == -1) {
    text->clear();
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
      text->clear();
      return kNoErr;
    }
    *fieldNumber = static_cast<std::int32_t>(passed + 1);
    if (AIErr e = reader.SeekTo(start); e != kNoErr) return e;
    if (AIErr e = reader.SkipSeparators(format.separator, passed, &passed, &end); e != kNoErr) return e;
  }
  const FieldLimits limits{.cap = kFieldTextMaxBytes,
                           .cutTo = kFieldTextMaxBytes,
                           .trimEncoding = format.TrimEncoding(),
                           .unquote = true};
  RecordField field;
  if (AIErr e = reader.ReadField(format.separator, limits, &field, &end); e != kNoErr) return e;
  DataTextRule rule = DataTextRuleOf(format);
  rule.cut = field.textLength >= static_cast<std::int64_t>(limits.cap);
  *text = DataTextToUtf8(field.text, rule);
  return kNoErr;
}

// The encoding as DetectTextEncoding decides it, without noting the file as decided.
AIErr DecideTextEncoding(std::string_view path, std::int16_t separatorChoice, std::int32_t* encoding,
                         std::int32_t* hasBom, DecidedStamp* read);

// The separator a run reads the file at path with: the lines of the line view, or the one
// DetectSeparator gives for the choice.
FieldSeparator RunSeparatorOf(std::string_view path, std::int16_t separatorChoice) {
  if (separatorChoice == kLinesChoice) return FieldSeparator::kNone;
  std::int16_t separator = 1;
  DetectSeparator(path, separatorChoice, &separator);
  return SeparatorOfCode(separator);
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

AIErr DetectTextEncoding(std::string_view path, std::int16_t separatorChoice, std::int32_t* encoding,
                         std::int32_t* hasBom) {
  DecidedStamp read;
  const AIErr result = DecideTextEncoding(path, separatorChoice, encoding, hasBom, &read);
  if (EncodingDecided(result)) NoteDecided(std::move(read));
  return result;
}

EncodingQuestionsWithheld::EncodingQuestionsWithheld() { ++gQuestionsWithheld; }
EncodingQuestionsWithheld::~EncodingQuestionsWithheld() { --gQuestionsWithheld; }

bool DataFileChangedSinceDecided() {
  if (!gQaviGlobals) return false;
  const QaviGlobals& g = *gQaviGlobals;
  const std::string path(g.dataFilePath, strnlen(g.dataFilePath, sizeof g.dataFilePath));
  DecidedStamp now;
  return !path.empty() && SizeAndTime(path, &now) && ChangedSinceDecided(path);
}

AIErr RedecideChangedDataFile(std::int16_t separatorChoice) {
  if (!gQaviGlobals) return kNoErr;
  QaviGlobals& g = *gQaviGlobals;
  const std::string path(g.dataFilePath, strnlen(g.dataFilePath, sizeof g.dataFilePath));
  if (path.empty() || !ChangedSinceDecided(path)) return kNoErr;
  std::int32_t encoding = g.dataFileEncoding, bom = g.dataFileBom;
  if (const AIErr e = DetectTextEncoding(path, separatorChoice, &encoding, &bom); !EncodingDecided(e)) return e;
  g.dataFileEncoding = encoding;
  g.dataFileBom = bom;
  std::int16_t separator = g.separatorInUse;
  DetectSeparator(path, separatorChoice, &separator);
  g.separatorInUse = separator;
  return kNoErr;
}

namespace {

AIErr DecideTextEncoding(std::string_view path, std::int16_t separatorChoice, std::int32_t* encoding,
                         std::int32_t* hasBom, DecidedStamp* read) {
  const std::int32_t shiftJis = CurrentDataFileFormat().shiftJisEncoding;
  const bool shiftHeld = os::IsKeyDown(os::Key::kShift);
  *encoding = shiftHeld ? shiftJis : kEncodingUtf8;
  *hasBom = 0;
  // The decision holds for the file as this read finds it: its size and time before the read.
  DecidedStamp before;
  SizeAndTime(path, &before);
  read->path = path;
  // A UTF-16 file is read as the UTF-8 it holds, with a mark (OpenFileUtf8Path).
  if (const TextFileForm form = TextFileFormOf(path); form != TextFileForm::kBytes) {
    *encoding = kEncodingUtf8;
    *hasBom = static_cast<std::int32_t>(form);
    if (std::uint64_t hash = 0; HashOfFile(path, &hash)) *read = StampOfRead(path, before, hash);
    return kNoErr;
  }
  const DataFileHandle file(OpenFileUtf8Path(path, "rb"));
  if (!file) return kDataOpenErr;
  unsigned char mark[kByteOrderMarkBytes] = {};
  bool failed = false;
  const std::size_t got = DataFiles().Read(file.get(), mark, sizeof mark, &failed);
  if (failed) return kDataReadErr;
  // A mark makes the file UTF-8; its records are read all the same, and one that does not read whole
  // as UTF-8 (a record pasted from a Shift_JIS file) is told.
  const bool marked = got == sizeof mark && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF;
  // The whole file, from its first non-ASCII byte on, record by record and field by field as the
  // run reads them: its separator, and the reader's own ends of fields and records walked beside.
  const FieldSeparator separator = RunSeparatorOf(path, separatorChoice);
  const std::int64_t dataStart = marked ? kByteOrderMarkBytes : 0;
  const DataFileHandle walked(OpenFileUtf8Path(path, "rb"));
  if (!walked) return kDataOpenErr;
  if (!os::SeekFile(walked.get(), dataStart)) return kDataReadErr;
  FieldBreaks breaks(walked.get(), separator, dataStart);
  EncodingScan scan([shiftJis](std::string_view bytes) {
    std::size_t lost = 0;
    ShiftJisToUtf8(bytes, shiftJis, kNoFixUps, &lost);
    return lost;
  });
  std::int64_t fed = 0;
  bool walkFailed = false;
  JisEscapes jis;
  const auto feed = [&](std::string_view bytes) {
    walkFailed = walkFailed || breaks.HandUntil(fed + static_cast<std::int64_t>(bytes.size()), scan) != kNoErr;
    scan.Feed(bytes);
    jis.Feed(bytes, fed);
    fed += static_cast<std::int64_t>(bytes.size());
  };
  const std::string_view first(reinterpret_cast<const char*>(mark) + (marked ? got : 0), marked ? 0 : got);
  // content: every byte read, the mark's too, as HashOfFile hashes the file.
  std::uint64_t content = HashOn(kHashStart, std::string_view(reinterpret_cast<const char*>(mark), got));
  feed(first);
  if (!ReadToEnd(file.get(), [&](std::string_view block) {
        content = HashOn(content, block);
        feed(block);
      }) ||
      walkFailed)
    return kDataReadErr;
  *read = StampOfRead(path, before, content);
  scan.Finish();
  // Text in ISO-2022-JP is ASCII bytes to both readings: its kanji would print as letters and signs.
  if (jis.first >= 0) {
    *encoding = shiftHeld ? shiftJis : kEncodingUtf8;
    return TellJisFile(file.get(), separator, dataStart, jis.first + dataStart);
  }
  if (marked) {
    *encoding = kEncodingUtf8;
    *hasBom = 1;
    EncodingVerdict verdict = scan.Evidence().Decide();
    if (verdict.utf8Whole) return kNoErr;
    verdict.kind = verdict.at == verdict.firstNotUtf8 && verdict.kind == EncodingVerdict::Kind::kNeither
                       ? EncodingVerdict::Kind::kNeither
                       : EncodingVerdict::Kind::kDisagree;
    verdict.at = verdict.firstNotUtf8 + kByteOrderMarkBytes;
    if (AIErr e = AskAboutFile(path, content, file.get(), separator, scan, verdict, true, false, shiftJis, encoding);
        e != kNoErr) {
      *encoding = kEncodingUtf8;
      return e;
    }
    return kNoErr;
  }
  if (!scan.SawNonAscii()) return kDataEndOfFileErr;  // ASCII keeps the first guess
  const EncodingVerdict verdict = scan.Evidence().Decide();
  const AIErr decided = verdict.utf8Whole ? kDataEndOfFileErr : kNoErr;
  using Kind = EncodingVerdict::Kind;
  // With Shift held a file that reads whole both ways is always asked about.
  if ((verdict.kind == Kind::kUtf8 || verdict.kind == Kind::kShiftJis) && !(shiftHeld && verdict.bothWays)) {
    *encoding = verdict.kind == Kind::kShiftJis ? shiftJis : kEncodingUtf8;
    return decided;
  }
  *encoding = kEncodingUtf8;
  if (AIErr e = AskAboutFile(path, content, file.get(), separator, scan, verdict, false, shiftHeld, shiftJis,
                             encoding);
      e != kNoErr) {
    *encoding = shiftHeld ? shiftJis : kEncodingUtf8;
    return e;
  }
  return decided;
}

}  // namespace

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
  // Up to the first kSeparatorSampleRecords records, fields split at both, quoted ones read whole
  // (a TAB or comma in a field's text stood inside quotes).
  bool tabEvery = true, commaEvery = true;
  std::int64_t records = 0, filled = 0, tabRecords = 0;
  // The commas of a comma-separated file: as many in every record, few of them before a space (a
  // comma in text is: "Tokyo, Chiyoda").
  std::int64_t commasPerRecord = -1, commas = 0, commasBeforeSpace = 0;
  bool commasAlike = true;
  const FieldLimits kept{.cap = kSeparatorFieldBytes, .cutTo = kSeparatorFieldBytes, .trimEncoding = 0, .unquote = true};
  for (bool more = true; more && records < kSeparatorSampleRecords; ++records) {
    bool tab = false, empty = true;
    std::int64_t comma = 0;
    for (;;) {
      RecordField field;
      FieldEnd end = FieldEnd::kEndOfFile;
      if (reader.ReadField(FieldSeparator::kTabOrComma, kept, &field, &end) != kNoErr) return kDataReadErr;
      empty = empty && field.length == 0;
      if (end == FieldEnd::kSeparator) {
        const int c = reader.Get();
        if (c == RecordTokenizer::kFailed) return kDataReadErr;
        if (c == '\t') {
          tab = true;
        } else {
          ++comma;
          const int next = reader.Peek();
          if (next == RecordTokenizer::kFailed) return kDataReadErr;
          commasBeforeSpace += next == ' ' ? 1 : 0;
        }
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
    tabRecords += tab ? 1 : 0;
    tabEvery = tabEvery && tab;
    commaEvery = commaEvery && comma > 0;
    commasAlike = commasAlike && (commasPerRecord < 0 || commasPerRecord == comma);
    commasPerRecord = comma;
    commas += comma;
  }
  if (filled == 0) return kDataEndOfFileErr;
  const bool csv = *separator == 2;
  // Commas that look like separators: one in every record, most not before a space.
  const bool commasSeparate = commaEvery && commasBeforeSpace * 2 < commas;
  const bool commaFile = commasSeparate && commasAlike;
  // A tab in fewer than half the records is a weaker clue than such commas (a tab pasted into a cell
  // of a comma list whose last column is optional).
  const bool tabWeaker = commasSeparate && tabRecords * 2 < filled;
  if (tabEvery || (!csv && tabRecords > 0 && !commaFile && !tabWeaker)) {
    *separator = 1;
    return kNoErr;
  }
  if (!commaEvery) return kDataEndOfFileErr;
  *separator = 2;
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

AIErr ReadField(std::FILE* stream, std::int32_t* fieldNumber, std::string* text, bool lastFieldFallback) {
  if (!stream || !fieldNumber || !text) return kBadParameterErr;
  RecordTokenizer reader(stream);
  const std::int64_t start = reader.Offset();
  const AIErr e = ReadFieldAt(reader, CurrentDataFileFormat(), fieldNumber, text, lastFieldFallback);
  // Whatever happened, the stream goes back to the record's start.
  AIErr back = reader.SeekTo(start);
  if (back == kNoErr) back = reader.Sync();
  return e != kNoErr ? e : back;
}
