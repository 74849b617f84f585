// The data file of the data merge: its encoding and separator, seeking a record and reading one
// field as UTF-8. The file's path, encoding, byte-order mark and separator live in the work record
// (`QaviGlobals`); the reader keeps nothing between calls. Records and fields count from 1.
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "platform/host_types.h"

// The question asked when a file reads whole both as UTF-8 and as Shift_JIS and its look does not
// tell which is meant; the field that differs is shown both ways before the last line.
inline constexpr const char* kEncodingQuestion =
    "選択ファイルを UTF-8 エンコーディングと見なしますか。\n"
    "「いいえ」なら Shift_JIS エンコーディングとして読み込みます。\n"
    "［組版QAVI7］";
// The end of the question that tells a record reading whole in neither encoding, or in another one
// than the file's other records: after a line naming the record and one showing its field both
// ways, the choice (Yes, No, Cancel).
inline constexpr const char* kEncodingToldChoice =
    "「はい」ならファイル全体を UTF-8、「いいえ」なら Shift_JIS エンコーディングとして読み込みます。"
    "「キャンセル」なら読み込みません。\n"
    "［組版QAVI7］";

// What to do with a file whose text reads in neither encoding, told before the choice.
inline constexpr const char* kEncodingResaveAdvice =
    "ファイルを UTF-8 か Shift_JIS（CP932）で保存し直してから、もう一度開いてください。\n";
// What a field found Western text as Windows-1252 is said to be, and what to do with its file.
inline constexpr const char* kEncodingWestern = "Windows-1252 など欧文のエンコーディングで書かれているようです。\n";
inline constexpr const char* kEncodingWesternAdvice =
    "欧文のファイルは UTF-8 で保存し直してから、もう一度開いてください。\n";

inline constexpr std::int64_t kByteOrderMarkBytes = 3;
// The separator choice of the OneByOne mode's line view: every line of the file is one field.
inline constexpr std::int16_t kLinesChoice = 3;

struct QaviGlobals;

// The data file as the work record describes it.
struct DataFileFormat {
  FieldSeparator separator = FieldSeparator::kTab;
  std::int32_t encoding = 1;            // host code: 1 UTF-8, else shiftJisEncoding
  std::int32_t shiftJisEncoding = 256;  // the host code used for Shift_JIS
  // The encoding by which a cut character is trimmed: Shift_JIS or UTF-8.
  std::int32_t TrimEncoding() const;
};
// separatorInUse, dataFileEncoding and fallbackEncoding of the work record (the defaults above
// without one). A byte-order mark is told by the file's own bytes (PassByteOrderMark).
DataFileFormat CurrentDataFileFormat();

// Opens the work record's data file (dataFilePath, "rb") into *file with the stream at the start of
// record 1: past a byte-order mark EF BB BF when the file starts with one, else at its first byte.
// The mark is told by the file's own bytes, not by dataFileBom, so that a file saved again with or
// without a mark since it was chosen still gives record 1 whole. kDataOpenErr when the file cannot
// be opened, kDataReadErr when its first bytes cannot be read; *file is empty on kDataOpenErr.
AIErr OpenDataFileAtFirstRecord(const QaviGlobals& g, DataFileHandle* file);

// Passes a byte-order mark EF BB BF at the start of a tokenizer just made on an opened data file, told
// by the file's own bytes as for OpenDataFileAtFirstRecord; *dataStart is the offset of record 1
// (3 or 0). kDataReadErr when the first bytes cannot be read or the start not found again.
AIErr PassByteOrderMark(RecordTokenizer& reader, std::int64_t* dataStart);

// Looks one byte ahead of the stream without taking it: *atEnd tells whether the file ends there.
// kDataReadErr on a read error (*atEnd then false), else 0.
AIErr PeekDataEnd(std::FILE* stream, bool* atEnd);

// Decides the encoding of the file at path, once for the whole file: every field of it is then read
// by that encoding alone (DataTextToUtf8). The first guess is UTF-8, or Shift_JIS while Shift is
// held. A UTF-16 file (TextFileFormOf, with or without its mark) is UTF-8 with *hasBom 2 (little-
// endian) or 3 (big-endian): its readers get the UTF-8 it holds, with a mark. A byte-order mark EF
// BB BF makes it UTF-8 with *hasBom 1. Otherwise the whole file decides, streamed from its first
// byte of 0x80 or more (ASCII keeps the first guess), record by record (EncodingScan,
// EncodingEvidence): whether each record reads whole as UTF-8 and as Shift_JIS (every byte a
// character the host maps), and how the runs of a record that reads whole both ways look.
// - Records that read whole in one encoding only decide it, and so do strong votes of a file that
//   reads whole both ways (a reading that is plainly implausible, none the other way).
// - A file that reads whole both ways on weak votes alone, or on votes both ways, and any such file
//   while Shift is held, asks kEncodingQuestion with the first field holding a non-ASCII byte shown
//   both ways: Yes keeps UTF-8, No gives Shift_JIS, and an alert that cannot be shown reads nothing
//   (kStopErr).
// - A record that reads whole in neither encoding, or in one the file's other records do not (one
//   pasted cell), is told: the question names the record and field (as the run reads them),
//   shows its field both ways and asks kEncodingToldChoice: Yes UTF-8, No Shift_JIS, Cancel (or an
//   alert that cannot be shown) reads nothing and gives kStopErr.
// Records and fields are judged as the run reads them: by the separator of separatorChoice (as
// DetectSeparator decides it; kLinesChoice: every line one field) and the reader's quote rule, and a
// told record and field are numbered so.
// An answer is kept for the session with its file (the path and a hash of the bytes), for up to 64
// files, and taken without asking when the same file is decided again, unless Shift is held.
// Always writes *encoding (1 or the work record's Shift_JIS code) and *hasBom (0 to 3). Returns 0
// when a byte-order mark decided or a record does not read whole as UTF-8, kDataEndOfFileErr when
// the bytes read whole as UTF-8 throughout, kStopErr when the user stopped, kDataReadErr on a read
// error, kDataOpenErr when the file cannot be opened (or is no regular file).
AIErr DetectTextEncoding(std::string_view path, std::int16_t separatorChoice, std::int32_t* encoding,
                         std::int32_t* hasBom);
