/*
 * Performs a page run: PrepareRunTemplate gathers the selected template objects, opens the data
 * file at the current record and reads their assignments. ImpositionOf then turns that template
 * into the state of one page. FillPage walks the grid's cells through GridOf, WalkCells and the
 * offset functions, placing one record per cell, optionally in cut-and-stack order through a
 * StackOrder. After a page, DeleteFilledTemplateObjects removes the filled templates.
 * ImportRecordsOnArtboard ties these steps together, keeping currentRecord, dataEnded and the stop
 * record in gQaviGlobals between runs.
 */
#include "merge/run/imposition.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "barcode/selection.h"
#include "merge/assign/template_scan.h"
#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/fill/fill_omissions.h"
#include "merge/run/artboard_names.h"
#include "merge/run/imposition_guides.h"
#include "merge/run/run_report.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

const AIArtSuite* RunArts() { return HostSuite<AIArtSuite>(); }

// Orders 0 and 2 walk along rows first; any other order walks columns first.
bool RowFirst(std::int16_t order) { return order == 0 || order == 2; }
// Orders 2 and 3 lay columns out leftward, because their x offsets are negated.
double Across(std::int16_t order) { return order == 2 || order == 3 ? -1.0 : 1.0; }

// Visits count1 x count2 positions in the order: rows first (outer rows) or columns first.
template <class Visit>
bool WalkGrid(std::int16_t columns, std::int16_t rows, std::int16_t order, Visit&& visit) {
  if (RowFirst(order)) {
    for (std::int16_t r = 0; r < rows; ++r)
      for (std::int16_t c = 0; c < columns; ++c)
        if (!visit(c, r)) return false;
  } else {
    for (std::int16_t c = 0; c < columns; ++c)
      for (std::int16_t r = 0; r < rows; ++r)
        if (!visit(c, r)) return false;
  }
  return true;
}

// Whether a run deletes the template object of this entry after filling it.
bool DeletedAfterRun(const AssignmentInfo& a, std::int16_t artKind) {
  if (!(a.attributes & 1)) return false;
  if (artKind == kArtMarkBarcode && a.target == kTargetBarcode) return !(a.attributes & 4);
  if (artKind == kArtMarkLayerGroup) return false;
  if (artKind == kArtMarkBarcode && a.role == kRoleNone) return false;
  return a.role != kRolePageNumber && a.role != kRolePageNumberLR;
}

// Deletes one object with its layer unlocked for the time of the deletion.
AIErr DeleteUnlocked(AIArtHandle object, std::set<AIArtHandle>* deleted) {
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle layer = nullptr;
  if (AIErr err = RunArts()->GetArtLayer(object, &layer); err != kNoErr) return err;
  AIBoolean editable = 1;
  if (AIErr err = layers->GetLayerEditable(layer, &editable); err != kNoErr) return err;
  if (!editable)
    if (AIErr err = layers->SetLayerEditable(layer, 1); err != kNoErr) return err;
  std::int16_t type = kUnknownArt;
  AIErr err = RunArts()->GetArtType(object, &type);
  // A text frame goes through its whole thread, and every frame deleted is recorded so the caller
  // skips it later.
  if (err == kNoErr && type == kTextFrameArt) {
    std::int32_t count = 0;
    err = DeleteThreadedTextFrames(object, &count, deleted);
  } else if (err == kNoErr) {
    err = RunArts()->DisposeArt(object);
    if (err == kNoErr) deleted->insert(object);
  }
  const AIErr relocked = editable ? kNoErr : layers->SetLayerEditable(layer, 0);
  return err != kNoErr ? err : relocked;
}

}  // namespace

// The destructor closes the progress bar and restores the arrow cursor, so every return path of a
// run leaves neither behind.
RunFeedback::RunFeedback() {
  const auto* user = HostSuite<AIUserSuite>();
  user->SetCursor(kAIWaitCursorId, gQaviGlobals ? gQaviGlobals->resourceManager : nullptr);
  user->SetProgressText(ToHostText(kRunProgressText).c_str());
}

RunFeedback::~RunFeedback() {
  const auto* user = HostSuite<AIUserSuite>();
  user->CloseProgress();
  user->SetCursor(kAIArrowCursorId, gQaviGlobals ? gQaviGlobals->resourceManager : nullptr);
}

