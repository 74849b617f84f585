#include "merge/run/run_plan.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "barcode/selection.h"
#include "merge/assign/template_scan.h"
#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/fill/record_copy.h"
#include "merge/run/imposition.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"
#include "platform/suites/file_format.h"
#include "platform/suites/matching_art.h"

namespace {

bool IgnoreTrailingLineBreaks() {
  return gPlugin && gPlugin->prefsData && gPlugin->prefsData->ignoreTrailingLineBreaks != 0;
}

std::int32_t ToInt32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// What the pages of a count read of each record: the heading fields when headings break pages,
// else nothing (a record is only passed over).
struct PageWalkTemplate {
  std::span<const ArtInfo> entries;
  RecordFields fields;  // the heading fields only
  HeadingValues headings;
  bool headingBreaks = false;
};

// The template's headings as a count needs them (none with cut and stack: its headings are static).
PageWalkTemplate HeadingsOf(std::span<const ArtInfo> entries) {
  PageWalkTemplate t;
  t.entries = entries;
  for (const ArtInfo& e : entries) {
    if (e.assignment.role != kRoleHeading || e.assignment.fieldNumber < 1) continue;
    t.fields.used.insert(e.assignment.fieldNumber);
    t.headingBreaks = true;
  }
  return t;
}

// One reading of the data file from its first record, with one tokenizer, for everything a plan
// needs: the records, the last of them with content (for the trailing-line-end preference), and,
// from the current record on, the pages a run fills (the walk of PlaceRecordCopy without placing).
// A record exists where the file has a byte: a line end as the file's last bytes starts none, so
// an empty file has no record.
class DataFileWalk {
 public:
  // withStop false: the stop record is not in force (the file is read to its end).
  DataFileWalk(std::FILE* stream, const QaviGlobals& g, bool withStop = true)
      : tokens_(stream),
        separator_(SeparatorOfCode(g.separatorInUse)),
        stopEnabled_(withStop && g.stopRecordEnabled != 0),
        stop_(g.stopRecord) {}

  // The records of the file (up to the stop record in force) without pages.
  AIErr CountAll() { return PassLines(0); }

  // The records before first passed over, then the pages from first: cells per page, headings
  // that break pages (null: none), onePage to stop after the first page (with the preference, the
  // empty lines after it are read on to tell whether they end the file).
  AIErr CountPages(std::int64_t first, std::int64_t cells, PageWalkTemplate* headings, bool onePage,
                   bool ignoreTrailing) {
    if (AIErr err = PassLines(first); err != kNoErr) return err;
    if (stopped_ || atEnd_) return kNoErr;
    if (AIErr err = WalkPages(cells, headings, onePage); err != kNoErr) return err;
    if (onePage && ignoreTrailing && !atEnd_ && !stopped_ && lastContent_ < records_) {
      // The page ends in empty lines: trailing ones when only empty lines follow to the end.
      const std::int64_t pageLast = records_;
      if (AIErr err = PassEmptyLines(); err != kNoErr) return err;
      if (!atEnd_) {
        records_ = pageLast;
        stopped_ = false;
        endsWithLineEnd_ = false;
      }
    }
    return kNoErr;
  }

  // Whether record `record` exists: the lines before it passed over (the stop record aside).
  AIErr RecordAt(std::int64_t record, bool* exists) {
    *exists = false;
    while (line_ < record) {
      const int c = Ahead();
      if (c == RecordTokenizer::kFailed) return kDataReadErr;
      if (c == RecordTokenizer::kEnd) return kNoErr;
      const AIErr scan = tokens_.ScanRecordEnds(separator_, [&](const LineEnd& end) { return end.line + 1 < record; }, line_);
      if (scan == kDataReadErr) return scan;
      if (scan == kDataEndOfFileErr) return kNoErr;
      line_ = record;
    }
    const int c = Ahead();
    if (c == RecordTokenizer::kFailed) return kDataReadErr;
    *exists = c != RecordTokenizer::kEnd;
    return kNoErr;
  }

  // The last record the reading met (the stop record when that ended it).
  std::int64_t Records() const { return records_; }
  std::int64_t LastContent() const { return lastContent_; }
  // The reading got to the end of the file.
  bool AtEnd() const { return atEnd_; }
  // The last byte read ended a line, at the end of the file or of the stop record.
  bool EndsWithLineEnd() const { return (atEnd_ || stopped_) && endsWithLineEnd_; }
  bool StoppedByRecord() const { return stopped_; }
  std::int64_t Pages() const { return pages_; }
  // The pages up to the page that holds the last record with content.
  std::int64_t PagesToLastContent() const { return contentPage_; }
  bool ForcedBreak() const { return forcedBreak_; }

