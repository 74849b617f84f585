#include "merge/modes/record_field_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/data/data_text.h"
#include "merge/data/record_tokenizer.h"
#include "plugin/globals.h"
#include "plugin/strings.h"

namespace {

// Moves the reader to the start of record *record (see ReadRecordFieldLines for *clamp).
AIErr PositionFieldLinesRecord(RecordTokenizer& reader, FieldSeparator separator, std::int64_t dataStart,
                               std::int32_t* record, bool* clamp) {
  std::int64_t counter = 1;
  std::int64_t lastLineStart = dataStart;
  bool found = false;
  const AIErr scan = reader.ScanRecordEnds(separator, [&](const LineEnd& end) {
    counter = end.line + 1;
    if (counter == *record) {
      found = true;
      return false;
    }
    lastLineStart = end.next;
    return true;
  });
  if (scan == kNoErr && found) {
    *clamp = false;
    return kNoErr;
  }
  if (scan != kDataEndOfFileErr) return kDataReadErr;
  // The end of the file: counter is the number of the last line.
  const std::int32_t lines = static_cast<std::int32_t>(std::min<std::int64_t>(counter, INT32_MAX - 1));
  if (!*clamp) {
    // The first record past the data, as a run counts records: a line without bytes after the
    // file's final line end is none, so a file with and without that line end end alike.
    const bool emptyLast = reader.Offset() <= lastLineStart;
    *record = std::max(lines - (emptyLast ? 1 : 0), 0) + 1;
    *clamp = true;
    return kDataEndOfFileErr;
  }
  if (reader.SeekTo(lastLineStart) != kNoErr) return kDataReadErr;
  *record = lines;
  return kNoErr;
}

}  // namespace

AIErr ReadFieldLine(RecordTokenizer& reader, FieldSeparator separator, bool unquote, std::int32_t number,
                    const DataFileFormat& format, std::vector<std::string>* lines, FieldEnd* end) {
  char prefix[16];
  const int prefixBytes = std::snprintf(prefix, sizeof prefix, "%d: ", number);
  const std::size_t kept = kFieldLineSourceBytes - static_cast<std::size_t>(prefixBytes);
  const FieldLimits limits{.cap = kept + 1,
                           .cutTo = kFieldLineCutBytes - static_cast<std::size_t>(prefixBytes),
                           .trimEncoding = format.TrimEncoding(),
                           .unquote = unquote};
  RecordField field;
  *end = FieldEnd::kEndOfFile;
  if (reader.ReadField(separator, limits, &field, end) != kNoErr) return kDataReadErr;
  std::string line(prefix, static_cast<std::size_t>(prefixBytes));
  DataTextRule rule = DataTextRuleOf(format);
  rule.cut = field.textLength > static_cast<std::int64_t>(kept);
  line += DataTextToUtf8(field.text, rule);
  if (rule.cut) line += "...";
  lines->push_back(std::string(Utf8Prefix(line, kFieldLineShownBytes)));
  return kNoErr;
}

AIErr ReadRecordFieldLines(std::vector<std::string>* lines, bool* clamp) {
  if (!gQaviGlobals) {
    lines->clear();
    return kDataOpenErr;
  }
  QaviGlobals& g = *gQaviGlobals;
  const AIErr err = ReadRecordFieldLines(lines, clamp, &g.currentRecord, g.separatorChoice);
  if (err == kDataOpenErr) g.dataEnded = 0;
  return err;
}

AIErr ReadRecordFieldLines(std::vector<std::string>* lines, bool* clamp, std::int32_t* record,
                           std::int16_t separatorChoice) {
  lines->clear();
  if (!gQaviGlobals) return kDataOpenErr;
  QaviGlobals& g = *gQaviGlobals;
  // A file changed since it was decided is decided again first (it may ask).
  if (const AIErr e = RedecideChangedDataFile(separatorChoice); e != kNoErr) return e;
  std::int16_t separator = g.separatorInUse;
  DetectSeparator(g.dataFilePath, separatorChoice, &separator);
  g.separatorInUse = separator;

  const DataFileHandle file(OpenFileUtf8Path(g.dataFilePath, "rb"));
  if (!file) {
    *record = 1;
    return kDataOpenErr;
  }
  const DataFileFormat format = CurrentDataFileFormat();
  RecordTokenizer reader(file.get());
  std::int64_t dataStart = 0;
  if (PassByteOrderMark(reader, &dataStart) != kNoErr) return kDataReadErr;
  if (*record > 1 || *clamp) {
    if (AIErr e = PositionFieldLinesRecord(reader, format.separator, dataStart, record, clamp); e != kNoErr) return e;
  }

  // One line per field until the record ends.
  for (std::int32_t number = 1; static_cast<std::size_t>(number) <= kFieldLinesMax; ++number) {
    FieldEnd end = FieldEnd::kEndOfFile;
    if (ReadFieldLine(reader, format.separator, true, number, format, lines, &end) != kNoErr) return kDataReadErr;
    if (end != FieldEnd::kSeparator) break;
    if (reader.TakeFieldEnd(end) != kNoErr) return kDataReadErr;
  }
  return kNoErr;
}
