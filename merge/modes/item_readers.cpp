// The one-item readers on the record tokenizer.
#include "merge/fill/text_mnemonics.h"
#include "merge/modes/item_readers.h"

#include <algorithm>
#include <cstdio>

#include "merge/assign/assign_values.h"
#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/data/data_text.h"
#include "merge/data/record_tokenizer.h"
#include "merge/modes/record_field_lines.h"
#include "plugin/globals.h"
#include "plugin/strings.h"

namespace {

std::int32_t ItemListLines(const QaviGlobals& g) {
  // Clamps the stored count into 1..32767, so the page arithmetic in ReadLinePage never divides by
  // zero or pages backwards.
  return std::clamp(g.oneByOneListLines, kListLinesMin, kListLinesMax);
}

// Moves the reader from the start of the data to the start of line (FieldSeparator::kNone) or
// record `line` (1-based) of the separator's fields. 0 there; '!eOF' when the file has fewer; -1 on
// a read error.
AIErr SeekToItemLine(RecordTokenizer& reader, FieldSeparator separator, std::int64_t line) {
  if (line <= 1) return kNoErr;
  bool found = false;
  const AIErr scan = reader.ScanRecordEnds(separator, [&](const LineEnd& end) {
    if (end.line + 1 == line) {
      found = true;
      return false;
    }
    return true;
  });
  if (scan == kNoErr && found) return kNoErr;
  // A scan that finishes without error but never reaches the line is also reported as a read
  // error.
  return scan == kDataEndOfFileErr ? kDataEndOfFileErr : kDataReadErr;
}

// Opens the data file at path positioned after its byte-order mark.
AIErr OpenItemFile(std::string_view path, DataFileHandle* file) {
  // The handle takes ownership of the open file, and a failed open maps to the open error.
  file->reset(OpenFileUtf8Path(path, "rb"));
  return *file ? kNoErr : kDataOpenErr;
}

// The cap and the cut length are equal; whole lines are read unquoted = false, while single fields
// pass true.
FieldLimits ItemLimits(const DataFileFormat& format, bool unquote) {
  return FieldLimits{
      .cap = kItemTextMaxBytes, .cutTo = kItemTextMaxBytes, .trimEncoding = format.TrimEncoding(), .unquote = unquote};
}

// An item's kept bytes as UTF-8 by the data files' rule, within kItemTextMaxBytes, its names of
// control characters a frame does not take as U+FFFD (ControlNamesAsReplacement); with symbolText,
// also as a symbol takes them.
std::string ItemText(const RecordField& item, const FieldLimits& limits, const DataFileFormat& format, bool yenSign,
                     std::optional<std::string>* symbolText) {
  DataTextRule rule = DataTextRuleOf(format);
  // The rule is told that the text was cut when the field filled the cap.
  rule.cut = item.textLength >= static_cast<std::int64_t>(limits.cap);
  // Without yenSign the format's fix-ups are dropped.
  if (!yenSign) rule.fixUps = kNoFixUps;
  if (symbolText) {
    *symbolText = DataTextForSymbol(item.text, rule);
    // The symbol text is trimmed to the same byte limit with Utf8Prefix; it stays without a value
    // when DataTextForSymbol gives none.
    if (*symbolText) (*symbolText)->resize(Utf8Prefix(**symbolText, kItemTextMaxBytes).size());
  }
  // a control character named in the cell becomes U+FFFD as one the file holds does
  return ControlNamesAsReplacement(Utf8Prefix(DataTextToUtf8(item.text, rule), kItemTextMaxBytes));
}

}  // namespace

char ItemSeparatorByte() { return gQaviGlobals && gQaviGlobals->separatorInUse == 2 ? ',' : '\t'; }

AIErr ReadLinePage(std::vector<std::string>* lines, bool* clamp) {
  lines->clear();
  if (!gQaviGlobals) return kDataOpenErr;
  QaviGlobals& g = *gQaviGlobals;
  const std::int64_t perPage = ItemListLines(g);
  const DataFileHandle file(OpenFileUtf8Path(g.dataFilePath, "rb"));
  if (!file) {
    // A data file that cannot be opened also resets the page number to 1.
    g.oneByOneNumber = 1;
    return kDataOpenErr;
  }
  const DataFileFormat format = CurrentDataFileFormat();
  RecordTokenizer reader(file.get());
  std::int64_t dataStart = 0;
  if (PassByteOrderMark(reader, &dataStart) != kNoErr) return kDataReadErr;

  // Page 1 without clamp reads from the data start; otherwise the first line of the page asked for
  // is found by scanning line ends.
  if (g.oneByOneNumber > 1 || *clamp) {
    const std::int64_t page = std::max<std::int64_t>(g.oneByOneNumber, 1);
    const std::int64_t firstLine = (page - 1) * perPage + 1;
    std::int64_t counter = 1;
    std::int64_t pageStart = dataStart;
    bool found = false;
    const AIErr scan = reader.ScanLineEnds([&](const LineEnd& end) {
      // After the scan, counter is the number of the line after the last end seen.
      counter = end.line + 1;
      if (counter == firstLine) {
        found = true;
        return false;
      }
      // Records where each page begins: at 32 lines a page, the ends that make counter 33, 65 and
      // so on; with one line a page, every end.
      if (perPage == 1 || counter % perPage == 1) pageStart = end.next;
      return true;
    });
    if (scan == kNoErr && found) {
      *clamp = false;
    } else if (scan != kDataEndOfFileErr) {
      return kDataReadErr;
    } else if (!*clamp) {
      // Example: counter 71 at 32 lines a page sets the number to 71 / 32 + 1 = 3 and returns no
      // lines.
      g.oneByOneNumber = static_cast<std::int32_t>(std::min<std::int64_t>(counter / perPage + 1, INT32_MAX));
      *clamp = true;
      return kDataEndOfFileErr;
    } else {
      // The last page: back to its start (the start of the data while there is one page only).
      if (reader.SeekTo(counter <= perPage ? dataStart : pageStart) != kNoErr) return kDataReadErr;
      g.oneByOneNumber = static_cast<std::int32_t>(std::min<std::int64_t>((counter - 1) / perPage + 1, INT32_MAX));
    }
  }

  // number is the line's place within the page; the data ending before a line stops the page
  // without adding an empty line.
  for (std::int32_t number = 1; number <= perPage; ++number) {
    const int next = reader.Peek();
    if (next == RecordTokenizer::kFailed) return kDataReadErr;
    if (next == RecordTokenizer::kEnd) break;
    FieldEnd end = FieldEnd::kEndOfFile;
    if (ReadFieldLine(reader, FieldSeparator::kNone, false, number, format, lines, &end) != kNoErr) return kDataReadErr;
    // A line that ends at the end of the file is the page's last one.
    if (end == FieldEnd::kEndOfFile) break;
    if (reader.TakeFieldEnd(end) != kNoErr) return kDataReadErr;
  }
  return kNoErr;
}