// Returns result unchanged so callers can return through it. A failure while building or showing
// the message is swallowed and does not replace result.
AIErr ShowRunStopped(AIErr result) {
  try {
    // A stack cut short says that the next run starts it again, a document run where the next one
    // goes on and how it names its documents.
    const std::string next = StackRestartLine() + NextRunLine();
    const std::string message = next.empty() ? std::string(kRunStoppedMessage)
                                             : std::string(kRunStoppedText) + next + kRunMessageFooter;
    HostSuite<AIUserSuite>()->MessageAlert(ToHostText(message).c_str());
  } catch (const ai::Error&) {
  }
  return result;
}

bool StopAskedWithShiftAlt() {
  // Both keys must be held at the moment of the check. The answer counts as yes only if the alert
  // itself succeeded.
  if (!os::IsKeyDown(os::Key::kShift) || !os::IsKeyDown(os::Key::kAlt)) return false;
  AIBoolean yes = 0;
  return HostSuite<AIUserSuite>()->YesNoAlert(ToHostText(kStopRunQuestion).c_str(), &yes) == kNoErr && yes;
}

ImpositionGrid GridOf(const PageSettings& s, bool oneRecord) {
  ImpositionGrid g;
  // A one-record run keeps the grid's default values.
  if (oneRecord) return g;
  g.columns = s.columns;
  g.rows = s.rows;
  g.cellOrder = s.cellOrder;
  g.cellPitchX = CellPitchX(s);
  g.cellPitchY = CellPitchY(s);
  // Without arrayOfArrays, the array fields keep their defaults.
  if (s.arrayOfArrays) {
    g.arrayColumns = s.arrayColumns;
    g.arrayRows = s.arrayRows;
    g.arrayOrder = s.arrayOrder;
    g.arrayPitchX = ArrayPitchX(s);
    g.arrayPitchY = ArrayPitchY(s);
  }
  return g;
}

double ColumnOffset(const ImpositionGrid& g, std::int64_t column) {
  const std::int64_t ac = column / g.columns, c = column % g.columns;
  return Across(g.cellOrder) * static_cast<double>(c) * g.cellPitchX +
         Across(g.arrayOrder) * static_cast<double>(ac) * g.arrayPitchX;
}

double RowOffset(const ImpositionGrid& g, std::int64_t row) {
  const std::int64_t ar = row / g.rows, r = row % g.rows;
  // No sign is applied to rows, so they always advance in the same direction.
  return static_cast<double>(r) * g.cellPitchY + static_cast<double>(ar) * g.arrayPitchY;
}

// The outer walk visits the grids and the inner walk visits the cells of each grid. Each cell's
// run-wide index is ac·columns + c across and ar·rows + r down.
void WalkCells(const ImpositionGrid& g, const std::function<bool(double x, double y)>& visit) {
  WalkGrid(g.arrayColumns, g.arrayRows, g.arrayOrder, [&](std::int16_t ac, std::int16_t ar) {
    return WalkGrid(g.columns, g.rows, g.cellOrder, [&](std::int16_t c, std::int16_t r) {
      return visit(ColumnOffset(g, std::int64_t{ac} * g.columns + c), RowOffset(g, std::int64_t{ar} * g.rows + r));
    });
  });
}

std::int64_t CellRecordNumber(const ImpositionPage& run) {
  // In stack order, Record() is a 1-based position within the run. For example, firstRecord 11 and
  // Record() 5 give record 15.
  return run.stack ? run.firstRecord + run.stack->Record() - 1 : run.record;
}

