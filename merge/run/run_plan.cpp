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

struct PlanFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using PlanFile = std::unique_ptr<std::FILE, PlanFileCloser>;

// The data file opened past its byte-order mark.
AIErr OpenDataFile(const QaviGlobals& g, PlanFile* file) {
  file->reset(OpenFileUtf8Path(std::string_view(g.dataFilePath, strnlen(g.dataFilePath, sizeof g.dataFilePath)), "rb"));
  if (!*file) return kDataOpenErr;
  if (g.dataFileBom && std::fseek(file->get(), 3, SEEK_SET) != 0) return kDataReadErr;
  return kNoErr;
}

bool IgnoreTrailingLineBreaks() {
  return gPlugin && gPlugin->prefsData && gPlugin->prefsData->ignoreTrailingLineBreaks != 0;
}

std::int32_t ToInt32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

AIErr CountRecords(std::int32_t* lastRecord, bool ignoreTrailingLineBreaks) {
  QaviGlobals& g = *gQaviGlobals;
  PlanFile file;
  if (AIErr err = OpenDataFile(g, &file); err != kNoErr) return err;
  const bool trailing = ignoreTrailingLineBreaks;
  std::int64_t counter = 1, lastContent = 0, count = 0;
  bool afterLineEnd = false, stopped = false;
  for (;;) {
    const int c = std::fgetc(file.get());
    if (c == EOF) {
      if (std::ferror(file.get())) return kDataReadErr;
      break;
    }
    if (c != '\r' && c != '\n') {
      afterLineEnd = false;
      continue;
    }
    if (c == '\r') {
      const int next = std::fgetc(file.get());
      if (next != '\n' && next != EOF) std::ungetc(next, file.get());
    }
    if (trailing && !afterLineEnd) lastContent = counter;
    ++counter;
    afterLineEnd = true;
    if (g.stopRecordEnabled && counter > g.stopRecord) {
      count = counter - 1;
      stopped = true;
      break;
    }
  }
  if (!stopped) count = counter;
  if (trailing && afterLineEnd) {
    std::int64_t stop = lastContent;
    if (g.stopRecordEnabled && g.stopRecord < stop) stop = g.stopRecord;
    g.stopRecord = ToInt32(stop);
    g.stopRecordEnabled = 1;
    *lastRecord = g.stopRecord;
  } else {
    *lastRecord = ToInt32(count);
  }
  return kNoErr;
}

AIErr CountPagesWithBreaks(const PageSettings& settings, std::int32_t* pages, std::int32_t* forcedBreak) {
  *pages = -1;
  *forcedBreak = 0;
  if (!PageSettingsInRange(settings)) return kNoRecordsLeftErr;
  QaviGlobals& g = *gQaviGlobals;
  try {
    AIArtHandleList list = nullptr;
    std::int32_t count = 0;
    if (AIErr err = GetSelectedArtList(&list, &count, false); err != kNoErr) return err;
    std::vector<AIArtHandle> objects(*list, *list + count);
    HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);

    PlanFile file;
    if (AIErr err = OpenDataFile(g, &file); err != kNoErr) return err;
    if (g.currentRecord >= 2) {
      std::int64_t position = 0;
      const AIErr err = SeekRecord(file.get(), g.currentRecord, &position);
      if (err == kDataEndOfFileErr) return *pages = 0, kNoErr;
      if (err != kNoErr) return err;
    }
    std::vector<ArtInfo> entries(objects.size());
    if (AIErr err = ReadTemplateAssignments(objects, entries, settings.cutAndStack != 0); err != kNoErr) return err;
    RecordFields fields = RecordFieldsOf(entries);
    HeadingValues headings;
    const std::int64_t cells = GridOf(settings, false).CellsPerPage();

    std::int64_t record = std::max(g.currentRecord, 1), walked = 0;
    bool ended = false;
    while (!ended) {
      std::int64_t placed = 0;
      for (std::int64_t cell = 0; cell < cells; ++cell) {
        bool end = false, pageBreak = false;
        const AIErr err = ReadRecordForCount(file.get(), entries, &fields, &headings,
                                             static_cast<std::int32_t>(std::min<std::int64_t>(placed, INT32_MAX)), &end,
                                             &pageBreak);
        fields.texts.clear();
        if (err == kDataEndOfFileErr) {
          ended = true;
          break;
        }
        if (err != kNoErr) return err;
        if (pageBreak) {
          *forcedBreak = 1;
          break;
        }
        ++placed;
        ++record;
        // As a run does: the stop record ends the page it is placed on.
        if ((g.stopRecordEnabled && record > g.stopRecord) || end) {
          ended = true;
          break;
        }
      }
      ++walked;
      if (ended) break;
      const int next = std::fgetc(file.get());
      if (next == EOF) {
        if (std::ferror(file.get())) return kDataReadErr;
        g.dataEnded = 1;
        break;
      }
      std::ungetc(next, file.get());
    }
    *pages = ToInt32(walked);
    return kNoErr;
  } catch (const std::bad_alloc&) {
    *pages = -1;
    return kOutOfMemoryErr;
  }
}

AIErr PrecountPages(const PageSettings& settings, KumihanRunPlan* plan, bool checkFormat, bool checkLimit) {
  if (!PageSettingsInRange(settings)) return kNoRecordsLeftErr;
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
  std::int32_t last = 0;
  if (AIErr err = CountRecords(&last, IgnoreTrailingLineBreaks()); err != kNoErr) return err;

  const ImpositionGrid grid = GridOf(settings, false);
  std::int32_t pageCount = 0, lastPageRecords = 0, forced = 0;
  if (std::strncmp(settings.header.presetFile, kSerialPageSettingsFile, sizeof settings.header.presetFile) == 0) {
    const std::int64_t cells = grid.CellsPerPage();
    const std::int64_t records = std::int64_t{last} - first + 1;
    if (cells < 1 || records < 1) return kNoRecordsLeftErr;
    pageCount = ToInt32((records + cells - 1) / cells);
    lastPageRecords = ToInt32(records % cells == 0 ? cells : records % cells);
  } else {
    if (AIErr err = CountPagesWithBreaks(settings, &pageCount, &forced); err != kNoErr) return err;
  }

  plan->firstRecord = first;
  plan->lastRecord = last;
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