AIErr ReadItemLine(std::string_view path, const AssignmentInfo& item, std::string* text, bool yenSign,
                   std::optional<std::string>* symbolText) {
  text->clear();
  // The outputs are cleared first, so every error return leaves an empty text and, when asked for,
  // an empty symbol text rather than none.
  if (symbolText) *symbolText = std::string();
  if (!gQaviGlobals) return kDataOpenErr;
  DataFileHandle file;
  if (const AIErr err = OpenItemFile(path, &file); err != kNoErr) return err;
  const DataFileFormat format = CurrentDataFileFormat();
  RecordTokenizer reader(file.get());
  std::int64_t dataStart = 0;
  if (PassByteOrderMark(reader, &dataStart) != kNoErr) return kDataReadErr;
  const std::int64_t page = std::max<std::int64_t>(item.recordNumber, 1);
  const std::int64_t within = std::max<std::int64_t>(item.fieldNumber, 1);
  // Example: record 2, field 5 at 32 lines a page reads line (2 - 1) x 32 + 5 = 37.
  if (const AIErr err = SeekToItemLine(reader, FieldSeparator::kNone, (page - 1) * ItemListLines(*gQaviGlobals) + within); err != kNoErr) return err;
  // Data that ends right at the seek point has no such line.
  if (reader.Peek() == RecordTokenizer::kEnd) return kDataEndOfFileErr;
  RecordField line;
  FieldEnd end = FieldEnd::kEndOfFile;
  const FieldLimits limits = ItemLimits(format, false);
  if (reader.ReadField(FieldSeparator::kNone, limits, &line, &end) != kNoErr) return kDataReadErr;
  *text = ItemText(line, limits, format, yenSign, symbolText);
  return kNoErr;
}

AIErr ReadItemField(std::string_view path, const AssignmentInfo& item, std::string* text, char separator, bool yenSign,
                    std::optional<std::string>* symbolText) {
  text->clear();
  if (symbolText) *symbolText = std::string();
  DataFileHandle file;
  if (const AIErr err = OpenItemFile(path, &file); err != kNoErr) return err;
  const DataFileFormat format = CurrentDataFileFormat();
  // Any separator other than ',' is read as a tab.
  const FieldSeparator fieldSeparator = separator == ',' ? FieldSeparator::kComma : FieldSeparator::kTab;
  RecordTokenizer reader(file.get());
  std::int64_t dataStart = 0;
  if (PassByteOrderMark(reader, &dataStart) != kNoErr) return kDataReadErr;
  if (const AIErr err = SeekToItemLine(reader, fieldSeparator, std::max<std::int64_t>(item.recordNumber, 1)); err != kNoErr) return err;
  // A final line end leaves no record after it.
  const std::int64_t record = std::max<std::int64_t>(item.recordNumber, 1);
  // Record 1 is read even when nothing follows the data start; a later record needs bytes after
  // the seek.
  if (record > 1 && reader.Peek() == RecordTokenizer::kEnd) return kDataEndOfFileErr;
  if (item.fieldNumber > 1) {
    std::int64_t passed = 0;
    FieldEnd end = FieldEnd::kEndOfFile;
    // Skips fieldNumber - 1 separators, so field 3 needs two; a record or file that ends first has
    // fewer fields and returns 0 with the empty text.
    if (reader.SkipSeparators(fieldSeparator, item.fieldNumber - 1, &passed, &end) != kNoErr) return kDataReadErr;
    if (end != FieldEnd::kSeparator) return kNoErr;
  }
  RecordField field;
  FieldEnd end = FieldEnd::kEndOfFile;
  // Fields are read unquoted, unlike whole lines.
  const FieldLimits limits = ItemLimits(format, true);
  if (reader.ReadField(fieldSeparator, limits, &field, &end) != kNoErr) return kDataReadErr;
  *text = ItemText(field, limits, format, yenSign, symbolText);
  return kNoErr;
}