AIErr FillPage(const ImpositionGrid& grid, ImpositionPage* run) {
  const auto* user = HostSuite<AIUserSuite>();
  const QaviGlobals* g = gQaviGlobals;
  const std::int64_t cells = grid.CellsPerPage();
  // progressTotal, when positive, spans the whole run, and progressDone counts the cells of
  // earlier pages. Otherwise the bar covers this page alone.
  const std::int64_t total = run->progressTotal > 0 ? run->progressTotal : cells;
  std::int64_t visited = 0;
  auto progress = [&] {
    user->UpdateProgress(static_cast<std::int32_t>(std::min<std::int64_t>(run->progressDone + visited, INT32_MAX)),
                         static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
  };
  AIErr result = kNoErr;
  WalkCells(grid, [&](double x, double y) {
    // A flag left set by an earlier cell, or set before the call, ends the walk before any further
    // cell is filled.
    if (run->endOfData || run->pageBreak || run->stopRecord) return false;
    const CopyCell cell{x, y, static_cast<std::int32_t>(std::min<std::int64_t>(run->placed, INT32_MAX))};
    bool end = false, pageBreak = false;
    const std::int64_t record = CellRecordNumber(*run);
    // Tells the filling code which record this cell is about to receive, before anything is
    // placed.
    BeginFillCell(record);
    result = PlaceRecordCopy(run->stream, run->objects, run->entries, run->fields, run->headings, run->page, cell,
                             false, &end, &pageBreak);
    // The record cursor has not moved, so the run resumes from the same record.
    if (result == kDataEndOfFileErr) {
      // No record left where this cell's would start: the data ended with the cell before.
      result = kNoErr;
      run->endOfData = true;
      return false;
    }
    if (result != kNoErr) return false;
    ++visited;
    // The record is not counted as placed and run->record does not move, so the next page starts
    // with it. The cell still counts toward the progress bar.
    if (pageBreak) {
      // The record opens the next page.
      run->pageBreak = true;
      progress();
      return false;
    }
    if (run->placedRecords) run->placedRecords->push_back(record);
    ++run->record;
    ++run->placed;
    ++run->runPlaced;
    // Placing the stop record itself makes run->record exceed it. For example, with stopRecord 20,
    // placing record 20 sets run->record to 21 and the flag, and the next cell then ends the walk.
    if (g && g->stopRecordEnabled && run->record > g->stopRecord) run->stopRecord = true;
    progress();
    // The cancel is checked after the cell's record is counted, so it stays recorded as placed.
    if (user->Cancelled()) {
      result = kRunAbortedErr;
      return false;
    }
    if (run->stack) {
      // In stack order the file's last record may come on any page: the count ends the data.
      if (run->runPlaced >= run->stack->Records()) {
        run->endOfData = true;
        return false;
      }
      bool pageEnds = false;
      // Moves the stream to the record of the next stack position. pageEnds ends this page so the
      // next one starts from there.
      result = NextStackRecord(run->stream, run->stack, &pageEnds);
      if (result != kNoErr) return false;
      run->pageBreak = pageEnds;
      return !pageEnds;
    }
    // end only marks the data as ended after this record. The walk goes on, and the check at the
    // next cell stops it.
    if (end) run->endOfData = true;
    return true;
  });
  return result;
}

// Acts only on the first frame of a thread, at index 0, and deletes the thread from last frame to
// first. Any other frame returns 0 with *count 0, because its thread is deleted when its first
// frame is visited.
AIErr DeleteThreadedTextFrames(AIArtHandle frame, std::int32_t* count, std::set<AIArtHandle>* deleted) {
  *count = 0;
  const auto* frames = HostSuite<AITextFrameSuite>();
  std::int32_t index = 0;
  if (AIErr err = frames->GetFrameIndex(frame, &index); err != kNoErr) return err;
  if (index != 0) return kNoErr;
  std::vector<AIArtHandle> thread;
  if (AIErr err = frames->GetThreadFrames(frame, &thread); err != kNoErr) return err;
  for (auto it = thread.rbegin(); it != thread.rend(); ++it) {
    if (AIErr err = RunArts()->DisposeArt(*it); err != kNoErr) return err;
    ++*count;
    if (deleted) deleted->insert(*it);
  }
  return kNoErr;
}

// Walks the entries from last to first. An object already deleted, for example as part of an
// earlier frame's thread, or no longer valid is skipped. A locked-object error is tolerated, and
// any other error ends the deletion. The i-- > 0 loop does nothing for empty spans.
AIErr DeleteFilledTemplateObjects(std::span<const AIArtHandle> objects, std::span<const ArtInfo> entries) {
  std::set<AIArtHandle> deleted;
  for (std::size_t i = std::min(objects.size(), entries.size()); i-- > 0;) {
    const ArtInfo& e = entries[i];
    if (!DeletedAfterRun(e.assignment, e.artKind)) continue;
    AIArtHandle object = objects[i];
    if (deleted.contains(object) || !RunArts()->ValidArt(object)) continue;
    const AIErr err = DeleteUnlocked(object, &deleted);
    if (err != kNoErr && err != kDeleteLockedErr) return err;
  }
  return kNoErr;
}

AIErr PrepareRunTemplate(const PageSettings& settings, RunTemplate* run) {
  QaviGlobals& g = *gQaviGlobals;
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  if (AIErr err = GetSelectedArtList(&list, &count, false); err != kNoErr) return err;
  run->objects.assign(*list, *list + count);
  HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
  g.runParams = nullptr;

  if (AIErr err = OpenDataFileAtFirstRecord(g, &run->file); err != kNoErr) return err;
  AIErr positioned = kNoErr;
  // From record 2 onward the stream is sought to the current record. For record 1 the stream is
  // already there, and only emptiness needs checking.
  if (g.currentRecord >= 2) {
    std::int64_t position = 0;
    positioned = SeekRecord(run->file.get(), g.currentRecord, &position);
  } else {
    // Record 1 is there when the file has a byte after its byte-order mark.
    bool atEnd = false;
    positioned = PeekDataEnd(run->file.get(), &atEnd);
    if (positioned == kNoErr && atEnd) positioned = kDataEndOfFileErr;
  }
  // When no record is left, dataEnded is set and the run reports kNoRecordsLeftErr instead of
  // reading past the end.
  if (positioned == kDataEndOfFileErr) {
    g.dataEnded = 1;
    return kNoRecordsLeftErr;
  }
  if (positioned != kNoErr) return positioned;

  run->entries.assign(run->objects.size(), ArtInfo{});
  if (AIErr err = ReadTemplateAssignments(run->objects, run->entries, settings.cutAndStack != 0); err != kNoErr)
    return err;
  run->fields = RecordFieldsOf(run->entries);
  run->headings.clear();
  run->landing.reset();
  TemplateLanding landing;
  // A failed measurement leaves landing unset without failing the run.
  if (MeasureTemplateLanding(settings, &landing) == kNoErr) run->landing = landing;
  return kNoErr;
}

// fields and headings are pointers into t, so t must outlive the returned page. firstRecord keeps
// the starting record for numbering in stack order.
ImpositionPage ImpositionOf(RunTemplate& t, PageContext* page) {
  ImpositionPage run;
  run.stream = t.file.get();
  run.objects = t.objects;
  run.entries = t.entries;
  run.fields = &t.fields;
  run.headings = &t.headings;
  run.page = page;
  if (t.landing) SetPageLanding(*t.landing, page);
  run.record = ClampRecordNumber(gQaviGlobals->currentRecord);
  run.firstRecord = run.record;
  return run;
}

AIErr RemoveTemplateAssignTags(const RunTemplate& run) {
  for (std::size_t i = 0; i < run.objects.size() && i < run.entries.size(); ++i)
    if ((run.entries[i].assignment.attributes & 1) || run.entries[i].assignment.role != kRoleInvalid)
      if (AIErr err = RemoveAssignTags(run.objects[i]); err != kNoErr) return err;
  return kNoErr;
}

// Returns 0 when there is no cut-and-stack, one page, no cells, or records that fit one page.
// Otherwise it returns the number of pages rounded up: for example, records 1–25 on 10 cells make
// 25 records and 3 pages.
std::int64_t StackedPages(const PageSettings& settings, const KumihanRunPlan& plan, const ImpositionGrid& grid,
                          bool onePage) {
  const std::int64_t cells = grid.CellsPerPage();
  const std::int64_t runRecords = std::int64_t{plan.lastRecord} - plan.firstRecord + 1;
  if (!settings.cutAndStack || onePage || cells < 1 || runRecords <= cells) return 0;
  return (runRecords + cells - 1) / cells;
}

AIErr MakeStackOrder(const PageSettings& settings, const KumihanRunPlan& plan, const ImpositionGrid& grid,
                     bool onePage, std::FILE* stream, std::unique_ptr<StackOrder>* order, std::int64_t pageLimit) {
  // Reset first so a run without stacking sees a null order.
  order->reset();
  if (StackedPages(settings, plan, grid, onePage) == 0) return kNoErr;
  // The current stream position is taken as the offset of the run's first record.
  const std::int64_t first = os::TellFile(stream);
  if (first < 0) return kDataReadErr;
  const std::int64_t cellsPerGrid = std::int64_t{grid.columns} * grid.rows;
  std::int64_t records = std::int64_t{plan.lastRecord} - plan.firstRecord + 1;
  // For example, with 3×4 cells and 2 grids per page, cellsPerGrid is 12 and a page holds 24
  // cells, so pageLimit 2 caps 100 records at 48.
  if (pageLimit > 0) records = std::min(records, pageLimit * grid.CellsPerPage());
  *order = std::make_unique<StackOrder>(records, cellsPerGrid, grid.CellsPerPage() / cellsPerGrid, first);
  return kNoErr;
}

std::int32_t NextUnplacedRecord(const ImpositionPage& run, std::int64_t firstRecord) {
  // In stack order, the first stack position not yet placed is mapped back to its record number.
  const std::int64_t next = run.stack ? firstRecord + run.stack->FirstUnplaced(run.runPlaced) - 1 : run.record;
  return ClampRecordNumber(next);
}

AIErr LookAheadForDataEnd(std::FILE* stream, bool dataEnded) {
  bool atEnd = false;
  if (AIErr err = PeekDataEnd(stream, &atEnd); err != kNoErr) return err;
  // End of data counts when the stream is at its end or the loop already saw it; either way
  // dataEnded is set.
  if (atEnd || dataEnded) {
    gQaviGlobals->dataEnded = 1;
    return kDataEndOfFileErr;
  }
  return kNoErr;
}

namespace {

// The run itself, with the stream, the feedback and every work buffer released by their owners.
AIErr ImportRecords(const PageSettings& settings, bool oneRecord, bool* stopped) {
  QaviGlobals& g = *gQaviGlobals;
  // Only a page run has imposition guides to remove.
  if (!oneRecord)
    if (AIErr err = RemoveGuideGroup(); err != kNoErr && err != kTagNotFoundErr) return err;
  RunFeedback feedback;
  RunTemplate t;
  if (AIErr err = PrepareRunTemplate(settings, &t); err != kNoErr) return err;
  const ImpositionGrid grid = GridOf(settings, oneRecord);
  // Reset at the start of each run.
  g.imageWarningShown = 0;

  PageContext page;
  page.pageCount = 1;
  page.pageNumber = -1;
  if (!oneRecord) {
    const auto* artboards = HostSuite<AIArtboardSuite>();
    // Artboard 0 is renamed with serial number 1, using the data file positioned at the run's
    // first record. Pending events are then processed.
    if (AIErr err = artboards->GetArtboardName(0, &page.names.baseName); err != kNoErr) return err;
    std::string name;
    if (AIErr err = BuildArtboardName(&page.names, 1, t.file.get(), &name); err != kNoErr) return err;
    if (AIErr err = artboards->SetArtboardName(0, name.c_str()); err != kNoErr) return err;
    if (AIErr err = HostSuite<AIUserSuite>()->ProcessPendingEvents(); err != kNoErr) return err;
  }
  if (!oneRecord && !settings.keepAssignment)
    if (AIErr err = RemoveTemplateAssignTags(t); err != kNoErr) return err;

  ImpositionPage run = ImpositionOf(t, &page);
  if (oneRecord) page.templateCell.reset();  // one record at the template's place: no cell
  const std::int64_t first = run.record;
  const AIErr loop = FillPage(grid, &run);
  // A stop returns before the templates are deleted and before currentRecord is updated, so the
  // current record stays where the run started.
  if (loop == kRunAbortedErr || loop == kStopErr) {
    *stopped = true;
    return loop;
  }
  // The templates are deleted only when at least one record was placed.
  if (run.record > first) {
    if (AIErr err = DeleteFilledTemplateObjects(t.objects, t.entries); err != kNoErr) return err;
    HostSuite<AIDocumentSuite>()->RedrawDocument();
  }
  // Stored even when the loop failed, so the next run continues after the last placed record.
  g.currentRecord = ClampRecordNumber(run.record);
  if (loop != kNoErr) return loop;
  return LookAheadForDataEnd(t.file.get(), run.endOfData);
}

}  // namespace

AIErr ImportRecordsOnArtboard(const PageSettings& settings, bool oneRecord) {
  if (!gQaviGlobals) return kBadParameterErr;
  // One record takes no grid: only a page needs settings a run can use.
  if (!oneRecord && !PageSettingsInRange(settings)) return kPageSettingsRangeErr;
  bool stopped = false;
  AIErr err = kNoErr;
  try {
    err = ImportRecords(settings, oneRecord, &stopped);
  } catch (const ai::Error& e) {
    err = e.code();
  } catch (const std::bad_alloc&) {
    err = kOutOfMemoryErr;
  }
  // A kStopErr thrown or returned anywhere in the run also counts as a stop and gets the stop
  // message.
  if (err == kStopErr) stopped = true;
  if (stopped) return ShowRunStopped(err);
  // On any other outcome, errors included, a page run fills the progress bar and clears the
  // selection.
  if (!oneRecord) {
    HostSuite<AIUserSuite>()->UpdateProgress(1, 1);
    HostSuite<AIMatchingArtSuite>()->DeselectAll();
  }
  return err;
}