 private:
  // Notes that record `record` was met: its emptiness, and whether a line end ended it.
  void Met(std::int64_t record, bool empty, bool lineEnd) {
    records_ = record;
    if (!empty) lastContent_ = record;
    line_ = lineEnd ? record + 1 : record;
    endsWithLineEnd_ = lineEnd;
    if (stopEnabled_ && line_ > stop_ && lineEnd) stopped_ = true;
  }

  // The byte at the position without taking it: kEnd at the end of the file (noted), kFailed on a
  // read error.
  int Ahead() {
    const int c = tokens_.Peek();
    if (c == RecordTokenizer::kEnd) atEnd_ = true;
    return c;
  }

  // Passes whole lines from the current one until line `until` starts (0: to the end of the file
  // or the stop record).
  AIErr PassLines(std::int64_t until) {
    while (!stopped_ && (until <= 0 || line_ < until)) {
      const int c = Ahead();
      if (c == RecordTokenizer::kFailed) return kDataReadErr;
      if (c == RecordTokenizer::kEnd) return kNoErr;
      // The first line is empty when it starts with its line end; a later one when its line end
      // directly follows the one before.
      const bool firstEmpty = IsLineEnd(c);
      const std::int64_t firstLine = line_;
      const AIErr scan = tokens_.ScanRecordEnds(
          separator_,
          [&](const LineEnd& end) {
            Met(end.line, end.line == firstLine ? firstEmpty : end.afterLineEnd, true);
            lineStart_ = end.next;
            return !stopped_ && (until <= 0 || line_ < until);
          },
          line_);
      if (scan == kDataReadErr) return scan;
      if (scan == kDataEndOfFileErr) {
        // Bytes after the last line end are one more record, without a line end.
        atEnd_ = true;
        if (tokens_.Offset() > lineStart_) Met(line_, false, false);
        return kNoErr;
      }
    }
    return kNoErr;
  }

  // Passes empty lines from here; at the end of the file they were the file's trailing ones.
  AIErr PassEmptyLines() {
    for (;;) {
      const int c = Ahead();
      if (c == RecordTokenizer::kFailed) return kDataReadErr;
      if (c == RecordTokenizer::kEnd) return kNoErr;
      if (!IsLineEnd(c)) return kNoErr;
      if (AIErr err = tokens_.TakeFieldEnd(FieldEnd::kLineEnd); err != kNoErr) return err;
      Met(line_, true, true);
      if (stopped_) return kNoErr;
    }
  }

  // One record at the position: read for its headings, or passed over. *placed false on a page
  // break (the position then stays at the record).
  AIErr WalkRecord(PageWalkTemplate* headings, std::int64_t cellIndex, bool* placed) {
    *placed = false;
    const int c = Ahead();
    if (c == RecordTokenizer::kFailed) return kDataReadErr;
    if (c == RecordTokenizer::kEnd) return kNoErr;
    const bool empty = IsLineEnd(c);
    bool endOfData = false;
    if (headings && headings->headingBreaks) {
      bool pageBreak = false;
      const AIErr err = ReadRecordAt(tokens_, headings->entries, &headings->fields, &headings->headings,
                                     static_cast<std::int32_t>(std::min<std::int64_t>(cellIndex, INT32_MAX)),
                                     &endOfData, &pageBreak);
      headings->fields.texts.clear();
      if (err != kNoErr) return err;
      if (pageBreak) {
        forcedBreak_ = true;
        return kNoErr;
      }
    } else {
      const AIErr scan = tokens_.ScanRecordEnds(separator_, [](const LineEnd&) { return false; }, line_);
      if (scan == kDataReadErr) return scan;
      endOfData = scan == kDataEndOfFileErr;
    }
    *placed = true;
    Met(line_, empty, !endOfData);
    lineStart_ = tokens_.Offset();
    if (endOfData) atEnd_ = true;
    return kNoErr;
  }

  // The pages from the current line: each page's cells take one record each until a heading
  // breaks the page, the stop record was placed or the data ends.
  AIErr WalkPages(std::int64_t cells, PageWalkTemplate* headings, bool onePage) {
    for (;;) {
      std::int64_t placed = 0;
      for (std::int64_t cell = 0; cell < cells && !atEnd_ && !stopped_; ++cell) {
        bool took = false;
        if (AIErr err = WalkRecord(headings, placed, &took); err != kNoErr) return err;
        if (!took) break;
        ++placed;
        if (records_ == lastContent_) contentPage_ = pages_ + 1;
      }
      if (placed > 0) ++pages_;
      if (atEnd_ || stopped_ || onePage || placed == 0) return kNoErr;
      // A further page only when a record is left for it.
      const int c = Ahead();
      if (c == RecordTokenizer::kFailed) return kDataReadErr;
      if (c == RecordTokenizer::kEnd) return kNoErr;
    }
  }