// Whether a result of DetectTextEncoding decided the encoding (0 or kDataEndOfFileErr); after any
// other the file is not to be read.
inline bool EncodingDecided(AIErr result) { return result == kNoErr || result == kDataEndOfFileErr; }

// While one lives, the encoding questions and told records of DetectTextEncoding are withheld: a file
// that would ask or tell (and whose answer is not kept) is left undecided, kStopErr, nothing shown.
// A refresh that no click of the user asked for (the panel after a run, a document opened, a
// selection) reads the data file so: one click asks at most once, and a question the user cancelled
// is not asked again by the refresh that follows it. Scopes nest.
class EncodingQuestionsWithheld {
 public:
  EncodingQuestionsWithheld();
  ~EncodingQuestionsWithheld();
  EncodingQuestionsWithheld(const EncodingQuestionsWithheld&) = delete;
  EncodingQuestionsWithheld& operator=(const EncodingQuestionsWithheld&) = delete;
};

// Whether the work record's data file changed since its encoding was decided (its size, time or
// bytes), and is not decided again yet: the panel shows it as changed until a run or a click decides
// it. False for a file never decided here, for one that is gone (the reader tells it when something
// reads it), and without a data file.
bool DataFileChangedSinceDecided();

// Before a run and each refresh of the field list: the work record's data file, when it changed
// since its encoding was decided (its size, its time of last change, or a hash of its bytes), has
// its encoding decided again (DetectTextEncoding,
// asking or telling as at its choosing) and its separator (DetectSeparator from separatorChoice)
// into the work record, so that nothing reads the file as it was. kNoErr when nothing changed or
// all was decided again; otherwise why the file is not to be read (kStopErr when the user stopped),
// the work record's encoding then as it was and the next call deciding again.
AIErr RedecideChangedDataFile(std::int16_t separatorChoice);

// Decides the separator: a non-zero choice is written to *separator as it is and nothing is read.
// Otherwise up to the first kSeparatorSampleRecords records (after a byte-order mark when the file
// starts with one) decide by their separators outside quoted fields (RecordTokenizer's quote rule,
// either byte splitting fields), records that hold nothing aside:
// - the tab (1) when it is in every record, or, in a file whose name does not end in ".csv", when
//   any record holds one, unless the records show a comma-separated file: a comma in every record,
//   most of them not before a space, and as many in each or a tab in fewer than half the records
//   (a tab-separated list whose cells hold commas and whose last column is optional keeps its cells
//   whole; a comma list with a tab pasted into a cell keeps its columns);
// - else the comma (2) when it is in every record;
// result 0. Otherwise (or when no record holds anything) the result is kDataEndOfFileErr and the
// name's extension decides: a path ending in ".csv" 2, anything else 1 (names shorter than four
// bytes included). kDataReadErr when the file cannot be opened or read (the extension's value is
// written). A quoted field is looked into for a tab up to its first kSeparatorFieldBytes bytes.
inline constexpr std::int64_t kSeparatorSampleRecords = 100;
inline constexpr std::size_t kSeparatorFieldBytes = 4096;
AIErr DetectSeparator(std::string_view path, std::int16_t choice, std::int16_t* separator);

// From the stream's position (the start of record 1) moves the stream to the start of record n
// (n >= 2) and stores that offset in *position; records end at line ends outside quoted fields of
// the work record's separator. kDataEndOfFileErr when the file has fewer records (a line end as the
// file's last bytes starts none), kDataReadErr on a read or seek error. With n <= 1 it reads to the
// end and returns kDataEndOfFileErr.
AIErr SeekRecord(std::FILE* stream, std::int64_t n, std::int64_t* position);

// Reads field *fieldNumber of the record that starts at the stream's position as UTF-8 text into
// *text; the stream is set back to the record's start. Field -1 gives an empty text; a number below
// 2 reads field 1. A record with fewer fields gives an empty text, or with lastFieldFallback its
// last field, *fieldNumber then naming it. A file that ends right after the separator before the
// field gives kDataEndOfFileErr and leaves text as it was. A quoted field gives its text without its
// quotes, made UTF-8 by the data files' rule (DataTextToUtf8), whole up to kFieldTextMaxBytes of the
// file's bytes (more than any name made from a field holds: each name is cut by its own rule, never
// by the reading).
AIErr ReadField(std::FILE* stream, std::int32_t* fieldNumber, std::string* text, bool lastFieldFallback);