  RecordTokenizer tokens_;
  const FieldSeparator separator_;
  const bool stopEnabled_;
  const std::int64_t stop_;
  std::int64_t lineStart_ = tokens_.Offset();  // where the current line starts
  std::int64_t line_ = 1;  // the number of the line that starts at the position
  std::int64_t records_ = 0;
  std::int64_t lastContent_ = 0;
  bool endsWithLineEnd_ = false;
  bool stopped_ = false;
  bool atEnd_ = false;
  std::int64_t pages_ = 0;
  std::int64_t contentPage_ = 0;
  bool forcedBreak_ = false;
};

// The last record of a reading: with the preference and the file ending in line ends the stop
// record becomes the last record with content (or the stop record in force, when smaller) and the
// stop is switched on.
std::int64_t LastRecordOf(const DataFileWalk& walk, bool ignoreTrailing, QaviGlobals& g) {
  if (!ignoreTrailing || !walk.EndsWithLineEnd()) return walk.Records();
  std::int64_t stop = walk.LastContent();
  if (g.stopRecordEnabled && g.stopRecord < stop) stop = g.stopRecord;
  g.stopRecord = ToInt32(stop);
  g.stopRecordEnabled = 1;
  return g.stopRecord;
}

// The pages of a run from the current record, counted in one reading of the data file with the
// record count: *lastRecord as CountRecords gives it (with scope one page, the last record of that
// page), *pages and *forcedBreak as CountPagesWithBreaks gives them; *fileRecords the records of
// the file when the reading got to its end, else -1.
AIErr CountRunPages(const PageSettings& settings, PlanScope scope, bool ignoreTrailing, std::int64_t* lastRecord,
                    std::int32_t* pages, std::int32_t* forcedBreak, std::int64_t* fileRecords = nullptr) {
  *pages = -1;
  *forcedBreak = 0;
  if (fileRecords) *fileRecords = -1;
  QaviGlobals& g = *gQaviGlobals;
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  if (AIErr err = GetSelectedArtList(&list, &count, false); err != kNoErr) return err;
  std::vector<AIArtHandle> objects(*list, *list + count);
  HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
  std::vector<ArtInfo> entries(objects.size());
  if (AIErr err = ReadTemplateAssignments(objects, entries, settings.cutAndStack != 0); err != kNoErr) return err;
  PageWalkTemplate headings = HeadingsOf(entries);

  DataFileHandle file;
  if (AIErr err = OpenDataFileAtFirstRecord(g, &file); err != kNoErr) return err;
  DataFileWalk walk(file.get(), g);
  const std::int64_t first = ClampRecordNumber(g.currentRecord);
  if (AIErr err = walk.CountPages(first, GridOf(settings, false).CellsPerPage(), &headings,
                                  scope == PlanScope::kOnePage, ignoreTrailing);
      err != kNoErr)
    return err;
  const std::int64_t last = LastRecordOf(walk, ignoreTrailing, g);
  // Trailing empty lines cut off: the pages up to the last record with content.
  const bool cut = last < walk.Records();
  *pages = ToInt32(cut ? (last >= first ? walk.PagesToLastContent() : 0) : walk.Pages());
  *forcedBreak = walk.ForcedBreak() ? 1 : 0;
  *lastRecord = last;
  if (fileRecords && walk.AtEnd() && !walk.StoppedByRecord()) *fileRecords = walk.Records();
  if (walk.AtEnd()) g.dataEnded = 1;
  return kNoErr;
}

}  // namespace

std::int32_t ClampRecordNumber(std::int64_t record) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(record, 1, INT32_MAX));
}

AIErr CountRecords(std::int32_t* lastRecord, bool ignoreTrailingLineBreaks) {
  QaviGlobals& g = *gQaviGlobals;
  DataFileHandle file;
  if (AIErr err = OpenDataFileAtFirstRecord(g, &file); err != kNoErr) return err;
  try {
    DataFileWalk walk(file.get(), g);
    if (AIErr err = walk.CountAll(); err != kNoErr) return err;
    *lastRecord = ToInt32(LastRecordOf(walk, ignoreTrailingLineBreaks, g));
    return kNoErr;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr CountDataFileRecords(std::int64_t* records) {
  QaviGlobals& g = *gQaviGlobals;
  DataFileHandle file;
  if (AIErr err = OpenDataFileAtFirstRecord(g, &file); err != kNoErr) return err;
  try {
    DataFileWalk walk(file.get(), g, false);
    if (AIErr err = walk.CountAll(); err != kNoErr) return err;
    *records = walk.Records();
    return kNoErr;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

bool DataFileChangedSince(const KumihanRunPlan& plan, std::int64_t records) {
  return plan.dataRecords >= 0 ? records != plan.dataRecords : records < plan.lastRecord;
}

bool IsSerialPageSettings(const PageSettings& settings) {
  return std::strncmp(settings.header.presetFile, kSerialPageSettingsFile, sizeof settings.header.presetFile) == 0;
}

AIErr CheckRecordLeft() {
  QaviGlobals& g = *gQaviGlobals;
  DataFileHandle file;
  if (AIErr err = OpenDataFileAtFirstRecord(g, &file); err != kNoErr) return err;
  try {
    DataFileWalk walk(file.get(), g);
    bool left = false;
    if (AIErr err = walk.RecordAt(ClampRecordNumber(g.currentRecord), &left); err != kNoErr) return err;
    return left ? kNoErr : kNoRecordsLeftErr;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr CountPagesWithBreaks(const PageSettings& settings, std::int32_t* pages, std::int32_t* forcedBreak) {
  *pages = -1;
  *forcedBreak = 0;
  if (!PageSettingsInRange(settings)) return kPageSettingsRangeErr;
  try {
    std::int64_t last = 0;
    return CountRunPages(settings, PlanScope::kWholeRun, false, &last, pages, forcedBreak);
  } catch (const std::bad_alloc&) {
    *pages = -1;
    return kOutOfMemoryErr;
  }
}

AIErr PrecountPages(const PageSettings& settings, KumihanRunPlan* plan, bool checkFormat, bool checkLimit,
                    PlanScope scope) {
  if (!PageSettingsInRange(settings)) return kPageSettingsRangeErr;
  QaviGlobals& g = *gQaviGlobals;
  const auto* documents = HostSuite<AIDocumentSuite>();
  if (checkFormat) {
    AIFileFormatHandle format = nullptr;
    if (documents->GetDocumentFileFormat(&format) != kNoErr || !format) return kTemplateNeverSavedErr;
    std::string extension;
    if (AIErr err = HostSuite<AIFileFormatSuite>()->GetFileFormatExtension(format, &extension); err != kNoErr)
      return err;
    if (extension.substr(0, 31) == "ait") return kTemplateFileErr;
  }
  g.runParams = nullptr;
  const std::int32_t first = g.currentRecord;
  const ImpositionGrid grid = GridOf(settings, false);
  const std::int64_t cells = grid.CellsPerPage();
  std::int64_t last = 0, fileRecords = -1;
  std::int32_t pageCount = 0, lastPageRecords = 0, forced = 0;
  try {
    if (IsSerialPageSettings(settings)) {
      std::int32_t counted = 0;
      if (AIErr err = CountRecords(&counted, IgnoreTrailingLineBreaks()); err != kNoErr) return err;
      last = counted;
      const std::int64_t records = last - first + 1;
      if (cells >= 1 && records >= 1) {
        pageCount = ToInt32((records + cells - 1) / cells);
        lastPageRecords = ToInt32(records % cells == 0 ? cells : records % cells);
      }
    } else {
      if (AIErr err =
              CountRunPages(settings, scope, IgnoreTrailingLineBreaks(), &last, &pageCount, &forced, &fileRecords);
          err != kNoErr)
        return err;
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  // Nothing to place, in every mode: no page, or the last record (the stop record) before the first.
  if (pageCount < 1 || last < first) return kNoRecordsLeftErr;

  plan->firstRecord = first;
  plan->lastRecord = ToInt32(last);
  plan->dataRecords = fileRecords;
  plan->columns = settings.columns;
  plan->rows = settings.rows;
  plan->arrayOfArrays = settings.arrayOfArrays;
  plan->cutAndStack = settings.cutAndStack;
  plan->arrayColumns = settings.arrayColumns;
  plan->arrayRows = settings.arrayRows;
  plan->lastPageRecords = lastPageRecords;
  plan->pageCount = pageCount;
  plan->forcedPageBreaks = forced;
  plan->pagesPerDocument = plan->documentArtboards > 1 ? 1 : settings.artboardsPerDocument;
  plan->namingPath.clear();
  if (checkFormat && documents->GetDocumentFilePath(&plan->templatePath) == kNoErr) plan->directWriteFallback = 0;
  if (checkLimit) {
    const std::int32_t limit = g.hostMajorVersion < 22 ? 100 : 1000;
    if (pageCount > limit) return kTooManyArtboardsErr;
  }
  return kNoErr;
}
